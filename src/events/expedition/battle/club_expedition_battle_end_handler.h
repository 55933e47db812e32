#pragma once

#include "battle/services/local_battle_end_handler.h"
#include "events/expedition/battle/club_expedition_battle_game_state.h"
#include "framework/states/game_state_envelope.h"

namespace Tessark {
class GameStateMachineNavigationTracker;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class RaidBattleProgressReport;

/// Reports an expedition battle to the server and leads on: to the results and the floor select when it
/// opened a new floor, to the boss's progress after a boss, otherwise to the results; then to the chest the
/// reply holds, and back to the room on the board. A quit is reported too, and ends on the defeat screen.
class ClubExpeditionBattleEndHandler final : public ALocalBattleEndHandler {
public:
    /// How long the screen of a normal end stays before it is left.
    static constexpr bool DELAY_AFTER_END = true;

    explicit ClubExpeditionBattleEndHandler(Ref<ClubExpeditionBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;

    /// The damage of the player's own units and spells, taken while the battle is still there.
    Ref<RaidBattleProgressReport> GetBattleReport(const BattleUpdate::BattleEnded& battleEnded) const;
    void SendBattleEnd(const Message<Serverproto::ClubExpeditionBattleEndRequest>& request,
                       BattleUpdate::BattleEnded::Reason reason, bool quit,
                       const Ref<RaidBattleProgressReport>& report);
    void BattleEndSucceeded(const Message<Serverproto::ClubExpeditionBattleEndRequest>& request,
                            const Message<Serverproto::ClubExpeditionBattleEndResponse>& response,
                            BattleUpdate::BattleEnded::Reason reason, bool quit,
                            const Ref<RaidBattleProgressReport>& report);
    void RoomExit(const Serverproto::ClubExpeditionBattleEndRequest& request,
                  const Message<Serverproto::ClubExpeditionBattleEndResponse>& response,
                  BattleUpdate::BattleEnded::Reason reason, bool quit,
                  const Ref<RaidBattleProgressReport>& report);
    void NewFloorExit(const Serverproto::ClubExpeditionBattleEndRequest& request,
                      const Message<Serverproto::ClubExpeditionBattleEndResponse>& response,
                      BattleUpdate::BattleEnded::Reason reason);
    /// The chest of the reply, if it holds one, before `next`.
    DGameStateEnvelope WithReward(const Serverproto::ClubExpeditionBattleEndResponse& response,
                                  DGameStateEnvelope next) const;
    void SendBattleCompleteTelemetry(const Serverproto::ClubExpeditionBattleEndRequest& request,
                                     const Serverproto::ClubExpeditionBattleEndResponse& response,
                                     const Serverproto::ExpeditionStatus* status);

    Ref<ClubExpeditionBattleGameState::TransitionContext> _context;
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<GameStateMachineNavigationTracker> _stateHistoryTracker{this};
};

}  // namespace Taviolo
