// The rules by which the squad screen composes its squad: slots, pickers, the leader and the squad check.

#include "battle/model/battle_restriction_evaluator.h"
#include "battle/services/battle_restriction_utility.h"
#include "battle/squad/pickers/spell_list_controller.h"
#include "battle/squad/pickers/unit_list_controller.h"
#include "battle/squad/squad_select_controller.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

using State = SquadSelectGameState;

namespace {

// Decides what may stand in the slots of the squad screen and changes them in answer to taps,
// picker choices and buttons. A tap on a slot remembers its index and opens a picker; the choice
// comes back later as an action, passes the checks and is written to the remembered slot. The
// squad lists have one entry per slot, null when empty, so a position is a slot number and entries
// are tested before they are read. After a change the requirement texts, the view and the battle
// button are brought up to date, and in a friendly challenge the friend is sent the squad.
template <class Record>
Record AtOrNull(const std::vector<Record>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[static_cast<size_t>(index)] : Record();
}

// Gives the first record with this definition id, or an empty one that tests false. Null entries
// are skipped, so it can search the squad's slots as well as the lists of owned records.
template <class Record>
Record FindByDefinition(const std::vector<Record>& list, uint64_t definitionId) {
    return Lists::FindOrDefault(
        list, [&](const Record& record) { return record && record->definition_id() == definitionId; });
}

// Counts filled slots, not the length of the list: a squad of A, null, B counts 2.
template <class Record>
int FilledCount(const std::vector<Record>& list) {
    return static_cast<int>(
        Lists::Count(list, [](const Record& record) { return static_cast<bool>(record); }));
}

}  // namespace

// Takes a localization key, not finished text; the flag only picks the look of the alert.
void SquadSelectController::Alert(const std::string& key, bool negative) {
    _dispatchSystem->Dispatch(DAlertTextAction{
        _lm->Localize(key), negative ? DAlertTextViewConfig::Negative : DAlertTextViewConfig::Default});
}

// --- Size and count

int SquadSelectController::SlottedUnitCount() const {
    return FilledCount(*_squadUnits);
}

// When the full size is required, units and spells must both reach their maximum; otherwise one
// unit is enough and spells don't matter. With maximums of 6 and 1, five units and one spell fail
// the first rule and pass the second. The full-size test comes first, so an empty squad is there
// called incomplete, not empty.
bool SquadSelectController::MeetsSquadSizeRequirement(bool alertOnFail) {
    const int units = SlottedUnitCount();
    const int spells = FilledCount(*_squadSpells);
    if (_context->RequireFullSquadSize() && (units < _maxUnitsInSquad || spells < _maxSpellsInSquad)) {
        if (alertOnFail) {
            Alert("SQUAD_SELECT_INCOMPLETE_SQUAD", true);
        }
        return false;
    }
    if (units > 0) {
        return true;
    }
    if (alertOnFail) {
        Alert("SQUAD_SELECT_EMPTY_SQUAD", true);
    }
    return false;
}

// The first failed test decides the result, so a squad with several faults reports just one. It
// runs at every refresh of the battle button and therefore raises no alert.
SquadSelectController::CanBattleResult SquadSelectController::CanBattle() const {
    // The squad is added to units already counted elsewhere, and reaching the maximum exactly is
    // allowed. With a maximum of 20 and 14 counted, six slotted units leave 0 and pass; seven
    // leave -1 and fail.
    if (_context->RestrictUnitCount() &&
        _context->MaxUnitCount - _context->CurrentUnitCount - SlottedUnitCount() < 0) {
        return CanBattleResult::SquadSizeTooLarge;
    }
    if (!BattleRestrictionEvaluator::SquadPassesAllRestrictions(*_squadUnits, *_squadSpells,
                                                                _battleRestriction)) {
        return CanBattleResult::SquadRestrictionFail;
    }
    // The cast is needed because the size check is not const, as it may raise an alert. Passing
    // false keeps it from doing so, and then it only reads.
    if (!const_cast<SquadSelectController*>(this)->MeetsSquadSizeRequirement(false)) {
        return CanBattleResult::SquadSizeTooSmall;
    }
    if (Is<State::SocialPvpChallengeSendContext>(_context) && !_isSocialPvpChallengeAccepted) {
        return CanBattleResult::SoicalPvpChallengeNotAcceptedYet;
    }
    if (Is<State::SocialPvpContext>(_context) && _isBolstering) {
        return CanBattleResult::SocialPvpBolstring;
    }
    return CanBattleResult::Okay;
}

