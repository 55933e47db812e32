/*
 * Runs one battle on screen from loading to exit. Initialize readies the controllers and then the
 * engine, and a ready engine leads to LoadAssets, whose jobs come before the success callback.
 * DBattleViewControllerAction begins the engine and opens the gate for TickUpdate, which drives
 * the engine, the controllers and the exit countdown. An end, a quit and an engine that stops by
 * itself all go through `_battleHasEnded`, so only the first of them counts. ExitBattle queues the
 * move to the next state, and Shutdown raises `_isShutdown` for callbacks that arrive late.
 */
#include "battle/services/battle_handler.h"

#include "app/services/cloud_services_controller.h"
#include "app/services/graphics_settings.h"
#include "app/services/telemetry_utility.h"
#include "battle/flow/battle_catchup.h"
#include "battle/flow/battle_connection_watch.h"
#include "battle/flow/battle_telemetry_collector.h"
#include "battle/hud/battle_cast_controller.h"
#include "battle/hud/battle_hand_controller.h"
#include "battle/hud/battle_message_controller.h"
#include "battle/model/i_battle_end_handler.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_state_transition_controller.h"
#include "battle/services/remote_battle.h"
#include "battle/stage/battle_ability_camera_manager.h"
#include "battle/stage/battle_camera_shake_controller.h"
#include "battle/stage/battle_cinematic_controller.h"
#include "battle/stage/battle_effects_controller.h"
#include "battle/stage/battle_environment_controller.h"
#include "battle/stage/battle_unit_hit_reaction_controller.h"
#include "battle/stage/battle_units_controller.h"
#include "battle/stage/battle_world_controller.h"
#include "engine/core/strings.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "home/model/title_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {

namespace {

constexpr float END_SNAPSHOT_FADE_S = 3.0f;
constexpr float EXIT_SNAPSHOT_FADE_S = 0.4f;

// Each named graphics setting gets its own event, so that frame rates from different settings are
// not mixed; any other value falls back to the plain prefix.
std::string FramerateEventName() {
    switch (GraphicsSettings::Current()) {
        case Serverproto::HIGH_GRAPHICS_SETTING:
            return "fps_high_";
        case Serverproto::MEDIUM_GRAPHICS_SETTING:
            return "fps_mid_";
        case Serverproto::LOW_GRAPHICS_SETTING:
            return "fps_low_";
        default:
            return "fps_";
    }
}

}  // namespace

void BattleHandler::Initialize(const Ref<GameStateTransitionContext>& context, Action success,
                               Action failure) {
    _context = Cast<ABattleGameState::ATransitionContext>(context);
    // Kept beyond loading, because GiveUpStoppedBattle needs the same way out when the engine
    // stops in mid-battle.
    _giveUp = failure;
    // Must exist before the units controller is initialized with it and before LoadAssets makes it
    // active.
    _contentScene = Scene::Create("Battle Content");
    _dispatch->Register(this);
    _catchup->Initialize();
    _connectionWatch->Initialize();

    _battleEnvController->Initialize();
    _battleCinematicController->Initialize();
    _cameraShakeController->Initialize();
    _unitsController->Initialize(_contentScene);
    _unitHitReactionController->Initialize();
    _castController->Initialize();
    _effectsController->Initialize();
    _autoBattleController->Initialize();
    _battleTelemetryCollector->Initialize();
    _abilityCameraManager->Initialize();

    // Set before the engine is initialized, so that the handler is in place for whatever the
    // engine reports from then on.
    _battle->SetBattleMessageHandler(this);
    _telemetryUtility->SetTelemetrySource(this);
    // Reads the stored preference by running the handler for its change. A default action is
    // enough, as the handler takes only the key from it.
    HandleDispatchAction(DBattleAbilityCamerasSettingChangedAction{});
    _battle->Initialize({Weak{this}, [this, success, failure](bool isReady) {
                             if (isReady) {
                                 LoadAssets(success);
                             } else {
                                 LogError("Failed to init battle lib");
                                 failure();
                             }
                         }});
}

