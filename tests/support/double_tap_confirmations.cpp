// The double tap's controls that ask for a second press before they act, and the popups that prices open.

#include <iostream>

#include "app/kit/dialogs/dialog_view.h"
#include "engine/core/reflection.h"
#include "engine/ui/selectable.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/cost_button.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/popups/popup_view.h"
#include "support/double_tap.h"
#include "support/held_items.h"

namespace Taviolo {
namespace {

/// Past the double tap that the input module knows, and well within the time that a button asks.
constexpr float PAST_THE_DOUBLE_TAP_S = static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S) + 0.3f;
/// How far from the first a player's second tap lands: a fingertip, well within the double tap's reach.
constexpr float FINGERTIP_PX = 3.0f;
/// What a screen plays out as the player comes back from a purchase's reveal, as a stamp card's rewards.
constexpr float AFTER_THE_REVEAL_S = 6.0f;
/// A price's popup over a screen, or a second screen that a button of the first opens, is one tap below it.
constexpr int MAX_CONFIRM_DEPTH = 1;

/// The component that makes the button ask, where it asks: its own, or the one that it names.
Ref<ButtonConfirmation> ConfirmationOf(const Ref<Component>& button) {
    if (!button) {
        return nullptr;
    }
    const std::optional<Field> named = FindField(*button, "_confirmationComponent");
    Ref<ButtonConfirmation> confirmation =
        named ? Ref<ButtonConfirmation>(Cast<ButtonConfirmation>(named->value.GetReference())) : nullptr;
    if (!confirmation) {
        confirmation = button->GetComponent<ButtonConfirmation>();
    }
    return confirmation && confirmation->IsEnabled() ? confirmation : nullptr;
}

/// The calls made since `since`, but for the content's check, which comes by itself every few minutes.
std::vector<std::string> CallsMadeSince(const std::vector<std::string>& calls, size_t since) {
    std::vector<std::string> made;
    for (size_t index = since; index < calls.size(); ++index) {
        if (calls[index] != "meta") {
            made.push_back(calls[index]);
        }
    }
    return made;
}

bool IsACloseOf(const Ref<AView>& view, const Ref<Component>& button) {
    const Ref<APopupView> popup = Cast<APopupView>(view);
    return popup && popup->HasFields() &&
           std::ranges::any_of(popup->Fields().CloseHandlers,
                               [&](const Ref<Button>& close) { return close.Get() == button.Get(); });
}

bool IsOn(const Ref<AView>& view, const Ref<Component>& button) {
    return view && view->HasFields() &&
           button->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform());
}

}  // namespace

bool DoubleTap::ConfirmsInPlace(const Ref<Component>& button) {
    return ConfirmationOf(button) != nullptr;
}

void DoubleTap::ConfirmWhatAsks(const std::string& screen, const std::string& key,
                                const Ref<Component>& button, int depth) {
    if (!Listens(button) || !UiDriver::IsReachable(button)) {
        return;
    }
    if (ConfirmsInPlace(button)) {
        DoubleTapItsConfirmation(Format("On {0}, {1}: ", screen, key), button);
        return;
    }
    if (depth >= MAX_CONFIRM_DEPTH || HasFatalFailure()) {
        return;
    }
    const bool isAPrice = Is<CostButton>(button);
    const std::set<std::string> shownBefore = ShownTargetKeys();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    const Vector2 point = UiDriver::PointOn(button);
    User().TapAt(point);
    Settle();
    // The popups, dialogs included, that the tap opened.
    std::vector<Ref<AView>> opened;
    for (const Ref<AView>& view : PopupsShowing()) {
        if (std::ranges::find(popupsBefore, view) == popupsBefore.end()) {
            opened.push_back(view);
        }
    }
    std::vector<std::string> keys;
    for (const auto& [each, widget] : TapTargets()) {
        if (!shownBefore.contains(each)) {
            keys.push_back(each);
        }
    }
    const std::string below = screen + " > " + key;
    // What the button opened again, as it first showed: from the screen opened anew where a tap left it.
    const auto reopen = [&, this]() -> bool {
        Ref<Component> opener = TargetAt(key);
        if (!opener && _openScreen) {
            _openScreen();
            opener = TargetAt(key);
        }
        if (!opener || !Listens(opener) || !UiDriver::IsReachable(opener) || HasFatalFailure()) {
            return false;
        }
        User().TapAt(UiDriver::PointOn(opener));
        Settle();
        return true;
    };
    for (size_t index = 0; index < keys.size() && !HasFatalFailure(); ++index) {
        Ref<Component> each = TargetAt(keys[index]);
        if (!each || !UiDriver::IsReachable(each)) {
            if (!reopen()) {
                break;
            }
            each = TargetAt(keys[index]);
        }
        if (!each || !Listens(each)) {
            continue;
        }
        if (ConfirmsInPlace(each)) {
            DoubleTapItsConfirmation(Format("On {0}, {1}: ", below, keys[index]), each);
            continue;
        }
        // A question that asks to confirm what the tap began, as a refresh's cost, or a price's popup of the
        // deal: its own buttons, but those that close it.
        const auto popup =
            std::ranges::find_if(opened, [&](const Ref<AView>& view) { return IsOn(view, each); });
        const bool isAQuestion = popup != opened.end() && Cast<ADialogView>(*popup);
        if (popup != opened.end() && (isAPrice || isAQuestion) && !IsACloseOf(*popup, each)) {
            const std::string name = (*popup)->TypeName();
            DoubleTapAPricesPopup(
                Format("On {0}, {1}'s popup {2}, its {3} tapped twice: ", screen, key, name, keys[index]),
                each);
        }
    }
    // Back to the screen, for its next button: out of what the tap opened that still shows.
    for (int presses = 0; presses < 3 && PopupsShowing().size() > popupsBefore.size() && !HasFatalFailure();
         ++presses) {
        PressBack();
        Settle();
    }
}

