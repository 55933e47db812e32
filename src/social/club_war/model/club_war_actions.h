#pragma once

#include <cstdint>
#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The war that is held has been patched, so the map is out of date.
struct DClubWarRefreshedAction {};

/// The war screen is about to ask the server for the war again.
struct DClubWarRefreshing {};

/// The details of one node have changed.
struct DClubWarNodeDirtyAction {
    std::string NodeId{};
};

/// A leader has marked a node for attack. An empty id clears the mark.
struct DClubWarNodeTargetChangedAction {
    std::string NodeId{};
};

/// The player has opened a chest of the war's rewards.
struct DClubRewardOpenedAction {};

/// A button of the war screen.
struct DClubWarViewAction {
    enum class Type : int32_t {
        MemberRegister = 0,
        MemberUnregister = 1,
        RegisteredMembersClicked = 2,
        SquadRoster = 3,
        Rewards = 4,
        ShowShipments = 5,
        ShowInfo = 6,
        HideInfo = 7,
        TieredRewards = 8,
        SquadRosterUnavailable = 9,
    };

    Type ActionType{};
};

/// A node of the war map was tapped.
struct DClubWarViewNodeAction {
    enum class Type : int32_t { Clicked = 0 };

    Type ActionType{};
    std::string NodeId{};
};

/// The score widget of a war club was tapped.
struct DClubWarTeamHudWidgetAction {
    enum class ActionType : int32_t { Clicked = 0 };

    ActionType Type{};
    std::string ClubId{};
};

/// The player confirmed that they sign up for the coming war.
struct DClubWarMemberRegisterAction {};

/// A chest row of the war's rewards was tapped.
struct DClubWarRewardsChestListItemAction {
    enum class ActionType : int32_t { Open = 0, Inspect = 1 };

    ActionType Type{};
    Message<Serverproto::ClubWarReward> Chest{};
};

}  // namespace Taviolo
