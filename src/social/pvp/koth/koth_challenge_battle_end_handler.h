#pragma once

#include <cstdint>

#include "battle/services/battle_end_handler.h"
#include "social/pvp/koth/koth_challenge_battle_game_state.h"

namespace Taviolo {

/// Ends a practice fight against another player's defence: nothing goes to the server, the common results
/// show the outcome, and Continue leads back to the challenged player's profile.
class KothChallengeBattleEndHandler final : public ABattleEndHandler {
public:
    /// The context is the battle's own, shared.
    explicit KothChallengeBattleEndHandler(Ref<KothChallengeBattleGameState::TransitionContext> context)
        : _context(std::move(context)) {}

private:
    void BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) override;
    void BattleQuit() override;
    void EndBattle(bool won, uint64_t starLevel);

    Ref<KothChallengeBattleGameState::TransitionContext> _context;
};

}  // namespace Taviolo