// An empty candidate is refused without an alert even when alerts are asked for. The replaced unit
// may be empty too, when the slot being filled holds nothing.
bool SquadSelectController::CanAssignToSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                                             bool alertOnFail) {
    if (!unit) {
        return false;
    }
    // Without battle info no unit counts as dead, and this test is skipped.
    if (_context->UnitsBattleInfo && !_context->UnitsBattleInfo->IsAlive(unit->definition_id())) {
        if (alertOnFail) {
            Alert("SQUAD_SELECT_UNIT_DEAD_ALERT", true);
        }
        return false;
    }
    if (BattleRestrictionEvaluator::IsUnitNoLongerEligibleForSquad(unit, unitBeingReplaced, *_squadUnits,
                                                                   _battleRestriction)) {
        if (alertOnFail) {
            Alert("SQUAD_SELECT_UNIT_NO_LONGER_ELIGIBLE", false);
        }
        return false;
    }
    return true;
}

// The same contract as for units, except that spells have no alive test.
bool SquadSelectController::CanAssignToSquad(const OwnedSpell& spell, const OwnedSpell& spellBeingReplaced,
                                             bool alertOnFail) {
    if (!spell) {
        return false;
    }
    if (BattleRestrictionEvaluator::IsSpellNoLongerEligibleForSquad(spell, spellBeingReplaced, *_squadSpells,
                                                                    _battleRestriction)) {
        if (alertOnFail) {
            Alert("SQUAD_SELECT_SPELL_NO_LONGER_ELIGIBLE", false);
        }
        return false;
    }
    return true;
}

// --- The leader

bool SquadSelectController::TrySelectLeaderUnit(uint64_t leaderUnitId, bool alert) {
    // Zero means no leader, the value that clearing the squad sets.
    if (leaderUnitId == 0) {
        return false;
    }
    // To lead, a unit must be in the squad and have a leader ability that the game mode allows and
    // whose level is not zero. The leader id is written only when all of this holds, so a failed
    // attempt leaves the earlier leader in place.
    for (const OwnedUnit& unit : *_squadUnits) {
        if (!unit || unit->definition_id() != leaderUnitId) {
            continue;
        }
        const Gamedata::Unit* unitDef = _gamedataDc->GetUnitDefinition(leaderUnitId);
        for (const Gamedata::UnitAbility* ability : List(OrEmpty(unitDef).Abilities())) {
            if (ability->AbilityType() != Gamedata::UnitAbilityType::Leader) {
                continue;
            }
            const bool usable = !List(ability->ExclusionGameMode()).Contains(_context->GameMode);
            if (!usable) {
                if (alert) {
                    Alert("ABILITY_DETAILS_GAME_MODE_EXCLUSION", false);
                }
                // Goes on instead of giving up, because another leader ability of the same unit
                // may be allowed in this mode.
                continue;
            }
            if (Serverproto::GetAbilityLevel(*unit, ability) != 0) {
                _squadLeaderUnitId = leaderUnitId;
                return true;
            }
        }
    }
    return false;
}

// Takes the first unit in slot order that can lead. It tries without alerts, since the player did
// not ask for any of these units.
void SquadSelectController::SelectDefaultLeaderUnit() {
    for (const OwnedUnit& unit : *_squadUnits) {
        if (unit && TrySelectLeaderUnit(unit->definition_id(), false)) {
            return;
        }
    }
}

bool SquadSelectController::IsUnitInSquad(uint64_t unitId) const {
    return unitId != 0 && static_cast<bool>(FindByDefinition(*_squadUnits, unitId));
}

// Once the bolster is applied, the list of available units holds the maxed records that
// GetMaxedUnitsAndSpells put there. Reading the player's own record instead would place the
// unbolstered unit in the squad.
SquadSelectController::OwnedUnit SquadSelectController::GetUnit(uint64_t definitionId) const {
    if (Is<State::SocialPvpContext>(_context) && _isSocialPvpBolsterApplied) {
        return FindByDefinition(*_availableUnits, definitionId);
    }
    return _playerDC->GetUnit(definitionId);
}

// --- Slot taps

