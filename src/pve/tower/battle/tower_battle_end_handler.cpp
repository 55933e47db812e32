#include "pve/tower/battle/tower_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_handler.h"
#include "battle/services/local_battle.h"
#include "engine/core/clock.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

class HomeGameState;

// --- Both kinds

void ATowerBattleEndHandler::HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    Report report;
    report.Win = battleEnded->winning_team() == _battle->PlayerTeamId();
    Serverproto::BattleService::GetBattleActivityResults(&report.ActivityResults, _battle->PlayerId(),
                                                         *battleEnded);
    for (const auto& result : battleEnded->unit_results()) {
        Serverproto::UnitBattleResult& unit = *report.Units.Add();
        unit.set_persistent_id(result.persistent_id());
        unit.set_is_alive(result.is_alive());
        unit.set_health_percent(result.health_percent());
    }
    Send(report, battleEnded->reason(), false);
}

void ATowerBattleEndHandler::HandleBattleQuit() {
    Send(Report{}, BattleUpdate::BattleEnded::Default, true);
}

void ATowerBattleEndHandler::Succeeded(const Report& report,
                                       const Message<Serverproto::InventoryDelta>& delta,
                                       BattleUpdate::BattleEnded::Reason reason, bool quit, bool delayExit,
                                       Ref<GameStateTransitionContext> continueContext) {
    SendBattleCompleteTelemetry(quit, report, delta);
    if (_battle->IsShutdown()) {
        return;
    }
    const DGameStateEnvelope continueState{TypeOf<TowerGameState>(), std::move(continueContext)};
    _battleHandler->ExitBattle(
        TypeOf<BattleResultsGameState>(), delayExit,
        New<BattleResultsGameState::TransitionContext>(report.Win, reason, delta, continueState, true));
}

void ATowerBattleEndHandler::Failed(std::string_view message, int64_t code, bool delayExit) {
    LogError("{0}{1}", message, code);
    if (!_battle->IsShutdown()) {
        _battleHandler->ExitBattle(TypeOf<HomeGameState>(), delayExit, nullptr);
    }
}

void ATowerBattleEndHandler::SendBattleCompleteTelemetry(bool quit, const Report& report,
                                                         const Message<Serverproto::InventoryDelta>& delta) {
    const Ref<TelemetryInfo> info = Telemetry();
    if (!info) {
        return;
    }
    AnalyticsData data = info->BaseData;
    data.insert_or_assign("BATTLE_OUTCOME",
                          Any(_telemetryTranslator->TelemetryBattleOutcome(report.Win, quit)));
    data.insert_or_assign("PLAY_SPEED", Any(AutoBattle::TimeScaleOf(_autoBattleController->Speed())));
    data.insert_or_assign("AUTO_PLAY",
                          Any(static_cast<int32_t>(_autoBattleController->AutoBattleEverEnabled() ? 1 : 0)));
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                      .Name = info->Name,
                                                      .St1 = "PROG",
                                                      .St2 = "BATTLE_COMPLETED",
                                                      .St3 = info->St3,
                                                      .Data = std::move(data)});
    for (const auto& unit : _battle->GetLocalPlayerUnits()) {
        const auto owned = _playerDc->GetUnit(unit->definition_id());
        if (!owned) {
            continue;
        }
        AnalyticsData unitData = Serverproto::ToTelemetryData(*owned);
        unitData.insert_or_assign("COLOR",
                                  Any(_gamedataDc->GetUnitAffinityCategoryId(unit->definition_id())));
        for (const Serverproto::UnitBattleResult& result : report.Units) {
            if (result.persistent_id() == unit->persistent_id()) {
                unitData.insert_or_assign("HEALTH_SCORE",
                                          Any(result.is_alive() ? result.health_percent() : 0.0f));
                break;
            }
        }
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                          .Name = info->Name,
                                                          .St1 = "PROG",
                                                          .St2 = "CHARACTER_HEALTH",
                                                          .St3 = info->St3,
                                                          .Data = std::move(unitData)});
    }
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = info->RefId,
                                                               .Name = info->Name,
                                                               .St3 = info->St3,
                                                               .Delta = delta,
                                                               .Data = info->BaseData});
    if (IsStandardTower()) {
        if (report.Win) {
            _kelvoSdk->IncrementUserAttribute("TOWER_PROG", int32_t{1});
        }
        _kelvoSdk->SetUserAttribute("PARTICIPATED_TOWER", Clock::UtcNow());
    }
}

