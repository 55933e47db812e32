/*
 * Runs a battle from entry to exit inside a child container of its own. Entering binds the shared
 * controllers and the config, then lets the mode add its bindings through Install, whose callback
 * leads to StartBattle. That initializes the handler, which receives one callback to bring up the
 * view and one to give up. TickUpdate drives whichever of the two exist by then, and Exiting takes
 * everything down again.
 */
#include "battle/flow/battle_game_state.h"

#include "app/services/feature_lock_controller.h"
#include "battle/flow/battle_catchup.h"
#include "battle/flow/battle_connection_watch.h"
#include "battle/flow/battle_telemetry_collector.h"
#include "battle/hud/battle_cast_controller.h"
#include "battle/hud/battle_hand_controller.h"
#include "battle/hud/battle_message_controller.h"
#include "battle/hud/battle_view_controller.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_handler.h"
#include "battle/services/battle_invite_message_controller.h"
#include "battle/stage/battle_ability_camera_manager.h"
#include "battle/stage/battle_camera_shake_controller.h"
#include "battle/stage/battle_cinematic_controller.h"
#include "battle/stage/battle_effects_controller.h"
#include "battle/stage/battle_environment_controller.h"
#include "battle/stage/battle_units_controller.h"
#include "battle/stage/battle_world_controller.h"
#include "engine/render/screen.h"
#include "framework/assets/asset_downloader.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "social/pvp/services/multiplayer_recovery.h"
#include "units/model/card_progress_tracker_utility.h"

