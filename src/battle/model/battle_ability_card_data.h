#pragma once

#include <string>

#include "battle/model/battle_ability_id.h"

namespace Engine {
class Texture;
}

namespace Taviolo {

class BattleUnit;

enum class AbilityImpairmentStatus { None, Silenced };

/// Flags.
enum class AbilityBuffStatus : uint32_t {
    None = 0,
    CritChanceUp = 1,
    CritChanceDown = 2,
    CritPowerUp = 4,
    CritPowerDown = 8,
    OffenseUp = 16,
    OffenseDown = 32,
    Tactics = 64,
};

/// One card of the player's hand. The hand controller reuses these.
class BattleAbilityCardData final : public Object {
public:
    void Reset();
    /// Leaves the icons, the selection and the other flags as they are.
    void SetData(Ref<BattleUnit> unit, Message<BattleBootstrap::Ability> ability,
                 Message<BattleBootstrap::Ability> secondaryAbility, DBattleAbilityId battleAbilityId,
                 const BattleUpdate::AbilityCard& abilityCard);

    const Message<BattleBootstrap::Ability>& Ability() const {
        return SecondaryAbility ? SecondaryAbility : PrimaryAbility;
    }
    bool HasBuff(AbilityBuffStatus flag) const {
        return (static_cast<uint32_t>(BuffStatus) & static_cast<uint32_t>(flag)) != 0;
    }

    /// Null for a spell.
    Ref<BattleUnit> Unit;
    DBattleAbilityId BattleAbilityId;
    Message<BattleBootstrap::Ability> PrimaryAbility;
    Message<BattleBootstrap::Ability> SecondaryAbility;
    Ref<Texture> PrimaryAbilityIcon;
    /// The icon is on its way: its card shows the sign meanwhile. An icon that is neither here nor on its way
    /// could not be had.
    bool IsPrimaryAbilityIconComing = false;
    /// The card cannot be played right now.
    bool IsBusy = false;
    std::string AffinityIconName;
    AbilityImpairmentStatus ImpairmentStatus{};
    AbilityBuffStatus BuffStatus{};
    uint8_t Charge = 0;
    bool IsSelected = false;
    std::string SpecialIconPath;
    bool UseGenericTooltipText = false;
};

}  // namespace Taviolo
