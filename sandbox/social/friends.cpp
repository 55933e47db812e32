#include <algorithm>

#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

const std::string FRIENDS_RECORD = "friends";

auto FindFriend(FriendsListResponse& friends, const std::string& playerId) {
    return std::ranges::find_if(*friends.mutable_friends(), [&playerId](const Friend& entry) {
        return entry.profile().id() == playerId;
    });
}

void FriendsList(World& world, const FriendsListRequest&, FriendsListResponse& response) {
    response = world.Record<FriendsListResponse>(FRIENDS_RECORD);
}
SANDBOX_RPC("friends_list", FriendsList);

/// The other players are made up: one asked becomes a friend only when they ask back, which nobody does here.
void FriendsListModify(World& world, const FriendsListModifyRequest& request, FriendsListModifyResponse&) {
    RefuseUnless(!request.id().empty());
    RefuseUnless(request.id() != world.Player().id(), RequestedFriendSelf);
    auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD);
    const auto entry = FindFriend(friends, request.id());
    const bool isListed = entry != friends.mutable_friends()->end();
    switch (request.action()) {
        case FRIENDS_LIST_ADD:
        case FRIENDS_LIST_ADD_BY_TOKEN: {
            RefuseUnless(!isListed, RequestedFriendshipExist);
            RefuseUnless(static_cast<uint64_t>(friends.friends_size()) < world.Constants().FriendListSize(),
                         PlayerHasFullFriendList);
            Friend& added = *friends.add_friends();
            added.mutable_profile()->set_id(request.id());
            added.set_status(FRIEND_STATUS_PENDING_FRIEND_ACCEPT);
            added.set_telemetry_ref_id(request.telemetry_ref_id());
            break;
        }
        case FRIENDS_LIST_ACCEPT_FRIEND_REQUEST:
            RefuseUnless(isListed && entry->status() == FRIEND_STATUS_PENDING_SELF_ACCEPT, NotFound);
            entry->set_status(FRIEND_STATUS_FRIEND);
            break;
        case FRIENDS_LIST_DELETE:
        case FRIENDS_LIST_REJECT_FRIEND_REQUEST:
        case FRIENDS_LIST_CANCEL_FRIEND_REQUEST:
            RefuseUnless(isListed, NotFound);
            friends.mutable_friends()->erase(entry);
            break;
        default:
            Refuse(BadRequest);
    }
}
SANDBOX_RPC("friends_list_modify", FriendsListModify);

}  // namespace
}  // namespace Taviolo::Sandbox
