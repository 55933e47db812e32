#pragma once

#include <cstdint>
#include <string>

#include "battle/services/battle_end_handler.h"
#include "social/pvp/koth/koth_battle_game_state.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class BattleAutoBattleController;
class TelemetryTranslator;

/// Asks the server for the result of an attack on the hill, moves the player's place, reports the battle to
/// analytics and shows the results; without an answer the player goes home.
class KothBattleEndHandler final : public ABattleEndHandler {
public:
    /// The context is the battle's own, shared.
    explicit KothBattleEndHandler(Ref<KothBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void ResultArrived(const Message<Serverproto::KothBattleResultResponse>& reply);
    void ResultFailed(int64_t code);
    void AskForResult();
    void SendBattleCompleteTelemetry(bool win, bool quit, uint64_t rankDelta, uint64_t newRank);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};

    Ref<KothBattleGameState::TransitionContext> _context;
    Message<Serverproto::KothBattleResultRequest> _request;
    BattleUpdate::BattleEnded::Reason _reason = BattleUpdate::BattleEnded::INVALID;
    bool _win = false;
    bool _quit = false;
    /// Taken at the end: the answer may come after the battle has gone.
    bool _wasEverAuto = false;
};

}  // namespace Taviolo