// Needs a ready engine, because the lists of assets come from it. If Shutdown comes while the jobs
// run, `loaded` is not called.
void BattleHandler::LoadAssets(Action loaded) {
    const std::optional<int32_t> firstEncounter = _battle->GetFirstEncounterIndex();
    // Set before the jobs run, because LoadEnvironment picks its assets by this index. A battle
    // without a first encounter uses index 0 and leaves the verticality untouched.
    _battle->CurrentEncounterIndex = firstEncounter.value_or(0);
    _battlePlayerHandController->Initialize(_battle->GetLocalPlayer());
    if (firstEncounter) {
        _battleEnvController->SetVerticality(_battle->GetEncounter(*firstEncounter)->verticality());
    }

    // The battle's loads are asked for from its content scene, so that what they make lands there and not in
    // an environment scene that a later change of environment unloads.
    Scene::SetActive(_contentScene);
    const auto jobs = New<AsyncJobExecutor>();
    const auto add = [&](auto work) { jobs->Add({Weak{this}, work}); };
    add(&BattleHandler::LoadEnvironment);
    add([this](Action done) { _battleCinematicController->LoadAssets(_battle->GetCinematicAssets(), done); });
    add([this](Action done) { _unitsController->LoadAssets(_battle->GetUnitAssets(), done); });
    add([this](Action done) { _effectsController->LoadAssets(_battle->GetEffectVisualIds(), done); });
    add([this](Action done) {
        _battlePlayerHandController->LoadAssets(_battle->GetLocalPlayerAbilities(), done);
    });
    add([this](Action done) { _worldController->Initialize(done); });
    add([this](Action done) { _messageController->Initialize(done); });
    jobs->Execute({Weak{this}, [this, loaded] {
                       if (!_isShutdown) {
                           loaded();
                       }
                   }});
}

void BattleHandler::LoadEnvironment(Action loaded) {
    const std::vector<std::string> assets = _battle->GetEnvironmentAssets(_battle->CurrentEncounterIndex);
    _dispatch->Dispatch(DSetLogMetadataAction{"battle_env", Strings::Join(assets, ",")});
    _battleEnvController->LoadAssets(assets, {Weak{this}, [this, loaded] {
                                                  // Loading an environment can change the active
                                                  // scene, so the content scene is made active again
                                                  // for what is created next. After Shutdown that
                                                  // scene is already being unloaded and is left alone.
                                                  if (!_isShutdown) {
                                                      Scene::SetActive(_contentScene);
                                                  }
                                                  // Called after Shutdown too, so that the job still
                                                  // reports its end; the callback given to Execute
                                                  // decides whether the battle goes on.
                                                  loaded();
                                              }});
}

void BattleHandler::HandleDispatchAction(DBattleViewControllerAction) {
    // The clock is reset before the engine begins, and ticking is allowed only after that, so the
    // first tick finds a begun battle with its clock started from zero.
    Chronos::SetBattleClockS(0.0f);
    _battle->Begin();
    _battleRunning = true;
    // The id is kept because Shutdown must end this request.
    _battleSpeedTimeScale =
        Chronos::BeginTimeScale(_battleConfig->DefaultTimeScale, Chronos::DEFAULT_BATTLE_TIME_SCALE_PRIORITY);
    if (_context) {
        _context->LoadingTimer.Stop();
    }
    // Info can only come from a context, so `_context` is not null inside this branch. The cast
    // drops the fraction: a load of 7.9 seconds is logged as 7.
    if (const Ref<TelemetryInfo> info = GetTelemetryInfo()) {
        const auto loadingS = static_cast<int64_t>(_context->LoadingTimer.Elapsed().TotalSeconds());
        LogInfo("Battle Load Time: {0}s", loadingS);
        LogProgress("BATTLE_START", info->St3, loadingS, info->BaseData);
    }
}

