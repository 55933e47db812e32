#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "social/club/model/club_actions.h"

namespace Taviolo {

struct DHomeClubDonationsResponse;
struct DHomeClubInvitesResponse;
struct DInventoryDeltaAction;
struct DPlayerChangeAction;
struct DPlayerClubChangedAction;

/// The client's copy of the player's own club: its roster, invites, requests and shared inventory, in the
/// server's order. An invite that a player has sent for themselves is a join request; any other is an
/// invitation. The player's own club id and role are in the player's record.
class ClubDomainController final
    : public Object,
      public Loggable<LogCategory::Player>,
      public Handles<DPlayerChangeAction, DPlayerClubChangedAction, DClubFetchedAction,
                     DClubRosterChangedAction, DHomeClubDonationsResponse, DHomeClubInvitesResponse,
                     DNewClubInviteAction, DClubInviteAcceptedAction, DClubInviteRejectedAction,
                     DGetClubInvitesResponse, DClubSupportRequestChangedAction, DInventoryDeltaAction,
                     DClubItemInventoryFetchedAction> {
public:
    using Invites = std::vector<Message<Serverproto::ClubInvite>>;
    using ItemRequests = std::vector<Message<Serverproto::ClubItemRequest>>;

    void Initialize();
    void Shutdown();

    Message<Serverproto::ClubInvite> GetClubInvite(std::string_view clubId) const;
    void RemoveAllClubInvitesForClub(std::string_view clubId);
    /// Both the invitations to that player and the player's own join requests.
    Invites GetPendingClubInvites(std::string_view playerId) const;
    /// The invitations alone.
    int NumIncomingClubInvites(std::string_view playerId) const;
    /// The requests to join that player's club.
    Invites GetClubJoinRequests(const Serverproto::Player& player) const;
    int NumClubJoinRequests(const Serverproto::Player& player) const;
    bool IsPlayerInClubOrInvited(std::string_view playerId) const;
    /// Whether the roster last known of the player's club holds that player.
    bool IsInRoster(std::string_view playerId) const;

    const ItemRequests& GetClubItemRequests() const { return _clubItemRequests; }
    Message<Serverproto::ClubItemRequest> GetClubItemRequest(std::string_view requestId) const;

    /// The player's unclaimed request of that type; else, once the day's allowance is used up, the latest
    /// claimed one. Null means that the player may ask.
    Message<Serverproto::ClubSupportRequest> GetClubSupportRequest(Serverproto::ClubSupportRequestType type,
                                                                   std::string_view playerId,
                                                                   uint32_t maxRequestsPerDay) const;
    int GetCountOfClubSupportRequestsThatPlayerCanFulfill(std::string_view playerId) const;

    /// How many the club holds of an item that only clubs can own.
    int64_t GetItemCount(uint64_t itemId) const;

private:
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;
    void HandleDispatchAction(DClubFetchedAction action) override;
    void HandleDispatchAction(DClubRosterChangedAction action) override;
    void HandleDispatchAction(DHomeClubDonationsResponse action) override;
    void HandleDispatchAction(DHomeClubInvitesResponse action) override;
    void HandleDispatchAction(DNewClubInviteAction action) override;
    void HandleDispatchAction(DClubInviteAcceptedAction action) override;
    void HandleDispatchAction(DClubInviteRejectedAction action) override;
    void HandleDispatchAction(DGetClubInvitesResponse action) override;
    void HandleDispatchAction(DClubSupportRequestChangedAction action) override;
    void HandleDispatchAction(DInventoryDeltaAction action) override;
    void HandleDispatchAction(DClubItemInventoryFetchedAction action) override;

    using Roster = std::vector<Message<Serverproto::ClubRosterEntry>>;
    using SupportRequests = std::vector<Message<Serverproto::ClubSupportRequest>>;
    using Inventory = std::vector<Message<Serverproto::InventoryItem>>;

    void ReplaceClub(const Message<Serverproto::Club>& club);
    // Each replaces its list; only the invites tell that they have changed.
    void UpdateClubInvites(Invites invites);
    void UpdateRoster(Roster roster);
    void UpdateItemRequests(ItemRequests itemRequests);
    void UpdateSupportRequests(SupportRequests supportRequests);
    void ReplaceClubInventory(Inventory inventory);
    void RemoveInvite(const Serverproto::ClubInvite& invite);
    void HandleInventoryDelta(Serverproto::InventoryDelta& delta);
    Message<Serverproto::InventoryItem> FindItem(uint64_t itemId) const;

    Inject<DispatchSystem> _dispatchSystem{this};

    std::vector<Message<Serverproto::ClubRosterEntry>> _lastKnownClubRoster;
    Invites _clubInvites;
    ItemRequests _clubItemRequests;
    std::vector<Message<Serverproto::ClubSupportRequest>> _clubSupportRequests;
    std::vector<Message<Serverproto::InventoryItem>> _clubInventory;
    /// Whose club this is.
    std::string _lastPlayerId;
};

}  // namespace Taviolo
