#pragma once

#include "battle/services/remote_battle_end_handler.h"

namespace Taviolo {

/// Asks the server how a co-op battle went, and shows its results; without an answer the player goes home.
class CoopBattleEndHandler final : public ARemoteBattleEndHandler {
private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void ResultsArrived(bool win, BattleUpdate::BattleEnded::Reason reason,
                        const Message<Serverproto::MultiplayerBattleResultResponse>& response);
};

}  // namespace Taviolo
