#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class ChatPreviewIconWidget;
class FeatureLockController;
class MilestoneWidget;

/// What lies over the floors of an expedition: the season's title with the club's difficulty, the time
/// left, the club's progress, the milestone rewards, bonus loot, the club chat and the expedition
/// leaderboard, and the buttons that enter a floor or choose the difficulty.
class ExpeditionFloorSelectView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::string, Scene);
        SERIALIZED(std::string, DifficultySelectScene);
        SERIALIZED(Ref<SceneObject>, UnstartedElements);
        SERIALIZED(Ref<SceneObject>, StartedElements);
        SERIALIZED(Ref<Label>, EndsTimer);
        SERIALIZED(Ref<Button>, SelectDifficulty);
        SERIALIZED(Ref<Label>, FloorLabel);
        SERIALIZED(Ref<Button>, EnterFloor);
        SERIALIZED(Ref<MilestoneWidget>, Milestones);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<Button>, CollectionButton);
        SERIALIZED(Ref<ChatPreviewIconWidget>, ChatWidget);
        SERIALIZED(Ref<SceneObject>, LeaderboardNode);
        SERIALIZED(Ref<WrappedScrollRect>, LeaderboardScrollRect);
        SERIALIZED(Ref<Image>, FloorProgressBar);
        SERIALIZED(Ref<Label>, FloorProgressLabel);
        SERIALIZED(Ref<Button>, BonusLootButton);
        SERIALIZED_OPTIONAL(Ref<Label>, Title);
    };

    void SetDefinition(const Message<Serverproto::ExpeditionDefinition>& definition,
                       const Message<Serverproto::ExpeditionStatus>& status);
    void SetStarted(bool started);
    void SetLeaderboard(
        const std::optional<std::vector<Message<Serverproto::PlayerLeaderboardEntry>>>& entries);
    /// From 0 to 1.
    void SetProgress(float progress);
    void FloorIndexChanged(int index);
    /// While the door opens after the difficulty was chosen.
    void DisableControls();
    void TickUpdate();

    const std::string& FloorSelectScene() const { return Fields().Scene; }
    const std::string& DifficultySelectScene() const { return Fields().DifficultySelectScene; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    virtual void InitializeLeaderboardListItem(const Ref<WrappedScrollRectListItem>& item);
    virtual void BindLeaderboardListItem(const Ref<WrappedScrollRectListItem>& item, int index);

private:
    void SetBonusLoot(const google::protobuf::RepeatedPtrField<Serverproto::BonusLootData>* bonusLoot);
    void SelectDifficultyClicked();
    void InfoClicked();
    void CollectionClicked();
    void EnterFloorClicked();
    void BonusLootClicked();

    Inject<FeatureLockController> _featureLockController{this};
    Ref<TimerLabel> _timer;
    Message<Serverproto::ExpeditionDefinition> _definition;
    Message<Serverproto::ExpeditionStatus> _status;
    int _currentFloorIndex = 0;
    std::vector<Message<Serverproto::PlayerLeaderboardEntry>> _leaderboard;
    std::optional<std::vector<Message<Serverproto::BonusLootData>>> _bonusLootData;
    /// While the bonus loot's button shows: when the bonus ends.
    std::optional<DateTime> _bonusLootEnd;
};

}  // namespace Taviolo
