/*
 * Brings the services that depend on downloaded assets up and down as one group. The first
 * LoadAssets builds the service list and runs Initialize on each in turn; later calls run
 * LoadAssets on the same list minus the system dialogs. ReleaseAssets and Shutdown walk the list
 * backwards, so a service is let go before those that were loaded ahead of it. Until the first
 * load the list is empty and both do nothing.
 */
#include "app/boot/asset_dependent_initializer.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/app_rating_controller.h"
#include "battle/services/battle_invite_message_controller.h"
#include "battle/services/battle_state_transition_controller.h"
#include "engine/core/lists.h"
#include "framework/audio/audio_system.h"
#include "framework/fonts/font_manager.h"
#include "framework/jobs/job_executor.h"
#include "home/services/alert_text_controller.h"
#include "home/services/contextual_message_controller.h"
#include "home/services/hud_controller.h"
#include "home/services/toast_controller.h"
#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"

namespace Taviolo {

AssetDependentInitializer::Services AssetDependentInitializer::ListServices() const {
    // This is the loading order and, reversed, the release order: audio and fonts are first up and
    // last down.
    return {
        Get<Audio::AudioSystem>(),
        Get<FontManager>(),
        Get<ContextualMessageController>(),
        Get<HudController>(),
        Get<BattleStateTransitionController>(),
        Get<ToastController>(),
        Get<BattleInviteMessageController>(),
        Get<AlertTextController>(),
        Get<AppRatingController>(),
        Get<SystemDialogManager>(),
        Get<SocialPvpBattleInviteMessageController>(),
    };
}

/// The system dialogs keep their view, or a fetch that fails could not tell the player.
AssetDependentInitializer::Services AssetDependentInitializer::ReloadableServices() const {
    return Lists::Filter(_services, [](const auto& service) { return !Is<SystemDialogManager>(service); });
}

void AssetDependentInitializer::LoadInTurn(const Services& services, Load load, Action finished) {
    const auto executor = New<SyncJobExecutor>();
    for (const Weak<IAssetDependentLifecycleObject> service : services) {
        executor->Add({service, load});
    }
    executor->Execute(finished);
}

void AssetDependentInitializer::LoadAssets(Action finished) {
    _hasReleasedAssets = false;
    // An empty list marks the first call, as ListServices never returns an empty one.
    if (!_services.empty()) {
        LoadInTurn(ReloadableServices(), &IAssetDependentLifecycleObject::LoadAssets, finished);
        return;
    }
    _services = ListServices();
    const auto initialized = [this, finished] {
        finished();
        _isInitialized = true;
    };
    LoadInTurn(_services, &IAssetDependentLifecycleObject::Initialize, {Weak{this}, initialized});
}

void AssetDependentInitializer::ReleaseAssets() {
    // The exchange sets the flag and tells whether it was set already, so a second release with no
    // LoadAssets in between is skipped. With no services yet, the short circuit leaves the flag
    // false.
    if (_services.empty() || std::exchange(_hasReleasedAssets, true)) {
        return;
    }
    const Services services = ReloadableServices();
    std::for_each(services.rbegin(), services.rend(), [](const auto& service) { service->ReleaseAssets(); });
}

void AssetDependentInitializer::Shutdown() {
    std::for_each(_services.rbegin(), _services.rend(), [](const auto& service) { service->Shutdown(); });
}

}  // namespace Taviolo
