#pragma once

#include <functional>
#include <optional>

#include "events/arena/model/lta_actions.h"
#include "events/arena/model/lta_tab_category.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The two lists under the arena's Units tab.
enum class LtaUnitsCategory { Units, Spells };
/// The two pages under each of the arena's boards.
enum class LtaRankingsCategory { Rewards, LeaderBoard };

/// Sent by the arena's tab bar whenever the player changes tab; the popups under it follow.
struct DLtaUnitsRewardsTabViewAction {
    enum class Type {
        UnitListAutoClosed,
        ShowUnitList,
        ShowSpellList,
        ShowGlobalRankings,
        ShowContestGroupRankings,
        ShowClubRankings,
        ShowGlobalRewards,
        ShowContestGroupRewards,
        ShowClubRewards,
        TabViewClose,
    };

    Type ActionType{};
    /// The tab that was showing when the change came.
    LtaTabCategory PreviousCategory{};
};

/// The arena tab bar's choices, kept apart from its widgets.
namespace LtaUnitsRewardsTabRules {

using Kind = DLtaUnitsRewardsTabViewAction::Type;

/// Which tabs the bar currently shows.
struct Selection {
    LtaTabCategory Category = LtaTabCategory::Units;
    std::optional<LtaUnitsCategory> UnitsCategory{};
    std::optional<LtaRankingsCategory> RankingsCategory{};
};

/// Which category tabs the bar keeps. Units is always there.
struct Availability {
    bool Global = false;
    bool Club = false;
    bool Contest = false;

    bool Has(LtaTabCategory category) const;
};

/// A board is a ranking category; Units is not.
bool IsRankingCategory(LtaTabCategory category);

Kind RankingsKind(LtaTabCategory category);
Kind RewardsKind(LtaTabCategory category);
/// The rankings or rewards kind of a board, by the page shown.
Kind KindFor(LtaTabCategory category, LtaRankingsCategory rankings);
Kind KindFor(LtaUnitsCategory units);

/// Without a challenge definition only Units is left.
Availability GetAvailability(const Serverproto::LeaderboardChallengeDefinition* definition);

/// The page a board opens on: the one stored, else the leaderboard while it can be seen.
LtaRankingsCategory DefaultRankings(std::optional<LtaRankingsCategory> stored, bool leaderboardAvailable);

/// The player tapped a category tab. Returns what to announce, if anything changed.
std::optional<DLtaUnitsRewardsTabViewAction> SelectCategory(Selection& selection, LtaTabCategory tapped,
                                                            bool leaderboardAvailable);
/// The player tapped the units or spells sub-tab.
std::optional<DLtaUnitsRewardsTabViewAction> SelectUnitsCategory(Selection& selection,
                                                                 LtaUnitsCategory tapped);
/// The player tapped the rewards or leaderboard sub-tab of the current board.
std::optional<DLtaUnitsRewardsTabViewAction> SelectRankingsCategory(Selection& selection,
                                                                    LtaRankingsCategory tapped);

/// What the tab popup does when its bar announces a change.
struct Reaction {
    bool CloseTabPopup = false;
    bool OpenLeaderboard = false;
    bool OpenCollection = false;
    /// Club boards need a club: the player is taken to the club list instead.
    bool EnterClubList = false;
};

/// Updates the popup's kept selection for the announced change and says what to open.
Reaction React(Selection& selection, const DLtaUnitsRewardsTabViewAction& action, bool leaderboardAvailable,
               bool inClub);

/// The arena's unit and spell pickers give way when the tab bar moves to the other list, to a global or
/// contest board, or closes; club boards and the list they show keep them open.
bool ClosesUnitPicker(Kind kind);
bool ClosesSpellPicker(Kind kind);

/// Where a button of the arena's lobby opens the tab popup: Units on the units list; Rewards and LeaderBoards
/// on their page of the first of the arena's boards that has rewards, or of the Units tab when there is none.
/// `firstBoard` is asked only for those two. The other buttons open no tab.
std::optional<Selection> LobbyButtonSelection(
    DLtaPvpLobbyViewAction::Type button, const std::function<std::optional<LtaTabCategory>()>& firstBoard);

}  // namespace LtaUnitsRewardsTabRules
}  // namespace Taviolo
