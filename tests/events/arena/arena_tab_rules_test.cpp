/*
 * Runs the arena's tab rules on plain values, without widgets or a server. A Selection carries the
 * state: a category plus a stored page for units and one for rankings. The Select functions change
 * it and hand back an action to announce, React applies such an action to a Selection and tells
 * what to open or close, and LobbyButtonSelection makes a Selection from a tapped button. The
 * value streamed after an expectation helps to find the failing row.
 */
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "events/arena/model/lta_units_rewards_tab_rules.h"

namespace Taviolo {
namespace {

using namespace LtaUnitsRewardsTabRules;
using Cat = LtaTabCategory;
using Units = LtaUnitsCategory;
using Ranks = LtaRankingsCategory;

// Text that does not parse fails the test but still returns a message, because gtest's ASSERT
// macros cannot be used in a function that returns a value.
Serverproto::LeaderboardChallengeDefinition Definition(const std::string& text) {
    Serverproto::LeaderboardChallengeDefinition definition;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &definition));
    return definition;
}

// A board tab needs more than an empty message: Global and Club count only when their rewards list
// has an entry, while Contest needs only personal_rewards to be present. The Units tab does not
// depend on the challenge's rewards.
TEST(ArenaTabRulesTest, CategoryTabsFollowTheChallengesRewards) {
    struct Case {
        const char* Text;
        bool Global, Club, Contest;
    };
    const Case cases[] = {
        {"", false, false, false},
        {"global_rewards {} club_global_rewards {}", false, false, false},
        {"global_rewards {rewards {min_rank: 10}}", true, false, false},
        {"club_global_rewards {rewards {}}", false, true, false},
        {"personal_rewards {}", false, false, true},
        {"global_rewards {rewards {}} club_global_rewards {rewards {}} personal_rewards {}", true, true,
         true},
    };
    for (const Case& c : cases) {
        const auto definition = Definition(c.Text);
        const Availability available = GetAvailability(&definition);
        EXPECT_EQ(available.Has(Cat::Global), c.Global) << c.Text;
        EXPECT_EQ(available.Has(Cat::Club), c.Club) << c.Text;
        EXPECT_EQ(available.Has(Cat::Contest), c.Contest) << c.Text;
        EXPECT_TRUE(available.Has(Cat::Units)) << c.Text;
    }
    const Availability none = GetAvailability(nullptr);
    EXPECT_FALSE(none.Global || none.Club || none.Contest);
}

// One selection goes through the whole sequence, so each step relies on the category and pages
// left by the steps before it; moving a call changes what the later ones must expect.
TEST(ArenaTabRulesTest, CategoryTapsAnnounceTheNewPageWithThePreviousCategory) {
    Selection selection{.Category = Cat::Units};
    auto action = SelectCategory(selection, Cat::Global, true);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->ActionType, Kind::ShowGlobalRankings);
    EXPECT_EQ(action->PreviousCategory, Cat::Units);
    EXPECT_EQ(selection.RankingsCategory, Ranks::LeaderBoard);

    // The stored page is kept across boards.
    ASSERT_TRUE(SelectRankingsCategory(selection, Ranks::Rewards));
    action = SelectCategory(selection, Cat::Contest, true);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->ActionType, Kind::ShowContestGroupRewards);
    EXPECT_EQ(action->PreviousCategory, Cat::Global);

    // Tapping the current tab again announces nothing.
    EXPECT_FALSE(SelectCategory(selection, Cat::Contest, true));
    EXPECT_FALSE(SelectRankingsCategory(selection, Ranks::Rewards));

    action = SelectCategory(selection, Cat::Units, true);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->ActionType, Kind::ShowUnitList);
    EXPECT_EQ(action->PreviousCategory, Cat::Contest);
    // Opening the Units category without a stored page already counts as being on Units::Units, so
    // naming that page again is no change.
    EXPECT_FALSE(SelectUnitsCategory(selection, Units::Units));
    action = SelectUnitsCategory(selection, Units::Spells);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->ActionType, Kind::ShowSpellList);
    EXPECT_EQ(action->PreviousCategory, Cat::Units);

    // While the board is hidden a board without a stored page opens on its rewards.
    Selection hidden{.Category = Cat::Units};
    // A new selection is needed here: the first one already stores Rewards, and would open on it
    // even if the board were shown.
    action = SelectCategory(hidden, Cat::Club, false);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->ActionType, Kind::ShowClubRewards);
}

