/*
 * Holds five lists about the player's own club (roster, invites, item requests, support requests
 * and inventory) and answers queries by searching them in memory. They are filled by dispatched
 * actions: a whole club replaces all five, a narrower response replaces one or two, and a single
 * change edits one list in place. Handlers of club and invite actions announce new invites with a
 * further action, as a single support-request change does; the remaining updates are silent.
 * Handlers run only while the object is registered, between Initialize and Shutdown.
 */
#include "social/club/model/club_domain_controller.h"

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/time/chronos.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"
#include "player/model/player_extensions.h"

namespace Taviolo {
namespace {

bool IsJoinRequest(const Message<Serverproto::ClubInvite>& invite) {
    return invite->sender_id() == invite->player_id();
}

}  // namespace

void ClubDomainController::Initialize() {
    _dispatchSystem->Register(this);
}

void ClubDomainController::Shutdown() {
    _dispatchSystem->Unregister(this);
}

// Takes the first match in list order, so with several invites for one club the later ones are not
// seen here.
Message<Serverproto::ClubInvite> ClubDomainController::GetClubInvite(std::string_view clubId) const {
    return Lists::FindOrDefault(_clubInvites,
                                [&](const auto& invite) { return invite->club_id() == clubId; });
}

// Drops invitations and join requests alike, and sends no DClubInvitesProcessedAction, unlike the
// handlers that change this list.
void ClubDomainController::RemoveAllClubInvitesForClub(std::string_view clubId) {
    std::erase_if(_clubInvites, [&](const auto& invite) { return invite->club_id() == clubId; });
}

ClubDomainController::Invites ClubDomainController::GetPendingClubInvites(std::string_view playerId) const {
    return Lists::Filter(_clubInvites, [&](const auto& invite) { return invite->player_id() == playerId; });
}

int ClubDomainController::NumIncomingClubInvites(std::string_view playerId) const {
    return Lists::Count(GetPendingClubInvites(playerId), std::not_fn(IsJoinRequest));
}

ClubDomainController::Invites ClubDomainController::GetClubJoinRequests(
    const Serverproto::Player& player) const {
    // A player without a club gets an empty list before any club id is compared.
    if (!PlayerExtensions::IsInAnyClub(player)) {
        return {};
    }
    return Lists::Filter(_clubInvites, [&](const auto& invite) {
        return invite->club_id() == player.club_id() && IsJoinRequest(invite);
    });
}

int ClubDomainController::NumClubJoinRequests(const Serverproto::Player& player) const {
    return static_cast<int>(GetClubJoinRequests(player).size());
}

// A player's own join request counts here too, because the pending list holds both kinds.
bool ClubDomainController::IsPlayerInClubOrInvited(std::string_view playerId) const {
    return IsInRoster(playerId) || !GetPendingClubInvites(playerId).empty();
}

bool ClubDomainController::IsInRoster(std::string_view playerId) const {
    return Lists::Any(_lastKnownClubRoster,
                      [&](const auto& entry) { return entry->player().id() == playerId; });
}

Message<Serverproto::ClubItemRequest> ClubDomainController::GetClubItemRequest(
    std::string_view requestId) const {
    return Lists::FindOrDefault(_clubItemRequests,
                                [&](const auto& request) { return request->id() == requestId; });
}

// An unclaimed request wins at once, wherever it stands in the list. Otherwise the claimed ones
// are counted and the newest is remembered. With an allowance of 2, one claimed request gives
// null, so the player may ask again; two claimed requests give the newer of them. With an
// allowance of 0 and no requests the result is also null, since there is nothing to return.
Message<Serverproto::ClubSupportRequest> ClubDomainController::GetClubSupportRequest(
    Serverproto::ClubSupportRequestType type, std::string_view playerId, uint32_t maxRequestsPerDay) const {
    Message<Serverproto::ClubSupportRequest> latestClaimed;
    uint32_t claimedCount = 0;
    for (const auto& request : _clubSupportRequests) {
        if (request->request_type() != type || request->owner().id() != playerId) {
            continue;
        }
        if (request->state() != Serverproto::CLUB_SUPPORT_REQUEST_STATE_CLAIMED) {
            return request;
        }
        ++claimedCount;
        // The comparison is strict, so of two requests with equal timestamps the one earlier in
        // the list is kept.
        if (!latestClaimed || request->created_timestamp() > latestClaimed->created_timestamp()) {
            latestClaimed = request;
        }
    }
    return claimedCount < maxRequestsPerDay ? nullptr : latestClaimed;
}

int ClubDomainController::GetCountOfClubSupportRequestsThatPlayerCanFulfill(std::string_view playerId) const {
    // The time is read once, so that all requests are judged against the same instant. A request
    // that expires exactly then no longer counts.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    return Lists::Count(_clubSupportRequests, [&](const auto& request) {
        return request->owner().id() != playerId &&
               request->state() == Serverproto::CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED &&
               Chronos::FromServerTimestampS(request->expiry_timestamp()) > now;
    });
}

