#include "support/double_tap.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "app/kit/pressed/press_event_handler.h"
#include "app/kit/widgets/draggable_button.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/drag_handler.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/rpc/service_actions.h"
#include "framework/states/game_state_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"
#include "net/rpc_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "support/action_log.h"
#include "support/held_items.h"
#include "support/held_scene.h"
#include "support/hostile_gamedata.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// The words of the row of a list that holds `widget`: a row that its list binds afresh where another stood,
/// as a store's tiles of the tab chosen next stand where the last tab's stood, says something else.
std::string WordsOfItsRow(const Ref<Component>& widget) {
    std::string words;
    if (const Ref<WrappedScrollRectListItem> row =
            widget->GetComponentInParent<WrappedScrollRectListItem>()) {
        for (const Ref<TextGraphic>& label : row->GetComponentsInChildren<TextGraphic>()) {
            words.append(label->Text()).append("\n");
        }
    }
    return words;
}

/// Long enough for a tap's request to reach the server.
constexpr float REQUEST_S = 0.5f;
/// Longer than the client waits for any answer that changes the player's state.
constexpr float GIVE_UP_S = 70.0f;
/// The client's new connection and the fresh look that follows a lost answer.
constexpr float RESYNC_S = 12.0f;
constexpr int RETRIES = 3;
/// A purchase's popup is one tap below its screen's button.
constexpr int MAX_LOST_ANSWER_DEPTH = 1;
/// A purchase's question over a deal's details is one popup over another.
constexpr int MAX_POPUP_DEPTH = 1;
constexpr int64_t WEALTH = 1'000'000;
/// As on a slow network: long enough for a popup to open over the screen before the answer comes.
constexpr float LATE_ANSWER_S = 3.0f;
/// What shows while the answers are late is tried this long before the first is due, at the latest.
constexpr float BEFORE_THE_ANSWER_S = 0.2f;
/// What has just shown takes no press near the tap that opened it for a moment, and may still be growing in.
constexpr float AFTER_SHOWING_S = 0.4f;

/// Whether views of that depth stand over the screen as something that a tap closes.
bool IsOverScreen(ViewDepth depth) {
    return depth == ViewDepth::Popup || depth == ViewDepth::Tutorial || depth == ViewDepth::Message ||
           depth == ViewDepth::Scrim || depth == ViewDepth::System;
}

/// The popups, dialogs and messages that show now, lowest first.
std::vector<Ref<AView>> ShowingPopups(const ViewController& views) {
    std::vector<Ref<AView>> popups;
    for (const Ref<AView>& view : views.Views()) {
        if (view && view->HasFields() && view->IsShowing() && IsOverScreen(view->Depth())) {
            popups.push_back(view);
        }
    }
    return popups;
}

/// The top-most of those that show now and did not before.
Ref<AView> NewPopup(const ViewController& views, const std::vector<Ref<AView>>& before) {
    const std::vector<Ref<AView>> now = ShowingPopups(views);
    for (auto view = now.rbegin(); view != now.rend(); ++view) {
        if (std::ranges::find(before, *view) == before.end()) {
            return *view;
        }
    }
    return nullptr;
}

bool Holds(const Ref<AView>& view, const Ref<Component>& widget) {
    const Ref<Transform> root = view->GetSceneObject()->GetTransform();
    for (Ref<Transform> at = widget->GetTransform(); at; at = at->Parent()) {
        if (at == root) {
            return true;
        }
    }
    return false;
}

bool StillShows(const Ref<AView>& view) {
    return view && view->HasFields() && view->IsShowing();
}

/// The views that show beneath the popups, each with a controller of its own: "HomeView;HudView;".
std::string ScreensUnderThePopups(const ViewController& views) {
    std::string names;
    for (const Ref<AView>& view : views.Views()) {
        if (StillShows(view) && !Cast<APopupView>(view)) {
            names += view->TypeName() + ";";
        }
    }
    return names;
}

/// The close of the top-most of `popups` that offers one a player can reach: its close button before its
/// scrim. Null where none does.
Ref<Selectable> CloseOf(const std::vector<Ref<AView>>& popups) {
    for (auto view = popups.rbegin(); view != popups.rend(); ++view) {
        const Ref<APopupView> popup = Cast<APopupView>(*view);
        if (!popup || !StillShows(*view)) {
            continue;
        }
        Ref<Selectable> found;
        for (const Ref<Button>& button : popup->Fields().CloseHandlers) {
            if (!button || !button->IsActiveAndEnabled() || !button->Interactable() ||
                !UiDriver::IsReachable(button)) {
                continue;
            }
            found = button;
            if (button->GetSceneObject()->Name() != "Scrim") {
                break;
            }
        }
        if (found) {
            return found;
        }
    }
    return nullptr;
}

/// What a tap changed beneath a popup between two looks: the state and the views that show then, and how
/// many pages and shares it opened. The camera, which drifts by itself, is left out.
std::map<std::string, std::string> ChangedBeneath(const std::map<std::string, std::string>& before,
                                                  const std::map<std::string, std::string>& after) {
    std::map<std::string, std::string> changed;
    for (const auto& [key, seen] : after) {
        if (key == "camera" || key == "transitioning") {
            continue;
        }
        const auto was = before.find(key);
        if (key == "pages opened" || key == "shares") {
            const long opened = std::stol(seen) - (was != before.end() ? std::stol(was->second) : 0);
            changed[key] = std::to_string(opened);
        } else if (key == "views") {
            // A toast comes and goes by itself, as an earlier change's rise of power waits for the popups to
            // close: whether it still shows says nothing of what a tap reached.
            changed[key] = Strings::Replace(seen, "ToastView;", "");
        } else {
            changed[key] = seen;
        }
    }
    return changed;
}

/// What a player can tell of a button and what it holds: the texts and pictures that show on it. It tells the
/// button from another that takes its place, or from itself in another state, when a popup opens again
/// otherwise.
std::string Appearance(const Ref<Component>& button) {
    std::string seen;
    for (const Ref<Graphic>& graphic : button->GetComponentsInChildren<Graphic>()) {
        seen += graphic->GetSceneObject()->Name() + (graphic->IsActiveAndEnabled() ? "" : " hidden");
        if (const Ref<TextGraphic> label = Cast<TextGraphic>(graphic)) {
            seen += "=" + label->Text();
        } else if (const Ref<Image> image = Cast<Image>(graphic); image && image->ActiveSprite()) {
            seen += "=" + image->ActiveSprite()->Name();
        }
        seen += "|";
    }
    return seen;
}

