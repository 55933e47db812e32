#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/badges/badge.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "proto/serverproto.h"
#include "pve/tower/screen/tower_node_widget.h"
#include "pve/tower/screen/tower_screen_actions.h"

namespace Tessark {
class ABadgingController;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

/// The tower screen over its scene: the title, the restart with its timer, the VIP automatic win, the
/// automatic completion of a tower event, the progression loot, the next map, the shipments, the milestones,
/// the rewards preview, and a node widget on every node marker of the scene.
class TowerView final : public AStandardView,
                        public Handles<DTowerWorldClickAction, DTowerSceneIntroAnimationAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<Ref<LockableFeature>>, UiLockableFeatures);
        SERIALIZED(Ref<Button>, ShipmentButton);
        SERIALIZED(Ref<TowerNodeWidget>, NodeWidgetArchetype);
        SERIALIZED(Ref<SceneObject>, CanClaimProgressionLootContainer);
        SERIALIZED(Ref<Button>, ClaimProgressionLootButton);
        SERIALIZED(Ref<SceneObject>, FullscreenClickCatcher);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<Button>, NextTowerButton);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Button>, MilestoneRewardButton);
        SERIALIZED(Ref<Badge>, MilestoneRewardBadge);
        SERIALIZED(Ref<Label>, RefreshTimerLabel);
        SERIALIZED(Ref<Button>, RefreshButton);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, RefreshActiveIndicator);
        SERIALIZED(Ref<CanvasGroup>, VipContainer);
        SERIALIZED(Ref<Button>, AutoWinButton);
        SERIALIZED(Ref<Label>, AutoWinButtonTextLabel);
        SERIALIZED(Ref<Button>, AutoWinCheckpointInfoButton);
        SERIALIZED(Ref<CostButton>, TowerEventAutoCompleteButton);
    };

    void SetTutorialPointAtWorldData(std::function<void(int)> navigateToNodeFunction,
                                     std::function<void()> navigateToProgressionRewardFunction,
                                     Ref<RectTransform> progressionRewardPointAt,
                                     Ref<Camera> pointAtWorldCamera);
    void SetTowerData(const Message<Serverproto::TowerMap>& towerMap,
                      const Message<Serverproto::TowerStatus>& status,
                      const std::vector<Ref<RectTransform>>& nodeMarkers, bool isFinalTowerMap);
    void ShowProgressionLootClaimable(bool claimable);
    void ShowNextTowerButton(bool show);
    void ShowShipmentsButton(bool show);
    void TickUpdate();

    const std::vector<Ref<TowerNodeWidget>>& NodeWidgets() const { return _towerNodes; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    Ref<Camera> GetDynamicPointAtObjectWorldCamera(std::string_view pointAtId) override;

private:
    void HandleDispatchAction(DTowerWorldClickAction action) override;
    void HandleDispatchAction(DTowerSceneIntroAnimationAction action) override;
    void SetRefreshAvailable(bool available, bool forceHideActiveIndicator);
    void SetAutoWinStatus();
    void Dispatch(DTowerViewAction::Type type);
    void Alert(std::string_view key);
    void RefreshClicked();
    void AutoWinClicked();
    void AutoCompleteClicked();
    void InfoClicked();
    bool IsEvent() const;
    /// The VIP block, shown and acted on alike: on a standard tower, with both its feature and the VIP open.
    bool OffersVipBlock() const;

    Inject<FeatureLockController> _featureLockController{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<ABadgingController> _badgingController{this};
    Inject<SingleAssetRegistry> _energyCostAssetRegistry{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    std::function<void(int)> _navigateToNodeFunction;
    std::function<void()> _navigateToProgressionRewardFunction;
    Ref<RectTransform> _progressionRewardPointAt;
    Ref<Camera> _pointAtWorldCamera;
    Ref<TimerLabel> _refreshTimerLabel;
    /// Whether the VIP block was last shown to a VIP: it shows the offer again once the VIP's time ends.
    bool _shownToVip = false;
    Message<Serverproto::TowerMap> _towerMap;
    Message<Serverproto::TowerStatus> _status;
    std::vector<Ref<TowerNodeWidget>> _towerNodes;
};

}  // namespace Taviolo
