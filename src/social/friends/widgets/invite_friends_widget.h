#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/controls/label_button.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Engine {
struct ShortLinkResult;
}

namespace Tessark {
class DispatchSystem;
class INativeMessageSharing;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class PlayerDomainController;

enum class InviteWidgetType { FriendInvite, BuddyInvite };

/// A button that invites people from outside the game: it has a link that names the player as inviter
/// shortened, and hands a message with it to the device's share sheet.
class InviteFriendsWidget final : public Component, public Loggable<LogCategory::Ui> {
public:
    static constexpr std::string_view IOS_BUNDLE_ID = "com.taviolo.game";
    static constexpr std::string_view IOS_APP_STORE_ID = "1588402071";
    static constexpr std::string_view ANDROID_PACKAGE_NAME = "com.taviolo.game";

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    /// `BaseLink` "?" key "=" the player's id.
    static std::string LongLink(std::string_view baseLink, InviteWidgetType type, std::string_view playerId);

private:
    void RequestLink(InviteWidgetType type);
    void LinkAnswered(InviteWidgetType type, const ShortLinkResult& result);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<DispatchSystem> _dispatch;
    /// Holds the player's taps while the link is shortened.
    ScrimHold _linkScrim;
    Ref<LocalizationManager> _lm;
    Ref<PlayerDomainController> _playerDc;
    INativeMessageSharing* _messageSharing = nullptr;
    const Gamedata::InviteUrls* _inviteUrls = nullptr;

    SERIALIZED(Ref<LabelButton>, _button);
    SERIALIZED(InviteWidgetType, _inviteType, InviteWidgetType::FriendInvite);
};

}  // namespace Taviolo
