#include "battle/services/battle_end_handler.h"

#include <utility>

#include "battle/services/battle.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/states/game_state_machine.h"
#include "social/pvp/services/multiplayer_recovery.h"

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

void ABattleEndHandler::ForgetRejoinableBattle(std::optional<int64_t> failure) {
    if (!failure || !InternalServiceError::IsUnanswered(*failure)) {
        _mpRecovery->ClearRecoveryData();
    }
}

bool ABattleEndHandler::AsksAgain(int64_t code) {
    if (!InternalServiceError::IsUnanswered(code) || IsBattleGone() || std::exchange(_askedAgain, true)) {
        return false;
    }
    _gameStateMachine->ForceGetPlayerNextTransition();
    return true;
}

bool ABattleEndHandler::IsBattleGone() const {
    const Ref<BattleLib::ABattle> battle = _endedBattle.Lock();
    return !battle || battle->IsShutdown();
}

}  // namespace Taviolo
