#include "sandbox/social/chat.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/outside_texts.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

/// The lines of every channel, oldest first, in the chat history of a player reply.
const std::string HISTORY_RECORD = "chat.history";
/// The players whom the player has blocked, as a blocked-users reply.
const std::string BLOCKED_RECORD = "chat.blocked";
const std::string NEXT_ID = "chat.next_id";
const std::string REPORTS = "chat.reports";
/// Set once the welcome has been said again by the name that the player chose.
const std::string WELCOMED_BY_NAME = "chat.welcomed_by_name";
constexpr const char* WELCOME_KEY = "CHAT_SYSTEM_WELCOME";

/// As many as a channel on the client keeps.
constexpr int MAX_LINES_PER_CHANNEL = 80;

/// What the regulars of the global channel, the leaderboards' rivals by their index, said before the player
/// came.
struct SampleLine {
    size_t Rival;
    const char* Text;
    uint64_t SecondsAgo;
};

constexpr SampleLine SAMPLE_LINES[] = {
    {0, "Anyone else stuck on the marsh bridge? That shaman heals everything.", 5400},
    {1, "Burst it down before its second turn. Spells first, then the front line.", 5200},
    {2, "Or bring a stunner. Works every time for me.", 4100},
    {0, "Thanks both! Three stars at last :)", 3000},
    {4, "Looking for an active club, I log in every day.", 1500},
    {1, "Welcome to everyone new today, have fun out there!", 600},
};

std::string NextMessageId(World& world) {
    return "m" + std::to_string(++world.Number(NEXT_ID));
}

google::protobuf::RepeatedPtrField<ChatMessage>& History(World& world) {
    return *world.Record<PlayerResponse>(HISTORY_RECORD).mutable_chat_history();
}

/// Keeps each channel to the lines that a client would show.
void Trim(google::protobuf::RepeatedPtrField<ChatMessage>& history, const ChatMessage& added) {
    const auto sameChannel = [&](const ChatMessage& line) {
        return line.channel_type() == added.channel_type() && line.channel_name() == added.channel_name();
    };
    while (std::ranges::count_if(history, sameChannel) > MAX_LINES_PER_CHANNEL) {
        history.erase(std::ranges::find_if(history, sameChannel));
    }
}

void AddLine(World& world, ChatMessage line) {
    line.set_message_id(NextMessageId(world));
    auto& history = History(world);
    *history.Add() = line;
    Trim(history, line);
    world.Push(CHAT_DYNAMIC_MESSAGE, line);
}

/// The realm's welcome of the player, by the name they have now.
ChatMessage Welcome(World& world) {
    ChatMessage news;
    news.set_message_type(SystemChatMessage);
    news.set_system_message_type(GlobalSystemMessage);
    news.set_channel_type(GlobalChannel);
    news.set_channel_name(world.Player().global_chat_channel_name());
    news.set_timestamp(world.Now());
    GlobalAdminMsg payload;
    payload.set_msg_loc_key(WELCOME_KEY);
    payload.add_params(world.Player().username());
    news.set_system_message_payload(payload.SerializeAsString());
    return news;
}

void SeedGlobalChat(World& world) {
    auto& history = History(world);
    for (const SampleLine& sample : SAMPLE_LINES) {
        ChatMessage& line = *history.Add();
        line.set_message_type(UserChatMessage);
        line.set_channel_type(GlobalChannel);
        line.set_channel_name(world.Player().global_chat_channel_name());
        const PlayerProfileSimple speaker = Rival(world, sample.Rival);
        line.set_player_id(speaker.id());
        line.set_player_username(speaker.username());
        line.set_avatar_id(speaker.avatar_id());
        line.set_message(sample.Text);
        line.set_timestamp(world.Now() - std::min(world.Now(), sample.SecondsAgo));
        line.set_message_id(NextMessageId(world));
    }
    ChatMessage news = Welcome(world);
    news.set_timestamp(world.Now() - std::min<uint64_t>(world.Now(), 300));
    news.set_message_id(NextMessageId(world));
    *history.Add() = news;
}
SANDBOX_ON(NewPlayer, SeedGlobalChat);

bool IsWelcome(const ChatMessage& line) {
    GlobalAdminMsg payload;
    return line.message_type() == SystemChatMessage && line.system_message_type() == GlobalSystemMessage &&
           payload.ParseFromString(line.system_message_payload()) && payload.msg_loc_key() == WELCOME_KEY;
}

