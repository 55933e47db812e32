#pragma once

#include "battle/model/i_battle_end_handler.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "net/services/battle_service.h"

namespace Taviolo {

/// The base of the end handlers of battles that the battle server runs. The client reports nothing about
/// their outcome, but asks for it; and a player leaves one by forfeiting, which ends it like any other.
class ARemoteBattleEndHandler : public Object,
                                public IBattleEndHandler,
                                public Loggable<LogCategory::Battle> {
public:
    void HandleBattleQuit() final;

protected:
    void RequestBattleResults(
        Callback<void(const Message<Serverproto::MultiplayerBattleResultResponse>&)> success, Action failure);

    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleHandler> _battleHandler{this};
    Inject<Serverproto::BattleService> _battleService{this};
};

}  // namespace Taviolo
