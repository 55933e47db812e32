#pragma once

#include "battle/flow/battle_game_state.h"

namespace Taviolo {

/// The base of the club's battles that the client runs itself, in the dungeon, raids and expeditions. They
/// show rounds, offer auto battle and its speed, and let the player pause and retreat.
class AClubBattleGameState : public ABattleGameState {
protected:
    bool ShowRounds() const final { return true; }
    bool AutoBattleEnabled() const final { return true; }
    bool BattleSpeedToggleEnabled() const final { return true; }
    bool AllowQuit() const final { return true; }
    bool AllowPause() const final { return true; }
};

}  // namespace Taviolo