void SquadSelectController::HandleDispatchAction(DSquadSelectUnitSlotAction action) {
    using Type = DSquadSelectUnitSlotAction::ActionType;
    // The index may lie beyond the last slot, as the click case below expects, so the lookup must
    // tolerate it and give null.
    const OwnedUnit unit = AtOrNull(*_squadUnits, action.Index);
    switch (action.Type) {
        case Type::Click:
            // Slots past the maximum are shown but can't be filled. With a maximum of 5, indexes 0
            // to 4 go on to the picker and index 5 gets the alert.
            if (action.Index >= _maxUnitsInSquad) {
                const bool onlyRequired =
                    _battleRestriction != nullptr && _battleRestriction->OnlyRequiredUnitsAllowed();
                Alert(onlyRequired ? "SQUAD_SELECT_NO_AVAILABLE_UNIT_BATTLE_RESTRICTION"
                                   : _noUnitAvailableLocKey,
                      true);
            } else if (!_availableUnits->empty() || !_ineligibleUnits->empty()) {
                // Reached when either list has an entry, because the picker is given the
                // ineligible units too. With both empty, the tap does nothing.
                HandleUnitSlotClicked(action.Index);
            }
            break;
        case Type::LongPress:
            if (unit) {
                // The record is read only once a player is known to exist; otherwise the id stays
                // empty.
                const std::string playerId = _playerDC->Player() ? _playerDC->Record().id() : std::string();
                EnterState<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
                    playerId, unit->definition_id(), std::vector<uint64_t>{}, true));
            }
            break;
        case Type::SelectLeader:
            if (unit) {
                // Alerts are on here because the player picked this very unit, so an ability
                // barred from the game mode has to be explained.
                TrySelectLeaderUnit(unit->definition_id(), true);
                _view->SetUnits(*_squadUnits, _squadLeaderUnitId, _context->UnitsBattleInfo, false);
            }
            break;
        case Type::Info:
            ShowMiniAbilityDetailsForInfoAction(unit);
            break;
    }
}

// Follows the unit slots case by case, without a leader to select.
void SquadSelectController::HandleDispatchAction(DSquadSelectSpellSlotAction action) {
    using Type = DSquadSelectSpellSlotAction::ActionType;
    const OwnedSpell spell = AtOrNull(*_squadSpells, action.Index);
    switch (action.Type) {
        case Type::Click:
            if (action.Index >= _maxSpellsInSquad) {
                const bool onlyRequired =
                    _battleRestriction != nullptr && _battleRestriction->OnlyRequiredSpellsAllowed();
                Alert(onlyRequired ? "SQUAD_SELECT_NO_AVAILABLE_SPELL_BATTLE_RESTRICTION"
                                   : "SQUAD_SELECT_NO_AVAILABLE_SPELL",
                      true);
            } else if (!_availableSpells->empty() || !_ineligibleSpells->empty()) {
                HandleSpellSlotClicked(action.Index);
            }
            break;
        case Type::LongPress:
            if (spell) {
                EnterState<SpellUpgradeGameState>(
                    New<SpellUpgradeGameState::Context>(spell->definition_id(), true, -1));
            }
            break;
        case Type::InfoClicked:
            if (spell) {
                _dispatchSystem->Dispatch(DPopupRequestAction{
                    TypeOf<MiniAbilityDetailsController>(),
                    New<MiniAbilityDetailsController::SpellContext>(spell->definition_id())});
            }
            break;
    }
}

// A bolstered unit is passed as a record, because its maxed values differ from those the player
// owns; otherwise the definition id is enough. An empty slot opens nothing.
void SquadSelectController::ShowMiniAbilityDetailsForInfoAction(const OwnedUnit& unit) {
    if (!unit) {
        return;
    }
    Ref<ITransitionContext> context;
    if (_isSocialPvpBolsterApplied) {
        context = New<MiniAbilityDetailsController::BolsteredUnitContext>(unit, unit->definition_id(),
                                                                          _context->GameMode);
    } else {
        context = New<MiniAbilityDetailsController::UnitContext>(unit->definition_id(), _context->GameMode);
    }
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<MiniAbilityDetailsController>(), context});
}

// --- The pickers