int64_t ClubDomainController::GetItemCount(uint64_t itemId) const {
    const auto item = FindItem(itemId);
    return item ? item->count() : 0;
}

void ClubDomainController::HandleDispatchAction(DPlayerChangeAction action) {
    if (!action.Player) {
        return;
    }
    // An empty id means that no player has been seen yet, so lists filled before the first player
    // action survive it. Only a change from one known player to another clears them, and repeated
    // updates of the same player leave them alone.
    if (!_lastPlayerId.empty() && _lastPlayerId != action.Player->id()) {
        _lastKnownClubRoster.clear();
        _clubInvites.clear();
        _clubItemRequests.clear();
        _clubSupportRequests.clear();
        _clubInventory.clear();
    }
    _lastPlayerId = action.Player->id();
}

void ClubDomainController::HandleDispatchAction(DPlayerClubChangedAction action) {
    // Without a club the metadata gets an empty optional rather than an id, and ReplaceClub then
    // empties the lists.
    const auto clubId = action.Club ? std::optional(action.Club->id()) : std::nullopt;
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"club_id", clubId, true});
    ReplaceClub(action.Club);
}

void ClubDomainController::HandleDispatchAction(DClubFetchedAction action) {
    ReplaceClub(action.Club);
}

void ClubDomainController::HandleDispatchAction(DClubRosterChangedAction action) {
    // An action without a club leaves the roster as it was, whereas ReplaceClub treats a missing
    // club as an empty one.
    if (action.Club) {
        UpdateRoster(ShareAll(action.Club->roster()));
    }
}

void ClubDomainController::HandleDispatchAction(DHomeClubDonationsResponse action) {
    UpdateItemRequests(std::move(action.ItemRequests));
    UpdateSupportRequests(std::move(action.SupportRequests));
}

void ClubDomainController::HandleDispatchAction(DHomeClubInvitesResponse action) {
    UpdateClubInvites(std::move(action.Invites));
}

void ClubDomainController::HandleDispatchAction(DNewClubInviteAction action) {
    if (action.Invite) {
        _clubInvites.push_back(action.Invite);
    }
    // Sent even when the action carried no invite and the list is unchanged.
    _dispatchSystem->Dispatch(DClubInvitesProcessedAction{});
}

void ClubDomainController::HandleDispatchAction(DClubInviteAcceptedAction action) {
    RemoveInvite(*action.Invite);
}

void ClubDomainController::HandleDispatchAction(DClubInviteRejectedAction action) {
    RemoveInvite(*action.Invite);
}

void ClubDomainController::HandleDispatchAction(DGetClubInvitesResponse action) {
    UpdateClubInvites(std::move(action.Invites));
}

void ClubDomainController::HandleDispatchAction(DClubSupportRequestChangedAction action) {
    using Change = DClubSupportRequestChangedAction::Type;
    auto& requests = _clubSupportRequests;
    // RemoveAll carries no request, so the null check must come before the id is read; nothing is
    // then found and `held` is the end of the list.
    const auto held = std::ranges::find_if(requests, [&](const auto& request) {
        return action.SupportRequest && request->id() == action.SupportRequest->id();
    });

    if (action.ActionType == Change::RemoveAll) {
        // Fulfilling everyone's requests does not fulfil one's own.
        std::erase_if(requests, [&](const auto& request) { return request->owner().id() != _lastPlayerId; });
    } else if (action.ActionType == Change::Remove) {
        if (held != requests.end()) {
            requests.erase(held);
        }
    } else if (action.ActionType == Change::Updated && held != requests.end()) {
        *held = action.SupportRequest;
    } else {
        // Reached by Added, and also by Updated when the request's id is not in the list yet: an
        // update to an unknown request becomes an insertion.
        requests.push_back(action.SupportRequest);
    }
    _dispatchSystem->Dispatch(DClubSupportRequestProcessedAction{});
}

