#pragma once

#include "battle/services/remote_battle_end_handler.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"

namespace Taviolo {

class PlayerDomainController;

/// Asks the server for a friendly battle's result, reports the battle to analytics and shows both players
/// with the rewards; without an answer the player goes home.
class SocialPvpBattleEndHandler final : public ARemoteBattleEndHandler {
public:
    /// The context is the battle's own, shared.
    explicit SocialPvpBattleEndHandler(Ref<SocialPvpBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void ResultsArrived(const Message<Serverproto::MultiplayerBattleResultResponse>& reply);
    void SendBattleCompleteTelemetry(bool win, bool quit,
                                     const Serverproto::MultiplayerBattleResultResponse& reply);

    Inject<PlayerDomainController> _playerDC{this};

    Ref<SocialPvpBattleGameState::TransitionContext> _context;
    Message<BattleUpdate::BattleEnded> _battleEnded;
    Outcome _outcome;
};

}  // namespace Taviolo
