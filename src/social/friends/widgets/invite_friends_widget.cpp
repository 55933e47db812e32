/*
 * Turns a tap on a button into an invitation on the device's share sheet. Initialize gathers the
 * services and binds the button; a tap builds a long link naming the player, asks the cloud
 * service to shorten it, and puts up a scrim until the answer comes. The answer either ends in a
 * log entry or goes into a localized message that is handed to the share sheet. The invite type
 * travels with the request, so the link and the message use the same set of texts. Initialize must
 * run before a tap can do anything, and Shutdown makes late answers harmless by clearing the
 * dispatch system.
 */
#include "social/friends/widgets/invite_friends_widget.h"

#include "engine/device/cloud_service.h"
#include "engine/device/device.h"
#include "framework/device/native_message_sharing.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(InviteFriendsWidget);

namespace {

// The link's query key and the localization keys that differ between the invite types. The views
// point at string literals, so a copy stays valid for as long as it is kept.
struct InviteTexts {
    std::string_view QueryKey;
    std::string_view Title;
    std::string_view Description;
    std::string_view Message;
    std::string_view Subject;
    std::string_view ChooserTitle;
};

// BuddyInvite has its own set; whatever else is passed gets the friend set.
InviteTexts TextsOf(InviteWidgetType type) {
    if (type == InviteWidgetType::BuddyInvite) {
        return {
            "buddyinviteby",         "BUDDY_INVITE_URL_SOCIAL_TITLE", "BUDDY_INVITE_URL_SOCIAL_DESCRIPTION",
            "BUDDY_REQUEST_MESSAGE", "BUDDY_REQUEST_SUBJECT",         "BUDDY_REQUEST_APP_CHOOSER_TITLE"};
    }
    return {"invitedby",
            "FRIEND_INVITE_URL_SOCIAL_TITLE",
            "FRIEND_INVITE_URL_SOCIAL_DESCRIPTION",
            "FRIEND_REQUEST_MESSAGE",
            "FRIEND_REQUEST_SUBJECT",
            "FRIEND_REQUEST_APP_CHOOSER_TITLE"};
}

// Gives the log a readable outcome; a value outside the three cases becomes "Unknown" rather than
// an empty text.
std::string_view OutcomeName(ShortLinkResult::Outcome outcome) {
    switch (outcome) {
        case ShortLinkResult::Outcome::Completed:
            return "Completed";
        case ShortLinkResult::Outcome::Canceled:
            return "Canceled";
        case ShortLinkResult::Outcome::Faulted:
            return "Faulted";
    }
    return "Unknown";
}

}  // namespace

// With the id 42, the base "base" and a friend invite give "base?invitedby=42", while "base?x=1"
// and a buddy invite give "base?x=1&buddyinviteby=42".
std::string InviteFriendsWidget::LongLink(std::string_view baseLink, InviteWidgetType type,
                                          std::string_view playerId) {
    // A base link that carries a query of its own takes the inviter as one more parameter; a second "?" would
    // fold the inviter into the value of its last parameter.
    const char* separator = baseLink.find('?') == std::string_view::npos ? "?" : "&";
    return std::string(baseLink) + separator + std::string(TextsOf(type).QueryKey) + "=" +
           std::string(playerId);
}

void InviteFriendsWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _messageSharing = dependencies->Resolve<INativeMessageSharing>().Get();
    _inviteUrls = dependencies->Resolve<GamedataDomainController>()->Constants().InviteUrls();
    // Without the invite constants the button is never bound, so a tap does nothing. RequestLink
    // checks for them again.
    if (!_inviteUrls) {
        LogError("Invite Url is Null,check gd main constants");
        return;
    }
    _button->Clicked.Add({this, [this] {
                              RequestLink(_inviteType == InviteWidgetType::BuddyInvite
                                              ? InviteWidgetType::BuddyInvite
                                              : InviteWidgetType::FriendInvite);
                          }});
}

void InviteFriendsWidget::Shutdown() {
    // A link that comes after the widget has gone is dropped, and so never lifts the scrim.
    _linkScrim.Release();
    _dependencies = nullptr;
    // A null dispatch system also marks the widget as shut down: RequestLink and LinkAnswered test
    // it before they touch the other services cleared here.
    _dispatch = nullptr;
    _lm = nullptr;
    _playerDc = nullptr;
    _messageSharing = nullptr;
    _button->Clicked.Clear();
}

void InviteFriendsWidget::RequestLink(InviteWidgetType type) {
    if (!_dispatch || !_inviteUrls) {
        return;
    }
    const InviteTexts texts = TextsOf(type);
    ShortLinkRequest request;
    request.LongLink = LongLink(Str(_inviteUrls->BaseLink()), type, _playerDc->PlayerId());
    request.ImageUrl = Str(_inviteUrls->ShareImgUrl());
    request.Title = _lm->Localize(texts.Title);
    request.Description = _lm->Localize(texts.Description);
    request.DomainPrefix = Str(_inviteUrls->InviteUrlProd());
    request.IosBundleId = IOS_BUNDLE_ID;
    request.IosAppStoreId = IOS_APP_STORE_ID;
    request.AndroidPackageName = ANDROID_PACKAGE_NAME;
    request.HasShortPath = true;
    // Taken before the request goes out, so that an answer finds the scrim in place and can
    // release it, however soon it comes.
    _linkScrim.Take(_dispatch.Get(), {ScrimOptions::Immediate});
    Device::Cloud().RequestShortLink(
        request, {this, [this, type](const ShortLinkResult& result) { LinkAnswered(type, result); }});
}

void InviteFriendsWidget::LinkAnswered(InviteWidgetType type, const ShortLinkResult& result) {
    // Shutdown has already released the scrim and cleared the localization manager used below, so
    // there is nothing left to do for this answer.
    if (!_dispatch) {
        return;
    }
    if (result.Status != ShortLinkResult::Outcome::Completed) {
        LogError("Failed to get Buddy Invite URL");
        LogInfo("Failed Status: " + std::string(OutcomeName(result.Status)));
        _linkScrim.Release();
        return;
    }
    // The scrim goes before the share sheet is asked for, so the game is not left blocked behind
    // it, even when there is no sharing service.
    _linkScrim.Release();
    const InviteTexts texts = TextsOf(type);
    if (_messageSharing) {
        // The shortened link is passed as an argument to the message text, which places it; the
        // subject and the chooser title take none.
        _messageSharing->ShareText(_lm->Localize(texts.Message, result.Url), _lm->Localize(texts.Subject),
                                   _lm->Localize(texts.ChooserTitle));
    }
}

}  // namespace Taviolo
