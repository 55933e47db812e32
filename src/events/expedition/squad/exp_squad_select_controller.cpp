/*
 * Runs the squad screen for an expedition room, from loading to the start of the battle.
 * Initialize notes which units are resting, and those then count as ineligible when the squad is
 * picked. A job added to the base class's loading refreshes the room data, and once loading has
 * finished the view is told whether the battle is free. Starting sends the squad to the server:
 * success logs telemetry and enters the battle state, while a busy battle leads to an alert that
 * returns to the board. The expedition context is shared by these steps, and may be empty.
 */
#include "events/expedition/services/exp_squad_select_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/localization_extensions.h"
#include "app/services/telemetry_utility.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "battle/services/battle_state_transition_controller.h"
#include "battle/squad/saved/saved_squads_popup_controller.h"
#include "engine/core/lists.h"
#include "events/expedition/battle/club_expedition_battle_game_state.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/model/expedition_extensions.h"
#include "events/expedition/squad/exp_squad_select_view.h"
#include "events/expedition/squad/exp_unit_list_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/rpc/internal_service_error.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/battle_service.h"
#include "net/services/expedition_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/model/unit_sorter.h"

namespace Taviolo {

REGISTER_TYPE(ExpSquadSelectController);

namespace {

using State = SquadSelectGameState;

// Held as the signed 64-bit type in which failure codes arrive, so that the two compare directly.
constexpr int64_t BATTLE_UNAVAILABLE_TO_JOIN = Serverproto::ClubExpBattleUnavailableToJoinError;

}  // namespace

void ExpSquadSelectController::Initialize(const Ref<GameStateTransitionContext>& context, Action completed) {
    // Empty if the screen was entered with another kind of context, which is why the methods below
    // test it before use.
    _expContext = Cast<State::ExpBattleContext>(context);
    // Both collections are filled before the base class initializes, so that the overrides which
    // read them, such as InitializeAvailableUnits, find them ready whenever the base calls them.
    // Clearing them first drops what an earlier run left.
    _consumedUnits.clear();
    _unitCooldowns.clear();
    if (_expContext && _expContext->ExpStatus && _expContext->ExpStatus->has_unitstatus()) {
        const Serverproto::ExpeditionUnitStatus& units = _expContext->ExpStatus->unitstatus();
        for (const uint64_t id : units.consumed_units()) {
            // The status holds a single refresh time, so the consumed units share it. With units 4
            // and 9 consumed and a refresh time of 5000, the map holds 4 to 5000 and 9 to 5000.
            _unitCooldowns[id] = units.refresh_time();
            _consumedUnits.insert(id);
        }
    }
    SquadSelectController::Initialize(context, completed);
}

void ExpSquadSelectController::InitializeAvailableUnits() {
    // The base class prepares the lists first. The resting units are then added to the ineligible
    // ones, and the available list is worked out again last, from an ineligible list that already
    // includes them. Another order would work it out without the resting units.
    SquadSelectController::InitializeAvailableUnits();
    // Consumed ids are matched against the unit's definition id. The Contains test keeps a unit
    // that the base class has already ruled out from being listed twice.
    for (const OwnedUnit& unit : _playerDC->GetUnitInventory()) {
        if (unit && _consumedUnits.contains(unit->definition_id()) &&
            !Lists::Contains(*_ineligibleUnits, unit)) {
            _ineligibleUnits->push_back(unit);
        }
    }
    *_availableUnits = BattleRestrictionEvaluator::GetAllowedUnits(
        _playerDC->GetUnitInventory(), _battleRestriction, _ineligibleUnits.get());
}

bool ExpSquadSelectController::CanAssignToSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                                                bool alertOnFail) {
    // Resting units are turned down before the base class's checks, and without an alert from here
    // whatever alertOnFail says. An empty unit passes on to the base class.
    if (unit && !_consumedUnits.empty() && _consumedUnits.contains(unit->definition_id())) {
        return false;
    }
    return SquadSelectController::CanAssignToSquad(unit, unitBeingReplaced, alertOnFail);
}

