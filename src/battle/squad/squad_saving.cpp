// The squads that the server remembers: the last one of each mode, and the player's library of squads.

#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/telemetry_utility.h"
#include "battle/squad/saved/saved_squads_popup_controller.h"
#include "battle/squad/squad_select_controller.h"
#include "battle/squad/squad_select_view.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/procrastinator.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

using State = SquadSelectGameState;

// Club war defenses are sent by a path of their own. The other modes save under the context's mode
// and slot, and the screen goes back only once the save has succeeded.
void SquadSelectController::SetSquad() {
    if (!MeetsSquadSizeRequirement(true)) {
        return;
    }
    if (const auto defense = Cast<State::ClubWarDefenseContext>(_context)) {
        MakeClubWarDefense(*defense);
        return;
    }
    SetSquadSelection(_context->GameMode, _context->SquadSelectSlot(),
                      {this, [this] { _stateHistoryTracker->NavigateBack(); }});
}

// Sends the squad on screen to be stored under a mode and slot, which need not be those of the
// current battle: the library saves through here too. The outcome is one of three: an answer runs
// `saved`, a refusal alerts the player, and a call without an answer is settled by reading the
// record again. onSuccess may be empty and runs only if the squad is known to be stored.
void SquadSelectController::SetSquadSelection(Gamedata::GameMode gameMode, uint64_t slot, Action onSuccess) {
    if (!_startGuard->IsSure()) {
        return;
    }
    // Taken before the request is built and lifted by HideAllScrims when the call is done;
    // Shutdown releases it if the answer is silenced.
    _startScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::SetPlayerSquadSelectionRequest>();
    Serverproto::PlayerSquadSelection& selection = *request->mutable_squad_selection();
    selection.set_game_mode(static_cast<int32_t>(gameMode));
    selection.set_slot(slot);
    PopulateBattleRequestSquad(*selection.mutable_unit_ids(), *selection.mutable_spell_ids());
    selection.set_leader_unit_id(SquadLeaderUnitId());

    // Works from the request rather than from the slots on screen, so that telemetry and the local
    // record describe exactly what was sent.
    const auto saved = [this, request, onSuccess] {
        const ScrimHold answered = StartAnswered();
        const Serverproto::PlayerSquadSelection& squad = request->squad_selection();
        const auto gameMode = static_cast<Gamedata::GameMode>(squad.game_mode());
        const std::vector<uint64_t> unitIds = Lists::ToVector(squad.unit_ids());
        const std::vector<uint64_t> spellIds = Lists::ToVector(squad.spell_ids());
        if (gameMode == Gamedata::GameMode::GAME_MODE_KOTH_DEFENSE) {
            _telemetryUtility->SendBattlePrepareTelemetry(_accountPrefs->GetPlayerString("LAST_KOTH_RANK"),
                                                          "KOTH", unitIds, squad.leader_unit_id(), spellIds,
                                                          nullptr, std::nullopt, "DEFENSE_PREPARE");
        }
        // The local record is updated before onSuccess, which may leave this screen or tell the
        // library popup to show its squads anew.
        SquadSaved(gameMode, squad.slot(), unitIds, spellIds, squad.leader_unit_id());
        if (onSuccess) {
            onSuccess();
        }
    };
    const auto failed = [this, request, saved](int64_t code) {
        const ScrimHold answered = StartAnswered();
        LogError("Failed to set squad, code: {0}", code);
        // False means that the server did answer and refused; true means that the outcome is
        // unknown.
        if (!_startGuard->Failed(code)) {
            // The squad stays as the player set it here, unsaved: the player hears why.
            AlertRefusal(*_dispatchSystem, *_lm, code);
            return;
        }
        // No answer came, and the server may have saved it: the record read again tells. Not inside the
        // call's end, where the read would fail with the calls queued behind it.
        _procrastinator->Delay({this, [this, request, saved] {
                                    _startGuard->WhenCurrent(
                                        {this, [this, request, saved] {
                                             // If the record holds the squad that was sent, the
                                             // save did go through and the normal success path
                                             // runs late. If not, onSuccess is not called.
                                             if (IsSquadHeld(request->squad_selection())) {
                                                 saved();
                                             }
                                         }});
                                }});
    };
    _playerService->SetSquadSelection(request, {.success = {this, saved},
                                                .failure = {this, failed},
                                                .done = {this, &SquadSelectController::HideAllScrims},
                                                .silence = {this, &SquadSelectController::IsShutdown}});
}

// Compares ids in slot order, so a record of units 1, 2 does not match a sent squad of 2, 1. No
// record for that mode and slot counts as not held.
bool SquadSelectController::IsSquadHeld(const Serverproto::PlayerSquadSelection& squad) const {
    const auto held =
        _playerDC->GetSquadSelection(static_cast<Gamedata::GameMode>(squad.game_mode()), squad.slot());
    return held && Lists::ToVector(held->unit_ids()) == Lists::ToVector(squad.unit_ids()) &&
           Lists::ToVector(held->spell_ids()) == Lists::ToVector(squad.spell_ids()) &&
           held->leader_unit_id() == squad.leader_unit_id();
}