void SquadSelectController::HandleUnitSlotClicked(int unitIndex) {
    // The picker's answer carries only a definition id, so the slot it is meant for has to be
    // remembered here.
    _unitIndexBeingEdited = unitIndex;
    // Sorts the controller's own lists in place, before the picker's context is filled from them.
    _unitSorter->Sort(*_availableUnits, *_squadUnits, _context->UnitsBattleInfo);
    _unitSorter->Sort(*_ineligibleUnits);
    const auto context = New<UnitListController::Context>();
    context->Units = _availableUnits;
    context->SelectedUnits = _squadUnits;
    context->IneligibleUnits = _ineligibleUnits;
    context->UnitsBattleInfo = _context->UnitsBattleInfo;
    context->UnitsWithActiveBonus = _unitsWithActiveBonus;
    // Null when the slot is empty, which means that the choice fills it and replaces nothing.
    context->UnitBeingReplaced = AtOrNull(*_squadUnits, unitIndex);
    context->BattleRestriction = _battleRestriction;
    context->RecommendedUnits = _unitRecommendation;
    context->SelectedUnitFilterUnitCategoryId = _selectedUnitFilterUnitCategoryId;
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<UnitListController>(), context});
}

// The counterpart for spells; its index is kept apart from the unit index, so one picker's answer
// can't land in the other's slot.
void SquadSelectController::HandleSpellSlotClicked(int spellIndex) {
    _spellIndexBeingEdited = spellIndex;
    _spellSorter->Sort(*_availableSpells, *_squadSpells);
    _spellSorter->Sort(*_ineligibleSpells);
    const auto context = New<SpellListController::Context>();
    context->Spells = _availableSpells;
    context->SelectedSpells = _squadSpells;
    context->IneligibleSpells = _ineligibleSpells;
    context->SpellBeingReplaced = AtOrNull(*_squadSpells, spellIndex);
    context->BattleRestriction = _battleRestriction;
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<SpellListController>(), context});
}

// Kept past the life of the picker, so that the next one opened by HandleUnitSlotClicked starts
// with the same filter.
void SquadSelectController::HandleDispatchAction(DUnitListControllerShuttingDownAction action) {
    _selectedUnitFilterUnitCategoryId = action.SelectedUnitFilterUnitCategoryId;
}

// All refusals come before the first write, so a refused choice leaves squad, leader and view as
// they were.
void SquadSelectController::HandleDispatchAction(DUnitListViewAction action) {
    const uint64_t unitId = action.UnitDefinitionId;
    const int edited = _unitIndexBeingEdited;
    const OwnedUnit replaced = AtOrNull(*_squadUnits, edited);
    // Choosing the unit that is already in the slot changes nothing, so there is no refresh and no
    // message to the friend.
    if (replaced && replaced->definition_id() == unitId) {
        return;
    }
    if (!_context->ExcludedUnitsAlertKey.empty() && Lists::Contains(_context->ExcludedUnits, unitId)) {
        Alert(_context->ExcludedUnitsAlertKey, false);
        return;
    }
    if (FindByDefinition(*_ineligibleUnits, unitId)) {
        Alert("SQUAD_SELECT_UNIT_INELIGIBLE", false);
        return;
    }
    const OwnedUnit candidate = FindByDefinition(*_availableUnits, unitId);
    // An id missing from the available units gives an empty candidate, which is refused here. The
    // index test protects the write to the slot further down.
    if (!CanAssignToSquad(candidate, replaced, true) || !IsValidIndex(*_squadUnits, edited)) {
        return;
    }
    // A unit may stand in one slot only. If the chosen one is already in the squad, the two change
    // places: with A, B, C and slot 0 being edited, choosing C first gives A, B, A and then C, B,
    // A. If slot 0 was empty, C's old slot becomes empty.
    for (OwnedUnit& other : *_squadUnits) {
        if (other && other->definition_id() == unitId) {
            other = replaced;
            break;
        }
    }
    (*_squadUnits)[static_cast<size_t>(edited)] = GetUnit(unitId);
    // The leader stays as long as it is in the squad, so a mere swap of places keeps it. If it was
    // replaced, the newcomer is tried first and then the others in slot order. This must precede
    // the refresh, which passes the leader id to the view.
    if (!IsUnitInSquad(_squadLeaderUnitId) && !TrySelectLeaderUnit(unitId, false)) {
        SelectDefaultLeaderUnit();
    }
    RefreshUnits();
    SquadChangedForTheFriend();
}

