// The squad screen's own filling of empty slots: once at opening, and on request.

#include "battle/model/battle_restriction_evaluator.h"
#include "battle/squad/squad_select_controller.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/lists.h"
#include "gamedata/gamedata_extensions.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"

namespace Taviolo {

namespace {

/// The first empty slot below the limit, or the limit.
template <class Record>
int FirstEmptySlot(const std::vector<Record>& slots, int limit) {
    // The list may be shorter than the limit: with three filled slots and a limit of five the
    // result is five, so callers must check the index against the size as well.
    for (int index = 0; index < limit && index < std::ssize(slots); ++index) {
        if (!slots[static_cast<size_t>(index)]) {
            return index;
        }
    }
    return limit;
}

}  // namespace

// Fills empty slots in place and leaves filled ones alone. HighestPower goes through the sorted
// lists and the battle's requirements, while Any takes the first assignable record for each empty
// slot. Both end in the same refresh of leader, view and button.
bool SquadSelectController::AutoFillSquad(SquadSelectionStrategy strategy) {
    Units& squadUnits = *_squadUnits;
    Spells& squadSpells = *_squadSpells;
    // These are copies because squadUnits and squadSpells refer to the live squad, which the fill
    // changes; the return value compares against them.
    const Units unitsBefore = squadUnits;
    const Spells spellsBefore = squadSpells;
    const uint64_t leaderBefore = _squadLeaderUnitId;
    int nextUnitIndex = FirstEmptySlot(squadUnits, _maxUnitsInSquad);
    int nextSpellIndex = FirstEmptySlot(squadSpells, _maxSpellsInSquad);
    const auto tryAddUnitToSquad = [&](const OwnedUnit& unit) {
        if (!unit || nextUnitIndex >= std::ssize(squadUnits) || nextUnitIndex >= _maxUnitsInSquad ||
            Lists::Contains(*_ineligibleUnits, unit) || Lists::Contains(squadUnits, unit) ||
            !CanAssignToSquad(unit, nullptr, false)) {
            return false;
        }
        squadUnits[static_cast<size_t>(nextUnitIndex)] = unit;
        // Searched again instead of counted up, as the squad may have gaps: with slots A, empty,
        // B, empty, filling index 1 makes index 3 the next one.
        nextUnitIndex = FirstEmptySlot(squadUnits, _maxUnitsInSquad);
        return true;
    };
    const auto tryAddSpellToSquad = [&](const OwnedSpell& spell) {
        if (!spell || nextSpellIndex >= std::ssize(squadSpells) || nextSpellIndex >= _maxSpellsInSquad ||
            Lists::Contains(*_ineligibleSpells, spell) || Lists::Contains(squadSpells, spell) ||
            !CanAssignToSquad(spell, nullptr, false)) {
            return false;
        }
        squadSpells[static_cast<size_t>(nextSpellIndex)] = spell;
        nextSpellIndex = FirstEmptySlot(squadSpells, _maxSpellsInSquad);
        return true;
    };

    const auto getUnitCountForCurentFilterInCurrentSquad =
        [&](const GamedataExtensions::RequiredUnitFilter& filter) {
            return static_cast<int>(Lists::Count(squadUnits, [&](const OwnedUnit& unit) {
                return BattleRestrictionEvaluator::UnitPassesRequiredUnitFilter(unit, filter);
            }));
        };

    if (strategy == SquadSelectionStrategy::HighestPower) {
        // This reorders the controller's own lists. The loops below take the first candidates that
        // fit, so the sort has to come before them.
        _unitSorter->Sort(*_availableUnits);
        _spellSorter->Sort(*_availableSpells);
        // Turned off once the requirement names units or has a unit filter; slots that those leave
        // open then stay empty. A requirement with spells alone keeps the general unit fill on.
        bool fillRemainingUnits = true;
        const Gamedata::SquadRequirement* requirement =
            _battleRestriction != nullptr ? _battleRestriction->SquadRequirement() : nullptr;
        if (requirement != nullptr) {
            if (!List(requirement->Units()).empty()) {
                fillRemainingUnits = false;
                for (const uint64_t unitId : List(requirement->Units())) {
                    // An id with no available unit yields an empty record, which tryAddUnitToSquad
                    // refuses.
                    tryAddUnitToSquad(Lists::FindOrDefault(*_availableUnits, [unitId](const OwnedUnit& unit) {
                        return unit->definition_id() == unitId;
                    }));
                }
            }
            for (const GamedataExtensions::RequiredUnitFilter& filter :
                 GamedataExtensions::GetRequiredUnitFilters(requirement)) {
                fillRemainingUnits = false;
                // Units already in the squad count towards the filter: if it asks for three and
                // one is placed, the loop adds at most two.
                int count = getUnitCountForCurentFilterInCurrentSquad(filter);
                for (const OwnedUnit& unit : *_availableUnits) {
                    if (count >= static_cast<int>(filter.Count)) {
                        break;
                    }
                    if (!BattleRestrictionEvaluator::UnitPassesRequiredUnitFilter(unit, filter)) {
                        continue;
                    }
                    // A refused unit leaves the count as it was, so the loop goes on to the next
                    // candidate.
                    count += tryAddUnitToSquad(unit) ? 1 : 0;
                    if (nextUnitIndex >= _maxUnitsInSquad) {
                        break;
                    }
                }
            }
            for (const uint64_t spellId : List(requirement->Spells())) {
                tryAddSpellToSquad(Lists::FindOrDefault(
                    *_availableSpells,
                    [spellId](const OwnedSpell& spell) { return spell->definition_id() == spellId; }));
            }
        }
        if (fillRemainingUnits) {
            for (const OwnedUnit& unit : *_availableUnits) {
                if (BattleRestrictionEvaluator::IsUnitAllowed(unit, _battleRestriction)) {
                    tryAddUnitToSquad(unit);
                }
                if (nextUnitIndex >= _maxUnitsInSquad) {
                    break;
                }
            }
        }
        // Spells are filled even where the requirement has stopped the general fill of units.
        for (const OwnedSpell& spell : *_availableSpells) {
            if (BattleRestrictionEvaluator::IsSpellAllowed(spell, _battleRestriction)) {
                tryAddSpellToSquad(spell);
            }
            if (nextSpellIndex >= _maxSpellsInSquad) {
                break;
            }
        }
    } else if (strategy == SquadSelectionStrategy::Any) {
        for (int index = 0; index < std::ssize(squadUnits) && index < _maxUnitsInSquad; ++index) {
            OwnedUnit& slot = squadUnits[static_cast<size_t>(index)];
            if (slot) {
                continue;
            }
            slot = Lists::FindOrDefault(*_availableUnits, [&](const OwnedUnit& unit) {
                // The check reads the live squad, so a unit given to an earlier slot in this loop
                // is not picked again.
                return !Lists::Contains(squadUnits, unit) && !Lists::Contains(*_ineligibleUnits, unit) &&
                       CanAssignToSquad(unit, nullptr, false);
            });
        }
        for (OwnedSpell& slot : squadSpells) {
            if (slot) {
                continue;
            }
            slot = Lists::FindOrDefault(*_availableSpells, [&](const OwnedSpell& spell) {
                return !Lists::Contains(squadSpells, spell) && !Lists::Contains(*_ineligibleSpells, spell) &&
                       CanAssignToSquad(spell, nullptr, false);
            });
        }
    }

    UpdateUnitCountRestrictionUi();
    UpdateBattleRequirementsUi();
    // The leader is chosen from the filled squad, and before SetUnits, which is passed the
    // leader's id.
    SelectDefaultLeaderUnit();
    _view->SetUnits(squadUnits, _squadLeaderUnitId, _context->UnitsBattleInfo, false);
    _view->SetSpells(squadSpells);
    RefreshBattleButton();
    // A new leader counts as a change even when all slots are as before.
    return squadUnits != unitsBefore || squadSpells != spellsBefore || _squadLeaderUnitId != leaderBefore;
}

void SquadSelectController::TryAutoAutoFillSquad() {
    switch (CanBattle()) {
        // A challenger's squad waits for the challenge to be accepted, and is kept as it is meanwhile.
        case CanBattleResult::Okay:
        case CanBattleResult::SoicalPvpChallengeNotAcceptedYet:
            return;
        // A squad that is merely too small keeps its units, and the fill below adds to them.
        case CanBattleResult::SquadSizeTooSmall:
            break;
        case CanBattleResult::SquadSizeTooLarge:
        case CanBattleResult::SquadRestrictionFail:
        case CanBattleResult::SocialPvpBolstring:
            // Filling adds without removing, so these squads are emptied first and then built
            // anew.
            ResetSquadAndSpellSelection();
            break;
    }
    // An accepted challenge has sent the squad as it was restored; a waiting one sends it once accepted.
    if (AutoFillSquad(SquadSelectionStrategy::HighestPower) && _isSocialPvpChallengeAccepted) {
        SquadChangedForTheFriend();
    }
}

}  // namespace Taviolo
