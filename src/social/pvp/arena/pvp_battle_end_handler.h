#pragma once

#include "battle/services/remote_battle_end_handler.h"
#include "social/pvp/arena/pvp_battle_game_state.h"

namespace Taviolo {

class PlayerDomainController;

/// Asks the server for a ranked battle's result, reports the battle to analytics and shows the results with
/// the score before and after; without an answer the player goes home.
class PvpBattleEndHandler final : public ARemoteBattleEndHandler {
public:
    /// The context is the battle's own, shared.
    explicit PvpBattleEndHandler(Ref<PvpBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void ResultsArrived(const Message<Serverproto::MultiplayerBattleResultResponse>& reply);
    void SendBattleCompleteTelemetry(bool win, bool quit,
                                     const Serverproto::MultiplayerBattleResultResponse& reply);

    Inject<PlayerDomainController> _playerDc{this};

    Ref<PvpBattleGameState::TransitionContext> _context;
    Message<BattleUpdate::BattleEnded> _battleEnded;
    Outcome _outcome;
    uint64_t _oldPvpScore = 0;
};

}  // namespace Taviolo