namespace Taviolo {

namespace {

// The manager is a component and has to be created on a scene object, so its dependencies are
// injected by hand afterwards.
Ref<Object> MakeAbilityCameraManager(Container& container) {
    const auto manager =
        SceneObject::Create("BattleAbilityCameraManager")->AddComponent<BattleAbilityCameraManager>();
    container.InjectInto(*manager);
    return manager;
}

// Holds what the modes have in common. The engine and the end handler are missing here because
// Install binds them.
void BindControllers(Container& container) {
    container.Bind<BattleViewController>();
    container.Bind<BattleHandler>();
    container.Bind<BattleCatchup>();
    container.Bind<BattleConnectionWatch>();
    InstallBattleUnits(container);
    container.Bind<BattleEnvironmentController>().AlsoAs<Sequencer::IStageEnvironment>();
    container.Bind<BattleCinematicController>();
    container.Bind<BattleCameraShakeController>();
    container.Bind<BattleEffectsController>();
    container.Bind<BattleCastController>();
    container.Bind<BattleAutoBattleController>();
    container.Bind<BattleHandController>();
    container.Bind<BattleTelemetryCollector>();
    container.BindFactory<BattleAbilityCameraManager>(&MakeAbilityCameraManager)
        .AlsoAs<Sequencer::IAbilityCameraManager>();
    container.Bind<BattleWorldController>();
    container.Bind<BattleMessageController>();
}

}  // namespace

void ABattleGameState::Entering(const Ref<ITransitionContext>& context) {
    // These settings reach beyond the battle's container, so disposing of it does not undo them;
    // Exiting has to reset each one.
    _battleInviteMessageController->EnableAutoDecline(true);
    _assetDownloader->StopBackgroundDownloads();
    Screen::SetKeepAwake(true);
    CardProgressTrackerUtility::SelectRandomSeed();

    _container = Scope().CreateChild();
    BindControllers(*_container);
    // Bound before Install, because that may call back at once and the battle then starts with the
    // config already in place.
    _container->BindInstance(CreateConfig());
    Install(*_container, context,
            {Weak{this}, [this, context] { StartBattle(Cast<GameStateTransitionContext>(context)); }});
}

void ABattleGameState::StartBattle(const Ref<GameStateTransitionContext>& context) {
    // Install may finish in a later frame, after the player has left. Exiting has then cleared
    // _container, and the Resolve calls below would go through a null reference.
    if (HasExited()) {
        return;
    }
    // Run by the handler, not here. Until then _battleViewController is null and TickUpdate passes
    // over it. The view is given the cover before it is initialized.
    const Action showViews{Weak{this}, [this, context] {
                               _battleViewController = _container->Resolve<BattleViewController>();
                               _battleViewController->HoldUntilStarted(TakeTheCover());
                               _battleViewController->Initialize(context);
                           }};
    _battleHandler = _container->Resolve<BattleHandler>();
    _battleHandler->Initialize(context, showViews, {Weak{this}, &ABattleGameState::GiveUp});
}

// The handler's way out of a battle. The recovery data is cleared before the state is left.
void ABattleGameState::GiveUp() {
    _mpRecovery->ClearRecoveryData();
    _stateHistoryTracker->NavigateBack();
}

// Needs the container, so a mode may call this only between Entering and Exiting.
void ABattleGameState::ShowCards() {
    _container->Resolve<BattleViewController>()->ShowCards(true);
}

void ABattleGameState::TickUpdate() {
    // Both are null while Install is still at work. The handler ticks first, so the view follows
    // it within the same frame.
    if (_battleHandler) {
        _battleHandler->TickUpdate();
    }
    if (_battleViewController) {
        _battleViewController->TickUpdate();
    }
}

void ABattleGameState::Exiting() {
    // Each member is emptied before its object is shut down, so nothing that runs during the
    // shutdown can reach it through this state. The view goes before the handler, and the
    // container last, since both were resolved from it.
    if (const auto viewController = std::exchange(_battleViewController, nullptr)) {
        viewController->Shutdown();
    }
    if (const auto handler = std::exchange(_battleHandler, nullptr)) {
        handler->Shutdown();
    }
    _battleInviteMessageController->EnableAutoDecline(false);
    if (const auto container = std::exchange(_container, nullptr)) {
        container->Dispose();
    }
    _assetDownloader->StartBackgroundDownloads();
    Screen::SetKeepAwake(false);
    AGameState::Exiting();
}

// Asks the mode's virtual methods once, on entry; a feature unlocked during the battle does not
// change its config. A lock can only take away: a mode that returns true for AllowQuit still gets
// false while its QuitLockableFeature is locked, and one that returns false stays at false.
Ref<BattleConfig> ABattleGameState::CreateConfig() const {
    const bool isAutoUnlocked =
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::AutoBattle, false);
    const bool isQuitUnlocked = _featureLockController->IsUnlocked(QuitLockableFeature(), false);
    const auto config = New<BattleConfig>();
    config->ShowRounds = ShowRounds();
    config->AutoBattleEnabled = AutoBattleEnabled() && isAutoUnlocked;
    config->IgnoreAutoBattlePref = IgnoreAutoBattlePref();
    // The speed toggle has no lock of its own and depends on that of auto battle. While that is
    // locked, both are off, whatever the mode says.
    config->BattleSpeedToggleEnabled = BattleSpeedToggleEnabled() && isAutoUnlocked;
    config->AutoBattleStartsOnPrefKey = AutoBattleStartsOnPrefKey();
    config->DefaultBattleSpeed = DefaultBattleSpeed();
    config->AutoBattleSpeedPlayerPrefKey = AutoBattleSpeedPlayerPrefKey();
    config->ShowCardsImmediately = ShowCardsImmediately();
    config->AllowMenu = AllowMenu();
    config->AllowQuit = AllowQuit() && isQuitUnlocked;
    config->QuitReason = QuitReason();
    config->UseRemoteControlForQuit = UseRemoteControlForQuit();
    config->AllowPause = AllowPause();
    config->ShowEnvironmentImmediately = ShowEnvironmentImmediately();
    config->AllowEmotes = AllowEmotes();
    config->PlayVictoryOnDefeat = PlayVictoryOnDefeat();
    config->AllowReversedPositions = AllowReversedPositions();
    config->ShowClubChatPreview = ShowClubChatPreview();
    return config;
}

}  // namespace Taviolo
