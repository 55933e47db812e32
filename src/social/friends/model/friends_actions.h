#pragma once

#include <string>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DFriendsListFetchedAction {
    std::vector<Message<Serverproto::Friend>> Friends{};
};

/// The extra button of a player's row was tapped.
struct DPlayerListItemUtilityAction {
    enum class Type { SendFriendGift, ShowGiftDetails, SendFriendRequest };

    Type ActionType{};
    std::string FriendId{};
    std::string Username{};
    uint64_t Level = 0;
    uint64_t AvatarId = 0;
    uint64_t FrameId = 0;
    uint64_t DaysSinceLogin = 0;
};

struct DFriendListModifyAction {
    std::string FriendPlayerId{};
    Serverproto::FriendsListModifyAction Action{};
};

/// The server answered a social gift for one friend.
struct DSocialFriendGiftAction {
    std::string FriendId{};
    Serverproto::SocialGrantItemAction Type{};
    Serverproto::SocialGrantItemActionStatus Status{};
};

/// Sends a friend a gift. Nothing asks for it yet.
struct DSendFriendAGiftAction {
    enum class Type { SendFriendAGift };

    Type ActionType{};
};

struct DSocialGiftClaimedAction {
    std::vector<std::string> FriendIds{};
};

}  // namespace Taviolo
