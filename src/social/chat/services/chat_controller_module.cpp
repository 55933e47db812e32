/*
 * Sends the player's chat lines, emotes and open challenges, and acts on taps on messages and on
 * the player menu. Requests go to the chat and player services, and their answers come back as
 * callbacks that the shutdown flag silences. The send flag, the scrim and the guard for lost
 * answers decide whether a new send may start. A typed line whose answer was lost is remembered
 * until the channel shows it or another send begins, and then the input can be cleared after all.
 * The view and the selected channel are set from outside and may be null.
 */
#include "social/chat/services/chat_controller_module.h"

#include "app/kit/action_popup/generic_action_popup_view_controller.h"
#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/localization_extensions.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "engine/text/literal_text.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "gamedata/server_enums.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/chat_service.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "player/services/player_service_utility.h"
#include "social/chat/model/chat_actions.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_extensions.h"
#include "social/club/services/club_service_utility.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Taviolo {

REGISTER_TYPE(ChatControllerModule);

namespace {

using Feature = Gamedata::LockableFeature;
using ButtonType = DGenericActionPopupButtonConfig::ButtonType;
using Source = DSocialPvpBattleKelvoSdkLogs::Source;

/// Only the low bits name a place; the server keeps flags above them.

constexpr std::string_view BATTLE_INVITE_POSTED = "BATTLE_INVITE_POSTED";

/// How far the server's clock may stand behind the client's, in seconds, for a line that it took.
constexpr uint64_t CLOCK_TOLERANCE_S = 2;

}  // namespace

// Defined here and not in the header, because the header only declares the injected types ahead
// and this is where they are complete.
ChatControllerModule::ChatControllerModule() = default;
ChatControllerModule::~ChatControllerModule() = default;

void ChatControllerModule::Initialize(Action done, bool allowChatPlayerInteraction) {
    // Without interaction there is no guard, no friend list and no set-up of the dialogs, and
    // `done` runs before this method returns. The guard stays null, which is why its uses below
    // test it first. No lost line is recorded then either, since that needs the guard.
    if (!allowChatPlayerInteraction) {
        // In a battle the player's record is not read again under the player's feet.
        done();
        return;
    }
    // What was said all comes with the player's record.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // `done` waits for both jobs, so each has to call the `finished` it is given on failure as
    // well as on success.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action finished) { _dialogManager->Initialize(finished); }});
    jobs->Add({this, [this](Action finished) { RequestFriendsList(finished); }});
    jobs->Execute(std::move(done));
}

void ChatControllerModule::Shutdown() {
    _chatView = nullptr;
    _selectedChannel = nullptr;
    // The calls below pass this flag as their `.silence`, so it is set before the guard and the
    // dialogs are taken down. An answer that comes later then finds it already true and does not
    // touch the cleared view.
    _isShutdown = true;
    // An answer silenced by the shutdown never lifts the scrim.
    _sendScrim.Release();
    // The guard is null when `Initialize` ran without player interaction, or has not run.
    if (_guard) {
        _guard->Shutdown();
    }
    _dialogManager->Shutdown();
}

void ChatControllerModule::TickUpdate() {
    _dialogManager->TickUpdate();
}

void ChatControllerModule::RequestFriendsList(Action finished) {
    // Cleared before the request, so that a second load does not double the entries. Until the
    // answer comes, and after a failure, the list is empty and `IsFriend` answers false, so the
    // menu offers to add the player.
    _friends.clear();
    // `finished` is handed over as `.done` and not called from the success handler: a failed list
    // is only logged, and must not hold back the start of the screen.
    _playerService->FriendsList(
        NewMessage<Serverproto::FriendsListRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::FriendsListResponse>& response) {
                         Lists::Append(_friends, ShareAll(response->friends()));
                     }},
         .failure = {this, [this](int64_t code) { LogError("Failed to retrieve friend list: {0}", code); }},
         .done = std::move(finished),
         .silence = {this, &ChatControllerModule::IsShutdown}});
}