/// The calls of `twice` that `once` did not make, but for the content's check, which comes by itself every
/// few minutes. A read that one tap made may be answered from the cache the next time, so fewer are fine.
std::vector<std::string> CallsBeyond(const std::vector<std::string>& twice, std::vector<std::string> once) {
    std::vector<std::string> beyond;
    for (const std::string& call : twice) {
        const auto made = std::ranges::find(once, call);
        if (made != once.end()) {
            once.erase(made);
        } else if (call != "meta") {
            beyond.push_back(call);
        }
    }
    return beyond;
}

std::vector<std::string> CallsSince(const std::vector<std::string>& calls, size_t since) {
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(since, calls.size())), calls.end()};
}

/// The loaded scenes and the persistent one, where the draggable buttons stand.
std::vector<Scene*> EveryScene() {
    std::vector<Scene*> scenes;
    for (const Ref<Scene>& scene : Scene::All()) {
        scenes.push_back(scene.Get());
    }
    scenes.push_back(Scene::Persistent().Get());
    return scenes;
}

/// The keys of what a screen shows, each a key and its widget.
template <class Shown>
std::set<std::string> KeysOf(const Shown& shown) {
    std::set<std::string> keys;
    for (const auto& [key, widget] : shown) {
        keys.insert(key);
    }
    return keys;
}