void DoubleTap::DoubleTapItsConfirmation(const std::string& where, const Ref<Component>& button) {
    // A crash of the sanitizers ends the program here: the last case printed is the finding.
    std::cout << "Case: " << where << "confirmed in place\n" << std::flush;
    const Ref<ButtonConfirmation> confirmation = ConfirmationOf(button);
    const Findings before = FindingsSoFar();
    const std::map<uint64_t, int64_t> heldBefore = ItemsHeldOnTheServer(Server());
    const size_t callsBefore = Server().CallCount();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    const Ref<AGameState> stateBefore = Get<GameStateMachine>()->Current();
    const Vector2 point = UiDriver::PointOn(button);

    User().TapAt(point);
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().TapAt(point + Vector2{FINGERTIP_PX, FINGERTIP_PX});
    Wait(PAST_THE_DOUBLE_TAP_S);
    EXPECT_THAT(CallsMadeSince(Server().Calls(), callsBefore), testing::IsEmpty())
        << where << "a double tap on a control that asks for a second press sends";
    EXPECT_EQ(ItemsHeldOnTheServer(Server()), heldBefore) << where << "a double tap spends or gains";
    EXPECT_TRUE(PopupsSince(popupsBefore).empty() && Get<GameStateMachine>()->Current() == stateBefore)
        << where << "a double tap opens something, as a confirmed press does. " << DescribeScreen();
    const bool stillAsks = confirmation && confirmation->WaitingForConfirmationPress();
    EXPECT_TRUE(stillAsks) << where << "after a double tap the control no longer asks for its second press. "
                           << DescribeScreen();
    ExpectNoNewFaults(where, before);
    if (!stillAsks || Server().CallCount() != callsBefore) {
        Settle();
        return;
    }

    // Its confirmation, a tap on its own.
    const Findings beforeTheConfirmation = FindingsSoFar();
    const size_t callsBeforeTheConfirmation = Server().CallCount();
    User().TapAt(point);
    Wait(ANSWER_PATIENCE_S);
    Settle();
    const bool acted = !CallsMadeSince(Server().Calls(), callsBeforeTheConfirmation).empty() ||
                       !PopupsSince(popupsBefore).empty() ||
                       Get<GameStateMachine>()->Current() != stateBefore;
    EXPECT_TRUE(acted) << where << "a tap after the double tap does not confirm: it sends and opens nothing. "
                       << DescribeScreen();
    EXPECT_FALSE(confirmation && confirmation->WaitingForConfirmationPress())
        << where << "the control still asks once confirmed. " << DescribeScreen();
    ExpectEachChangeOnce(where, beforeTheConfirmation);
    ExpectNoNewFaults(where, beforeTheConfirmation);
    ExpectUsable(where);
    // A purchase's reveal, played out as a player does: what the screen beneath grants on the player's
    // return, as a stamp card's rewards, counts only then.
    if (View("PackOpeningView")) {
        TurnEveryCard();
        for (int presses = 0; presses < 3 && View("ItemConversionPopupView"); ++presses) {
            PressBack();
            Settle();
        }
        Tap("PackOpeningView.ContinueButton");
        WaitUntil([this] { return !View("PackOpeningView"); }, "the end of the reveal");
        Wait(AFTER_THE_REVEAL_S);
        Settle();
    }
    ExpectCountsAsOnTheServer(where);
    // Out of what the confirmation opened, as a reward's popup, for the screen's next button.
    for (int presses = 0; presses < 3 && !PopupsSince(popupsBefore).empty() && !HasFatalFailure();
         ++presses) {
        PressBack();
        Settle();
    }
}

void DoubleTap::DoubleTapAPricesPopup(const std::string& where, const Ref<Component>& button) {
    std::cout << "Case: " << where << "\n" << std::flush;
    const Findings before = FindingsSoFar();
    const Vector2 point = UiDriver::PointOn(button);
    User().TapAt(point);
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().TapAt(point + Vector2{FINGERTIP_PX, FINGERTIP_PX});
    Wait(ANSWER_PATIENCE_S);
    Settle();
    ExpectEachChangeOnce(where, before);
    ExpectNoNewFaults(where, before);
    ExpectUsable(where);
    ExpectCountsAsOnTheServer(where);
}

}  // namespace Taviolo
