/*
 * Declares a toast with two public ways in, one for progress and one for scores, which share a
 * private fly-in and a pair of reusable sequences.
 */
#pragma once

#include <string_view>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/views/view.h"
#include "framework/widgets/tally_label.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Flies in from the side when the battle has moved one of the player's activities. Between toasts it stays
/// shown, faded out.
class BattleActivityToastView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<CanvasGroup>, FlyOutRoot);
        SERIALIZED(Ref<Label>, ActivityNameLabel);
        SERIALIZED(Ref<Label>, NewScoreLabel);
        SERIALIZED(Ref<TallyLabelUnsigned>, ProgressLabel);
        SERIALIZED(Ref<SceneObject>, PassportFreeContainer);
        SERIALIZED(Ref<SceneObject>, PassportPremiumContainer);
        SERIALIZED(Ref<SceneObject>, LeaderboardChallengeIconContainer);
    };

    // Writes currentValue as a fraction of the value the activity requires.
    void ShowUpdatedValue(std::string_view activityNameKey, uint64_t currentValue,
                          const Serverproto::PlayerActivity& activity);
    // The label counts from previousHighScore to currentValue, and the new score badge appears
    // only if currentValue is the greater.
    void ShowHighScore(std::string_view activityNameKey, uint64_t currentValue, uint64_t previousHighScore);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void FlyIn(std::string_view activityNameKey);

    Ref<TweenSequence> _flyOutSequence;
    // Swaps the activity's name for the new score badge; paused whenever another toast flies in.
    Ref<TweenSequence> _highscore;
};

}  // namespace Taviolo