// --- A standard tower

Ref<TelemetryInfo> TowerBattleEndHandler::Telemetry() const {
    return _context->TelemetryInfo;
}

void TowerBattleEndHandler::Send(const Report& report, BattleUpdate::BattleEnded::Reason reason, bool quit) {
    const auto request = NewMessage<Serverproto::TowerBattleEndRequest>();
    request->set_win(report.Win);
    *request->mutable_units() = report.Units;
    *request->mutable_activity_results() = report.ActivityResults;
    const bool delayExit = !quit;
    const auto succeeded = [this, report, reason, quit,
                            delayExit](const Message<Serverproto::TowerBattleEndResponse>& response) {
        Succeeded(report, Share(response->inventory_delta()), reason, quit, delayExit,
                  New<TowerGameState::TowerContext>(_context->TowerId));
    };
    const auto failed = [this, delayExit](int64_t code) {
        Failed("End tower battle call failed, code: ", code, delayExit);
    };
    // Never silenced: the run's progress is reported even after the battle has gone.
    _battleService->TowerBattleEnd(
        request,
        {.success = {this, succeeded}, .failure = {this, failed}, .silence = {this, [] { return false; }}});
}

// --- A tower event

Ref<TelemetryInfo> TowerEventBattleEndHandler::Telemetry() const {
    return _context->TelemetryInfo;
}

void TowerEventBattleEndHandler::Send(const Report& report, BattleUpdate::BattleEnded::Reason reason,
                                      bool quit) {
    const auto request = NewMessage<Serverproto::TowerEventBattleEndRequest>();
    request->set_win(report.Win);
    *request->mutable_units() = report.Units;
    *request->mutable_activity_results() = report.ActivityResults;
    const bool delayExit = !quit;
    const auto succeeded = [this, report, reason, quit,
                            delayExit](const Message<Serverproto::TowerEventBattleEndResponse>& response) {
        Succeeded(report, Share(response->inventory_delta()), reason, quit, delayExit,
                  New<TowerGameState::TowerEventContext>(_context->TowerId));
    };
    const auto failed = [this, delayExit](int64_t code) {
        Failed("End tower event battle call failed, code: ", code, delayExit);
    };
    _battleService->TowerEventBattleEnd(
        request,
        {.success = {this, succeeded}, .failure = {this, failed}, .silence = {this, [] { return false; }}});
}

// --- The states

namespace {
constexpr uint32_t PLAYER_ID_MASK = 0xff;
}  // namespace

REGISTER_TYPE(TowerBattleGameState);
REGISTER_TYPE(TowerEventBattleGameState);

void TowerBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                   Action finished) {
    const auto tower = Cast<TransitionContext>(context);
    const Serverproto::TowerBattleStartResponse& reply = *tower->StartBattleResponse;
    container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(
        static_cast<uint8_t>(reply.player_id() & PLAYER_ID_MASK), reply.bootstrap_bytes(), true);
    container.Bind<IBattleEndHandler, TowerBattleEndHandler>(tower);
    if (finished) {
        finished();
    }
}

void TowerEventBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                        Action finished) {
    const auto tower = Cast<TransitionContext>(context);
    const Serverproto::TowerEventBattleStartResponse& reply = *tower->StartBattleResponse;
    container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(
        static_cast<uint8_t>(reply.player_id() & PLAYER_ID_MASK), reply.bootstrap_bytes(), true);
    container.Bind<IBattleEndHandler, TowerEventBattleEndHandler>(tower);
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
