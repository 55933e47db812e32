/*
 * Keeps the progress of the title and the sign-in as flags and parked actions, because the work
 * arrives in pieces through callbacks, ticks and dispatched actions. The three Action members
 * belong to the three waits of _startGameDependencyWaiter, and the private handlers are what calls
 * them. The other fields record which one-time steps have been taken.
 */
#pragma once

#include <optional>

#include "app/model/sign_in_actions.h"
#include "framework/assets/asset_downloader.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/states/game_state.h"
#include "home/model/title_actions.h"

namespace Tessark {
// These three live in the framework's namespace. Declared inside Taviolo, they would be new,
// unrelated classes.
class GameStateMachine;
class IGameServiceTransport;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class AutoAuthenticationController;
class FeatureLockController;
class GamedataDomainController;
class KelvoSdkController;
class MultiplayerRecovery;
class PlayerDomainController;
class ServerMaintenanceUtil;
class SystemDialogManager;
class TitleController;
struct DServerMaintenance;

/// Shows the title and signs in. Once the tutorial's assets, the player and the closed case are all there, it
/// leaves for an interrupted battle, the tutorial or home. Every recovery from a fatal error starts here.
class InitialGameState final : public AGameState,
                               public Handles<DTitleViewAction, DAutoAuthenticationCompletedAction,
                                              DTutorialAssetsDownloadCompletedAction> {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    void TickUpdate() override;
    bool CanBeNavigatedBackInto() const override { return false; }
    /// A link that left the title would end the sign-in and reach a screen with no player.
    bool CanBeDeepLinkedAwayFrom() const override { return false; }
    bool ShowGlobalBackdrop() const override { return false; }

private:
    // The overloads match the types listed in Handles, so a further action needs an entry there
    // and an overload here.
    void HandleDispatchAction(DTitleViewAction action) override;
    void HandleDispatchAction(DAutoAuthenticationCompletedAction) override;
    void HandleDispatchAction(DTutorialAssetsDownloadCompletedAction) override;

    void SetReAuthOnRetry(bool reAuthOnRetry);
    void MaintenanceChecked(const DServerMaintenance& status);
    // Takes a pointer to a member, so that one method can serve all three parked actions.
    void WaitFor(Action InitialGameState::* parkedCallback);
    void FinishInitialization();
    void TryLaunchTitleView();
    void StartAuthentication();
    void StartGame();
    bool NeedsTutorialBattle() const;

    Inject<IAssetDownloader> _assetDownloader{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<TitleController> _titleController{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<ServerMaintenanceUtil> _serverMaintenanceUtil{this};
    Inject<IGameServiceTransport> _transport{this};
    Inject<MultiplayerRecovery> _mpRecovery{this};

    Ref<AsyncJobExecutor> _startGameDependencyWaiter = New<AsyncJobExecutor>();
    // This and the next two are filled when MaintenanceChecked executes the waiter, and stay empty
    // under maintenance.
    Action _tutorialAssetsDownloadedCallback;
    Action _playerAuthenticatedCallback;
    Action _titleViewPreCaseOpeningStateReachedCallback;
    // Null until StartAuthentication, which also uses it as the sign that the sign-in has begun.
    Ref<AutoAuthenticationController> _autoAuthenticationController;
    bool _initialized = false;
    // Set just before the title is shown, so that the repeated tries from TickUpdate show it once.
    bool _titleLaunched = false;
    // Set when the intro cinematic begins, and read by StartGame to tie its event to that moment.
    std::optional<int64_t> _introCinematicPlayedTelemetryRefId;
};

}  // namespace Taviolo
