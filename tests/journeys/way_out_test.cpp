// Every way in from home, by its widgets and by the game's links, leaves the player on a screen with a way
// out and something on it: for a new player, whose features are still locked, and for a seasoned one; also
// between seasons, with the first call of a screen failing, and for links to what the game does not hold.
//
// CI plays the tour at level 3, where friends, inbox and chat have just opened and clubs are still locked,
// and at level 30; every button of what a sample of home's widgets opens, and every link, at level 3.
// WAY_OUT_LEVEL=N plays them all at that level instead; WAY_OUT_STOPS=N takes the first N widgets of home.

#include <cstdlib>
#include <set>
#include <utility>

#include "app/model/deep_link_actions.h"
#include "engine/ui/selectable.h"
#include "home/screen/home_game_state.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using Location = Gamedata::DeepLinkLocation;
using testing::Contains;
using testing::HasSubstr;

constexpr int NEW_PLAYER_LEVEL = 3;
constexpr int SEASONED_LEVEL = 30;
constexpr int MAX_BACK_PRESSES = 8;
constexpr int CI_STOPS = 3;
constexpr double BETWEEN_SEASONS_DAYS = 48;
constexpr int SAMPLE_EVERY = 5;

class WayOut : public ScreenTour {
protected:
    void StartAt(int level) {
        // Screens still to come are refused with an error.
        AllowErrors();
        const char* asked = std::getenv("WAY_OUT_LEVEL");
        SetLevel(asked != nullptr ? std::stoi(asked) : level);
        StartAtHome();
    }

    void BackHome() {
        for (int press = 0; press < MAX_BACK_PRESSES && !IsIn<HomeGameState>(); ++press) {
            User().PressBack();
            Settle();
        }
        if (!IsIn<HomeGameState>()) {
            Restart();
        }
    }
};

class WayOutAtLevel : public WayOut, public testing::WithParamInterface<int> {};

TEST_P(WayOutAtLevel, EveryWidgetOfHomeLeadsWhereThePlayerCanGoOn) {
    StartAt(GetParam());
    PlayRound([this](const std::string& path) { ExpectAWayOut(path); });
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Home, WayOutAtLevel, testing::Values(NEW_PLAYER_LEVEL, SEASONED_LEVEL),
                         [](const testing::TestParamInfo<int>& info) {
                             return Format("Level{0}", info.param);
                         });

