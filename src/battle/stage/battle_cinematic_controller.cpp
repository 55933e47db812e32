/*
 * Plays battle cinematics one after another from a queue whose head is the entry being played.
 * Battle messages and direct calls queue entries with a callback, TryPlayNextCinematic starts the
 * head, TickUpdate polls for its end, and FinishHeadEntry removes it, runs the callback and
 * announces the end. Those callbacks let the battle go on, so an entry that cannot play is
 * finished on the spot instead of being discarded. A cinematic may also hold its last frame, and
 * then stays visible beside the queue until the next request or a change of environment.
 * LoadAssets has to finish before cinematics that come from assets can play.
 */
#include "battle/stage/battle_cinematic_controller.h"

#include "battle/cinematics/battle_cinematic_view_flags.h"
#include "battle/cinematics/battle_focus_cinematic.h"
#include "battle/cinematics/battle_intro_cinematic.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_environment_controller.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/core/lists.h"
#include "framework/assets/asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "units/presentation/unit_visual_sequencer.h"
#include "units/presentation/unit_visual_sequencer_factory.h"

namespace Taviolo {

namespace {

/// What a focus cinematic says about its unit.
std::pair<std::string, std::string> GetTitleAndSubtitle(LocalizationManager& lm, const BattleUnit& unit,
                                                        BattleCinematic::FocusType focusType) {
    const std::string name = lm.Localize(unit.UnitData()->name_key());
    if (focusType == BattleCinematic::FocusType::CpuAlly) {
        // The title text takes the unit's name as its argument. The subtitle may be absent from
        // the texts and is then left empty.
        return {lm.Localize("PROTECT_GAME_MODE_INTRO_TITLE", name),
                lm.LocalizeOrNull("PROTECT_GAME_MODE_INTRO_SUBTITLE").value_or("")};
    }
    return {name, lm.Localize(unit.UnitData()->subtitle_key())};
}

void CallIfSet(const Action& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

void BattleCinematicController::Initialize() {
    _dispatch->Register(this);
    _viewFlags = New<BattleCinematicViewFlags>(_sharedPrefs);
}

void BattleCinematicController::LoadAssets(const std::vector<std::string>& cinematicAssets, Action finished) {
    // With nothing to load, the callback runs before this method returns. _assets is then not set
    // here, which PlayLoadedCinematic allows for, and the sequencer factory is not initialized.
    if (cinematicAssets.empty()) {
        finished();
        return;
    }
    const auto executor = New<AsyncJobExecutor>();
    executor->Add({this, [this, cinematicAssets](Action done) {
                       _assetRegistry->GetAssets(cinematicAssets,
                                                 {this, [this, done](const Ref<AssetCollection>& assets) {
                                                      // The job reports itself done after the assets are
                                                      // stored, so `finished` does not run ahead of them.
                                                      KeepAssets(assets);
                                                      done();
                                                  }});
                   }});
    executor->Add({this, [this](Action done) {
                       _unitVisualSequencerFactory->Initialize(done, &Scope(),
                                                               {UnitVisualSequencerType::BossIntro});
                   }});
    executor->Execute(finished);
}

void BattleCinematicController::KeepAssets(const Ref<AssetCollection>& assets) {
    _assets = assets;
    for (const Ref<AssetHandle>& handle : assets->GetAssetHandles()) {
        if (const Ref<SceneObject> object = handle->GetAsset<SceneObject>()) {
            // Loaded objects stay switched off until KickOffCinematic activates the one to play.
            object->SetActive(false);
        }
    }
}

void BattleCinematicController::Shutdown() {
    _dispatch->Unregister(this);
    _assets = nullptr;
    if (const Ref<ABattleCinematic> cinematic = std::exchange(_currentCinematic, nullptr)) {
        cinematic->ClearUnits();
    }
    // Entries still waiting are dropped here without their callbacks being run.
    _cinematics.clear();
    _assetRegistry->Unload();
    _unitVisualSequencerFactory->Shutdown();
    // The list is emptied before the sequencers are removed, so the member holds none of them
    // while that happens.
    for (Ref<UnitVisualSequencer>& sequencer : std::exchange(_bossIntroSequencers, {})) {
        if (sequencer) {
            UnitVisualSequencer::Remove(sequencer);
        } else {
            LogWarning(
                "boss intro cinematic already destroyed prior to shutdown, but still in sequencers list");
        }
    }
}

void BattleCinematicController::TickUpdate() {
    TickBossIntroSequencers();
    // The end of a cinematic is noticed by polling, so the queue does not move past a playing one
    // unless this is ticked.
    if (_currentCinematic && _currentCinematic->IsFinished()) {
        OnCinematicFinished();
    }
}

// --- What is played when

void BattleCinematicController::HandleDispatchAction(DBattleEncounterAction action) {
    if (action.ActionType != DBattleEncounterAction::Type::Started) {
        return;
    }
    if (auto* state = Lists::ValueOrNull(_introCinematicReadyStates, action.EncounterIndex)) {
        state->EncounterStarted = true;
    }
    PlayIntroCinematicForEncounter(action.EncounterIndex);
}

void BattleCinematicController::HandleDispatchAction(DBattleEnvironmentChangedAction action) {
    // Forced, because the last frame of the previous stage must not stay over the new one, even if
    // its cinematic has not finished.
    StopHoldingCinematic(true);
    if (auto* state = Lists::ValueOrNull(_introCinematicReadyStates, action.NewEnvironmentIndex)) {
        state->EnvironmentLoaded = true;
    }
    PlayIntroCinematicForEncounter(action.NewEnvironmentIndex);
}

void BattleCinematicController::PlayIntroCinematicForEncounter(int32_t encounterIndex) {
    const auto* state = Lists::ValueOrNull(_introCinematicReadyStates, encounterIndex);
    // An encounter entered through LeaveEncounter has a state and waits for both its start and its
    // environment, in either order. After encounter 0, the start of encounter 1 sets one flag and
    // returns here, and the environment's arrival sets the other and goes on. An encounter without
    // a state does not wait.
    if (state != nullptr && !(state->EncounterStarted && state->EnvironmentLoaded)) {
        return;
    }
    // The next stage has loaded behind the cover of its change.
    _dispatch->Dispatch(DHideBattleTransitionScrimAction{});

    const std::string entry = _battle->GetEntryCinematicForEncounter(encounterIndex);
    const Ref<BattleIntroCinematic>& environmentIntro = _battleEnvironmentController->IntroCinematic();
    // The boss entry is queued from the intro's callback, which puts it after the intro, or runs
    // it at once when there is no intro to play.
    const Action finished{this, [this, encounterIndex] { PlayBossCinematicForEncounter(encounterIndex); }};
    // The environment's own intro is used when the battle names no entry cinematic for the
    // encounter. A named one takes precedence, and if it has been viewed already in a battle that
    // shows cinematics once, neither plays.
    if (_battle->HasEnvironment(encounterIndex) && entry.empty() && environmentIntro) {
        QueueCinematic({"", CinematicType::Intro, finished, environmentIntro});
    } else if (GetCanPlayEncounterCinematic(encounterIndex, entry)) {
        QueueCinematic({entry, CinematicType::Intro, finished});
    } else {
        // Also when the environment has failed to load: the engine must not wait for ever.
        finished();
    }
}

void BattleCinematicController::PlayBossCinematicForEncounter(int32_t encounterIndex) {
    // Queued even when the encounter has no boss cinematic. The empty name makes the entry finish
    // without playing, and its callback still reports to the battle.
    QueueCinematic(
        {_battle->GetBossCinematicForEncounter(encounterIndex),
         CinematicType::Boss,
         {this, [this, encounterIndex] { _battle->PlayerCinematicDone(ByteId(encounterIndex)); }}});
}

void BattleCinematicController::PlayExitCinematicForEncounter(uint32_t encounterIndex) {
    const auto index = static_cast<int32_t>(encounterIndex);
    const std::string name = _battle->GetExitCinematicForEncounter(index);
    if (GetCanPlayEncounterCinematic(index, name)) {
        QueueCinematic(
            {name, CinematicType::EncounterEnded, {this, [this, index] { LeaveEncounter(index); }}});
    } else {
        LeaveEncounter(index);
    }
}

void BattleCinematicController::LeaveEncounter(int32_t encounterIndex) {
    const Action report{this, [this, encounterIndex] {
                            _battle->EncounterExitCinematicFinished(ByteId(encounterIndex));
                            _battle->PlayerCinematicDone(ByteId(encounterIndex));
                        }};
    // An unknown encounter, or one with no environment after it, reports at once. Otherwise the
    // report travels with the request to change the environment, so leaving encounter 0 for
    // environment 1 hands it over to whoever makes the change.
    if (!_battle->GetEncounter(encounterIndex) || !_battle->HasEnvironment(encounterIndex + 1)) {
        report();
        return;
    }
    // Written before the dispatch, so that the state exists if the change is announced while the
    // request is being handled. The assignment also clears flags left by an earlier visit.
    _introCinematicReadyStates[encounterIndex + 1] = {};
    _dispatch->Dispatch(DBattleChangeEnvironmentRequestAction{encounterIndex + 1, report});
}

bool BattleCinematicController::GetCanPlayEncounterCinematic(int32_t encounterIndex,
                                                             const std::string& assetName) const {
    if (!_battle->GetEncounter(encounterIndex) || assetName.empty()) {
        return false;
    }
    // Views are looked up per battle definition and asset name, so the same cinematic counts as
    // new in another battle. Without the view-once setting the record is not consulted.
    return !_battle->ViewCinematicsOnce() ||
           !_viewFlags->GetHasCinematicAssetBeenViewed(std::to_string(_battle->BattleDefId()), assetName);
}

void BattleCinematicController::PlayEventCinematic(uint32_t eventIndex, Action finished) {
    // A bad index still answers the caller, who would otherwise go on waiting.
    if (!GetCanPlayEventCinematic(eventIndex)) {
        CallIfSet(finished);
        return;
    }
    // The battle handler, which the engine asked for the cinematic, answers it once in `finished`, also when
    // the cinematic cannot play. A second answer from here could reach the engine on its own, should the
    // engine's worker read the slot between the two.
    const Action complete{this, [finished] { CallIfSet(finished); }};
    // Like the battle's last, it holds its final frame and leaves the HUD hidden.
    QueueCinematic({_battle->EventCinematics()[eventIndex], CinematicType::BattleEnded, complete});
}

bool BattleCinematicController::GetCanPlayEventCinematic(uint32_t eventIndex) const {
    // With two event cinematics, indexes 0 and 1 pass, and 2 is logged and refused.
    if (eventIndex < _battle->EventCinematics().size()) {
        return true;
    }
    LogWarning("Event Cinematic index {0} is out of bounds of data array!", eventIndex);
    return false;
}

bool BattleCinematicController::HasBattleEndedCinematic() const {
    return !_battle->ExitCinematicOverride().empty();
}

void BattleCinematicController::PlayBattleEndedCinematic(Action finished, bool wasVictory) {
    // A defeat queues an empty name, so nothing plays, but `finished` still runs in its turn
    // behind the entries already waiting.
    QueueCinematic(
        {wasVictory ? _battle->ExitCinematicOverride() : "", CinematicType::BattleEnded, finished});
}

// --- The queue

void BattleCinematicController::QueueCinematic(QueuedCinematic entry) {
    // Only a second call for the same environment intro is dropped. Asset entries always queue: a boss entry
    // comes while its intro still heads the queue, and the engine waits for the report that it brings.
    if (entry.IntroCinematic && !_cinematics.empty() &&
        _cinematics.back().IntroCinematic == entry.IntroCinematic) {
        return;
    }
    _cinematics.push_back(std::move(entry));
    TryPlayNextCinematic();
}

void BattleCinematicController::TryPlayNextCinematic() {
    StopHoldingCinematic(false);
    // Entries that cannot play are finished one by one until one starts or none is left. A
    // callback may queue more and so enter this method again, and because the condition is read
    // afresh, a cinematic started in there ends this loop too.
    while (!_currentCinematic && !_cinematics.empty()) {
        if (!PlayLoadedCinematic(_cinematics.front())) {
            FinishHeadEntry();
        }
    }
}

// Returns false when nothing was started, which tells the caller to finish the entry. The entry is
// taken by value, so changes to the queue during the start cannot touch it.
bool BattleCinematicController::PlayLoadedCinematic(QueuedCinematic entry) {
    if (entry.IntroCinematic) {
        KickOffCinematic(entry.IntroCinematic, CinematicType::Intro);
        return true;
    }
    if (entry.AssetName.empty()) {
        return false;
    }

    // A missing collection, a missing asset, an object of another kind and an object without the
    // component all end in the one error below.
    const Ref<AssetHandle> handle = _assets ? _assets->Get(entry.AssetName) : nullptr;
    const Ref<SceneObject> object = handle ? handle->GetAsset<SceneObject>() : nullptr;
    const Ref<ABattleCinematic> cinematic = object ? object->GetComponent<ABattleCinematic>() : nullptr;
    if (!cinematic) {
        LogError("Failed to get cinematic from asset: {0}", entry.AssetName);
        return false;
    }
    // Dependencies are injected before the cinematic is asked for its focus unit or played.
    object->InjectFrom(Scope());

    const bool needsFocus =
        entry.CinematicType == CinematicType::Boss || entry.CinematicType == CinematicType::Event;
    // Boss and event entries are about one unit. If the cinematic is of another class or finds no
    // such unit, the entry is skipped.
    if (needsFocus && !FocusCinematic(Cast<BattleCinematic>(cinematic), entry.AssetName)) {
        return false;
    }
    // Kept beside the cinematic so that PutAway can return it to the collection. An environment's
    // own intro has no handle.
    _currentCinematicAssetHandle = handle;
    KickOffCinematic(cinematic, entry.CinematicType);
    return true;
}

bool BattleCinematicController::FocusCinematic(const Ref<BattleCinematic>& cinematic,
                                               const std::string& assetName) {
    if (!cinematic) {
        return false;
    }
    const Ref<BattleUnit> unit = cinematic->GetFocusUnit(_battle->PlayerId(), _battle->PlayerTeamId());
    if (!unit) {
        LogWarning("Cinematic [{0}] failed to locate focus unit for FocusType [{1}]", assetName,
                   cinematic->FocusOn());
        return false;
    }
    cinematic->SetFocusUnit(*unit);

    // A sequencer that cannot be created costs just the boss's own entrance, and the cinematic
    // plays without it.
    if (cinematic->NeedsBossIntroUnitVisualSequencer()) {
        if (const auto sequencer = _unitVisualSequencerFactory->InstantiateVisualSequencer(
                UnitVisualSequencerType::BossIntro, unit->GetSceneObject()->GetTransform())) {
            _bossIntroSequencers.push_back(sequencer);
            cinematic->SetBossIntroUnitVisualSequencer(sequencer);
        } else {
            LogWarning("Cinematic [{0}] failed to create BossIntro UnitVisualSequencer", assetName);
        }
    }

    const auto [title, subtitle] = GetTitleAndSubtitle(*_lm, *unit, cinematic->FocusOn());
    cinematic->SetText(title, subtitle);
    return true;
}

void BattleCinematicController::KickOffCinematic(const Ref<ABattleCinematic>& cinematic, CinematicType type) {
    // Set before the messages below go out, so that a request made in answer to them waits in the
    // queue instead of starting a second cinematic.
    _currentCinematic = cinematic;
    ABattleCinematic::Units friendlies;
    ABattleCinematic::Units enemies;
    // Whoever is not on the player's team counts as an enemy, units of any further team included.
    for (const Ref<BattleUnit>& unit : _battleUnitsController->GetUnits()) {
        (unit->TeamId() == _battle->PlayerTeamId() ? friendlies : enemies).push_back(unit);
    }
    cinematic->SetUnits(friendlies, enemies);
    cinematic->GetSceneObject()->SetActive(true);
    cinematic->Play();

    _dispatch->Dispatch(DAudioMusicEventPlayAction{cinematic->CinematicMusicClip()});
    _dispatch->Dispatch(DAudioEventPlayAction{cinematic->CinematicStingerClip()});
    _dispatch->Dispatch(DAudioEventPlayAction{cinematic->CinematicCharacterClip()});
    _dispatch->Dispatch(DBattleCinematicAction{DBattleCinematicAction::Type::Started, type, false});
    // These two kinds leave their final picture standing, which OnCinematicFinished then moves to
    // the holding slot.
    if (type == CinematicType::EncounterEnded || type == CinematicType::BattleEnded) {
        cinematic->HoldLastFrame();
    }
}

void BattleCinematicController::OnCinematicFinished() {
    const Ref<ABattleCinematic> cinematic = _currentCinematic;
    // A view is recorded at the end, so a cinematic cut off by Shutdown does not count as seen.
    if (_battle->ViewCinematicsOnce()) {
        _viewFlags->SetViewed(std::to_string(_battle->BattleDefId()), cinematic->Name());
    }
    // What the entry's callback queues waits, because this one is still current.
    FinishHeadEntry();

    _currentCinematic = nullptr;
    const Ref<AssetHandle> handle = std::exchange(_currentCinematicAssetHandle, nullptr);
    // A held cinematic keeps its object active and its asset handle until StopHoldingCinematic
    // lets go of it.
    if (cinematic->IsHoldingCinematic()) {
        _holdingCinematic = cinematic;
        _holdingCinematicAssetHandle = handle;
    } else {
        PutAway(cinematic, handle);
    }
    // Also after one that holds its last frame: what was asked for while it played would otherwise wait for
    // the next request, and the engine with it.
    if (!_cinematics.empty()) {
        // TryPlayNextCinematic releases a held frame first, so calling it with nothing waiting
        // would drop the picture that was just kept.
        TryPlayNextCinematic();
    }
}

void BattleCinematicController::FinishHeadEntry() {
    const QueuedCinematic entry = _cinematics.front();
    // Removed before the callback runs, as the callback may queue entries, and the queue would
    // otherwise still begin with the finished one.
    _cinematics.pop_front();
    CallIfSet(entry.Finished);
    // Read after the callback, so that what it queued counts. When an intro's callback queues the
    // boss entry, the HUD stays hidden between the two and returns after the boss, if nothing else
    // waits. After a BattleEnded entry it stays hidden in any case.
    const bool showHud = _cinematics.empty() && entry.CinematicType != CinematicType::BattleEnded;
    _dispatch->Dispatch(
        DBattleCinematicAction{DBattleCinematicAction::Type::Ended, entry.CinematicType, showHud});
}

void BattleCinematicController::StopHoldingCinematic(bool forceUnload) {
    const Ref<ABattleCinematic> cinematic = std::exchange(_holdingCinematic, nullptr);
    const Ref<AssetHandle> handle = std::exchange(_holdingCinematicAssetHandle, nullptr);
    if (!cinematic) {
        return;
    }
    cinematic->StopHoldingLastFrame();
    if (cinematic->IsFinished() || forceUnload) {
        PutAway(cinematic, handle);
    }
}

void BattleCinematicController::PutAway(const Ref<ABattleCinematic>& cinematic,
                                        const Ref<AssetHandle>& handle) {
    cinematic->GetSceneObject()->SetActive(false);
    // There is nothing to return for an environment's own intro, nor once Shutdown has dropped the
    // collection.
    if (handle && _assets) {
        _assets->Return(handle);
    }
}

// --- The bosses' own entrances

void BattleCinematicController::TickBossIntroSequencers() {
    // Runs backwards so that erasing skips nothing: with three entries, erasing index 1 moves the
    // last one down to a place already visited. The index is signed, so an empty list starts at -1
    // and ends at once.
    for (int i = static_cast<int>(_bossIntroSequencers.size()) - 1; i >= 0; --i) {
        Ref<UnitVisualSequencer> sequencer = _bossIntroSequencers[i];
        if (!sequencer) {
            LogWarning("boss intro cinematic already destroyed, but still in sequencers list");
            _bossIntroSequencers.erase(_bossIntroSequencers.begin() + i);
        } else if (sequencer->IsPlaying()) {
            sequencer->TickUpdate(Chronos::BattleDeltaTimeS());
            // Asked again because the tick may have ended it. One that has not begun yet fails the
            // test above and stays in the list until its cinematic starts it.
            if (!sequencer->IsPlaying()) {
                UnitVisualSequencer::Remove(sequencer);
                _bossIntroSequencers.erase(_bossIntroSequencers.begin() + i);
            }
        }
    }
}

void BattleCinematicController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    if (action.Action != DBattleUnitsControllerAction::ActionType::Release ||
        !action.BattleUnit->GetSceneObject()) {
        return;
    }
    // They go with the unit's model.
    const Ref<Transform> model = action.BattleUnit->GetSceneObject()->GetTransform();
    // These are taken off the list without a call to Remove. Left in, they would be reported by
    // the next tick as already destroyed.
    std::erase_if(_bossIntroSequencers, [&](const Ref<UnitVisualSequencer>& sequencer) {
        return sequencer && sequencer->GetTransform()->Parent() == model;
    });
}

}  // namespace Taviolo
