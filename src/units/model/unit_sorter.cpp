/*
 * Ranks units for lists by chaining rules: a comparison returns the first order that is not 0 and
 * otherwise falls through to the next rule, in most chains ending with the name. Units are mostly
 * passed as definitions, and the player's record is looked up for each one, so a unit is ranked by
 * its record when owned and by game data when not. The sorts wrap these comparisons in lambdas for
 * `Lists::Sort`. No rank is kept between calls, so a changed record counts from the next
 * comparison on.
 */
#include "units/model/unit_sorter.h"

#include <type_traits>
#include <unordered_set>

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/culture.h"
#include "events/model/event_domain_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "units/model/card_order.h"
#include "units/model/persisted_player_battle_units.h"

namespace Taviolo {
namespace {

using CardOrder::HigherFirst;

// Compares the name keys by the rules of the current culture, so the order of ties can change with
// that culture. Equal keys still give 0.
int CompareName(const Gamedata::Unit* left, const Gamedata::Unit* right) {
    return Culture::Current()->Compare(Str(left->NameKey()), Str(right->NameKey()));
}

}  // namespace

void UnitSorter::Sort(std::vector<UnitDef>& unitDefs) const {
    Lists::Sort(unitDefs, [this](UnitDef left, UnitDef right) { return CompareInCollection(left, right); });
}

// Works out eligibility once for the whole list before sorting, so that the comparison only has to
// look ids up in a set.
void UnitSorter::Sort(std::vector<UnitDef>& unitDefs, const Serverproto::LimitedTimeArena& arena) const {
    // The evaluator takes records, so definitions without one are left out here and are sorted
    // with the ineligible units.
    std::vector<OwnedUnit> owned;
    for (const UnitDef unitDef : unitDefs) {
        if (const OwnedUnit unit = _playerDC->GetUnit(unitDef->Id())) {
            owned.push_back(unit);
        }
    }
    // An arena without a restriction names none: 0 is no id to look up.
    const auto* restriction = arena.battle_restriction() != 0
                                  ? _gamedataDC->GetBattleRestriction(arena.battle_restriction())
                                  : nullptr;
    std::unordered_set<uint64_t> eligibleIds;
    for (const OwnedUnit& unit : BattleRestrictionEvaluator::GetAllowedUnits(owned, restriction)) {
        eligibleIds.insert(unit->definition_id());
    }

    Lists::Sort(unitDefs, [&](UnitDef left, UnitDef right) {
        const bool isLeftEligible = eligibleIds.contains(left->Id());
        // A true flag counts as higher than a false one, so an eligible unit goes before an
        // ineligible one whatever their power.
        if (const int order = HigherFirst(isLeftEligible, eligibleIds.contains(right->Id()))) {
            return order;
        }
        // Both units have the same eligibility by now, so the left one's flag speaks for the pair.
        return isLeftEligible ? CompareStamina(arena.definition_id(), left, right)
                              : CompareInCollection(left, right);
    });
}

void UnitSorter::Sort(std::vector<OwnedUnit>& units, const std::vector<OwnedUnit>& selectedUnits,
                      const Ref<PersistedPlayerBattleUnits>& battleInfo) const {
    // Without battle info every unit counts as standing, which makes this rule a tie for all
    // pairs.
    const auto isStanding = [&](const OwnedUnit& unit) {
        return !battleInfo || battleInfo->GetHealthPercent(unit->definition_id()) > 0;
    };
    Lists::Sort(units, [&](const OwnedUnit& left, const OwnedUnit& right) {
        // Selection is tested before health, so a selected unit with 0 health still goes before a
        // healthy one that is not selected.
        if (const int order = CardOrder::SelectedFirst(selectedUnits, left, right)) {
            return order;
        }
        if (const int order = HigherFirst(isStanding(left), isStanding(right))) {
            return order;
        }
        return Compare(left, right);
    });
}

int UnitSorter::Compare(UnitDef left, UnitDef right) const {
    // Tuples compare field by field: units without mystery details first, then those that can be
    // promoted, then the larger share of materials. With the first two equal, 20 of 25 materials
    // (0.8) goes before 30 of 50 (0.6), although fewer are owned.
    const auto closeness = [this](UnitDef unitDef) {
        return std::tuple(!unitDef->MysteryDetails(), _inventoryUtility->CanPromoteUnit(unitDef),
                          UnlockProgress(unitDef));
    };
    const int order = HigherFirst(closeness(left), closeness(right));
    return order != 0 ? order : CompareRarity(left, right);
}

// Only the definitions are taken from the two records. The power is read from the records that the
// player controller returns for those ids.
int UnitSorter::Compare(const OwnedUnit& left, const OwnedUnit& right) const {
    return ComparePower(Serverproto::Definition(*left), Serverproto::Definition(*right));
}

int UnitSorter::ComparePower(UnitDef left, UnitDef right) const {
    return CompareProgress(left, right, &Serverproto::Unit::power_rating,
                           HigherFirst(left->UnlockRarity(), right->UnlockRarity()));
}

// The unlock rarity decides only when neither unit is owned, as in `Compare` for unowned units.
// Otherwise the rarity of the records or ownership itself does.
int UnitSorter::CompareRarity(UnitDef left, UnitDef right) const {
    return CompareProgress(left, right, &Serverproto::Unit::rarity,
                           HigherFirst(left->UnlockRarity(), right->UnlockRarity()));
}

// The 0 means that two unowned units have no level to compare and go straight to the name. The
// gear tier works the same way.
int UnitSorter::CompareLevel(UnitDef left, UnitDef right) const {
    return CompareProgress(left, right, &Serverproto::Unit::level, 0);
}

int UnitSorter::CompareGearTier(UnitDef left, UnitDef right) const {
    return CompareProgress(left, right, &Serverproto::Unit::gear_tier, 0);
}

int UnitSorter::CompareOffense(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::offense, &Gamedata::UnitStats::Offense);
}

