/*
 * Reads derived values out of the static game data: the texts of a unit with its skin laid over
 * it, the worth of gear stats, the filters of a squad and screen values such as colours. The
 * functions keep no state and can be called in any order. Where a record must be there, they pass
 * it through `Require`; where it may be missing, `OrEmpty` puts an empty record in its place, so
 * that a chain of reads goes on without null checks. The stat getters all meet in `GetStatValue`,
 * and the skin lookups in `GetSkin`.
 */
#include "gamedata/gamedata_extensions.h"

#include "framework/localization/localization_manager.h"
#include "framework/logging/log.h"
#include "gamedata/owned_records.h"

namespace Taviolo::GamedataExtensions {

namespace {

constexpr float MAX_COLOR_CHANNEL = 255.0f;

// Gives back one of the two views without copying, so the result lives as long as the text behind
// it.
std::string_view FirstNotEmpty(std::string_view preferred, std::string_view fallback) {
    return !preferred.empty() ? preferred : fallback;
}

// Logs the unit's id before falling back, so that a unit without a template can be traced while
// callers still get a name.
std::string_view TemplateOrFallback(std::string_view name, uint64_t unitId) {
    if (!name.empty()) {
        return name;
    }
    Log::Error(LogCategory::Gamedata, "Invalid Unit Template for UnitId=[{0}]", unitId);
    return Serverproto::FALLBACK_TEMPLATE;
}

// A null unit gives 0, which `GetSkin` takes as no skin, so callers end up with the definition's
// own texts.
uint64_t SkinItemIdOf(const Serverproto::Unit* unit) {
    return unit != nullptr ? unit->skin_item_id() : 0;
}

// An empty list sets no restriction, so every id passes.
bool IsEmptyOrHas(Gamedata::ListView<uint64_t> ids, uint64_t id) {
    return ids.empty() || ids.Contains(id);
}

/// A stat is worth less in a slot that raises others too.
float ValueInSlot(GearSlot slot, const Gamedata::GearSlotTableStat* stat, int32_t gearTierIndex) {
    // The stat itself is taken off the count: a slot that raises offense and health has two types
    // and reads the value at position 1. Callers test the slot's flag for their stat first, which
    // keeps the count at 1 or more and the position from going negative.
    return GetStatValue(stat, gearTierIndex, GetNumberOfStatTypes(slot) - 1);
}

// A filter that is null or names no categories demands nothing, whatever its count; neither does a
// count of 0.
template <class Filter>
bool RequiresAnything(const Filter* filter, uint32_t count) {
    return count != 0 && !List(OrEmpty(filter).Categories()).empty();
}

template <class Alignment>
float ToFraction(Alignment alignment, Alignment low, Alignment high) {
    // Anything that is neither end counts as the middle, 0.5.
    if (alignment == low) {
        return 0.0f;
    }
    return alignment == high ? 1.0f : 0.5f;
}

}  // namespace

std::string_view GetTemplateSafe(const Gamedata::Unit* definition, const Serverproto::Unit* unit) {
    return GetTemplateSafe(definition, SkinItemIdOf(unit));
}

// The skin's template wins, then the definition's, then the fallback. `GetSkin` runs first and
// requires the definition, so the plain dereferences after it need no check.
std::string_view GetTemplateSafe(const Gamedata::Unit* definition, uint64_t displaySkinItemId) {
    const Gamedata::UnitSkin& skin = OrEmpty(GetSkin(definition, displaySkinItemId));
    const std::string_view name = FirstNotEmpty(Str(skin.Template()), Str(definition->Template()));
    return TemplateOrFallback(name, definition->Id());
}

// Returns a copy rather than a view, because the name may belong to the message, which can go away
// before the caller is done.
std::string GetTemplateSafe(const Serverproto::BattleLib_Bootstrap::Unit& unit, uint32_t altTemplateId) {
    for (const auto& alternative : unit.alt_templates()) {
        // An alternative with the right id but no asset is passed over, and the search goes on.
        // When none fits, the unit's own asset is used.
        if (alternative.id() == altTemplateId && !alternative.asset_id().empty()) {
            return alternative.asset_id();
        }
    }
    return std::string(TemplateOrFallback(unit.asset_id(), unit.definition_id()));
}

// A skin may leave its icon empty; the definition's icon then shows.
std::string_view GetIcon(const Gamedata::Unit* definition, const Serverproto::Unit* unit) {
    const Gamedata::UnitSkin& skin = OrEmpty(GetSkin(definition, SkinItemIdOf(unit)));
    return FirstNotEmpty(Str(skin.UnitIcon()), Str(definition->Icon()));
}

std::string_view GetNameKey(const Gamedata::Unit* definition, const Serverproto::Unit* unit) {
    const Gamedata::UnitSkin& skin = OrEmpty(GetSkin(definition, SkinItemIdOf(unit)));
    return FirstNotEmpty(Str(skin.NameKey()), Str(definition->NameKey()));
}

// The skin's override for this ability comes first, then the unit's own ability. An override
// without an icon falls through as well, and an ability id that the unit lacks leaves the text
// empty.
std::string_view GetAbilityIcon(const Gamedata::Unit* definition, uint64_t skinItemId, int32_t abilityId) {
    const auto overrides = List(OrEmpty(GetSkin(definition, skinItemId)).AbilityOverrides());
    const auto& skinned = OrEmpty(overrides.Find(&Gamedata::UnitSkinAbilityOverride::Id, abilityId));
    return FirstNotEmpty(Str(skinned.Icon()), Str(OrEmpty(GetAbilityById(definition, abilityId)).Icon()));
}

// Null means that the unit wears no skin or that the id matches none of its skins. The definition
// is required even when the id is 0.
const Gamedata::UnitSkin* GetSkin(const Gamedata::Unit* definition, uint64_t skinItemId) {
    const auto skins = List(Require(definition).Skins());
    return skinItemId != 0 ? skins.Find(&Gamedata::UnitSkin::SkinItemId, skinItemId) : nullptr;
}

const Gamedata::UnitAbility* GetAbilityById(const Gamedata::Unit* definition, int32_t abilityId) {
    return List(Require(definition).Abilities()).Find(&Gamedata::UnitAbility::Id, abilityId);
}

bool ExistsInCategory(const Gamedata::Unit* definition, const Gamedata::UnitCategory* category) {
    return ExistsInCategory(definition, Require(category).Id());
}

bool ExistsInCategory(const Gamedata::Unit* definition, uint64_t categoryId) {
    return List(Require(definition).Categories()).Contains(categoryId);
}

bool ExistsInCategory(const Gamedata::Spell* definition, const Gamedata::SpellCategory* category) {
    return ExistsInCategory(definition, Require(category).Id());
}

bool ExistsInCategory(const Gamedata::Spell* definition, uint64_t categoryId) {
    return List(Require(definition).Categories()).Contains(categoryId);
}

// A tracker that lists no units takes in all of them.
bool ShouldConsiderUnit(const Gamedata::CardProgressTracker* tracker, uint64_t unitId) {
    return IsEmptyOrHas(List(Require(tracker).SpecificUnits()), unitId);
}

bool ShouldConsiderSpell(const Gamedata::CardProgressTracker* tracker, uint64_t spellId) {
    return IsEmptyOrHas(List(Require(tracker).SpecificSpells()), spellId);
}

// Attack speed counts as a stat type but has no value getter here, so it is discounted: attack
// speed alone gives 1 > 1, false, while offense with attack speed gives 2 > 1, true. The count is
// taken first because it also requires the slot, before the slot is dereferenced.
bool HasAnyStatValue(GearSlot slot) {
    const int32_t count = GetNumberOfStatTypes(slot);
    return count > (slot->AttackSpeed() ? 1 : 0);
}

// Counts the raised flags. The result also picks the column that `ValueInSlot` reads, so adding a
// flag here shifts the values of every slot that raises it.
int32_t GetNumberOfStatTypes(GearSlot slot) {
    const Gamedata::UnitGearSlot& raises = Require(slot);
    const std::array flags{raises.Offense(),    raises.Defense(),   raises.Health(),      raises.Recovery(),
                           raises.CritChance(), raises.CritPower(), raises.AttackSpeed(), raises.Speed(),
                           raises.Potency(),    raises.Tenacity(),  raises.Accuracy(),    raises.Evasion()};
    return static_cast<int32_t>(std::ranges::count(flags, true));
}

// The slot's flag decides, not the table: a stat that the slot doesn't raise is worth 0, even if
// the table has numbers for it. The getters below follow the same pattern.
float GetOffenseStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Offense() ? ValueInSlot(slot, OrEmpty(table).Offense(), gearTierIndex) : 0.0f;
}

float GetDefenseStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Defense() ? ValueInSlot(slot, OrEmpty(table).Defense(), gearTierIndex) : 0.0f;
}

float GetHealthStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Health() ? ValueInSlot(slot, OrEmpty(table).Health(), gearTierIndex) : 0.0f;
}

float GetRecoveryeStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Recovery() ? ValueInSlot(slot, OrEmpty(table).Recovery(), gearTierIndex) : 0.0f;
}

float GetCritChanceStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).CritChance() ? ValueInSlot(slot, OrEmpty(table).CritChance(), gearTierIndex) : 0.0f;
}

float GetCritPowerStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).CritPower() ? ValueInSlot(slot, OrEmpty(table).CritPower(), gearTierIndex) : 0.0f;
}

// Speed is a separate flag from attack speed and has its own column in the table.
float GetSpeedStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Speed() ? ValueInSlot(slot, OrEmpty(table).Speed(), gearTierIndex) : 0.0f;
}

float GetPotencyStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Potency() ? ValueInSlot(slot, OrEmpty(table).Potency(), gearTierIndex) : 0.0f;
}

float GetTenacityStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Tenacity() ? ValueInSlot(slot, OrEmpty(table).Tenacity(), gearTierIndex) : 0.0f;
}

float GetAccuracyStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Accuracy() ? ValueInSlot(slot, OrEmpty(table).Accuracy(), gearTierIndex) : 0.0f;
}