bool IsBlocked(World& world, const std::string& playerId) {
    const auto& blocked = world.Record<GetBlockedChatUsersResponse>(BLOCKED_RECORD).players();
    return std::ranges::any_of(blocked, [&](const auto& profile) { return profile.id() == playerId; });
}

/// The channels that the player may write to.
bool MayWriteTo(World& world, ChatChannelType type, const std::string& name) {
    const Player& player = world.Player();
    switch (type) {
        case GlobalChannel:
            return name == player.global_chat_channel_name();
        case SocialChallengesChannel:
            return name == player.social_pvp_chat_channel_name();
        case ClubChannel:
            return !player.club_id().empty() && name == player.club_id();
        default:
            return false;
    }
}

void SendMessage(World& world, const ChatMessage& request, ChatMessageResponse&) {
    CallOutUnless(request.message_type() == UserChatMessage, BadRequest, "not a player's message");
    RefuseUnless(MayWriteTo(world, request.channel_type(), request.channel_name()), BadRequest);
    CallOutUnless(!request.message().empty(), BadRequest, "an empty message");
    // The client is told of no limit, so a long line is the server's to turn down, not a fault of the client.
    // Counted as the client counts letters, so that a line in another script is as long as one in Latin.
    RefuseUnless(
        static_cast<size_t>(Strings::Utf16Length(request.message())) <= OutsideTexts::MAX_CHAT_LENGTH,
        BadRequest, "an overlong message");
    const Player& player = world.Player();
    ChatMessage line;
    line.set_message_type(UserChatMessage);
    line.set_channel_type(request.channel_type());
    line.set_channel_name(request.channel_name());
    line.set_message(request.message());
    line.set_player_id(player.id());
    line.set_player_username(player.username());
    line.set_avatar_id(player.avatar_id());
    line.set_profile_frame_id(player.profile_frame_id());
    line.set_timestamp(world.Now());
    AddLine(world, line);
}
SANDBOX_CHANGE("send_message", SendMessage);

/// The whole profile of the one who said the line, as the lists of players show it: a line carries only the
/// speaker's name and pictures, not their level or club. Only the rivals, club members and the player speak.
PlayerProfileSimple SpeakerProfile(World& world, const ChatMessage& line) {
    if (const std::optional<size_t> rival = RivalIndex(line.player_id())) {
        return Rival(world, *rival);
    }
    if (const std::optional<ClubRosterEntry> member = ClubMember(world, line.player_id())) {
        return member->player();
    }
    PlayerProfileSimple profile;
    profile.set_id(line.player_id());
    profile.set_username(line.player_username());
    profile.set_avatar_id(line.avatar_id());
    profile.set_frame_id(line.profile_frame_id());
    return profile;
}

void BlockUser(World& world, const BlockChatUserRequest& request, BlockChatUserResponse&) {
    CallOutUnless(!request.player_id().empty() && request.player_id() != world.Player().id(), BadRequest,
                  "no player named");
    // Blocked again while the first block's answer was on its way: the lines it took are gone, and the
    // player stays blocked once.
    if (IsBlocked(world, request.player_id())) {
        return;
    }
    auto& history = History(world);
    const auto said = std::ranges::find_if(
        history, [&](const ChatMessage& line) { return line.player_id() == request.player_id(); });
    RefuseUnless(said != history.end(), NotFound);
    *world.Record<GetBlockedChatUsersResponse>(BLOCKED_RECORD).add_players() = SpeakerProfile(world, *said);
    // What the blocked player said no longer comes with the history.
    const auto [from, to] = std::ranges::remove_if(
        history, [&](const ChatMessage& line) { return line.player_id() == request.player_id(); });
    history.erase(from, to);
}
SANDBOX_CHANGE("block_user", BlockUser);

void UnblockUser(World& world, const UnblockChatUserRequest& request, UnblockChatUserResponse&) {
    auto& blocked = *world.Record<GetBlockedChatUsersResponse>(BLOCKED_RECORD).mutable_players();
    const auto entry = std::ranges::find_if(
        blocked, [&](const auto& profile) { return profile.id() == request.player_id(); });
    CallOutUnless(entry != blocked.end(), NotFound, "the player is not blocked");
    blocked.erase(entry);
}
SANDBOX_CHANGE("unblock_user", UnblockUser);