int UnitSorter::CompareDefense(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::defense, &Gamedata::UnitStats::Defense);
}

int UnitSorter::CompareHealth(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::health, &Gamedata::UnitStats::Health);
}

int UnitSorter::CompareRecovery(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::recovery, &Gamedata::UnitStats::Recovery);
}

int UnitSorter::CompareCritChance(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::crit_chance, &Gamedata::UnitStats::CritChance);
}

int UnitSorter::CompareCritPower(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::crit_power, &Gamedata::UnitStats::CritPower);
}

int UnitSorter::CompareSpeed(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::speed, &Gamedata::UnitStats::Speed);
}

int UnitSorter::ComparePotency(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::potency, &Gamedata::UnitStats::Potency);
}

int UnitSorter::CompareTenacity(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::tenacity, &Gamedata::UnitStats::Tenacity);
}

int UnitSorter::CompareAccuracy(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::accuracy, &Gamedata::UnitStats::Accuracy);
}

int UnitSorter::CompareEvasion(UnitDef left, UnitDef right) const {
    return CompareStat(left, right, &Serverproto::Unit::evasion, &Gamedata::UnitStats::Evasion);
}

// Ownership outweighs the value: an owned unit at level 1 goes before any unowned one.
// `orderIfNeitherOwned` is used only when both records are absent, and a tie from any of these
// cases is settled by name.
int UnitSorter::CompareProgress(UnitDef left, UnitDef right, Progress progress,
                                int orderIfNeitherOwned) const {
    const OwnedUnit leftUnit = _playerDC->GetUnit(left->Id());
    const OwnedUnit rightUnit = _playerDC->GetUnit(right->Id());
    int order = orderIfNeitherOwned;
    if (leftUnit && rightUnit) {
        order = HigherFirst(std::invoke(progress, *leftUnit), std::invoke(progress, *rightUnit));
    } else if (leftUnit || rightUnit) {
        order = leftUnit ? -1 : 1;
    }
    return order != 0 ? order : CompareName(left, right);
}

