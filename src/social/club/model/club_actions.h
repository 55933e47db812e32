#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The player's own role has changed.
struct DClubMemberRoleChangedDynamicMessageAction {
    Serverproto::ClubRole NewClubRole{};
};

/// The player's own club, as fetched.
struct DClubFetchedAction {
    Message<Serverproto::Club> Club{};
};

struct DGetClubInvitesResponse {
    std::vector<Message<Serverproto::ClubInvite>> Invites{};
};

struct DClubItemInventoryFetchedAction {
    std::vector<Message<Serverproto::InventoryItem>> Inventory{};
};

/// One change to the list of support requests. `RemoveAll` carries no request.
struct DClubSupportRequestChangedAction {
    enum class Type { Added, Updated, Remove, RemoveAll };

    Type ActionType{};
    Message<Serverproto::ClubSupportRequest> SupportRequest{};
};

/// Where the player stands in the club's dungeon, and the furthest that any member has come.
struct DClubDungeonProgressAction {
    std::string DungeonId{};
    uint64_t ClubCurrentMap = 0;
    uint64_t ClubCurrentNode = 0;
    uint64_t PlayerCurrentMap = 0;
    uint64_t PlayerCurrentNode = 0;
    bool CanParticipate = false;
    uint64_t AttemptsRemaining = 0;
};

struct DClubSettingsChangedAction {
    Message<Serverproto::Club> Club{};
};

struct DClubRosterChangedAction {
    Message<Serverproto::Club> Club{};
};

struct DClubItemRequestedAction {
    Message<Serverproto::ClubItemRequest> ItemRequest{};
    DateTime NextItemRequestTime{};
};

struct DClubItemDonatedAction {
    Message<Serverproto::ClubItemRequest> ItemRequest{};
    Message<Serverproto::InventoryDelta> Reward{};
};

/// The player has invited someone, or asked to join a club.
struct DNewClubInviteAction {
    Message<Serverproto::ClubInvite> Invite{};
};

struct DClubInviteAcceptedAction {
    Message<Serverproto::Club> Club{};
    Message<Serverproto::ClubInvite> Invite{};
};

struct DClubInviteRejectedAction {
    Message<Serverproto::ClubInvite> Invite{};
};

/// The player's own request to join a club.
struct DClubJoinRequestAction {
    enum class Type { Sent, Canceled };

    Type ActionType{};
    std::string ClubId{};
};

struct DClubItemRequestSeenAction {
    DateTime LatestCreatedItemRequestTime{};
};

/// The player has picked another icon for the club.
struct DClubAvatarChangedAction {
    uint64_t AvatarId = 0;
};

struct DClubActivitiesShownAction {};

// A list of `ClubDomainController` has changed.
struct DClubInvitesProcessedAction {};
struct DClubSupportRequestProcessedAction {};

/// Asks for the popup that finds the player a club.
struct DAutoJoinPopUp {};

}  // namespace Taviolo
