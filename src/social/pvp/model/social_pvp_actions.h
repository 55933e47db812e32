#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A friendly challenge has been made, answered or withdrawn. The times are server seconds.
struct DSocialPvpInviteStatusUpdatedDynamicMessageAction {
    std::string ChallengeId{};
    Serverproto::SocialPvpInviteActions Status{};
    int64_t InviteExpiryUtc = 0;
    int64_t BattleStartExpiryUtc = 0;
    Message<Serverproto::PlayerProfileSimple> ChallngerPlayerProfile{};
};

/// The opponent's squad for a friendly challenge.
struct DSocialPvpSquadUpdateDynamicMessage {
    std::string ChallengeId{};
    std::string Username{};
    std::vector<Message<Serverproto::Unit>> Units{};
    std::vector<Message<Serverproto::Spell>> Spells{};
    uint64_t LeaderUnit = 0;
    bool IsBolsterApplied = false;
};

/// The steps of buying the bolster in a challenge's lobby. The squad screen answers the three outcomes with
/// `BolsterCompleted`.
struct DSocialPvPLobbyAction {
    enum class State {
        BolsterStarted,
        BolsterCostCheckPass,
        BolsterCostCheckFail,
        BolsterCancelled,
        BolsterCompleted
    };

    State BolsterState{};
};

struct DSocialPvpBattleStarted {};

/// Tells the server whether the player may be challenged.
struct DSocialPvpPlayerAvailabilityStatus {
    Serverproto::PlayerAvailabilityStatus Status{};
    bool ShowScrim = false;
};

/// Tells the server whether the player wants a pop-up when a friend comes online.
struct DSocialPvpPlayerOnlineNotifstatus {
    Serverproto::ReceivePlayerOnlinePopupsStatus Status{};
};

/// The server refused a change of the availability or of the friend-online pop-ups: the record holds what it
/// kept, and what shows the two reads it again.
struct DSocialPvpStatusNotSavedAction {};

/// A friend's availability has changed.
struct DSocialPvpPlayerIsOnline {
    Message<Serverproto::PlayerProfileSimple> Profile{};
};

/// The analytics of one step of a friendly challenge. The name is the challenge's id, or its chat post's.
struct DSocialPvpBattleKelvoSdkLogs {
    enum class Source { FRIENDS_VIEW, BATTLE_COMPLETED_VIEW, DROP_DOWN_MESSAGE, CHAT_GLOBAL, CHAT_CLUB, NA };

    std::string Name{};
    std::string St2{};
    Source Src{};
    std::optional<int64_t> Val{};
    std::string ChallengePostId{};
    std::string ClubName{};
    std::string ClubID{};
};

/// The player answers an open challenge that was posted to chat.
struct DSendSocialPvpChallengeFromChat {
    std::string ChallengePostId{};
    Message<Serverproto::PlayerProfileSimple> PlayerSimpleProfile{};
    DSocialPvpBattleKelvoSdkLogs::Source Src{};
};

/// The friendly mode screen's button into the social area's tab of friendly challenges.
struct DSocialPvpModViewAction {
    enum class Type { EnterSocialPvp };

    Type ActionType{};
};

/// A button of the drop-down invite.
struct DSocialPvpBattleInviteMessageViewAction {
    enum class Type { Accept, Dismiss };

    Type ActionType{};
    std::string ChalllengeId{};
    Message<Serverproto::PlayerProfileSimple> Challenger{};
};

/// The invites controller forgets the challenges that it has marked invalid, so they may be offered again.
struct DSocialPvpClearInvalidChallengeList {};

}  // namespace Taviolo
