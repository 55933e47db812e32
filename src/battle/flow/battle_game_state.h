#pragma once

#include <string>

#include "app/model/telemetry_info.h"
#include "battle/model/battle_config.h"
#include "engine/core/stopwatch.h"
#include "framework/states/game_state.h"
#include "gamedata/tables.h"

namespace Taviolo {

class FeatureLockController;

/// The base of every mode's battle state. A mode says here what its battles show and allow.
class ABattleGameState : public AGameState {
public:
    class ATransitionContext : public GameStateTransitionContext {
    public:
        /// Whoever enters the battle starts it. It stops when the battle begins.
        Stopwatch LoadingTimer;
        /// Null in a flow that sends no analytics.
        Ref<Taviolo::TelemetryInfo> TelemetryInfo;
    };

    LogCategory GetLogCategory() const override { return LogCategory::Battle; }
    bool CanBeNavigatedBackInto() const override { return false; }
    bool CanBeDeepLinkedAwayFrom() const override { return false; }
    bool ShowGlobalBackdrop() const override { return false; }

protected:
    /// The mode's choices, less what the player has not unlocked.
    Ref<BattleConfig> CreateConfig() const;

    // These become the `BattleConfig`.
    virtual bool ShowRounds() const = 0;
    virtual bool AutoBattleEnabled() const = 0;
    virtual bool BattleSpeedToggleEnabled() const = 0;
    virtual std::string AutoBattleStartsOnPrefKey() const { return BattleConfig::DEFAULT_STARTS_ON_PREF_KEY; }
    virtual AutoBattle::Speed DefaultBattleSpeed() const { return AutoBattle::Speed::Low; }
    virtual std::string AutoBattleSpeedPlayerPrefKey() const { return BattleConfig::DEFAULT_SPEED_PREF_KEY; }
    virtual bool ShowCardsImmediately() const { return true; }
    virtual bool AllowMenu() const { return true; }
    virtual bool AllowQuit() const { return false; }
    virtual std::string QuitReason() const { return {}; }
    virtual Gamedata::LockableFeature QuitLockableFeature() const {
        return Gamedata::LockableFeature::PveRetreat;
    }
    virtual bool UseRemoteControlForQuit() const { return false; }
    virtual bool AllowPause() const { return false; }
    virtual bool ShowEnvironmentImmediately() const { return true; }
    virtual bool AllowEmotes() const { return false; }
    virtual bool PlayVictoryOnDefeat() const { return false; }
    virtual bool IgnoreAutoBattlePref() const { return false; }
    virtual bool AllowReversedPositions() const { return false; }
    virtual bool ShowClubChatPreview() const { return false; }

    Inject<FeatureLockController> _featureLockController{this};
};

}  // namespace Taviolo
