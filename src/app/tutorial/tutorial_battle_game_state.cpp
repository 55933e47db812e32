/*
 * Builds the tutorial battle from the server's start reply and holds its clock until the title has
 * gone. Install binds the battle and its end handler, then creates the controller whose flag
 * TickUpdate reads.
 */
#include "app/tutorial/tutorial_battle_game_state.h"

#include "app/tutorial/tutorial_battle_controller.h"
#include "app/tutorial/tutorial_battle_end_handler.h"
#include "battle/services/local_battle.h"

namespace Taviolo {

REGISTER_TYPE(TutorialBattleGameState);

void TutorialBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                      Action finished) {
    const Serverproto::PveBattleStartResponse& reply = *Cast<TransitionContext>(context)->StartBattleResponse;
    container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(static_cast<uint8_t>(reply.player_id()),
                                                               reply.bootstrap_bytes());
    container.Bind<IBattleEndHandler, TutorialBattleEndHandler>();
    // The callback holds this state weakly, so the controller does not keep its owner alive.
    _controller =
        container.Instantiate<TutorialBattleController>(Action{Weak{this}, [this] { ShowCards(); }});
    // Registers for title actions before the install is reported as finished.
    _controller->Initialize();
    finished();
}

void TutorialBattleGameState::TickUpdate() {
    if (_controller && _controller->TitleWasDismissed()) {
        ABattleGameState::TickUpdate();
    }
}

void TutorialBattleGameState::Exiting() {
    // The member is cleared first, so a repeated exit doesn't unregister twice and TickUpdate
    // stops.
    if (const auto controller = std::exchange(_controller, nullptr)) {
        controller->Shutdown();
    }
    ABattleGameState::Exiting();
}

}  // namespace Taviolo
