/*
 * Decides which units and spells a battle restriction admits, and whether a squad or an inventory
 * can satisfy it. The rules are written once in the `Rules` template; `UnitKind` and `SpellKind`
 * supply the squad size, the minimums and the access to the restriction's data, and the public
 * functions forward to one or the other. A restriction can name members by id, ask for a number of
 * members that match a required filter, and set a general filter for the rest. Squad checks test
 * these demands against chosen members, while inventory checks count how many slots could be
 * filled.
 */
#include "battle/model/battle_restriction_evaluator.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "gamedata/owned_records.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"

namespace Taviolo::BattleRestrictionEvaluator {
namespace {

// Goes through `OrEmpty` at both steps, so that callers can read the lists of a restriction that
// has no squad requirement without testing for null.
const Gamedata::SquadRequirement& RequirementOf(Restriction restriction) {
    return OrEmpty(OrEmpty(restriction).SquadRequirement());
}

/// Where a restriction keeps its rules for units.
struct UnitKind {
    using Member = OwnedUnit;
    using Def = const Gamedata::Unit*;
    using RequiredFilter = RequiredUnitFilter;

    static constexpr int FULL_SQUAD = 5;
    // Named units are not taken off the free slots in `CountFillableSlots`, so other units can
    // fill the whole count. Whether the named ones are there has to be checked separately.
    static constexpr bool NAMED_MEMBERS_RESERVE_SLOTS = false;

    static auto GeneralFilter(Restriction restriction) { return OrEmpty(restriction).UnitFilter(); }
    static auto RequiredIds(Restriction restriction) { return List(RequirementOf(restriction).Units()); }
    static auto RequiredFilters(Restriction restriction) {
        return GamedataExtensions::GetRequiredUnitFilters(&RequirementOf(restriction));
    }
    static auto FilterOf(const RequiredFilter& required) { return required.UnitFilter; }
    // Dereferences the restriction, so it must not be null. `DefPassesFilter` gets here only after
    // it has found a general filter.
    static bool AllowsOnlyRequired(Restriction restriction) {
        return restriction->OnlyRequiredUnitsAllowed();
    }
    static bool IsExcluded(const Member& unit, Restriction restriction) {
        return IsUnitExcluded(unit, restriction);
    }
    static bool MeetsMinimums(const Member& unit, const Gamedata::UnitFilter& filter) {
        // All three minimums must hold, and a value equal to the minimum is enough.
        return unit->level() >= filter.Level() && unit->gear_tier() >= filter.GearTier() &&
               unit->rarity() >= filter.Rarity();
    }
};

/// The same for spells, which cannot be excluded.
struct SpellKind {
    using Member = OwnedSpell;
    using Def = const Gamedata::Spell*;
    using RequiredFilter = RequiredSpellFilter;

    static constexpr int FULL_SQUAD = 2;
    // Each named spell holds back a slot. With a full squad of 2 and one named spell, one free
    // slot is left, so two other spells fill only one.
    static constexpr bool NAMED_MEMBERS_RESERVE_SLOTS = true;

    static auto GeneralFilter(Restriction restriction) { return OrEmpty(restriction).SpellFilter(); }
    static auto RequiredIds(Restriction restriction) { return List(RequirementOf(restriction).Spells()); }
    static auto RequiredFilters(Restriction restriction) {
        return GamedataExtensions::GetRequiredSpellFilters(&RequirementOf(restriction));
    }
    static auto FilterOf(const RequiredFilter& required) { return required.SpellFilter; }
    static bool AllowsOnlyRequired(Restriction restriction) {
        return restriction->OnlyRequiredSpellsAllowed();
    }
    // Because the restriction is not read here, callers may pass null for it.
    static bool IsExcluded(const Member&, Restriction) { return false; }
    static bool MeetsMinimums(const Member& spell, const Gamedata::SpellFilter& filter) {
        return spell->level() >= filter.Level();
    }
};

/// The rules, which are alike for units and spells.
template <class Kind>
struct Rules {
    using Member = Kind::Member;
    using Members = std::vector<Member>;
    using Def = Kind::Def;
    using RequiredFilter = Kind::RequiredFilter;

    // Squads can hold empty slots. The list is taken by value, so the caller's squad keeps them.
    static Members Present(Members members) {
        std::erase_if(members, [](const Member& member) { return !member; });
        return members;
    }