/// The keys of what a screen shows that `home` does not, in the screen's order.
template <class Shown>
std::vector<std::string> KeysBeyond(const Shown& shown, const std::set<std::string>& home) {
    std::vector<std::string> keys;
    for (const auto& [key, widget] : shown) {
        if (!home.contains(key)) {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace

void DoubleTap::StartTour() {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    Give(Sample::GEMS, WEALTH);
    Give(Sample::GOLD, WEALTH);
    // The events as a player some days in has them, with a tier to win at once and a duel to buy back.
    Server().Edit(&PlaySomeOfTheEvents);
    StartAtHome();
    _battleButton = PathOf(Find("HomeView.BattleButton"));
}

void DoubleTap::StartTourOn(const HostileGamedataKind& kind) {
    Server().ServeOtherGamedata(kind.File());
    ReadsOtherDataThanTheSandbox();
    Server().Edit([](Sandbox::World& world) { world.Player().add_variant_ids(HOSTILE_VARIANT); });
    ShowsLessThanIsKept();
    StartTour();
}

void DoubleTap::OpenTheEndedArenasPodium() {
    ComeHome(_battleButton);
    TapTheLimitedTimeArenaRow();
    Settle();
    WaitForState<LtaCelebrateEventGameState>();
    WaitForView("LtaCelebrateEventView");
    WaitForView("LtaPvpLobbyView");
}

std::string DoubleTap::StartAsAMemberAt(const std::string& widget) {
    JoinLanternKeepers();
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    const auto stop =
        std::ranges::find_if(stops, [&](const std::string& path) { return path.ends_with(widget); });
    EXPECT_NE(stop, stops.end()) << "Home shows no " << widget << ". " << DescribeScreen();
    return stop == stops.end() ? std::string() : *stop;
}

DoubleTap::Findings DoubleTap::FindingsSoFar() {
    return {.Changes = Server().ChangingCalls().size(),
            .Faults = ClientFaults().size(),
            .Exceptions = Exceptions().size()};
}

void DoubleTap::ExpectNoNewFaults(const std::string& where, const Findings& before) {
    const std::vector<std::string> faults = ClientFaults();
    for (size_t index = before.Faults; index < faults.size(); ++index) {
        ADD_FAILURE() << where << "the sandbox calls out a client fault: " << faults[index];
    }
    const std::vector<std::string> exceptions = Exceptions();
    for (size_t index = before.Exceptions; index < exceptions.size(); ++index) {
        ADD_FAILURE() << where << "an exception: " << exceptions[index];
    }
}

void DoubleTap::ExpectEachChangeOnce(const std::string& where, const Findings& before) {
    const std::vector<std::string> changes = Server().ChangingCalls();
    std::map<std::string, int> changed;
    for (size_t index = before.Changes; index < changes.size(); ++index) {
        ++changed[changes[index]];
    }
    for (const auto& [rpc, times] : changed) {
        EXPECT_EQ(times, 1) << where << rpc << " has changed the player's state " << times << " times";
    }
}

float DoubleTap::ExpectWhatShowsTakesATap(const std::string& where, const std::vector<Ref<AView>>& before,
                                          float forS) {
    const auto isOpening = [this] {
        const Ref<ViewController> views = Get<ViewController>();
        return views->IsLoadingAnyView() || Get<GameStateMachine>()->IsTransitioning() ||
               View("LoadingScrimView") || View("BackdropScrimView");
    };
    float playedS = 0;
    float shownS = 0;
    for (; playedS < forS; playedS += FRAME_S) {
        Step();
        const Ref<AView> popup = NewPopup(*Get<ViewController>(), before);
        const bool isAPopup =
            popup && popup->Depth() == ViewDepth::Popup && popup->CanTriggerContextualMessages();
        shownS = isAPopup && !isOpening() ? shownS + FRAME_S : 0;
        if (shownS < AFTER_SHOWING_S) {
            continue;
        }
        Ref<Component> close;
        try {
            close = Find(popup->TypeName() + ".CloseHandlers[0]");
        } catch (const std::exception&) {
            // A popup without a close of its own closes by the back key, which no scrim takes.
            return playedS;
        }
        const Ref<Component> button = Cast<Selectable>(close);
        if (!button || !Listens(button)) {
            return playedS;
        }
        if (UiDriver::IsReachable(button)) {
            return playedS;
        }
        // A close behind the popup's own window, as its scrim where the window fills the screen, is the
        // popup's doing; only something else over the middle of the close holds the input for a request.
        const Ref<RectTransform> rect = button->GetComponent<RectTransform>();
        const Ref<SceneObject> hit = GraphicRaycaster::Raycast(rect->LocalToScreen(rect->GetRect().Center()));
        if (!hit || !Holds(popup, hit->GetTransform())) {
            ADD_FAILURE() << where << "the popup " << popup->TypeName()
                          << " that showed takes no tap on its close before the answers land: a press there "
                          << "lands on " << (hit ? hit->Path() : "nothing");
        }
        return playedS;
    }
    return playedS;
}

void DoubleTap::DoubleTapOnce(const std::string& screen, const std::string& key,
                              const Ref<Component>& button) {
    const std::string where = Format("On {0}, {1}: ", screen, key);
    const Findings before = FindingsSoFar();
    StepChecks::Step step = StepFromHere(StepChecks::Step::Kind::Tap, where, key);

    const size_t callsBefore = Server().CallCount();
    const bool listens = Listens(button);
    const Look lookBefore = LookAtScreen();

    const Vector2 point = UiDriver::PointOn(button);
    const std::vector<Ref<AView>> popupsBefore = ShowingPopups(*Get<ViewController>());
    Server().DelayReplies(REPLY_DELAY);
    User().TapAt(point);
    Wait(TAP_GAP_S - 2 * FRAME_S);
    // A switch that the second tap turns back has still answered the first.
    const Look between = LookAtScreen();
    User().TapAt(point);
    // No answer lands sooner than a second after the first tap.
    const float lateS = static_cast<float>(REPLY_DELAY.TotalSeconds()) - TAP_GAP_S - BEFORE_THE_ANSWER_S;
    Wait(ANSWER_PATIENCE_S - ExpectWhatShowsTakesATap(where, popupsBefore, lateS));
    // A price that asks for a second press answers by asking, until its question lapses: what the look sees
    // of it goes back as it was, and would count as moving by itself. The confirming way plays it on.
    const bool asks = AsksToConfirm(button);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();

    if (listens && !asks && !AnswersOnlyAHoldOrADrag(button) && SentOnlyReadsSince(callsBefore)) {
        ExpectHeard(where, lookBefore, between);
    }
    ExpectNoNewFaults(where, before);
    ExpectEachChangeOnce(where, before);
    ExpectUsable(where);
    // The checks registered beside the driver's own hold after each double tap too.
    step.Listens = listens;
    step.AnswersOnlyAHoldOrADrag = AnswersOnlyAHoldOrADrag(button);
    step.AsksToConfirm = asks;
    step.SentOnlyReads = SentOnlyReadsSince(callsBefore);
    step.Changed = Differences(lookBefore, LookAtScreen());
    CheckTheStep(step, ChecksOfItsOwn());
}

void DoubleTap::SetTheDateWhilePending(const std::string& screen, const std::string& key,
                                       const Ref<Component>& button) {
    const std::string where =
        Format("On {0}, {1}, the phone's date set back while its answer came: ", screen, key);
    const Findings before = FindingsSoFar();
    const auto log = New<ActionLog<DRpcFailAction, DWsTransportClosedAction, DServiceNetworkFailureAction>>();
    Get<DispatchSystem>()->Register(log.Get());

    Server().DelayReplies(REPLY_DELAY);
    User().TapAt(UiDriver::PointOn(button));
    Wait(REQUEST_S);
    GameClock().SetUtcNow(Clock::UtcNow() - DATE_SHIFT);
    Wait(ANSWER_PATIENCE_S);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    GameClock().SetUtcNow(Clock::UtcNow() + DATE_SHIFT);
    Step();
    Get<DispatchSystem>()->Unregister(log.Get());

    for (const DRpcFailAction& failure : log->All<DRpcFailAction>()) {
        EXPECT_NE(failure.ErrorCode, InternalServiceError::ParseException)
            << where << "a call failed as if unanswered. " << DescribeScreen();
    }
    EXPECT_THAT(log->All<DWsTransportClosedAction>(), testing::IsEmpty())
        << where << "the connection closed. " << DescribeScreen();
    EXPECT_THAT(log->All<DServiceNetworkFailureAction>(), testing::IsEmpty())
        << where << "the player was told that the server cannot be reached. " << DescribeScreen();
    ExpectNoNewFaults(where, before);
    ExpectEachChangeOnce(where, before);
    ExpectUsable(where);
}

void DoubleTap::TapTwiceWhileItsSceneIsHeld(const std::string& screen, const std::string& key,
                                            const Ref<Component>& button) {
    const std::string where = Format("On {0}, {1}, its scene held: ", screen, key);
    const Findings before = FindingsSoFar();
    const std::vector<std::string> bundles = HeldScenes::SceneBundles();
    for (const std::string& bundle : bundles) {
        BundleCache::Default().Remove(bundle);
        Server().Inject(bundle,
                        Fault::Hold(HeldScenes::HELD_BYTES, TimeSpan::FromSeconds(HeldScenes::HOLD_S)));
    }
    const size_t downloadsBefore = Server().Downloads().size();
    const auto held = [&] {
        const std::vector<std::string> downloads = Server().Downloads();
        std::vector<std::string> found;
        for (size_t index = downloadsBefore; index < downloads.size(); ++index) {
            if (Lists::Contains(bundles, downloads[index])) {
                found.push_back(downloads[index]);
            }
        }
        return found;
    };
    const Vector2 point = UiDriver::PointOn(button);
    User().TapAt(point);
    // A battle's start asks the server before its stage.
    for (float waitedS = 0; held().empty() && waitedS < ANSWER_PATIENCE_S; waitedS += FRAME_S) {
        Step();
    }
    // The bundles also come one after another in the background: a download of the button's own stands
    // under a cover, which a second tap must not get through.
    const bool isHeld =
        !held().empty() && HeldScenes::IsCovered([this](std::string_view view) { return IsShowing(view); });
    if (isHeld) {
        // A crash of the sanitizers ends the program here: the last case printed is the finding.
        std::cout << "Case: " << where << testing::PrintToString(held()) << "\n" << std::flush;
        Wait(TAP_GAP_S);
        User().TapAt(point);
        Wait(HeldScenes::HOLD_S);
    }
    Server().ClearFaults();
    Settle();
    if (isHeld) {
        const std::vector<std::string> asked = held();
        for (const std::string& bundle : asked) {
            EXPECT_EQ(std::ranges::count(asked, bundle), 1)
                << where << "the bundle " << bundle
                << " is asked for again: " << testing::PrintToString(asked);
        }
        std::vector<std::string> loaded;
        for (const Ref<Scene>& scene : Scene::All()) {
            if (scene && scene->IsLoaded()) {
                EXPECT_FALSE(Lists::Contains(loaded, scene->Name()))
                    << where << "the scene " << scene->Name() << " is loaded twice. " << DescribeScreen();
                loaded.push_back(scene->Name());
            }
        }
    }
    ExpectNoNewFaults(where, before);
    ExpectEachChangeOnce(where, before);
    ExpectUsable(where);
}

void DoubleTap::ExpectAllHolds(const std::string& where, const Findings& before) {
    ExpectNoNewFaults(where, before);
    ExpectEachChangeOnce(where, before);
    ExpectUsable(where);
    ExpectCountsAsOnTheServer(where);
}

void DoubleTap::BackKeyTwiceWhilePending(const std::string& screen, const std::string& key,
                                         const Ref<Component>& button, int depth) {
    const std::string where = Format("On {0}, {1}, then the back key twice: ", screen, key);
    if (!Listens(button)) {
        return;
    }
    // A crash of the sanitizers ends the program here: the last case printed is the finding.
    std::cout << "Case: " << where << "\n" << std::flush;
    const Findings before = FindingsSoFar();
    const std::set<std::string> shownBefore = ShownTargetKeys();
    const size_t callsBefore = Server().CallCount();
    const Vector2 point = UiDriver::PointOn(button);
    Server().DelayReplies(REPLY_DELAY);
    User().TapAt(point);
    // What plays out before its request, as a chest's opening, is waited for; the answer comes a second
    // after the request, so the keys land while it is on its way.
    for (float waitedS = 0; Server().CallCount() == callsBefore && waitedS < ANSWER_PATIENCE_S;
         waitedS += FRAME_S) {
        Step();
    }
    const bool sent = Server().CallCount() > callsBefore;
    if (sent) {
        User().PressBack();
        Wait(TAP_GAP_S - 2 * FRAME_S);
        User().PressBack();
    }
    Wait(ANSWER_PATIENCE_S);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    ExpectAllHolds(where, before);
    // What it opened without a call, such as a purchase's popup, sends the call from its own buttons.
    if (!sent && depth < MAX_LOST_ANSWER_DEPTH && !HasFatalFailure()) {
        TapWhatItOpened(screen + " > " + key, shownBefore, button, point, depth,
                        Way::BackKeyTwiceWhilePending);
    }
}

void DoubleTap::OpenAPopupUnderItsAnswer(const std::string& screen, const std::string& key,
                                         const Ref<Component>& button, int depth) {
    if (!Listens(button)) {
        return;
    }
    const std::string where = Format("On {0}, {1}, with a popup over its late answer: ", screen, key);
    const Findings before = FindingsSoFar();
    const std::set<std::string> shownBefore = ShownTargetKeys();
    const std::vector<std::string> callsBefore = Server().Calls();
    const Vector2 point = UiDriver::PointOn(button);
    // The first request of the tap, but for the content's check, which comes by itself every few minutes.
    const auto firstCall = [&]() -> std::string {
        const std::vector<std::string> calls = Server().Calls();
        const auto call = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore.size()),
                                       calls.end(), [](const std::string& name) { return name != "meta"; });
        return call != calls.end() ? *call : std::string();
    };
    const Ref<AGameState> stateBefore = Get<GameStateMachine>()->Current();
    Server().DelayReplies(TimeSpan::FromSeconds(LATE_ANSWER_S));
    User().TapAt(point);
    // What plays out before its request, as a chest's opening, is waited for.
    std::string call = firstCall();
    for (float waitedS = 0; call.empty() && waitedS < ANSWER_PATIENCE_S; waitedS += FRAME_S) {
        Step();
        call = firstCall();
    }
    const TimeSpan askedAt = Engine::Clock::Elapsed();
    const bool sent = Server().CallCount() > callsBefore.size();
    // The scrim may come a frame after the request.
    Step();
    // Where the tap leads home, as a top bar's back or home button does, the scrim covers the way there,
    // whose end lets go of it, and what was sent meanwhile may be the last screen's farewell, which nobody
    // waits for.
    const bool goesHome = Get<GameStateMachine>()->Current() != stateBefore &&
                          Get<GameStateMachine>()->Current()->As(TypeOf<HomeGameState>()) != nullptr;
    const bool isUnderTheScrim = !call.empty() && !goesHome && IsShowing("LoadingScrimView");
    if (isUnderTheScrim) {
        // A crash of the sanitizers ends the program here: the last case printed is the finding.
        std::cout << "Case: " << where << call << "\n" << std::flush;
        const size_t sent = static_cast<size_t>(std::ranges::count(callsBefore, call));
        // A screen still starting, with nothing yet that opens a popup, has no message bring one either.
        if (!OpenAPopupOverTheWait({.Call = call, .LateS = LATE_ANSWER_S}, sent, askedAt, point, where)) {
            std::cout << where << "no popup opens over " << call << "\n" << std::flush;
        }
    }
    // The other answers that the tap waits for, and what follows them.
    if (sent) {
        Wait(LATE_ANSWER_S);
    }
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    for (int presses = 0; presses < RETRIES && View(MESSAGES_POPUP); ++presses) {
        PressBack();
    }
    ExpectAllHolds(where, before);
    // What it opened without a call, such as a purchase's popup, sends the call from its own buttons.
    if (!sent && depth < MAX_LOST_ANSWER_DEPTH && !HasFatalFailure()) {
        TapWhatItOpened(screen + " > " + key, shownBefore, button, point, depth, Way::PopupOverItsLateAnswer);
    }
}

void DoubleTap::PressEnterTwice(const std::string& where, const std::function<void()>& first) {
    std::cout << "Case: " << where << "\n" << std::flush;
    const Findings before = FindingsSoFar();
    Server().DelayReplies(REPLY_DELAY);
    if (first) {
        first();
    }
    User().PressKey(Key::Enter);
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().PressKey(Key::Enter);
    Wait(ANSWER_PATIENCE_S);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    ExpectAllHolds(where, before);
}

bool DoubleTap::IsTabOn(const Ref<Component>& button) {
    const Ref<Toggle> toggle = Cast<Toggle>(button);
    return toggle && toggle->IsOn() && toggle->Group() && !toggle->Group()->AllowsSwitchOff();
}

bool DoubleTap::Listens(const Ref<Component>& button) {
    // A button whose component is off takes no tap, and has nothing to answer.
    return button && button->IsActiveAndEnabled() && !IsTabOn(button);
}

bool DoubleTap::AnswersOnlyAHoldOrADrag(const Ref<Component>& button) {
    // A board's own button beneath its rooms, as wide and high as the screen, is where a drag of the board
    // starts and where the taps that miss every room land: it answers a run of them, not one.
    if (const Ref<DraggableButton> board = Cast<DraggableButton>(button)) {
        const Rect bounds = Cast<RectTransform>(board->GetTransform())->ScreenBounds();
        const Vector2 screen = Screen::Size();
        return bounds.width >= screen.x && bounds.height >= screen.y;
    }
    const Ref<Button> tapped = Cast<Button>(button);
    if (!tapped || tapped->Clicked.HasListeners()) {
        return false;
    }
    if (button->GetComponent<DragHandler>()) {
        return true;
    }
    const Ref<PressEventHandler> press = button->GetComponent<PressEventHandler>();
    return press && !press->OnShortRelease.HasListeners();
}

bool DoubleTap::SentOnlyReadsSince(size_t callsBefore) {
    const std::vector<std::string> calls = Server().Calls();
    return std::all_of(calls.begin() + static_cast<std::ptrdiff_t>(std::min(callsBefore, calls.size())),
                       calls.end(), [](const std::string& call) { return Sandbox::IsReading(call); });
}

void DoubleTap::ExpectHeard(const std::string& where, const Look& before, const Look& between) {
    const std::set<std::string> changed =
        WhatATapChanged(before, {between, LookAtScreen()}, ANSWER_PATIENCE_S);
    EXPECT_FALSE(changed.empty()) << where
                                  << "a silent button: the tap changes nothing on the screen, sends nothing "
                                     "but reads, and opens nothing. "
                                  << DescribeScreen();
}

void DoubleTap::ExpectUsable(const std::string& where) {
    WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
    // A load that the taps started may still be on its way.
    for (float waitedS = 0; View("LoadingScrimView") && waitedS < PATIENCE_S; waitedS += FRAME_S) {
        Step();
    }
    Settle();
    EXPECT_FALSE(View("LoadingScrimView")) << where << "a scrim stays up. " << DescribeScreen();
    // A screen that has just opened may still be popping its buttons in.
    for (float waitedS = 0; !CanTapAnything() && waitedS < ANSWER_PATIENCE_S; waitedS += FRAME_S) {
        Step();
    }
    if (!CanTapAnything()) {
        const std::vector<Ref<Selectable>> covered = Interactable();
        ADD_FAILURE() << where << "nothing can be tapped"
                      << (covered.empty() ? ""
                                          : ": " + std::string(UiDriver::CanReach(covered.front()).message()))
                      << ". " << DescribeScreen();
    }
}

void DoubleTap::TapWithLostAnswer(const std::string& screen, const std::string& key,
                                  const Ref<Component>& button) {
    TapWithLostAnswerAt(screen, key, button, 0);
}

bool DoubleTap::AsksToConfirm(const Ref<Component>& button) {
    const Ref<ButtonConfirmation> confirmation =
        button ? button->GetComponent<ButtonConfirmation>() : nullptr;
    return confirmation && confirmation->WaitingForConfirmationPress();
}

void DoubleTap::TapWithLostAnswerAt(const std::string& screen, const std::string& key,
                                    const Ref<Component>& button, int depth, bool isConfirming) {
    const std::string where =
        Format("On {0}, {1}{2}, with its answer lost: ", screen, key, isConfirming ? " confirmed" : "");
    if (!Listens(button)) {
        return;
    }
    const Findings before = FindingsSoFar();
    const std::set<std::string> shownBefore = ShownTargetKeys();

    const size_t lostBefore = Server().LostChanges();
    const Vector2 point = UiDriver::PointOn(button);
    Server().LoseNextChange();
    User().TapAt(point);
    Wait(REQUEST_S);
    if (Server().ChangingCalls().size() == before.Changes) {
        // It changes nothing, at least not at once.
        Server().LoseNextChange(false);
        Settle();
        if (!isConfirming && AsksToConfirm(button)) {
            // What it opened is its own second press.
            TapWithLostAnswerAt(screen, key, button, depth, true);
        } else if (depth < MAX_LOST_ANSWER_DEPTH) {
            TapWhatItOpened(screen + " > " + key, shownBefore, button, point, depth, Way::WithItsAnswerLost);
        }
    } else {
        for (float waitedS = 0; Server().LostChanges() == lostBefore && waitedS < GIVE_UP_S;
             waitedS += FRAME_S) {
            Step();
        }
        EXPECT_GT(Server().LostChanges(), lostBefore) << where << "the client never gives up on the answer";
        Wait(RESYNC_S);
        Settle();
        // Where the connection could not be had again at once, the player is asked to try again.
        const Ref<AGameState> beforeTheRetries = Get<GameStateMachine>()->Current();
        for (int tries = 0; tries < RETRIES && View("SystemDialogView"); ++tries) {
            Tap("SystemDialogView.ButtonOne");
            Settle();
        }
        WaitOutARestartFrom(beforeTheRetries);
        if (button && UiDriver::IsReachable(button)) {
            User().TapAt(point);
            Wait(ANSWER_PATIENCE_S);
            Settle();
            // A purchase offered again asks again to be confirmed, as the player then does.
            if (AsksToConfirm(button) && UiDriver::IsReachable(button)) {
                User().TapAt(point);
                Wait(ANSWER_PATIENCE_S);
                Settle();
            }
        }
        ExpectCountsAsOnTheServer(where);
    }
    ExpectNoNewFaults(where, before);
    ExpectUsable(where);
}

void DoubleTap::TapWhatItOpened(const std::string& screen, const std::set<std::string>& shownBefore,
                                const Ref<Component>& opener, Vector2 point, int depth, Way way) {
    std::vector<std::string> opened;
    for (const auto& [key, widget] : TapTargets()) {
        if (!shownBefore.contains(key)) {
            opened.push_back(key);
        }
    }
    for (size_t index = 0; index < opened.size(); ++index) {
        Ref<Component> button = TargetAt(opened[index]);
        if (!button && index > 0) {
            if (!opener || !UiDriver::IsReachable(opener)) {
                return;
            }
            User().TapAt(point);
            Settle();
            button = TargetAt(opened[index]);
        }
        if (button && way == Way::BackKeyTwiceWhilePending) {
            BackKeyTwiceWhilePending(screen, opened[index], button, depth + 1);
        } else if (button && way == Way::PopupOverItsLateAnswer) {
            OpenAPopupUnderItsAnswer(screen, opened[index], button, depth + 1);
        } else if (button) {
            TapWithLostAnswerAt(screen, opened[index], button, depth + 1);
        }
    }
}

void DoubleTap::ExpectCountsAsOnTheServer(const std::string& where) {
    for (const std::string& finding :
         CountsOtherwiseThanTheServer(Server(), *Get<PlayerDomainController>())) {
        ADD_FAILURE() << where << finding << ". " << DescribeScreen();
    }
}

void DoubleTap::TapOnce(Way way, const std::string& screen, const std::string& key,
                        const Ref<Component>& button) {
    switch (way) {
        case Way::TwiceQuickly:
            return DoubleTapOnce(screen, key, button);
        case Way::WithItsAnswerLost:
            return TapWithLostAnswer(screen, key, button);
        case Way::BackKeyTwiceWhilePending:
            return BackKeyTwiceWhilePending(screen, key, button, 0);
        case Way::CloseTwiceQuickly:
            return CloseWhatItOpensTwice(screen, key, button);
        case Way::PopupOverItsLateAnswer:
            return OpenAPopupUnderItsAnswer(screen, key, button, 0);
        case Way::BackKeyOnItsPopup:
            return PressBackOnWhatItOpens(screen, key, button, _openScreen, 0);
        case Way::TwiceWhileItsSceneIsHeld:
            return TapTwiceWhileItsSceneIsHeld(screen, key, button);
        case Way::ConfirmTwiceQuickly:
            return ConfirmWhatAsks(screen, key, button, 0);
        case Way::DateSetWhilePending:
            return SetTheDateWhilePending(screen, key, button);
        case Way::RowsOfWhatItOpens:
            return DoubleTapTheRowsOfWhatItOpens(screen, key, button);
    }
}

void DoubleTap::DoubleTapTheRowsOfWhatItOpens(const std::string& screen, const std::string& key,
                                              const Ref<Component>& button) {
    if (!Listens(button)) {
        return;
    }
    // The rows shown before, by what each says: a row that the tap brings is new, or bound afresh.
    std::map<std::string, std::string> shownBefore;
    for (const auto& [shown, widget] : TapTargets()) {
        shownBefore.emplace(shown, WordsOfItsRow(widget));
    }
    const size_t changesBefore = Server().ChangingCalls().size();
    User().TapAt(UiDriver::PointOn(button));
    Settle();
    // What a change of the player's state brings, as a purchase's reveal, is the double tap's own.
    if (Server().ChangingCalls().size() > changesBefore) {
        return;
    }
    // The tapped button's own row says what the tap did, as a price that asks to be confirmed: its buttons
    // are the screen's, tapped as the screen's.
    const Ref<WrappedScrollRectListItem> tappedRow =
        button ? button->GetComponentInParent<WrappedScrollRectListItem>() : nullptr;
    std::vector<std::string> rows;
    for (const auto& [opened, widget] : TapTargets()) {
        const Ref<WrappedScrollRectListItem> row = widget->GetComponentInParent<WrappedScrollRectListItem>();
        const auto before = shownBefore.find(opened);
        if (row &&
            (before == shownBefore.end() || (row != tappedRow && before->second != WordsOfItsRow(widget)))) {
            rows.push_back(opened);
        }
    }
    const std::string below = screen + " > " + key;
    std::cout << Format("{0}: {1} buttons of rows\n", below, rows.size()) << std::flush;
    for (const std::string& row : rows) {
        Ref<Component> target = TargetAt(row);
        if (!target) {
            // The row's screen, as the tap before left it, opened again from where it stood.
            _openScreen();
            if (HasFatalFailure()) {
                return;
            }
            if (const Ref<Component> opener = TargetAt(key); opener && Listens(opener)) {
                User().TapAt(UiDriver::PointOn(opener));
                Settle();
            }
            target = TargetAt(row);
        }
        if (target && UiDriver::IsReachable(target)) {
            DoubleTapOnce(below, row, target);
        }
    }
}

std::vector<Ref<AView>> DoubleTap::PopupsShowing() const {
    return ShowingPopups(*Get<ViewController>());
}

std::vector<Ref<AView>> DoubleTap::PopupsSince(const std::vector<Ref<AView>>& before) const {
    std::vector<Ref<AView>> opened;
    for (const Ref<AView>& view : PopupsShowing()) {
        // A page that a screen stands at the popups' depth, as the store's stamps, is no popup of its own.
        if (Cast<APopupView>(view) && std::ranges::find(before, view) == before.end()) {
            opened.push_back(view);
        }
    }
    return opened;
}

void DoubleTap::ExpectTheBackKeyClosesAsItsCloseDoes(const std::string& where,
                                                     const std::vector<Ref<AView>>& opened,
                                                     const std::function<std::vector<Ref<AView>>()>& reopen) {
    if (opened.empty()) {
        return;
    }
    std::cout << "Case: " << where << "\n" << std::flush;
    const Findings before = FindingsSoFar();
    std::vector<std::string> names;
    for (const Ref<AView>& popup : opened) {
        names.push_back(popup->TypeName());
    }
    const Ref<Selectable> close = CloseOf(opened);
    const Ref<AView> closing =
        close ? Lists::FindOrDefault(std::vector(opened.rbegin(), opened.rend()),
                                     [&](const Ref<AView>& popup) { return Holds(popup, close); })
              : nullptr;
    const std::string name = closing ? closing->TypeName() : names.back();
    // The close goes with its popup: what is known of it is kept.
    const bool offersAClose = static_cast<bool>(close);
    const std::string closeName = close ? close->GetSceneObject()->Name() : std::string();
    const std::map<std::string, std::string> screenBefore = LookAtScreen().Screen;
    const std::string screensBefore = ScreensUnderThePopups(*Get<ViewController>());
    const size_t callsBefore = Server().CallCount();
    User().PressBack();
    Wait(ANSWER_PATIENCE_S);
    Settle();
    const std::map<std::string, std::string> byTheKey = ChangedBeneath(screenBefore, LookAtScreen().Screen);
    const std::vector<std::string> callsByTheKey = CallsSince(Server().Calls(), callsBefore);
    ExpectNoNewFaults(where, before);
    if (!offersAClose) {
        // Without a close of its own a popup may still take the key, as its controller decides, or pass it to
        // the popup that it stands in, as a page of a row of tabs does, or stay for its own buttons to
        // answer; either way the key goes no deeper than the popups.
        std::map<std::string, std::string> expected = ChangedBeneath(screenBefore, screenBefore);
        expected["views"] = screensBefore;
        std::map<std::string, std::string> found = byTheKey;
        found["views"] = ScreensUnderThePopups(*Get<ViewController>());
        EXPECT_EQ(found, expected) << where << "the back key on " << name
                                   << ", which offers no close, reaches what lies beneath the popups. "
                                   << DescribeScreen();
        if (std::ranges::all_of(opened, StillShows)) {
            EXPECT_THAT(CallsBeyond(callsByTheKey, {}), testing::IsEmpty())
                << where << "the back key sends something from under " << name << ", which stays";
        }
        return;
    }
    if (StillShows(closing)) {
        ADD_FAILURE() << where << "the back key does not close " << name << ", whose " << closeName
                      << " does. " << DescribeScreen();
        return;
    }
    // What its close does, on the popups opened again.
    const std::vector<Ref<AView>> again = reopen();
    const Ref<Selectable> closeAgain = again.empty() ? nullptr : CloseOf(again);
    if (!closeAgain || HasFatalFailure()) {
        return;
    }
    const std::map<std::string, std::string> screenAgain = LookAtScreen().Screen;
    const size_t callsAgain = Server().CallCount();
    User().Tap(closeAgain);
    Wait(ANSWER_PATIENCE_S);
    Settle();
    const std::map<std::string, std::string> byTheClose = ChangedBeneath(screenAgain, LookAtScreen().Screen);
    const std::vector<std::string> callsByTheClose = CallsSince(Server().Calls(), callsAgain);
    EXPECT_EQ(byTheKey, byTheClose) << where << "the back key leaves otherwise than " << name << "'s "
                                    << closeName << ". " << DescribeScreen();
    EXPECT_THAT(CallsBeyond(callsByTheKey, callsByTheClose), testing::IsEmpty())
        << where << "the back key sends what " << name << "'s close does not";
    EXPECT_THAT(CallsBeyond(callsByTheClose, callsByTheKey), testing::IsEmpty())
        << where << "the back key does not send what " << name << "'s close does";
    ExpectNoNewFaults(where, before);
}

void DoubleTap::PressBackOnWhatItOpens(const std::string& screen, const std::string& key,
                                       const Ref<Component>& opener, const std::function<void()>& openBelow,
                                       int depth) {
    if (!Listens(opener)) {
        return;
    }
    const std::string where = Format("On {0}, {1}, the back key on what it opens: ", screen, key);
    const std::set<std::string> shownBefore = ShownTargetKeys();
    std::vector<Ref<AView>> before = PopupsShowing();
    const Ref<AGameState> state = Get<GameStateMachine>()->Current();
    User().Tap(opener);
    Settle();
    // A popup that comes with another screen, as the store's page of a deal, is that screen's: its back key
    // is the screen's own.
    const std::vector<Ref<AView>> opened =
        Get<GameStateMachine>()->Current() == state ? PopupsSince(before) : std::vector<Ref<AView>>();
    // The popups again, as the button opens them; from what lies below opened anew where the key left it.
    const auto reopen = [&, this]() -> std::vector<Ref<AView>> {
        Ref<Component> button = TargetAt(key);
        if (!button && openBelow) {
            openBelow();
            button = TargetAt(key);
        }
        if (!button || !Listens(button) || HasFatalFailure()) {
            return {};
        }
        before = PopupsShowing();
        User().Tap(button);
        Settle();
        return PopupsSince(before);
    };
    ExpectTheBackKeyClosesAsItsCloseDoes(where, opened, reopen);
    // What the popups' own buttons open over them, such as a purchase's question over a deal's details.
    if (!opened.empty() && depth < MAX_POPUP_DEPTH && !HasFatalFailure()) {
        const std::vector<Ref<AView>> again = reopen();
        std::vector<std::string> keys;
        for (const auto& [each, widget] : TapTargets()) {
            const bool isOnThem =
                std::ranges::any_of(again, [&](const Ref<AView>& popup) { return Holds(popup, widget); });
            if (isOnThem && !shownBefore.contains(each)) {
                keys.push_back(each);
            }
        }
        const auto openThem = [&] { reopen(); };
        for (const std::string& each : keys) {
            Ref<Component> button = TargetAt(each);
            if (!button) {
                openThem();
                button = TargetAt(each);
            }
            if (!button || HasFatalFailure()) {
                continue;
            }
            PressBackOnWhatItOpens(screen + " > " + key, each, button, openThem, depth + 1);
        }
    }
    // Out of what stays, as the next button wants its screen.
    for (int presses = 0; presses < RETRIES && !PopupsSince(before).empty() && !HasFatalFailure();
         ++presses) {
        PressBack();
        Settle();
    }
}

void DoubleTap::CloseWhatItOpensTwice(const std::string& screen, const std::string& key,
                                      const Ref<Component>& opener) {
    if (!Listens(opener)) {
        return;
    }
    const std::string where = Format("On {0}, {1}, ", screen, key);
    const Findings before = FindingsSoFar();
    // A new start on the way, as from a battle, makes a new app: its views are asked for each time.
    const auto views = [this]() -> const ViewController& { return *Get<ViewController>(); };
    const std::set<std::string> shownBefore = ShownTargetKeys();
    std::vector<Ref<AView>> popupsBefore = ShowingPopups(views());
    User().Tap(opener);
    Settle();
    const Ref<AView> popup = NewPopup(views(), popupsBefore);
    if (!popup) {
        ExpectNoNewFaults(where, before);
        return;
    }
    std::vector<std::string> keys;
    for (const auto& [each, widget] : TapTargets()) {
        if (!shownBefore.contains(each) && Holds(popup, widget)) {
            keys.push_back(each);
        }
    }
    std::cout << Format("{0}its popup {1}: {2} buttons\n", where, popup->TypeName(), keys.size())
              << std::flush;
    const std::string popupType = popup->TypeName();
    // The popup again, as the button opens it; from the screen opened anew where a close left it.
    const auto reopen = [&, this]() -> Ref<AView> {
        Ref<Component> button = TargetAt(key);
        if (!button && _openScreen) {
            _openScreen();
            button = TargetAt(key);
        }
        if (!button || !Listens(button) || HasFatalFailure()) {
            return nullptr;
        }
        popupsBefore = ShowingPopups(views());
        User().Tap(button);
        Settle();
        const Ref<AView> again = NewPopup(views(), popupsBefore);
        return again && again->TypeName() == popupType ? again : nullptr;
    };
    Ref<AView> shown = popup;
    for (const std::string& each : keys) {
        if (!shown || !shown->IsShowing()) {
            shown = reopen();
        }
        if (!shown || HasFatalFailure()) {
            return;
        }
        CloseTwice(where, each, shown, reopen);
    }
    // Out of the popup, whose buttons that stay have all been tapped.
    for (int presses = 0; shown && shown->IsShowing() && presses < RETRIES; ++presses) {
        PressBack();
        Settle();
    }
}

void DoubleTap::CloseTwice(const std::string& where, const std::string& key, const Ref<AView>& popup,
                           const std::function<Ref<AView>()>& reopen) {
    Ref<Component> button = TargetAt(key);
    if (!button || !Listens(button) || !UiDriver::IsReachable(button)) {
        return;
    }
    const std::string here = Format("{0}its {1} tapped twice: ", where, key);
    const std::string looked = Appearance(button);
    // What one tap does.
    std::map<std::string, std::string> screenBefore = LookAtScreen().Screen;
    size_t callsBefore = Server().CallCount();
    User().TapAt(UiDriver::PointOn(button));
    Wait(TAP_GAP_S - 2 * FRAME_S);
    const bool closes = !popup || !popup->IsShowing();
    Wait(ANSWER_PATIENCE_S);
    Settle();
    if (!closes) {
        return;
    }
    const std::map<std::string, std::string> once = ChangedBeneath(screenBefore, LookAtScreen().Screen);
    const std::vector<std::string> callsOnce = CallsSince(Server().Calls(), callsBefore);

    const Ref<AView> again = reopen();
    button = again ? TargetAt(key) : nullptr;
    // A popup that offers otherwise now, as a menu without the friend request that the first tap sent, or a
    // list of languages with the one tapped chosen already.
    if (!button || !UiDriver::IsReachable(button) || Appearance(button) != looked) {
        return;
    }
    std::cout << "Case: " << here << "\n" << std::flush;
    const Findings before = FindingsSoFar();
    screenBefore = LookAtScreen().Screen;
    callsBefore = Server().CallCount();
    const Vector2 point = UiDriver::PointOn(button);
    User().TapAt(point);
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().TapAt(point);
    Wait(ANSWER_PATIENCE_S);
    Settle();
    EXPECT_EQ(ChangedBeneath(screenBefore, LookAtScreen().Screen), once)
        << here << "the second tap reaches what lay beneath the popup, as one tap does not. "
        << DescribeScreen();
    EXPECT_THAT(CallsBeyond(CallsSince(Server().Calls(), callsBefore), callsOnce), testing::IsEmpty())
        << here << "the second tap sends what one tap does not";
    ExpectNoNewFaults(here, before);
    ExpectUsable(here);
}

std::vector<std::pair<std::string, Ref<Component>>> DoubleTap::TapTargets() const {
    std::vector<std::pair<std::string, Ref<Component>>> targets;
    for (const auto& [key, widget] : Buttons()) {
        targets.emplace_back(key, widget);
    }
    // They stand on views and on the canvases of scenes, as a run's floors do over the scene's doors.
    std::map<std::string, int> seen;
    std::set<const DraggableButton*> taken;
    for (Scene* scene : EveryScene()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<DraggableButton>& button : root->GetComponentsInChildren<DraggableButton>()) {
                if (!taken.insert(button.Get()).second || !button->IsActiveAndEnabled() ||
                    !UiDriver::IsReachable(button)) {
                    continue;
                }
                const std::string path = PathOf(button);
                const int place = seen[path]++;
                targets.emplace_back(place == 0 ? path : Format("{0}#{1}", path, place + 1), button);
            }
        }
    }
    return targets;
}

