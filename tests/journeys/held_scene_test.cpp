// Each place that downloads its scene before it shows, entered while the download is held part way and the
// player taps meanwhile, and then the download finishes, is cut, or is lost; or entered while its scene is
// slow to load from the bundle (`HeldScenes` in tests/support/held_scene.h says what is expected). CI plays a
// sample, the main places one way each; `scripts/soak` plays every place in every way with every end:
// HELD_SCENES=all. HELD_SCENE=PLACE|WAY|END plays one case again, as a failure names it.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/strings.h"
#include "support/double_tap.h"
#include "support/held_scene.h"

namespace Taviolo {
namespace {

using Way = HeldScenes::Way;
using End = HeldScenes::End;

struct Case {
    std::string Place;
    Way How{};
    End Ends{};
};

std::string DescribeCase(const Case& held) {
    return Format("{0}|{1}|{2}", held.Place, HeldScenes::NameOf(held.How), HeldScenes::NameOf(held.Ends));
}

void PrintTo(const Case& held, std::ostream* out) {
    *out << DescribeCase(held);
}

template <class Value, size_t COUNT>
Value Named(const std::array<KindName<Value>, COUNT>& names, std::string_view name) {
    if (const std::optional<Value> value = KindNamed(names, name)) {
        return *value;
    }
    throw std::invalid_argument(Format("No way or end is named {0}", name));
}

/// The main places, one way each, and each end at least once.
std::vector<Case> Sample() {
    return {
        {"Home", Way::TapsTwice, End::Finishes},
        {"Showroom", Way::TurnsTheWindow, End::IsCut},
        {"CampaignMap", Way::PressesBack, End::Finishes},
        {"BattleStage", Way::TapsAnotherButton, End::Finishes},
        {"ExpeditionFloors", Way::TapsTwice, End::IsCut},
        {"ClubWar", Way::TurnsTheWindow, End::Finishes},
        {"Showroom", Way::PressesBack, End::IsLost},
        {"ThaumarStone", Way::TapsTwice, End::IsLost},
        {"ExpeditionGate", Way::TapsAnotherButton, End::Finishes},
        {"CampaignMap", Way::TapsTwice, End::LoadIsSlow},
        {"SquadScreen", Way::PressesBack, End::LoadIsSlow},
        {"Home", Way::LeavesTheApp, End::IsCut},
    };
}

std::vector<Case> Cases() {
    if (const char* one = std::getenv("HELD_SCENE")) {
        const std::vector<std::string> fields = Strings::Split(one, "|");
        if (fields.size() != 3) {
            throw std::invalid_argument(
                Format("A case is PLACE|WAY|END, such as Home|TapsTwice|IsCut: {0}", one));
        }
        HeldScenes::PlaceNamed(fields[0]);
        return {
            {fields[0], Named(HeldScenes::WAY_NAMES, fields[1]), Named(HeldScenes::END_NAMES, fields[2])}};
    }
    const char* all = std::getenv("HELD_SCENES");
    if (all == nullptr || std::string_view(all) != "all") {
        return Sample();
    }
    std::vector<Case> cases;
    for (const HeldScenes::Place& place : HeldScenes::Places()) {
        for (const KindName<Way>& way : HeldScenes::WAY_NAMES) {
            for (const KindName<End>& end : HeldScenes::END_NAMES) {
                cases.push_back({place.Name, way.What, end.What});
            }
        }
    }
    return cases;
}

class HeldSceneSweep : public HeldScenes, public testing::WithParamInterface<Case> {};

TEST_P(HeldSceneSweep, ShowsOneSceneWhereThePlayerIs) {
    const Case& held = GetParam();
    SCOPED_TRACE("HELD_SCENE=" + DescribeCase(held));
    PlayHeld(PlaceNamed(held.Place), held.How, held.Ends);
}

INSTANTIATE_TEST_SUITE_P(Held, HeldSceneSweep, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return info.param.Place + "_" + std::string(HeldScenes::NameOf(info.param.How)) +
                                    "_" + std::string(HeldScenes::NameOf(info.param.Ends));
                         });

/// The widgets of home to take, by number, or by the end of their paths: in CI those that lead to the units,
/// the towers and the battles; every one with HELD_TOUR_STOPS=N; one with HELD_TOUR_STOP=N.
std::vector<std::string> TourStops() {
    if (const char* one = std::getenv("HELD_TOUR_STOP")) {
        return {one};
    }
    if (const char* count = std::getenv("HELD_TOUR_STOPS")) {
        std::vector<std::string> stops;
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(std::to_string(stop));
        }
        return stops;
    }
    return {"InventoryButton", "TowerButton", "BattleButton"};
}

class HeldUnderHome : public DoubleTap, public testing::WithParamInterface<std::string> {};

// Every button of what a widget of home opens, tapped twice while the download of the scene that it asks for
// is held part way.
TEST_P(HeldUnderHome, EachSceneOfWhatAWidgetOpensLoadsOnce) {
    SCOPED_TRACE("HELD_TOUR_STOP=" + GetParam());
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    const bool isNumber =
        std::ranges::all_of(GetParam(), [](char digit) { return std::isdigit(digit) != 0; });
    std::string stop;
    if (isNumber) {
        if (std::cmp_greater_equal(std::stoi(GetParam()), stops.size())) {
            GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
        }
        stop = stops[std::stoul(GetParam())];
    } else {
        const auto named =
            std::ranges::find_if(stops, [&](const std::string& path) { return path.ends_with(GetParam()); });
        ASSERT_NE(named, stops.end()) << "Home shows no " << GetParam() << ". " << DescribeScreen();
        stop = *named;
    }
    PlayStop(stop, Way::TwiceWhileItsSceneIsHeld);
}

INSTANTIATE_TEST_SUITE_P(Home, HeldUnderHome, testing::ValuesIn(TourStops()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Taviolo