void ExpSquadSelectController::HandleUnitSlotClicked(int unitIndex) {
    _unitIndexBeingEdited = unitIndex;
    // Both lists are sorted in place before the popup's context takes them, so the popup opens
    // with them in order.
    _unitSorter->Sort(*_availableUnits, *_squadUnits, _context->UnitsBattleInfo);
    _unitSorter->Sort(*_ineligibleUnits);
    const auto context = New<ExpUnitListController::Context>();
    context->Units = _availableUnits;
    context->SelectedUnits = _squadUnits;
    context->IneligibleUnits = _ineligibleUnits;
    context->UnitsBattleInfo = _context->UnitsBattleInfo;
    context->UnitsWithActiveBonus = _unitsWithActiveBonus;
    // A slot past the end of the squad is an empty one, so nothing is replaced: with three units
    // chosen, index 2 gives the third unit and index 3 an empty one.
    context->UnitBeingReplaced =
        IsValidIndex(*_squadUnits, unitIndex) ? (*_squadUnits)[unitIndex] : OwnedUnit();
    context->BattleRestriction = _battleRestriction;
    context->RecommendedUnits = _unitRecommendation;
    context->SelectedUnitFilterUnitCategoryId = _selectedUnitFilterUnitCategoryId;
    context->ExpStatus = _expContext ? _expContext->ExpStatus : Message<Serverproto::ExpeditionStatus>();
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ExpUnitListController>(), context});
}

void ExpSquadSelectController::ShowSavedSquads() {
    // The feature lock's check can itself tell the player why the feature is closed, so nothing
    // more is shown here.
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::SavedSquads)) {
        return;
    }
    // The cooldowns go along by unit definition id, so that the popup can take resting units into
    // account.
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<SavedSquadsPopupController>(),
                            New<SavedSquadsPopupController::Context>(
                                _context->UnitsBattleInfo, _context->ExcludedSpells, _unitCooldowns)});
}

void ExpSquadSelectController::AddInitializeAsyncJobs(AJobExecutor& executor) {
    SquadSelectController::AddInitializeAsyncJobs(executor);
    // Added to the base class's jobs, so the room's answer is in before
    // OnInitializeAsyncJobsFinished reads it. The job holds this controller weakly and does not
    // keep it alive.
    executor.Add({Weak{this}, &ExpSquadSelectController::LoadRoomInfo});
}

void ExpSquadSelectController::LoadRoomInfo(Action finished) {
    // With no room to ask about, the job must still finish, or loading would wait for it.
    if (!_expContext || !_expContext->RoomData) {
        finished();
        return;
    }
    const auto request = NewMessage<Serverproto::ExpeditionGetRoomInfoRequest>();
    request->set_level(_expContext->FloorDepth);
    request->set_x(_expContext->RoomData->x());
    request->set_y(_expContext->RoomData->y());
    const auto received = [this](const Message<Serverproto::ExpeditionGetRoomInfoResponse>& response) {
        // A room that has become another kind leaves its former data absent.
        if (_expContext->BattleRoomData) {
            _expContext->BattleRoomData = response->has_battle_room() ? Share(response->battle_room())
                                                                      : Message<Serverproto::ExpBattleRoom>();
        }
        if (_expContext->BossRoomData) {
            _expContext->BossRoomData = response->has_boss_room() ? Share(response->boss_room())
                                                                  : Message<Serverproto::ExpBossRoom>();
        }
    };
    // Loading is finished from the done callback rather than from success. A failure is logged and
    // leaves the room data as it was on entry.
    _expService->GetRoomInfo(
        request, {.success = {this, received},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("Error getting expedition room info, error code {0}", code);
                              }},
                  .done = {this, [finished] { finished(); }},
                  .silence = {this, &ExpSquadSelectController::IsShutdown}});
}

void ExpSquadSelectController::LoadAndRegisterView(Action finished) {
    AFeatureController::LoadAndRegisterView<ExpSquadSelectView>(
        {this,
         [this, finished](const Ref<ExpSquadSelectView>& view) {
             // Both members refer to the same view: the first serves the base class, the second
             // gives access to SetExpBattleData without a cast.
             _view = view;
             _expView = view;
             finished();
         }},
        false);
}

