/*
 * Starts the game's services in a fixed order and shuts them down again. Initialize first runs
 * three groups of plain Initialize calls, then hands the steps that report back through a callback
 * to _bootJobs, whose end leads to FinishBootUp and the first game state. Shutdown follows a list
 * of its own: it is not the reverse of the start, and it also reaches services that are started
 * elsewhere, such as the title controller and the asset-dependent services. A new service
 * therefore needs its place in the start order and in the shutdown order considered separately.
 */
#include "app/boot/bootstrapper.h"

#include "app/kit/backdrop/backdrop_controller.h"
#include "app/kit/components/global_shader_property_util.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/downloads/download_overlay_controller.h"
#include "app/kit/input/kept_drafts.h"
#include "app/kit/scrims/scrim_controller.h"
#include "app/services/cloud_services_controller.h"
#include "app/services/deep_link_handler.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/fetch_content_job.h"
#include "app/services/graphics_settings.h"
#include "app/services/helpdesk_controller.h"
#include "app/services/notification_controller.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/model/event_domain_controller.h"
#include "events/model/quests_domain_controller.h"
#include "events/raid/model/raid_domain_controller.h"
#include "framework/assets/asset_dependent_initializer.h"
#include "framework/assets/asset_manager.h"
#include "framework/badges/badging_controller.h"
#include "framework/device/haptic_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/fonts/font_manager.h"
#include "framework/http/http_service.h"
#include "framework/input/input_system.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/localization/game_language_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/crash_controller.h"
#include "framework/logging/log.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/animated_gradient_effect_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_manager.h"
#include "home/services/home_service_utility.h"
#include "home/services/title_controller.h"
#include "net/game_service_manager.h"
#include "player/model/energy_generate_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "pve/campaign/model/campaign_modifier_controller.h"
#include "pve/tower/model/tower_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/model/profanity_filter.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "store/model/item_find_tracker.h"
#include "store/model/store_domain_controller.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {

// EnterState needs only the name of the state, so a declaration is enough and the state's header
// stays out of this file.
class InitialGameState;

void Bootstrapper::Initialize() {
    Log::SetLogContext("Bootstrap");
    InitializeFramework();
    // The domain controllers start ahead of the services in InitializeServices, so for an action
    // that both handle, the domain controller runs first.
    InitializeDomainControllers();
    InitializeServices();
    QueueBootJobs();
    // The callback holds the bootstrapper weakly. The bootstrapper owns _bootJobs, so a strong
    // reference in the callback would close a cycle and keep both alive.
    _bootJobs->Execute({Weak{this}, &Bootstrapper::FinishBootUp});
}

void Bootstrapper::InitializeFramework() {
    // Cloud services and crash handling come before the rest, so that they are in place if a later
    // Initialize fails.
    Get<CloudServicesController>()->Initialize();
    Get<CrashController>()->Initialize();
    Get<GraphicsSettings>()->Initialize();
    GlobalShaderPropertyUtil::ClearAllProperties();
    Get<HttpService>()->Initialize();
    Get<InputSystem>()->Initialize();
    Get<UiInputReactController>()->Initialize();
    Get<GameLanguageManager>()->Initialize();
    Get<GameStateMachineNavigationTracker>()->Initialize();
    // The view controller is handed the bootstrapper's own scope, the same one that creates the
    // fetch job in QueueBootJobs.
    Get<ViewController>()->Initialize(&Scope());
}

void Bootstrapper::InitializeDomainControllers() {
    // Being started first, the game data controller is also the first of this group to handle an
    // action that it shares with the others.
    Get<GamedataDomainController>()->Initialize();
    Get<CampaignModifierController>()->Initialize();
    Get<PlayerDomainController>()->Initialize();
    Get<EventDomainController>()->Initialize();
    Get<StoreDomainController>()->Initialize();
    Get<ClubDomainController>()->Initialize();
    Get<RaidDomainController>()->Initialize();
    Get<ExpeditionDomainController>()->Initialize();
    Get<LeaderboardChallengeDomainController>()->Initialize();
    Get<ClubWarDomainController>()->Initialize();
    Get<TowerDomainController>()->Initialize();
    Get<QuestsDomainController>()->Initialize();
}

void Bootstrapper::InitializeServices() {
    Get<ABadgingController>()->Initialize();
    Get<DeepLinkHandler>()->Initialize();
    // No state is entered at this point. The first EnterState waits in FinishBootUp until the boot
    // jobs are done.
    Get<GameStateMachine>()->Initialize();
    Get<IHapticController>()->Initialize();
    Get<EnergyGenerateController>()->Initialize();
    Get<AnimatedGradientEffectController>()->Initialize();
    Get<GameServiceManager>()->Initialize();
    Get<FeatureLockController>()->Initialize();
    Get<ItemFindTracker>()->Initialize();
    Get<ChatDomainController>()->Initialize();
    Get<ANotificationController>()->Initialize();
    Get<AssetManager>()->Initialize();
    Get<HomeServiceUtility>()->Initialize();
    Get<ProfanityFilter>()->Initialize();
    Get<GamedataManager>()->Initialize();
    Get<KelvoSdkController>()->Initialize();
    Get<CardUnlockTrackerController>()->Initialize();
    Get<HelpdeskController>()->Initialize();
    Get<KeptDrafts>()->Initialize();
}

