#pragma once

#include <string>

#include "app/model/telemetry_info.h"
#include "battle/model/battle_config.h"
#include "engine/core/stopwatch.h"
#include "framework/states/game_state.h"
#include "gamedata/tables.h"

namespace Tessark {
class GameStateMachineNavigationTracker;
class IAssetDownloader;
}  // namespace Tessark

namespace Taviolo {

class BattleHandler;
class BattleInviteMessageController;
class BattleViewController;
class FeatureLockController;
class MultiplayerRecovery;

/// The base of every mode's battle state. It builds the battle's own container and runs the battle in it. A
/// mode says what its battles allow, and binds its engine and its end handler:
///
///     void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override {
///         const auto& reply = *Cast<TransitionContext>(context)->Response;
///         container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(reply.player_id(),
///         reply.bootstrap_bytes()); container.Bind<IBattleEndHandler, TowerBattleEndHandler>(); finished();
///     }
class ABattleGameState : public AGameState {
public:
    class ATransitionContext : public GameStateTransitionContext {
    public:
        /// Whoever enters the battle starts it. It stops when the battle begins.
        Stopwatch LoadingTimer;
        /// Null in a flow that sends no analytics.
        Ref<Taviolo::TelemetryInfo> TelemetryInfo;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    void TickUpdate() override;

    LogCategory GetLogCategory() const override { return LogCategory::Battle; }
    bool CanBeNavigatedBackInto() const override { return false; }
    bool CanBeDeepLinkedAwayFrom() const override { return false; }
    bool ShowGlobalBackdrop() const override { return false; }

protected:
    /// Binds `BattleLib::ABattle` and `IBattleEndHandler`, then calls `finished` once, perhaps in a later
    /// frame.
    virtual void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) = 0;

    /// For a mode that does not show the hand at once.
    void ShowCards();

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
    Inject<MultiplayerRecovery> _mpRecovery{this};

private:
    Ref<BattleConfig> CreateConfig() const;
    void StartBattle(const Ref<GameStateTransitionContext>& context);
    void GiveUp();

    Inject<GameStateMachineNavigationTracker> _stateHistoryTracker{this};
    Inject<BattleInviteMessageController> _battleInviteMessageController{this};
    Inject<IAssetDownloader> _assetDownloader{this};
    Ref<Container> _container;
    Ref<BattleViewController> _battleViewController;
    Ref<BattleHandler> _battleHandler;
};

}  // namespace Taviolo
