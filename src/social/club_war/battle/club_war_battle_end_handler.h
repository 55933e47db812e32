#pragma once

#include <string>

#include "battle/services/battle_end_handler.h"
#include "framework/dispatch/dispatch_system.h"
#include "social/club_war/battle/club_war_battle_game_state.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class BattleAutoBattleController;
class PlayerDomainController;
class TelemetryTranslator;

/// Reports a club war attack's outcome to the server, books it to analytics, and leaves for the results with
/// both clubs' scores; when the server refuses the result for a reason the player should hear, the results
/// show it instead, and otherwise the player goes home. A war battle cannot be quit.
class ClubWarBattleEndHandler final : public ABattleEndHandler {
public:
    /// The context is the battle's own, shared.
    explicit ClubWarBattleEndHandler(Ref<ClubWarBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

    /// The alert's reason for a refused result; empty for a refusal that sends the player home.
    static std::string RefusalKey(int64_t code);
    /// The deltas of the player's club and of the other one; a later entry of one side wins.
    static std::pair<Message<Serverproto::ClubWarClubScoreDelta>, Message<Serverproto::ClubWarClubScoreDelta>>
    PickScoreDeltas(const Serverproto::ClubWarBattleResultResponse& reply, std::string_view playerClubId);

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void RememberBattle() override;
    void ResultArrived(const Message<Serverproto::ClubWarBattleResultResponse>& reply);
    void ResultFailed(int64_t code);
    void AskForResult();
    void SendBattleCompleteTelemetry(bool win, const Serverproto::ClubWarBattleResultResponse& reply);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};

    Ref<ClubWarBattleGameState::TransitionContext> _context;
    Message<BattleUpdate::BattleEnded> _battleEnded;
    Message<Serverproto::ClubWarBattleResultRequest> _request;
    bool _win = false;
    /// Taken at the end: the answer may come after the battle has gone.
    bool _wasEverAuto = false;
};

}  // namespace Taviolo