void GetBlockedUsers(World& world, const GetBlockedChatUsersRequest&, GetBlockedChatUsersResponse& response) {
    response = world.Record<GetBlockedChatUsersResponse>(BLOCKED_RECORD);
}
SANDBOX_READ("get_blocked_users", GetBlockedUsers);

void ChatReport(World& world, const ChatReportRequest& request, ChatReportResponse&) {
    const auto& history = History(world);
    // A line of a player blocked since it was shown has left the history with the block.
    RefuseUnless(IsBlocked(world, request.player_id()) ||
                     std::ranges::any_of(history,
                                         [&](const ChatMessage& line) {
                                             return line.message_id() == request.message_id() &&
                                                    line.player_id() == request.player_id();
                                         }),
                 NotFound);
    ++world.Number(REPORTS);
}
SANDBOX_CHANGE("chat_report", ChatReport);

void AddOpenChallengeLine(World& world, const PlayerProfileSimple& poster, ChatChannelType type,
                          const std::string& channelName, const std::string& postId) {
    ChatMessage line;
    line.set_message_type(SystemChatMessage);
    line.set_system_message_type(SocialOpenChallenge);
    line.set_channel_type(type);
    line.set_channel_name(channelName);
    line.set_player_id(poster.id());
    line.set_player_username(poster.username());
    line.set_avatar_id(poster.avatar_id());
    line.set_profile_frame_id(poster.frame_id());
    line.set_timestamp(world.Now());
    line.set_social_challenge_post_id(postId);
    SocialOpenChallengeMsg payload;
    payload.set_msg_loc_key("CHAT_OPEN_CHALLENGE_POST");
    payload.add_params(poster.username());
    line.set_system_message_payload(payload.SerializeAsString());
    AddLine(world, line);
}

/// Nobody here answers an open challenge, but the post stands in the channels it names.
void PostOpenChallenge(World& world, const SocialPvpOpenChallengeRequest& request,
                       SocialPvpOpenChallengeResponse& response) {
    const Player& player = world.Player();
    CallOutUnless(!request.channel_names().empty(), BadRequest, "no channel named");
    response.set_post_id("post" + std::to_string(++world.Number(NEXT_ID)));
    PlayerProfileSimple poster;
    poster.set_id(player.id());
    poster.set_username(player.username());
    poster.set_avatar_id(player.avatar_id());
    poster.set_frame_id(player.profile_frame_id());
    for (const std::string& name : request.channel_names()) {
        const ChatChannelType type = name == player.global_chat_channel_name()       ? GlobalChannel
                                     : name == player.social_pvp_chat_channel_name() ? SocialChallengesChannel
                                                                                     : ClubChannel;
        RefuseUnless(MayWriteTo(world, type, name), BadRequest);
        AddOpenChallengeLine(world, poster, type, name, response.post_id());
    }
}
SANDBOX_CHANGE("send_social_pvp_open_challenge", PostOpenChallenge);

}  // namespace

std::string PostAnOpenChallenge(World& world, const PlayerProfileSimple& poster) {
    const std::string postId = "post" + std::to_string(++world.Number(NEXT_ID));
    AddOpenChallengeLine(world, poster, GlobalChannel, world.Player().global_chat_channel_name(), postId);
    return postId;
}

void WelcomeByChosenName(World& world) {
    if (world.Number(WELCOMED_BY_NAME)++ != 0) {
        return;
    }
    auto& history = History(world);
    const auto said = std::ranges::find_if(history, &IsWelcome);
    GlobalAdminMsg payload;
    if (said == history.end() ||
        (payload.ParseFromString(said->system_message_payload()) && payload.params_size() > 0 &&
         payload.params(0) == world.Player().username())) {
        return;
    }
    ChatMessageDeleted taken;
    taken.set_message_id(said->message_id());
    history.erase(said);
    world.Push(CHAT_MESSAGE_DELETED_DYNAMIC_MESSAGE, taken);
    AddLine(world, Welcome(world));
}

void FillChatHistory(World& world, PlayerResponse& response) {
    for (const ChatMessage& line : History(world)) {
        if (!IsBlocked(world, line.player_id())) {
            *response.add_chat_history() = line;
        }
    }
}

SANDBOX_FEATURE(Chat, "send_message", "block_user", "unblock_user", "get_blocked_users", "chat_report");
SANDBOX_FEATURE(SocialPvp, "send_social_pvp_open_challenge");

}  // namespace Taviolo::Sandbox
