// Events: the schedule's groups, their activation, battles and chests; the day's challenges, their refresh
// and instant battles; the milestone rewards; and their failures.

#include "engine/render/screen.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "support/journey.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::Not;

/// Above the schedule's unlock, below the leaderboard challenges' and the arenas'.
constexpr int EVENTS_LEVEL = 9;

class Events : public Journey {
protected:
    Events() { SetLevel(EVENTS_LEVEL); }

    void OpenSchedule() {
        StartAtHome();
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
    }

    void CloseResolvedRewards() {
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
    }

    void PhotographAtEveryShape(const std::string& name) {
        const std::pair<std::pair<int, int>, std::string> shapes[] = {
            {{1920, 1080}, "16x9"}, {{2400, 1080}, "20x9"}, {{1440, 1080}, "4x3"}};
        for (const auto& [size, label] : shapes) {
            Screen::SetNativeSize(size.first, size.second);
            Wait(0.3f);
            Screenshot(name + "_" + label);
        }
        Screen::SetNativeSize(1920, 1080);
        Wait(0.3f);
    }
};

TEST_F(Events, TheScheduleShowsItsGroupsAndAnExpiredTablesRewardsOnce) {
    OpenSchedule();
    EXPECT_THAT(Server().Calls(), Contains("get_scheduled_events"));
    CloseResolvedRewards();
    PhotographAtEveryShape("events_groups");
}

}  // namespace

}  // namespace Taviolo
