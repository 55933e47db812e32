#pragma once

#include "battle/flow/versus_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a limited-time arena, against another player on the battle server. It runs at high speed with
/// no speed button, and its retreat is a feature of its own; while that is locked, the menu says why.
class LtaPvpBattleGameState : public AVersusBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::LimitedTimeArenaBattleStartResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        bool IsReconnect = false;
        /// A resumed battle may have none.
        Message<Serverproto::LimitedTimeArena> LimitedTimeArenaData;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool BattleSpeedToggleEnabled() const override { return false; }
    AutoBattle::Speed DefaultBattleSpeed() const override { return AutoBattle::Speed::High; }
    std::string QuitReason() const override { return "LTA_BATTLE_QUIT_DISABLED"; }
    Gamedata::LockableFeature QuitLockableFeature() const override {
        return Gamedata::LockableFeature::LtaRetreat;
    }
};

}  // namespace Taviolo