Ref<Component> DoubleTap::TargetAt(const std::string& key) const {
    // Named as `TapTargets` names them, the buttons first. Only the targets whose path the key begins with
    // can take its name: the reach of the others, which costs a raycast for each point tried on them, is not
    // looked at.
    if (const Ref<Selectable> button = ButtonAt(key)) {
        return button;
    }
    std::map<std::string, int> seen;
    std::set<const DraggableButton*> taken;
    for (Scene* scene : EveryScene()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<DraggableButton>& button : root->GetComponentsInChildren<DraggableButton>()) {
                if (!taken.insert(button.Get()).second || !button->IsActiveAndEnabled()) {
                    continue;
                }
                const std::string path = PathOf(button);
                if (!key.starts_with(path) || (key.size() != path.size() && key[path.size()] != '#') ||
                    !UiDriver::IsReachable(button)) {
                    continue;
                }
                const int place = seen[path]++;
                if ((place == 0 ? path : Format("{0}#{1}", path, place + 1)) == key) {
                    return button;
                }
            }
        }
    }
    return nullptr;
}

std::set<std::string> DoubleTap::ShownKeys() const {
    return KeysOf(Buttons());
}

std::vector<std::string> DoubleTap::KeysOfWhatItOpened(const std::set<std::string>& home) const {
    return KeysBeyond(Buttons(), home);
}

