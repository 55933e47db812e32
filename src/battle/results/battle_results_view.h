#pragma once

#include <vector>

#include "battle/model/battle_hud_actions.h"
#include "battle/results/battle_results_game_state.h"
#include "framework/controls/cost_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "player/model/item_actions.h"
#include "player/model/player_actions.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class CostController;
class GamedataDomainController;
class InventoryItemListItem;
class ItemFindTracker;
class PlayerDomainController;

/// What the victory and the defeat view share: the rewards, why the battle ended, and the buttons to go on
/// and to fight again.
class ABattleResultsView : public AStandardView,
                           public Handles<DInventoryItemListItemAction, DInventoryDeltaProcessedAction> {
public:
    /// The attempts left at a battle that the game data does not have.
    static constexpr uint32_t UNKNOWN_ATTEMPTS = std::numeric_limits<uint32_t>::max();

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<Button>, InventoryButton);
        SERIALIZED(Ref<CostButton>, ReplayBattleButton);
        SERIALIZED(Ref<SceneObject>, ReplayLimitedAttemptsContainer);
        SERIALIZED(Ref<Label>, ReplayLimitedAttemptsLabel);
        SERIALIZED(Ref<Label>, EndReasonLabel);
    };

    bool WillHandleBackButton() const final { return false; }

    virtual void SetData(const BattleResultsGameState::TransitionContext& context);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    virtual void UpdateCostButtons();

    Action Choose(DBattleResultsViewAction::Type choice);
    /// Null hides the replay button.
    void SetCurrentNode(const Gamedata::BattleNode* node);
    // Both leave the button alone for a null node.
    void ShowEntryCost(const Ref<CostButton>& button, const Gamedata::BattleNode* node);
    void EnableIfAffordable(const Ref<CostButton>& button, const Gamedata::BattleNode* node);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<ABadgingController> _badgingController{this};
    Inject<CostController> _costController{this};

    std::vector<Message<Serverproto::InventoryItem>> _rewards;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction) override { UpdateCostButtons(); }

    void InitializeRow(const Ref<InventoryItemListItem>& row);
    void BindRow(const Ref<InventoryItemListItem>& row, int index);

    Inject<ItemFindTracker> _itemFindTracker{this};

    const Gamedata::BattleNode* _currentCampaignNode = nullptr;
};

}  // namespace Taviolo
