#pragma once

#include "battle/model/i_battle_end_handler.h"
#include "events/battle/event_battle_game_state.h"

namespace Serverproto {
class BattleService;
}

namespace Taviolo::BattleLib {
class ABattle;
}

namespace Taviolo {

class BattleAutoBattleController;
class BattleHandler;
class KelvoSdkController;
class PlayerDomainController;
class TelemetryTranslator;

/// Reports an event battle's outcome to the server, records the stars won, and leaves for the results,
/// which continue to the events screen that the battle came from.
class EventBattleEndHandler final : public Object,
                                    public IBattleEndHandler,
                                    public Loggable<LogCategory::Battle> {
public:
    explicit EventBattleEndHandler(Ref<EventBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

    void HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void HandleBattleQuit() override;

private:
    void SendBattleEnd(const Message<Serverproto::EventBattleEndRequest>& request,
                       BattleUpdate::BattleEnded::Reason reason, bool quit);
    void BattleEndSucceeded(const Message<Serverproto::EventBattleEndRequest>& request,
                            const Message<Serverproto::EventBattleEndResponse>& response,
                            BattleUpdate::BattleEnded::Reason reason, bool quit);
    void SendBattleCompleteTelemetry(bool quit, const Serverproto::EventBattleEndRequest& request,
                                     const Message<Serverproto::EventBattleEndResponse>& response);

    Ref<EventBattleGameState::TransitionContext> _context;
    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleHandler> _battleHandler{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
};

}  // namespace Taviolo
