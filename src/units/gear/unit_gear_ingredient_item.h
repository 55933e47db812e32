#pragma once

#include <cstdint>

#include "app/kit/pressed/press_event_handler.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class InventoryItemListItem;
class PlayerDomainController;

/// One ingredient of a recipe column: owned over needed, whether it can be crafted, and while selected the
/// buttons to find it and to ask the club for it.
class UnitGearIngredientItem final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, int columnIndex);
    void Shutdown();
    void TickUpdate();
    void SetData(const Gamedata::InventoryItem* item, int64_t ownedCount, int64_t requiredCount,
                 bool hasRecipe, bool canCraft, bool canCraftRequired);
    void SelectItem(bool selected, Color color);
    void TryShowSelectedIngredientNotch();
    void TryPlayCraftGearAnimation(float scale, float duration, float elasticity);
    void RefreshRequestButtonAndTimer();
    bool HasEnoughOfItem() const { return _hasEnoughOfItem; }
    bool IsSelected() const;
    const Gamedata::InventoryItem* Item() const { return _item; }
    const Ref<Taviolo::InventoryItemListItem>& ItemWidget() const { return _inventoryItemListItem; }

private:
    void Report(int type);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<PlayerDomainController> _playerDC;
    Ref<TimerLabel> _requestCountdown;
    const Gamedata::InventoryItem* _item = nullptr;
    int _columnIndex = 0;
    bool _hasEnoughOfItem = false;
    bool _clubRequestsUnlocked = false;

    SERIALIZED(Ref<Taviolo::InventoryItemListItem>, _inventoryItemListItem);
    SERIALIZED(Ref<SceneObject>, _selectedIcon);
    SERIALIZED(Ref<Graphic>, _selectedHorizontalLine);
    SERIALIZED(Ref<Engine::Button>, _clickHandler);
    SERIALIZED(Ref<PressEventHandler>, _pressHandler);
    SERIALIZED(Ref<Graphic>, _findIcon);
    SERIALIZED(Ref<Graphic>, _craftIcon);
    SERIALIZED(Color, _canCraftColor, 0.44f, 0.83f, 0.44f);
    SERIALIZED(Color, _cannotCraftColor, 1, 1, 1, 0.4f);
    SERIALIZED(Ref<SceneObject>, _selectedIngredientNotch);
    SERIALIZED(Ref<Engine::Button>, _findButton);
    SERIALIZED(Ref<Engine::Button>, _requestButton);
    SERIALIZED(Ref<SceneObject>, _requestIcon);
    SERIALIZED(Ref<Label>, _requestTimeLabel);
};

/// One stat row of the gear screen: what the slot gives, and what the unit has now.
class UnitGearStatLabels final : public Component {
public:
    void SetStat(int position, const std::string& name, bool isEquipped, const std::string& value,
                 const std::string& baseValue, bool isShown);
    void SetMystery(int position, const std::string& text, bool isShown);
    /// The height of one row, by which the rows stand one under another.
    float Height() const { return _height; }

private:
    void OnWake() override;
    void PlaceAt(int position);

    float _height = 0.0f;

    SERIALIZED(Ref<Label>, _statNameLabel);
    SERIALIZED(Ref<Label>, _statValueLabel);
    SERIALIZED(Ref<Label>, _statBaseValueLabel);
    SERIALIZED(Ref<Label>, _mysteryStatLabel);
};

}  // namespace Taviolo
