// Every screen and popup of the tour, with game data damaged in one way throughout: references that name
// nothing, rows that lead back to themselves, rows without their lists, tables without rows. The game logs
// what it misses and goes on: nothing throws, and the tour comes home from every stop.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/tutorial/tutorial_battle_game_state.h"
#include "home/screen/home_game_state.h"
#include "support/battle_journey.h"
#include "support/double_tap.h"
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

namespace Taviolo {
namespace {

// Every button of what each widget of home opens, on game data whose references name nothing or their own
// row, or whose choices among names name none, tapped twice 0.1 s apart as the double taps take them, and
// again one level into the rows of the lists that they bring (a where-to-find row's Go, a tile's details, a
// reward's row): none may be silent. A control that the data leaves with nowhere to lead and nothing to do
// is hidden, or it is greyed or locked and says why when tapped. CI plays a few widgets, each on one file;
// `scripts/soak` plays every widget on every such file, told how many home shows: HOSTILE_BUTTON_STOPS=N.

/// The files that leave a control an id or a kind that leads nowhere.
constexpr std::string_view DEAD_ENDS[] = {
    "every reference names nothing",
    "every reference names its own row",
    "every choice among names names none",
    "the player's variant has rows whose references name nothing",
};

/// The widgets of home that CI takes, each on the file of the same place in `DEAD_ENDS`.
constexpr int SAMPLED_STOPS[] = {7, 21, 18, 9};

struct DeadEndStop {
    HostileGamedataKind Kind;
    /// The widget of home, by its place in the tour.
    int Stop = 0;
};

void PrintTo(const DeadEndStop& stop, std::ostream* out) {
    *out << stop.Kind.Name << ", widget " << stop.Stop;
}

std::vector<DeadEndStop> DeadEndStops() {
    std::vector<HostileGamedataKind> kinds;
    for (const std::string_view name : DEAD_ENDS) {
        const auto kind = std::ranges::find(HostileGamedataKinds(), name, &HostileGamedataKind::Name);
        if (kind != HostileGamedataKinds().end()) {
            kinds.push_back(*kind);
        }
    }
    std::vector<DeadEndStop> stops;
    if (const char* count = std::getenv("HOSTILE_BUTTON_STOPS")) {
        for (const HostileGamedataKind& kind : kinds) {
            for (int stop = 0; stop < std::stoi(count); ++stop) {
                stops.push_back({kind, stop});
            }
        }
        return stops;
    }
    for (size_t index = 0; index < kinds.size() && index < std::size(SAMPLED_STOPS); ++index) {
        stops.push_back({kinds[index], SAMPLED_STOPS[index]});
    }
    return stops;
}

class DeadEndButtons : public DoubleTap, public testing::WithParamInterface<DeadEndStop> {
protected:
    /// Starts the tour on the file and plays the widget in that way; skips where home shows no such widget.
    void Play(Way way) {
        StartTourOn(GetParam().Kind);
        const std::vector<std::string> stops = ScreenTour::Stops();
        if (std::cmp_greater_equal(GetParam().Stop, stops.size())) {
            GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
        }
        PlayStop(stops[GetParam().Stop], way);
        EXPECT_THAT(Exceptions(), IsEmpty());
    }
};

TEST_P(DeadEndButtons, EveryButtonOfWhatAWidgetOfHomeOpensIsHeard) {
    Play(Way::TwiceQuickly);
}

TEST_P(DeadEndButtons, EveryButtonOfARowOfWhatItOpensIsHeard) {
    Play(Way::RowsOfWhatItOpens);
}

INSTANTIATE_TEST_SUITE_P(Gamedata, DeadEndButtons, testing::ValuesIn(DeadEndStops()),
                         [](const testing::TestParamInfo<DeadEndStop>& info) {
                             return CaseNameOf(info.param.Kind) + "_Widget_" +
                                    std::to_string(info.param.Stop);
                         });

}  // namespace
}  // namespace Taviolo