float GetEvasionStatValue(GearSlot slot, GearTable table, int32_t gearTierIndex) {
    return Require(slot).Evasion() ? ValueInSlot(slot, OrEmpty(table).Evasion(), gearTierIndex) : 0.0f;
}

// Two steps: the tier index picks a row, then the number of other stats picks a value within it.
// Tier index 2 with one other stat reads the third row's second value.
float GetStatValue(const Gamedata::GearSlotTableStat* stat, int32_t gearTierIndex,
                   int32_t numOtherStatTypes) {
    return GetStatValue(List(OrEmpty(stat).Tier()).AtOrDefault(gearTierIndex), numOtherStatTypes);
}

float GetStatValue(const Gamedata::GearSlotTableStatTier* tier, int32_t numOtherStatTypes) {
    return List(OrEmpty(tier).Value()).AtOrDefault(numOtherStatTypes);
}

// Takes the first positive bonus in the order listed, so with defense 0.05 and health 0.1 the
// result is 0.05. An item that isn't a stone reads as an empty one and gives 0.
float GetThaumarStonePrimaryStat(const Gamedata::InventoryItem* item) {
    const auto& stone = OrEmpty(Require(item).SubData_as<Gamedata::ThaumarStoneSubData>());
    for (const float bonus : {stone.Offense(), stone.Defense(), stone.Health(), stone.Recovery(),
                              stone.CritChance(), stone.CritPower(), stone.Speed(), stone.Potency(),
                              stone.Tenacity(), stone.Accuracy(), stone.Evasion()}) {
        if (bonus > 0.0f) {
            return bonus;
        }
    }
    return 0.0f;
}

// A crit chance bonus is added; any other stone multiplies, even one without a bonus. An item
// without stone data is `Invalid`.
ThaumarStoneMathOperation GetThaumarStoneMathOperation(const Gamedata::InventoryItem* item) {
    const auto* stone = Require(item).SubData_as<Gamedata::ThaumarStoneSubData>();
    if (stone == nullptr) {
        return ThaumarStoneMathOperation::Invalid;
    }
    return stone->CritChance() > 0.0f ? ThaumarStoneMathOperation::Addition
                                      : ThaumarStoneMathOperation::Multiplication;
}

// A node without a label shows its raw id, untranslated.
std::string LocalizedName(const Gamedata::ClubWarNode* node, LocalizationManager* localization) {
    if (localization == nullptr) {
        return "";
    }
    const std::string_view label = Str(Require(node).NodeLabel());
    return label.empty() ? std::string(Str(node->Id())) : localization->Localize(label);
}

