/*
 * Stands between the battle engine, the controllers of stage and HUD, and the game state that runs
 * the battle. Work reaches the handler in three ways: direct calls to Initialize, TickUpdate and
 * Shutdown, dispatched actions, and the engine's results through IBattleMessageHandler. A row of
 * flags records how far the battle has come and keeps one-time steps from repeating. Leaving takes
 * two steps: ExitBattle stores a request, and a later countdown check in TickUpdate carries it
 * out.
 */
#pragma once

#include <map>
#include <optional>

#include "battle/flow/battle_game_state.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "battle/services/i_battle_message_handler.h"
#include "engine/core/vector.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Engine {
class Scene;
}

namespace Tessark {
class DispatchSystem;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

namespace BattleLib {
class ABattle;
}

// These types are only named in this header, so a source file that calls one of them must include
// that type's own header.
class BattleAbilityCameraManager;
class BattleAutoBattleController;
class BattleCameraShakeController;
class BattleCastController;
class BattleCatchup;
class BattleConnectionWatch;
class BattleCinematicController;
class BattleEffectsController;
class BattleEnvironmentController;
class BattleHandController;
class BattleMessageController;
class BattleStateTransitionController;
class BattleTelemetryCollector;
class BattleUnitHitReactionController;
class BattleUnitsController;
class BattleWorldController;
class CloudServicesController;
class IBattleEndHandler;
class PlayerDomainController;
class TelemetryUtility;

/// The presentation of one battle. It starts, ticks and stops the battle's controllers, turns the engine's
/// results into calls on them, and leaves the battle when the mode's end handler says where to.
class BattleHandler final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public IBattleMessageHandler,
      public ITelemetryInfoSource,
      public Handles<DBattleViewControllerAction, DBattleBeginAction,
                     DBattleAbilityCamerasSettingChangedAction, DBattleSetAbilityCamerasDisableAction,
                     DBattleChoiceDecidedAction, DShowBattleTransitionScrimAction,
                     DHideBattleTransitionScrimAction> {
public:
    // In unscaled seconds, so the battle's speed does not alter the wait.
    static constexpr float EXIT_DELAY_S = 3.0f;

    /// `success` is called when the engine is ready and the battle's assets are loaded.
    void Initialize(const Ref<GameStateTransitionContext>& context, Action success, Action failure);
    // Has to go on being called after the battle has ended, because the delayed exit is counted
    // down here.
    void TickUpdate();
    // Also discards an exit that is still waiting, so a battle shut down from outside does not
    // change the state afterwards.
    void Shutdown();

    /// Leaves for `TState`, which may be forward-declared, after `EXIT_DELAY_S`. Only the first request
    /// counts.
    template <class TState>
    void ExitBattle(const Ref<ITransitionContext>& context = nullptr) {
        ExitBattle(TypeOf<TState>(), true, context);
    }
    // Lets the caller skip the wait: with `delay` false the exit goes through at the next check of
    // the countdown.
    template <class TState>
    void ExitBattle(bool delay, const Ref<ITransitionContext>& context) {
        ExitBattle(TypeOf<TState>(), delay, context);
    }
    // Both templates end here with the state's type as a value, which keeps the logic out of the
    // header.
    void ExitBattle(Type state, bool delay, const Ref<ITransitionContext>& context);

    // May be called after Shutdown, when it gives 0.
    int32_t CurrentEncounterIndex() const;
    // Can be null; the info belongs to the transition context and is gone once that is released.
    Ref<TelemetryInfo> GetTelemetryInfo() const override;

private:
    // Keeps all that the change of state needs, since the request and the change happen at
    // different moments.
    struct PendingExit {
        // Counted down in place; the exit is due at 0 or below.
        float DelayS = 0.0f;
        Type State{};
        // Null when the caller of ExitBattle gave none, and passed on as it is.
        Ref<ITransitionContext> Context{};
    };

    void HandleDispatchAction(DBattleViewControllerAction action) override;
    void HandleDispatchAction(DBattleBeginAction action) override;
    // Initialize calls this directly as well, for the first reading of the preference.
    void HandleDispatchAction(DBattleAbilityCamerasSettingChangedAction action) override;
    void HandleDispatchAction(DBattleSetAbilityCamerasDisableAction action) override;
    void HandleDispatchAction(DBattleChoiceDecidedAction action) override;
    void HandleDispatchAction(DShowBattleTransitionScrimAction action) override;
    void HandleDispatchAction(DHideBattleTransitionScrimAction action) override;

    void LoadAssets(Action loaded);
    // Loads for the engine's current encounter index, which must therefore be set beforehand.
    void LoadEnvironment(Action loaded);
    void HideScrims();
    // Called only while the engine is not shut down.
    void TickControllers();
    void GiveUpStoppedBattle();
    void TickExit();
    // Reports to the mode's end handler directly, or leaves that to the closing cinematic when one
    // plays.
    void HandleBattleEnd(const BattleUpdate::BattleEnded& battleEnded) override;
    // Takes no part if the battle has already ended, so the mode is not told of both.
    void HandleBattleQuit() override;
    void LogFramerate();
    // Requires telemetry info to be present; test GetTelemetryInfo before calling.
    void LogProgress(std::string st2, std::string st3, int64_t value, OrderedMap<std::string, Any> data);

    // The engine's results
    void HandleUnitFutureDeath(uint32_t unitId, float deathTime) override;
    void HandleDeath(uint32_t unitId) override;
    void HandleFlee(uint32_t unitId) override;
    void HandleUnitSpawns(const Spawns& spawns) override;
    void HandleUnitHpDecay(const BattleUpdate::UnitHpDecay& decay) override;
    void HandleUnitPosition(const BattleUpdate::UnitPosition& position) override;
    void HandleAutoAttackTargetChange(const BattleUpdate::AutoAttackTargetChange& change) override;
    void HandleDamage(const BattleUpdate::Damage& damage) override;
    void HandleUseAbilityResponse(const BattleUpdate::UseAbilityResponse& response) override;
    void HandlePlayerHand(const BattleUpdate::PlayerHand& hand) override;
    void HandleSpellHand(const BattleUpdate::SpellHand& hand) override;
    void HandleCastStart(const BattleUpdate::CastStart& cast) override;
    void HandleCastEnd(const BattleUpdate::CastEnd& cast) override;
    void HandleVisualOnUnit(const BattleUpdate::VisualOnUnit& visual) override;
    void HandleVisualOnWorld(const BattleUpdate::VisualOnWorld& visual) override;
    void HandleVisualAtPosition(const BattleUpdate::VisualAtPosition& visual) override;
    void HandleAbilityCamera(const BattleUpdate::AbilityCamera& camera) override;
    void HandleVisualInterrupt(const BattleUpdate::VisualInterrupt& interrupt) override;
    void HandleBattleActivityUpdate(const BattleUpdate::BattleActivityUpdate& update) override;
    void HandleEncounterEnd(int32_t encounterIndex) override;
    void HandleEncounterStart(int32_t encounterIndex) override;
    void HandleUnitHealth(const BattleUpdate::UnitHealth& health) override;
    void HandleEventCinematicStart(const BattleUpdate::EventCinematicStart& start) override;
    void HandlePlayEncounterExitCinematic(const BattleUpdate::ExitCinematicStart& start) override;
    void HandleForfeitEnabled(const BattleUpdate::ForfeitEnabled& forfeit) override;
    void HandleUnitVisible(const BattleUpdate::UnitVisible& visibility) override;
    void HandleUnitSpawn(const BattleUpdate::Spawn& spawn);
    /// A negative height stands for the ground.
    Vector3 StagePosition(float x, float y, float verticality) const;
    Vector3 TranslateVisualPos(const BattleUpdate::VisualPos& pos) const;

    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleConfig> _battleConfig{this};
    // Hears of the end or the quit from this handler and decides where the player goes next.
    Inject<IBattleEndHandler> _battleEndHandler{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<BattleUnitHitReactionController> _unitHitReactionController{this};
    Inject<BattleEffectsController> _effectsController{this};
    Inject<BattleEnvironmentController> _battleEnvController{this};
    Inject<BattleCinematicController> _battleCinematicController{this};
    Inject<BattleCameraShakeController> _cameraShakeController{this};
    Inject<BattleAbilityCameraManager> _abilityCameraManager{this};
    Inject<BattleWorldController> _worldController{this};
    Inject<BattleCastController> _castController{this};
    Inject<BattleHandController> _battlePlayerHandController{this};
    Inject<BattleMessageController> _messageController{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};
    Inject<BattleCatchup> _catchup{this};
    Inject<BattleConnectionWatch> _connectionWatch{this};
    Inject<BattleTelemetryCollector> _battleTelemetryCollector{this};
    Inject<BattleStateTransitionController> _battleStateTransitionController{this};
    Inject<DispatchSystem> _dispatch{this};
    // The handler clears this data on a quit and at the end of a battle that is not remote; for a
    // remote one it is left to the end handler.
    Inject<MultiplayerRecovery> _mpRecovery{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<CloudServicesController> _cloudServicesController{this};
    Inject<TelemetryUtility> _telemetryUtility{this};
    Inject<SharedPrefs> _sharedPrefs{this};

    // Released in Shutdown, and tested before use elsewhere.
    Ref<ABattleGameState::ATransitionContext> _context;
    /// Holds the objects of the stage.
    Ref<Scene> _contentScene;
    // Stays true after the battle ends, because the exit countdown still needs the ticks.
    bool _battleRunning = false;
    // Makes the start's announcements go out once per handler.
    bool _hidScrims = false;
    bool _handledInitialSpawns = false;
    // Set by an end, a quit or a stopped engine, whichever comes first; the others then do
    // nothing.
    bool _battleHasEnded = false;
    // Not cleared when the pending exit is taken, so a request made during the change of state is
    // refused too.
    bool _isExiting = false;
    // Read by load callbacks that may arrive after the controllers are gone.
    bool _isShutdown = false;
    // Empty before a request and again from the moment the exit is carried out.
    std::optional<PendingExit> _pendingExit;
    /// The game state's way out of a battle that cannot go on.
    Action _giveUp;

    // Mirrors the stored preference and is refreshed by its change action.
    bool _abilityCamerasEnabled = true;
    // Set by an action, independently of the preference above.
    bool _abilityCameraForceDisabled = false;
    /// The hides that the engine has asked for, by unit id.
    std::map<uint8_t, uint32_t> _unitHideIds;

    // Time scale requests; 0 for none.
    uint32_t _battleSpeedTimeScale = 0;
    // Held from the quit until ExitBattle, so that the delay and the next state do not run with
    // time frozen.
    uint32_t _battleQuitTimeScaleId = 0;

    bool _trackFramerate = false;
    // Advances together with `_totalBattleTime`, as the average is the one divided by the other.
    uint64_t _frameCounter = 0;
    float _totalBattleTime = 0.0f;
};

}  // namespace Taviolo
