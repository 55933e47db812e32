// Every caller of a shared widget that its caller must drive, played with `DrivenWidgets` looking on after
// every frame: the guide beside the campaign's introduction and beside home's tips, ticked while it shows,
// following its target as the window changes shape, and asked to disappear rather than let go; and the rows
// of the hill's board and of the hill's results, whose rank icons show the medal of the
// place each row reads, as the rows are bound and as the climbing row moves.

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/views/view_controller.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/pve/campaign_content.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "support/driven_widgets.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

/// A campaign whose introduction a first visit brings, with the guide beside it.
constexpr DCampaignAddress VILLAINS_FIRST{10003, 0, 0, 0};
/// A tip of home's top bar whose first step has the guide beside its bubble.
constexpr uint64_t TOP_BAR_TIP = 19001;
/// Time for a guide to grow in, and for one that goes to play its disappearance out.
constexpr float GUIDE_S = 3.0f;
/// A win on the hill from fifth place to first.
constexpr uint64_t FIRST_PLACE = 1;
constexpr uint64_t PLACES_CLIMBED = 4;
constexpr float CLIMB_S = 6.0f;

class DrivenWidgetsJourney : public ScreenTour {
public:
    /// A caller of a shared widget, and how a player meets it.
    struct Caller {
        std::string Name;
        /// Whether it shows the guide; otherwise rows with medals.
        bool Guides = false;
        void (DrivenWidgetsJourney::*Play)() = nullptr;
    };

    static const std::vector<Caller>& Callers() {
        static const std::vector<Caller> callers{
            {"CampaignIntroduction", true, &DrivenWidgetsJourney::MeetTheCampaignsIntroduction},
            {"HomeTip", true, &DrivenWidgetsJourney::MeetHomesTip},
            {"HillLeaderboard", false, &DrivenWidgetsJourney::OpenTheHillsBoard},
            {"HillResults", false, &DrivenWidgetsJourney::ClimbTheHillsResults},
        };
        return callers;
    }

protected:
    /// Plays `play` with the widgets looked at after every frame, and fails on each finding, or where no
    /// widget of the kind was seen.
    void Watch(const Caller& caller) {
        // Made at the first frame, once the app has its views.
        std::optional<DrivenWidgets> widgets;
        LookAfterEachFrame([&] {
            if (!widgets) {
                widgets.emplace(Get<UI::ViewController>());
            }
            widgets->Look();
        });
        (this->*caller.Play)();
        LookAfterEachFrame({});
        ASSERT_TRUE(widgets) << caller.Name << ": no frame was played";
        for (const std::string& finding : widgets->Findings()) {
            ADD_FAILURE() << caller.Name << ": " << finding;
        }
        if (caller.Guides) {
            EXPECT_GT(widgets->GuidesSeen(), 0u) << caller.Name << ": no guide showed";
        } else {
            EXPECT_GT(widgets->MedalsSeen(), 0u) << caller.Name << ": no row showed a medal";
        }
    }

    /// The window taken through every shape, with a moment at each.
    void ThroughEveryShape() {
        AtEveryShape([this](const std::string&) { Wait(1.0f); });
        Wait(1.0f);
    }

    void UnlockTheHill() {
        // The hill is not offered to players yet: this player alone has it.
        Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
    }

    /// A first visit of a campaign, whose introduction stands with the guide beside it as the window changes
    /// shape, and closes.
    void MeetTheCampaignsIntroduction() {
        SetLevel(30);
        StartAtHome();
        Server().Edit([](Sandbox::World& world) { Sandbox::ProgressAt(world, VILLAINS_FIRST.ToProto()); });
        Enter<CampaignGameState>(
            New<CampaignGameState::Context>(VILLAINS_FIRST, CampaignGameState::Context::ViewMode::Map));
        WaitForView("CampaignInfoPopupView");
        Wait(GUIDE_S);
        ThroughEveryShape();
        Tap("CampaignInfoPopupView.CloseHandlers[0]");
        WaitUntilGone("CampaignInfoPopupView");
        Wait(GUIDE_S);
    }

