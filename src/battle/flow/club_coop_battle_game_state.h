#pragma once

#include "battle/flow/battle_game_state.h"

namespace Taviolo {

/// The base of the club's co-op battles, raids and expeditions: one player fights in the client's own battle
/// library against the state that the server keeps for the club. They show rounds, let the player pause and
/// quit, and show the club chat. Auto battle always starts off, and only its speed is remembered, under the
/// mode's own keys.
class AClubCoopBattleGameState : public ABattleGameState {
protected:
    bool ShowRounds() const final { return true; }
    bool AutoBattleEnabled() const final { return true; }
    bool BattleSpeedToggleEnabled() const final { return true; }
    bool AllowQuit() const final { return true; }
    bool AllowPause() const final { return true; }
    bool IgnoreAutoBattlePref() const final { return true; }
    bool ShowClubChatPreview() const final { return true; }
};

}  // namespace Taviolo