// Same order of checks and same exchange of places as for units, but no leader has to be chosen
// again afterwards.
void SquadSelectController::HandleDispatchAction(DSpellListViewAction action) {
    const uint64_t spellId = action.SpellDefinitionId;
    const int edited = _spellIndexBeingEdited;
    const OwnedSpell replaced = AtOrNull(*_squadSpells, edited);
    if (replaced && replaced->definition_id() == spellId) {
        return;
    }
    if (!_context->ExcludedSpellsAlertKey.empty() && Lists::Contains(_context->ExcludedSpells, spellId)) {
        Alert(_context->ExcludedSpellsAlertKey, false);
        return;
    }
    if (FindByDefinition(*_ineligibleSpells, spellId)) {
        Alert("SQUAD_SELECT_SPELL_INELIGIBLE", false);
        return;
    }
    const OwnedSpell candidate = FindByDefinition(*_availableSpells, spellId);
    if (!CanAssignToSquad(candidate, replaced, true) || !IsValidIndex(*_squadSpells, edited)) {
        return;
    }
    for (OwnedSpell& other : *_squadSpells) {
        if (other && other->definition_id() == spellId) {
            other = replaced;
            break;
        }
    }
    (*_squadSpells)[static_cast<size_t>(edited)] = _playerDC->GetSpell(spellId);
    RefreshSpells();
    SquadChangedForTheFriend();
}

// To be called once slots and leader are final, since everything here is worked out from them, the
// battle button included.
void SquadSelectController::RefreshUnits() {
    UpdateBattleRequirementsUi();
    UpdateUnitCountRestrictionUi();
    _view->SetUnits(*_squadUnits, _squadLeaderUnitId, _context->UnitsBattleInfo, false);
    RefreshBattleButton();
}

void SquadSelectController::RefreshSpells() {
    UpdateBattleRequirementsUi();
    UpdateUnitCountRestrictionUi();
    _view->SetSpells(*_squadSpells);
    RefreshBattleButton();
}

// The friend of a friendly challenge sees the squad in their lobby, and learns of every change to it.
void SquadSelectController::SquadChangedForTheFriend() {
    // The cast gives null in any other context, so callers can call this after every change
    // without asking which kind of battle it is.
    if (const auto social = Cast<State::SocialPvpContext>(_context)) {
        SendSquadToSocialPvpPlayer(social->ChallengeId, nullptr);
    }
}

void SquadSelectController::RefreshBattleButton() {
    _view->SetCanBattle(CanBattle() == CanBattleResult::Okay);
}

// --- The squad view's buttons

void SquadSelectController::HandleDispatchAction(DSquadSelectViewAction action) {
    using Type = DSquadSelectViewAction::Type;
    switch (action.ActionType) {
        case Type::Battle:
            StartBattle();
            break;
        case Type::ClearAll:
            // Removal sets a slot to null and keeps the list's length, so the index can simply run
            // forward without skipping a slot.
            for (int index = 0; index < std::ssize(*_squadUnits); ++index) {
                RemoveUnit(index);
            }
            // Cleared before the view is updated, so that the view is not given a leader for an
            // empty squad.
            _squadLeaderUnitId = 0;
            _view->SetUnits(*_squadUnits, _squadLeaderUnitId, _context->UnitsBattleInfo, false);
            for (int index = 0; index < std::ssize(*_squadSpells); ++index) {
                RemoveSpell(index);
            }
            _view->SetSpells(*_squadSpells);
            // No need to ask CanBattle: a squad without units fails the size requirement under
            // either of its rules.
            _view->SetCanBattle(false);
            UpdateBattleRequirementsUi();
            UpdateUnitCountRestrictionUi();
            SquadChangedForTheFriend();
            break;
        case Type::AutoFillAll:
            // The friend hears of it only when the fill returns true.
            if (AutoFillSquad(SquadSelectionStrategy::Any)) {
                SquadChangedForTheFriend();
            }
            break;
        case Type::InviteFriend:
            ShowFriendInvitePopup();
            break;
        case Type::SetSquad:
            SetSquad();
            break;
        case Type::SavedSquads:
            ShowSavedSquads();
            break;
        case Type::BattleRefused:
            ExplainWhyNoBattle();
            break;
        case Type::BattleButtonStateUpdate:
        case Type::UiStateUpdate:
            break;
    }
}

// The reason is worked out afresh at the tap, not remembered from when the button was switched
// off. Only the wait for the bolster is explained here; the other reasons are left to the alerts
// of PassesAllBattleRestrictions, which is called for these and not for its result.
void SquadSelectController::ExplainWhyNoBattle() {
    switch (CanBattle()) {
        // The button is off while a start is on its way, which its cover shows.
        case CanBattleResult::Okay:
            return;
        case CanBattleResult::SocialPvpBolstring:
            Alert("SQUAD_SELECT_WAIT_FOR_BOLSTER", true);
            return;
        case CanBattleResult::SquadSizeTooLarge:
        case CanBattleResult::SquadRestrictionFail:
        case CanBattleResult::SquadSizeTooSmall:
        case CanBattleResult::SoicalPvpChallengeNotAcceptedYet:
            // The start's own last check tells each of these with its alert.
            PassesAllBattleRestrictions();
            return;
    }
}

