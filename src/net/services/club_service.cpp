/*
 * Turns successful club replies into changes of local state. Inventory deltas go to
 * HandleInventoryDelta, other replies become dispatched actions, and two handlers write straight
 * into the player's record. The player controller decides whether a fetched club is the player's
 * own, and the club controller supplies the roster by which dungeon progress is filtered. The
 * cached flag matters in two handlers, for invites sent and for the item inventory; the others
 * treat a cached reply like a fresh one.
 */
#include "net/services/club_service.h"

#include "framework/dispatch/dispatch_system.h"
#include "player/model/player_domain_controller.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_domain_controller.h"

namespace Serverproto {

using namespace Taviolo;

namespace {

using SupportChange = DClubSupportRequestChangedAction::Type;

// The club's furthest place is that of its members as the roster now holds them: the server may still list a
// mate who has left, whose place no visit to the dungeon could ever catch up with.
DClubDungeonProgressAction ProgressOf(const ClubDungeonStatus& status, const ClubDomainController& club) {
    // Pairs compare by map first and by node when the maps are equal, so map 3 node 1 beats map 2
    // node 9. The search starts from the player's own place, which therefore counts without a
    // roster check.
    std::pair furthest(status.current_map(), status.current_node());
    for (const auto& member : status.other_players()) {
        if (!club.IsInRoster(member.public_id())) {
            continue;
        }
        // With the player at (2, 5) and mates on the roster at (2, 7) and (1, 9), the result is
        // (2, 7). std::max may return a reference to the temporary pair, so its value has to be
        // copied within this same expression.
        furthest = std::max(furthest, std::pair(member.current_map(), member.current_node()));
    }
    return {.DungeonId = status.dungeon_id(),
            .ClubCurrentMap = furthest.first,
            .ClubCurrentNode = furthest.second,
            .PlayerCurrentMap = status.current_map(),
            .PlayerCurrentNode = status.current_node(),
            .CanParticipate = status.can_participate(),
            .AttemptsRemaining = status.limited_attempts_remaining()};
}

}  // namespace

void ClubService::CreateClubServiceSuccess(const Message<CreateClubResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void ClubService::GetClubServiceSuccess(const Message<ClubResponse>& response, bool) {
    // A reply for a club the player isn't in is dropped here, so this handler announces the
    // player's own club alone.
    if (response->has_club() && _playerDc->IsInClub(response->club().id())) {
        _dispatchSystem->Dispatch(DClubFetchedAction{Share(response->club())});
    }
}

void ClubService::InviteToClubServiceSuccess(const Message<ClubInviteResponse>& response,
                                             bool isCachedResponse) {
    // A delta is a change, not a total: a cached one would be counted again.
    if (!isCachedResponse) {
        HandleInventoryDelta(response->inventory_delta());
    }
}

void ClubService::GetClubInvitesServiceSuccess(const Message<GetClubInvitesResponse>& response, bool) {
    _dispatchSystem->Dispatch(DGetClubInvitesResponse{ShareAll(response->invites())});
}

void ClubService::KickClubMemberServiceSuccess(const Message<KickClubMemberResponse>& response, bool) {
    const auto& player = _playerDc->Player();
    // The two lock fields are written together or not at all: without a player record or a
    // joinlock the old values stay.
    if (player && response->has_joinlock()) {
        player->set_left_club_timestamp(response->joinlock().left_club_timestamp());
        player->set_join_club_lock_level(response->joinlock().join_club_lock_level());
    }
}

void ClubService::DonateClubItemServiceSuccess(const Message<DonateClubItemResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

// Every answer tells where the player stands: one without a status tells of no dungeon to take part in, and
// the dungeon's badge goes out.
void ClubService::ClubDungeonStatusServiceSuccess(const Message<ClubDungeonStatusResponse>& response, bool) {
    // An absent protobuf message reads as its default instance, so the action goes out even then.
    // That instance lists no other players, which makes the club's place equal to the player's.
    _dispatchSystem->Dispatch(ProgressOf(response->status(), *_clubDc));
}

void ClubService::ClubWarOpenRewardServiceSuccess(const Message<ClubWarOpenRewardResponse>& response, bool) {
    HandleInventoryDelta(response->inventory_delta());
}

void ClubService::GetPlayerClubSupportStatusServiceSuccess(
    const Message<GetPlayerClubSupportStatusResponse>& response, bool) {
    // Without a request nothing is dispatched, so a request known earlier isn't cleared from here.
    if (response->has_support_request()) {
        _dispatchSystem->Dispatch(
            DClubSupportRequestChangedAction{SupportChange::Updated, Share(response->support_request())});
    }
}

void ClubService::RequestClubSupportServiceSuccess(const Message<RequestClubSupportResponse>& response,
                                                   bool) {
    // Sends one action for each request; an empty list sends none.
    for (const auto& request : ShareAll(response->support_requests())) {
        _dispatchSystem->Dispatch(DClubSupportRequestChangedAction{SupportChange::Added, request});
    }
}

void ClubService::FulfillClubSupportServiceSuccess(const Message<FulfillClubSupportResponse>& response,
                                                   bool) {
    // The server gives the moment the cooldown ends, not its length, and it replaces the stored
    // value.
    if (const auto& player = _playerDc->Player()) {
        player->set_club_support_fulfill_cooldown_expire_timestamp(
            response->next_fulfill_available_timestamp());
    }
}

void ClubService::GetClubItemInventoryServiceSuccess(const Message<GetClubItemInventoryResponse>& response,
                                                     bool isCachedResponse) {
    if (!isCachedResponse) {
        _dispatchSystem->Dispatch(DClubItemInventoryFetchedAction{ShareAll(response->club_item_inventory())});
    }
}

}  // namespace Serverproto
