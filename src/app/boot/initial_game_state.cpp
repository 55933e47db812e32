/*
 * Runs the title screen and the sign-in, then picks where the player goes. Entering asks about
 * maintenance; if there is none, MaintenanceChecked sets up three waits and initializes the title,
 * and FinishInitialization registers for actions and launches it. The title, the sign-in and the
 * asset download then report through dispatched actions, and each handler releases its own wait,
 * in whatever order they arrive. Once all three are released, StartGame leaves for the next state.
 */
#include "app/boot/initial_game_state.h"

#include "app/account/auto_authentication_controller.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/graphics_settings.h"
#include "app/services/server_maintenance_util.h"
#include "framework/controls/lockable_feature.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/websocket_game_service_transport.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/transition_context.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/missing_records.h"
#include "home/services/contextual_message_controller.h"
#include "home/services/title_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/model/campaign_address.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {

class HomeGameState;
class TutorialEntryGameState;

REGISTER_TYPE(InitialGameState);

void InitialGameState::Entering(const Ref<ITransitionContext>&) {
    LogInfo("Entering InitialGameState");
    SetReAuthOnRetry(true);
    _serverMaintenanceUtil->CheckForMaintenanceMode({Weak{this}, &InitialGameState::MaintenanceChecked});
}

void InitialGameState::Exiting() {
    SetReAuthOnRetry(false);
    // The state stops listening before it shuts the sign-in down, so an action dispatched during
    // that shutdown no longer reaches its handlers.
    _dispatch->Unregister(this);
    if (_autoAuthenticationController) {
        _autoAuthenticationController->Shutdown();
    }
    AGameState::Exiting();
}

void InitialGameState::TickUpdate() {
    // False until the title controller is ready, and for good under maintenance, so no tick can
    // launch the title behind the notice.
    if (!_initialized) {
        return;
    }
    AGameState::TickUpdate();
    TryLaunchTitleView();
    if (_autoAuthenticationController) {
        _autoAuthenticationController->TickUpdate();
    }
}

void InitialGameState::SetReAuthOnRetry(bool reAuthOnRetry) {
    // Only a websocket transport has this setting. For another one the cast gives null and the
    // call does nothing.
    if (auto* socket = dynamic_cast<AWebsocketGameServiceTransport*>(_transport.Get())) {
        socket->SetReAuthOnRetry(reAuthOnRetry);
    }
}

void InitialGameState::MaintenanceChecked(const DServerMaintenance& status) {
    // The answer may come after the state was left, and going on would start the title on top of
    // another state.
    if (HasExited()) {
        return;
    }
    if (status.UnderMaintenance) {
        // The player reads the notice; nothing loads behind it.
        UncoverWithoutAController();
        _systemDialogManager->ServerUnderMaintenance(status.RawMessageOverride, status.MessageOverride,
                                                     status.MaintenanceDuration, true);
        return;
    }
    // The waits are set up before the title is initialized. Handlers can run only after
    // FinishInitialization has registered them, so by then each finds its release action parked.
    WaitFor(&InitialGameState::_tutorialAssetsDownloadedCallback);
    WaitFor(&InitialGameState::_playerAuthenticatedCallback);
    WaitFor(&InitialGameState::_titleViewPreCaseOpeningStateReachedCallback);
    _startGameDependencyWaiter->Execute({Weak{this}, &InitialGameState::StartGame});
    Scope().Resolve<ContextualMessageController>()->ForceClearCurrentActiveMessageGroup();
    _titleController->Initialize({Weak{this}, &InitialGameState::FinishInitialization});
}

void InitialGameState::WaitFor(Action InitialGameState::* parkedCallback) {
    // The job does no work of its own: it stores the release action in the given member and counts
    // as finished when a handler calls that action.
    _startGameDependencyWaiter->Add(
        {Weak{this}, [this, parkedCallback](Action release) { this->*parkedCallback = release; }});
}

void InitialGameState::FinishInitialization() {
    if (HasExited()) {
        return;
    }
    LogInfo("FinishInitialization InitialGameState");
    // Registration has to precede TryLaunchTitleView, which may dispatch an action that this state
    // must handle itself.
    _dispatch->Register(this);
    _initialized = true;
    // The title stands, and takes the player's taps while the sign-in runs behind it.
    UncoverWithoutAController();
    TryLaunchTitleView();
}

