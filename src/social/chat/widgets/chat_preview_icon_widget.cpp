/*
 * Drives a chat icon's badge from a timestamp kept on the channel, which marks how far the player
 * has been notified or has looked. Initialize sets the badge from the stored mark, each added
 * message may move the mark and raise the badge, and a tap moves the mark to the present and
 * clears it. Dispatches are received only between a completed Initialize and Shutdown.
 */
#include "social/chat/widgets/chat_preview_icon_widget.h"

#include "app/services/feature_lock_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/model/chat_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(ChatPreviewIconWidget);

void ChatPreviewIconWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                       Serverproto::ChatChannelType channel) {
    _channelData = dependencies->Resolve<ChatDomainController>()->GetChannelForType(channel);
    const bool isChatLocked =
        !dependencies->Resolve<FeatureLockController>()->IsUnlocked(Gamedata::LockableFeature::Chat, false);
    // Returns before the button is bound or the widget registered, so a hidden icon hears nothing
    // and Shutdown has nothing to unregister.
    if (!_channelData || dependencies->Resolve<KelvoSdkController>()->DoesAadcApply() || isChatLocked) {
        GetSceneObject()->SetActive(false);
        return;
    }
    const Message<Serverproto::ChatMessage> newest = _channelData->GetMostRecentMessage();
    const auto& seen = _channelData->MostRecentSeenMessageTimestamp;
    // Equality counts as new because the handler below sets the mark to the message it raises the
    // badge for: message 1000 with mark 1000 still shows, but after a tap at 1050 it does not. A
    // channel without a mark shows no badge.
    ShowNewMessageBadge(seen.has_value() && newest && newest->timestamp() >= *seen);
    _dispatch = dependencies->DispatchSystem();
    _channel = channel;
    _localPlayerId = dependencies->Resolve<PlayerDomainController>()->Record().id();
    _button->Clicked.Add({this, &ChatPreviewIconWidget::Clicked});
    _dispatch->Register(this);
    _isRegistered = true;
}

void ChatPreviewIconWidget::Shutdown() {
    _button->Clicked.Clear();
    if (_isRegistered && _dispatch) {
        _dispatch->Unregister(this);
    }
    _isRegistered = false;
    _dispatch = nullptr;
}

void ChatPreviewIconWidget::ShowNewMessageBadge(bool show) {
    _newMessageBadge->SetActive(show);
}

void ChatPreviewIconWidget::HandleDispatchAction(DChatMessageAddedToChannelAction action) {
    if (!action.Channel || action.Channel->ChannelType != _channel) {
        return;
    }
    const Message<Serverproto::ChatMessage> newest = action.Channel->GetMostRecentMessage();
    if (!newest) {
        return;
    }
    auto& seen = action.Channel->MostRecentSeenMessageTimestamp;
    // Messages already covered by the mark, the player's own and emotes leave both mark and badge
    // as they were.
    if ((seen.has_value() && *seen >= newest->timestamp()) || newest->player_id() == _localPlayerId ||
        ChatDomainController::IsEmoteMessage(newest->message())) {
        return;
    }
    seen = newest->timestamp();
    ShowNewMessageBadge(true);
}

void ChatPreviewIconWidget::Clicked() {
    if (!_dispatch) {
        return;
    }
    _dispatch->Dispatch(DChatPreviewIconWidgetAction{_channel, this});
    if (_channelData) {
        // Synced time in whole seconds, since the mark is compared with message timestamps.
        _channelData->MostRecentSeenMessageTimestamp =
            static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds());
    }
    ShowNewMessageBadge(false);
}

}  // namespace Taviolo
