#pragma once

#include "battle/flow/remote_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An attack on a place of the hill, fought on the battle server. Its start is kept so that an interrupted
/// attack can be rejoined, and its end moves the player's place.
class KothBattleGameState : public ARemoteBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::KothBattleStartResponse> StartBattleResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        /// Only when an interrupted battle is rejoined.
        bool IsReconnect = false;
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
    Gamedata::LockableFeature QuitLockableFeature() const override {
        return Gamedata::LockableFeature::KothRetreat;
    }
    bool UseRemoteControlForQuit() const override { return true; }
    bool PlayVictoryOnDefeat() const override { return true; }
    bool IgnoreAutoBattlePref() const override { return true; }
};

}  // namespace Taviolo
