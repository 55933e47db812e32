// Each screen with a scene, left alone for a second: drawn again no more often than what moves on it by
// itself asks (a countdown's seconds, an idle that its art plays at a rate of its own), and no frame
// allocates.

#include <optional>
#include <ostream>

#include "engine/render/window.h"
#include "support/allocation_count.h"
#include "support/scene_screens.h"

namespace Taviolo {
namespace {

struct SceneAtRest {
    const char* name;
    void (SceneScreens::*open)();
    /// The frames of a second that may be drawn: what its countdowns and its own animations change.
    int mostDrawn;
};

void PrintTo(const SceneAtRest& row, std::ostream* out) {
    *out << row.name;
}

class ScenesAtRest : public SceneScreens, public testing::WithParamInterface<SceneAtRest> {
protected:
    void OpenWindow() override {
        _window.emplace(Engine::Window::Options{.width = 640, .height = 360, .isHidden = true});
    }

private:
    std::optional<Engine::Window> _window;
};

TEST_P(ScenesAtRest, AreDrawnOnlyAsWhatMovesOnThemAsksAndAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().open)());
    StillFrames still;
    {
        // The stack of each allocation goes to the log.
        const Engine::AllocationStacks stacks;
        still = LeaveAlone(static_cast<int>(1 / FRAME_S));
    }
    EXPECT_THAT(still.allocating, testing::IsEmpty());
    EXPECT_LE(still.drawn, GetParam().mostDrawn) << "frames of a second drawn";
}

// A countdown's second may fall twice into one second of frames.
constexpr int COUNTDOWN_FRAMES = 2;
// The idles, the card's float, pulses and the backdrop's stars that the screens' art plays by themselves pose
// 15 times a second, all in the same frames, and so do a glimmer's particles; those and the stars show also
// in the frames where one is born or sets out.
constexpr int POSED_FRAMES = 15 + COUNTDOWN_FRAMES;
constexpr int GLIMMERING_FRAMES = POSED_FRAMES + 5;
// The campaign tiles' bob of a few pixels, 8 times.
constexpr int BOBBING_FRAMES = 8 + COUNTDOWN_FRAMES;

INSTANTIATE_TEST_SUITE_P(
    Screens, ScenesAtRest,
    testing::Values(
        SceneAtRest{"ClubWarMap", &SceneScreens::OpenClubWarMap, COUNTDOWN_FRAMES},
        SceneAtRest{"Tower", &SceneScreens::OpenTower, COUNTDOWN_FRAMES},
        SceneAtRest{"ExpeditionFloorSelect", &SceneScreens::OpenExpeditionFloorSelect, COUNTDOWN_FRAMES},
        SceneAtRest{"HeroScreen", &SceneScreens::OpenHeroScreen, POSED_FRAMES},
        SceneAtRest{"CampaignMap", &SceneScreens::OpenCampaignMap, BOBBING_FRAMES},
        SceneAtRest{"ExpeditionBoard", &SceneScreens::OpenExpeditionBoardScreen, GLIMMERING_FRAMES},
        SceneAtRest{"CoopHub", &SceneScreens::OpenCoopHub, GLIMMERING_FRAMES},
        SceneAtRest{"ArenaLobby", &SceneScreens::OpenArenaLobby, POSED_FRAMES},
        SceneAtRest{"LimitedTimeArena", &SceneScreens::OpenLimitedTimeArena, GLIMMERING_FRAMES}),
    [](const testing::TestParamInfo<SceneAtRest>& info) { return info.param.name; });

}  // namespace
}  // namespace Taviolo
