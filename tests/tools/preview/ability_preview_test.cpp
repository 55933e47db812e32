/*
 * Steps an ability preview frame by frame and checks when its visual groups start, how long it
 * says it lasts and when it stops playing. The fixture builds a preview from a list of delays, one
 * group with one visual for each, and a helper plays it and notes each group's start. Delays add
 * up from group to group when playing, but not in the shown length.
 */
#include "tools/preview/ability_preview.h"

#include <gmock/gmock.h>

#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "framework/time/chronos.h"
#include "support/framework/screen_fixture.h"
#include "tools/preview/effect_visual_player.h"

namespace Tessark::Vossel {
namespace {

/// Previews whose visuals have no templates: the groups start on time, and nothing plays.
class AbilityPreviews : public ScreenFixture {
protected:
    AbilityPreviews() { _container->Bind<EffectVisualPlayer>().Transient(); }

    Ref<AbilityPreview> MakePreview(const std::vector<float>& delays, float durationS = 1) {
        const auto preview = SceneObject::Create("Preview")->AddComponent<AbilityPreview>();
        for (const float delay : delays) {
            AbilityPreview::DVisualGroup group;
            group.StartDelayS = delay;
            group.Visuals.push_back({});
            group.Visuals.back().DurationS = durationS;
            preview->_visualGroups.push_back(group);
        }
        preview->Initialize(_container->Instantiate<EffectVisualPlayer>());
        return preview;
    }

    /// The play time at which each group started. The play ends, and forgets its groups, on the frame on
    /// which the last starts, as none has anything to play.
    std::vector<float> StartTimes(const Ref<AbilityPreview>& preview) {
        // The size is taken before the play begins, and -1 marks a group that has not been seen to
        // start.
        std::vector<float> started(preview->VisualGroups().size(), -1);
        preview->Play(nullptr, std::nullopt);
        // The limit of 200 frames lets a preview that never ends fail the test instead of hanging
        // it.
        for (int frame = 0; frame < 200 && preview->IsPlaying(); ++frame) {
            Step();
            // Read before the tick, as the tick may end the play; adding the frame's length gives
            // the time that the tick is about to reach.
            const float time = preview->PlayTimeS() + Chronos::DeltaTimeS();
            preview->TickUpdate();
            for (size_t group = 0; group < started.size(); ++group) {
                // The last group's start is seen through the end of the play; groups noted on
                // earlier frames keep their times.
                const bool hasStarted = preview->VisualGroups()[group].HasStarted || !preview->IsPlaying();
                if (started[group] < 0 && hasStarted) {
                    started[group] = time;
                }
            }
        }
        return started;
    }
};

TEST_F(AbilityPreviews, EachGroupStartsItsDelayAfterTheOneBefore) {
    const std::vector<float> started = StartTimes(MakePreview({0.5f, 0.5f, 1.0f}));
    const float frameS = 1.0f / Runtime::DEFAULT_FRAME_RATE;
    ASSERT_EQ(started.size(), 3u);
    // The delays add up: 0.5, then 0.5 + 0.5 = 1, then 1 + 1 = 2. A start falls on a frame, so it
    // may be off by one frame's length.
    EXPECT_NEAR(started[0], 0.5f, frameS);
    EXPECT_NEAR(started[1], 1.0f, frameS);
    EXPECT_NEAR(started[2], 2.0f, frameS);
}

TEST_F(AbilityPreviews, TheShownLengthCountsEachVisualWithItsOwnGroupsDelay) {
    struct LengthCase {
        std::vector<float> delays;
        float durationS;
        float shownS;
    };
    // The longest sum of a group's own delay and its duration counts. The first case gives 1.0 + 1
    // = 2, the second 2.0 + 0.5 = 2.5, although its last group is the one with the delay of 0.1.
    const std::vector<LengthCase> cases = {
        {{0.5f, 0.5f, 1.0f}, 1, 2.0f},
        {{2.0f, 0.1f}, 0.5f, 2.5f},
        {{}, 1, 0},
    };
    for (const LengthCase& length : cases) {
        EXPECT_FLOAT_EQ(MakePreview(length.delays, length.durationS)->CalculateDurationS(), length.shownS);
    }
}

TEST_F(AbilityPreviews, APreviewWithoutGroupsEndsOnItsFirstTick) {
    const Ref<AbilityPreview> preview = MakePreview({});
    preview->Play(nullptr, std::nullopt);
    Step();
    preview->TickUpdate();
    EXPECT_FALSE(preview->IsPlaying());
}

TEST_F(AbilityPreviews, NoGroupStartsOnTheFrameOfTheInterruptionButLaterGroupsStillDo) {
    const Ref<AbilityPreview> preview = MakePreview({0.0f, 1.0f});
    // The interruption comes at 1 second, just when the second group is due (0 + 1).
    preview->Play(nullptr, 1.0f);
    for (int frame = 0; frame < 100 && preview->PlayTimeS() < 1.0f; ++frame) {
        Step();
        preview->TickUpdate();
    }
    // Tells a loop that reached the time from one that ran out of frames.
    ASSERT_GE(preview->PlayTimeS(), 1.0f);
    EXPECT_TRUE(preview->IsPlaying()) << "The second group waits for the next frame";
    Step();
    preview->TickUpdate();
    EXPECT_FALSE(preview->IsPlaying());
}

}  // namespace
}  // namespace Tessark::Vossel
