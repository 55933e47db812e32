/*
 * Shows how an event's battle limit stands and offers a paid refresh of it. SetStatus is the entry
 * for new data: it keeps both messages, hides the block if there is nothing to show, and otherwise
 * sets the timers, the battle count and the button. TickUpdate runs the timers between those calls
 * and lets SetupTimerLabels choose the row again when a cooldown ends. Initialize must come before
 * SetStatus, which uses the localization manager and the timer labels made there. Clicks on the
 * button come back through the cost controller.
 */
#include "events/widgets/event_status_component.h"

#include <algorithm>

#include "events/model/event_extensions.h"
#include "events/screen/event_screen_actions.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

REGISTER_TYPE(EventStatusComponent);

namespace {
constexpr const char* RESET_NOW_KEY = "EVENT_BATTLE_TIMER_RESET_NOW";

// Gives the object to switch on and off for a label: its parent, so that whatever sits beside the
// label goes with it, or the label's own object if it has no parent.
Ref<SceneObject> ParentOf(const Ref<Label>& label) {
    const auto parent = label->GetTransform()->Parent();
    return parent ? parent->GetSceneObject() : label->GetSceneObject();
}
}  // namespace

void EventStatusComponent::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _costController = dependencies->Resolve<CostController>();
    _battleCooldownLabelParent = ParentOf(_battleCooldownLabel);
    _battleRefreshLabelParent = ParentOf(_battleRefreshLabel);
    _battleCooldownTimerLabel = New<TimerLabel>(_battleCooldownLabel, _lm, RESET_NOW_KEY);
    _battleRefreshTimerLabel = New<TimerLabel>(_battleRefreshLabel, _lm, RESET_NOW_KEY);
    // The button is optional. Its registration and the asset registry for its cost icon exist only
    // with it, and later uses test for it again.
    if (_battleRefreshButton) {
        _costController->Register(_battleRefreshButton, {this, &EventStatusComponent::BattleRefreshClicked});
        _refreshCostItemImageAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    }
}

void EventStatusComponent::Shutdown() {
    // Has to come before _costController is cleared below, as the registration can only be
    // withdrawn through it.
    if (_battleRefreshButton && _costController) {
        _costController->Unregister(_battleRefreshButton);
    }
    if (_refreshCostItemImageAssetRegistry) {
        _refreshCostItemImageAssetRegistry->Unload();
        _refreshCostItemImageAssetRegistry = nullptr;
    }
    _lm = nullptr;
    _dispatch = nullptr;
    _gamedataDC = nullptr;
    _costController = nullptr;
}

