#pragma once

#include <string>

#include "framework/tessark.h"
#include "social/club/model/club_hub_roster_entry.h"
#include "social/club/model/club_hub_roster_sort_mode.h"

namespace Engine {
class RectTransform;
}

namespace Taviolo {

/// A button of the club hub.
struct DClubHubViewAction {
    enum class Type {
        FindClubs,
        JoinClub,
        CancelJoinClub,
        ChangeSettings,
        ManageInvites,
        ClubDungeon,
        InviteFriends,
        ClubWar,
        LeaveClub,
        ClubBattles
    };

    Type ActionType{};
};

/// A member's row of the roster was tapped.
struct DClubHubRosterListItemClickedAction {
    Ref<ClubHubRosterEntry> Player{};
    Ref<RectTransform> ClickedTransform{};
};

/// The roster's sort button asks for the sort popup.
struct DClubHubRosterSortRequestedAction {};

/// The roster has been put in that order.
struct DClubHubRosterSortedAction {
    ClubHubRosterSortMode SortMode = ClubHubRosterSortMode::Default;
    std::string SortNameKey{};
};

}  // namespace Taviolo
