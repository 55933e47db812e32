#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An event battle fought beside another player, on the battle server. It cannot be quit, and an interrupted
/// one is never resumed.
class CoopBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::CoopFindMatchResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return false; }
};

}  // namespace Taviolo
