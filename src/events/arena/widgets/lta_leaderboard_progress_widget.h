#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/logging/log.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/sliced_filled_image.h"
#include "proto/serverproto.h"

namespace Tessark {
class ABadgingController;
class Badge;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class EventUtility;
class GamedataDomainController;
class LeaderboardChallengeDomainController;
class PlayerDomainController;

/// An arena's way to its next personal milestone, read from the milestones of the leaderboard challenge
/// behind it. Tapping it asks its host to open those milestones.
class LtaLeaderboardProgressWidget final : public Component, public Loggable<LogCategory::Ui> {
public:
    /// Where the bar stands for so many points on a track of rising rungs.
    struct Progress {
        /// The rung the bar fills towards.
        int Next = 0;
        uint64_t Target = 0;
        float Fill = 0.0f;
        /// Full on the last rung: nothing further to reach.
        bool Maxed = false;
    };
    static Progress ProgressOf(
        uint64_t points, const google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneReward>& rungs);

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `ltaData` may be null.
    void SetData(const Message<Serverproto::LimitedTimeArena>& ltaData);
    void Show() { _widgetRoot->SetActive(true); }
    void Hide() { _widgetRoot->SetActive(false); }
    void SetTitleLabelVisible(bool visible);
    void Shutdown();
    void WidgetClicked();

    uint64_t MilestoneRewardsTableId() const { return _milestoneRewardsTableId; }

private:
    SERIALIZED(Ref<SceneObject>, _widgetRoot);
    SERIALIZED(Ref<SlicedFilledImage>, _progressFilledImage);
    SERIALIZED(Ref<RawImage>, _milestonePointIcon);
    SERIALIZED(Ref<RawImage>, _nextRewardIcon);
    SERIALIZED(Ref<Label>, _progressLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<SceneObject>, _claimCallOutContainer);
    /// Absent where the row that holds the widget tells the arena's milestones with a badge of its own.
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<PlayerDomainController> _playerDc;
    Ref<GamedataDomainController> _gameDataDc;
    Ref<LeaderboardChallengeDomainController> _leaderBoardChallengeDc;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _nextRewardIconRegistry;
    Ref<SingleAssetRegistry> _pointIconRegistry;
    Ref<EventUtility> _eventUtility;
    Ref<ABadgingController> _badgingController;
    Ref<Button> _clickButton;
    uint64_t _milestoneRewardsTableId = 0;
};

}  // namespace Taviolo
