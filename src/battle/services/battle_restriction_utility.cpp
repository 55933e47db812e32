/*
 * Turns a battle's squad restriction into localized text, for labels, for a single string or for
 * the state of a chosen squad. The rules are first described as optional lines against the
 * player's inventory, and a table then pairs each line with its label and fixes the order. Texts
 * about a chosen squad are built directly from the restriction and the squad's slots. Small
 * helpers make the pieces of a line, and a rule that is not set gives no piece. The const methods
 * share two string buffers, so a method that fills one must be done with it before another uses
 * it.
 */
#include "battle/services/battle_restriction_utility.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

namespace {

using namespace BattleRestrictionEvaluator;
using GamedataExtensions::GetRequiredSpellFilters;
using GamedataExtensions::GetRequiredUnitFilters;
using Utility = BattleRestrictionUtility;

// Both numbers serve as the threshold and as the total shown to the player, as in 4 of 5 units.
constexpr int FULL_SQUAD_UNITS = 5;
constexpr int FULL_SQUAD_SPELLS = 2;

// Pairs a line with its label through member pointers, so that one loop can walk over all the
// rules. A new rule needs a field in both structs and an entry in the table below.
struct LineAndLabel {
    Utility::OptionalStatus Utility::Restrictions::* Line;
    Ref<Label> Utility::Labels::* Label;
};

/// In the order of reading.
constexpr LineAndLabel LINES[]{
    {&Utility::Restrictions::RequiredUnit, &Utility::Labels::RequiredUnitsLabel},
    {&Utility::Restrictions::ExcludedUnits, &Utility::Labels::ExcludedUnitsLabel},
    {&Utility::Restrictions::RequiredUnitFilter, &Utility::Labels::RequiredUnitFilterLabel},
    {&Utility::Restrictions::AllowedUnitCategories, &Utility::Labels::AllowedUnitCategoriesLabel},
    {&Utility::Restrictions::FullSquad, &Utility::Labels::FullSquadLabel},
    {&Utility::Restrictions::Rarity, &Utility::Labels::RarityLabel},
    {&Utility::Restrictions::UnitLevel, &Utility::Labels::UnitLevelLabel},
    {&Utility::Restrictions::GearTier, &Utility::Labels::GearTierLabel},
    {&Utility::Restrictions::RequiredSpells, &Utility::Labels::RequiredSpellsLabel},
    {&Utility::Restrictions::RequiredSpellsFilter, &Utility::Labels::RequiredSpellFilterLabel},
    {&Utility::Restrictions::AllowedSpellCategories, &Utility::Labels::AllowedSpellCategoriesLabel},
    {&Utility::Restrictions::SpellLevelLabel, &Utility::Labels::SpellLevelLabel},
};

// Adds the line break always, even to an empty string. The overload below adds nothing at all for
// an absent line.
std::string Row(const std::string& line) {
    return line + '\n';
}

std::string Row(const Utility::OptionalStatus& line) {
    std::string row;
    if (line) {
        line->CopyTo(row);
    }
    return row;
}

// A restriction without a squad requirement gives an empty list. The restriction itself must not
// be null.
Gamedata::ListView<uint64_t> RequiredUnitIds(Restriction restriction) {
    return List(OrEmpty(restriction->SquadRequirement()).Units());
}

Gamedata::ListView<uint64_t> RequiredSpellIds(Restriction restriction) {
    return List(OrEmpty(restriction->SquadRequirement()).Spells());
}

// Looks up each id and localizes its name, in the order of the ids. An id without a definition is
// skipped, so there can be fewer names than ids.
template <class Lookup>
std::vector<std::string> NamesOf(Gamedata::ListView<uint64_t> ids, LocalizationManager& lm, Lookup lookup) {
    std::vector<std::string> names;
    for (const uint64_t id : ids) {
        if (const auto* definition = lookup(id)) {
            names.push_back(lm.Localize(Str(definition->NameKey())));
        }
    }
    return names;
}

// Slots may be empty, so each is tested before its id is read.
template <class Squad>
bool Holds(const Squad& squad, uint64_t definitionId) {
    return Lists::Any(squad, [&](const auto& slot) { return slot && slot->definition_id() == definitionId; });
}

// Counts the slots that hold something, not the size of the squad: five slots with two empty ones
// give 3.
template <class Squad>
int FilledSlots(const Squad& squad) {
    return Lists::Count(squad, [](const auto& slot) { return static_cast<bool>(slot); });
}

}  // namespace