    static int SlotsToFill(Restriction restriction) {
        // Without the demand for a full squad, one member is enough. The restriction must not be
        // null.
        return restriction->RequiresFullSquad() ? Kind::FULL_SQUAD : 1;
    }

    static bool DefPassesCategoryFilter(Def def, const auto* filter) {
        const auto categories = List(OrEmpty(filter).Categories());
        // No filter, or one without categories, lets every definition through, even a null one.
        // Otherwise belonging to one of the categories is enough.
        return categories.empty() || (def != nullptr && Lists::Any(categories, [&](uint64_t id) {
                                          return GamedataExtensions::ExistsInCategory(def, id);
                                      }));
    }

    static bool DefPassesFilter(Def def, Restriction restriction) {
        const auto* filter = Kind::GeneralFilter(restriction);
        if (def == nullptr) {
            // A null definition cannot be tested against a filter, so it passes only where there
            // is none.
            return filter == nullptr;
        }
        // Named ids are let through before the two tests below, so they need not belong to the
        // filter's categories and are not hit by the ban on members that are not required.
        if (filter == nullptr || Kind::RequiredIds(restriction).Contains(def->Id())) {
            return true;
        }
        // Here "only required" refuses every definition that is not named. Those that match a
        // required filter are let in by the callers, which test that as an alternative.
        return !Kind::AllowsOnlyRequired(restriction) && DefPassesCategoryFilter(def, filter);
    }

    // Looks at categories alone: a definition has no owned level or gear to compare, and the
    // filter's count plays no part.
    static bool DefPassesRequiredFilter(Def def, Restriction restriction) {
        return restriction != nullptr &&
               Lists::Any(Kind::RequiredFilters(restriction), [&](const RequiredFilter& required) {
                   return DefPassesCategoryFilter(def, Kind::FilterOf(required));
               });
    }

    static bool PassesFilter(const Member& member, Restriction restriction) {
        const auto* filter = Kind::GeneralFilter(restriction);
        // An empty slot passes, so gaps in a squad do not make it fail.
        if (!member || filter == nullptr) {
            return true;
        }
        // The minimums come first and hold for named members too; being named spares a member only
        // the category test.
        return PassesMinimums(member, *filter) &&
               DefPassesFilter(Serverproto::Definition(*member), restriction);
    }

    // Unlike `PassesFilter`, this refuses an empty member.
    static bool PassesMinimums(const Member& member, const auto& filter) {
        return member && Kind::MeetsMinimums(member, filter);
    }

    static bool Matches(const Member& member, const RequiredFilter& required) {
        const auto* filter = Kind::FilterOf(required);
        // A required entry without a filter matches nobody, and neither does an empty slot. The
        // count is left to the callers.
        return member && filter != nullptr && Kind::MeetsMinimums(member, *filter) &&
               DefPassesCategoryFilter(Serverproto::Definition(*member), filter);
    }

    static bool MatchesAny(const Member& member, const std::vector<RequiredFilter>& filters) {
        return Lists::Any(filters, [&](const RequiredFilter& required) { return Matches(member, required); });
    }

    static bool FillFilter(const Members& members, const RequiredFilter& required) {
        const int matches =
            Lists::Count(members, [&](const Member& member) { return Matches(member, required); });
        // More matches than asked for are fine. Each filter is counted by itself, so one member
        // can help to fill several. `Count` may differ in signedness from `matches`, hence the
        // comparison by value.
        return std::cmp_greater_equal(matches, required.Count);
    }

    static bool IsAllowed(const Member& member, Restriction restriction) {
        // Matching a required filter makes up for failing the general one, but nothing makes up
        // for being excluded. An empty member counts as allowed.
        return (PassesFilter(member, restriction) ||
                MatchesAny(member, Kind::RequiredFilters(restriction))) &&
               !Kind::IsExcluded(member, restriction);
    }

    static bool ContainsNamedMembers(const Members& members, Restriction restriction) {
        // True when no ids are named. Only the first member with an id is tested, and it must also
        // meet the minimums of the general filter, so a named member of too low a level counts as
        // absent.
        return Lists::All(Kind::RequiredIds(restriction), [&](uint64_t id) {
            const Member named = Lists::FindOrDefault(
                members, [id](const Member& member) { return member && member->definition_id() == id; });
            return named && PassesFilter(named, restriction);
        });
    }