void ChatControllerModule::SendMessage(const std::string& messageText, const Ref<ChatChannel>& channel) {
    // The channel type is tested first, so that the lock is neither asked nor explained to the
    // player when another kind of channel is selected.
    if (_selectedChannel && _selectedChannel->ChannelType == Serverproto::GlobalChannel &&
        !_featureLockController->IsUnlockedOrExplain(Feature::GlobalChatMessageSend)) {
        return;
    }
    // One message at a time: the flag stays set until the answer's `.done`. The null test also
    // covers an emote sent while no channel is selected.
    if (_sendInProgress || Strings::IsBlank(messageText) || !channel) {
        return;
    }
    // While it is unsure whether an earlier call went through, the send is dropped here. The typed
    // text is not lost, because the input is cleared only by a success or by `LineArrived`.
    if (_guard && !_guard->IsSure()) {
        return;
    }
    _sendInProgress = true;
    // A new send gives up waiting for the earlier lost line. Were it kept, that line's late
    // arrival could clear the input while it holds another text. This stands after the checks
    // above, so a send that they turn away leaves the record in place.
    _lostLine.reset();
    auto message = NewMessage<Serverproto::ChatMessage>();
    message->set_message_type(Serverproto::UserChatMessage);
    message->set_message(messageText);
    message->set_channel_type(channel->ChannelType);
    message->set_channel_name(channel->ChannelName);

    _sendScrim.Take(_dispatchSystem.Get());
    // An emote is sent from its keyboard, not from the input: what the player is typing stays.
    const bool isFromInput = !ChatDomainController::IsEmoteMessage(messageText);
    // Not reset when the send ends: `IsSendingTheInput` also asks for `_sendInProgress`, so an old
    // value does not count between sends.
    _isSendingTheInput = isFromInput;
    // Taken before the call, with the channel and time of the sending, and copied into the failure
    // handler. The time of the failure would be too late: for a line sent at 1000, stamped 1001
    // and given up at 1030, `LineArrived` would compare 1001 + 2 with 1030 and pass it over.
    const LostLine sent{channel->ChannelType, channel->ChannelName,
                        static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds())};
    _chatService->SendMessage(message, {.success = {this,
                                                    [this, isFromInput](const auto&) {
                                                        // The view can be gone by the time the answer comes.
                                                        // An emote leaves the input alone, since the text
                                                        // there was not what was sent.
                                                        if (_chatView && isFromInput) {
                                                            _chatView->ClearInputField();
                                                        }
                                                    }},
                                        .failure = {this,
                                                    [this, isFromInput, sent](int64_t code) {
                                                        // The order matters: `Failed` has to hear of a
                                                        // failed emote too, so `isFromInput` is tested last.
                                                        // Put first, it would skip the call for emotes, and
                                                        // the guard would not know that what was said may
                                                        // need reading again.
                                                        if (_guard && _guard->Failed(code) && isFromInput) {
                                                            _lostLine = sent;
                                                        }
                                                        // A refused line stays in the input, and the
                                                        // player hears why it was not posted.
                                                        AlertRefusal(*_dispatchSystem, *_lm, code);
                                                    }},
                                        .done = {this,
                                                 [this] {
                                                     // Both are undone here and not in the two handlers
                                                     // above, so that success and failure end alike. With
                                                     // the flag left set, `SendMessage` would turn away
                                                     // whatever came next.
                                                     _sendScrim.Release();
                                                     _sendInProgress = false;
                                                 }},
                                        .silence = {this, &ChatControllerModule::IsShutdown}});
}

// Goes through `SendMessage`, so an emote meets the same lock, the same limit of one message at a
// time and the same guard as a typed line. The id follows the prefix directly, so id 12 gives the
// prefix and then 12.
void ChatControllerModule::SendEmoteMessage(uint64_t emoteId) {
    SendMessage(Format("{0}{1}", ChatDomainController::MESSAGE_EMOTE_PREFIX, emoteId), _selectedChannel);
}