template <class Value, class BaseValue>
int UnitSorter::CompareStat(UnitDef left, UnitDef right, Value (Serverproto::Unit::*stat)() const,
                            BaseValue (Gamedata::UnitStats::*baseStat)() const) const {
    const OwnedUnit leftUnit = _playerDC->GetUnit(left->Id());
    const OwnedUnit rightUnit = _playerDC->GetUnit(right->Id());
    // This rule holds for unowned pairs only, which is how a cycle can arise. Take unowned P with
    // base 100, unowned mystery M with base 200 and owned O with 150: P goes before M by this
    // rule, M before O by value, and O before P by value.
    if (!leftUnit && !rightUnit && left->MysteryDetails() != right->MysteryDetails()) {
        return left->MysteryDetails() ? 1 : -1;
    }
    // Ownership gives no precedence here: an unowned unit with base 150 goes before an owned one
    // with 120. Each return must have the type `Value`, or the lambda's return type cannot be
    // deduced.
    const auto valueOf = [&](UnitDef unitDef, const OwnedUnit& unit) {
        if (unit) {
            return std::invoke(stat, *unit);
        }
        // A definition without base stats is read as an empty table instead of through a null
        // pointer.
        const BaseValue base = std::invoke(baseStat, OrEmpty(unitDef->BaseStats()));
        // No record holds a stat below 0: a negative base stat of the data weighs as 0 against the unsigned
        // stats of records, not as the far number that its widening would make of it.
        if constexpr (std::is_unsigned_v<Value>) {
            return base > 0 ? static_cast<Value>(base) : Value{0};
        } else {
            return static_cast<Value>(base);
        }
    };
    const int order = HigherFirst(valueOf(left, leftUnit), valueOf(right, rightUnit));
    return order != 0 ? order : CompareName(left, right);
}

// `ComparePower` already puts an owned unit before an unowned one, so one record in the pair is
// enough to choose it. `Compare` is kept for pairs with none, as it ranks by closeness to
// unlocking.
int UnitSorter::CompareInCollection(UnitDef left, UnitDef right) const {
    const bool isEitherOwned = _playerDC->GetUnit(left->Id()) || _playerDC->GetUnit(right->Id());
    return isEitherOwned ? ComparePower(left, right) : Compare(left, right);
}

int UnitSorter::CompareStamina(uint64_t arenaId, UnitDef left, UnitDef right) const {
    const auto leftStamina = _eventDC->GetLtaUnitStaminaStatus(arenaId, left->Id());
    const auto rightStamina = _eventDC->GetLtaUnitStaminaStatus(arenaId, right->Id());
    // A unit without a stamina status goes before one that has it, and two without are equal. Past
    // this point both statuses can be dereferenced.
    if (!leftStamina || !rightStamina) {
        return HigherFirst(!leftStamina, !rightStamina);
    }
    const int order = HigherFirst(_eventDC->GetCanUnitBeRefreshedForLtaBattle(arenaId, left->Id()),
                                  _eventDC->GetCanUnitBeRefreshedForLtaBattle(arenaId, right->Id()));
    // The shorter cooldown goes first. Equal cooldowns give 0, as this order does not fall back on
    // the name.
    return order != 0 ? order : Lists::Compare(leftStamina->cooldown_time(), rightStamina->cooldown_time());
}

float UnitSorter::UnlockProgress(UnitDef unitDef) const {
    const uint32_t required = _inventoryUtility->GetPromotionMaterialRequiredCount(unitDef);
    const int64_t owned = _playerDC->GetItemCount(unitDef->PromotionMaterial());
    // The share is not capped: 60 owned of 50 required gives 1.2. A requirement of 0 gives 0,
    // because dividing would yield infinity or, with none owned, a NaN that breaks the ordering.
    return required != 0 ? static_cast<float>(owned) / static_cast<float>(required) : 0;
}

}  // namespace Taviolo
