/*
 * Dispatched actions drive one alert view, with a queue for the texts of sequences. Handlers are
 * registered once the view has loaded, and each completed animation pulls the next text until the
 * queue is empty and the view hides.
 */
#include "home/services/alert_text_controller.h"

#include "framework/views/view_controller.h"
#include "home/alerts/alert_text_view.h"

namespace Taviolo {

void AlertTextController::Shutdown() {
    // Set before the release, since the view load is given IsShutdown to check.
    _isShutdown = true;
    ReleaseAssets();
}

void AlertTextController::LoadAssets(Action finished) {
    const auto loaded = [this, finished](Ref<AlertTextView> view) {
        _view = view;
        _dispatch->Register(this);
        finished();
    };
    _viewController->Load<AlertTextView>({this, loaded}, {this, &AlertTextController::IsShutdown}, false);
}

void AlertTextController::ReleaseAssets() {
    _dispatch->Unregister(this);
    _viewController->Release(std::exchange(_view, nullptr));
}

void AlertTextController::HandleDispatchAction(DAlertTextAnimationCompletedAction) {
    ShowNextPendingText();
}

void AlertTextController::HandleDispatchAction(DAlertTextHideAction) {
    // With the queue emptied first, the call below hides the view instead of advancing.
    _pendingTexts.clear();
    ShowNextPendingText();
}

void AlertTextController::HandleDispatchAction(DAlertTextAction action) {
    if (!_view) {
        return;
    }
    _pendingTexts.clear();
    _view->SetText(action.Text, action.Arg0, action.Config);
    _view->Show(true);
}

void AlertTextController::HandleDispatchAction(DAlertTextSequenceAction action) {
    if (!_view || action.Text.empty()) {
        return;
    }
    // Texts join the end of the queue, but the newest config applies to all still waiting. From a
    // hidden view, A and B show A at once, B at the first completion, and the second completion
    // hides the view.
    _pendingTexts.insert(_pendingTexts.end(), action.Text.begin(), action.Text.end());
    _sequenceConfig = action.Config;
    if (!_view->IsShowing()) {
        ShowNextPendingText();
    }
}

void AlertTextController::ShowNextPendingText() {
    if (!_view) {
        return;
    }
    _view->Show(!_pendingTexts.empty());
    if (!_pendingTexts.empty()) {
        _view->SetText(_pendingTexts.front(), std::nullopt, _sequenceConfig);
        _pendingTexts.pop_front();
    }
}

}  // namespace Taviolo