void ChatControllerModule::PostOpenBattleChallenge() {
    // An earlier post or message may have gone through without an answer. Posting again before
    // that is settled could put the same challenge in the channels twice.
    if (_guard && !_guard->IsSure()) {
        return;
    }
    // No flag marks a post as under way. The scrim is what keeps the player from tapping again,
    // and it is lifted in `.done` or by `Shutdown`.
    _sendScrim.Take(_dispatchSystem.Get());
    const Serverproto::Player& player = _playerDc->Record();
    auto request = NewMessage<Serverproto::SocialPvpOpenChallengeRequest>();
    // With no channel selected the type is `InvalidChannel`, which matches neither branch below,
    // so no channel names are added.
    const Serverproto::ChatChannelType type =
        _selectedChannel ? _selectedChannel->ChannelType : Serverproto::InvalidChannel;
    // From either of these two channels the challenge is posted to both, by the names in the
    // player's own record. A club's channel is named by the club's id.
    if (type == Serverproto::GlobalChannel || type == Serverproto::SocialChallengesChannel) {
        request->add_channel_names(player.global_chat_channel_name());
        request->add_channel_names(player.social_pvp_chat_channel_name());
    } else if (type == Serverproto::ClubChannel) {
        request->add_channel_names(player.club_id());
    }
    // Worked out now and copied into the handler, since another channel may be selected before the
    // answer comes. Whatever is not the club channel counts as global, the challenges channel
    // included.
    const Source source = type == Serverproto::ClubChannel ? Source::CHAT_CLUB : Source::CHAT_GLOBAL;
    _playerService->SendSocialPvpOpenChallenge(
        request,
        {.success = {this,
                     [this, source](const Message<Serverproto::SocialPvpOpenChallengeResponse>& response) {
                         // The record is read afresh at the time of the answer, not through the
                         // `player` reference above, which belongs to the time of the request. If
                         // there is no player any more, the club fields are left empty.
                         const bool hasPlayer = _playerDc->Player() != nullptr;
                         _dispatchSystem->Dispatch(DSocialPvpBattleKelvoSdkLogs{
                             .Name = response->post_id(),
                             .St2 = std::string(BATTLE_INVITE_POSTED),
                             .Src = source,
                             .ChallengePostId = response->post_id(),
                             .ClubName = hasPlayer ? _playerDc->Record().club_name() : std::string(),
                             .ClubID = hasPlayer ? _playerDc->Record().club_id() : std::string()});
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         // A post whose answer never came may stand in the channels: they are read again
                         // before the next.
                         if (_guard) {
                             // What `Failed` returns is not needed here: unlike a typed line, a
                             // challenge leaves nothing in the input to clear later.
                             _guard->Failed(code);
                         }
                         // The transport's own codes have no text for the player; a server's code without
                         // one of its own shows its number rather than nothing.
                         if (Serverproto::ResponseCode_IsValid(static_cast<int>(code))) {
                             _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
                         }
                     }},
         .done = {this, [this] { _sendScrim.Release(); }},
         .silence = {this, &ChatControllerModule::IsShutdown}});
}

void ChatControllerModule::ShowPlayerPopupMenu(const std::string& channelName, const std::string& playerId,
                                               const std::string& playerUsername,
                                               const std::string& messageId, uint64_t messageTimestamp,
                                               const Ref<Engine::RectTransform>& anchor) {
    // The player's own messages open no menu.
    if (playerId == _playerDc->Record().id()) {
        return;
    }
    // The buttons' handlers run after this method has returned, so they copy the ids and names
    // they need. Capturing the reference parameters by reference would leave them dangling.
    std::vector<DGenericActionPopupButtonConfig> buttons;
    buttons.push_back(
        {.Type = ButtonType::Action,
         .LocalizationKey = "CHAT_PLAYER_PROFILE_BUTTON",
         .ClickAction = {this, [this, playerId] {
                             EnterState<PlayerProfileGameState>(
                                 New<PlayerProfileGameState::RemotePlayerTransitionContext>(playerId));
                         }}});
    // Pending requests count as friends here, because `AddFriend` puts them in the same list.
    if (!IsFriend(playerId)) {
        buttons.push_back({.Type = ButtonType::Action,
                           .LocalizationKey = "FRIEND_ADD",
                           .ClickAction = {this, [this, playerId] { AddFriend(playerId); }}});
    }
    buttons.push_back(
        {.Type = ButtonType::Action,
         .LocalizationKey = "CHAT_PLAYER_BLOCK_BUTTON",
         .ClickAction = {this, [this, playerId, playerUsername] { BlockUser(playerId, playerUsername); }},
         .RequireConfirmation = true});
    // The message's id, its time and its channel travel with the button, so the report names the
    // line whose menu was opened, whatever arrives or is selected meanwhile.
    buttons.push_back({.Type = ButtonType::Action,
                       .LocalizationKey = "CHAT_PLAYER_REPORT_BUTTON",
                       .ClickAction = {this,
                                       [this, channelName, playerId, messageId, messageTimestamp] {
                                           ReportUser(channelName, playerId, messageId, messageTimestamp);
                                       }},
                       .RequireConfirmation = true});
    // Decided when the menu opens and not asked again at the tap.
    if (CanInviteToClub(playerId)) {
        buttons.push_back({.Type = ButtonType::Standard,
                           .LocalizationKey = "CLUB_INVITE_BUTTON",
                           .ClickAction = {this,
                                           [this, playerId] {
                                               _clubServiceUtility->InviteToClub(
                                                   playerId, {this, &ChatControllerModule::IsShutdown},
                                                   nullptr);
                                           }},
                           .RequireConfirmation = true});
    }
    // The feed's bounds are passed as null when no view is set. `buttons` is moved into the
    // context and must not be read after this.
    const auto context = New<GenericActionPopupViewController::Context>(
        anchor, std::move(buttons), _chatView ? _chatView->GetFeedBounds() : nullptr,
        GenericActionPopupViewDirection::ToRight);
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<GenericActionPopupViewController>(), context});
}