// Switches the label on as well, because `SetLabelText` has hidden it before.
void BattleRestrictionUtility::RestrictionStatus::CopyTo(const Ref<Label>& label) const {
    EngineUtil::SetActive(label, true);
    label->SetText(Message);
}

void BattleRestrictionUtility::RestrictionStatus::CopyTo(std::string& builder) const {
    builder += Message;
    builder += '\n';
}

// --- Before a squad is chosen

Utility::Restrictions BattleRestrictionUtility::GetRestrictions(Restriction restriction) const {
    // All lines start absent, so a null restriction yields a result that shows nothing.
    Restrictions lines;
    if (restriction == nullptr) {
        return lines;
    }
    DescribeUnitRules(restriction, lines);
    DescribeSpellRules(restriction, lines);
    if (restriction->RequiresFullSquad()) {
        // Counts what the player owns and may use here, not what is in a squad. With 4 usable
        // units and 2 usable spells, the units part takes its invalid form and the spells part its
        // valid one.
        const int units = GetCountOfUnitsThatPassRestriction(_playerDC->GetUnitInventory(), restriction);
        const int spells = GetCountOfSpellsThatPassRestriction(_playerDC->GetSpellInventory(), restriction);
        lines.FullSquad.emplace(FullSquadLine(units >= FULL_SQUAD_UNITS
                                                  ? "BATTLE_RESTRICTION_FULL_SQUAD_VALID"
                                                  : "BATTLE_RESTRICTION_FULL_SQUAD_INVALID",
                                              units, spells));
    }
    return lines;
}

// Fills the lines for units. A required unit is marked as failing when the player does not own it
// or when the owned one does not pass the restriction's filter. Ids without a definition are left
// out.
void BattleRestrictionUtility::DescribeUnitRules(Restriction restriction, Restrictions& lines) const {
    Names required;
    for (const uint64_t id : RequiredUnitIds(restriction)) {
        if (const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(id)) {
            const OwnedUnit owned = _playerDC->GetUnit(id);
            // The ownership test must come first, since the filter is asked only about a unit that
            // exists.
            required.push_back(MarkedName(_lm->Localize(Str(definition->NameKey())),
                                          owned && UnitPassesFilter(owned, restriction)));
        }
    }
    lines.RequiredUnit = ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_REQUIRED_UNITS", required);
    lines.ExcludedUnits = ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_EXCLUDED_UNITS",
                                   UnitNames(List(restriction->ExcludedUnits())));

    const auto unitFilters = GetRequiredUnitFilters(restriction->SquadRequirement());
    if (!unitFilters.empty()) {
        // The rows for all filters gather in the shared buffer and become one line of several
        // rows. It is cleared before and after, so no text leaks in from or out to its other
        // users.
        _stringBuilder.clear();
        for (const auto& filter : unitFilters) {
            AppendRequiredFilterRow(
                GetCountOfEligibleRequiredFilteredUnits(_playerDC->GetUnitInventory(), filter, restriction),
                filter.Count, filter.UnitFilter);
        }
        lines.RequiredUnitFilter.emplace(_stringBuilder);
        _stringBuilder.clear();
    }

    // A missing filter reads as an empty one: no categories and minimums of zero, so the four
    // lines below stay absent.
    const Gamedata::UnitFilter& filter = OrEmpty(restriction->UnitFilter());
    lines.AllowedUnitCategories =
        ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_UNIT_CATEGORIES", CategoryNames(&filter));
    lines.Rarity = MinimumLine("BATTLE_RESTRICTION_DETAILS_RARITY", filter.Rarity());
    lines.UnitLevel = MinimumLine("BATTLE_RESTRICTION_DETAILS_UNIT_LEVEL", filter.Level());
    lines.GearTier = MinimumLine("BATTLE_RESTRICTION_DETAILS_GEAR_TIER", filter.GearTier());
}