std::set<std::string> DoubleTap::ShownTargetKeys() const {
    return KeysOf(TapTargets());
}

std::vector<std::string> DoubleTap::TargetKeysOpened(const std::set<std::string>& home) const {
    return KeysBeyond(TapTargets(), home);
}

void DoubleTap::PlayStop(const std::string& stop, Way way) {
    SCOPED_TRACE(stop);
    _openScreen = [this] { ComeHome(_battleButton); };
    TapOnce(way, "home", stop, HomeWidgets().at(stop));
    PlayScreen(Format("what {0} opens", stop), [this, stop] { Reopen(stop); }, way);
    ComeHome(stop);
}

void DoubleTap::PlayScreen(const std::string& screen, const std::function<void()>& open, Way way) {
    ComeHome(_battleButton);
    const std::set<std::string> home = ShownTargetKeys();
    _openScreen = open;
    open();
    if (HasFatalFailure()) {
        return;
    }
    const std::vector<std::string> keys = TargetKeysOpened(home);
    std::cout << Format("{0}: a screen of {1} buttons\n", screen, keys.size()) << std::flush;
    for (size_t index = 0; index < keys.size(); ++index) {
        Ref<Component> button = TargetAt(keys[index]);
        if (!button && index > 0) {
            open();
            if (HasFatalFailure()) {
                return;
            }
            button = TargetAt(keys[index]);
        }
        // A button that shows only before another's tap, such as a claim that has been claimed.
        if (button) {
            TapOnce(way, screen, keys[index], button);
        }
    }
    if (way == Way::TwiceQuickly && !HasFatalFailure()) {
        open();
        if (!HasFatalFailure()) {
            TapEachControlThatIsOff(screen);
        }
    }
}