bool ChatControllerModule::IsFriend(const std::string& playerId) const {
    return Lists::Any(_friends, [&](const auto& entry) { return entry->profile().id() == playerId; });
}

// Three conditions have to hold: the selected channel is not the club's, the player's role allows
// invites, and the other player is neither in the club nor already invited. With no channel
// selected the first one holds.
bool ChatControllerModule::CanInviteToClub(const std::string& playerId) const {
    const bool isClubChannel = _selectedChannel && _selectedChannel->ChannelType == Serverproto::ClubChannel;
    return !isClubChannel && ClubExtensions::AllowsSendingInvites(_playerDc->Record().club_role()) &&
           !_clubDc->IsPlayerInClubOrInvited(playerId);
}

void ChatControllerModule::AddFriend(const std::string& playerId) {
    // The size passed along includes pending entries that were added here. With three entries it
    // passes 3; a success makes them four, and the next request passes 4.
    _playerServiceUtility->AddFriend(playerId, static_cast<int>(_friends.size()),
                                     {this,
                                      [this, playerId] {
                                          // So that the request is not offered again.
                                          auto entry = NewMessage<Serverproto::Friend>();
                                          // Only the id and the status are filled in. The id is
                                          // all that `IsFriend` compares, so code that reads this
                                          // list cannot count on a name being there. A failed
                                          // request adds nothing, and the button is offered again.
                                          entry->mutable_profile()->set_id(playerId);
                                          entry->set_status(Serverproto::FRIEND_STATUS_PENDING_FRIEND_ACCEPT);
                                          _friends.push_back(entry);
                                      }},
                                     nullptr, {this, &ChatControllerModule::IsShutdown});
}

void ChatControllerModule::BlockUser(const std::string& playerId, const std::string& playerUsername) {
    auto request = NewMessage<Serverproto::BlockChatUserRequest>();
    request->set_player_id(playerId);
    _chatService->BlockUser(
        request, {.success = {this,
                              [this, playerId, playerUsername](const auto&) {
                                  _dispatchSystem->Dispatch(DAlertTextAction{
                                      _lm->Localize("CHAT_BLOCK_PLAYER", LiteralText(playerUsername))});
                                  // Dispatched only once the server has accepted the block, so a
                                  // refused block leaves the player's lines on the screen.
                                  _dispatchSystem->Dispatch(DChatDeleteMessageAction{{}, playerId});
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("error {0} blocking chat user", code);
                                  // A block whose answer never came may stand: what was said is read again,
                                  // without the lines of a player blocked.
                                  if (_guard) {
                                      _guard->Failed(code);
                                  }
                                  AlertRefusal(*_dispatchSystem, *_lm, code);
                              }},
                  .silence = {this, &ChatControllerModule::IsShutdown}});
}

// The confirmation is a dialog, and the dialog manager is set up by `Initialize` only when player
// interaction is allowed.
void ChatControllerModule::ReportUser(const std::string& channelName, const std::string& playerId,
                                      const std::string& messageId, uint64_t messageTimestamp) {
    auto request = NewMessage<Serverproto::ChatReportRequest>();
    request->set_player_id(playerId);
    request->set_message_id(messageId);
    request->set_channel_name(channelName);
    request->set_message_timestamp(messageTimestamp);
    _chatService->ChatReport(request, {.success = {this,
                                                   [this](const auto&) {
                                                       const auto dialog = New<DialogContext>();
                                                       dialog->Text = _lm->Localize("CHAT_REPORT_RECEIVED");
                                                       dialog->ButtonOneText = _lm->Localize("DIALOG_OK");
                                                       dialog->CancelType =
                                                           DialogContext::CancelTypeEnum::ScrimOnly;
                                                       _dialogManager->Show(dialog);
                                                   }},
                                       .failure = {this,
                                                   [this](int64_t code) {
                                                       LogError("error {0} reporting chat user", code);
                                                       // A report whose answer never came may stand.
                                                       if (_guard) {
                                                           _guard->Failed(code);
                                                       }
                                                       AlertRefusal(*_dispatchSystem, *_lm, code);
                                                   }},
                                       .silence = {this, &ChatControllerModule::IsShutdown}});
}

