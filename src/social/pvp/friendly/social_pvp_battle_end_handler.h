#pragma once

#include "battle/services/remote_battle_end_handler.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"

namespace Taviolo {

class BattleAutoBattleController;
class KelvoSdkController;
class PlayerDomainController;
class TelemetryTranslator;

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
    void ResultsFailed();
    void SendBattleCompleteTelemetry(bool win, bool quit,
                                     const Serverproto::MultiplayerBattleResultResponse& reply);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};
    Inject<KelvoSdkController> _kelvoSdk{this};

    Ref<SocialPvpBattleGameState::TransitionContext> _context;
    Message<BattleUpdate::BattleEnded> _battleEnded;
    uint64_t _stars = 0;
    bool _win = false;
    bool _quit = false;
    /// How the battle was played, taken at its end: the answer may come after the battle has gone.
    float _playSpeed = 1.0f;
    bool _wasEverAuto = false;
};

}  // namespace Taviolo
