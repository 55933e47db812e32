#pragma once

#include "battle/flow/remote_battle_game_state.h"

namespace Taviolo {

/// The base of the battles of one player's squad against another's on the battle server: the ranked arena,
/// a friendly challenge and a limited-time arena. They show no rounds, offer auto battle under the shared
/// keys of player battles, though it always starts off, and let the players send emotes, see their sides
/// swapped and forfeit through the server; a defeat ends with the winners' celebration too. Each mode names
/// the feature that unlocks its retreat.
class AVersusBattleGameState : public ARemoteBattleGameState {
protected:
    bool ShowRounds() const final { return false; }
    bool AutoBattleEnabled() const final { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const final { return "autobattle-enabled-pvp"; }
    std::string AutoBattleSpeedPlayerPrefKey() const final { return "autobattle-speed-pvp"; }
    bool AllowQuit() const final { return true; }
    Gamedata::LockableFeature QuitLockableFeature() const override = 0;
    bool UseRemoteControlForQuit() const final { return true; }
    bool AllowEmotes() const final { return true; }
    bool PlayVictoryOnDefeat() const final { return true; }
    bool IgnoreAutoBattlePref() const final { return true; }
    bool AllowReversedPositions() const final { return true; }
};

}  // namespace Taviolo
