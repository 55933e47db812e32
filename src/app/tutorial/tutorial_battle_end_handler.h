/*
 * Declares the end handler that the tutorial battle state binds as IBattleEndHandler. It is given
 * the battle, the service that reports the result and the dialogs for a failed report, all by
 * injection.
 */
#pragma once

#include "battle/model/i_battle_end_handler.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "framework/rpc/game_service_transport.h"
#include "net/services/battle_service.h"

namespace Tessark {
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class SystemDialogManager;

/// Reports the tutorial battle as won with all stars, however it went.
class TutorialBattleEndHandler final : public Object,
                                       public IBattleEndHandler,
                                       public Loggable<LogCategory::Battle> {
public:
    void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    // Only logs: the battle goes on and nothing is sent to the server.
    void HandleBattleQuit() override { LogError("Tutorial Battles don't support quitting"); }

private:
    // The battle whose life decides whether a late answer or a closed dialog may still change the
    // game state.
    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleHandler> _battleHandler{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<IGameServiceTransport> _transport{this};
    Inject<SystemDialogManager> _dialogs{this};
    Inject<LocalizationManager> _lm{this};
};

}  // namespace Taviolo
