#pragma once

#include "battle/flow/remote_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a limited-time arena, against another player on the battle server. It runs at high speed with
/// no speed button, and its retreat is a feature of its own; while that is locked, the menu says why.
class LtaPvpBattleGameState : public ARemoteBattleGameState {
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

    bool ShowRounds() const override { return false; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return false; }
    std::string AutoBattleStartsOnPrefKey() const override { return "autobattle-enabled-pvp"; }
    AutoBattle::Speed DefaultBattleSpeed() const override { return AutoBattle::Speed::High; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return "autobattle-speed-pvp"; }
    bool AllowQuit() const override { return true; }
    std::string QuitReason() const override { return "LTA_BATTLE_QUIT_DISABLED"; }
    Gamedata::LockableFeature QuitLockableFeature() const override {
        return Gamedata::LockableFeature::LtaRetreat;
    }
    bool UseRemoteControlForQuit() const override { return true; }
    bool AllowEmotes() const override { return true; }
    bool PlayVictoryOnDefeat() const override { return true; }
    bool IgnoreAutoBattlePref() const override { return true; }
    bool AllowReversedPositions() const override { return true; }
};

}  // namespace Taviolo
