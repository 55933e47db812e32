#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/services/remote_battle_end_handler.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"

namespace Serverproto {
class LtaService;
}

namespace Taviolo {

namespace BattleLib {
class ABattle;
class RemoteBattle;
}  // namespace BattleLib

/// Asks the server for an arena battle's result, reports the battle to analytics and shows the arena's
/// results; without an answer the player goes home. A resumed battle first brings the arena and the
/// player's standing in it up to date.
class LtaPvpBattleEndHandler final : public ARemoteBattleEndHandler {
public:
    /// The context is the battle's own, shared.
    explicit LtaPvpBattleEndHandler(Ref<LtaPvpBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

    /// How the battle ended for the player's team: won, or drawn when the other team did not win either.
    /// Without a result of another team there is nothing to have drawn with.
    struct Standing {
        bool Won = false;
        bool Draw = false;
        bool HasOtherTeam = false;
    };
    static Standing StandingOf(const BattleUpdate::BattleEnded& battleEnded, int32_t team);

    /// The first player of the battle other than the local one, and the units of that player's squads. An
    /// engine player id that no byte holds names no player's units, for its low byte would name another's.
    struct Opponent {
        std::optional<uint32_t> PlayerId;
        std::vector<Message<BattleBootstrap::Unit>> Units;
    };
    static Opponent OpponentOf(const BattleLib::ABattle& battle);

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    /// What the result needs of the battle, taken while it is there.
    void ReadOutcome(const BattleLib::RemoteBattle& remote);
    void RequestResults();
    void ResultsArrived(const Message<Serverproto::LimitedTimeArenaBattleResultResponse>& reply);
    void ResultsFailed(int64_t code);
    void SendBattleCompleteTelemetry(bool win, bool quit,
                                     const Serverproto::LimitedTimeArenaBattleResultResponse& results);

    Inject<Serverproto::LtaService> _ltaService{this};

    Ref<LtaPvpBattleGameState::TransitionContext> _context;
    Message<BattleUpdate::BattleEnded> _battleEnded;
    std::string _battleId;
    bool _playerWon = false;
    bool _draw = false;
    std::vector<Message<BattleBootstrap::Unit>> _localPlayerBattleUnits;
    std::vector<Message<BattleBootstrap::Unit>> _otherPlayerBattleUnits;
    uint32_t _localPlayerId = 0;
    std::optional<uint32_t> _otherPlayerId;
};

}  // namespace Taviolo