// Passes a stored squad on as DSquadSelectedAction, in the same message type that the server call
// uses.
void SquadSelectController::SquadSaved(Gamedata::GameMode gameMode, uint64_t slot,
                                       const std::vector<uint64_t>& unitIds,
                                       const std::vector<uint64_t>& spellIds, uint64_t leaderUnitId) {
    // Only a save for the mode and slot that this screen was opened for counts. Saving to another
    // slot, or to the library from a battle's screen, leaves the flag alone, and CreateContext
    // then still marks the squad as left by the player.
    if (_context && gameMode == _context->GameMode && slot == _context->SquadSelectSlot()) {
        _squadSavedForMode = true;
    }
    const auto selection = NewMessage<Serverproto::PlayerSquadSelection>();
    selection->set_slot(slot);
    selection->set_game_mode(static_cast<int32_t>(gameMode));
    for (const uint64_t unitId : unitIds) {
        selection->add_unit_ids(unitId);
    }
    for (const uint64_t spellId : spellIds) {
        selection->add_spell_ids(spellId);
    }
    selection->set_leader_unit_id(leaderUnitId);
    _dispatchSystem->Dispatch(DSquadSelectedAction{selection});
}

// A load changes only the squad on screen, while a save goes to the server and announces the
// changed library once it has succeeded.
void SquadSelectController::HandleDispatchAction(DSavedSquadAction action) {
    switch (action.ActionType) {
        case DSavedSquadAction::Type::Load:
            LoadSavedSquad(static_cast<uint64_t>(action.SquadSlot));
            break;
        case DSavedSquadAction::Type::Save:
            SetSquadSelection(Gamedata::GameMode::GAME_MODE_SAVED_SQUADS,
                              static_cast<uint64_t>(action.SquadSlot),
                              {this, [this] { _dispatchSystem->Dispatch(DSavedSquadsChangedAction{}); }});
            break;
        case DSavedSquadAction::Type::None:
            break;
    }
}

// Replaces the whole squad with the saved one; without a record for the slot, the squad ends up
// empty. Members keep their saved positions, and one that cannot be used now leaves its slot
// empty. A saved 11, 12, 13 where 12 is ineligible fills the first and third slots, given at least
// three slots to fill.
void SquadSelectController::LoadSavedSquad(uint64_t slot) {
    for (int index = 0; index < MAX_UNITS; ++index) {
        RemoveUnit(index);
    }
    for (int index = 0; index < MAX_SPELLS; ++index) {
        RemoveSpell(index);
    }
    // 0 stands for no leader. It stays that way unless the saved leader's unit is really placed
    // below, so a leader outside the squad cannot be kept.
    _squadLeaderUnitId = 0;

    if (const auto saved = _playerDC->GetSquadSelection(Gamedata::GameMode::GAME_MODE_SAVED_SQUADS, slot)) {
        for (int index = 0;
             index < saved->unit_ids_size() && index < _maxUnitsInSquad && index < std::ssize(*_squadUnits);
             ++index) {
            const uint64_t unitId = saved->unit_ids(index);
            // Searches the offered units, not the whole inventory, so the battle's restrictions
            // hold for a loaded squad as well.
            const OwnedUnit unit = Lists::FindOrDefault(*_availableUnits, [unitId](const OwnedUnit& owned) {
                return owned && owned->definition_id() == unitId;
            });
            if (unit && !Lists::Contains(*_ineligibleUnits, unit) && CanAssignToSquad(unit, nullptr, false)) {
                (*_squadUnits)[static_cast<size_t>(index)] = unit;
                if (unitId == saved->leader_unit_id()) {
                    _squadLeaderUnitId = unitId;
                }
            }
        }
        // A reset squad may hold fewer spell slots than a squad can have.
        for (int index = 0;
             index < saved->spell_ids_size() && index < MAX_SPELLS && index < std::ssize(*_squadSpells);
             ++index) {
            const uint64_t spellId = saved->spell_ids(index);
            const OwnedSpell spell = Lists::FindOrDefault(
                *_availableSpells,
                [spellId](const OwnedSpell& owned) { return owned && owned->definition_id() == spellId; });
            if (spell && !Lists::Contains(*_ineligibleSpells, spell) &&
                CanAssignToSquad(spell, nullptr, false)) {
                (*_squadSpells)[static_cast<size_t>(index)] = spell;
            }
        }
    }

    // Runs whether or not a record was found, since the squad was emptied in either case.
    UpdateUnitCountRestrictionUi();
    UpdateBattleRequirementsUi();
    _view->SetUnits(*_squadUnits, _squadLeaderUnitId, _context->UnitsBattleInfo, false);
    _view->SetSpells(*_squadSpells);
    RefreshBattleButton();
    SquadChangedForTheFriend();
}

// The popup gets this battle's unit states and excluded spells from the context.
void SquadSelectController::ShowSavedSquads() {
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::SavedSquads)) {
        return;
    }
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<SavedSquadsPopupController>(),
        New<SavedSquadsPopupController::Context>(_context->UnitsBattleInfo, _context->ExcludedSpells)});
}

}  // namespace Taviolo
