/*
 * Shows an ingredient's counts, icons and club request countdown, and turns its four kinds of tap
 * into one dispatched action carrying the item and column. Selection is not stored in a field but
 * read back from the selected icon, and the request button, notch, punch animation and ticking all
 * depend on it. The stat row at the end is a separate component that switches between a named stat
 * and a mystery text.
 */
#include "units/gear/unit_gear_ingredient_item.h"

#include "app/services/feature_lock_controller.h"
#include "engine/tween/tweens.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/widgets/timer_label.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "units/model/unit_gear_actions.h"

namespace Taviolo {

REGISTER_TYPE(UnitGearIngredientItem);
REGISTER_TYPE(UnitGearStatLabels);

namespace {

using ItemAction = DUnitGearIngredientItemAction::ActionType;
constexpr int PUNCH_VIBRATO = 10;

}  // namespace

// The club lock is read once here, so a later unlock shows only after another Initialize. Each
// handler added here is removed by Shutdown.
void UnitGearIngredientItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies, int columnIndex) {
    _dispatchSystem = dependencies->DispatchSystem();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _columnIndex = columnIndex;
    _requestCountdown = New<TimerLabel>(_requestTimeLabel, dependencies);
    _inventoryItemListItem->Initialize(dependencies, this);
    _clickHandler->Clicked.Add({this, [this] { Report(static_cast<int>(ItemAction::Click)); }});
    _pressHandler->OnLongPress.Add({this, [this] { Report(static_cast<int>(ItemAction::LongPress)); }});
    _findButton->Clicked.Add({this, [this] { Report(static_cast<int>(ItemAction::Find)); }});
    _requestButton->Clicked.Add({this, [this] { Report(static_cast<int>(ItemAction::Request)); }});
    _clubRequestsUnlocked =
        dependencies->Resolve<FeatureLockController>()->IsUnlocked(Gamedata::LockableFeature::Clubs, false);
}

void UnitGearIngredientItem::Shutdown() {
    _dispatchSystem = nullptr;
    _playerDC = nullptr;
    _clickHandler->Clicked.Clear();
    _pressHandler->OnLongPress.Clear();
    _findButton->Clicked.Clear();
    _requestButton->Clicked.Clear();
    _inventoryItemListItem->Shutdown();
}

// The type is passed as an int because the header declares this method without the action enum.
// Taps before the first SetData have no item and are ignored.
void UnitGearIngredientItem::Report(int type) {
    if (_dispatchSystem && _item != nullptr) {
        _dispatchSystem->Dispatch(
            DUnitGearIngredientItemAction{static_cast<ItemAction>(type), _item->Id(), _columnIndex});
    }
}

// The icon's own active flag is the selection state, so anything that toggles the icon also
// changes which row counts as selected.
bool UnitGearIngredientItem::IsSelected() const {
    return _selectedIcon->IsActiveSelf();
}

void UnitGearIngredientItem::SetData(const Gamedata::InventoryItem* item, int64_t ownedCount,
                                     int64_t requiredCount, bool hasRecipe, bool canCraft,
                                     bool canCraftRequired) {
    _item = item;
    // What can be crafted in the missing amount is not short.
    const bool showShort = !(hasRecipe && canCraftRequired);
    _inventoryItemListItem->SetItem(item, ownedCount, requiredCount, showShort);
    _findIcon->GetSceneObject()->SetActive(!hasRecipe);
    _craftIcon->GetSceneObject()->SetActive(hasRecipe);
    if (hasRecipe) {
        _craftIcon->SetColor(canCraft ? _canCraftColor : _cannotCraftColor);
    }
    // Unlike the short marking, this ignores crafting. Owning 2 of 5 with the other 3 craftable is
    // not marked short, yet counts as not enough, so the column's line takes the insufficient
    // colour. Owning exactly 5 is enough.
    _hasEnoughOfItem = ownedCount >= requiredCount;
    // New data always clears the notch; TryShowSelectedIngredientNotch has to bring it back.
    _selectedIngredientNotch->SetActive(false);
    // Whether the request button may show depends on the item, which has just changed.
    RefreshRequestButtonAndTimer();
}

void UnitGearIngredientItem::SelectItem(bool selected, Color color) {
    // Must come before the refresh below, which reads the selection from this icon.
    _selectedIcon->SetActive(selected);
    _findButton->GetSceneObject()->SetActive(selected);
    // Only a first setting: the refresh hides the button again if clubs are locked or the item
    // cannot be donated.
    _requestButton->GetSceneObject()->SetActive(selected);
    _selectedHorizontalLine->SetColor(color);
    RefreshRequestButtonAndTimer();
}

