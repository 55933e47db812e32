/*
 * Adds promotion progress, lock, glow, gear slots, badge and favourite mark to the card that
 * UnitListItem draws. The base class's SetUnit for an owned unit or a plain definition leads into
 * the two data overrides here, the second of them only on a change of unit id. Both overrides need
 * what Initialize resolves, so no unit may be set before it. SetCustomLabel works on the unit set
 * last.
 */
#include "units/widgets/unit_inventory_list_item.h"

#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "proto/squad_records.h"

namespace Taviolo {

REGISTER_TYPE(UnitInventoryListItem);

void UnitInventoryListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                       Ref<Object> ownerIdentifier) {
    UnitListItem::Initialize(dependencies, std::move(ownerIdentifier));
    _badgingController = dependencies->Resolve<ABadgingController>();
    _rowBadge.Register(_badgingController, _badge);
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    if (_animatedGradientEffect) {
        _animatedGradientEffect->SetEnabled(false);
    }
}

void UnitInventoryListItem::SetVisible(bool visible) {
    UnitListItem::SetVisible(visible);
    _rowBadge.SetShown(visible);
}

// Goes backwards through Initialize: the badge leaves while the controller is still held, and the
// base class shuts down last.
void UnitInventoryListItem::Shutdown() {
    _rowBadge.Unregister();
    _badgingController = nullptr;
    _inventoryUtility = nullptr;
    _playerDC = nullptr;
    UnitListItem::Shutdown();
}

void UnitInventoryListItem::SetUnitInstanceData(const Serverproto::Unit* unit,
                                                const Gamedata::Unit& unitDef) {
    UnitListItem::SetUnitInstanceData(unit, unitDef);
    const uint64_t unitId = unitDef.Id();
    const uint32_t required = _inventoryUtility->GetPromotionMaterialRequiredCount(unitId);
    // A required count of 0 means there is no further promotion to collect for, and also keeps the
    // division below from dividing by zero. With 30 owned of 40 required the bar fills to 0.75.
    if (required != 0) {
        const int64_t owned = _playerDC->GetItemCount(unitDef.PromotionMaterial());
        TextUtil::SetAbbreviatedFraction(_promotionProgressLabel, owned, required, false,
                                         AbbreviationLevel::Millions);
        _promotionProgressFill->SetFillAmount(static_cast<float>(owned) / static_cast<float>(required));
    } else {
        _promotionProgressLabel->SetText(_lm->Localize("UNIT_PROMO_MAT_COUNT_MAXED"));
        _promotionProgressFill->SetFillAmount(1.0f);
    }
    const bool canPromote = _inventoryUtility->CanPromoteUnit(unitId);
    // Locked means neither owned nor ready: an unowned unit for which CanPromoteUnit holds gets
    // the glow instead of the lock.
    _lockedContainer->SetActive(unit == nullptr && !canPromote);
    if (_animatedGradientEffect) {
        _animatedGradientEffect->SetEnabled(canPromote);
    }

    const int tierIndex = unit != nullptr ? Serverproto::GearTierDataIndex(*unit) : 0;
    const Gamedata::UnitGearTier* tier = List(unitDef.GearTiers()).AtOrDefault(tierIndex);
    // The slot states are worked out from the player's own record, looked up by id. The `unit`
    // passed in tells only whether the unit is owned and which gear tier applies.
    const Message<Serverproto::Unit> owned = unit != nullptr ? _playerDC->GetUnit(unitId) : nullptr;
    bool anyShown = false;
    for (int index = 0; index < static_cast<int>(_gearIcons.size()); ++index) {
        const Ref<Image>& icon = _gearIcons[index];
        const UnitGearSlotState state = _inventoryUtility->GetGearSlotState(owned, tier, index);
        // An unowned unit shows no slots at all, and an undefined slot hides its icon, so a
        // recycled row keeps none from the unit before.
        const bool shown = unit != nullptr && state != UnitGearSlotState::SlotItemUndefined;
        icon->GetSceneObject()->SetActive(shown);
        if (shown) {
            UnitGearSlotStateHelper::SetGearSlotState(icon, state, _gearSlotStateData);
        }
        anyShown = anyShown || shown;
    }
    _gearContainerBG->SetActive(unit != nullptr && anyShown);
}

void UnitInventoryListItem::SetUnitDefinitionData(const Gamedata::Unit& unitDef) {
    UnitListItem::SetUnitDefinitionData(unitDef);
    if (_badge) {
        _badge->SetContextContentId(unitDef.Id());
    }
    if (_favoriteIcon) {
        _favoriteIcon->SetActive(_playerDC->IsUnitFavorite(unitDef.Id()));
    }
}

// Call after SetUnit, as the function is asked about the id the row holds now. The custom text and
// the promotion count take turns: an empty function, or one that returns false, brings the count
// back.
void UnitInventoryListItem::SetCustomLabel(const CustomLabelFunc& customLabelFunc) {
    const bool shown = customLabelFunc && customLabelFunc(UnitDefinitionId(), _customLabel);
    _customLabel->GetSceneObject()->SetActive(shown);
    _promotionProgressLabel->GetSceneObject()->SetActive(!shown);
}

}  // namespace Taviolo
