// Every screen and popup of the tour, with game data damaged in one way throughout: references that name
// nothing, rows that lead back to themselves, rows without their lists, tables without rows. The game logs
// what it misses and goes on: nothing throws, and the tour comes home from every stop.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "app/tutorial/tutorial_battle_game_state.h"
#include "home/screen/home_game_state.h"
#include "support/battle_journey.h"
#include "support/far_numbers.h"
#include "support/hostile_gamedata.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class HostileGamedataTour : public ScreenTour, public testing::WithParamInterface<HostileGamedataKind> {};

/// Files whose numbers are the sample's, reordered, made smaller or left as they were: a number past the
/// largest int on a screen of theirs is a difference of two of them that wrapped below zero. Only the files
/// of numbers at their type's ends hold such numbers of their own.
bool KeepsTheNumbersSmall(std::string_view name) {
    return name != "every number is the largest of its type" &&
           name != "every number is the smallest of its type";
}

/// The player is in the variant that the files of a damaged variant damage.
void JoinTheHostileVariant(Sandbox::Server& server) {
    server.Edit([](Sandbox::World& world) { world.Player().add_variant_ids(HOSTILE_VARIANT); });
}

TEST_P(HostileGamedataTour, EveryStopIsReachedAndLeftWithoutAThrowOrANumberBelowZero) {
    Server().ServeOtherGamedata(GetParam().File());
    JoinTheHostileVariant(Server());
    // A unit or an item that the data does not define is not the client's to show.
    ShowsLessThanIsKept();
    // What the data misses is logged as an error.
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    std::vector<std::string> thrown;
    std::set<std::string> belowZero;
    const std::vector<std::string> visited = PlayRound([&](const std::string& stop) {
        Settle();
        // A count of the data cut narrower than its type shows below zero.
        for (const std::string& text : NumbersBelowZero(Texts())) {
            belowZero.insert(stop + " > " + text);
        }
        if (KeepsTheNumbersSmall(GetParam().Name)) {
            for (const std::string& text : NumbersPastTheLargestInt(Texts())) {
                belowZero.insert(stop + " > " + text);
            }
        }
        for (const std::string& exception : Exceptions()) {
            if (std::ranges::find(thrown, stop + " > " + exception) == thrown.end()) {
                thrown.push_back(stop + " > " + exception);
            }
        }
    });
    EXPECT_FALSE(HasFatalFailure());
    EXPECT_THAT(visited, Not(IsEmpty()));
    EXPECT_THAT(Exceptions(), IsEmpty()) << testing::PrintToString(thrown);
    EXPECT_THAT(belowZero, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileGamedataTour, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

// A battle fought to its end on each kind of damaged game data: the units, cards, bars and hints that the
// data leaves out are missed and logged, and nothing throws.
class HostileGamedataBattle : public BattleJourney,
                              public testing::WithParamInterface<HostileGamedataKind> {};

TEST_P(HostileGamedataBattle, IsFoughtToItsEndWithoutAThrow) {
    Server().ServeOtherGamedata(GetParam().File());
    JoinTheHostileVariant(Server());
    ShowsLessThanIsKept();
    AllowErrors();
    StartBattle({});
    FightToTheEnd();
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileGamedataBattle, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

// Constants whose first battle is missing, names no campaign or one that the data lacks: there is no first
// battle to fight, and a player who has not fought one goes home rather than wait for good at the server's
// refusal.
class GamedataWithoutAFirstBattle : public Journey, public testing::WithParamInterface<std::string_view> {};

TEST_P(GamedataWithoutAFirstBattle, StartsAtHome) {
    nlohmann::json sample = nlohmann::json::parse(SampleGamedataJson());
    nlohmann::json& constants = sample["constants"][0];
    if (GetParam() == "absent") {
        constants.erase("tutorial_battle");
    } else if (GetParam() == "nameless") {
        constants["tutorial_battle"].erase("campaign");
    } else {
        constants["tutorial_battle"]["campaign"] = ID_OF_NOTHING;
    }
    Server().ServeOtherGamedata(CompileGamedata(sample.dump()));
    AllowErrors();
    StartAtHome();
    EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("pve_battle_start")));
    EXPECT_THAT(Exceptions(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gamedata, GamedataWithoutAFirstBattle,
                         testing::Values("absent", "nameless", "dangling"));

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

// A new player's first start on each kind of damaged game data: past the intro as a guest, through the first
// battle that the data leaves (or none), its level-up, its victory and the name, to home.
class HostileGamedataFirstStart : public BattleJourney,
                                  public testing::WithParamInterface<HostileGamedataKind> {
protected:
    /// Taps between the first battle's end and home that the data may leave out.
    static constexpr int MAX_STEPS_HOME = 40;

    bool IsHome() const { return IsIn<HomeGameState>() && static_cast<bool>(View("HomeView")); }
};

TEST_P(HostileGamedataFirstStart, ANewPlayerFightsTheFirstBattleAndReachesHome) {
    Server().ServeOtherGamedata(GetParam().File());
    JoinTheHostileVariant(Server());
    ShowsLessThanIsKept();
    AllowErrors();
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitUntil([this] { return IsHome() || IsShowing("TitleView.TapToContinueButton"); },
              "home or the first battle");
    if (!IsHome()) {
        Tap("TitleView.TapToContinueButton");
        // Data without a first battle to play goes home.
        WaitUntil([this] { return IsHome() || IsIn<TutorialBattleGameState>(); }, "home or the first battle");
    }
    if (IsIn<TutorialBattleGameState>()) {
        ASSERT_TRUE(WaitForTurn());
        FightToTheEnd();
    }
    const char* const wayHome[] = {"PlayerLevelUpView.CloseHandlers[0]", "BattleVictoryView.ContinueButton",
                                   "AgeGateNameView.AcceptButton"};
    for (int step = 0; step < MAX_STEPS_HOME && !IsHome(); ++step) {
        Wait(0.5f);
        for (const char* button : wayHome) {
            if (IsShowing(button)) {
                Tap(button);
                break;
            }
        }
    }
    EXPECT_TRUE(IsHome()) << DescribeScreen();
    EXPECT_THAT(Exceptions(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileGamedataFirstStart, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
