#pragma once

// What the bars, texts and icons around a battle's units are told.

#include <string>

#include "engine/core/math.h"
#include "framework/tessark.h"

namespace Taviolo {

class BattleUnit;

enum class HealthBarVisibility { Visible, Hidden };

struct DShowHealthBarAction {
    /// 255 stands for every bar.
    uint8_t TargetUnitId = 0;
    HealthBarVisibility Visibility{};
};

/// How an ability's affinity fares against a unit's.
enum class BattleAbilityStrength { None, Neutral, Strong, Weak };

struct DEmphasizeUnitAbilityStrength {
    uint8_t TargetUnitId = 0;
    BattleAbilityStrength Strength{};
};

/// The look of a flying text.
enum class FlyingTextType { Default, Heal, Crit, Mana, Alert, StrongDmg, WeakDmg, Proc };

/// The motion of a flying text.
enum class FlyingTextAnimType { Text, Damage, CritDamage, StrongDamage, WeakDamage, Proc, NUM_TYPES };

/// Shows a text, localized already, over a unit or at a point of the stage.
struct DBattleFlyingTextAction {
    DBattleFlyingTextAction(Ref<BattleUnit> targetUnit, std::string text, FlyingTextType textType,
                            FlyingTextAnimType animType)
        : TargetUnit(std::move(targetUnit)), Text(std::move(text)), TextType(textType), AnimType(animType) {}
    DBattleFlyingTextAction(Vector3 targetPos, std::string text, FlyingTextType textType,
                            FlyingTextAnimType animType)
        : TargetPos(targetPos), Text(std::move(text)), TextType(textType), AnimType(animType) {}

    Ref<BattleUnit> TargetUnit;
    Vector3 TargetPos;
    std::string Text;
    FlyingTextType TextType;
    FlyingTextAnimType AnimType;
};

/// The preference under this key has changed.
struct DBattleDamageNumbersSettingChangedAction {
    static constexpr const char* PREF_KEY = "BATTLE_DAMAGE_NUMBERS_ENABLED_V2";
};

/// The finger has left an aura's or a choice's icon.
struct DHideAurasAction {};

}  // namespace Taviolo
