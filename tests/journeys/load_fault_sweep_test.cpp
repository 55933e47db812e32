// Every screen of the tour of what home leads to, played again for each scene, bundle, template, picture and
// mesh that it loads, with that one load failing: missing, damaged, or so slow that a download's time-out
// passes. Each run must end where the player can go on: on a dialog, at home or on the screen itself, with no
// scrim left up, nothing out of reach, something shown and a way out of it, and no exception.
//
// The census lists what each stop of the tour loads, each from a start of its own; LOAD_SWEEP_CENSUS=FILE
// writes it there. CI plays a sample, and the stops of the tour from one start, to see that it loads each
// kind. `scripts/soak` plays every load of the census in each way, by naming its file:
// LOAD_SWEEP_CASES=FILE. LOAD_SWEEP_CASE=KIND|STOP|WHAT|NAME|FROM plays one case again, as a failure names
// it.

#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/assets/bundle_cache.h"
#include "engine/assets/content_faults.h"
#include "engine/core/enum.h"
#include "engine/core/strings.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/states/game_state_actions.h"
#include "home/screen/home_game_state.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using Kind = ContentFaults::Kind;
using What = ContentFaults::What;
using Load = ContentFaults::Load;

constexpr std::array SWEPT{Kind::Missing, Kind::Corrupt, Kind::Slow};
constexpr std::array WHATS{What::Bundle, What::Scene, What::Template, What::Picture, What::Mesh, What::Asset};
/// The stop that stands for home itself, entered again.
constexpr std::string_view HOME = "home";
constexpr int TOUR_LEVEL = 30;
constexpr int MAX_DIALOGS = 3;
constexpr int MAX_BACK_PRESSES = 8;
constexpr int NOT_FOUND = 404;

/// A kind of fault or of load by its enumerator's name, as the cases and the soak's lists spell it.
template <class Value>
std::string NameOf(Value value) {
    return std::string(Engine::EnumName(value));
}

template <class Value, size_t COUNT>
Value Named(const std::array<Value, COUNT>& values, std::string_view name) {
    for (const Value value : values) {
        if (NameOf(value) == name) {
            return value;
        }
    }
    throw std::invalid_argument(Format("No kind of fault or load is named {0}", name));
}

/// One load of one stop, failed in one way.
struct Case {
    Kind How{};
    std::string Stop;
    Load Loaded;
};

/// STOP|WHAT|NAME|FROM, where FROM says whether a bundle is downloaded or comes with the app.
std::string LineOf(const std::string& stop, const Load& load) {
    return Format("{0}|{1}|{2}|{3}", stop, NameOf(load.Is), load.Name, load.IsDownloaded ? "server" : "app");
}

std::pair<std::string, Load> ParseLine(const std::string& line) {
    const std::vector<std::string> fields = Strings::Split(line, "|");
    if (fields.size() != 4) {
        throw std::invalid_argument(
            "A load is STOP|WHAT|NAME|FROM, such as home|Bundle|ui_view_homeview|app: " + line);
    }
    return {fields[0],
            {.Name = fields[2], .Is = Named(WHATS, fields[1]), .IsDownloaded = fields[3] == "server"}};
}

std::string DescribeCase(const Case& sweptCase) {
    return NameOf(sweptCase.How) + "|" + LineOf(sweptCase.Stop, sweptCase.Loaded);
}

void PrintTo(const Case& sweptCase, std::ostream* out) {
    *out << DescribeCase(sweptCase);
}

/// Those that have found a fault, and one of each kind of load that the tour makes.
std::vector<Case> Sample() {
    const auto at = [](Kind how, std::string stop, What is, std::string name, bool isDownloaded = false) {
        return Case{how, std::move(stop), {.Name = std::move(name), .Is = is, .IsDownloaded = isDownloaded}};
    };
    return {
        at(Kind::Missing, std::string(HOME), What::Scene, "env_home_screen/home_screen"),
        at(Kind::Corrupt, std::string(HOME), What::Template, "ui_view_homeview/HomeView"),
        at(Kind::Slow, std::string(HOME), What::Bundle, "ui_view_homeview"),
        at(Kind::Missing, "ChatPreviewView/Rect/Strip/ChatButton", What::Template,
           "ui_view_socialtabview/SocialTabView"),
        at(Kind::Missing, "ChatPreviewView/Rect/Strip/ChatButton", What::Bundle, "ui_view_socialtabview"),
        at(Kind::Corrupt, "HomeView/WorldScrollRect/ClubDungeonIcon/ClubDungeonButton", What::Picture,
           "ui_raids/thornwood_front"),
        at(Kind::Missing, "HomeView/Rect/Dock/StoreButton", What::Template, "ui_view_stampsview/StampsView"),
        at(Kind::Corrupt, "HomeView/Rect/Dock/InventoryButton", What::Template,
           "ui_view_filtersortview/FilterSortView"),
        at(Kind::Slow, "HomeView/Rect/Dock/ShipmentsButton", What::Bundle, "icons_store", true),
    };
}