void BattleHandler::HandleDispatchAction(DBattleBeginAction) {
    HideScrims();
}

void BattleHandler::HideScrims() {
    // The exchange returns the old value, so only the first call gets past this point and a
    // repeated begin action changes nothing.
    if (std::exchange(_hidScrims, true)) {
        return;
    }
    using StateChanged = DBattleAutoBattleStateChangedAction;
    _dispatch->Dispatch(DHideTitleViewAction{});
    // The battle's start ends with it, and the cover of the way in goes.
    _dispatch->Dispatch(DBattleShownAction{});
    // Announces the auto-battle state and speed as if both had just changed, so that listeners
    // start from the controller's present values.
    _dispatch->Dispatch(StateChanged{
        StateChanged::EnabledChanged | StateChanged::LocalPlayerSpeedChanged | StateChanged::Ramp,
        _autoBattleController->AutoBattleEnabled(), _autoBattleController->Speed()});
}

void BattleHandler::TickUpdate() {
    // Before the battle begins nothing is ticked, the exit countdown included.
    if (!_battleRunning) {
        return;
    }
    _battle->Update();
    // Asked after the update, because the update itself can stop the engine, and the controllers
    // are not to be ticked against a stopped battle.
    if (!_battle->IsShutdown()) {
        TickControllers();
        _connectionWatch->TickUpdate();
    } else if (!_battleHasEnded && !_isShutdown) {
        // Not when the update itself has left the battle, as a remote one does when its socket drops.
        GiveUpStoppedBattle();
    }
    // Stands outside the branches above, so that an exit already asked for is still carried out
    // once the engine has stopped.
    TickExit();
    if (_trackFramerate) {
        ++_frameCounter;
        // Unscaled time, so that a faster, slower or frozen battle does not distort the average
        // frame rate.
        _totalBattleTime += Chronos::UnscaledDeltaTimeS();
    }
}

// The engine has stopped by itself, after a fatal error of its own, and no end will come. Left alone, the
// battle would stand still for good in every mode that has no quit; so it is given up like one that fails to
// start.
void BattleHandler::GiveUpStoppedBattle() {
    // Set before the callback, so that the next tick does not give up again and a late end or quit
    // is ignored.
    _battleHasEnded = true;
    LogError("The battle engine stopped before the battle ended");
    _giveUp.CallOnce();
}

void BattleHandler::TickControllers() {
    _unitsController->TickUpdate();
    _unitHitReactionController->TickUpdate();
    _effectsController->TickUpdate();
    // The second pass over the units comes after the hit reactions and effects, so it works with
    // what they did in this same tick.
    _unitsController->UnitVisualTickUpdate();
    _castController->TickUpdate();
    _worldController->TickUpdate();
    _battleEnvController->TickUpdate();
    _battleCinematicController->TickUpdate();
    _battlePlayerHandController->TickUpdate();
    _autoBattleController->TickUpdate();
    _messageController->TickUpdate();
}