void InitialGameState::TryLaunchTitleView() {
    // While the consent popup is open the method returns without setting _titleLaunched, so
    // TickUpdate tries again on each tick until it has closed.
    if (_titleLaunched || _kelvoSdkController->GdprPopupInProgress()) {
        return;
    }
    _titleLaunched = true;
    // A player who never passed the sign-in and lacks the tutorial's assets watches the cinematic
    // while they download. The sign-in is not started here: it waits for
    // PreCaseOpeningStateReached.
    if (!_sharedPrefs->GetBool(PlayerPrefsKeys::HAS_EVER_PASSED_AUTH) &&
        _assetDownloader->NeedsToDownloadTutorialAssets()) {
        LogInfo("Starting tutorial asset downloads");
        GraphicsSettings::BeginHighPriorityLoading();
        _assetDownloader->StartTutorialAssetsDownloads();
        _titleController->Show(TitleInitialState::PlayIntroCinematic);
        return;
    }
    // With nothing to download, the state announces the completion itself. Without this the first
    // wait would never be released and StartGame would not run.
    _dispatch->Dispatch(DTutorialAssetsDownloadCompletedAction{});
    if (_sharedPrefs->GetBool(PlayerPrefsKeys::HAS_SEEN_INTRO_CINEMATIC)) {
        _titleController->Show(TitleInitialState::StartOnCaseWithoutIntro);
        StartAuthentication();
    } else {
        _titleController->Show(TitleInitialState::PlayIntroCinematic);
    }
}

void InitialGameState::StartAuthentication() {
    // Both TryLaunchTitleView and the PreCaseOpeningStateReached handler call this. A player who
    // has seen the cinematic gets the sign-in from the first, and the second call then stops here.
    if (_autoAuthenticationController) {
        return;
    }
    LogInfo("Starting player authentication");
    _autoAuthenticationController = Scope().Instantiate<AutoAuthenticationController>();
    _autoAuthenticationController->Initialize();
}

void InitialGameState::HandleDispatchAction(DTitleViewAction action) {
    if (action.ActionType == DTitleViewAction::Type::IntroCinematicBeganPlaying) {
        _introCinematicPlayedTelemetryRefId = DKelvoSdkLogEventAction::GenerateReferenceId();
    } else if (action.ActionType == DTitleViewAction::Type::PreCaseOpeningStateReached) {
        LogInfo("-(invoke) Pre case opening state reached");
        _titleViewPreCaseOpeningStateReachedCallback.CallOnce();
        StartAuthentication();
    }
}

void InitialGameState::HandleDispatchAction(DAutoAuthenticationCompletedAction) {
    LogInfo("-(invoke) Player authentication completed");
    _playerAuthenticatedCallback.CallOnce();
}

void InitialGameState::HandleDispatchAction(DTutorialAssetsDownloadCompletedAction) {
    LogInfo("-(invoke) Tutorial assets downloaded");
    _tutorialAssetsDownloadedCallback.CallOnce();
    GraphicsSettings::EndHighPriorityLoading();
}

void InitialGameState::StartGame() {
    LogInfo("Starting the game (leaving InitialGameState)");
    // Empty when the cinematic did not begin in this state, and then no event is logged for it.
    if (_introCinematicPlayedTelemetryRefId) {
        _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = *_introCinematicPlayedTelemetryRefId,
                                                    .St1 = "PROG",
                                                    .St2 = "START_INTRO",
                                                    .St3 = "INTRO"});
    }
    _dispatch->Dispatch(DKelvoSdkLogPlayerSnapshotAction{"SESSION"});
    if (_playerDC->Record().availibility_status() != Serverproto::PLAYER_TEMP_UNAVAILABLE) {
        _dispatch->Dispatch(DSocialPvpPlayerAvailabilityStatus{Serverproto::PLAYER_AVAILABLE});
    }
    // True means that the recovery has taken over, so entering the tutorial or home as well would
    // pull the player away from it.
    if (_mpRecovery->TryRecovery()) {
        return;
    }
    if (NeedsTutorialBattle()) {
        _gameStateMachine->EnterState<TutorialEntryGameState>();
    } else {
        _gameStateMachine->EnterState<HomeGameState>();
    }
}

bool InitialGameState::NeedsTutorialBattle() const {
    // A missing record is reported and read as an empty one, so the address can still be built and
    // the lookup below decides.
    const Gamedata::TutorialBattle& battle =
        OrEmpty(ReportIfMissing(_gamedataDC->Constants().TutorialBattle()));
    const DCampaignAddress address{battle.Campaign(), battle.Map(), battle.Node(), battle.Battle()};
    // Game data whose first battle is missing, or names a battle that it lacks, has none to play: the server
    // could start none, and the player would be held at its refusal for good.
    if (_gamedataDC->GetCampaignBattleNode(address) == nullptr) {
        return false;
    }
    const auto progress = _playerDC->GetCampaignProgress(address);
    // No progress or 0 stars still calls for the battle, provided the feature is unlocked; from 1
    // star on the player goes home.
    return _featureLockController->IsUnlocked(Gamedata::LockableFeature::TutorialBattle, false) &&
           (!progress || progress->star_level() == 0);
}

}  // namespace Taviolo
