#pragma once

#include "battle/flow/versus_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of the ranked arena, against another player on the battle server. Its start is kept so that an
/// interrupted battle can be rejoined, and its end scores the player's season.
class PvpBattleGameState : public AVersusBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::PvpFindMatchResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        /// Only when an interrupted battle is rejoined.
        bool IsReconnect = false;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    Gamedata::LockableFeature QuitLockableFeature() const override {
        return Gamedata::LockableFeature::PvpRetreat;
    }
};

}  // namespace Taviolo
