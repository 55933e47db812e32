#pragma once

#include <vector>

#include "battle/services/local_battle_end_handler.h"
#include "events/raid/battle/raid_battle_game_state.h"
#include "framework/states/game_state_envelope.h"

namespace Tessark {
class GameStateMachineNavigationTracker;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
class RaidBattleProgressReport;
class SystemDialogManager;

/// Reports a raid battle to the server and leads on to the boss's progress, and from there to the chests that
/// the reply holds, or back to the raid's summary. A quit is reported too, and ends on the defeat screen.
class RaidBattleEndHandler final : public ALocalBattleEndHandler {
public:
    explicit RaidBattleEndHandler(Ref<RaidBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

    /// Builds the report by the battle's own lookups, while the battle is still there.
    static Ref<RaidBattleProgressReport> BuildProgressReport(const BattleUpdate::BattleEnded& battleEnded,
                                                             const BattleLib::ABattle& battle,
                                                             const PlayerDomainController& playerDc);

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void RememberBattle() override;

    void SendBattleEnd(const Message<Serverproto::RaidBattleEndRequest>& request,
                       const Ref<RaidBattleProgressReport>& battleProgressReport);
    void SendBattleQuit();
    void BattleEndSucceeded(const Message<Serverproto::RaidBattleEndRequest>& request,
                            const Message<Serverproto::RaidBattleEndResponse>& response,
                            const Ref<RaidBattleProgressReport>& progressReport);
    void BattleEndFailed(int64_t code);
    void SendBattleCompleteTelemetry(bool quit, const Serverproto::RaidBattleEndRequest& request,
                                     const Serverproto::RaidBattleEndResponse& response,
                                     float startHealthPercent, float endHealthPercent,
                                     const RaidBattleProgressReport& progressReport);
    /// The raid's summary, a new stay on its first tab.
    DGameStateEnvelope SummaryEnvelope() const;

    Ref<RaidBattleGameState::TransitionContext> _context;
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<GameStateMachineNavigationTracker> _stateHistoryTracker{this};

    /// The squad as the battle ended, with the units that joined during it, for the analytics.
    std::vector<Message<BattleBootstrap::Unit>> _squad;
};

}  // namespace Taviolo