    static bool ContainsAllRequired(const Members& members, Restriction restriction) {
        return ContainsNamedMembers(members, restriction) &&
               Lists::All(Kind::RequiredFilters(restriction),
                          [&](const RequiredFilter& required) { return FillFilter(members, required); });
    }

    /// The first members that match a required filter fill it, and all others face the general filter.
    static bool SquadPassesFilter(const Members& squad, Restriction restriction) {
        if (restriction == nullptr) {
            return true;
        }
        Members others = Present(squad);
        // Only filled slots count here: five unit slots of which one is empty are not a full
        // squad.
        if (restriction->RequiresFullSquad() && std::ssize(others) < Kind::FULL_SQUAD) {
            return false;
        }
        for (const RequiredFilter& required : Kind::RequiredFilters(restriction)) {
            uint32_t taken = 0;
            // The loop runs over `squad` and not `others`, so a member already taken by one filter
            // can still count for the next.
            for (const Member& member : squad) {
                // Stops taking at the filter's count. If it asks for 1 and three members match,
                // the first is taken and the other two stay in `others` to face the general
                // filter.
                if (taken < required.Count && Matches(member, required)) {
                    Lists::Remove(others, member);
                    ++taken;
                }
            }
            if (taken < required.Count) {
                return false;
            }
        }
        return Lists::All(others, [&](const Member& member) { return PassesFilter(member, restriction); });
    }

    /// Gives the member a slot of every filter that it matches and that has one left.
    static bool TakeFilterSlots(const Member& member, std::vector<RequiredFilter>& openFilters) {
        bool hasSlot = false;
        for (RequiredFilter& open : openFilters) {
            if (open.Count > 0 && Matches(member, open)) {
                // Changes the caller's list, which must therefore be a working copy. The test for
                // a count above 0 keeps it from dropping below zero.
                --open.Count;
                hasSlot = true;
            }
        }
        // A member that took slots from two filters still counts once for the caller.
        return hasSlot;
    }

    // Goes through the inventory once, in order, and gives each member the first place it can
    // have: as a named member, in a required filter, or in a free slot. The result is at most
    // `SlotsToFill`. A null restriction gives 0, so callers that mean "no limits" must handle null
    // themselves.
    static int CountFillableSlots(const Members& inventory, Restriction restriction) {
        if (restriction == nullptr) {
            return 0;
        }
        const auto requiredIds = Kind::RequiredIds(restriction);
        std::vector<RequiredFilter> openFilters = Kind::RequiredFilters(restriction);
        const int capacity = SlotsToFill(restriction);
        // Free slots are what the requirements leave over. For a full squad of 5 units with
        // filters that ask for 2 and 1, 5 - 2 - 1 = 2 are free, so units that pass only the
        // general filter fill at most 2. The number is signed because the requirements can exceed
        // the capacity.
        int64_t freeSlots = capacity - (Kind::NAMED_MEMBERS_RESERVE_SLOTS ? requiredIds.size() : 0);
        for (const RequiredFilter& required : openFilters) {
            freeSlots -= required.Count;
        }

        int filled = 0;
        for (const Member& member : inventory) {
            // An excluded unit can never be fielded, so it fills no slot, not even one of a required filter.
            if (!member || Kind::IsExcluded(member, restriction)) {
                continue;
            }
            const bool passes = PassesFilter(member, restriction);
            // A named member counts by passing the general filter and takes neither a filter slot
            // nor a free one.
            bool isCounted =
                requiredIds.Contains(member->definition_id()) ? passes : TakeFilterSlots(member, openFilters);
            // A member that found its filters full can still use a free slot, provided that it
            // passes the general filter.
            if (!isCounted && passes && freeSlots > 0) {
                --freeSlots;
                isCounted = true;
            }
            if (isCounted && ++filled == capacity) {
                break;
            }
        }
        return filled;
    }

    static int CountEligible(const Members& members, const RequiredFilter& required,
                             Restriction restriction) {
        return Lists::Count(members, [&](const Member& member) {
            // Not capped at the filter's count: with a count of 1 and three matching members the
            // result is 3.
            return Matches(member, required) && !Kind::IsExcluded(member, restriction);
        });
    }

