/*
 * Turns the end of a battle that the client ran itself into an outcome, a way home when the report
 * fails, and analytics events. OutcomeOf reads the live battle, while the logging methods read
 * what RememberBattle stored in _play, so RememberBattle has to run first. Until it has, they
 * report the defaults: encounter 0, speed 1.0 and no auto play.
 */
#include "battle/services/local_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "battle/model/battle_extensions.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_handler.h"
#include "framework/dispatch/dispatch_system.h"
#include "net/services/battle_service.h"

namespace Taviolo {

ALocalBattleEndHandler::Outcome ALocalBattleEndHandler::OutcomeOf(
    const BattleUpdate::BattleEnded& battleEnded) const {
    // Units and activity results are filled in place by the helpers. A winning team other than the
    // player's counts as a loss, whatever the reason for the end.
    Outcome outcome;
    outcome.Win = battleEnded.winning_team() == _battle->PlayerTeamId();
    outcome.Stars = BattleExtensions::StarsWon(battleEnded, _battle->PlayerTeamId());
    Serverproto::BattleService::GetBattleActivityResults(&outcome.ActivityResults, _battle->PlayerId(),
                                                         battleEnded);
    BattleExtensions::AddUnitResults(battleEnded, outcome.Units);
    return outcome;
}

void ALocalBattleEndHandler::RememberBattle() {
    ABattleEndHandler::RememberBattle();
    // Speed and SpeedIndex are two forms of one setting, the time scale and the enum's number,
    // because modes differ in which of them they report.
    _play = Play{.EncounterReached = _battleHandler->CurrentEncounterIndex(),
                 .Speed = AutoBattle::TimeScaleOf(_autoBattleController->Speed()),
                 .SpeedIndex = static_cast<int32_t>(_autoBattleController->Speed()),
                 .WasEverAuto = _autoBattleController->AutoBattleEverEnabled()};
}

Callback<void(int64_t code)> ALocalBattleEndHandler::ExitOnFailure(std::string_view call) {
    // The name is copied into a string because the callback runs after this method has returned,
    // when the view's characters may be gone.
    return {this, [this, call = std::string(call)](int64_t code) {
                LogError("{0} call failed, code: {1}", call, code);
                // The modes' own words would lead home at once, or after the battle's end has played: the
                // player would stand at home with no word of the battle that they fought, so the dialog
                // says why first.
                if (!IsBattleGone()) {
                    ExitHomeSayingWhy(code);
                }
            }};
}

void ALocalBattleEndHandler::LogBattleCompleted(const TelemetryInfo& info, bool win, bool quit,
                                                std::optional<int64_t> value, AnalyticsData extra) {
    // Works on a copy, so the battle's own parameters in `info` stay as they were for
    // LogBattleDelta.
    AnalyticsData data = info.BaseData;
    data.insert_or_assign("BATTLE_OUTCOME", Any(_telemetryTranslator->TelemetryBattleOutcome(win, quit)));
    for (auto& [key, entry] : extra) {
        data.insert_or_assign(key, std::move(entry));
    }
    // try_emplace keeps a value that is already there, so a "PLAY_SPEED" from `extra` or from the
    // base data wins over the time scale. "AUTO_PLAY" just below is assigned, and so replaces an
    // entry of that name.
    data.try_emplace("PLAY_SPEED", Any(_play.Speed));
    data.insert_or_assign("AUTO_PLAY", Any(static_cast<int32_t>(_play.WasEverAuto ? 1 : 0)));
    _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info.RefId,
                                                .Name = info.Name,
                                                .St1 = "PROG",
                                                .St2 = "BATTLE_COMPLETED",
                                                .St3 = info.St3,
                                                .Val = value,
                                                .Data = std::move(data)});
}

int64_t ALocalBattleEndHandler::StarsOrEncounterReached(bool win, uint64_t stars) const {
    // A win with 3 stars gives 3. A loss that reached encounter 1 gives 1, and its stars are
    // ignored.
    return win ? static_cast<int64_t>(stars) : static_cast<int64_t>(_play.EncounterReached);
}

void ALocalBattleEndHandler::LogBattleDelta(const TelemetryInfo& info,
                                            const Message<Serverproto::InventoryDelta>& delta) {
    _dispatch->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = info.RefId,
                                                         .Name = info.Name,
                                                         .St3 = info.St3,
                                                         .Delta = delta,
                                                         .Data = info.BaseData});
}

}  // namespace Taviolo
