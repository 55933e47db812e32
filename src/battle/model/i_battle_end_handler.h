#pragma once

#include "battle/model/battle_records.h"

namespace Taviolo {

/// How a mode reports its battle's outcome. It then leaves through `BattleHandler::ExitBattle`. Only one of
/// the two is called, once.
class IBattleEndHandler {
public:
    virtual ~IBattleEndHandler() = default;
    virtual void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) = 0;
    virtual void HandleBattleQuit() = 0;
};

}  // namespace Taviolo
