#include "battle/services/battle_end_handler.h"

#include "battle/services/battle.h"

namespace Taviolo {

void ABattleEndHandler::HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    RememberBattle();
    BattleEnded(battleEnded);
}

void ABattleEndHandler::HandleBattleQuit() {
    RememberBattle();
    BattleQuit();
}

void ABattleEndHandler::RememberBattle() {
    _endedBattle = Ref<BattleLib::ABattle>(_battle);
}

bool ABattleEndHandler::IsBattleGone() const {
    const Ref<BattleLib::ABattle> battle = _endedBattle.Lock();
    return !battle || battle->IsShutdown();
}

}  // namespace Taviolo
