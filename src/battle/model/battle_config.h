#pragma once

#include <string>

#include "battle/model/auto_battle.h"
#include "framework/tessark.h"

namespace Taviolo {

/// What one battle shows and allows. `ABattleGameState` makes it from its mode and the feature locks.
class BattleConfig final : public Object {
public:
    static constexpr const char* DEFAULT_STARTS_ON_PREF_KEY = "autobattle-enabled";
    static constexpr const char* DEFAULT_SPEED_PREF_KEY = "autobattle-speed";

    float DefaultTimeScale = 1.0f;
    bool ShowRounds = false;
    bool AutoBattleEnabled = false;
    /// Auto battle always starts off, and the player's choice is not stored.
    bool IgnoreAutoBattlePref = false;
    bool BattleSpeedToggleEnabled = false;
    std::string AutoBattleStartsOnPrefKey = DEFAULT_STARTS_ON_PREF_KEY;
    /// The speed without the toggle, and that of a remote player who has named none.
    AutoBattle::Speed DefaultBattleSpeed = AutoBattle::Speed::Low;
    std::string AutoBattleSpeedPlayerPrefKey = DEFAULT_SPEED_PREF_KEY;
    bool ShowCardsImmediately = true;
    bool AllowMenu = false;
    bool AllowQuit = false;
    /// The key of the text shown while quitting is not allowed; may be empty.
    std::string QuitReason;
    /// Quitting forfeits on the battle server, which then ends the battle.
    bool UseRemoteControlForQuit = false;
    bool AllowPause = false;
    bool ShowEnvironmentImmediately = false;
    bool AllowEmotes = false;
    bool PlayVictoryOnDefeat = false;
    /// A local player who is not of team 0 sees the battlefield mirrored.
    bool AllowReversedPositions = false;
    bool ShowClubChatPreview = false;
};

}  // namespace Taviolo