void Bootstrapper::QueueBootJobs() {
    // Each job starts only when the one before it has called its finished action, so a job that
    // never calls it holds up the whole boot. The order is a dependency order as well: texts and
    // fonts precede the overlay and the dialogs that show them, and the content fetch comes last,
    // when a dialog can report its failure.
    QueueJob(&LocalizationManager::Initialize);
    QueueJob(&FontManager::LoadResourceAssets);
    QueueJob(&DownloadOverlayController::Initialize);
    // The service is named explicitly so that Get asks for SystemDialogManager whichever class
    // declares Initialize. A pointer to an inherited member has the base class's type, and
    // deduction would pick that base.
    QueueJob<SystemDialogManager>(&SystemDialogManager::Initialize);
    QueueJob(&BackdropController::Initialize);
    QueueJob(&ScrimController::Initialize);
    QueueJob(&CostController::Initialize);
    // The fetch is a job object of its own and not a method of a bound service, so it is added
    // directly and not through QueueJob.
    _bootJobs->Add(Scope().Instantiate<FetchContentJob>());
}

/// After a fatal action the state machine refuses, and the recovery asks again.
void Bootstrapper::FinishBootUp() {
    // The finished jobs are dropped before the first state is entered, or the fetch job and what
    // it holds would live on with the bootstrapper.
    _bootJobs->ClearJobs();
    Get<GameStateMachine>()->EnterState<InitialGameState>();
}

void Bootstrapper::Shutdown() {
    // The flag is set before the first service goes down, so a call that arrives while the
    // shutdown is still running also returns here.
    if (std::exchange(_isShutdown, true)) {
        return;
    }
    Get<CloudServicesController>()->Shutdown();
    Get<HelpdeskController>()->Shutdown();
    Get<KelvoSdkController>()->Shutdown();
    Get<HttpService>()->Shutdown();
    Get<GamedataManager>()->Shutdown();
    Get<IGameServiceTransport>()->Shutdown();
    Get<CrashController>()->Shutdown();
    Get<Procrastinator>()->Shutdown();
    Get<GameServiceManager>()->Shutdown();
    Get<AnimatedGradientEffectController>()->Shutdown();
    Get<EnergyGenerateController>()->Shutdown();
    Get<IHapticController>()->Shutdown();
    Get<DeepLinkHandler>()->Shutdown();
    // The state machine goes down before the title, the dispatch system and the system dialogs,
    // which InitialGameState uses.
    Get<GameStateMachine>()->Shutdown();
    Get<TitleController>()->Shutdown();
    // Audio, fonts, the HUD and the other asset-dependent services shut down here, while the asset
    // manager still stands.
    Get<IAssetDependentInitializer>()->Shutdown();
    Get<DispatchSystem>()->Shutdown();
    Get<BackdropController>()->Shutdown();
    Get<CostController>()->Shutdown();
    Get<ScrimController>()->Shutdown();
    Get<AssetManager>()->Shutdown();
    // The asset-dependent list also holds the system dialogs, so after a first asset load they
    // have had a Shutdown already. This call covers an exit before that load, when the list was
    // still empty.
    Get<SystemDialogManager>()->Shutdown();
    Get<LocalizationManager>()->Shutdown();
    ShutdownDomainControllers();
    Get<ABadgingController>()->Shutdown();
    Get<CardUnlockTrackerController>()->Shutdown();
    Get<ViewController>()->Shutdown();
    Get<UiInputReactController>()->Shutdown();
    Get<GameStateMachineNavigationTracker>()->Shutdown();
    Get<FeatureLockController>()->Shutdown();
    Get<DownloadOverlayController>()->Shutdown();
    Get<ItemFindTracker>()->Shutdown();
    Get<ChatDomainController>()->Shutdown();
    Get<ANotificationController>()->Shutdown();
    Get<HomeServiceUtility>()->Shutdown();
    Get<ProfanityFilter>()->Shutdown();
    Get<KeptDrafts>()->Shutdown();
}

void Bootstrapper::ShutdownDomainControllers() {
    // The same twelve controllers as in InitializeDomainControllers, but not in reverse: game data
    // goes first here too, while the tower, started eleventh, is third to go. A controller added
    // to one list belongs in the other.
    Get<GamedataDomainController>()->Shutdown();
    Get<CampaignModifierController>()->Shutdown();
    Get<TowerDomainController>()->Shutdown();
    Get<ClubDomainController>()->Shutdown();
    Get<StoreDomainController>()->Shutdown();
    Get<EventDomainController>()->Shutdown();
    Get<PlayerDomainController>()->Shutdown();
    Get<ClubWarDomainController>()->Shutdown();
    Get<RaidDomainController>()->Shutdown();
    Get<ExpeditionDomainController>()->Shutdown();
    Get<LeaderboardChallengeDomainController>()->Shutdown();
    Get<QuestsDomainController>()->Shutdown();
}

}  // namespace Taviolo
