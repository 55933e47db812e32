#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle on a floor of the club's dungeon, which the client runs itself.
class ClubDungeonBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::ClubDungeonBattleStartResponse> StartBattleResponse;
    };

    static constexpr const char* AUTO_BATTLE_ENABLED_PREF_KEY = "autobattle-enabled-club-dungeon";
    static constexpr const char* AUTO_BATTLE_SPEED_PREF_KEY = "autobattle-speed-club-dungeon";

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const override { return AUTO_BATTLE_ENABLED_PREF_KEY; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return AUTO_BATTLE_SPEED_PREF_KEY; }
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return true; }
};

}  // namespace Taviolo