    static Members Allowed(const Members& inventory, Restriction restriction, Members* ineligible) {
        Members allowed;
        // Walks backwards, so newly refused members are appended in reverse: if A and C of A, B, C
        // are refused, `ineligible` gains C, then A. The allowed ones are turned round again below
        // and keep the inventory's order.
        for (auto member = inventory.rbegin(); member != inventory.rend(); ++member) {
            // The list is input as well as output: members already in it are skipped without being
            // tested again.
            if (ineligible != nullptr && Lists::Contains(*ineligible, *member)) {
                continue;
            }
            if (IsAllowed(*member, restriction)) {
                allowed.push_back(*member);
            } else if (ineligible != nullptr) {
                ineligible->push_back(*member);
            }
        }
        std::ranges::reverse(allowed);
        return allowed;
    }

    static std::vector<Def> AllowedDefs(std::vector<Def> defs, Restriction restriction, const auto& sorter) {
        if (restriction != nullptr) {
            std::erase_if(defs, [&](Def def) {
                // A definition stays if either route admits it, as in `IsAllowed`, but without
                // minimums or exclusions.
                return !DefPassesFilter(def, restriction) && !DefPassesRequiredFilter(def, restriction);
            });
        }
        // Sorting has to come before the required ids are moved up, or it would undo their places.
        sorter.Sort(defs);
        if (restriction == nullptr) {
            return defs;
        }
        // The first definition of each required id moves up to the next leading place, in requirement order.
        size_t leading = 0;
        for (const uint64_t id : Kind::RequiredIds(restriction)) {
            // The search starts behind the places already given, so a definition that was moved up
            // is not moved again.
            const auto found = std::find_if(defs.begin() + static_cast<std::ptrdiff_t>(leading), defs.end(),
                                            [id](Def def) { return def->Id() == id; });
            if (found != defs.end()) {
                // Rotating instead of swapping keeps the sorter's order among the rest. With A, B,
                // C, D and required ids D, B, the list becomes D, A, B, C and then D, B, A, C.
                std::rotate(defs.begin() + static_cast<std::ptrdiff_t>(leading), found, found + 1);
                ++leading;
            }
        }
        return defs;
    }

    /// True for a member that could only come in through one required filter which the rest of the squad
    /// already fills. A member already in the squad is never refused.
    static bool IsNoLongerEligible(const Member& member, const Member& beingReplaced, const Members& squad,
                                   Restriction restriction) {
        if (squad.empty() || !member || restriction == nullptr) {
            return false;
        }
        const std::vector<RequiredFilter> filters = Kind::RequiredFilters(restriction);
        if (filters.empty()) {
            // Without required filters there is nothing to fill, so the general filter alone
            // decides once a slot is taken.
            return Lists::Any(squad, [](const Member& slot) { return static_cast<bool>(slot); }) &&
                   !PassesFilter(member, restriction);
        }
        for (size_t index = 0; index < filters.size(); ++index) {
            uint32_t matches = 0;
            for (const Member& slot : squad) {
                // The member being replaced gives up its place, so it does not count towards the
                // filter. If it was the only match for a count of 1, the filter is open again and
                // the newcomer may match it.
                if (!slot || slot == beingReplaced) {
                    continue;
                }
                if (slot == member) {
                    return false;
                }
                if (matches < filters[index].Count && Matches(slot, filters[index])) {
                    ++matches;
                }
            }
            // A filter with room left, or one that the member does not match, is no reason to
            // refuse it.
            if (matches < filters[index].Count || !Matches(member, filters[index])) {
                continue;
            }
            bool matchesAnother = false;
            for (size_t other = 0; other < filters.size(); ++other) {
                // Another matching filter spares the member here, whether or not that one is full.
                matchesAnother = matchesAnother || (other != index && Matches(member, filters[other]));
            }
            // For example, a filter asks for 1 and another slot already matches it: a newcomer
            // that matches only this filter is refused, unless it passes the general filter.
            if (!matchesAnother && !PassesFilter(member, restriction)) {
                return true;
            }
        }
        return false;
    }
};

using UnitRules = Rules<UnitKind>;
using SpellRules = Rules<SpellKind>;

Units Living(const Units& units, const BattleStates& states) {
    return Lists::Filter(units, [&](const OwnedUnit& unit) {
        // Empty entries are dropped even when there are no battle states, in which case every unit
        // counts as living. The state is looked up by definition id, not by the owned unit.
        return unit && (!states || states->IsAlive(unit->definition_id()));
    });
}

}  // namespace

bool SquadPassesAllRestrictions(const Units& units, const Spells& spells, Restriction restriction) {
    if (restriction == nullptr) {
        return true;
    }
    // The first two checks make sure that the required members are there, the last two that the
    // squad is large enough and that the others are admitted. Neither pair covers the other.
    return UnitCollectionContainsAllRequiredUnits(units, restriction) &&
           SpellCollectionContainsAllRequiredSpells(spells, restriction) &&
           UnitsPassFilter(units, restriction) && SpellsPassFilter(spells, restriction);
}

bool PlayerInventoryPassesRestriction(const Units& unitInventory, const Spells& spellInventory,
                                      Restriction restriction, const BattleStates& unitBattleStates) {
    // Has to come before the counts: `SlotsToFill` dereferences the restriction.
    if (restriction == nullptr) {
        return true;
    }
    // Reaching the count does not prove that the named units are there, since five others can fill
    // a full squad. They are therefore looked for as well.
    return GetCountOfUnitsThatPassRestriction(unitInventory, restriction, unitBattleStates) >=
               UnitRules::SlotsToFill(restriction) &&
           UnitRules::ContainsNamedMembers(unitInventory, restriction) &&
           GetCountOfSpellsThatPassRestriction(spellInventory, restriction) >=
               SpellRules::SlotsToFill(restriction) &&
           SpellRules::ContainsNamedMembers(spellInventory, restriction);
}

bool UnitsPassFilter(const Units& units, Restriction restriction) {
    return UnitRules::SquadPassesFilter(units, restriction);
}

bool SpellsPassFilter(const Spells& spells, Restriction restriction) {
    return SpellRules::SquadPassesFilter(spells, restriction);
}

bool IsUnitExcluded(const OwnedUnit& unit, Restriction restriction) {
    // An empty slot is never excluded.
    return unit && List(OrEmpty(restriction).ExcludedUnits()).Contains(unit->definition_id());
}

bool UnitCollectionContainsAllRequiredUnits(const Units& units, Restriction restriction,
                                            const BattleStates& unitBattleStates) {
    // The dead are removed first, so a fallen unit neither counts as a named one nor helps to fill
    // a filter.
    return UnitRules::ContainsAllRequired(Living(units, unitBattleStates), restriction);
}

bool SpellCollectionContainsAllRequiredSpells(const Spells& spells, Restriction restriction) {
    return SpellRules::ContainsAllRequired(spells, restriction);
}

bool IsUnitNoLongerEligibleForSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                                    const Units& squadUnits, Restriction restriction) {
    return UnitRules::IsNoLongerEligible(unit, unitBeingReplaced, squadUnits, restriction);
}

