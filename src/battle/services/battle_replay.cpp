// How `ABattle` takes in batches of results and replays them.

#include "battle/model/battle_actions.h"
#include "battle/services/battle.h"
#include "battle/services/i_battle_message_handler.h"
#include "engine/core/lists.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"

namespace Taviolo::BattleLib {

namespace {

template <class T>
using Records = google::protobuf::RepeatedPtrField<T>;

/// An absent record is not sent.
template <class T>
void Send(DispatchSystem& dispatch, const T& record) {
    if (const Message<T> message = Share(record)) {
        dispatch.Dispatch(DBattleMsgAction<T>{message});
    }
}

template <class T>
void SendEach(DispatchSystem& dispatch, const Records<T>& records) {
    for (const T& record : records) {
        Send(dispatch, record);
    }
}

// The handler's method comes in as a member pointer, so one loop serves records of different
// types. `Record` is deduced from that method and can be a plain id as well as a message, as with
// the unit ids of deaths.
template <class List, class Record>
void HandEach(IBattleMessageHandler& handler, void (IBattleMessageHandler::*handle)(Record),
              const List& records) {
    for (const auto& record : records) {
        (handler.*handle)(record);
    }
}

// Turns the battlefield round by negating x, so a spawn at x = 3 lands at x = -3. It writes into
// the batch itself, so it must run once per result: a second run would undo the first.
void Mirror(BattleUpdate& result) {
    for (auto& spawn : *result.mutable_spawns()) {
        spawn.set_x(-spawn.x());
    }
    for (auto& position : *result.mutable_positions()) {
        position.set_x(-position.x());
    }
    for (auto& visual : *result.mutable_visuals_on_world()) {
        visual.set_target_pos_x(-visual.target_pos_x());
    }
    // A point that did not come stays away: turning it round would make one up.
    for (auto& visual : *result.mutable_visuals_at_position()) {
        if (visual.has_origin_pos()) {
            visual.mutable_origin_pos()->set_x(-visual.origin_pos().x());
        }
        if (visual.has_target_pos()) {
            visual.mutable_target_pos()->set_x(-visual.target_pos().x());
        }
    }
    for (auto& camera : *result.mutable_ability_cameras()) {
        camera.set_source_pos_x(-camera.source_pos_x());
        camera.set_target_pos_x(-camera.target_pos_x());
    }
}

/// A unit that is reported dead at `index` stays up for the last hit that it still takes in the batch.
float DeathTime(const Records<BattleUpdate>& results, int index, uint32_t unitId) {
    // Searched from the end, so the first match is the unit's last hit. With clocks 1.0, 1.1 and
    // 1.2, a unit that dies at index 0 and is still hit at index 2 gets 1.2. Without a later hit
    // it gets 1.0, its own result's clock.
    for (int later = results.size() - 1; later > index; --later) {
        if (Lists::Any(results[later].damage(),
                       [&](const auto& damage) { return damage.unit_id() == unitId; })) {
            return results[later].clock_s();
        }
    }
    return results[index].clock_s();
}

}  // namespace

// Takes in the bytes of one answer and leaves them for `Update` to pick up. Bytes that do not
// parse, or a list that `AcceptsBatch` refuses, give false and change neither the stored batch nor
// the flags. Empty bytes are a valid answer: they store a batch without a list, which
// `TakeArrivedBatch` later closes at once.
bool ABattle::HandleResultBuffer(std::string_view bytes) {
    Batch batch;
    if (!bytes.empty()) {
        batch = {ParseMessage<Serverproto::BattleLib_UpdateResultList>(bytes),
                 GetMetrics(static_cast<int32_t>(bytes.size()))};
        if (!batch.List) {
            LogError("Failed to parse {0} bytes of battle results", bytes.size());
            return false;
        }
        if (!AcceptsBatch(*batch.List)) {
            return false;
        }
    }
    // Parsing is done by now, so the lock is held only for the hand-over.
    const Lock lock(_resultsLock);
    _arrivedBatch = std::move(batch);
    _havePendingResults = true;
    _isAwaitingAnswer = false;
    return true;
}

// One frame of the replay: take a new batch if there is one, play at most one result, then report
// metrics and a quit. Without a handler nothing is taken, so an arrived batch stays where it is.
void ABattle::Update() {
    if (!_messageHandler) {
        return;
    }
    TakeArrivedBatch();
    ProcessResults();
    if (!_lastMetrics.Dispatched) {
        // Marked before the dispatch, so each set of metrics goes out once. The copy that is sent
        // carries the flag as false.
        _lastMetrics.Dispatched = true;
        DBattleLibMetrics metrics = _lastMetrics;
        metrics.Dispatched = false;
        _dispatch->Dispatch(metrics);
    }
    if (_playerQuit) {
        _messageHandler->HandleBattleQuit();
    }
}

void ABattle::TakeArrivedBatch() {
    std::optional<Batch> batch;
    {
        const Lock lock(_resultsLock);
        // The local optional is empty, so the swap takes the batch and leaves nothing behind for
        // the next frame.
        batch.swap(_arrivedBatch);
    }
    if (!batch) {
        return;
    }
    if (batch->Metrics) {
        _lastMetrics = *batch->Metrics;
    }
    // The old list should have been finished by now. What is left of it is dropped, because the
    // new batch takes its place below.
    if (_updateResultList) {
        LogError("Failed to process all updates {0}/{1}", _updateResultNextIndex,
                 _updateResultList->results_size());
    }
    // An answer without results still has to be finished, or `_havePendingResults` would stay set.
    if (!batch->List || batch->List->results().empty()) {
        FinishBatch();
        return;
    }
    _updateResultList = batch->List;
    _updateResultNextIndex = 0;
    // The clock jumps to the first result, so that one is due in this same frame, however far the
    // clock had run before.
    Chronos::SetBattleClockS(_updateResultList->results(0).clock_s());
    AnnounceDeaths();
}

// Tells the handler of the batch's deaths before any of its results is replayed. The later call to
// `HandleDeath` still comes with the result that holds the death.
void ABattle::AnnounceDeaths() {
    const Records<BattleUpdate>& results = _updateResultList->results();
    for (int index = 0; index < results.size(); ++index) {
        for (const uint32_t unitId : results[index].deaths()) {
            _messageHandler->HandleUnitFutureDeath(unitId, DeathTime(results, index, unitId));
        }
    }
}

void ABattle::ProcessResults() {
    if (!_updateResultList) {
        return;
    }
    // The last result may have thrown, so the batch can be at its end already.
    if (_updateResultNextIndex < _updateResultList->results_size()) {
        Chronos::SetBattleClockS(Chronos::BattleClockS() + Chronos::BattleDeltaTimeS());
        const Message<BattleUpdate> result = _updateResultList->mutable_results(_updateResultNextIndex);
        if (result->clock_s() <= Chronos::BattleClockS()) {
            // Counted before the replay, so a result that throws is not played, or mirrored, a
            // second time.
            ++_updateResultNextIndex;
            Replay(*result);
        }
    }
    if (_updateResultNextIndex == _updateResultList->results_size()) {
        FinishBatch();
    }
}

// Clears the list together with the pending flag, so the two agree that nothing is left to play.
void ABattle::FinishBatch() {
    _updateResultList = nullptr;
    _havePendingResults = false;
}

void ABattle::Replay(BattleUpdate& result) {
    // Must come before the handlers see any position.
    if (_positionsReversed) {
        Mirror(result);
    }
    for (const std::string& line : result.debug_logs()) {
        LogInfo("[SCRIPT] <b><i><color=#FF00FF>{0}</color></i></b>", line);
    }
    ReplayChoicesAndHud(result);
    ReplayUnits(result);
    ReplayTurnAndCasts(result);
    ReplayVisuals(result);
    ReplayProgress(result);
}

void ABattle::ReplayChoicesAndHud(const BattleUpdate& result) {
    Send(*_dispatch, result.battle_choice_triggered());
    Send(*_dispatch, result.battle_choice_accepted());
    Send(*_dispatch, result.battle_choice_status_updated());
    Send(*_dispatch, result.battle_choice_ended());
    Send(*_dispatch, result.turn_limit());
    SendEach(*_dispatch, result.hudelementchanges());
    SendEach(*_dispatch, result.hudelementvaluechanges());
    // Sent only on a change, since the flag comes with every result.
    if (result.battle_busy() != _isBattleBusy) {
        _isBattleBusy = result.battle_busy();
        _dispatch->Dispatch(DBattleBusyAction{_isBattleBusy});
    }
}

// Spawns go before positions, targets and damage, so a unit that appears in this result is handed
// over before anything else here refers to it.
void ABattle::ReplayUnits(const BattleUpdate& result) {
    IBattleMessageHandler& handler = *_messageHandler;
    HandEach(handler, &IBattleMessageHandler::HandleDeath, result.deaths());
    HandEach(handler, &IBattleMessageHandler::HandleFlee, result.fleeing_units());
    handler.HandleUnitSpawns(result.spawns());
    HandEach(handler, &IBattleMessageHandler::HandleUnitHpDecay, result.hp_decay());
    HandEach(handler, &IBattleMessageHandler::HandleUnitPosition, result.positions());
    HandEach(handler, &IBattleMessageHandler::HandleAutoAttackTargetChange,
             result.auto_attack_target_changes());
    HandEach(handler, &IBattleMessageHandler::HandleDamage, result.damage());
}

void ABattle::ReplayTurnAndCasts(const BattleUpdate& result) {
    IBattleMessageHandler& handler = *_messageHandler;
    if (!result.unit_turn_info().empty()) {
        // The action points into the result and owns no copy, so the pointer holds only as long as
        // the result does.
        _dispatch->Dispatch(DBattleTurnInfoProcessedAction{&result.unit_turn_info()});
    }
    for (const BattleUpdate::PlayerSpellCharge& charge : result.spell_charge()) {
        // Charges of the other players are left out.
        if (charge.player_id() == _playerId) {
            Send(*_dispatch, charge);
        }
    }
    HandEach(handler, &IBattleMessageHandler::HandleUseAbilityResponse, result.use_ability_responses());
    Send(*_dispatch, result.unit_turn_started());
    HandEach(handler, &IBattleMessageHandler::HandlePlayerHand, result.hands());
    HandEach(handler, &IBattleMessageHandler::HandleSpellHand, result.spell_hands());
    HandEach(handler, &IBattleMessageHandler::HandleCastStart, result.cast_starts());
    HandEach(handler, &IBattleMessageHandler::HandleCastEnd, result.cast_ends());
}

void ABattle::ReplayVisuals(const BattleUpdate& result) {
    IBattleMessageHandler& handler = *_messageHandler;
    HandEach(handler, &IBattleMessageHandler::HandleVisualOnUnit, result.visuals_on_units());
    HandEach(handler, &IBattleMessageHandler::HandleVisualOnWorld, result.visuals_on_world());
    HandEach(handler, &IBattleMessageHandler::HandleVisualAtPosition, result.visuals_at_position());
    HandEach(handler, &IBattleMessageHandler::HandleAbilityCamera, result.ability_cameras());
    HandEach(handler, &IBattleMessageHandler::HandleVisualInterrupt, result.visuals_interrupted());
    SendEach(*_dispatch, result.unit_effects());
}

void ABattle::ReplayProgress(const BattleUpdate& result) {
    IBattleMessageHandler& handler = *_messageHandler;
    HandEach(handler, &IBattleMessageHandler::HandleBattleActivityUpdate, result.battle_activity_updates());
    // Ends go before starts, so a result that holds both closes the old encounter first.
    HandEach(handler, &IBattleMessageHandler::HandleEncounterEnd, result.encounters_ended());
    HandEach(handler, &IBattleMessageHandler::HandleEncounterStart, result.encounters_started());
    HandEach(handler, &IBattleMessageHandler::HandleUnitHealth, result.health());
    Send(*_dispatch, result.player_turn_idled());
    SendEach(*_dispatch, result.messages());
    SendEach(*_dispatch, result.auras());
    if (result.has_event_cinematic_start()) {
        handler.HandleEventCinematicStart(result.event_cinematic_start());
    }
    if (result.has_start_encounter_exit_cinematic()) {
        handler.HandlePlayEncounterExitCinematic(result.start_encounter_exit_cinematic());
    }
    HandEach(handler, &IBattleMessageHandler::HandleForfeitEnabled, result.forfeit_enabled());
    HandEach(handler, &IBattleMessageHandler::HandleUnitVisible, result.unit_visibilities());
    // Once set by a result, the flag stays set for later ones. It is updated before the end of the
    // battle is handled below.
    _isBattleSkippingExitCinematic |= result.battle_skip_exit_cinematic();
    if (result.has_battle_ended()) {
        handler.HandleBattleEnd(result.battle_ended());
        // Set after the handler returns, so it stays false while the end is being handled.
        _battleHasEnded = true;
    }
}

}  // namespace Taviolo::BattleLib
