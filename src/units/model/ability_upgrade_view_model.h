#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Taviolo {

class PlayerDomainController;

/// What the ability and spell upgrade screens show: filled by their controllers, read by the view.
class AAbilityUpgradeViewModel : public Object {
public:
    struct Ingredient {
        uint64_t ItemId = 0;
        uint64_t ItemCount = 0;
    };

    struct Level {
        /// Localized and formatted; empty for none.
        std::string PreviewDescriptionText;
        std::string UpgradeIcon;
        /// Absent for spells.
        const Gamedata::UnitRequirements* Requirements = nullptr;
        /// What buys this level.
        std::vector<Ingredient> Ingredients;
    };

    int MaxAbilityLevels() const { return static_cast<int>(AbilityLevels.size()); }

    std::string TitleLocKey;
    /// 0 while locked.
    int CurrentAbilityLevel = 0;
    /// That of level 1 while locked.
    std::string CurrentAbilityLevelDescriptionLocKey;
    std::optional<std::string> OriginCategoryName;
    std::optional<std::string> OriginCategoryIcon;
    /// Index 0 is level 1.
    std::vector<Level> AbilityLevels;
};

/// The first ingredient of a level that the player has too few of: none for an index outside the levels, and
/// when nothing is missing.
std::optional<uint64_t> FirstMissingIngredient(const AAbilityUpgradeViewModel& model, int levelIndex,
                                               const PlayerDomainController& player);

/// The description key of the 1-based `level` among a definition's `levels`, clamped to the levels there are:
/// that of level 1 while locked, of the last past the end, empty without levels.
template <class Level>
std::string LevelDescriptionKey(const flatbuffers::Vector<flatbuffers::Offset<Level>>* levels, int level) {
    const auto all = List(levels);
    if (all.empty()) {
        return {};
    }
    const int index = std::clamp(level - 1, 0, static_cast<int>(all.size()) - 1);
    return std::string(Str(OrEmpty(all[index]).Description()));
}

/// One ability of a unit, owned or not.
class UnitAbilityUpgradeViewModel final : public AAbilityUpgradeViewModel {
public:
    const Gamedata::UnitAbility* UnitAbilityDef = nullptr;
    bool UnitIsOwned = false;
    uint64_t UnitLevel = 0;
    uint64_t UnitGearTier = 0;
    uint64_t UnitId = 0;
    int AbilityId = 0;
};

/// One spell, owned or not.
class SpellUpgradeViewModel final : public AAbilityUpgradeViewModel {
public:
    const Gamedata::Spell* SpellDef = nullptr;
    bool SpellIsOwned = false;
};

}  // namespace Taviolo