// Does for spells what `DescribeUnitRules` does for units, with the same buffer. That is why the
// two run one after the other and each leaves the buffer empty.
void BattleRestrictionUtility::DescribeSpellRules(Restriction restriction, Restrictions& lines) const {
    Names required;
    for (const uint64_t id : RequiredSpellIds(restriction)) {
        if (const Gamedata::Spell* definition = _gamedataDC->GetSpellDefinition(id)) {
            const OwnedSpell owned = _playerDC->GetSpell(id);
            required.push_back(MarkedName(_lm->Localize(Str(definition->NameKey())),
                                          owned && SpellPassesFilter(owned, restriction)));
        }
    }
    lines.RequiredSpells = ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_REQUIRED_SPELLS", required);

    const auto spellFilters = GetRequiredSpellFilters(restriction->SquadRequirement());
    if (!spellFilters.empty()) {
        // Cleared here for the same reason as with the units: each filter appends its own row.
        _stringBuilder.clear();
        for (const auto& filter : spellFilters) {
            AppendRequiredFilterRow(
                GetCountOfEligibleRequiredFilteredSpells(_playerDC->GetSpellInventory(), filter),
                filter.Count, filter.SpellFilter);
        }
        lines.RequiredSpellsFilter.emplace(_stringBuilder);
        _stringBuilder.clear();
    }

    const Gamedata::SpellFilter& filter = OrEmpty(restriction->SpellFilter());
    lines.AllowedSpellCategories =
        ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_SPELL_CATEGORIES", CategoryNames(&filter));
    lines.SpellLevelLabel = MinimumLine("BATTLE_RESTRICTION_DETAILS_SPELL_LEVEL", filter.Level());
}

void BattleRestrictionUtility::SetLabelText(const Labels& labels, Restriction restriction) const {
    const Restrictions lines = GetRestrictions(restriction);
    // Hides every label first, so lines of a previously shown restriction do not linger. The
    // second loop switches on those that have text, and a null restriction leaves them all hidden.
    for (const LineAndLabel& entry : LINES) {
        EngineUtil::SetActive(labels.*entry.Label, false);
    }
    for (const auto [line, label] : LINES) {
        if (lines.*line) {
            (lines.*line)->CopyTo(labels.*label);
        }
    }
}

// Shows the rules and returns the definitions that they allow, sorted by the given sorters. A null
// restriction hides the headers and the lines, but the two lists are still asked for and returned.
BattleRestrictionUtility::Allowed BattleRestrictionUtility::ShowTierRules(
    const Labels& labels, const std::vector<Ref<SceneObject>>& headers, Restriction restriction,
    const UnitSorter& unitSorter, const SpellSorter& spellSorter) const {
    for (const Ref<SceneObject>& header : headers) {
        EngineUtil::SetActive(header, restriction != nullptr);
    }
    SetLabelText(labels, restriction);
    return {.Units = BattleRestrictionEvaluator::GetAllowedUnitDefs(
                _gamedataDC->GetObtainableUnitDefinitions(), restriction, unitSorter),
            .Spells = BattleRestrictionEvaluator::GetAllowedSpellDefs(
                _gamedataDC->GetObtainableSpellDefinitions(), restriction, spellSorter)};
}

// Gives the same lines as the labels, in the table's order, one after another. Each ends with a
// line break, the last one too, and without any lines the text is empty.
std::string BattleRestrictionUtility::GetRestrictionText(Restriction restriction) const {
    // Must be finished before the buffer is used below, because describing the rules fills and
    // clears that same buffer.
    const Restrictions lines = GetRestrictions(restriction);
    _stringBuilder.clear();
    for (const LineAndLabel& entry : LINES) {
        if (lines.*entry.Line) {
            (lines.*entry.Line)->CopyTo(_stringBuilder);
        }
    }
    std::string text = _stringBuilder;
    _stringBuilder.clear();
    return text;
}

// --- A chosen squad

