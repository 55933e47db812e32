#pragma once

#include "battle/services/remote_battle_end_handler.h"

namespace Taviolo {

/// Asks the server how a co-op battle went, and shows its results; without an answer the player goes home.
class CoopBattleEndHandler final : public ARemoteBattleEndHandler {
public:
    void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) override;

private:
    /// Shut down, or disposed with its container while the answer was on its way.
    bool IsBattleGone() const;
    void ResultsArrived(bool win, BattleUpdate::BattleEnded::Reason reason,
                        const Message<Serverproto::MultiplayerBattleResultResponse>& response);
    void ResultsFailed();

    Weak<BattleLib::ABattle> _endedBattle;
};

}  // namespace Taviolo
