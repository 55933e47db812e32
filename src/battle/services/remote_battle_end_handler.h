#pragma once

#include "battle/services/battle.h"
#include "battle/services/battle_end_handler.h"
#include "battle/services/battle_handler.h"
#include "net/services/battle_service.h"

namespace Taviolo {

/// The base of the end handlers of battles that the battle server runs. The client reports nothing about
/// their outcome, but asks for it; and a player leaves one by forfeiting, which ends it like any other.
class ARemoteBattleEndHandler : public ABattleEndHandler {
protected:
    void BattleQuit() final;
    void RequestBattleResults(
        Callback<void(const Message<Serverproto::MultiplayerBattleResultResponse>&)> success, Action failure);
};

}  // namespace Taviolo
