/*
 * Reports the end of a tower battle to the server and, once the reply arrives, logs telemetry and
 * moves on to the results. A battle that ended and one that was quit both go through the virtual
 * `Send`, where the concrete handler builds its own kind of request. The two kinds of reply meet
 * again in `Succeeded`. The squad is stored by `RememberBattle`, because the telemetry needs it
 * after the reply, when the battle may no longer be there.
 */
#include "pve/tower/battle/tower_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "engine/core/clock.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

// --- Both kinds

void ATowerBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    Send(OutcomeOf(*battleEnded), battleEnded->reason(), false);
}

void ATowerBattleEndHandler::BattleQuit() {
    // A quit reports a default `Outcome` rather than the state the battle had reached.
    Send(Outcome{}, BattleUpdate::BattleEnded::Default, true);
}

void ATowerBattleEndHandler::RememberBattle() {
    ALocalBattleEndHandler::RememberBattle();
    _squad = _battle->GetLocalPlayerUnits();
}

void ATowerBattleEndHandler::Succeeded(const Outcome& outcome,
                                       const Message<Serverproto::InventoryDelta>& delta,
                                       BattleUpdate::BattleEnded::Reason reason, bool quit, bool delayExit,
                                       Ref<GameStateTransitionContext> continueContext) {
    // Logged before the check, so a battle that has already gone still leaves its telemetry; only
    // the move to the results is skipped.
    SendBattleCompleteTelemetry(quit, outcome, delta);
    if (IsBattleGone()) {
        return;
    }
    // The results screen continues to the tower with the context that the concrete handler made,
    // so the tower's kind survives the detour.
    const DGameStateEnvelope continueState{TypeOf<TowerGameState>(), std::move(continueContext)};
    _battleHandler->ExitBattle(
        TypeOf<BattleResultsGameState>(), delayExit,
        New<BattleResultsGameState::TransitionContext>(outcome.Win, reason, delta, continueState, true));
}

void ATowerBattleEndHandler::SendBattleCompleteTelemetry(bool quit, const Outcome& outcome,
                                                         const Message<Serverproto::InventoryDelta>& delta) {
    const Ref<TelemetryInfo> info = Telemetry();
    // Without telemetry info nothing below is sent, the user attributes included.
    if (!info) {
        return;
    }
    LogBattleCompleted(*info, outcome.Win, quit, std::nullopt);
    for (const auto& unit : _squad) {
        const auto owned = _playerDc->GetUnit(unit->definition_id());
        if (!owned) {
            continue;
        }
        AnalyticsData unitData = Serverproto::ToTelemetryData(*owned);
        unitData.insert_or_assign("COLOR",
                                  Any(_gamedataDc->GetUnitAffinityCategoryId(unit->definition_id())));
        // Matched by persistent id, which tells one unit from another. A unit that survived with
        // 0.4 scores 0.4, a fallen one scores 0 whatever its percentage, and one without a result
        // is logged with no score.
        for (const Serverproto::UnitBattleResult& result : outcome.Units) {
            if (result.persistent_id() == unit->persistent_id()) {
                unitData.insert_or_assign("HEALTH_SCORE",
                                          Any(result.is_alive() ? result.health_percent() : 0.0f));
                break;
            }
        }
        _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                    .Name = info->Name,
                                                    .St1 = "PROG",
                                                    .St2 = "CHARACTER_HEALTH",
                                                    .St3 = info->St3,
                                                    .Data = std::move(unitData)});
    }
    LogBattleDelta(*info, delta);
    // A loss or a quit also counts as taking part; only a win adds 1 to the progress.
    if (IsStandardTower()) {
        if (outcome.Win) {
            _kelvoSdk->IncrementUserAttribute("TOWER_PROG", int32_t{1});
        }
        _kelvoSdk->SetUserAttribute("PARTICIPATED_TOWER", Clock::UtcNow());
    }
}

// --- A standard tower

Ref<TelemetryInfo> TowerBattleEndHandler::Telemetry() const {
    return _context->TelemetryInfo;
}

void TowerBattleEndHandler::Send(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason,
                                 bool quit) {
    const auto request = NewMessage<Serverproto::TowerBattleEndRequest>();
    Fill(*request, outcome);
    // A battle that ended passes true on to `ExitBattle`, a quit passes false.
    const bool delayExit = !quit;
    // The reply comes after `Send` has returned, so the outcome, reason and flags are captured by
    // value.
    const auto succeeded = [this, outcome, reason, quit,
                            delayExit](const Message<Serverproto::TowerBattleEndResponse>& response) {
        Succeeded(outcome, Share(response->inventory_delta()), reason, quit, delayExit,
                  New<TowerGameState::TowerContext>(_context->TowerId));
    };
    // Never silenced: the run's progress is reported even after the battle has gone.
    _battleService->TowerBattleEnd(
        request, {.success = {this, succeeded}, .failure = ExitOnFailure("End tower battle")});
}

// --- A tower event

Ref<TelemetryInfo> TowerEventBattleEndHandler::Telemetry() const {
    return _context->TelemetryInfo;
}

void TowerEventBattleEndHandler::Send(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason,
                                      bool quit) {
    const auto request = NewMessage<Serverproto::TowerEventBattleEndRequest>();
    Fill(*request, outcome);
    const bool delayExit = !quit;
    const auto succeeded = [this, outcome, reason, quit,
                            delayExit](const Message<Serverproto::TowerEventBattleEndResponse>& response) {
        // The event context type matters: the tower screen decides by it which kind of context to
        // build when it is entered again.
        Succeeded(outcome, Share(response->inventory_delta()), reason, quit, delayExit,
                  New<TowerGameState::TowerEventContext>(_context->TowerId));
    };
    // Never silenced, likewise.
    _battleService->TowerEventBattleEnd(
        request, {.success = {this, succeeded}, .failure = ExitOnFailure("End tower event battle")});
}

}  // namespace Taviolo
