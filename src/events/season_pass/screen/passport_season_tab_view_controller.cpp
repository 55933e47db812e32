/*
 * Connects the season pass's frame to the rest of the game. InitializeView hands the view the
 * active season and the passes the player holds; from then on the view's actions come back through
 * HandleDispatchAction. Button actions are logged and open a popup, while the end of the season
 * shows a dialog that leads to the home screen.
 */
#include "events/season_pass/screen/passport_season_tab_view_controller.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "events/season_pass/info/passport_season_info_controller.h"
#include "events/season_pass/preview/passport_season_upgrade_preview_controller.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

// Used only as the type argument of EnterState, so a declaration is enough here.
class HomeGameState;

namespace {

constexpr const char* SEASON_EXPIRED_DIALOG_ID = "PassportSeasonExpired";

}  // namespace

void PassportSeasonTabViewController::InitializeView(int initialSelectedTab) {
    // The base class goes first, as the code below uses _view.
    TabViewController::InitializeView(initialSelectedTab);
    const PassportSeasonUtility::Season season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    // The season may have ended by the time the view is ready. The frame then stays unfilled,
    // because SetPassportSeason requires a season.
    if (season == nullptr) {
        return;
    }
    _view->SetPassportSeason(season, _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason(),
                             _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason(),
                             season->PlatinumLevelRequirement());
}

void PassportSeasonTabViewController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
    }
}

// Makes a new reference id for each click and returns it, so that a popup opened by the click can
// carry the same id as the logged event. With no active season the event's name is empty; season
// 12 would give "12".
int64_t PassportSeasonTabViewController::LogButton(const char* button) {
    const std::optional<uint64_t> seasonId = _passportSeasonUtility->GetCurrentActivePassportSeasonId();
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = seasonId ? std::to_string(*seasonId) : "",
                                                      .St1 = "PROG",
                                                      .St2 = button,
                                                      .St3 = "PASSHOLDER"});
    return referenceId;
}

void PassportSeasonTabViewController::HandleDispatchAction(DPassportSeasonTabViewAction action) {
    using enum DPassportSeasonTabViewAction::Type;
    using Preview = PassportSeasonUpgradePreviewController;
    switch (action.ActionType) {
        case UpgradeToGold: {
            // Logged before the popup is requested, because the preview's context takes the id of
            // this event. The platinum case works the same way, whereas the information popup
            // takes no context and drops the id.
            const int64_t referenceId = LogButton("BTN_PASSHOLDER_UPGRADE");
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<Preview>(), New<Preview::Context>(PassportSeasonOwnershipLevel::Gold, referenceId)});
            break;
        }
        case InfoClicked:
            LogButton("BTN_PASSHOLDER_INFO");
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PassportSeasonInfoController>()});
            break;
        case UpgradeToPlatinum: {
            const int64_t referenceId = LogButton("BTN_PASSHOLDER_UPGRADE_PLATINUM");
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<Preview>(),
                New<Preview::Context>(PassportSeasonOwnershipLevel::Platinum, referenceId)});
            break;
        }
        case SeasonExpired:
            PassportSeasonExpired();
            break;
    }
}

void PassportSeasonTabViewController::PassportSeasonExpired() {
    const auto goHome = [this] {
        // Has to come before EnterState, since it concerns the next transition, which is the one
        // started on the following line.
        _gameStateMachine->ForceGetPlayerNextTransition();
        _gameStateMachine->EnterState<HomeGameState>(nullptr, DShowScrimAction::ForStateChange());
    };
    const auto dialog = New<DialogContext>();
    dialog->Id = SEASON_EXPIRED_DIALOG_ID;
    dialog->Text = _lm->Localize("PASSPORT_SEASON_ACTIVITY_EXPIRED_DIALOG");
    dialog->ButtonOneText = _lm->Localize("DIALOG_OK");
    dialog->ButtonOneClicked = {this, goHome};
    // With no way to cancel, the OK button is the dialog's path onward, and it runs goHome.
    dialog->CancelType = DialogContext::CancelTypeEnum::None;
    _systemDialogManager->Show(dialog);
}

}  // namespace Taviolo