void BattleHandler::HandleBattleEnd(const BattleUpdate::BattleEnded& battleEnded) {
    // Drops a second end, and also an end that arrives after a quit or after the engine was given
    // up.
    if (std::exchange(_battleHasEnded, true)) {
        return;
    }
    LogInfo("Battle end, winning team: {0}", battleEnded.winning_team());
    LogFramerate();
    // A battle on the battle server stays rejoinable until its result is answered: its end handler forgets
    // it.
    if (dynamic_cast<BattleLib::RemoteBattle*>(_battle.Get()) == nullptr) {
        _mpRecovery->ClearRecoveryData();
    }

    const bool victory = battleEnded.winning_team() == _battle->PlayerTeamId();
    // Victory and its display are separate. If team 2 wins against a player of team 1 and
    // PlayVictoryOnDefeat is set, `victory` is false but `showVictory` is true: team 2 celebrates,
    // while the dispatched action still reports a defeat.
    const bool showVictory = victory || _battleConfig->PlayVictoryOnDefeat;
    const bool playingCinematic = showVictory && _battleCinematicController->HasBattleEndedCinematic() &&
                                  !_battle->IsSkippingExitCinematic();
    // The message is shared into the callback because a cinematic may call it long after
    // `battleEnded` has gone out of scope.
    const Action report{Weak{this},
                        [this, ended = Share(battleEnded)] { _battleEndHandler->HandleBattleEnd(ended); }};
    _dispatch->Dispatch(DBattleEndedAction{victory, playingCinematic});
    _dispatch->Dispatch(DAudioSnapshotAction{"PostEnv", END_SNAPSHOT_FADE_S});
    if (playingCinematic) {
        // The cinematic takes over the report, so the mode hears of the end through it and not at
        // the bottom of this method.
        _battleCinematicController->PlayBattleEndedCinematic(report, victory);
    } else if (showVictory) {
        _battleEnvController->PlayVictory();
        _unitsController->EndDeathVisuals();
        _unitsController->PlayVictory(battleEnded.winning_team());
    }

    if (const Ref<TelemetryInfo> info = GetTelemetryInfo()) {
        OrderedMap<std::string, Any> data = info->BaseData;
        data["abilities"] = _battleTelemetryCollector->GetUsedAbilitiesData();
        LogProgress("SNAPSHOT", "SUMMARY_" + info->St3, _battleTelemetryCollector->GetTotalUsedAbilityCount(),
                    data);
    }
    // Comes last, since the report hands control to the mode's end handler, which may ask to leave
    // the battle. The summary above is sent before that, cinematic or not.
    if (!playingCinematic) {
        report();
    }
}

void BattleHandler::HandleBattleQuit() {
    if (std::exchange(_battleHasEnded, true)) {
        return;
    }
    LogInfo("Battle quit");
    // Unlike an end, a quit forgets the rejoinable battle at once, whether or not it ran on the
    // battle server.
    _mpRecovery->ClearRecoveryData();
    // Holds battle time at zero while the mode deals with the quit; ExitBattle ends the request.
    _battleQuitTimeScaleId = Chronos::BeginTimeScale(0.0f, Chronos::BATTLE_QUIT_TIME_SCALE_PRIORITY);
    _dispatch->Dispatch(DBattleEndedAction{});
    _battleEndHandler->HandleBattleQuit();
}

void BattleHandler::ExitBattle(Type state, bool delay, const Ref<ITransitionContext>& context) {
    // Later requests are dropped whole: they change neither the target state nor the remaining
    // delay.
    if (std::exchange(_isExiting, true)) {
        return;
    }
    // Ends the freeze of a quit. After a normal end the id is 0, which stands for no request.
    Chronos::EndTimeScale(std::exchange(_battleQuitTimeScaleId, 0));
    // Only stored here. The state changes from TickExit, not in the middle of the caller's work.
    _pendingExit = PendingExit{delay ? EXIT_DELAY_S : 0.0f, state, context};
}

void BattleHandler::TickExit() {
    // The subtraction happens within the test, once per tick. With 3 seconds and ticks of 0.5, the
    // sixth tick reaches 0 and leaves; with no delay the first test already passes.
    if (!_pendingExit || (_pendingExit->DelayS -= Chronos::UnscaledDeltaTimeS()) > 0.0f) {
        return;
    }
    // Taken out before the state is entered, so the request cannot run twice, and a Shutdown that
    // resets `_pendingExit` does not touch the copy in use.
    const PendingExit exit = *std::exchange(_pendingExit, std::nullopt);
    _dispatch->Dispatch(DAudioSnapshotAction{"Main", EXIT_SNAPSHOT_FADE_S});
    _battleStateTransitionController->EnterState(exit.State, exit.Context);
}