std::string BattleRestrictionUtility::GetSquadFailsRestrictionText(Restriction restriction) const {
    std::string text = _lm->Localize("SQUAD_SELECT_BATTLE_RESTRICTION_FAIL");
    if (Require(restriction).RequiresFullSquad()) {
        text += Row(_lm->Localize("BATTLE_RESTRICTION_FULL_SQUAD"));
    }

    // Puts the entries of one group side by side and ends the group with a single line break. The
    // break depends on the ids and not on the names, so it comes even if none of the ids has a
    // definition.
    const auto addMembers = [&](std::string_view key, const Names& names, bool requiresAny) {
        for (const std::string& name : names) {
            text += _lm->Localize(key, name);
        }
        text += requiresAny ? "\n" : "";
    };
    const auto unitIds = RequiredUnitIds(restriction);
    const auto spellIds = RequiredSpellIds(restriction);
    addMembers("SQUAD_SELECT_BATTLE_RESTRICTION_FAIL_UNIT_ENTRY", UnitNames(unitIds), !unitIds.empty());
    addMembers("SQUAD_SELECT_BATTLE_RESTRICTION_FAIL_SPELL_ENTRY", SpellNames(spellIds), !spellIds.empty());

    constexpr std::string_view UNIT_FILTER = "SQUAD_SELECT_BATTLE_RESTRICTION_FAIL_REQUIRED_UNIT_FILTER";
    constexpr std::string_view SPELL_FILTER = "SQUAD_SELECT_BATTLE_RESTRICTION_FAIL_REQUIRED_SPELL_FILTER";
    for (const auto& filter : GetRequiredUnitFilters(restriction->SquadRequirement())) {
        text += Row(_lm->Localize(UNIT_FILTER, filter.Count, FilterLine(filter.UnitFilter)));
    }
    for (const auto& filter : GetRequiredSpellFilters(restriction->SquadRequirement())) {
        text += Row(_lm->Localize(SPELL_FILTER, filter.Count, FilterLine(filter.SpellFilter)));
    }

    const auto addGeneralFilter = [&](std::string_view key, const auto* filter) {
        // A filter without categories adds no row here.
        if (const int categories = List(OrEmpty(filter).Categories()).size(); categories > 0) {
            text += Row(_lm->Localize(key, categories, FilterLine(filter)));
        }
    };
    addGeneralFilter(UNIT_FILTER, restriction->UnitFilter());
    addGeneralFilter(SPELL_FILTER, restriction->SpellFilter());
    return text;
}

// Describes how far the given squad meets the restriction: title, full squad, units, then spells.
// A null restriction gives an empty text.
std::string BattleRestrictionUtility::GetSquadRequirementStatusText(const Units& units, const Spells& spells,
                                                                    Restriction restriction) const {
    if (restriction == nullptr) {
        return {};
    }
    const Gamedata::SquadRequirement* requirement = restriction->SquadRequirement();
    // Checked before the title is written, so that it does not stand alone when none of these
    // rules is set.
    if (RequiredUnitIds(restriction).empty() && RequiredSpellIds(restriction).empty() &&
        GetRequiredUnitFilters(requirement).empty() && GetRequiredSpellFilters(requirement).empty() &&
        Minimums(restriction->UnitFilter()).empty()) {
        return {};
    }
    std::string text = _lm->Localize("SQUAD_SELECT_BATTLE_UNIT_FILTER_REQUIREMENT_STATUS_TITLE");
    if (restriction->RequiresFullSquad()) {
        // Counts the filled slots of the squad, whereas `GetRestrictions` counts what the
        // inventory could supply.
        const int filled = FilledSlots(units);
        text += Row(FullSquadLine(filled >= FULL_SQUAD_UNITS ? "BATTLE_RESTRICTION_FULL_SQUAD_NO_COL_VALID"
                                                             : "BATTLE_RESTRICTION_FULL_SQUAD_NO_COL_INVALID",
                                  filled, FilledSlots(spells)));
    }
    return text + UnitStatusText(units, restriction) + SpellStatusText(spells, restriction);
}

// Puts the unit rules in a fixed order: required units, required filters, categories, minimums,
// exclusions. For a required unit only its presence in the squad counts here, not whether it
// passes the filter.
std::string BattleRestrictionUtility::UnitStatusText(const Units& units, Restriction restriction) const {
    std::string text;
    for (const uint64_t id : RequiredUnitIds(restriction)) {
        if (const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(id)) {
            text += MemberStatus(_lm->Localize(Str(definition->NameKey())), Holds(units, id));
        }
    }
    for (const auto& filter : GetRequiredUnitFilters(restriction->SquadRequirement())) {
        const int eligible = GetCountOfEligibleRequiredFilteredUnits(units, filter, restriction);
        // The count is signed and the requirement unsigned, so `std::cmp_less` compares them by
        // value. With 3 required, 2 eligible units fail and 3 pass.
        text += Row(_lm->Localize(std::cmp_less(eligible, filter.Count)
                                      ? "SQUAD_SELECT_BATTLE_UNIT_FILTER_REQUIREMENT_STATUS_FAIL"
                                      : "SQUAD_SELECT_BATTLE_UNIT_FILTER_REQUIREMENT_STATUS_PASS",
                                  FilterLine(filter.UnitFilter), eligible, filter.Count));
    }
    // An absent line adds no row, not even an empty one.
    text += Row(ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_UNIT_CATEGORIES_NO_FORMAT",
                         CategoryNames(restriction->UnitFilter())));
    for (const std::string& minimum : Minimums(restriction->UnitFilter())) {
        text += Row(minimum);
    }
    return text + Row(ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_EXCLUDED_UNITS_NO_FORMAT",
                               UnitNames(List(restriction->ExcludedUnits()))));
}

