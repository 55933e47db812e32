#pragma once

#include <vector>

#include "framework/tessark.h"
#include "gamedata/gamedata_extensions.h"
#include "proto/serverproto.h"

namespace Taviolo {
class PersistedPlayerBattleUnits;
class SpellSorter;
class UnitSorter;
}  // namespace Taviolo

/// Decides which units and spells may fight under a battle restriction. A null restriction allows everything.
///
/// A member has to pass the restriction's general filter, unless it fills a slot of one of its required
/// filters. Squads may have null for an empty slot. With battle states, only living units count.
namespace Taviolo::BattleRestrictionEvaluator {

using Restriction = const Gamedata::BattleRestriction*;
using OwnedUnit = Message<Serverproto::Unit>;
using OwnedSpell = Message<Serverproto::Spell>;
using Units = std::vector<OwnedUnit>;
using Spells = std::vector<OwnedSpell>;
using BattleStates = Ref<PersistedPlayerBattleUnits>;
using GamedataExtensions::RequiredSpellFilter;
using GamedataExtensions::RequiredUnitFilter;

// A chosen squad

bool SquadPassesAllRestrictions(const Units& units, const Spells& spells, Restriction restriction);
bool UnitCollectionContainsAllRequiredUnits(const Units& units, Restriction restriction,
                                            const BattleStates& unitBattleStates = nullptr);
bool SpellCollectionContainsAllRequiredSpells(const Spells& spells, Restriction restriction);

// The squad's size, its required filters and, for the members left over, the general filter. The
// restriction must be given.
bool UnitsPassFilter(const Units& units, Restriction restriction);
bool SpellsPassFilter(const Spells& spells, Restriction restriction);

// True for one that could only come in through a required filter which the rest of the squad already fills.
bool IsUnitNoLongerEligibleForSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                                    const Units& squadUnits, Restriction restriction);
bool IsSpellNoLongerEligibleForSquad(const OwnedSpell& spell, const OwnedSpell& spellBeingReplaced,
                                     const Spells& squadSpells, Restriction restriction);

// The player's collection

bool PlayerInventoryPassesRestriction(const Units& unitInventory, const Spells& spellInventory,
                                      Restriction restriction,
                                      const BattleStates& unitBattleStates = nullptr);

// How many of the slots that the restriction asks for can be filled; 0 without a restriction.
int GetCountOfUnitsThatPassRestriction(const Units& unitInventory, Restriction restriction,
                                       const BattleStates& unitBattleStates = nullptr);
int GetCountOfSpellsThatPassRestriction(const Spells& spellInventory, Restriction restriction);

int GetCountOfEligibleRequiredFilteredUnits(const Units& units, const RequiredUnitFilter& filter,
                                            Restriction restriction);
int GetCountOfEligibleRequiredFilteredSpells(const Spells& spells, const RequiredSpellFilter& filter);

// What the list of ineligible ones already holds is left out too, and those newly refused are added to it.
Units GetAllowedUnits(const Units& unitInventory, Restriction restriction,
                      Units* ownedIneligibleUnits = nullptr);
Spells GetAllowedSpells(const Spells& spellInventory, Restriction restriction,
                        Spells* ownedIneligibleSpells = nullptr);

// The required ones first, then the others in the sorter's order.
std::vector<const Gamedata::Unit*> GetAllowedUnitDefs(std::vector<const Gamedata::Unit*> unitDefinitions,
                                                      Restriction restriction, const UnitSorter& unitSorter);
std::vector<const Gamedata::Spell*> GetAllowedSpellDefs(std::vector<const Gamedata::Spell*> spellDefinitions,
                                                        Restriction restriction,
                                                        const SpellSorter& spellSorter);

// One unit or spell

bool IsUnitAllowed(const OwnedUnit& unit, Restriction restriction);
bool IsUnitExcluded(const OwnedUnit& unit, Restriction restriction);
bool UnitPassesFilter(const OwnedUnit& unit, Restriction restriction);
// Only the level, gear tier and rarity minimums of the filter.
bool UnitPassesFilter(const OwnedUnit& unit, const Gamedata::UnitFilter& filter);
bool UnitPassesRequiredUnitFilter(const OwnedUnit& unit, const RequiredUnitFilter& filter);
bool UnitPassesAnyFilterInList(const OwnedUnit& unit, const std::vector<RequiredUnitFilter>& filters);
bool UnitPassesAnyRequiredUnitFilter(const OwnedUnit& unit, Restriction restriction);

bool IsSpellAllowed(const OwnedSpell& spell, Restriction restriction);
bool SpellPassesFilter(const OwnedSpell& spell, Restriction restriction);
// Only the level minimum of the filter.
bool SpellPassesFilter(const OwnedSpell& spell, const Gamedata::SpellFilter& filter);
bool SpellPassesRequiredSpellFilter(const OwnedSpell& spell, const RequiredSpellFilter& filter);
bool SpellPassesAnyFilterInList(const OwnedSpell& spell, const std::vector<RequiredSpellFilter>& filters);
bool SpellPassesAnyRequiredSpellFilter(const OwnedSpell& spell, Restriction restriction);

// A definition alone, which has no level, gear tier or rarity to test

// The categories of the general filter and its only-required flag; a required one always passes.
bool UnitDefPassesFilter(const Gamedata::Unit* unitDef, Restriction restriction);
// A filter without categories, or none at all, takes every definition.
bool UnitDefPassesCategoryFilter(const Gamedata::Unit* unitDef, const Gamedata::UnitFilter* filter);
// The categories of any required filter; false without a restriction.
bool UnitDefPassesRequiredUnitFilter(const Gamedata::Unit* unitDef, Restriction restriction);

bool SpellDefPassesFilter(const Gamedata::Spell* spellDef, Restriction restriction);
bool SpellDefPassesCategoryFilter(const Gamedata::Spell* spellDef, const Gamedata::SpellFilter* filter);
bool SpellDefPassesRequiredSpellFilter(const Gamedata::Spell* spellDef, Restriction restriction);

}  // namespace Taviolo::BattleRestrictionEvaluator
