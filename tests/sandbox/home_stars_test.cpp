// Home's daily stars follow the day's arena stars task: how far it has come, and once its reward is taken
// that it is taken, until the next day hands the task out again.

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {
namespace {

/// The day's arena stars task.
constexpr uint64_t STARS_TASK_ID = 20001;

class HomeStars : public testing::Test {
protected:
    HomeResponse Home() {
        HomeRequest request;
        request.mutable_home_player_activity();
        HomeResponse response;
        _server.Edit([&](World& world) { Answer(world, "home", request, response); });
        return response;
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(HomeStars, TheSectionFollowsTheDaysStarsTaskThroughItsClaim) {
    struct Seen {
        uint32_t Count;
        uint32_t Total;
        bool IsClaimed;
    };
    const auto seen = [&](const char* when, const Seen& expected) {
        const HomeResponse response = Home();
        ASSERT_TRUE(response.has_home_player_activity()) << when;
        EXPECT_TRUE(response.has_home_player_activity_cache_settings()) << when;
        const HomePlayerActivityResponse& stars = response.home_player_activity();
        EXPECT_EQ(stars.star_count(), expected.Count) << when;
        EXPECT_EQ(stars.star_total(), expected.Total) << when;
        EXPECT_EQ(stars.is_claimed(), expected.IsClaimed) << when;
    };
    seen("a new day", {.Count = 0, .Total = 5, .IsClaimed = false});

    _server.Edit([](World& world) {
        for (PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == STARS_TASK_ID) {
                activity.set_current_value(7);
            }
        }
    });
    seen("more stars than the task asks", {.Count = 5, .Total = 5, .IsClaimed = false});

    _server.Edit([](World& world) {
        ClaimActivityRequest claim;
        claim.set_definition_id(STARS_TASK_ID);
        ClaimActivityResponse claimed;
        Answer(world, "claim_activity", claim, claimed);
    });
    seen("its reward taken", {.Count = 5, .Total = 5, .IsClaimed = true});

    _clock.Advance(TimeSpan::FromDays(1));
    seen("the next day", {.Count = 0, .Total = 5, .IsClaimed = false});
}

}  // namespace
}  // namespace Taviolo::Sandbox
