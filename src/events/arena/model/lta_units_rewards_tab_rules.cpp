/*
 * Decides what the arena's tab bar announces and how the popup answers, without touching a widget.
 * The Select functions turn a tap into a changed Selection plus an action naming the new page and
 * the previous tab; React takes such an action, brings the popup's Selection into line and returns
 * what to open or close. Selection remembers a sub-tab for the units side and one for the boards,
 * so going back to a side finds its last page. LobbyButtonSelection supplies a starting Selection,
 * and the picker functions read the same action kinds.
 */
#include "events/arena/model/lta_units_rewards_tab_rules.h"

namespace Taviolo::LtaUnitsRewardsTabRules {

bool Availability::Has(LtaTabCategory category) const {
    switch (category) {
        case LtaTabCategory::Global:
            return Global;
        case LtaTabCategory::Club:
            return Club;
        case LtaTabCategory::Contest:
            return Contest;
        case LtaTabCategory::Units:
            return true;
    }
    // Reached only by a value outside the enum, which counts as a tab that is not there.
    return false;
}

bool IsRankingCategory(LtaTabCategory category) {
    return category != LtaTabCategory::Units;
}

Kind RankingsKind(LtaTabCategory category) {
    switch (category) {
        case LtaTabCategory::Club:
            return Kind::ShowClubRankings;
        case LtaTabCategory::Contest:
            return Kind::ShowContestGroupRankings;
        // Units has no board of its own and falls in with Global here, as it does in RewardsKind,
        // so callers check IsRankingCategory first where that matters.
        default:
            return Kind::ShowGlobalRankings;
    }
}

Kind RewardsKind(LtaTabCategory category) {
    switch (category) {
        case LtaTabCategory::Club:
            return Kind::ShowClubRewards;
        case LtaTabCategory::Contest:
            return Kind::ShowContestGroupRewards;
        default:
            return Kind::ShowGlobalRewards;
    }
}

Kind KindFor(LtaTabCategory category, LtaRankingsCategory rankings) {
    return rankings == LtaRankingsCategory::LeaderBoard ? RankingsKind(category) : RewardsKind(category);
}

Kind KindFor(LtaUnitsCategory units) {
    return units == LtaUnitsCategory::Spells ? Kind::ShowSpellList : Kind::ShowUnitList;
}

Availability GetAvailability(const Serverproto::LeaderboardChallengeDefinition* definition) {
    if (definition == nullptr) {
        return {};
    }
    // A reward table that is present but empty hides its tab just as a missing one does. Contest
    // depends on the personal rewards.
    return {
        .Global = definition->has_global_rewards() && !definition->global_rewards().rewards().empty(),
        .Club = definition->has_club_global_rewards() && !definition->club_global_rewards().rewards().empty(),
        .Contest = !definition->personal_rewards().empty()};
}

LtaRankingsCategory DefaultRankings(std::optional<LtaRankingsCategory> stored, bool leaderboardAvailable) {
    // A stored page wins even while the leaderboard is unavailable; availability only settles the
    // first choice.
    if (stored) {
        return *stored;
    }
    return leaderboardAvailable ? LtaRankingsCategory::LeaderBoard : LtaRankingsCategory::Rewards;
}

std::optional<DLtaUnitsRewardsTabViewAction> SelectCategory(Selection& selection, LtaTabCategory tapped,
                                                            bool leaderboardAvailable) {
    if (tapped == selection.Category) {
        return std::nullopt;
    }
    // Kept before the overwrite, because the action must carry the tab being left. From Units with
    // no stored page and the leaderboard available, a tap on Global stores LeaderBoard and returns
    // ShowGlobalRankings with Units as the previous tab.
    const LtaTabCategory previous = selection.Category;
    selection.Category = tapped;
    if (IsRankingCategory(tapped)) {
        const LtaRankingsCategory rankings =
            DefaultRankings(selection.RankingsCategory, leaderboardAvailable);
        selection.RankingsCategory = rankings;
        return DLtaUnitsRewardsTabViewAction{KindFor(tapped, rankings), previous};
    }
    const LtaUnitsCategory units = selection.UnitsCategory.value_or(LtaUnitsCategory::Units);
    selection.UnitsCategory = units;
    return DLtaUnitsRewardsTabViewAction{KindFor(units), previous};
}

std::optional<DLtaUnitsRewardsTabViewAction> SelectUnitsCategory(Selection& selection,
                                                                 LtaUnitsCategory tapped) {
    // An empty optional equals no value, so the first choice is announced even when it is the
    // default list. The category does not change here, so the action carries the current one as
    // the previous.
    if (selection.UnitsCategory == tapped) {
        return std::nullopt;
    }
    selection.UnitsCategory = tapped;
    return DLtaUnitsRewardsTabViewAction{KindFor(tapped), selection.Category};
}

std::optional<DLtaUnitsRewardsTabViewAction> SelectRankingsCategory(Selection& selection,
                                                                    LtaRankingsCategory tapped) {
    if (selection.RankingsCategory == tapped) {
        return std::nullopt;
    }
    selection.RankingsCategory = tapped;
    return DLtaUnitsRewardsTabViewAction{KindFor(selection.Category, tapped), selection.Category};
}

// Cases that return early leave the selection as it was, except the two lists, which write it
// first. Only the six board kinds get past the switch.
Reaction React(Selection& selection, const DLtaUnitsRewardsTabViewAction& action, bool leaderboardAvailable,
               bool inClub) {
    const bool fromBoard = IsRankingCategory(action.PreviousCategory);
    switch (action.ActionType) {
        case Kind::UnitListAutoClosed:
            return {.CloseTabPopup = true};
        case Kind::ShowUnitList:
        case Kind::ShowSpellList:
            selection.Category = LtaTabCategory::Units;
            selection.UnitsCategory =
                action.ActionType == Kind::ShowSpellList ? LtaUnitsCategory::Spells : LtaUnitsCategory::Units;
            // The collection opens only on arrival from a board; going from units to spells just
            // changes the stored sub-tab.
            return {.OpenCollection = action.PreviousCategory != LtaTabCategory::Units};
        case Kind::TabViewClose:
            return {};
        default:
            break;
    }
    const auto kind = static_cast<int>(action.ActionType);
    // Relies on the order of the enum: the three rankings kinds are 3 to 5 and the three rewards
    // kinds 6 to 8. Moving an enumerator or adding one between them can change which page is
    // chosen.
    const bool rankings = kind <= static_cast<int>(Kind::ShowClubRankings);
    LtaTabCategory category = LtaTabCategory::Global;
    if (action.ActionType == Kind::ShowContestGroupRankings ||
        action.ActionType == Kind::ShowContestGroupRewards) {
        category = LtaTabCategory::Contest;
    } else if (action.ActionType == Kind::ShowClubRankings || action.ActionType == Kind::ShowClubRewards) {
        // Returns before the selection is written, so a player without a club keeps the tab shown
        // before.
        if (!inClub) {
            return {.EnterClubList = true};
        }
        category = LtaTabCategory::Club;
    }
    selection.Category = category;
    // A rankings kind still ends on Rewards when the leaderboard is unavailable. Unlike
    // DefaultRankings, this replaces the stored page.
    selection.RankingsCategory =
        leaderboardAvailable && rankings ? LtaRankingsCategory::LeaderBoard : LtaRankingsCategory::Rewards;
    return {.OpenLeaderboard = !fromBoard};
}

namespace {

// The kinds that close both pickers alike. Each list's own kind is left to the two callers, which
// add the opposite list: ShowSpellList closes the unit picker and ShowUnitList the spell picker.
bool ClosesAnyPicker(Kind kind) {
    switch (kind) {
        case Kind::ShowGlobalRankings:
        case Kind::ShowContestGroupRankings:
        case Kind::ShowGlobalRewards:
        case Kind::ShowContestGroupRewards:
        case Kind::TabViewClose:
            return true;
        case Kind::UnitListAutoClosed:
        case Kind::ShowUnitList:
        case Kind::ShowSpellList:
        case Kind::ShowClubRankings:
        case Kind::ShowClubRewards:
            return false;
    }
    return false;
}

}  // namespace

bool ClosesUnitPicker(Kind kind) {
    return kind == Kind::ShowSpellList || ClosesAnyPicker(kind);
}

bool ClosesSpellPicker(Kind kind) {
    return kind == Kind::ShowUnitList || ClosesAnyPicker(kind);
}

std::optional<Selection> LobbyButtonSelection(
    DLtaPvpLobbyViewAction::Type button, const std::function<std::optional<LtaTabCategory>()>& firstBoard) {
    using Button = DLtaPvpLobbyViewAction::Type;
    switch (button) {
        case Button::Units:
            return Selection{.Category = LtaTabCategory::Units, .UnitsCategory = LtaUnitsCategory::Units};
        case Button::Rewards:
        case Button::LeaderBoards: {
            const LtaRankingsCategory rankings =
                button == Button::Rewards ? LtaRankingsCategory::Rewards : LtaRankingsCategory::LeaderBoard;
            // An engaged firstBoard function is required here, as calling an empty std::function
            // throws.
            if (const std::optional<LtaTabCategory> board = firstBoard()) {
                return Selection{.Category = *board, .RankingsCategory = rankings};
            }
            // The wanted page is stored although Units opens, so a later tap on a board through
            // SelectCategory lands on it.
            return Selection{.Category = LtaTabCategory::Units,
                             .UnitsCategory = LtaUnitsCategory::Units,
                             .RankingsCategory = rankings};
        }
        case Button::ActiveMutators:
        case Button::Enter:
        case Button::Emotes:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Taviolo::LtaUnitsRewardsTabRules
