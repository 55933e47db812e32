/*
 * Runs the title screen from the loading of its view to the opening of the case. A successful load
 * registers for actions, `Show` then sets the starting state, and the hide action starts the
 * opening. When the view reports the opening complete, the controller shuts itself down.
 * `_isShutdown` starts out true and tells both whether a load may begin and whether there is
 * anything to tear down.
 */
#include "home/services/title_controller.h"

#include "app/kit/dialogs/quit_question.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/model/deep_link_actions.h"
#include "app/services/splash_screen.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/game_state_actions.h"
#include "framework/views/view_controller.h"
#include "home/widgets/title_view.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

void TitleController::Initialize(Action completed) {
    // A call while the title is active neither loads nor registers a second time.
    if (!_isShutdown) {
        completed();
        return;
    }
    _isShutdown = false;
    const auto loaded = [this, completed](const Ref<TitleView>& view) {
        _view = view;
        _dispatchSystem->Register(this);
        completed();
    };
    const auto failed = [this] {
        // Back to the shut down state, so `Shutdown` does nothing for a view that never came and a
        // later `Initialize` can load again.
        _isShutdown = true;
        _dispatchSystem->Dispatch(DFatalAction{DFatalAction::ReasonType::AssetBundleFail});
    };
    _viewController->Load<TitleView>({this, loaded}, {this, &TitleController::IsShutdown}, false, nullptr,
                                     {this, failed});
}

void TitleController::Shutdown() {
    // The title's own end and an outside caller may both arrive here; only the first does the
    // work.
    if (std::exchange(_isShutdown, true)) {
        return;
    }
    _dispatchSystem->Unregister(this);
    _viewController->Release(std::exchange(_view, nullptr));
    // A link that arrives from now on is followed when the app gets the focus back.
    _dispatchSystem->Dispatch(DEnableAppFocusLinkProcessingAction{true});
}

// Needs a loaded view, so call it after `Initialize` has completed.
void TitleController::Show(TitleInitialState initialState) {
    _view->Show(true);
    _view->SetInitialState(initialState);
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) {
        splash->DestroyIfTimeElapsed();
    }
}

void TitleController::HandleDispatchAction(DTutorialAssetsDownloadCompletedAction) {
    if (_view) {
        _view->SetReadyToSkipIntroCinematic();
    }
}

void TitleController::HandleDispatchAction(DHideTitleViewAction) {
    if (!_view) {
        return;
    }
    // Only the first hide request counts, as a second would start the opening again.
    _dispatchSystem->Unregister<DHideTitleViewAction>(this);
    if (_sharedPrefs->GetBool(PlayerPrefsKeys::SKIP_TITLE_TAP_TO_CONTINUE)) {
        _view->PlayOpeningAnimation();
    } else {
        _view->SetReadyToOpenCase();
    }
}

void TitleController::HandleDispatchAction(DTitleViewAction action) {
    if (action.ActionType == DTitleViewAction::Type::CaseOpeningPlusDelayCompleted) {
        _dispatchSystem->Dispatch(DKelvoSdkShowVgp{"launch", false});
        Shutdown();
    }
}

void TitleController::HandleDispatchAction(DViewAction action) {
    if (_view && action.View == _view && action.ActionType == DViewAction::Type::Back) {
        QuitQuestion::Ask(*_dialogManager, *_lm);
    }
}

}  // namespace Taviolo