// Looks for the lost line among arriving ones by channel, author, kind and time, since its text
// was not kept. An emote does not match, because only lines from the input are recorded. The
// tolerance allows for a server clock slightly behind: for a line sent at 1000, a stamp of 998
// gives 1000 and matches, while 997 gives 999 and is passed over. The saturating sum keeps a huge
// stamp from wrapping round to a small number.
void ChatControllerModule::LineArrived(const ChatChannel& channel, const Serverproto::ChatMessage& message) {
    if (!_lostLine || channel.ChannelType != _lostLine->ChannelType ||
        channel.ChannelName != _lostLine->ChannelName || message.player_id() != _playerDc->Record().id() ||
        message.message_type() != Serverproto::UserChatMessage ||
        ChatDomainController::IsEmoteMessage(message.message()) ||
        Saturating::Add<uint64_t>(message.timestamp(), CLOCK_TOLERANCE_S) < _lostLine->SentAt) {
        return;
    }
    // Forgotten before the input is cleared, and even without a view, so that one lost line clears
    // the input at most once and the player's next line does not wipe what is being typed.
    _lostLine.reset();
    if (_chatView) {
        _chatView->ClearInputField();
    }
}

void ChatControllerModule::PerformMessageAction(const Message<Serverproto::ChatMessage>& message) {
    if (!message) {
        return;
    }
    const auto location = EnumFromServer<Gamedata::DeepLinkLocation>(message->deep_link_location());
    // A link that leads somewhere wins over the kind of system message. A challenge or club notice
    // that carries such a link follows the link and does nothing else.
    if (_deepLinkHandler->LeadsSomewhere(location, message->deep_link_sublocation())) {
        _dispatchSystem->Dispatch(DDeepLinkAction{location, message->deep_link_sublocation(), true});
        return;
    }
    if (message->system_message_type() == Serverproto::SocialOpenChallenge) {
        SocialPvpInvite(*message);
    } else if (message->system_message_type() == Serverproto::ClubSystemMessage) {
        _dispatchSystem->Dispatch(DDeepLinkAction{Gamedata::DeepLinkLocation::ClubHub, {}, true});
    }
}

// Has to be kept in step with `PerformMessageAction`: a case added to only one of them gives
// either a bubble that does nothing when tapped or an action that cannot be reached. It is static
// and is handed what it needs, so it can be asked without a module.
bool ChatControllerModule::HasMessageAction(const Serverproto::ChatMessage& message,
                                            const std::string& localPlayerId, const DeepLinkHandler& links) {
    if (links.LeadsSomewhere(EnumFromServer<Gamedata::DeepLinkLocation>(message.deep_link_location()),
                             message.deep_link_sublocation())) {
        return true;
    }
    // The feature lock is left out on purpose of the answer: a challenge still takes the tap while
    // the feature is locked, and `SocialPvpInvite` then explains the lock.
    return (message.system_message_type() == Serverproto::SocialOpenChallenge &&
            message.player_id() != localPlayerId) ||
           message.system_message_type() == Serverproto::ClubSystemMessage;
}

void ChatControllerModule::SocialPvpInvite(const Serverproto::ChatMessage& message) {
    // The player's own challenge is ruled out first, so that tapping it does not bring up the
    // explanation of the lock.
    if (message.player_id() == _playerDc->Record().id() ||
        !_featureLockController->IsUnlockedOrExplain(Feature::SocialPvp)) {
        return;
    }
    // Built from what the message itself carries, so no profile has to be fetched before the
    // challenge is sent.
    auto profile = NewMessage<Serverproto::PlayerProfileSimple>();
    profile->set_id(message.player_id());
    profile->set_username(message.player_username());
    profile->set_avatar_id(message.avatar_id());
    profile->set_frame_id(message.profile_frame_id());
    _dispatchSystem->Dispatch(DSendSocialPvpChallengeFromChat{
        message.social_challenge_post_id(), profile,
        message.channel_type() == Serverproto::ClubChannel ? Source::CHAT_CLUB : Source::CHAT_GLOBAL});
}

// The public template ends up here with its state's type, so state changes from this module pass
// through one place and carry the same scrim.
void ChatControllerModule::EnterState(Type state, const Ref<GameStateTransitionContext>& context) {
    _gameStateMachine->EnterState(state, context, DShowScrimAction::ForStateChange());
}

}  // namespace Taviolo