    /// A tip of home's, whose first step has the guide, as the window changes shape, and its next step,
    /// which has none.
    void MeetHomesTip() {
        StartAtHome();
        serverproto::ContextualMessageUnlockedMessage push;
        push.add_unlocked_message_group_ids(TOP_BAR_TIP);
        Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
        WaitForText(Localize("TIP_TOP_BAR_INTRO"));
        Wait(GUIDE_S);
        ThroughEveryShape();
        Tap("TutorialMessageBubbleView.ContinueButton");
        WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
        Wait(GUIDE_S);
    }

    void OpenTheHillsBoard() {
        BecomeSeasonedPlayer();
        UnlockTheHill();
        StartAtHome();
        OpenTheHill();
        Tap("KothLobbyView.LeaderboardButton");
        WaitForView("KothLeaderboardView");
        WaitUntil([this] { return !IsShowing("KothLeaderboardView.LoadingScrim"); }, "the ranks");
        Settle();
    }

    /// A win on the hill from fifth place to first, whose row climbs the board.
    void ClimbTheHillsResults() {
        SetLevel(12);
        UnlockTheHill();
        StartAtHome();
        Enter<KothBattleResultsGameState>(New<KothBattleResultsGameState::TransitionContext>(
            true, BattleUpdate::BattleEnded::Default, FIRST_PLACE, PLACES_CLIMBED));
        WaitForView("KothBattleResultsVictoryView");
        Wait(CLIMB_S);
    }
};

void PrintTo(const DrivenWidgetsJourney::Caller& caller, std::ostream* out) {
    *out << caller.Name;
}

class DrivenWidgetsBy : public DrivenWidgetsJourney,
                        public testing::WithParamInterface<DrivenWidgetsJourney::Caller> {};

TEST_P(DrivenWidgetsBy, EachCallerDrivesTheSharedWidgetsItShows) {
    Watch(GetParam());
}

/// The stops of home's tour whose countdowns are watched: a sample in CI, every one in scripts/soak
/// (COUNTDOWN_STOPS=N, the number of widgets that home shows); COUNTDOWN_STOP=N plays one again.
std::vector<int> CountdownStops() {
    if (const char* one = std::getenv("COUNTDOWN_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    if (const char* count = std::getenv("COUNTDOWN_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(stop);
        }
        return stops;
    }
    return {0, 4, 12, 19};
}

class CountdownsAt : public DrivenWidgetsJourney, public testing::WithParamInterface<int> {
protected:
    /// Every countdown that counts in minutes or finer reads otherwise once a minute has passed, as its
    /// owner's tick writes it.
    void ExpectTheCountdownsRun(const std::string& where) {
        AnswerTheAlerts();
        Settle();
        const auto before = DrivenWidgets::CountdownsShown(Get<UI::ViewController>());
        Skip(DrivenWidgets::COUNTDOWNS_MOVE);
        Wait(COUNTDOWN_TICK_S);
        const auto after = DrivenWidgets::CountdownsShown(Get<UI::ViewController>());
        for (const auto& [label, text] : before) {
            const auto now = after.find(label);
            EXPECT_FALSE(now != after.end() && now->second == text)
                << where << label << " still reads " << text << " a minute later: its owner does not tick it";
        }
    }

    /// Long enough for every owner to have ticked its countdowns after the clock moved on.
    static constexpr float COUNTDOWN_TICK_S = 1.5f;
};

TEST_P(CountdownsAt, EveryCountdownOfWhatAWidgetOfHomeOpensRuns) {
    BecomeSeasonedPlayer();
    Server().Edit(&EventWays::PlaySomeOfTheEvents);
    StartAtHome();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows fewer widgets";
    }
    const std::string stop = stops[static_cast<size_t>(GetParam())];
    if (GetParam() == 0) {
        ExpectTheCountdownsRun("Home: ");
    }
    Visit(stop, [&](const std::string&) { ExpectTheCountdownsRun("What " + stop + " opens: "); });
}

INSTANTIATE_TEST_SUITE_P(Home, CountdownsAt, testing::ValuesIn(CountdownStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Callers, DrivenWidgetsBy, testing::ValuesIn(DrivenWidgetsJourney::Callers()),
                         [](const testing::TestParamInfo<DrivenWidgetsJourney::Caller>& info) {
                             return info.param.Name;
                         });

}  // namespace
}  // namespace Taviolo
