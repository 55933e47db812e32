/*
 * Gives tower event battles their own start reply, auto battle preference keys and end handler,
 * while the shared template does the remaining setup and sets the battle's options.
 */
#pragma once

#include "pve/tower/battle/tower_battle_game_state.h"

namespace Taviolo {

/// A battle of a tower event.
class TowerEventBattleGameState final
    : public ATowerBattleGameState<Serverproto::TowerEventBattleStartResponse> {
public:
    TowerEventBattleGameState()
        : ATowerBattleGameState(PlayerPrefsKeys::AUTOBATTLE_ENABLED_TOWER_EVENT_PLAYER_PREF_KEY,
                                PlayerPrefsKeys::AUTOBATTLE_SPEED_TOWER_EVENT_PLAYER_PREF_KEY) {}

private:
    void BindEndHandler(Container& container, const Ref<TransitionContext>& context) override;
};

}  // namespace Taviolo
