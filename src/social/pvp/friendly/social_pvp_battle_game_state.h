#pragma once

#include "battle/flow/versus_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A friendly challenge, against the friend on the battle server. Its start is kept so that an interrupted
/// battle can be rejoined; its end neither wins nor loses league points.
class SocialPvpBattleGameState : public AVersusBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::SocialPvpMatchResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        /// Only when an interrupted battle is rejoined.
        bool IsReconnect = false;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    Gamedata::LockableFeature QuitLockableFeature() const override {
        return Gamedata::LockableFeature::SocialPvpRetreat;
    }
};

}  // namespace Taviolo