std::vector<Case> Cases() {
    if (const char* one = std::getenv("LOAD_SWEEP_CASE")) {
        const std::string text = one;
        const size_t bar = text.find('|');
        const auto [stop, load] = ParseLine(text.substr(bar + 1));
        return {{Named(SWEPT, text.substr(0, bar)), stop, load}};
    }
    const char* census = std::getenv("LOAD_SWEEP_CASES");
    if (census == nullptr) {
        return Sample();
    }
    std::vector<Case> cases;
    std::ifstream file(census);
    for (std::string line; std::getline(file, line);) {
        if (line.empty()) {
            continue;
        }
        const auto [stop, load] = ParseLine(line);
        for (const Kind kind : SWEPT) {
            cases.push_back({kind, stop, load});
        }
    }
    if (cases.empty()) {
        throw std::invalid_argument(Format("The census {0} lists no loads", census));
    }
    return cases;
}

/// The tour as a player at the level where most of home is open sees it.
class LoadFaultTour : public ScreenTour {
protected:
    LoadFaultTour() {
        // Screens still to come are refused with an error, and every failed load logs one.
        AllowErrors();
        SetLevel(TOUR_LEVEL);
    }

    /// Leaves home and comes back to it, as when the player returns from any screen.
    void ReenterHome() {
        Dispatch(DEnterGameStateAction{TypeOf<HomeGameState>(), nullptr, true,
                                       DShowScrimAction::ForStateChange()});
        Settle();
    }
};

TEST_F(LoadFaultTour, ListsWhatEachStopLoads) {
    StartAtHome();
    std::vector<std::string> lines;
    std::map<What, int> counts;
    const auto list = [&](const std::string& stop) {
        Settle();
        for (const Load& load : ContentFaults::Listing()) {
            lines.push_back(LineOf(stop, load));
            ++counts[load.Is];
        }
    };
    ContentFaults::StartListing();
    ReenterHome();
    list(std::string(HOME));
    // For the census, each stop is listed as a case plays it: first after a start, when nothing that an
    // earlier stop loaded is still held. Without one, the stops play from one start, which loads each kind
    // all the same.
    const char* census = std::getenv("LOAD_SWEEP_CENSUS");
    const std::vector<std::string> stops = Stops();
    for (const std::string& stop : stops) {
        SCOPED_TRACE(stop);
        if (census != nullptr) {
            Restart();
        }
        ContentFaults::StartListing();
        Visit(stop, list);
        ASSERT_FALSE(HasFatalFailure());
    }
    std::cout << "The tour of " << stops.size() << " stops loads " << lines.size() << " things\n";
    for (const What what : {What::Bundle, What::Scene, What::Template, What::Picture}) {
        EXPECT_GT(counts[what], 0) << "The tour loads no " << NameOf(what);
    }
    if (census != nullptr) {
        std::ofstream file(census);
        for (const std::string& line : lines) {
            file << line << '\n';
        }
    }
}

class LoadFaultSweep : public LoadFaultTour, public testing::WithParamInterface<Case> {
protected:
    /// Makes the load fail the next time that it is asked for: a downloaded bundle at the server, after it
    /// has been dropped from the device, anything else on the device.
    void Arm(const Case& sweptCase) {
        const Load& load = sweptCase.Loaded;
        if (load.Is != What::Bundle || !load.IsDownloaded) {
            ContentFaults::Inject(load.Name, sweptCase.How);
            return;
        }
        BundleCache::Default().Remove(load.Name);
        Server().ClearCalls();
        Server().Inject(load.Name, sweptCase.How == Kind::Missing   ? Fault::Fail(NOT_FOUND)
                                   : sweptCase.How == Kind::Corrupt ? Fault::Garble()
                                                                    : Fault::TimeOut());
    }

