#pragma once

#include "battle/flow/remote_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A friendly challenge, against the friend on the battle server. Its start is kept so that an interrupted
/// battle can be rejoined; its end neither wins nor loses league points.
class SocialPvpBattleGameState : public ARemoteBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::SocialPvpMatchResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        /// Only when an interrupted battle is rejoined.
        bool IsReconnect = false;
    };

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return false; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const override { return "autobattle-enabled-pvp"; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return "autobattle-speed-pvp"; }
    bool AllowQuit() const override { return true; }
    Gamedata::LockableFeature QuitLockableFeature() const override {
        return Gamedata::LockableFeature::SocialPvpRetreat;
    }
    bool UseRemoteControlForQuit() const override { return true; }
    bool AllowEmotes() const override { return true; }
    bool PlayVictoryOnDefeat() const override { return true; }
    bool IgnoreAutoBattlePref() const override { return true; }
    bool AllowReversedPositions() const override { return true; }
};

}  // namespace Taviolo