// The counterpart for spells, without exclusions. Each part brings its own line breaks, so the
// caller can simply join the two texts.
std::string BattleRestrictionUtility::SpellStatusText(const Spells& spells, Restriction restriction) const {
    std::string text;
    for (const uint64_t id : RequiredSpellIds(restriction)) {
        if (const Gamedata::Spell* definition = _gamedataDC->GetSpellDefinition(id)) {
            text += MemberStatus(_lm->Localize(Str(definition->NameKey())), Holds(spells, id));
        }
    }
    for (const auto& filter : GetRequiredSpellFilters(restriction->SquadRequirement())) {
        const int eligible = GetCountOfEligibleRequiredFilteredSpells(spells, filter);
        text += Row(_lm->Localize(std::cmp_less(eligible, filter.Count)
                                      ? "SQUAD_SELECT_BATTLE_SPELL_FILTER_REQUIREMENT_STATUS_FAIL"
                                      : "SQUAD_SELECT_BATTLE_SPELL_FILTER_REQUIREMENT_STATUS_PASS",
                                  FilterLine(filter.SpellFilter), eligible, filter.Count));
    }
    text += Row(ListLine("BATTLE_RESTRICTION_DETAILS_TITLE_SPELL_CATEGORIES_NO_FORMAT",
                         CategoryNames(restriction->SpellFilter())));
    for (const std::string& minimum : Minimums(restriction->SpellFilter())) {
        text += Row(minimum);
    }
    return text;
}

// --- Look-ups

std::set<uint64_t> BattleRestrictionUtility::GetAllRestrictedUnitCategoryIds(Restriction restriction) {
    // A set, so a category that several filters name comes back once, in ascending order.
    std::set<uint64_t> ids;
    const auto add = [&ids](const Gamedata::UnitFilter* filter) {
        const auto categories = List(OrEmpty(filter).Categories());
        ids.insert(categories.begin(), categories.end());
    };
    // Every step reads null as empty, so a null restriction or one without a requirement gives an
    // empty set.
    const Gamedata::SquadRequirement& requirement = OrEmpty(OrEmpty(restriction).SquadRequirement());
    add(OrEmpty(restriction).UnitFilter());
    add(requirement.RequiredUnitFilter());
    // The single required filter and the list of them are both read. With categories {0, 4} in one
    // and {4, 9} in the other, the result is {4, 9}.
    for (const auto* required : List(requirement.RequiredUnitFilters())) {
        add(required->UnitFilter());
    }
    // Zero does not count as a category and must not reach the caller.
    ids.erase(0);
    return ids;
}

// A level outside the colour table gives nothing, so the caller has to deal with an absent colour.
std::optional<std::string_view> BattleRestrictionUtility::GetGearTierColorString(int64_t gearTierLevel) {
    if (!IsValidIndex(GEAR_TIER_COLORS, gearTierLevel)) {
        return std::nullopt;
    }
    return GEAR_TIER_COLORS[gearTierLevel];
}

// --- The pieces of a line

Utility::Names BattleRestrictionUtility::UnitNames(Gamedata::ListView<uint64_t> ids) const {
    return NamesOf(ids, *_lm, [this](uint64_t id) { return _gamedataDC->GetUnitDefinition(id); });
}

Utility::Names BattleRestrictionUtility::SpellNames(Gamedata::ListView<uint64_t> ids) const {
    return NamesOf(ids, *_lm, [this](uint64_t id) { return _gamedataDC->GetSpellDefinition(id); });
}

Utility::Names BattleRestrictionUtility::CategoryNames(const Gamedata::UnitFilter* filter) const {
    return NamesOf(List(OrEmpty(filter).Categories()), *_lm,
                   [this](uint64_t id) { return _gamedataDC->GetUnitCategory(id); });
}

