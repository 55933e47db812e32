#pragma once

#include "battle/model/i_battle_end_handler.h"
#include "pve/campaign/battle/pve_battle_game_state.h"

namespace Serverproto {
class BattleService;
}

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo::BattleLib {
class ABattle;
}

namespace Taviolo {

class BattleAutoBattleController;
class BattleHandler;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
class TelemetryTranslator;

/// Reports a campaign battle's outcome to the server, remembers it as the last one played, and leaves for
/// the results, which continue to the campaign's map.
class PveBattleEndHandler final : public Object,
                                  public IBattleEndHandler,
                                  public Loggable<LogCategory::Battle> {
public:
    explicit PveBattleEndHandler(Ref<PveBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

    void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void HandleBattleQuit() override;

private:
    void SendBattleEnd(const Message<Serverproto::PveBattleEndRequest>& request,
                       BattleUpdate::BattleEnded::Reason reason, bool quit);
    void BattleEndSucceeded(const Message<Serverproto::PveBattleEndRequest>& request,
                            const Message<Serverproto::PveBattleEndResponse>& response,
                            BattleUpdate::BattleEnded::Reason reason, bool quit, bool delayExit,
                            uint64_t previousStars);
    void LogBattleComplete(const Serverproto::PveBattleEndRequest& request,
                           const Message<Serverproto::PveBattleEndResponse>& response, bool quit,
                           uint64_t previousStars);
    void SetMarketingAttributes(bool win);

    Ref<PveBattleGameState::TransitionContext> _context;
    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleHandler> _battleHandler{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
};

}  // namespace Taviolo
