/*
 * Compares by status first, the higher value leading, and settles equal statuses by username in
 * the current culture's order.
 */
#include "social/friends/screen/friends_list_item_data.h"

#include "engine/core/culture.h"

namespace Taviolo {

bool CompareFriends(const FriendsListItemData& left, const FriendsListItemData& right) {
    if (left.Status != right.Status) {
        return left.Status > right.Status;
    }
    return Culture::Current()->Compare(left.Username(), right.Username()) < 0;
}

}  // namespace Taviolo
