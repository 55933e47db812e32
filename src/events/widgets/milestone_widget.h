#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/sliced_filled_image.h"
#include "player/model/player_actions.h"

namespace Tessark {
class ABadgingController;
class Badge;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class EventUtility;
class GamedataDomainController;
class PlayerDomainController;

/// The widget was tapped; its host opens the milestone rewards of the table.
struct DMilestoneWidgetClickedAction {
    uint64_t MilestoneRewardsTableId = 0;
};

/// The player's way to the next personal milestone of one table, and whether something can be claimed.
class MilestoneWidget final : public Component, public Handles<DInventoryDeltaProcessedAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Message<Serverproto::EventMilestoneRewardTable>& rewardTable);
    void Show() { _root->SetActive(true); }
    void Hide() { _root->SetActive(false); }
    void SetTitleLabelVisible(bool visible);
    void Shutdown();
    void WidgetClicked();

    /// The fill towards the next rung for these points: 0 over a span of 0 counts as nothing yet.
    static float Fill(uint64_t points, uint64_t lower, uint64_t upper);

private:
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void ScoreChanged();

    SERIALIZED(Ref<SceneObject>, _root);
    SERIALIZED(Ref<SlicedFilledImage>, _progressImage);
    SERIALIZED(Ref<RawImage>, _pointIcon);
    SERIALIZED(Ref<RawImage>, _nextRewardIcon);
    SERIALIZED(Ref<Label>, _progressLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<SceneObject>, _claimCallout);
    SERIALIZED(Ref<Badge>, _badge);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<PlayerDomainController> _playerDC;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    Ref<SingleAssetRegistry> _nextRewardRegistry;
    Ref<SingleAssetRegistry> _pointRegistry;
    Ref<EventUtility> _eventUtility;
    Ref<ABadgingController> _badgingController;
    Ref<Button> _button;
    uint64_t _tableId = 0;
    Message<Serverproto::EventMilestoneRewardTable> _table;
};

}  // namespace Taviolo
