/*
 * Carries a battle's end or quit to the mode's own hook and supports it when the server's answer
 * comes late. HandleBattleEnd and HandleBattleQuit first remember the battle, then pass control to
 * the mode; the helpers for a failed result consult that memory before they go near the battle
 * again.
 */
#include "battle/services/battle_end_handler.h"

#include <utility>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/localization_extensions.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "framework/localization/localization_manager.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/states/game_state_machine.h"
#include "home/screen/home_game_state.h"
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
    // The order of the tests matters: `_askedAgain` is set only when the first two let the call
    // through, so a refusal or a vanished battle does not use up the single repeat. The first
    // unanswered call gets true, the second false.
    if (!InternalServiceError::IsUnanswered(code) || IsBattleGone() || std::exchange(_askedAgain, true)) {
        return false;
    }
    _gameStateMachine->ForceGetPlayerNextTransition();
    return true;
}

void ABattleEndHandler::ExitHomeSayingWhy(int64_t code) {
    const std::string why = Format("{0}\n{1}", _resultWords->Localize("BATTLE_RESULT_FAILED"),
                                   LocalizationExtensions::LocalizeErrorOrCode(*_resultWords, code));
    _resultDialog->Alert(why, {this, [this] {
                                   // Tested inside the callback, since the battle may go while the
                                   // dialog is still up.
                                   if (!IsBattleGone()) {
                                       _battleHandler->ExitBattle<HomeGameState>();
                                   }
                               }});
}

bool ABattleEndHandler::IsBattleGone() const {
    const Ref<BattleLib::ABattle> battle = _endedBattle.Lock();
    return !battle || battle->IsShutdown();
}

}  // namespace Taviolo