void BattleHandler::Shutdown() {
    // Raised first, so that whatever the steps below set off already sees the handler as shut
    // down.
    _isShutdown = true;
    _context = nullptr;
    _pendingExit.reset();
    // Dropped so that nothing can call back into the game state's failure path from here on.
    _giveUp = nullptr;
    Chronos::EndTimeScale(std::exchange(_battleSpeedTimeScale, 0));
    _dispatch->Unregister(this);
    _catchup->Shutdown();

    _castController->Shutdown();
    _cameraShakeController->Shutdown();
    _battleCinematicController->Shutdown();
    _unitsController->Shutdown();
    _unitHitReactionController->Shutdown();
    _effectsController->Shutdown();
    _autoBattleController->Shutdown();
    _battlePlayerHandController->Shutdown();
    _battleTelemetryCollector->Shutdown();
    _abilityCameraManager->Shutdown();
    _battle->Shutdown();
    _worldController->Shutdown();
    _messageController->Shutdown();
    _telemetryUtility->ClearTelemetrySource(this);
    // Unloaded only after the units controller, which was given this scene, has shut down.
    _contentScene->UnloadAsync();
    _battleEnvController->Shutdown();
}

int32_t BattleHandler::CurrentEncounterIndex() const {
    // After Shutdown the engine is not asked any more and the index reads as 0.
    return _isShutdown ? 0 : _battle->CurrentEncounterIndex;
}

void BattleHandler::HandleDispatchAction(DBattleAbilityCamerasSettingChangedAction action) {
    // With nothing stored, ability cameras count as enabled.
    _abilityCamerasEnabled = _sharedPrefs->GetBool(action.PREF_KEY, true);
}

void BattleHandler::HandleDispatchAction(DBattleSetAbilityCamerasDisableAction action) {
    // Kept apart from the player's preference, so that lifting the ban brings back what the player
    // chose.
    _abilityCameraForceDisabled = action.ForceDisableAbilityCamera;
}

void BattleHandler::HandleDispatchAction(DShowBattleTransitionScrimAction action) {
    _battleStateTransitionController->Show(action.Shown);
}

void BattleHandler::HandleDispatchAction(DHideBattleTransitionScrimAction) {
    _battleStateTransitionController->Uncover();
}

void BattleHandler::HandleDispatchAction(DBattleChoiceDecidedAction action) {
    // Only the telemetry depends on the info; the engine must hear the choice in either case.
    if (GetTelemetryInfo()) {
        LogProgress("BATTLE_CHOICE", "RAID", action.Accepted ? 1 : 0,
                    {{"ITEM", std::to_string(action.ChoiceId)},
                     {"ITEM_CATEGORY", "CHOICE"},
                     {"CLUB_ID", _playerDc->Player()->club_id()}});
    }
    _battle->BattleChoiceDecided(action.ChoiceId, action.Accepted);
}

Ref<TelemetryInfo> BattleHandler::GetTelemetryInfo() const {
    // Null without a context, which is also the case after Shutdown, so callers have to test the
    // result.
    return _context ? _context->TelemetryInfo : nullptr;
}

void BattleHandler::LogProgress(std::string st2, std::string st3, int64_t value,
                                OrderedMap<std::string, Any> data) {
    // Dereferenced without a test: each caller has checked GetTelemetryInfo first.
    const TelemetryInfo& info = *GetTelemetryInfo();
    _dispatch->Dispatch(DKelvoSdkLogEventAction{info.RefId, info.Name, "PROG", std::move(st2), std::move(st3),
                                                value, std::move(data)});
}

void BattleHandler::LogFramerate() {
    // Guards the division when no time was counted; then nothing is logged. 1800 frames over 60
    // seconds give an average of 30.
    if (_totalBattleTime > 0.0f) {
        const float framerate = static_cast<float>(_frameCounter) / _totalBattleTime;
        _cloudServicesController->LogEvent(FramerateEventName(), "fps", framerate);
        LogInfo("avg fps: {0}", framerate);
    }
}

}  // namespace Taviolo
