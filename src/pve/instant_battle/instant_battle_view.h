/*
 * Declares the instant battle window, which takes its attempt state and window context from types
 * the controller's header supplies. Its fields hold two sets of battle buttons, for capped and
 * uncapped battles, plus the prompts, messages, countdown and reward list that the state methods
 * switch on and off. Apart from the rewards it keeps only the cost item, its amount and a timer
 * between calls; the remaining details of a battle travel inside each button's BattleClick.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "framework/widgets/timer_label.h"
#include "player/model/item_actions.h"
#include "player/model/level_up_actions.h"
#include "pve/instant_battle/instant_battle_controller.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class ItemFindTracker;
class PlayerDomainController;

/// The instant battle window: what one battle costs, the counts on offer, the attempts left or when they
/// come back, and the rewards of the battles won.
class InstantBattleView final : public APopupView,
                                public Handles<DInventoryItemListItemAction, DPlayerLevelUpPopupShown> {
public:
    using AttemptState = InstantBattleController::AttemptState;
    using WindowContext = InstantBattleWindowContext;

    // These two counts serve uncapped battles when gamedata offers none.
    static constexpr uint32_t DEFAULT_MIN_ATTEMPT_COUNT = 1;
    static constexpr uint32_t DEFAULT_INCREASE_ATTEMPT_COUNT = 3;

    /// The buttons of capped battles.
    struct AttemptButtonContainer {
        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(Ref<CostButton>, SingleUse);
        SERIALIZED(Ref<CostButton>, MaxUse);
    };

    /// The buttons of battles without a cap.
    struct NoAttemptButtonContainer {
        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(Ref<CostButton>, MinUse);
        SERIALIZED(Ref<CostButton>, IncreasedUse);
        SERIALIZED(Ref<CostButton>, MaxUse);
    };

    VIEW_FIELDS(APopupView) {
        // Filled by the same texture load as the cost images of the buttons.
        SERIALIZED(std::vector<Ref<RawImage>>, EntryCostIcons);
        /// The amount of the entry cost item that one instant win takes, beside its icon in the prompt.
        SERIALIZED(Ref<Label>, EntryCostAmountLabel);
        SERIALIZED(AttemptButtonContainer, AttemptsButtonContainer);
        SERIALIZED(NoAttemptButtonContainer, NoAttemptsButtonContainer);
        // Has to hold every battle button of both containers. Old handlers are cleared and cost
        // icons loaded through this list, so a button left out would keep its former clicks and
        // add new ones to them.
        SERIALIZED(std::vector<Ref<CostButton>>, AllAttemptButtons);
        SERIALIZED(Ref<Button>, RefreshAttemptsButton);
        SERIALIZED(Ref<Label>, AttemptsRemainingLabel);
        // Shown when battles cost an item; NoCostSelectPrompt takes its place when they do not.
        SERIALIZED(Ref<SceneObject>, SelectPrompt);
        SERIALIZED(Ref<SceneObject>, RewardScrollRoot);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<Label>, NoAttemptRefreshesLabel);
        SERIALIZED(Ref<SceneObject>, AttemptCooldownNode);
        SERIALIZED(Ref<Label>, AttemptCooldownLabel);
        SERIALIZED(Ref<SceneObject>, NoCostSelectPrompt);
    };

    // Can be called again whenever the attempts change. It comes before SetWindowContext for the
    // initial prompt, which depends on the cost item set here.
    void SetDataForAttemptState(const AttemptState& state);
    void SetWindowContext(const WindowContext& context);
    // Has to be called repeatedly for the countdown to move; without a countdown it does nothing.
    void TickUpdate();

    const std::vector<Serverproto::InventoryItem>& Rewards() const { return _rewards; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    static constexpr size_t INITIAL_REWARD_CAPACITY = 30;

    /// What a battle button was built with.
    struct BattleClick {
        bool Capped = false;
        // Attempts left if capped, otherwise the number of battles the balance pays for.
        uint64_t Maximum = 0;
        uint64_t Count = 0;
        // The price of one battle, not of the whole count.
        uint64_t Cost = 0;
        uint32_t RefreshesRemaining = 0;
        bool RefreshesCapped = false;
    };

    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DPlayerLevelUpPopupShown action) override;
    void BindReward(const Ref<InventoryItemListItem>& row, int index);

    void ShowCapped(const AttemptState& state);
    void ShowUncapped(const AttemptState& state);
    void ShowRefreshOption();
    void ShowNoRefreshesMessage();
    void ShowCooldownMessage(DateTime nextTime);
    // Adds to the handlers already there, so the button must have been cleared before.
    void AddClick(const Ref<CostButton>& button, const BattleClick& click);
    void BattleClicked(const BattleClick& click);
    void ShowCost(const Ref<CostButton>& button, uint64_t cost, bool abbreviated);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ItemFindTracker> _itemFindTracker{this};
    Inject<SingleAssetRegistry> _entryCostIconRegistry{this};
    // Points at a gamedata record that the view does not own; null means that battles cost no
    // item.
    const Gamedata::InventoryItem* _entryCostItem = nullptr;
    uint32_t _entryCostAmount = 0;
    std::vector<Serverproto::InventoryItem> _rewards;
    // Set only by ShowCooldownMessage and dropped by the next attempt state or at shutdown.
    Ref<TimerLabel> _cooldownTimer;
};

}  // namespace Taviolo
