/*
 * Adds collection state to the spell card: a lock, an upgrade glow, a badge and the progress in
 * promotion material. The base class drives it, as each SetSpell call there reaches the two
 * setters overridden here, instance data first and definition data second. They use services that
 * Initialize resolves and Shutdown drops, so a spell may be set only between those two calls.
 */
#include "units/widgets/spell_inventory_list_item.h"

#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(SpellInventoryListItem);

// The base runs first, as it fills the localization and gamedata members that the setters rely on.
void SpellInventoryListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                        Ref<Object> ownerIdentifier) {
    SpellListItem::Initialize(dependencies, std::move(ownerIdentifier));
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    _rowBadge.Register(_badgingController, _badge);
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    if (_animatedGradientEffect) {
        _animatedGradientEffect->SetEnabled(false);
    }
}

void SpellInventoryListItem::SetVisible(bool visible) {
    SpellListItem::SetVisible(visible);
    _rowBadge.SetShown(visible);
}

void SpellInventoryListItem::Shutdown() {
    // The badge is unregistered before the reference to its controller is dropped.
    _rowBadge.Unregister();
    _inventoryUtility = nullptr;
    _badgingController = nullptr;
    _playerDC = nullptr;
    SpellListItem::Shutdown();
}

void SpellInventoryListItem::SetSpellInstanceData(const Serverproto::Spell* spell,
                                                  const Gamedata::Spell& spellDef) {
    SpellListItem::SetSpellInstanceData(spell, spellDef);
    const uint64_t spellId = spellDef.Id();
    const bool canUpgrade = _inventoryUtility->CanUpgradeSpell(spellId);
    // An unowned spell that CanUpgradeSpell accepts glows and has no lock, and an owned one is
    // never locked.
    _lockedOverlay->SetActive(spell == nullptr && !canUpgrade);
    if (_animatedGradientEffect) {
        _animatedGradientEffect->SetEnabled(canUpgrade);
    }
    const uint32_t required = _inventoryUtility->GetSpellPromotionMaterialRequiredCount(spellId);
    // A required count of zero is shown as maxed with a full bar, which also keeps it out of the
    // division below.
    if (required != 0) {
        const int64_t owned =
            _playerDC->GetItemCount(_gamedataDC->GetSpellPromotionMaterialItemIdForSpell(spellId));
        TextUtil::SetAbbreviatedFraction(_promotionProgressLabel, owned, required, false,
                                         AbbreviationLevel::Millions);
        // Both counts become floats first, since whole-number division would give 0 for 30 of 40
        // instead of 0.75.
        SetBottomPartFillAmount(static_cast<float>(owned) / static_cast<float>(required));
    } else {
        _promotionProgressLabel->SetText(_lm->Localize("UNIT_PROMO_MAT_COUNT_MAXED"));
        SetBottomPartFillAmount(1.0f);
    }
}

void SpellInventoryListItem::SetSpellDefinitionData(const Gamedata::Spell& spellDef) {
    SpellListItem::SetSpellDefinitionData(spellDef);
    if (_badge) {
        _badge->SetContextContentId(spellDef.Id());
    }
}

}  // namespace Taviolo
