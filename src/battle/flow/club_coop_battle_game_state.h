#pragma once

#include "battle/flow/club_battle_game_state.h"

namespace Taviolo {

/// The base of the club's co-op battles, raids and expeditions: one player fights in the client's own battle
/// library against the state that the server keeps for the club. Besides what every club battle allows, they
/// show the club chat. Auto battle always starts off, and only its speed is remembered, under the mode's own
/// keys.
class AClubCoopBattleGameState : public AClubBattleGameState {
protected:
    bool IgnoreAutoBattlePref() const final { return true; }
    bool ShowClubChatPreview() const final { return true; }
};

}  // namespace Taviolo
