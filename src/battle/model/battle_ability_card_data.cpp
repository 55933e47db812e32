/*
 * Clears a hand card for reuse and fills it from ability records and a card update.
 */
#include "battle/model/battle_ability_card_data.h"

namespace Taviolo {

void BattleAbilityCardData::Reset() {
    Unit = nullptr;
    PrimaryAbility = nullptr;
    SecondaryAbility = nullptr;
    PrimaryAbilityIcon = nullptr;
    IsPrimaryAbilityIconComing = false;
    IsBusy = false;
    AffinityIconName.clear();
    ImpairmentStatus = AbilityImpairmentStatus::None;
    BuffStatus = AbilityBuffStatus::None;
    Charge = 0;
    IsSelected = false;
    SpecialIconPath.clear();
    UseGenericTooltipText = false;
}

void BattleAbilityCardData::SetData(Ref<BattleUnit> unit, Message<BattleBootstrap::Ability> ability,
                                    Message<BattleBootstrap::Ability> secondaryAbility,
                                    DBattleAbilityId battleAbilityId,
                                    const BattleUpdate::AbilityCard& abilityCard) {
    PrimaryAbility = std::move(ability);
    SecondaryAbility = std::move(secondaryAbility);
    Unit = std::move(unit);
    BattleAbilityId = battleAbilityId;
    // The statuses are converted by number, so the enum values must agree with those of the
    // update. `Charge` is one byte, so costs must lie within 0 to 255.
    ImpairmentStatus = static_cast<AbilityImpairmentStatus>(abilityCard.ability_impairment_status());
    Charge = static_cast<uint8_t>(abilityCard.mana_cost());
    BuffStatus = static_cast<AbilityBuffStatus>(abilityCard.ability_buff_status());
    // Read from the member because `ability` was moved from above; the primary ability must not be
    // null here.
    SpecialIconPath = PrimaryAbility->special_icon_path();
}

}  // namespace Taviolo