// Each table row starts on Units with no stored page, and React must both move the selection and
// report only the openings still needed. Going from Units to a board opens the leaderboard, while
// going from one board to another leaves it as it is.
TEST(ArenaTabRulesTest, ThePopupOpensOnlyWhatIsNotAlreadyOpen) {
    struct Case {
        Kind Type;
        Cat Previous;
        bool LeaderboardAvailable;
        bool InClub;
        Reaction Expected;
        Cat Category;
        std::optional<Ranks> Rankings;
    };
    // The third row asks for the contest rankings while no leaderboard is available, so the page
    // becomes Rewards instead. A club action from a player without a club asks for the club list
    // and leaves the selection on Units with no rankings page. The two closing kinds do not move
    // the selection either.
    const Case cases[] = {
        {Kind::ShowGlobalRankings, Cat::Contest, true, false, {}, Cat::Global, Ranks::LeaderBoard},
        {Kind::ShowGlobalRankings,
         Cat::Units,
         true,
         false,
         {.OpenLeaderboard = true},
         Cat::Global,
         Ranks::LeaderBoard},
        {Kind::ShowContestGroupRankings,
         Cat::Units,
         false,
         false,
         {.OpenLeaderboard = true},
         Cat::Contest,
         Ranks::Rewards},
        {Kind::ShowContestGroupRewards, Cat::Global, true, false, {}, Cat::Contest, Ranks::Rewards},
        {Kind::ShowClubRankings,
         Cat::Units,
         true,
         true,
         {.OpenLeaderboard = true},
         Cat::Club,
         Ranks::LeaderBoard},
        {Kind::ShowClubRewards, Cat::Global, true, false, {.EnterClubList = true}, Cat::Units, std::nullopt},
        {Kind::ShowUnitList, Cat::Global, true, false, {.OpenCollection = true}, Cat::Units, std::nullopt},
        {Kind::ShowSpellList, Cat::Units, true, false, {}, Cat::Units, std::nullopt},
        {Kind::UnitListAutoClosed,
         Cat::Units,
         true,
         false,
         {.CloseTabPopup = true},
         Cat::Units,
         std::nullopt},
        {Kind::TabViewClose, Cat::Global, true, false, {}, Cat::Units, std::nullopt},
    };
    for (const Case& c : cases) {
        Selection selection{.Category = Cat::Units};
        const Reaction reaction = React(selection, {c.Type, c.Previous}, c.LeaderboardAvailable, c.InClub);
        const auto label = static_cast<int>(c.Type);
        EXPECT_EQ(reaction.CloseTabPopup, c.Expected.CloseTabPopup) << label;
        EXPECT_EQ(reaction.OpenLeaderboard, c.Expected.OpenLeaderboard) << label;
        EXPECT_EQ(reaction.OpenCollection, c.Expected.OpenCollection) << label;
        EXPECT_EQ(reaction.EnterClubList, c.Expected.EnterClubList) << label;
        EXPECT_EQ(selection.Category, c.Category) << label;
        EXPECT_EQ(selection.RankingsCategory, c.Rankings) << label;
    }
    // The table does not compare the units page, so the spell list's effect on it is checked
    // apart.
    Selection spells{};
    React(spells, {Kind::ShowSpellList, Cat::Global}, true, false);
    EXPECT_EQ(spells.UnitsCategory, Units::Spells);
}

// The first board is passed as a function, so that it can stay uncalled for buttons that do not
// need it. Units opens without asking for a board, and Emotes, ActiveMutators and Enter yield no
// selection at all.
TEST(ArenaTabRulesTest, LobbyButtonsOpenTheirPageOfTheFirstBoardOrTheUnits) {
    using Button = DLtaPvpLobbyViewAction::Type;
    struct Case {
        Button Tapped;
        std::optional<Cat> FirstBoard;
        std::optional<Selection> Expected;
        bool AsksForTheBoard;
    };
    const Case cases[] = {
        {Button::Units, Cat::Club, Selection{Cat::Units, Units::Units, std::nullopt}, false},
        {Button::Rewards, Cat::Club, Selection{Cat::Club, std::nullopt, Ranks::Rewards}, true},
        {Button::LeaderBoards, Cat::Contest, Selection{Cat::Contest, std::nullopt, Ranks::LeaderBoard}, true},
        // An arena without boards still opens, on its units, with the page the button named.
        {Button::Rewards, std::nullopt, Selection{Cat::Units, Units::Units, Ranks::Rewards}, true},
        {Button::LeaderBoards, std::nullopt, Selection{Cat::Units, Units::Units, Ranks::LeaderBoard}, true},
        {Button::Emotes, Cat::Global, std::nullopt, false},
        {Button::ActiveMutators, Cat::Global, std::nullopt, false},
        {Button::Enter, Cat::Global, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The lambda sets this through its reference capture; it is declared inside the loop so
        // that one row's call does not count for the next.
        bool asked = false;
        const auto selection = LobbyButtonSelection(c.Tapped, [&] {
            asked = true;
            return c.FirstBoard;
        });
        const auto tapped = static_cast<int>(c.Tapped);
        EXPECT_EQ(asked, c.AsksForTheBoard) << tapped;
        // Once this holds, a filled selection means a filled expectation too, so both can be
        // dereferenced below.
        ASSERT_EQ(selection.has_value(), c.Expected.has_value()) << tapped;
        if (selection) {
            EXPECT_EQ(selection->Category, c.Expected->Category) << tapped;
            EXPECT_EQ(selection->UnitsCategory, c.Expected->UnitsCategory) << tapped;
            EXPECT_EQ(selection->RankingsCategory, c.Expected->RankingsCategory) << tapped;
        }
    }
}

TEST(ArenaTabRulesTest, ThePickersGiveWayToTheOtherListAndToTheGlobalAndContestBoards) {
    struct Case {
        Kind Announced;
        bool ClosesUnits, ClosesSpells;
    };
    // ShowUnitList closes only the spell picker and ShowSpellList only the unit picker, so the
    // list being shown stays open. The club kinds and UnitListAutoClosed close neither, and
    // TabViewClose closes both.
    const Case cases[] = {
        {Kind::UnitListAutoClosed, false, false},     {Kind::ShowUnitList, false, true},
        {Kind::ShowSpellList, true, false},           {Kind::ShowGlobalRankings, true, true},
        {Kind::ShowContestGroupRankings, true, true}, {Kind::ShowClubRankings, false, false},
        {Kind::ShowGlobalRewards, true, true},        {Kind::ShowContestGroupRewards, true, true},
        {Kind::ShowClubRewards, false, false},        {Kind::TabViewClose, true, true},
    };
    for (const Case& c : cases) {
        const auto kind = static_cast<int>(c.Announced);
        EXPECT_EQ(ClosesUnitPicker(c.Announced), c.ClosesUnits) << kind;
        EXPECT_EQ(ClosesSpellPicker(c.Announced), c.ClosesSpells) << kind;
    }
}

}  // namespace
}  // namespace Taviolo
