#pragma once

#include "battle/services/local_battle_end_handler.h"
#include "events/battle/event_battle_game_state.h"

namespace Taviolo {

class KelvoSdkController;
class PlayerDomainController;

/// Reports an event battle's outcome to the server, records the stars won, and leaves for the results,
/// which continue to the events screen that the battle came from.
class EventBattleEndHandler final : public ALocalBattleEndHandler {
public:
    explicit EventBattleEndHandler(Ref<EventBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void SendBattleEnd(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason, bool quit);
    void BattleEndSucceeded(const Message<Serverproto::EventBattleEndRequest>& request,
                            const Message<Serverproto::EventBattleEndResponse>& response,
                            BattleUpdate::BattleEnded::Reason reason, bool quit);
    void SendBattleCompleteTelemetry(bool quit, const Serverproto::EventBattleEndRequest& request,
                                     const Message<Serverproto::EventBattleEndResponse>& response);

    Ref<EventBattleGameState::TransitionContext> _context;
    Inject<PlayerDomainController> _playerDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
};

}  // namespace Taviolo