void EventStatusComponent::SetStatus(const Message<Serverproto::Event>& eventData,
                                     const Message<Serverproto::EventStatus>& status) {
    // Stored before anything else, since SetupTimerLabels reads _status and the refresh click
    // sends _eventData.
    _eventData = eventData;
    _status = status;
    // The null tests come first because HasBegun takes the event itself. A missing status, a
    // missing event or one that has not begun hides the whole block.
    const bool shown = status && eventData && EventExtensions::HasBegun(*eventData);
    GetSceneObject()->SetActive(shown);
    if (!shown) {
        return;
    }
    const Serverproto::Event& event = *eventData;
    // If the next reset falls on the event's end, no fresh battles follow it, so the prefix speaks
    // of the end instead of a refresh.
    _battleRefreshPrefixLabel->SetText(
        _lm->Localize(event.end_timestamp() == status->next_battle_limit_reset_timestamp()
                          ? "EVENT_BATTLE_ENDS_PREFIX"
                          : "EVENT_BATTLE_REFRESH_PREFIX"));
    SetupTimerLabels();

    // A battle limit of 0 means that there is no limit, so there is neither a count to show nor,
    // further down, a refresh to sell.
    const bool showBattles = !event.lifetime_progress_event() && event.battle_limit() != 0;
    _battlesRemainingContainer->SetActive(showBattles);
    if (showBattles) {
        // The remaining battles can exceed the limit, and the unsigned subtraction below would
        // then wrap round. With a limit of 5, 2 remaining show 3 of 5 used; 7 remaining raise the
        // limit to 7 and show 0 of 7.
        const uint64_t limit = std::max(event.battle_limit(), status->battles_remaining());
        TextUtil::SetFraction(_battlesRemainingLabel, limit - status->battles_remaining(), limit);
    }

    if (!_battleRefreshButton) {
        return;
    }
    // The number of refreshes already made is the index of the next one's cost. With three costs
    // listed, counts 0 to 2 find a price, and from 3 on the button is hidden.
    const uint64_t refreshNumber = status->battle_limit_refreshed_count();
    const bool hasCost = refreshNumber < static_cast<uint64_t>(event.battle_limit_refresh_cost_size());
    const bool showButton = hasCost && event.battle_limit() != 0;
    EngineUtil::SetActive(_battleRefreshButton, showButton);
    if (!showButton) {
        return;
    }
    const Serverproto::ItemCount& cost = event.battle_limit_refresh_cost(static_cast<int>(refreshNumber));
    if (const auto* item = _gamedataDC->GetInventoryItem(cost.item_id())) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _refreshCostItemImageAssetRegistry,
                                                _battleRefreshButton->CostImage(), 1.0f, nullptr, true);
        _battleRefreshButton->SetCost(cost.count(), cost.item_id());
        // A refresh can be bought only once the battles are used up; until then a click leads to
        // the alert in BattleRefreshClicked.
        _battleRefreshButton->SetInteractable(status->battles_remaining() == 0);
    }
}

void EventStatusComponent::SetupTimerLabels() {
    if (!_status) {
        return;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const DateTime cooldownEnd = Chronos::FromServerTimestampS(_status->next_battle_cooldown_timestamp());
    const DateTime resetTime = Chronos::FromServerTimestampS(_status->next_battle_limit_reset_timestamp());
    // At most one of the two rows shows. With battles left and a cooldown of 30 seconds, the
    // cooldown row shows first and the reset row follows. With none left, waiting out the cooldown
    // would not help, so the reset row shows at once. Once the reset time has passed, neither
    // does.
    const bool showCooldown = now < cooldownEnd && _status->battles_remaining() != 0;
    _battleCooldownLabelParent->SetActive(showCooldown);
    _battleRefreshLabelParent->SetActive(!showCooldown && now < resetTime);
    _battleCooldownTimerLabel->SetExpireTimeUtc(cooldownEnd);
    _battleRefreshTimerLabel->SetExpireTimeUtc(resetTime);
    // Ticked here as well, so that the labels take up their new end times without waiting for the
    // next TickUpdate.
    _battleCooldownTimerLabel->TickUpdate();
    _battleRefreshTimerLabel->TickUpdate();
}

void EventStatusComponent::TickUpdate() {
    if (!_battleCooldownTimerLabel || !_battleRefreshTimerLabel) {
        return;
    }
    _battleCooldownTimerLabel->TickUpdate();
    _battleRefreshTimerLabel->TickUpdate();
    // An ended cooldown stays expired, so the visibility test is what keeps this from running on
    // every tick: SetupTimerLabels hides the row, and the condition then fails.
    if (_battleCooldownLabel->GetSceneObject()->IsActiveInHierarchy() &&
        _battleCooldownTimerLabel->HasExpired()) {
        SetupTimerLabels();
    }
}

// An interactable button asks for the refresh of the event last given to SetStatus. Otherwise
// battles are still left, and the alert says so.
void EventStatusComponent::BattleRefreshClicked() {
    if (_battleRefreshButton && _battleRefreshButton->Interactable()) {
        _dispatch->Dispatch(DEventRefreshAttemptAction{_eventData});
        return;
    }
    _dispatch->Dispatch(DAlertTextAction{_lm->Localize("EVENT_VICTORIES_REMAINING_ALERT")});
}

}  // namespace Taviolo