// --- Removal and reset

void SquadSelectController::RemoveUnit(int index) {
    // An index outside the list is ignored. Only the slot is emptied: leader, view and friend are
    // left for the caller to update, as ClearAll does once after its loop.
    if (IsValidIndex(*_squadUnits, index)) {
        (*_squadUnits)[static_cast<size_t>(index)] = nullptr;
    }
}

void SquadSelectController::RemoveSpell(int index) {
    if (IsValidIndex(*_squadSpells, index)) {
        (*_squadSpells)[static_cast<size_t>(index)] = nullptr;
    }
}

// The lists are cleared first because resizing alone would keep the old records; afterwards every
// slot is null. A negative maximum is raised to 0, as the cast would turn -1 into the largest
// size_t. Leader and view are not touched.
void SquadSelectController::ResetSquadAndSpellSelection() {
    _squadUnits->clear();
    _squadUnits->resize(static_cast<size_t>(std::max(_maxUnitsInSquad, 0)));
    _squadSpells->clear();
    _squadSpells->resize(static_cast<size_t>(std::max(_maxSpellsInSquad, 0)));
}

// --- Requirement displays

void SquadSelectController::UpdateBattleRequirementsUi() {
    // The view is tested because this can be called before there is one; in an LtaPvpContext no
    // requirement text is set.
    if (Is<State::LtaPvpContext>(_context) || !_view) {
        return;
    }
    _view->SetSquadRequirementText(_battleRestrictionUtility->GetSquadRequirementStatusText(
        *_squadUnits, *_squadSpells, _battleRestriction));
}

void SquadSelectController::UpdateUnitCountRestrictionUi() {
    // Shows the same sum that CanBattle tests: three slotted units and 14 already counted, with a
    // maximum of 20, appear as 17 against 20.
    if (_context->RestrictUnitCount() && _view) {
        _view->ShowUnitCountRestriction(SlottedUnitCount() + _context->CurrentUnitCount,
                                        _context->MaxUnitCount);
    }
}

// --- The maxed records of a bolstered friendly challenge

void SquadSelectController::GetMaxedUnitsAndSpells(Action finished) {
    // Held until the done handler releases it, so it still covers the screen while the received
    // records are put into lists and slots.
    _maxedScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto received = [this](const Message<Serverproto::GetMaxedUnitsAndSpellsResponse>& reply) {
        Units maxedUnits;
        for (const OwnedUnit& unit : ShareAll(reply->unit_inventory())) {
            Serverproto::BindPartialFields(*unit);
            maxedUnits.push_back(unit);
        }
        *_availableUnits = maxedUnits;
        // Each filled slot changes to the maxed record with the same definition id, so the squad
        // keeps its order. Empty slots stay empty, and a slot whose unit is not in the reply
        // becomes empty.
        for (OwnedUnit& slot : *_squadUnits) {
            if (slot) {
                slot = FindByDefinition(maxedUnits, slot->definition_id());
            }
        }
        _view->SetUnits(*_squadUnits, _squadLeaderUnitId, _context->UnitsBattleInfo, true);
        Spells maxedSpells;
        for (const OwnedSpell& spell : ShareAll(reply->spell_inventory())) {
            Serverproto::BindPartialFields(*spell);
            maxedSpells.push_back(spell);
        }
        *_availableSpells = maxedSpells;
        // The spells are exchanged in the same way, after their list has been replaced.
        for (OwnedSpell& slot : *_squadSpells) {
            if (slot) {
                slot = FindByDefinition(maxedSpells, slot->definition_id());
            }
        }
        _view->SetSpells(*_squadSpells);
    };
    // The callback is optional and comes last: any scrim it puts up would otherwise be taken down
    // by HideAllScrims.
    const auto done = [this, finished] {
        _maxedScrim.Release();
        HideAllScrims();
        if (finished) {
            finished();
        }
    };
    _playerService->MaxedUnitsAndSpells(NewMessage<Serverproto::GetMaxedUnitsAndSpellsRequest>(),
                                        {.success = {this, received},
                                         .done = {this, done},
                                         .silence = {this, &SquadSelectController::IsShutdown}});
}

}  // namespace Taviolo
