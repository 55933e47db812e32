#pragma once

#include "battle/flow/club_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle on a floor of the club's dungeon. Unlike the club's co-op battles, it remembers whether the
/// player left auto battle on.
class ClubDungeonBattleGameState : public AClubBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::ClubDungeonBattleStartResponse> StartBattleResponse;
    };

    static constexpr const char* AUTO_BATTLE_ENABLED_PREF_KEY = "autobattle-enabled-club-dungeon";
    static constexpr const char* AUTO_BATTLE_SPEED_PREF_KEY = "autobattle-speed-club-dungeon";

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    std::string AutoBattleStartsOnPrefKey() const override { return AUTO_BATTLE_ENABLED_PREF_KEY; }
    std::string AutoBattleSpeedPlayerPrefKey() const override { return AUTO_BATTLE_SPEED_PREF_KEY; }
};

}  // namespace Taviolo