Utility::Names BattleRestrictionUtility::CategoryNames(const Gamedata::SpellFilter* filter) const {
    return NamesOf(List(OrEmpty(filter).Categories()), *_lm,
                   [this](uint64_t id) { return _gamedataDC->GetSpellCategory(id); });
}

// Collects the minimums that are set, in the order rarity, level, gear tier. With rarity 3, level
// 0 and gear tier 2 the result has two entries. A null filter gives none.
Utility::Names BattleRestrictionUtility::Minimums(const Gamedata::UnitFilter* filter) const {
    Names minimums;
    for (const OptionalStatus& line :
         {MinimumLine("BATTLE_RESTRICTION_DETAILS_RARITY_NO_FORMAT", OrEmpty(filter).Rarity()),
          MinimumLine("BATTLE_RESTRICTION_DETAILS_UNIT_LEVEL_NO_FORMAT", OrEmpty(filter).Level()),
          MinimumLine("BATTLE_RESTRICTION_DETAILS_GEAR_TIER_NO_FORMAT", OrEmpty(filter).GearTier())}) {
        if (line) {
            minimums.push_back(line->Message);
        }
    }
    return minimums;
}

Utility::Names BattleRestrictionUtility::Minimums(const Gamedata::SpellFilter* filter) const {
    const auto line =
        MinimumLine("BATTLE_RESTRICTION_DETAILS_SPELL_LEVEL_NO_FORMAT", OrEmpty(filter).Level());
    return line ? Names{line->Message} : Names{};
}

// Appends one filter to what the buffer already holds, so clearing it is up to the caller.
// Categories are always joined with the localized separator; `listSeparatorType` only decides what
// stands before each minimum. Categories A and B with rarity 3, level 0 and gear tier 2 give A, B,
// the rarity and the gear tier, with nothing for the level.
void BattleRestrictionUtility::BuildRequiredUnitFilterLine(const Gamedata::UnitFilter* requiredUnitFilter,
                                                           std::string& stringBuilder,
                                                           ListSeparatorType listSeparatorType) const {
    // Remembers where this filter's own text begins, since a title may already be in the buffer.
    const size_t lineStart = stringBuilder.size();
    stringBuilder += Strings::Join(CategoryNames(requiredUnitFilter), _lm->Localize("LIST_SEPARATOR"));
    const Gamedata::UnitFilter& filter = OrEmpty(requiredUnitFilter);
    AppendMinimum(stringBuilder, lineStart, listSeparatorType, "BATTLE_RESTRICTION_DETAILS_RARITY_NO_FORMAT",
                  filter.Rarity());
    AppendMinimum(stringBuilder, lineStart, listSeparatorType,
                  "BATTLE_RESTRICTION_DETAILS_UNIT_LEVEL_NO_FORMAT", filter.Level());
    AppendMinimum(stringBuilder, lineStart, listSeparatorType,
                  "BATTLE_RESTRICTION_DETAILS_GEAR_TIER_NO_FORMAT", filter.GearTier());
}

// The same for spells, where the level is the only minimum.
void BattleRestrictionUtility::BuildRequiredSpellFilterLine(const Gamedata::SpellFilter* requiredSpellFilter,
                                                            std::string& stringBuilder,
                                                            ListSeparatorType listSeparatorType) const {
    const size_t lineStart = stringBuilder.size();
    stringBuilder += Strings::Join(CategoryNames(requiredSpellFilter), _lm->Localize("LIST_SEPARATOR"));
    AppendMinimum(stringBuilder, lineStart, listSeparatorType,
                  "BATTLE_RESTRICTION_DETAILS_SPELL_LEVEL_NO_FORMAT", OrEmpty(requiredSpellFilter).Level());
}

void BattleRestrictionUtility::AddSeparator(std::string& stringBuilder, ListSeparatorType type) const {
    if (type == ListSeparatorType::NewLine) {
        stringBuilder += '\n';
    } else {
        stringBuilder += _lm->Localize("LIST_SEPARATOR");
    }
}

void BattleRestrictionUtility::AppendMinimum(std::string& stringBuilder, size_t lineStart,
                                             ListSeparatorType type, std::string_view key,
                                             uint32_t minimum) const {
    // Zero means that there is no minimum, so neither text nor separator is written.
    if (minimum == 0) {
        return;
    }
    // Set apart only from what this line wrote, never from a title before it.
    if (stringBuilder.size() > lineStart) {
        AddSeparator(stringBuilder, type);
    }
    stringBuilder += _lm->Localize(key, minimum);
}

