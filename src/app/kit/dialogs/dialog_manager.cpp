#include "app/kit/dialogs/dialog_manager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "app/kit/dialogs/dialog_view.h"
#include "app/services/splash_screen.h"
#include "engine/ui/input.h"
#include "framework/dialogs/dialog_stands_action.h"
#include "framework/time/chronos.h"

namespace Taviolo {
namespace {

using CancelType = DialogContext::CancelTypeEnum;
using Answer = DDialogViewAction::Type;

/// Whether a showing view above `view` takes the back key before it, as the loading scrim does for all that
/// it covers while the player waits.
bool IsBackKeyTakenAbove(const std::vector<Ref<AView>>& views, const Ref<AView>& view) {
    const auto at = std::ranges::find(views, view);
    return view && at != views.end() && std::any_of(std::next(at), views.end(), [](const Ref<AView>& above) {
               return above->AView::IsShowing() && above->WillHandleBackButton();
           });
}

Ref<DialogContext> NewRequest(const std::string& text, const std::string& buttonText, CancelType cancelType,
                              Action confirmed, Action canceled) {
    const auto context = New<DialogContext>();
    context->Text = text;
    context->ButtonOneText = buttonText;
    context->CancelType = cancelType;
    context->ButtonOneClicked = std::move(confirmed);
    context->Canceled = std::move(canceled);
    return context;
}

const Action& CallbackFor(const DialogContext& context, Answer answer) {
    const Answer confirming = context.SwapConfirmAndCancel ? Answer::Cancel : Answer::ButtonOneClick;
    return answer == confirming ? context.ButtonOneClicked : context.Canceled;
}

/// Who shows a dialog, to the scrims that give way to it.
uint64_t IdOf(const ADialogManager* manager) {
    return reinterpret_cast<uintptr_t>(manager);
}

/// Each owner's dialogs have a view of their own, drawn in the order in which the views were loaded. One that
/// shows while another owner's stands, as the message that a question's Buy cannot be paid, goes above it, or
/// it would wait hidden behind the question that it answers.
void RaiseAboveOtherDialogs(ViewController& views, const Ref<AView>& view) {
    int highest = view->SortingOrder();
    for (const Ref<AView>& other : views.Views()) {
        if (other != view && other->Depth() == view->Depth() && other->AView::IsShowing() &&
            Cast<ADialogView>(other)) {
            highest = std::max(highest, other->SortingOrder());
        }
    }
    if (highest > view->SortingOrder()) {
        view->SetSortingOrder(highest + 1);
        views.SortViewDepths();
    }
}

}  // namespace

void ADialogManager::Shutdown() {
    _isShutdown = true;
    ReleaseAssets();
}

void ADialogManager::LoadAssets(Action finished) {
    _dispatchSystem->Register(this);
    if (_view) {
        finished();
        return;
    }
    _waitingForView.push_back(std::move(finished));
    if (_waitingForView.size() == 1) {
        LoadView({this, &ADialogManager::ViewLoadEnded});
    }
}

void ADialogManager::ViewLoadEnded() {
    for (const Action& finished : std::exchange(_waitingForView, {})) {
        finished();
    }
}

void ADialogManager::ReleaseAssets() {
    _dialogStack.clear();
    // A load still on its way when the manager goes must not keep its owners' callbacks, and with them the
    // owners, alive.
    _waitingForView.clear();
    _dispatchSystem->Dispatch(DDialogStandsAction{IdOf(this), false});
    _dispatchSystem->Unregister(this);
    _viewController->Release(std::exchange(_view, nullptr));
}

void ADialogManager::TickUpdate() {
    if (IsIgnoringInput()) {
        _ignoreInputCountdownS -= Chronos::UnscaledDeltaTimeS();
    }
    // The press that a showing dialog answers is its own: the screen below must not take it as its own back
    // button as well. A screen that opens a dialog on the key takes that press for itself. Under a scrim that
    // still waits for an answer, or a system dialog, the press is theirs, as a tap there would be.
    if (Input::WasPressed(Key::Escape) && !_dialogStack.empty() &&
        !IsBackKeyTakenAbove(_viewController->Views(), _view)) {
        Input::ConsumePress(Key::Escape);
        const Ref<DialogContext> request = _dialogStack.back();
        // The button of a dialog that cannot be cancelled is the player's only way on, so the key leaves it
        // be, unless the dialog says what the key does.
        if (request->CancelType != CancelType::None) {
            DismissWithAction(Answer::ScrimCancel);
        } else if (request->BackPressed) {
            request->BackPressed();
        }
    }
}

bool ADialogManager::IsShowing(std::string_view dialogId) const {
    return !dialogId.empty() && !_dialogStack.empty() && _dialogStack.back()->Id == dialogId;
}

void ADialogManager::Show(const Ref<DialogContext>& context) {
    while (!_dialogStack.empty() && !_dialogStack.back()->Persist) {
        _dialogStack.pop_back();
    }
    _dialogStack.push_back(context);
    _ignoreInputCountdownS = IGNORE_INPUT_DURATION_S;
    ShowTopDialog();
}

bool ADialogManager::IsPending(std::string_view dialogId) const {
    return !dialogId.empty() &&
           std::ranges::any_of(_dialogStack, [dialogId](const Ref<DialogContext>& request) {
               return request->Id == dialogId;
           });
}

void ADialogManager::ShowInstead(std::span<const char* const> replacedIds,
                                 const Ref<DialogContext>& context) {
    std::erase_if(_dialogStack, [replacedIds](const Ref<DialogContext>& request) {
        return std::ranges::any_of(replacedIds,
                                   [&request](std::string_view id) { return request->Id == id; });
    });
    Show(context);
}

void ADialogManager::Alert(const std::string& alertText, Action acknowledged) {
    Show(NewRequest(alertText, {}, CancelType::ScrimOnly, acknowledged, acknowledged));
}

void ADialogManager::Confirm(const std::string& confirmText, const std::string& buttonText, Action confirmed,
                             Action canceled) {
    Show(NewRequest(confirmText, buttonText, CancelType::ButtonAndScrim, confirmed, canceled));
}

void ADialogManager::HandleDispatchAction(DDialogViewAction action) {
    if (action.View != _view || (action.ActionType == Answer::ScrimCancel && IsIgnoringInput())) {
        return;
    }
    DismissWithAction(action.ActionType);
}

void ADialogManager::HandleDispatchAction(DViewAction action) {
    if (action.View != _view || _dialogStack.empty() || IsIgnoringInput()) {
        return;
    }
    if (_dialogStack.back()->CanCancelByScrim()) {
        DismissWithAction(Answer::ScrimCancel);
    }
}

void ADialogManager::ShowTopDialog() {
    if (!_view) {
        return;
    }
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) {
        splash->DestroyIfTimeElapsed();
    }
    if (!_dialogStack.empty()) {
        _view->Configure(*_dialogStack.back());
    }
    _view->Show(!_dialogStack.empty());
    if (!_dialogStack.empty()) {
        RaiseAboveOtherDialogs(*_viewController, _view);
    }
    // A system dialog stands above the scrims already.
    if (_view->Depth() < ViewDepth::Scrim) {
        _dispatchSystem->Dispatch(DDialogStandsAction{IdOf(this), !_dialogStack.empty()});
    }
}

void ADialogManager::DismissWithAction(Answer type) {
    if (_dialogStack.empty()) {
        ShowTopDialog();
        return;
    }
    const Ref<DialogContext> request = _dialogStack.back();
    if (request->NeverClose) {
        CallbackFor(*request, type)();
        return;
    }
    // Taken off first, so that the callback can show a dialog that follows it.
    _dialogStack.pop_back();
    CallbackFor(*request, type)();
    ShowTopDialog();
}

void DialogManager::ConfirmBuy(const std::string& confirmBuyText, const std::string& buyButtonText,
                               uint64_t costItemId, uint64_t costAmount, Action confirmed) {
    const auto context =
        NewRequest(confirmBuyText, buyButtonText, CancelType::ButtonAndScrim, confirmed, nullptr);
    context->ButtonOneCost = DialogContext::DCost{costItemId, costAmount};
    Show(context);
}

void DialogManager::ConfirmBuy(const std::string& confirmBuyText, uint64_t costItemId, uint64_t costAmount,
                               Action confirmed) {
    ConfirmBuy(confirmBuyText, {}, costItemId, costAmount, confirmed);
}

void DialogManager::LoadView(Action finished) {
    LoadViewOf<DialogView>(finished);
}

}  // namespace Taviolo