void ClubDomainController::HandleDispatchAction(DInventoryDeltaAction action) {
    if (action.Delta) {
        HandleInventoryDelta(*action.Delta);
    }
}

void ClubDomainController::HandleDispatchAction(DClubItemInventoryFetchedAction action) {
    ReplaceClubInventory(std::move(action.Inventory));
}

void ClubDomainController::ReplaceClub(const Message<Serverproto::Club>& club) {
    // The default instance has empty lists, so a null club clears all five through the same path
    // as a real one.
    const Serverproto::Club& record = club ? *club : Serverproto::Club::default_instance();
    UpdateClubInvites(ShareAll(record.invites()));
    UpdateRoster(ShareAll(record.roster()));
    UpdateItemRequests(ShareAll(record.item_requests()));
    UpdateSupportRequests(ShareAll(record.support_requests()));
    ReplaceClubInventory(ShareAll(record.club_item_inventory()));
}

void ClubDomainController::UpdateRoster(Roster roster) {
    _lastKnownClubRoster = std::move(roster);
}

void ClubDomainController::UpdateItemRequests(ItemRequests itemRequests) {
    _clubItemRequests = std::move(itemRequests);
}

void ClubDomainController::UpdateSupportRequests(SupportRequests supportRequests) {
    _clubSupportRequests = std::move(supportRequests);
}

void ClubDomainController::ReplaceClubInventory(Inventory inventory) {
    _clubInventory = std::move(inventory);
}

void ClubDomainController::UpdateClubInvites(Invites invites) {
    _clubInvites = std::move(invites);
    _dispatchSystem->Dispatch(DClubInvitesProcessedAction{});
}

void ClubDomainController::RemoveInvite(const Serverproto::ClubInvite& invite) {
    // Compares the whole message, not an id, so an invite that differs in any field from the held
    // one does not match it. Only the first match is taken out.
    const auto isSame = [&](const auto& held) { return Serverproto::Equals(*held, invite); };
    Lists::Remove(_clubInvites, Lists::FindOrDefault(_clubInvites, isSame));
    _dispatchSystem->Dispatch(DClubInvitesProcessedAction{});
}

// Applies changes in counts, not totals, and only to club-exclusive items. If a new item comes
// twice in one delta, with 3 and then 4, the first entry inserts it and the second finds it and
// makes 7.
void ClubDomainController::HandleInventoryDelta(Serverproto::InventoryDelta& delta) {
    for (Serverproto::InventoryItem& item : *delta.mutable_items()) {
        if (!item.club_exclusive()) {
            continue;
        }
        if (const auto held = FindItem(item.id())) {
            // Writes through the handle that FindItem returns, which must refer to the listed item
            // for the change to stick. The sum stops at the limits of int64_t instead of wrapping.
            // Holding 5 and receiving -8 gives -3, which is then raised to 0 and logged.
            held->set_count(Saturating::Add<int64_t>(held->count(), item.count()));
            if (held->count() < 0) {
                held->set_count(0);
                LogError("Club InventoryDelta resulted in negative count for InventoryItem id [{0}]",
                         item.id());
            }
            continue;
        }
        // An item not held yet cannot start below zero: a delta of -2 is logged and the item is
        // still inserted, with a count of 0.
        if (item.count() < 0) {
            item.set_count(0);
            LogError(
                "Club InventoryDelta tried to insert a negative count to inventory for InventoryItem id "
                "[{0}]",
                item.id());
        }
        // The list gets its own copy, so later changes to the stored count do not reach the delta,
        // and the loot tag is cleared on the copy alone.
        _clubInventory.emplace_back(CopyMessage(item))->clear_loot_tag();
    }
}

Message<Serverproto::InventoryItem> ClubDomainController::FindItem(uint64_t itemId) const {
    return Lists::FindOrDefault(_clubInventory, [&](const auto& item) { return item->id() == itemId; });
}

}  // namespace Taviolo