    bool HasStruck(const Case& sweptCase) {
        const Load& load = sweptCase.Loaded;
        if (load.Is != What::Bundle || !load.IsDownloaded) {
            return ContentFaults::HasStruck(load.Name);
        }
        const std::vector<std::string> downloads = Server().Downloads();
        return std::ranges::find(downloads, load.Name) != downloads.end();
    }

    /// Gives the load time to fail, answers the dialogs that it brings, and looks for what would hold the
    /// player: a scrim that stays, or nothing to tap for good.
    void ExpectUsable(const Case& sweptCase) {
        if (sweptCase.How == Kind::Slow) {
            const bool isDownload = sweptCase.Loaded.Is == What::Bundle && sweptCase.Loaded.IsDownloaded;
            Wait(isDownload ? static_cast<float>(Fault::STALL_S) : static_cast<float>(ContentFaults::SLOW_S));
        }
        WaitForTheWayOn();
        for (int dialog = 0; dialog < MAX_DIALOGS && IsDialogShowing(); ++dialog) {
            std::cout << "The load ends on a dialog: " << DescribeScreen() << "\n";
            const auto buttons = Reachable();
            ASSERT_FALSE(buttons.empty()) << "A dialog that cannot be answered. " << DescribeScreen();
            User().Tap(buttons.front());
            Settle();
            WaitForTheWayOn();
        }
        EXPECT_FALSE(View("LoadingScrimView")) << "A scrim stays up. " << DescribeScreen();
        EXPECT_TRUE(CanTapAnything()) << "Nothing can be tapped. " << DescribeScreen();
        ExpectAWayOut(Format("{0} with {1}", sweptCase.Stop, DescribeCase(sweptCase)));
    }

    /// Plays until a dialog asks something, or until the screen can be used, for as long as a player would
    /// wait.
    void WaitForTheWayOn() {
        for (float waitedS = 0; waitedS < PATIENCE_S; waitedS += FRAME_S) {
            if (IsDialogShowing() || (!View("LoadingScrimView") && CanTapAnything())) {
                break;
            }
            Step();
        }
        Settle();
    }

    /// The back key, or the answer to a dialog that comes on the way, until home shows again: a load that
    /// failed may be asked for again only there.
    void GoBackHomeAnswering(const std::string& stop) {
        for (int press = 0; press < MAX_BACK_PRESSES && !IsBackHome(stop); ++press) {
            if (IsDialogShowing()) {
                const auto buttons = Reachable();
                ASSERT_FALSE(buttons.empty()) << "A dialog that cannot be answered. " << DescribeScreen();
                User().Tap(buttons.front());
            } else {
                User().PressBack();
            }
            Settle();
            WaitForTheWayOn();
        }
        ASSERT_TRUE(IsBackHome(stop))
            << "The way back from what " << stop << " opens does not lead home. " << DescribeScreen();
    }

    bool IsDialogShowing() const { return View("DialogView") || View("SystemDialogView"); }
};

TEST_P(LoadFaultSweep, EndsWhereThePlayerCanGoOn) {
    const Case& sweptCase = GetParam();
    SCOPED_TRACE("LOAD_SWEEP_CASE=" + DescribeCase(sweptCase));
    StartAtHome();
    Arm(sweptCase);
    if (sweptCase.Stop == HOME) {
        ReenterHome();
        ExpectUsable(sweptCase);
        // A widget of home may be gone with what it failed to load, but home itself stays.
        EXPECT_TRUE(IsIn<HomeGameState>()) << DescribeScreen();
    } else {
        const auto widgets = HomeWidgets();
        const auto widget = widgets.find(sweptCase.Stop);
        ASSERT_NE(widget, widgets.end()) << "Home shows no " << sweptCase.Stop << ". " << DescribeScreen();
        User().Tap(widget->second);
        Settle();
        ExpectUsable(sweptCase);
        if (!HasFatalFailure()) {
            GoBackHomeAnswering(sweptCase.Stop);
        }
    }
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
    if (!HasFailure() && !HasStruck(sweptCase)) {
        GTEST_SKIP() << "The stop did not load it this time";
    }
}

INSTANTIATE_TEST_SUITE_P(Load, LoadFaultSweep, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = NameOf(info.param.How) + "_" + std::to_string(info.index) +
                                                "_" + NameOf(info.param.Loaded.Is);
                             return name;
                         });

}  // namespace
}  // namespace Taviolo