void ExpSquadSelectController::OnInitializeAsyncJobsFinished(Action completed) {
    // Wraps the caller's completion so that the view learns the battle's state after the base
    // class has finished and before completion is reported.
    const auto initialized = [this, completed] {
        // Stays empty when the room data gives no answer, which differs from a battle that is
        // known to be taken.
        std::optional<bool> available;
        // The index is checked because the refreshed room may hold fewer battles: index 3 in a
        // list of three falls through to the boss test.
        if (_expContext && _expContext->BattleRoomData &&
            IsValidIndex(_expContext->BattleRoomData->battles(), _expContext->BattleIndex)) {
            available = _expContext->BattleRoomData->battles(_expContext->BattleIndex).available_to_join();
        } else if (_expContext && _expContext->BossRoomData) {
            available = _expContext->BossRoomData->available_to_join();
        }
        // Without an answer the view keeps the state it had, and the screen still completes.
        if (available && _expView) {
            _expView->SetExpBattleData(*available);
        } else {
            Log::Warning(LogCategory::Ui,
                         "Failed to get 'available to join' status from the loaded room data");
        }
        if (completed) {
            completed();
        }
    };
    SquadSelectController::OnInitializeAsyncJobsFinished({this, initialized});
}

void ExpSquadSelectController::HandleDispatchAction(DExpSquadSelectViewAction action) {
    if (action.ActionType == DExpSquadSelectViewAction::Type::BattleIsActive) {
        ShowBusyAlert();
    }
}

void ExpSquadSelectController::ShowBusyAlert() {
    _dialogManager->Alert(
        _lm->Localize("EXP_BATTLE_BUSY_ALERT"),
        {this, [this] {
             // The alert's callback runs later, once the dialog is answered. Without a context
             // there is no floor to return to, so the player stays here.
             if (!_expContext) {
                 return;
             }
             // Set before the state change is requested, so that code which runs during the change
             // can already see why the screen is being left.
             _leavingSquadSelectForBusyBattle = true;
             // The board gets the same floor, definition and status back, together with the room
             // and battle index, so that it can lead to the room just left.
             const auto context = New<ExpeditionBoardGameState::Context>(
                 static_cast<int32_t>(_expContext->FloorDepth), _expContext->ExpDefinition,
                 _expContext->ExpStatus,
                 ExpeditionBoardGameState::Context::RoomDeepLinkContext{
                     _expContext->RoomData, static_cast<uint32_t>(_expContext->BattleIndex), false},
                 true, false);
             _stateTransitionController->EnterState(TypeOf<ExpeditionBoardGameState>(), context);
         }});
}

void ExpSquadSelectController::StartBattleImpl() {
    if (_expContext) {
        StartClubExpeditionBattle();
    }
}

