#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "home/widgets/tally_toast.h"

namespace Taviolo {

/// The points toast was tapped.
struct DGotoLeaderboardChallengeAction {
    uint64_t ChallengeID = 0;
    uint64_t StartTime = 0;
};

/// Counts up the points earned in a challenge, and then shows a badge if the player has risen.
class LeaderboardChallengePointOverlayToast final : public ATallyToast {
public:
    /// Of two for one challenge, the one with more points stays.
    struct Data final : IToastData {
        bool CanMerge(const IToastData& other) const override;
        std::shared_ptr<IToastData> Merge(const IToastData& other) const override;

        uint64_t ChallengeID = 0;
        uint64_t StartTime = 0;
        std::string LCNameKey;
        uint64_t FinalPoints = 0;
        uint64_t EarnedPoints = 0;
        bool RankedUp = false;
    };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies) override;
    void SetData(const IToastData& data) override;

private:
    void GotoLeaderboardChallenge();

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<Tween> _rankUpTween;
    Ref<Tween> _fadeOutTween;
    Data _data;

    SERIALIZED(Ref<Label>, _lcName);
    SERIALIZED(Ref<TallyLabelUnsigned>, _currentScoreLabel);
    SERIALIZED(Ref<TallyLabelUnsigned>, _scoreIncreaseLabel);
    SERIALIZED(Ref<CanvasGroup>, _pointUpGroup);
    SERIALIZED(Ref<SceneObject>, _rankUpContent);
    SERIALIZED(Ref<Label>, _rankUpLabel);
    SERIALIZED(float, _pointsFadeOutTime, 0.2f);
    SERIALIZED(float, _rankUpDateInTime, 0.5f);
    SERIALIZED(float, _rankUpStayTime, 1.0f);
    SERIALIZED(Ref<Button>, _button);
};

}  // namespace Taviolo