bool IsSpellNoLongerEligibleForSquad(const OwnedSpell& spell, const OwnedSpell& spellBeingReplaced,
                                     const Spells& squadSpells, Restriction restriction) {
    return SpellRules::IsNoLongerEligible(spell, spellBeingReplaced, squadSpells, restriction);
}

int GetCountOfUnitsThatPassRestriction(const Units& unitInventory, Restriction restriction,
                                       const BattleStates& unitBattleStates) {
    // Dead units fill no slot. The count stops at the squad size that the restriction asks for, so
    // it is not the number of all suitable units.
    return UnitRules::CountFillableSlots(Living(unitInventory, unitBattleStates), restriction);
}

int GetCountOfSpellsThatPassRestriction(const Spells& spellInventory, Restriction restriction) {
    return SpellRules::CountFillableSlots(spellInventory, restriction);
}

int GetCountOfEligibleRequiredFilteredUnits(const Units& units, const RequiredUnitFilter& filter,
                                            Restriction restriction) {
    return UnitRules::CountEligible(units, filter, restriction);
}

int GetCountOfEligibleRequiredFilteredSpells(const Spells& spells, const RequiredSpellFilter& filter) {
    // Null is fine as the restriction, because spells have no exclusions to look up.
    return SpellRules::CountEligible(spells, filter, nullptr);
}

Units GetAllowedUnits(const Units& unitInventory, Restriction restriction, Units* ownedIneligibleUnits) {
    // The last argument may be null when the caller does not need the refused units.
    return UnitRules::Allowed(unitInventory, restriction, ownedIneligibleUnits);
}

Spells GetAllowedSpells(const Spells& spellInventory, Restriction restriction,
                        Spells* ownedIneligibleSpells) {
    return SpellRules::Allowed(spellInventory, restriction, ownedIneligibleSpells);
}

