/*
 * Declares a gear slot button that its owner drives by hand: Initialize once, SetItem on each
 * change, Select as the choice moves, and Shutdown at the end. The slot decides nothing about the
 * item and only draws the state it is given.
 */
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "units/widgets/unit_gear_slot_state_helper.h"

namespace Taviolo {

/// The button of one gear slot of a unit: its item, how far the player is from wearing it, and a pulse when
/// something can be done about it.
class UnitDetailsGearSlot final : public Component {
public:
    // The index is what a tap reports. The state data is copied, so the caller's own need not live
    // on.
    void Initialize(int index, const UnitGearSlotStateData& gearSlotStateData,
                    const Ref<WidgetDependencyContainer>& dependencies);
    // The tier-up color is used only when canTierUp is true.
    void SetItem(const Gamedata::InventoryItem* gearItem, UnitGearSlotState state, bool canTierUp,
                 Color canTierUpColor);
    void Select(bool isSelected);
    void ShowBuyAndEquipIndicator(bool show);
    void Shutdown();

    // Null until OnWake has run.
    const Ref<RectTransform>& RectTransform() const { return _rectTransform; }
    const Ref<Engine::Button>& Button() const { return _button; }

private:
    void OnWake() override;

    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<LocalizationManager> _lm;
    UnitGearSlotStateData _gearSlotStateData;
    Color _defaultBgColor;
    Ref<Engine::RectTransform> _rectTransform;
    // Held so that Shutdown can stop it, as it would not end by itself.
    Ref<Tween> _canEquipTweener;

    SERIALIZED(Ref<Engine::Button>, _button);
    SERIALIZED_OPTIONAL(Ref<RawImage>, _icon);
    SERIALIZED(Ref<Image>, _slotStateIcon);
    SERIALIZED(Ref<Image>, _background);
    SERIALIZED(Ref<Graphic>, _canEquipOutline);
    // Used for each state but Equipped. The default is white at 35 percent opacity.
    SERIALIZED(Color, _unequippedIconColor, 1, 1, 1, 0.35f);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _selectedIndicator);
    SERIALIZED_OPTIONAL(Ref<Label>, _stateLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _buyAndEquipIndicator);
};

}  // namespace Taviolo
