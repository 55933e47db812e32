/*
 * Draws one gear slot of a unit and reports taps on it by index. OnWake records the look of the
 * untouched slot, Initialize connects the button and starts the outline's pulse, and SetItem then
 * redraws everything that depends on the item and its state. The pulse runs all the time and
 * SetItem only shows or hides the outline it acts on. Shutdown has to end it and undo the button's
 * handler.
 */
#include "units/widgets/unit_details_gear_slot.h"

#include "engine/tween/tweens.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "units/model/unit_details_actions.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsGearSlot);

namespace {
constexpr float OUTLINE_PULSE_ALPHA = 0.25f;
// This is the time of one direction, so fading out and back takes a full second.
constexpr float OUTLINE_PULSE_DURATION_S = 0.5f;
/// A fade of the outline over half a second steps by a tenth of its alpha between these.
constexpr float OUTLINE_PULSE_POSES_A_SECOND = 15.0f;
}  // namespace

void UnitDetailsGearSlot::OnWake() {
    // Taken before SetItem can tint the background, since this is the color it goes back to.
    _defaultBgColor = _background->GetColor();
    _rectTransform = GetComponent<Engine::RectTransform>();
}

void UnitDetailsGearSlot::Initialize(int index, const UnitGearSlotStateData& gearSlotStateData,
                                     const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _lm = dependencies->LocManager();
    _gearSlotStateData = gearSlotStateData;
    _button->Clicked.Add(
        {this, [this, index] { _dispatchSystem->Dispatch(DUnitDetailsGearSlotAction{index}); }});
    // The fade repeats without end, back and forth, and is kept for Shutdown to kill.
    _canEquipTweener = Tweens::Fade(_canEquipOutline, OUTLINE_PULSE_ALPHA, OUTLINE_PULSE_DURATION_S)
                           ->SetEase(Ease::Linear)
                           ->SetLoops(-1, LoopType::Yoyo)
                           ->AtRate(OUTLINE_PULSE_POSES_A_SECOND)
                           ->Keep();
    Select(false);
    ShowBuyAndEquipIndicator(false);
}

void UnitDetailsGearSlot::SetItem(const Gamedata::InventoryItem* gearItem, UnitGearSlotState state,
                                  bool canTierUp, Color canTierUpColor) {
    using enum UnitGearSlotState;
    UnitGearSlotStateHelper::SetGearSlotState(_slotStateIcon, state, _gearSlotStateData);
    // The default is written back as well, so a slot that loses its tier-up does not keep the
    // tint.
    _background->SetColor(canTierUp ? canTierUpColor : _defaultBgColor);

    // White is only a filler for the other states, whose outline is hidden below.
    const Color outlineColor = state == CanEquip     ? _gearSlotStateData.CanEquipColor
                               : state == Unequipped ? _gearSlotStateData.UnequippedColor
                               : state == CanCraft   ? _gearSlotStateData.CanCraftColor
                                                     : Color::White();
    // The alpha belongs to the running pulse. If that stands at 0.6, the new color takes 0.6 too,
    // so a change of state causes no jump in brightness.
    _canEquipOutline->SetColor(outlineColor.WithAlpha(_canEquipOutline->GetColor().a));
    _canEquipOutline->GetSceneObject()->SetActive(state == CanEquip || state == Unequipped ||
                                                  state == CanCraft);

    if (_icon) {
        const bool equipped = state == Equipped;
        // An item that is not worn is dimmed. The same alpha is handed to the load, so that the
        // icon has it in both places: 1 when equipped, otherwise 0.35 by default.
        _icon->SetColor(equipped ? Color::White() : _unequippedIconColor);
        AssetUtil::LoadTextureAssetIntoRawImage(Str(OrEmpty(gearItem).Icon()), _assetRegistry, _icon,
                                                equipped ? 1.0f : _unequippedIconColor.a);
    }
    if (_stateLabel) {
        // A state that fails its requirements shares the text of the one that meets them, and only
        // the outline and the state icon tell them apart. States without a key, such as Equipped,
        // get an empty label.
        const std::string_view key =
            state == CanEquip || state == CanEquipFailsRequirements   ? "UNIT_DETAILS_GEAR_STATE_EQUIP"
            : state == CanCraft || state == CanCraftFailsRequirements ? "UNIT_DETAILS_GEAR_STATE_CRAFT"
            : state == Unequipped                                     ? "UNIT_DETAILS_GEAR_STATE_FIND"
                                                                      : std::string_view{};
        _stateLabel->SetText(key.empty() ? std::string{} : _lm->Localize(key));
    }
    // This overrides an earlier ShowBuyAndEquipIndicator call, so a caller who wants another
    // result must call that after SetItem.
    ShowBuyAndEquipIndicator(state == CanEquip);
}

void UnitDetailsGearSlot::Select(bool isSelected) {
    if (_selectedIndicator) {
        _selectedIndicator->SetActive(isSelected);
    }
    // The chosen slot shows what a tap on it would choose: it takes none.
    _button->SetEnabled(!isSelected);
}

void UnitDetailsGearSlot::ShowBuyAndEquipIndicator(bool show) {
    if (_buyAndEquipIndicator) {
        _buyAndEquipIndicator->SetActive(show);
    }
}

void UnitDetailsGearSlot::Shutdown() {
    KillTween(_canEquipTweener);
    // The handler uses the dispatch system unchecked, so it goes before that reference is cleared.
    _button->Clicked.Clear();
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _dispatchSystem = nullptr;
    _assetRegistry = nullptr;
    _lm = nullptr;
}

}  // namespace Taviolo