std::vector<const Gamedata::Unit*> GetAllowedUnitDefs(std::vector<const Gamedata::Unit*> unitDefinitions,
                                                      Restriction restriction, const UnitSorter& unitSorter) {
    // The list is this function's own copy, so filtering and sorting leave the caller's untouched.
    return UnitRules::AllowedDefs(std::move(unitDefinitions), restriction, unitSorter);
}

std::vector<const Gamedata::Spell*> GetAllowedSpellDefs(std::vector<const Gamedata::Spell*> spellDefinitions,
                                                        Restriction restriction,
                                                        const SpellSorter& spellSorter) {
    return SpellRules::AllowedDefs(std::move(spellDefinitions), restriction, spellSorter);
}

bool IsUnitAllowed(const OwnedUnit& unit, Restriction restriction) {
    return UnitRules::IsAllowed(unit, restriction);
}

bool UnitPassesFilter(const OwnedUnit& unit, Restriction restriction) {
    return UnitRules::PassesFilter(unit, restriction);
}

bool UnitPassesFilter(const OwnedUnit& unit, const Gamedata::UnitFilter& filter) {
    // Compares level, gear tier and rarity only; the filter's categories are not looked at.
    return UnitRules::PassesMinimums(unit, filter);
}

bool UnitPassesRequiredUnitFilter(const OwnedUnit& unit, const RequiredUnitFilter& filter) {
    // Tests categories as well as minimums, but not whether the filter's count is already reached.
    return UnitRules::Matches(unit, filter);
}

bool UnitPassesAnyFilterInList(const OwnedUnit& unit, const std::vector<RequiredUnitFilter>& filters) {
    return UnitRules::MatchesAny(unit, filters);
}

bool UnitPassesAnyRequiredUnitFilter(const OwnedUnit& unit, Restriction restriction) {
    return UnitRules::MatchesAny(unit, UnitKind::RequiredFilters(restriction));
}

bool IsSpellAllowed(const OwnedSpell& spell, Restriction restriction) {
    return SpellRules::IsAllowed(spell, restriction);
}

bool SpellPassesFilter(const OwnedSpell& spell, Restriction restriction) {
    return SpellRules::PassesFilter(spell, restriction);
}

bool SpellPassesFilter(const OwnedSpell& spell, const Gamedata::SpellFilter& filter) {
    // Compares the level only, not the categories.
    return SpellRules::PassesMinimums(spell, filter);
}

bool SpellPassesRequiredSpellFilter(const OwnedSpell& spell, const RequiredSpellFilter& filter) {
    return SpellRules::Matches(spell, filter);
}

bool SpellPassesAnyFilterInList(const OwnedSpell& spell, const std::vector<RequiredSpellFilter>& filters) {
    return SpellRules::MatchesAny(spell, filters);
}

bool SpellPassesAnyRequiredSpellFilter(const OwnedSpell& spell, Restriction restriction) {
    return SpellRules::MatchesAny(spell, SpellKind::RequiredFilters(restriction));
}

bool UnitDefPassesFilter(const Gamedata::Unit* unitDef, Restriction restriction) {
    // Minimums are not tested, so an owned unit of an admitted definition can still fail
    // `UnitPassesFilter`.
    return UnitRules::DefPassesFilter(unitDef, restriction);
}

bool UnitDefPassesCategoryFilter(const Gamedata::Unit* unitDef, const Gamedata::UnitFilter* filter) {
    return UnitRules::DefPassesCategoryFilter(unitDef, filter);
}

bool UnitDefPassesRequiredUnitFilter(const Gamedata::Unit* unitDef, Restriction restriction) {
    return UnitRules::DefPassesRequiredFilter(unitDef, restriction);
}

bool SpellDefPassesFilter(const Gamedata::Spell* spellDef, Restriction restriction) {
    return SpellRules::DefPassesFilter(spellDef, restriction);
}

bool SpellDefPassesCategoryFilter(const Gamedata::Spell* spellDef, const Gamedata::SpellFilter* filter) {
    return SpellRules::DefPassesCategoryFilter(spellDef, filter);
}

bool SpellDefPassesRequiredSpellFilter(const Gamedata::Spell* spellDef, Restriction restriction) {
    // False without a restriction, whereas `SpellPassesFilter` lets a spell through when there is
    // no general filter.
    return SpellRules::DefPassesRequiredFilter(spellDef, restriction);
}

}  // namespace Taviolo::BattleRestrictionEvaluator