void UnitGearIngredientItem::TryShowSelectedIngredientNotch() {
    _selectedIngredientNotch->SetActive(IsSelected());
}

void UnitGearIngredientItem::TryPlayCraftGearAnimation(float scale, float duration, float elasticity) {
    if (!IsSelected()) {
        return;
    }
    const Ref<Engine::Transform> widget = _inventoryItemListItem->GetTransform();
    // Ends tweens still running on the widget, so that crafting in quick succession does not leave
    // two punches working on one scale.
    Tweens::KillAll(Weak<Object>(widget), true);
    Tweens::PunchScale(widget, Vector3::One() * scale, duration,
                       {.Vibrato = PUNCH_VIBRATO, .Elasticity = elasticity});
}

void UnitGearIngredientItem::RefreshRequestButtonAndTimer() {
    // All four conditions are needed; when one fails, the countdown is left as it was.
    const bool shown = _clubRequestsUnlocked && IsSelected() && _item != nullptr && _item->CanBeDonated();
    _requestButton->GetSceneObject()->SetActive(shown);
    if (!shown || !_playerDC) {
        return;
    }
    _requestCountdown->SetExpireTimeUtc(_playerDC->NextClubItemRequestTime());
    // Ticked at once, so the label does not wait for the next frame to show the new time.
    _requestCountdown->TickUpdate();
    // The time label and the icon replace each other: a running countdown shows the time, an
    // expired one the icon.
    const bool waiting = !_requestCountdown->HasExpired();
    _requestTimeLabel->GetSceneObject()->SetActive(waiting);
    _requestIcon->SetActive(!waiting);
}

// Leaving early on an expired countdown means the refresh runs only on the tick in which the time
// runs out, not on every later frame.
void UnitGearIngredientItem::TickUpdate() {
    if (!IsSelected() || _requestCountdown->HasExpired()) {
        return;
    }
    _requestCountdown->TickUpdate();
    if (_requestCountdown->HasExpired()) {
        RefreshRequestButtonAndTimer();
    }
}

// --- Stat row

void UnitGearStatLabels::OnWake() {
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) {
        _height = rect->Height();
    }
}

// Rows stack downwards from 0, so with a height of 40 position 2 lands at y = -80. The x stays as
// it was. Before OnWake the height is 0 and every position falls on the same spot.
void UnitGearStatLabels::PlaceAt(int position) {
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) {
        Vector2 anchored = rect->AnchoredPosition();
        anchored.y = -(_height * static_cast<float>(position));
        rect->SetAnchoredPosition(anchored);
    }
}

// Sets the visibility of all four labels again, since the row may last have shown a mystery. An
// equipped slot hides the value and leaves only the base value.
void UnitGearStatLabels::SetStat(int position, const std::string& name, bool isEquipped,
                                 const std::string& value, const std::string& baseValue, bool isShown) {
    PlaceAt(position);
    _mysteryStatLabel->GetSceneObject()->SetActive(false);
    _statNameLabel->GetSceneObject()->SetActive(true);
    _statBaseValueLabel->GetSceneObject()->SetActive(true);
    GetSceneObject()->SetActive(isShown);
    _statNameLabel->SetText(name);
    // Stops a scale left on the label from carrying over to the new value.
    _statValueLabel->GetTransform()->SetLocalScale(Vector3::One());
    _statValueLabel->GetSceneObject()->SetActive(!isEquipped);
    _statBaseValueLabel->SetText(baseValue);
    if (!isEquipped) {
        _statValueLabel->SetText(value);
    }
}

// The counterpart of SetStat: the three stat labels are hidden but keep their texts until SetStat
// fills them again.
void UnitGearStatLabels::SetMystery(int position, const std::string& text, bool isShown) {
    PlaceAt(position);
    GetSceneObject()->SetActive(isShown);
    _statNameLabel->GetSceneObject()->SetActive(false);
    _statValueLabel->GetSceneObject()->SetActive(false);
    _statBaseValueLabel->GetSceneObject()->SetActive(false);
    _mysteryStatLabel->GetSceneObject()->SetActive(true);
    _mysteryStatLabel->SetText(text);
}

}  // namespace Taviolo
