#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A practice fight against another player's defence on the hill, run on the device. Nothing of it is
/// reported, and it is never resumed.
class KothChallengeBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::KothChallengeBattleStartResponse> StartBattleResponse;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return false; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const override { return "autobattle-enabled-koth"; }
    AutoBattle::Speed DefaultBattleSpeed() const override { return AutoBattle::Speed::High; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return "autobattle-speed-koth"; }
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return true; }
    bool PlayVictoryOnDefeat() const override { return true; }
    bool IgnoreAutoBattlePref() const override { return true; }
};

}  // namespace Taviolo
