#pragma once

#include "home/widgets/player_list_item.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A row of the friends screen: a friend, or an invitation sent or received.
class FriendsListItemData final : public PlayerListItemData {
public:
    FriendsListItemData(Message<Serverproto::Friend> friendRecord, int socialGiftCount)
        : PlayerListItemData(Share(friendRecord->profile()), false),
          Friend(std::move(friendRecord)),
          Status(Friend->status()),
          SocialGiftCount(socialGiftCount) {}

    Message<Serverproto::Friend> Friend;
    /// A copy of the friend's, which the screen's own changes update.
    Serverproto::FriendStatus Status;
    /// Free gifts that the player may still send today.
    int SocialGiftCount;
};

/// The friends screen's order: received invitations first, then sent ones, then friends, each by name.
bool CompareFriends(const FriendsListItemData& left, const FriendsListItemData& right);

}  // namespace Taviolo
