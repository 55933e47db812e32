/*
 * Keeps the footer's wired widgets, its services and the flags that decide whether the battle
 * button can be pressed. A screen initializes it once, then picks a face through SetPreviewMode,
 * SetCelebrationMode or UpdateState, and ticks it so that the preview countdown moves. The two
 * context structs carry the squad's state in; what the player presses goes out through the
 * dispatch system, not through return values.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "events/arena/model/lta_actions.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/views/widget_dependency_container.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"

namespace Tessark {
class ABadgingController;
class AccountPrefs;
class Badge;
class SingleAssetRegistry;
class UiInputSquish;
}  // namespace Tessark

namespace Tessark::UI {
class ButtonConfirmation;
class TimerLabel;
}  // namespace Tessark::UI

namespace Taviolo {

class DailyPvpRewardWidget;
class EventDomainController;
class FeatureLockController;
class GamedataDomainController;
class LtaLeaderboardProgressWidget;
class PlayerDomainController;
class StoreDomainController;

/// The arena screens' bottom bar, with the arena's one big button: join with the entry fee, battle with the
/// price of the squad's refreshes, wait for the start, or claim what the arena gave. It reports presses and
/// decides nothing about the squad.
class LtaFooterView final : public Component,
                            public Loggable<LogCategory::Ui>,
                            public Handles<DSquadSelectViewAction, DChatPreviewIconWidgetAction> {
public:
    // What the battle button needs to know about the squad and its price. The costs come in
    // already totalled; the footer only chooses which one to show.
    struct LtaFooterBattleButtonContext {
        // Must not be null, since UpdateState dereferences it without a check.
        Message<Serverproto::LimitedTimeArena> LtaData;
        std::vector<uint64_t> ReadyUnitIds;
        // Sent along with a gem or stamina purchase as the units to refresh.
        std::vector<uint64_t> CooldownUnitIds;
        // Any entry here blocks the battle, whatever the costs are.
        std::vector<uint64_t> NoRefreshUnitIds;
        // The full price, before anything the player already owns is taken off.
        uint64_t TotalStaminaBattleCost = 0;
        // Above zero, it takes precedence over the stamina price.
        uint32_t TotalGemBattleCost = 0;
    };

    struct Context {
        bool BattleButtonEnabled = false;
        bool AnySlotIsFilled = false;
        uint64_t TotalPower = 0;
        // Left empty, the squad's power is still updated, but the progress widget is hidden and
        // the battle button isn't set up anew.
        std::optional<LtaFooterBattleButtonContext> BattleButtonContext;
    };

    void Initialize(const Ref<Object>& owner, const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void TickUpdate();

    // The arena must not be null, as its start time and store tabs are read directly.
    void SetPreviewMode(const Message<Serverproto::LimitedTimeArena>& arena);
    /// `status` may be null.
    void SetCelebrationMode(const Message<Serverproto::LimitedTimeArena>& arena,
                            const Message<Serverproto::LimitedTimeArenaStatus>& status,
                            bool reachedTopPlacementMode);
    // May be called again whenever the squad or the arena changes; with battle data present, the
    // button's handler is replaced, not added to.
    void UpdateState(const std::optional<Context>& context);
    void SetSquadUiEnabled(bool enabled);
    void MilestonesClicked();

    Ref<Object> Owner() const { return _owner.Lock(); }
    // The type is written with its namespace because this accessor has the same name and hides the
    // class inside this scope.
    const Ref<Taviolo::DailyPvpRewardWidget>& DailyPvpRewardWidget() const { return _dailyPvpRewardWidget; }
    const Ref<Button>& InfoButton() const { return _infoButton; }
    const Ref<CostButton>& BattleButton() const { return _battleButton; }

private:
    void HandleDispatchAction(DSquadSelectViewAction action) override;
    void HandleDispatchAction(DChatPreviewIconWidgetAction action) override;

    void Raise(DLtaFooterViewAction action);
    void Raise(DLtaFooterViewAction::Type type);
    void UpdateStoreButton(const Serverproto::LimitedTimeArena& arena);
    void UpdateProgressWidget(const Message<Serverproto::LimitedTimeArena>& arena);
    void SetBattleUiActive(bool active);
    void SetSquadPower(bool anySlotIsFilled, uint64_t totalPower);
    void RefreshBattleButtonInteractable();
    void SetSquish(bool enabled);
    void SetCostIcon(uint64_t itemId);
    void NoCostPressed();
    /// A tap on the battle button where it stands greyed for the whole face, preview or ended: says why.
    void SayWhyOff(std::string_view textKey);

    SERIALIZED(Ref<ChatPreviewIconWidget>, _chatWidget);
    SERIALIZED(Ref<Button>, _infoButton);
    SERIALIZED(Ref<CostButton>, _battleButton);
    SERIALIZED(Ref<Button>, _clearAllButton);
    SERIALIZED(Ref<LabelButton>, _savedSquadsButton);
    SERIALIZED(Ref<SceneObject>, _squadPowerContainer);
    SERIALIZED(Ref<Label>, _squadPowerLabel);
    SERIALIZED(Ref<SceneObject>, _previewLabelNode);
    SERIALIZED(Ref<Label>, _previewLabel);
    SERIALIZED(Ref<Label>, _previewTimerLabel);
    SERIALIZED(Ref<CanvasGroup>, _squadControlsCanvasGroup);
    SERIALIZED(Ref<CanvasGroup>, _squadPowerCanvasGroup);
    // Optional in the layout, so it is tested for null before each use.
    SERIALIZED_OPTIONAL(Ref<LtaLeaderboardProgressWidget>, _leaderboardProgressWidget);
    SERIALIZED(Ref<Taviolo::DailyPvpRewardWidget>, _dailyPvpRewardWidget);
    SERIALIZED(Ref<Button>, _storeButton);
    SERIALIZED(Ref<Badge>, _storeBadge);

    // Weak, so the footer doesn't keep the screen that owns it alive.
    Weak<Object> _owner;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatchSystem;
    // Created for this footer alone and used for the battle button's cost icon, so unloading it in
    // Shutdown concerns no other widget.
    Ref<SingleAssetRegistry> _costAssetRegistry;
    Ref<FeatureLockController> _featureLockController;
    Ref<GamedataDomainController> _gameDataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<AccountPrefs> _accountPrefs;
    Ref<EventDomainController> _eventDc;
    Ref<StoreDomainController> _storeDc;
    Ref<ABadgingController> _badgingController;
    // The squad's share of the decision, and the only one of these three flags that dispatched
    // updates change between calls to UpdateState.
    bool _battleBtnEnabledForSquad = false;
    // True while no unit in the squad is beyond refreshing.
    bool _battleBtnEnabledForStaminaState = false;
    // Worked out in UpdateState from the arena given there, so it doesn't follow the clock by
    // itself.
    bool _battleBtnEnabledForLtaOpenState = false;
    bool _previewMode = false;
    bool _celebrationMode = false;
    // Set while the button offers to join, when squad updates must not change whether it can be
    // pressed.
    bool _needsJoinMode = false;
    Ref<ButtonConfirmation> _battleBtnConfirm;
    Ref<UiInputSquish> _battleBtnSquish;
    Ref<TimerLabel> _previewEndsInTimerLabel;
};

}  // namespace Taviolo