/// The sample season and its events are over, and the next season is still a week away.
TEST_F(WayOut, BetweenSeasonsEveryWidgetOfHomeLeadsWhereThePlayerCanGoOn) {
    StartAt(SEASONED_LEVEL);
    Skip(TimeSpan::FromDays(BETWEEN_SEASONS_DAYS));
    Restart();
    PlayRound([this](const std::string& path) { ExpectAWayOut(path); });
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

/// Each widget of home again with the first call that what it opens makes failing, as a server in trouble
/// answers: the screen that the error leaves must still show something and lead out.
TEST_F(WayOut, EveryWidgetOfHomeWhoseFirstCallFailsLeadsWhereThePlayerCanGoOn) {
    StartAt(SEASONED_LEVEL);
    for (const std::string& stop : Stops()) {
        SCOPED_TRACE(stop);
        std::vector<std::string> calls;
        Server().ClearCalls();
        Visit(stop, [&](const std::string&) { calls = Server().Calls(); });
        ASSERT_FALSE(HasFatalFailure());
        if (calls.empty()) {
            continue;
        }
        Server().Inject(calls.front(), Fault::Fail(Serverproto::Error));
        Reopen(stop);
        ASSERT_FALSE(HasFatalFailure());
        ExpectAWayOut(Format("{0}, with {1} failing,", stop, calls.front()));
        Server().ClearFaults();
        ComeHome(stop);
    }
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

/// One widget of home a case, and then every button of what it opens, each on that screen as it first showed.
class WayOutOneTapDeeper : public WayOut, public testing::WithParamInterface<int> {};

TEST_P(WayOutOneTapDeeper, EveryButtonOfWhatAWidgetOfHomeOpensLeadsWhereThePlayerCanGoOn) {
    StartAt(NEW_PLAYER_LEVEL);
    const std::vector<std::string> stops = Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    const std::string& stop = stops[GetParam()];
    SCOPED_TRACE(stop);
    const std::vector<std::string> keys = ButtonsThatItBrings(stop);
    ASSERT_FALSE(HasFatalFailure());
    for (size_t index = 0; index < keys.size(); ++index) {
        if (index > 0) {
            Reopen(stop);
            ASSERT_FALSE(HasFatalFailure());
        }
        // A button that shows only before another's tap, such as a claim that has been claimed.
        if (const Ref<Selectable> button = ButtonAt(keys[index])) {
            User().Tap(button);
            Settle();
            ExpectAWayOut(Format("{0} of what {1} opens", keys[index], stop));
        }
    }
    ComeHome(stop);
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

/// The widgets of home to take, by their places in the tour: a spread, or WAY_OUT_STOPS=N for all of them.
std::vector<int> DeeperStops() {
    const char* count = std::getenv("WAY_OUT_STOPS");
    std::vector<int> stops;
    for (int stop = 0; stop < (count != nullptr ? std::stoi(count) : CI_STOPS); ++stop) {
        stops.push_back(count != nullptr ? stop : stop * SAMPLE_EVERY);
    }
    return stops;
}

INSTANTIATE_TEST_SUITE_P(Home, WayOutOneTapDeeper, testing::ValuesIn(DeeperStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

TEST_F(WayOut, EveryLinkOfTheGameLeadsANewPlayerWhereTheyCanGoOn) {
    StartAt(NEW_PLAYER_LEVEL);
    for (const Location location : Gamedata::EnumValuesDeepLinkLocation()) {
        if (location == Location::INVALID) {
            continue;
        }
        const std::string name = Gamedata::EnumNameDeepLinkLocation(location);
        SCOPED_TRACE(name);
        // As a daily task's or an inbox entry's Go button follows it, saying why where it is locked.
        Dispatch(DDeepLinkAction{location, "", true});
        Settle();
        ExpectAWayOut("the link to " + name);
        BackHome();
        Dispatch(DDeepLinkUriAction{"taviolo://deeplink/" + name});
        Settle();
        ExpectAWayOut("taviolo://deeplink/" + name);
        BackHome();
    }
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

/// Links that name what the game does not hold, or no longer: an event that is over, a tower, a tab, a unit.
TEST_F(WayOut, EveryLinkToSomethingThatIsNotThereLeadsWhereThePlayerCanGoOn) {
    StartAt(SEASONED_LEVEL);
    for (const Location location : Gamedata::EnumValuesDeepLinkLocation()) {
        if (location == Location::INVALID) {
            continue;
        }
        const std::string name = Gamedata::EnumNameDeepLinkLocation(location);
        for (const std::string absent : {"987654", "987654/321", "0"}) {
            const std::string link = Format("taviolo://deeplink/{0}?{1}", name, absent);
            SCOPED_TRACE(link);
            Dispatch(DDeepLinkAction{location, absent, true});
            Settle();
            ExpectAWayOut(link);
            BackHome();
        }
    }
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

/// A link that a control drawn before the content changed still follows, to what is not there: it is dropped
/// with a line in the log and the player stays home, except that the store opens at its first tab and the
/// events at their list, as they do for a link that names none.
TEST_F(WayOut, ALinkToWhatIsNotThereIsDroppedWithALineInTheLog) {
    SetLevel(SEASONED_LEVEL);
    // A unit of the game data that the player does not own has no stones' screen.
    std::string notOwned;
    Server().Edit([&notOwned](World& world) {
        auto& units = *world.Player().mutable_unit_inventory();
        ASSERT_FALSE(units.empty());
        notOwned = std::to_string(units.rbegin()->definition_id());
        units.RemoveLast();
    });
    StartAtHome();
    Log::SetLogLevel(LogCategory::DeepLink, LogLevel::Info);
    const struct {
        Location Where;
        std::string SubLocation;
        const char* Told;
        bool Opens;
    } cases[] = {
        {Location::UnitDetails, "987654", "not there: unit", false},
        {Location::UnitAbilityUpgrade, "987654:1", "not there: unit", false},
        {Location::ThaumarStone, "987654", "not there: owned unit", false},
        {Location::ThaumarStone, notOwned, "not there: owned unit", false},
        {Location::SpellUpgrade, "987654", "not there: spell", false},
        {Location::Campaign, "987654:0", "Campaign deep link had invalid params", false},
        {Location::Store, "987654", "not there: offer", true},
        {Location::StoreTab, "987654", "not there: store tab", true},
        {Location::ScheduledEvents, "987654", "not there: event", true},
    };
    for (const auto& test : cases) {
        const std::string link =
            Format("{0} {1}", Gamedata::EnumNameDeepLinkLocation(test.Where), test.SubLocation);
        SCOPED_TRACE(link);
        std::vector<std::string> lines;
        {
            const LogHook hook([&lines](LogSeverity, std::string_view text) { lines.emplace_back(text); });
            Dispatch(DDeepLinkAction{test.Where, test.SubLocation, true});
            Settle();
        }
        EXPECT_THAT(lines, Contains(HasSubstr(test.Told)));
        EXPECT_NE(IsIn<HomeGameState>(), test.Opens);
        if (test.Opens) {
            ExpectAWayOut(link);
        }
        BackHome();
    }
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo
