#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

/// Questions about single game data tables. A null table throws, unless it is said to be optional.
namespace Taviolo::GamedataExtensions {

// What a unit shows: its skin's value where that is not empty, else its own. `unit` is optional.

/// Never empty: a unit without a model is logged and gets the fallback.
std::string_view GetTemplateSafe(const Gamedata::Unit* definition, const Serverproto::Unit* unit);
std::string_view GetTemplateSafe(const Gamedata::Unit* definition, uint64_t displaySkinItemId);
std::string GetTemplateSafe(const Serverproto::BattleLib_Bootstrap::Unit& unit, uint32_t altTemplateId);
std::string_view GetIcon(const Gamedata::Unit* definition, const Serverproto::Unit* unit);
std::string_view GetNameKey(const Gamedata::Unit* definition, const Serverproto::Unit* unit);
std::string_view GetAbilityIcon(const Gamedata::Unit* definition, uint64_t skinItemId, int32_t abilityId);
/// Null for the id 0, and for a skin that the unit lacks.
const Gamedata::UnitSkin* GetSkin(const Gamedata::Unit* definition, uint64_t skinItemId);
const Gamedata::UnitAbility* GetAbilityById(const Gamedata::Unit* definition, int32_t abilityId);

// Categories and card progress trackers

bool ExistsInCategory(const Gamedata::Unit* definition, const Gamedata::UnitCategory* category);
bool ExistsInCategory(const Gamedata::Unit* definition, uint64_t categoryId);
bool ExistsInCategory(const Gamedata::Spell* definition, const Gamedata::SpellCategory* category);
bool ExistsInCategory(const Gamedata::Spell* definition, uint64_t categoryId);
bool ShouldConsiderUnit(const Gamedata::CardProgressTracker* tracker, uint64_t unitId);
bool ShouldConsiderSpell(const Gamedata::CardProgressTracker* tracker, uint64_t spellId);

// Recipes

/// How many recipes deep a walk of an item's recipe tree goes before it gives up: deeper than any real tree,
/// so that an item that is its own ingredient ends the walk. Whoever judges what can be crafted and whoever
/// crafts it go as deep, or the player is shown a craft that is then refused.
constexpr int MAX_RECIPE_LEVELS = 13;

// Gear. `table`, `stat` and `tier` are optional; whatever is missing or out of range gives 0.

using GearSlot = const Gamedata::UnitGearSlot*;
using GearTable = const Gamedata::GearSlotTableData*;

/// The retired attack speed does not count here...
bool HasAnyStatValue(GearSlot slot);
/// ...but it does here.
int32_t GetNumberOfStatTypes(GearSlot slot);
float GetOffenseStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetDefenseStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetHealthStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetRecoveryeStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetCritChanceStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetCritPowerStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetSpeedStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetPotencyStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetTenacityStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetAccuracyStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetEvasionStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex);
float GetStatValue(const Gamedata::GearSlotTableStat* stat, int32_t gearTierIndex, int32_t numOtherStatTypes);
float GetStatValue(const Gamedata::GearSlotTableStatTier* tier, int32_t numOtherStatTypes);

// Thaumar stones

enum class ThaumarStoneMathOperation { Invalid, Addition, Multiplication };

/// The stone's first positive bonus; 0 for an item that is no stone.
float GetThaumarStonePrimaryStat(const Gamedata::InventoryItem* item);
ThaumarStoneMathOperation GetThaumarStoneMathOperation(const Gamedata::InventoryItem* item);

// Club wars

/// The node's label, or its id when it has none. Empty without a localization manager.
std::string LocalizedName(const Gamedata::ClubWarNode* node, Tessark::LocalizationManager* localization);
const Gamedata::ClubWarNode* GetNode(const Gamedata::ClubWar* war, std::string_view nodeId);
/// Empty when the team has no home base.
std::string_view GetHomeBaseNodeId(const Gamedata::ClubWar* war, Gamedata::ClubWarTeam team);
bool AllowsAssignSquadToNode(Gamedata::ClubWarPhaseType phase);
bool AllowsRemoveSquadFromNode(Gamedata::ClubWarPhaseType phase);

// Squad requirements: at least `Count` of the squad must pass each filter. `requirement` is optional.

struct RequiredUnitFilter {
    uint32_t Count = 0;
    const Gamedata::UnitFilter* UnitFilter = nullptr;
};

struct RequiredSpellFilter {
    uint32_t Count = 0;
    const Gamedata::SpellFilter* SpellFilter = nullptr;
};

std::vector<RequiredUnitFilter> GetRequiredUnitFilters(const Gamedata::SquadRequirement* requirement);
std::vector<RequiredSpellFilter> GetRequiredSpellFilters(const Gamedata::SquadRequirement* requirement);

// Engine values. An absent alignment is the centre, and an absent offset is zero.

Engine::Color ToEngineColor(const Gamedata::Color* color);
Engine::Vector2 ToVector2(const Gamedata::RectTransformAlignment* alignment);
Engine::Vector2 ToVector2(const Gamedata::RectTransformOffset* offset);

}  // namespace Taviolo::GamedataExtensions