const Gamedata::ClubWarNode* GetNode(const Gamedata::ClubWar* war, std::string_view nodeId) {
    return List(Require(war).Nodes()).FindIf([&](const auto* node) { return Str(node->Id()) == nodeId; });
}

// Takes the team's first home base by initial owner, so captures during the war don't change the
// answer. Empty when the team has none.
std::string_view GetHomeBaseNodeId(const Gamedata::ClubWar* war, Gamedata::ClubWarTeam team) {
    const auto* homeBase = List(Require(war).Nodes()).FindIf([&](const Gamedata::ClubWarNode* node) {
        return node->InitialOwner() == team && node->NodeType() == Gamedata::ClubWarNodeType::HomeBase;
    });
    return Str(OrEmpty(homeBase).Id());
}

bool AllowsAssignSquadToNode(Gamedata::ClubWarPhaseType phase) {
    return phase == Gamedata::ClubWarPhaseType::Downtime || phase == Gamedata::ClubWarPhaseType::Planning;
}

// Narrower than assigning: in downtime a squad can be placed but not taken back.
bool AllowsRemoveSquadFromNode(Gamedata::ClubWarPhaseType phase) {
    return phase == Gamedata::ClubWarPhaseType::Planning;
}

std::vector<RequiredUnitFilter> GetRequiredUnitFilters(const Gamedata::SquadRequirement* requirement) {
    const Gamedata::SquadRequirement& squad = OrEmpty(requirement);
    const auto entries = List(squad.RequiredUnitFilters());
    // The single filter and its count stand in when the list has no entries at all. A list whose
    // entries are all dropped below still gives an empty result, without a look at the single
    // filter.
    if (entries.empty() && squad.RequiredUnitFilter() != nullptr && squad.RequiredUnitFilterCount() != 0) {
        return {{squad.RequiredUnitFilterCount(), squad.RequiredUnitFilter()}};
    }

    std::vector<RequiredUnitFilter> filters;
    for (const Gamedata::RequiredUnitFilters* entry : entries) {
        if (RequiresAnything(entry->UnitFilter(), entry->MinUnitCount())) {
            filters.push_back({entry->MinUnitCount(), entry->UnitFilter()});
        }
    }
    return filters;
}

// Spells have just the list form, so there is no single filter to fall back on.
std::vector<RequiredSpellFilter> GetRequiredSpellFilters(const Gamedata::SquadRequirement* requirement) {
    std::vector<RequiredSpellFilter> filters;
    for (const Gamedata::RequiredSpellFilters* entry : List(OrEmpty(requirement).RequiredSpellFilters())) {
        if (RequiresAnything(entry->SpellFilter(), entry->MinSpellCount())) {
            filters.push_back({entry->MinSpellCount(), entry->SpellFilter()});
        }
    }
    return filters;
}

// Red, green and blue are scaled from 255 down to 1, so 51 becomes 0.2. Alpha is passed on
// unscaled, and no channel is clamped.
Color ToEngineColor(const Gamedata::Color* color) {
    const auto channel = [](int32_t value) { return static_cast<float>(value) / MAX_COLOR_CHANNEL; };
    const Gamedata::Color& stored = Require(color);
    return {channel(stored.R()), channel(stored.G()), channel(stored.B()), stored.A()};
}

// Left and bottom are 0, right and top are 1: right with bottom gives (1, 0).
Vector2 ToVector2(const Gamedata::RectTransformAlignment* alignment) {
    using Horizontal = Gamedata::RectTransformAlignmentHorizontal;
    using Vertical = Gamedata::RectTransformAlignmentVertical;
    return {ToFraction(OrEmpty(alignment).X(), Horizontal::Left, Horizontal::Right),
            ToFraction(OrEmpty(alignment).Y(), Vertical::Bottom, Vertical::Top)};
}

// A null offset is read as an empty record instead of failing.
Vector2 ToVector2(const Gamedata::RectTransformOffset* offset) {
    return {OrEmpty(offset).X(), OrEmpty(offset).Y()};
}

}  // namespace Taviolo::GamedataExtensions