bool DoubleTap::StandsChosen(const Ref<Selectable>& control) {
    // A chosen tab or channel is off as it shows what it leads to, and stands lit, not greyed, beside the
    // others: it has nothing to say.
    return control->GetTransition() == Selectable::Transition::None ||
           control->Colors().DisabledColor == Color::White();
}

void DoubleTap::TapEachControlThatIsOff(const std::string& screen) {
    std::set<std::string> tapped;
    for (;;) {
        Ref<Selectable> control;
        std::string path;
        for (const Ref<Selectable>& each : ReachableButOff()) {
            if (!tapped.contains(PathOf(each)) && !IsTabOn(each) && !StandsChosen(each)) {
                control = each;
                path = PathOf(each);
                break;
            }
        }
        if (!control) {
            return;
        }
        tapped.insert(path);
        const std::string where = Format("On {0}, {1}, which is off: ", screen, path);
        std::cout << "Case: " << where << "\n" << std::flush;
        const Findings before = FindingsSoFar();
        const size_t callsBefore = Server().CallCount();
        // What says why, as an alert, goes again by itself: it is looked for just after the tap, against what
        // moved by itself just before it.
        const Look earlier = LookAtScreen();
        Wait(MOVING_LOOK_S);
        const Look lookBefore = LookAtScreen();
        // A screen that still lays itself out, as a list grown by a long number, may carry the control out
        // of reach in that wait: it is passed over, as a control never reached would be.
        if (!UiDriver::IsReachable(control)) {
            std::cout << "It went out of reach before its tap\n" << std::flush;
            continue;
        }
        User().TapAt(UiDriver::PointOn(control));
        Wait(OFF_TAP_LOOK_S);
        std::set<std::string> changed = Differences(lookBefore, LookAtScreen());
        for (const std::string& moving : Differences(earlier, lookBefore)) {
            changed.erase(moving);
        }
        Settle();
        if (SentOnlyReadsSince(callsBefore) && !AnswersOnlyAHoldOrADrag(control)) {
            EXPECT_FALSE(changed.empty())
                << where << "it says nothing of why it cannot act now. " << DescribeScreen();
        }
        ExpectNoNewFaults(where, before);
        ExpectEachChangeOnce(where, before);
        if (HasFatalFailure()) {
            return;
        }
        // What the tap opened is closed by opening the screen again.
        _openScreen();
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace Taviolo
