// PlayerDomainController: changes to the player's club and friends.

#include "engine/core/lists.h"
#include "home/model/home_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/model/club_actions.h"
#include "social/friends/model/friends_actions.h"

namespace Taviolo {

void PlayerDomainController::HandleDispatchAction(DPlayerClubChangedAction action) {
    if (!_player) {
        return;
    }
    // Leaving a club arrives as a null club. The default instance then supplies empty values, so
    // the same assignments that fill the club fields also clear them.
    const Serverproto::Club& club = action.Club ? *action.Club : Serverproto::Club::default_instance();
    _player->set_club_avatar_id(club.settings().avatar_id());
    _player->set_club_id(club.id());
    _player->set_club_name(club.name());
    // Plain membership is only the starting value and must be set before the roster is read, which
    // may replace it with the player's real role. If the roster does not list the player, the
    // member role stands.
    _player->set_club_role(action.Club ? Serverproto::MEMBER_ROLE : Serverproto::INVALID_ROLE);
    TakeClubRoleFromRoster(club);
    _dispatchSystem->Dispatch(DPlayerClubChangeProcessedAction{});
}

void PlayerDomainController::HandleDispatchAction(DClubSettingsChangedAction action) {
    UpdateClubAvatar(action.Club);
}

void PlayerDomainController::HandleDispatchAction(DClubFetchedAction action) {
    UpdateClubAvatar(action.Club);
}

void PlayerDomainController::HandleDispatchAction(DClubRosterChangedAction action) {
    // Rosters of other clubs can arrive too, and must not touch the player's own role.
    if (action.Club && IsInClub(action.Club->id())) {
        TakeClubRoleFromRoster(*action.Club);
    }
}

void PlayerDomainController::HandleDispatchAction(DClubMemberRoleChangedDynamicMessageAction action) {
    // A role means nothing without a club, so the change is dropped, and no notice is sent, for a
    // player who is in none.
    if (PlayerExtensions::IsInAnyClub(Record())) {
        _player->set_club_role(action.NewClubRole);
        _dispatchSystem->Dispatch(DPlayerClubChangeProcessedAction{});
    }
}

// Shared by the settings and fetch handlers. A club may be fetched merely to look at it, so the
// avatar is taken only from the player's own.
void PlayerDomainController::UpdateClubAvatar(const Message<Serverproto::Club>& club) {
    if (club && IsInClub(club->id())) {
        _player->set_club_avatar_id(club->settings().avatar_id());
    }
}

// Callers must make sure that there is a player, since `_player` is dereferenced unchecked. The
// search stops at the player's entry; with no such entry, or an empty roster, the role stays as it
// was.
void PlayerDomainController::TakeClubRoleFromRoster(const Serverproto::Club& club) {
    for (const Serverproto::ClubRosterEntry& entry : club.roster()) {
        if (entry.player().id() == _player->id()) {
            _player->set_club_role(entry.player().club_role());
            return;
        }
    }
}

// The response replaces all three values together, while the request and donation handlers below
// each adjust just one between responses.
void PlayerDomainController::HandleDispatchAction(DHomeClubDonationsResponse action) {
    _clubItemDonationsResetTime = action.DonationsResetTime;
    _clubItemDonationsRemaining = action.DonationsRemaining;
    _nextClubItemRequestTime = action.NextItemRequestTime;
}

void PlayerDomainController::HandleDispatchAction(DClubItemRequestedAction action) {
    _nextClubItemRequestTime = action.NextItemRequestTime;
}

void PlayerDomainController::HandleDispatchAction(DClubItemDonatedAction) {
    // The count stops at 0, so a donation reported when none remain can't push it below.
    if (_clubItemDonationsRemaining > 0) {
        --_clubItemDonationsRemaining;
    }
}

// Replaces the whole list, so earlier local edits to it survive only if the fetched list contains
// them.
void PlayerDomainController::HandleDispatchAction(DFriendsListFetchedAction action) {
    _friends = action.Friends;
    _dispatchSystem->Dispatch(DFriendListProcessedAction{});
}

void PlayerDomainController::HandleDispatchAction(DFriendListModifyAction action) {
    const auto isThatPlayer = [&](const auto& entry) {
        return entry->profile().id() == action.FriendPlayerId;
    };
    switch (action.Action) {
        case Serverproto::FRIENDS_LIST_ACCEPT_FRIEND_REQUEST:
            // Accepting changes the status of the existing entry in place, through the shared
            // message. If the player is not in the list, nothing is added and no notice goes out.
            if (const auto accepted = Lists::FindOrDefault(_friends, isThatPlayer)) {
                accepted->set_status(Serverproto::FRIEND_STATUS_FRIEND);
                _dispatchSystem->Dispatch(DFriendListProcessedAction{});
            }
            break;
        case Serverproto::FRIENDS_LIST_DELETE:
        case Serverproto::FRIENDS_LIST_REJECT_FRIEND_REQUEST:
        case Serverproto::FRIENDS_LIST_CANCEL_FRIEND_REQUEST:
            // Deleting, rejecting and cancelling all end with the entry gone. Here the notice is
            // sent even if there was no entry to remove.
            std::erase_if(_friends, isThatPlayer);
            _dispatchSystem->Dispatch(DFriendListProcessedAction{});
            break;
        default:
            break;
    }
}

void PlayerDomainController::HandleDispatchAction(DSocialGiftClaimedAction action) {
    for (const auto& entry : _friends) {
        if (Lists::Contains(action.FriendIds, entry->profile().id())) {
            // Only the friends named in the action are reset; gifts from others stay claimable.
            // The notice follows once, after the whole pass.
            entry->mutable_socialinfo()->set_countofitemstoclaim(0);
        }
    }
    _dispatchSystem->Dispatch(DSocialGiftProcessedAction{});
}

}  // namespace Taviolo