void ExpSquadSelectController::StartClubExpeditionBattle() {
    // The reply handler captures this reference, so the context stays alive and remains the one
    // the request was built from, even if the member is replaced meanwhile.
    const Ref<State::ExpBattleContext> exp = _expContext;
    const auto request = NewMessage<Serverproto::ClubExpeditionBattleStartRequest>();
    request->set_battle_index(static_cast<uint32_t>(exp->BattleIndex));
    request->set_floor_depth(exp->FloorDepth);
    if (exp->RoomData) {
        request->set_room_x(exp->RoomData->x());
        request->set_room_y(exp->RoomData->y());
    }
    // Whether this is a boss fight follows from which room data is present after the refresh in
    // LoadRoomInfo.
    request->set_is_boss(static_cast<bool>(exp->BossRoomData));
    PopulateBattleRequestSquad(*request->mutable_units(), *request->mutable_spells());
    request->set_leader_unit(SquadLeaderUnitId());
    // Taken before the call is sent, so that it covers the wait for an answer.
    _startScrim.Take(_dispatchSystem.Get());

    const auto started = [this, request,
                          exp](const Message<Serverproto::ClubExpeditionBattleStartResponse>& reply) {
        // Kept in a named local so that the hold lasts until this handler ends, after the new
        // state has been requested. An unnamed result would be released at once.
        const ScrimHold answered = StartAnswered();
        // The squad is read back from the request rather than from the screen, so that what is
        // saved and logged matches what the server accepted.
        const std::vector<uint64_t> units = Lists::ToVector(request->units());
        const std::vector<uint64_t> spells = Lists::ToVector(request->spells());
        SquadSaved(exp->GameMode, exp->SquadSelectSlot(), units, spells, request->leader_unit());
        // The id needs the definition, the status and the room. If one is absent, it stays empty
        // and the battle starts all the same.
        const std::string battleId = exp->ExpDefinition && exp->ExpStatus && exp->RoomData
                                         ? ExpeditionExtensions::expedition_room_id(
                                               *exp->ExpDefinition, *exp->ExpStatus,
                                               static_cast<int>(exp->FloorDepth), exp->RoomData->index())
                                         : std::string();
        const std::string roomKind = exp->BossRoomData ? "ExpBossRoomData" : "ExpBattleRoomData";
        const Message<Serverproto::InventoryDelta> delta = reply->has_inventory_delta()
                                                               ? Share(reply->inventory_delta())
                                                               : Message<Serverproto::InventoryDelta>();
        // Sent before the energy event, which takes its reference id from the result so that the
        // two can be matched. The id is 0 if no telemetry info comes back.
        const Ref<TelemetryInfo> telemetry = _telemetryUtility->SendBattlePrepareTelemetry(
            battleId, "EXPEDITION", units, request->leader_unit(), spells, delta, exp->BattleIndex,
            "BATTLE_PREPARE", {{"ITEM", Any(roomKind)}, {"ITEM_CATEGORY", Any(std::string("ExpRoom"))}});

        // The cost comes from the battle room's data, so a battle room that costs 5 logs 5, while
        // a boss fight without such data logs 0.
        DKelvoSdkLogEventAction energy{.ReferenceId = telemetry ? telemetry->RefId : 0,
                                       .Name = battleId,
                                       .St1 = "ECO",
                                       .St2 = "TC_SINK",
                                       .St3 = "EXPEDITION",
                                       .Val = exp->BattleRoomData ? exp->BattleRoomData->energy_cost() : 0};
        const uint64_t energyId = _gamedataDc->Constants().ExpeditionEnergy();
        const Gamedata::InventoryItem* energyItem = _gamedataDc->GetInventoryItem(energyId);
        const Serverproto::Player& player = _playerDC->Record();
        energy.Data["ITEM"] = roomKind;
        energy.Data["ITEM_CATEGORY"] = std::string("Currency");
        // Game data may lack the energy item. The event is then sent with an empty name rather
        // than dropped.
        energy.Data["ENERGY_NAME"] =
            energyItem != nullptr ? std::string(Str(energyItem->NameKey())) : std::string();
        energy.Data["HC_BAL"] = _playerDC->GetItemCount(_gamedataDc->CurrencyIds().Premium());
        energy.Data["SC_BAL"] = _playerDC->GetItemCount(_gamedataDc->CurrencyIds().Grind());
        energy.Data["TC_BAL"] = _playerDC->GetItemCount(energyId);
        energy.Data["PLAYER_LEVEL"] = player.level();
        energy.Data["SPENDER_FLAG"] = player.is_spender();
        _dispatchSystem->Dispatch(energy);

        const auto battle = New<ClubExpeditionBattleGameState::TransitionContext>();
        // The battle state receives the server's reply along with the context's data, including
        // the room data as LoadRoomInfo last refreshed it. At most the data for the room's own
        // kind is expected to be set, and it is passed on as it stands.
        battle->StartBattleResponse = reply;
        battle->Definition = exp->ExpDefinition;
        battle->Status = exp->ExpStatus;
        battle->BattleIndex = static_cast<uint32_t>(exp->BattleIndex);
        battle->FloorDepth = exp->FloorDepth;
        battle->RoomData = exp->RoomData;
        battle->BattleRoomData = exp->BattleRoomData;
        battle->BossRoomData = exp->BossRoomData;
        battle->TelemetryInfo = telemetry;
        _stateTransitionController->EnterState<ClubExpeditionBattleGameState>(battle);
    };
    const auto refused = [this](int64_t code) {
        StartRefused("Failed to start club expedition battle. Error code: {0}", code);
        // The battle was taken between loading and the tap. The view is switched to its busy state
        // first, so that it is right behind the alert.
        if (code == BATTLE_UNAVAILABLE_TO_JOIN) {
            if (_expView) {
                _expView->SetExpBattleData(false);
            }
            ShowBusyAlert();
        } else if (!InternalServiceError::IsUnanswered(code)) {
            // Any other refusal shows the server's word, so that Battle never seems to do nothing.
            _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
        }
    };
    _battleService->ClubExpeditionBattleStart(request,
                                              {.success = {this, started},
                                               .failure = {this, refused},
                                               .silence = {this, &ExpSquadSelectController::IsShutdown}});
}

}  // namespace Taviolo
