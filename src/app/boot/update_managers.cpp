/*
 * Ticks services in a fixed order: a line looks its service up in the scope and updates it at
 * once, keeping no reference for the next tick. The order of the lines therefore decides what a
 * service sees, since a change made by an earlier one is there for a later one in the same tick,
 * while the reverse waits for the next. The two managers do not call each other, so nothing here
 * puts one before the other.
 */
#include "app/boot/update_managers.h"

#include "app/kit/backdrop/backdrop_controller.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/downloads/download_overlay_controller.h"
#include "battle/services/battle_invite_message_controller.h"
#include "framework/assets/asset_downloader.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_system.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/animated_gradient_effect_controller.h"
#include "home/services/contextual_message_controller.h"
#include "net/game_service_manager.h"
#include "player/model/energy_generate_controller.h"
#include "player/services/cost_controller.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"

namespace Taviolo {

void ProjectUpdateManager::Tick() {
    Get<Procrastinator>()->TickUpdate();
    // This service may be absent, so its lookup is allowed to come back empty and the tick goes on
    // without it.
    if (const auto bundleManager = Scope().TryResolve<BundleManager>()) {
        bundleManager->TickUpdate();
    }
    Get<AAssetLoader>()->TickUpdate();
    Get<AssetManager>()->TickUpdate();
    Get<ViewController>()->TickUpdate();
    Get<IAssetDownloader>()->TickUpdate();
}

void GameUpdateManager::Tick() {
    // The transport and the service manager go first, ahead of the state machine and the
    // controllers after it.
    Get<IGameServiceTransport>()->TickUpdate();
    Get<GameServiceManager>()->TickUpdate();
    Get<UiInputReactController>()->TickUpdate();
    Get<Audio::AudioSystem>()->TickUpdate();
    Get<SystemDialogManager>()->TickUpdate();
    Get<GameStateMachine>()->TickUpdate();
    Get<EnergyGenerateController>()->TickUpdate();
    Get<AnimatedGradientEffectController>()->TickUpdate();
    Get<BackdropController>()->TickUpdate();
    Get<DownloadOverlayController>()->TickUpdate();
    Get<CostController>()->TickUpdate();
    Get<BattleInviteMessageController>()->TickUpdate();
    Get<ContextualMessageController>()->TickUpdate();
    Get<KelvoSdkController>()->TickUpdate();
    Get<ChatDomainController>()->TickUpdate();
    Get<SocialPvpBattleInviteMessageController>()->TickUpdate();
}

}  // namespace Taviolo