// Returns the filter's text by itself. It works in `_stringBuilder2`, so rows being gathered in
// `_stringBuilder` are not disturbed.
std::string BattleRestrictionUtility::FilterLine(const Gamedata::UnitFilter* filter) const {
    _stringBuilder2.clear();
    BuildRequiredUnitFilterLine(filter, _stringBuilder2, ListSeparatorType::LocalizedCharacter);
    std::string line = _stringBuilder2;
    _stringBuilder2.clear();
    return line;
}

std::string BattleRestrictionUtility::FilterLine(const Gamedata::SpellFilter* filter) const {
    _stringBuilder2.clear();
    BuildRequiredSpellFilterLine(filter, _stringBuilder2, ListSeparatorType::LocalizedCharacter);
    std::string line = _stringBuilder2;
    _stringBuilder2.clear();
    return line;
}

// Writes a title with the required count, then the filter, then a line break, all into
// `_stringBuilder`, which the caller clears. With 1 eligible of 2 required the failing title is
// used; with 2 of 2 it is the normal one.
template <class Filter>
void BattleRestrictionUtility::AppendRequiredFilterRow(int eligible, uint32_t required,
                                                       const Filter* filter) const {
    const char* key = std::cmp_less(eligible, required)
                          ? "BATTLE_RESTRICTION_DETAILS_TITLE_REQUIRED_FILTER_FAIL"
                          : "BATTLE_RESTRICTION_DETAILS_TITLE_REQUIRED_FILTER";
    _stringBuilder += _lm->Localize(key, required);
    // Chosen at compile time, because each builder accepts only its own filter type.
    if constexpr (std::is_same_v<Filter, Gamedata::UnitFilter>) {
        BuildRequiredUnitFilterLine(filter, _stringBuilder, ListSeparatorType::LocalizedCharacter);
    } else {
        BuildRequiredSpellFilterLine(filter, _stringBuilder, ListSeparatorType::LocalizedCharacter);
    }
    _stringBuilder += '\n';
}

// The caller picks the key for the units, since the two callers use different ones, while the key
// for the spells is chosen here. With 5 units and 1 spell, the first half shows 5 of 5 and the
// second 1 of 2 in its invalid form.
std::string BattleRestrictionUtility::FullSquadLine(std::string_view unitsKey, int units, int spells) const {
    const char* spellsKey = spells >= FULL_SQUAD_SPELLS ? "BATTLE_RESTRICTION_FULL_SQUAD_SPELL_VALID"
                                                        : "BATTLE_RESTRICTION_FULL_SQUAD_SPELL_INVALID";
    return _lm->Localize(unitsKey, units, FULL_SQUAD_UNITS) + ' ' +
           _lm->Localize(spellsKey, spells, FULL_SQUAD_SPELLS);
}

// A passing name stays as it is, and only a failing one is wrapped in the localized format.
std::string BattleRestrictionUtility::MarkedName(const std::string& name, bool passes) const {
    return passes ? name : _lm->Localize("BATTLE_RESTRICTION_DETAILS_FAIL_COLOR_FORMAT", name);
}

// Serves required units and required spells alike, although its keys speak of units.
std::string BattleRestrictionUtility::MemberStatus(const std::string& name, bool isInSquad) const {
    return _lm->Localize(isInSquad ? "SQUAD_SELECT_BATTLE_UNIT_REQUIREMENT_STATUS_PASS"
                                   : "SQUAD_SELECT_BATTLE_UNIT_REQUIREMENT_STATUS_FAIL",
                         name);
}

// No names means no line, so a title is not shown without anything after it.
Utility::OptionalStatus BattleRestrictionUtility::ListLine(std::string_view titleKey,
                                                           const Names& names) const {
    if (names.empty()) {
        return std::nullopt;
    }
    return RestrictionStatus(_lm->Localize(titleKey) + Strings::Join(names, _lm->Localize("LIST_SEPARATOR")));
}

// Zero stands for a rule that is not set. The absent result keeps the label hidden and adds no row
// to a text.
Utility::OptionalStatus BattleRestrictionUtility::MinimumLine(std::string_view key, uint32_t minimum) const {
    return minimum != 0 ? OptionalStatus(RestrictionStatus(_lm->Localize(key, minimum))) : std::nullopt;
}

}  // namespace Taviolo
