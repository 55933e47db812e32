/*
 * Sets up a practice battle from the server's start reply by binding a local battle fed with the
 * bootstrap bytes and the handler that ends it.
 */
#include "social/pvp/koth/koth_challenge_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "social/pvp/koth/koth_challenge_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(KothChallengeBattleGameState);

namespace {
/// The battle library numbers its players in one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}  // namespace

void KothChallengeBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                           Action finished) {
    const auto challengeContext = Cast<TransitionContext>(context);
    const Serverproto::KothChallengeBattleStartResponse& reply = *challengeContext->StartBattleResponse;
    // Only the low byte of the player id is kept, so 258 (0x102) would become 2.
    container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(
        static_cast<uint8_t>(reply.player_id() & PLAYER_ID_MASK), reply.bootstrap_bytes(), true);
    // The handler shares this context because it later reads the opponent's id from the start
    // reply.
    container.Bind<IBattleEndHandler, KothChallengeBattleEndHandler>(challengeContext);
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
