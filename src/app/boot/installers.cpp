/*
 * Tells the dependency container how to supply each service, in two sets. ProjectInstaller binds
 * the base that the rest builds on: the configuration, dispatch, web requests, views, system
 * dialogs, texts and assets. GameInstaller adds the shell, the platform bridges and the features,
 * each of which has an install function of its own. The game's services use the base, as when the
 * bootstrapper fetches the dispatch system, so its container has to reach those bindings too. The
 * ordered start of the services is left to Bootstrapper.
 */
#include "app/boot/installers.h"

#include "app/account/android_player_authenticator.h"
#include "app/boot/asset_dependent_initializer.h"
#include "app/boot/bootstrapper.h"
#include "app/boot/taviolo_game_state_machine.h"
#include "app/boot/update_managers.h"
#include "app/kit/kit_installer.h"
#include "app/services/app_rating_controller.h"
#include "app/services/bootstrap_config.h"
#include "app/services/cloud_services_controller.h"
#include "app/services/deep_link_handler.h"
#include "app/services/device_notification_controller.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/graphics_settings.h"
#include "app/services/helpdesk_controller.h"
#include "app/services/notification_controller.h"
#include "app/services/player_authenticator.h"
#include "app/services/server_maintenance_util.h"
#include "app/services/telemetry_translator.h"
#include "app/services/telemetry_utility.h"
#include "battle/battle_installer.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "events/events_installer.h"
#include "framework/assets/asset_dependent_initializer.h"
#include "framework/assets_installer.h"
#include "framework/audio/audio_system.h"
#include "framework/device/haptic_controller.h"
#include "framework/device/native_message_sharing.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/features/i_feature_lock_controller.h"
#include "framework/fonts/font_manager.h"
#include "framework/http/http_service.h"
#include "framework/localization/game_language_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/localization/localization_service.h"
#include "framework/logging/crash_controller.h"
#include "framework/prefs/account_prefs.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/screens_installer.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_roles.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_installer.h"
#include "home/home_installer.h"
#include "net/net_installer.h"
#include "player/player_installer.h"
#include "pve/pve_installer.h"
#include "sdk/sdk_installer.h"
#include "social/social_installer.h"
#include "store/store_installer.h"
#include "units/units_installer.h"

namespace Taviolo {

// TypeOf needs no more than the name of a state, so the headers of these states are not included.
class ABattleGameState;
class HomeGameState;
class InitialGameState;
class PackOpeningGameState;
class StoreGameState;

namespace {

/// The help desk's plug-in sends its answers to a scene object by name.
Ref<Object> MakeHelpdeskController(Container& container) {
    // The container creates the controller, so its dependencies are supplied as for any other
    // service, and only then is it attached to the object that carries the expected name.
    const auto controller = container.Instantiate<HelpdeskController>();
    Scene::Persistent()->CreateObject(HelpdeskController::OBJECT_NAME)->Attach(controller);
    return controller;
}

Ref<GameStateRoles> MakeGameStateRoles() {
    // The framework learns from these roles which of the game's states is which, and so needs no
    // knowledge of the classes themselves.
    const auto roles = New<GameStateRoles>();
    roles->Initial = TypeOf<InitialGameState>();
    roles->Home = TypeOf<HomeGameState>();
    roles->Battle = TypeOf<ABattleGameState>();
    roles->Uninterruptible = {TypeOf<StoreGameState>(), TypeOf<PackOpeningGameState>()};
    return roles;
}

void InstallShell(Container& container) {
    // The second name exposes the bootstrapper as an IInitializable, and its Initialize is where
    // the boot begins. Nothing in this file calls it.
    container.Bind<Bootstrapper>().AlsoAs<IInitializable>();
    // Bound under ITickable alone, so it can't be asked for by its own class, unlike
    // ProjectUpdateManager, which is bound under both.
    container.Bind<ITickable, GameUpdateManager>().Eager();
    // Code that asks for a GameStateMachine, such as Bootstrapper and InitialGameState, receives
    // the game's own subclass.
    container.Bind<GameStateMachine, TavioloGameStateMachine>();
    container.BindInstance(MakeGameStateRoles());
    container.Bind<IAssetDependentInitializer, AssetDependentInitializer>();
    container.Bind<GraphicsSettings>().Eager();
    // The audio system is created early but gets its bundled assets much later, as the first entry
    // in the list of AssetDependentInitializer.
    container.Bind<Audio::AudioSystem>().Eager();
    container.Bind<AccountPrefs>();
    // One binding with two names: game code such as InitialGameState asks for the class, and code
    // that knows only the framework asks for the interface.
    container.Bind<FeatureLockController>().AlsoAs<IFeatureLockController>();
    container.Bind<AppRatingController>();
    container.Bind<TelemetryTranslator>();
    container.Bind<TelemetryUtility>();
    container.Bind<DeepLinkHandler>();
}

void InstallPlatformBridges(Container& container) {
    // A factory takes the place of a plain binding because this controller also needs a scene
    // object to sit on.
    container.BindFactory<HelpdeskController>(&MakeHelpdeskController);
    container.Bind<CloudServicesController>().Eager();
    // The services from here on are requested by interface or base class, so support for another
    // platform changes these bindings and not their users.
    container.Bind<IPlayerAuthenticator, AndroidPlayerAuthenticator>();
    container.Bind<IHapticController, NoopHapticController>();
    container.Bind<INativeMessageSharing, AndroidNativeMessageSharing>();
    container.Bind<ANotificationController, DeviceNotificationController>();
}

}  // namespace

void ProjectInstaller::InstallBindings(Container& container, const Ref<BootstrapConfig>& config) {
    // The log levels are applied before the first binding, so whatever the lines below bring up
    // already logs at the configured levels.
    config->ApplyLogLevels();
    // The object itself is bound, so everyone who asks for the configuration gets the one that was
    // passed in.
    container.BindInstance(config);
    container.Bind<ProjectUpdateManager>().AlsoAs<ITickable>().Eager();
    container.Bind<SharedPrefs>();
    container.Bind<DispatchSystem>();
    container.Bind<HttpService>();
    InstallViews(container);
    InstallSystemDialogs(container);
    // The fonts arrive in two steps: a boot job runs LoadResourceAssets, and
    // AssetDependentInitializer later initializes the manager with the bundled ones.
    container.Bind<FontManager>().Eager();
    container.Bind<LocalizationManager>();
    container.Bind<LocalizationService>().AlsoAs<ILocalizationService>();
    container.Bind<GameLanguageManager>();
    InstallAssets(container);
    container.Bind<Procrastinator>();
    container.Bind<CrashController>();
    container.Bind<ServerMaintenanceUtil>();
}

void GameInstaller::InstallBindings(Container& container) {
    // The shell binds the state machine, the bootstrapper and the feature locks, which belong to
    // no single feature. A new feature adds its install call to this list.
    InstallShell(container);
    InstallScreens(container);
    InstallKit(container);
    InstallNet(container);
    InstallGamedata(container);
    InstallPlayer(container);
    InstallUnits(container);
    InstallBattle(container);
    InstallHome(container);
    InstallPve(container);
    InstallStore(container);
    InstallEvents(container);
    InstallSocial(container);
    InstallSdk(container);
    InstallPlatformBridges(container);
}

}  // namespace Taviolo
