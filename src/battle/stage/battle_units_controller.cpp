/*
 * Keeps the units on the battle's stage from spawn until they go back to the pool. LoadAssets has
 * to finish before Spawn, which clones the loaded templates. The engine's results arrive through
 * the setters and dispatch handlers and act on the units in _units. TickUpdate watches the battle
 * clock: a unit that is due moves from _units to the dying or fleeing list, plays its visual there
 * and is released once it is dead. The same tick slows time shortly before the last enemy falls.
 */
#include "battle/stage/battle_units_controller.h"

#include <limits>

#include "battle/model/battle_bar_actions.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_unit_hit_reaction_controller.h"
#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "framework/assets/asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "units/presentation/unit_visual_sequencer_factory.h"

namespace Taviolo {

namespace {

using Change = DBattleUnitsControllerAction::ActionType;
using Visual = UnitVisualSequencerType;

// Distances for picking a unit are given for a screen this wide; GetNearestUnitToScreenPos scales
// them to the real width.
constexpr float REFERENCE_SCREEN_WIDTH = 1920.0f;

Ref<BattleUnit> FindById(const std::vector<Ref<BattleUnit>>& units, uint32_t unitId) {
    return Lists::FindOrDefault(units,
                                [unitId](const Ref<BattleUnit>& unit) { return unit->Id() == unitId; });
}

}  // namespace

void InstallBattleUnits(Container& battleScope) {
    battleScope.Bind<Pool<BattleUnit>>(BattleLib::ABattle::MAX_UNITS);
    battleScope.Bind<BattleUnitsController>().AlsoAs<Tessark::Sequencer::IStageUnits>();
    battleScope.Bind<BattleUnitHitReactionController>();
}

void BattleUnitsController::Initialize(const Ref<Scene>& contentScene) {
    _mainCamera = Camera::Main();
    _dispatch->Register(this);
    _contentScene = contentScene;
    // Without constants the three slow-motion values stay as they are.
    if (const Gamedata::Constants* constants = _gamedataDc->GetConstants()) {
        _deathSlowMoPreDurationS = constants->DeathSlowMoPreDurationS();
        _deathSlowMoPostDurationS = constants->DeathSlowMoPostDurationS();
        _deathSlowMoTimeScale = constants->DeathSlowMoTimeScale();
    }
}

void BattleUnitsController::LoadAssets(const std::vector<std::string>& unitAssets, Action finished) {
    // The loads run one after the other: the visual sequencers, then the templates, then finished.
    // The callback holds its own copy of the asset list, so the caller's need not outlive this
    // call.
    _unitVisualSequencerFactory->Initialize(
        {Weak{this}, [this, unitAssets, finished] { LoadTemplates(unitAssets, finished); }}, &Scope(),
        {Visual::Spawn, Visual::Death, Visual::Victory, Visual::FleeBattle});
}

void BattleUnitsController::LoadTemplates(std::vector<std::string> unitAssets, Action finished) {
    // A unit whose own model cannot be had stands as the one that names none does, so that its turns can be
    // played.
    if (!Lists::Contains(unitAssets, Serverproto::FALLBACK_TEMPLATE)) {
        unitAssets.emplace_back(Serverproto::FALLBACK_TEMPLATE);
    }
    const auto keep = [this, finished](const Ref<AssetCollection>& assets) {
        _assets = assets;
        // The loaded originals are switched off because they serve just as templates; Spawn puts
        // clones on the stage.
        for (const Ref<AssetHandle>& handle : assets->GetAssetHandles()) {
            EngineUtil::SetActive(handle->GetAsset<SceneObject>(), false);
        }
        finished();
    };
    _assetRegistry->GetAssets(unitAssets, {Weak{this}, keep});
}

void BattleUnitsController::Shutdown() {
    _dispatch->Unregister(this);
    _mainCamera = nullptr;
    _currentUnit = nullptr;
    // The time scale is held by Chronos, so one still running here would go on slowing the game
    // after the battle.
    EndDeathCam();
    // The departing ones too: a polymorph's model would outlive the battle's scene.
    for (std::vector<Ref<BattleUnit>>* units : {&_units, &_dyingUnits, &_fleeingUnits}) {
        for (const Ref<BattleUnit>& unit : *units) {
            unit->Shutdown();
        }
        units->clear();
    }
    _despawnedUnits.clear();
    _unitsMarkedForFlee.clear();
    _unitVisualSequencerFactory->Shutdown();
    _assets = nullptr;
    _assetRegistry->Unload();
}

// --- Each frame

void BattleUnitsController::TickUpdate() {
    // Due units leave _units before the loop below, so an enemy whose death has just begun no
    // longer counts against the slow motion.
    StartDueDepartures(_despawnedUnits, Departure::Death);
    StartDueDepartures(_unitsMarkedForFlee, Departure::Flight);
    // The blow that will empty the enemy's side: every enemy left has a death ahead of it.
    bool deathCamAllowed = true;
    // With no enemy left this stays 0, which UpdateDeathCam takes as past once the battle clock
    // has reached 0.
    float lastKnownFutureDeathTime = 0.0f;
    for (const Ref<BattleUnit>& unit : _units) {
        unit->TickUpdate();
        if (unit->TeamId() == _battle->PlayerTeamId()) {
            continue;
        }
        // One enemy without a death ahead rules the slow motion out. At clock 10, death times of
        // 10.5 and 11 allow it and give 11; a third enemy with a death time of 0 forbids it.
        if (unit->DeathTime() <= Chronos::BattleClockS()) {
            deathCamAllowed = false;
        } else {
            lastKnownFutureDeathTime = std::max(lastKnownFutureDeathTime, unit->DeathTime());
        }
    }
    UpdateDeathCam(deathCamAllowed, lastKnownFutureDeathTime);
    TickDeparting(_dyingUnits, &BattleUnitsController::ReleaseDyingUnit);
    TickDeparting(_fleeingUnits, &BattleUnitsController::ReleaseFleeingUnit);
}

void BattleUnitsController::UnitVisualTickUpdate() {
    // Departing units are still on show while their visuals play, so they are updated too.
    for (const std::vector<Ref<BattleUnit>>* units : {&_units, &_dyingUnits, &_fleeingUnits}) {
        for (const Ref<BattleUnit>& unit : *units) {
            unit->UnitVisualTickUpdate();
        }
    }
}

void BattleUnitsController::StartDueDepartures(std::vector<uint8_t>& unitIds, Departure departure) {
    // Walking backwards lets an entry be erased without skipping one: in {3, 5, 7}, erasing 7 and
    // then 5 moves nothing still to be visited. The index is checked against the present size each
    // round, in case a listener shrinks the list.
    for (int index = static_cast<int>(unitIds.size()) - 1; IsValidIndex(unitIds, index); --index) {
        const Ref<BattleUnit> unit = FindById(_units, unitIds[index]);
        if (unit && unit->DeathTime() > Chronos::BattleClockS()) {
            continue;
        }
        // The id goes before the departure starts, so listeners do not find it still waiting. An
        // id without a unit is dropped as well, or it would be logged again each frame.
        unitIds.erase(unitIds.begin() + index);
        if (!unit) {
            LogError(departure == Departure::Death ? "Couldn't find unit that was marked for despawn"
                                                   : "Couldn't find unit that was marked for flee");
            continue;
        }
        // Its listeners still find the unit by its id.
        if (departure == Departure::Death) {
            StartDeath(unit);
        } else {
            StartFlee(unit);
        }
        Lists::Remove(_units, unit);
    }
}

// While the Despawn message is out, the unit is still in _units and not yet in _dyingUnits, so
// GetUnit finds it and GetDyingUnit does not. Once EndDeathVisuals has run, the unit gets no
// visual.
void BattleUnitsController::StartDeath(const Ref<BattleUnit>& unit) {
    if (_currentUnit && _currentUnit->Id() == unit->Id()) {
        _currentUnit = nullptr;
    }
    unit->Die(_allowDeathVisuals ? CreateVisual(Visual::Death, *unit) : nullptr);
    _dispatch->Dispatch(DBattleUnitsControllerAction{.Action = Change::Despawn, .BattleUnit = unit});
    _dyingUnits.push_back(unit);
}

// Takes the same steps as StartDeath with another visual and list, so a change to the order there
// most likely belongs here too.
void BattleUnitsController::StartFlee(const Ref<BattleUnit>& unit) {
    if (_currentUnit && _currentUnit->Id() == unit->Id()) {
        _currentUnit = nullptr;
    }
    unit->Flee(_allowDeathVisuals ? CreateVisual(Visual::FleeBattle, *unit) : nullptr);
    _dispatch->Dispatch(DBattleUnitsControllerAction{.Action = Change::Despawn, .BattleUnit = unit});
    _fleeingUnits.push_back(unit);
}

// The given release must take the unit out of this same list, or the loop would stay on it for
// ever.
void BattleUnitsController::TickDeparting(std::vector<Ref<BattleUnit>>& units,
                                          void (BattleUnitsController::*release)(const Ref<BattleUnit>&)) {
    for (size_t index = 0; index < units.size();) {
        // A copy of the reference is needed, because the release erases the entry and the next
        // unit slides into its place. For that reason the index moves on only when the unit stays.
        const Ref<BattleUnit> unit = units[index];
        unit->TickUpdate();
        if (unit->LifeState() == BattleUnit::LivingState::Dead) {
            (this->*release)(unit);
        } else {
            ++index;
        }
    }
}

void BattleUnitsController::ReleaseDyingUnit(const Ref<BattleUnit>& unit) {
    Release(_dyingUnits, unit);
}

void BattleUnitsController::ReleaseFleeingUnit(const Ref<BattleUnit>& unit) {
    Release(_fleeingUnits, unit);
}

void BattleUnitsController::Release(std::vector<Ref<BattleUnit>>& units, const Ref<BattleUnit>& unit) {
    // A unit goes back to the pool only if it was still in the list, so it cannot be returned
    // twice. The Release message goes out either way.
    if (Lists::Remove(units, unit)) {
        unit->DestroyProps();
        _battleUnitPool->Despawn(unit);
    }
    _dispatch->Dispatch(DBattleUnitsControllerAction{.Action = Change::Release, .BattleUnit = unit});
}

void BattleUnitsController::UpdateDeathCam(bool deathCamAllowed, float lastKnownFutureDeathTime) {
    if (_deathSlowMoTimeScaleId != Chronos::INVALID_TIME_SCALE_ID) {
        // The end is measured on the unscaled clock, because the battle's own clock is slowed by
        // this very effect.
        if (Chronos::UnscaledEngineClockS() >= _deathSlowMoEndTimeEngineClockS) {
            EndDeathCam();
        }
        return;
    }
    if (!deathCamAllowed) {
        return;
    }
    // The battle's clock will run slowed, so the lead is scaled.
    const float remainingS = lastKnownFutureDeathTime - Chronos::BattleClockS();
    // With a scale of 0.25 and a lead of 2 s, the effect starts when 0.5 s of battle time remain.
    // At quarter speed those last 2 real seconds, so the blow lands as the lead runs out. A death
    // already past does not start it.
    if (remainingS > 0.0f && remainingS <= _deathSlowMoTimeScale * _deathSlowMoPreDurationS) {
        _deathSlowMoTimeScaleId =
            Chronos::BeginTimeScale(_deathSlowMoTimeScale, Chronos::KILLING_BLOW_TIME_SCALE_PRIORITY);
        // Given in real seconds: a lead of 2 s and a tail of 1 s end the effect 3 s from now,
        // about 1 s after the blow.
        _deathSlowMoEndTimeEngineClockS =
            Chronos::UnscaledEngineClockS() + _deathSlowMoPreDurationS + _deathSlowMoPostDurationS;
    }
}

// May be called when no slow motion runs. The id is cleared as it is handed over, so a time scale
// is ended once.
void BattleUnitsController::EndDeathCam() {
    if (_deathSlowMoTimeScaleId != Chronos::INVALID_TIME_SCALE_ID) {
        Chronos::EndTimeScale(std::exchange(_deathSlowMoTimeScaleId, Chronos::INVALID_TIME_SCALE_ID));
    }
}

// --- The engine's results

void BattleUnitsController::Spawn(uint8_t unitId, const Message<BattleBootstrap::Unit>& unitData, float x,
                                  float y, uint8_t playerId, uint8_t teamId, BattleUnitOwnership owner,
                                  uint32_t maxHp, uint8_t spawnIndex, uint32_t altTemplateId) {
    // Dying and fleeing units are not checked, so an id can be used again while its former unit is
    // still playing its departure.
    if (FindById(_units, unitId)) {
        LogError("Got spawn for an in use id");
        return;
    }
    const std::string assetId = GamedataExtensions::GetTemplateSafe(*unitData, altTemplateId);
    Ref<SceneObject> original = LoadedTemplate(assetId);
    if (!original) {
        LogError("Asset Handle is null for unitTemplate {0}", assetId);
        original = LoadedTemplate(Serverproto::FALLBACK_TEMPLATE);
    }
    // Without even the fallback there is nothing to show, so no unit is made, and later results
    // for this id find none.
    if (!original) {
        return;
    }
    const Ref<SceneObject> model = original->Clone();
    _contentScene->Add(model);
    const Ref<BattleUnit> unit = _battleUnitPool->Spawn();
    unit->Reinitialize({model, unitId, playerId, teamId, owner, unitData, spawnIndex});
    // The unit is placed and listed before the Spawn message, so that listeners can look it up by
    // id and find it in position. Its spawn visual starts after they have been told.
    unit->SetPosition(StagePosition(x, y));
    _units.push_back(unit);
    _dispatch->Dispatch(DBattleUnitsControllerAction{Change::Spawn, unit, unitData, maxHp});
    unit->Spawn(CreateVisual(Visual::Spawn, *unit));
}

Ref<SceneObject> BattleUnitsController::LoadedTemplate(std::string_view assetId) const {
    // There are no assets until loading has finished, nor after Shutdown; both give null, as an
    // unknown id would.
    const Ref<AssetHandle> handle = _assets ? _assets->GetUnpooledHandle(assetId) : nullptr;
    return handle ? handle->GetAsset<SceneObject>() : nullptr;
}

void BattleUnitsController::SetFutureDeathTime(uint8_t unitId, float deathTime) {
    // A missing unit is passed over without a warning here, unlike in the setters below.
    if (const Ref<BattleUnit> unit = GetUnit(unitId, false)) {
        unit->MarkForDeath(deathTime);
    }
}

void BattleUnitsController::SetPosition(uint8_t unitId, float x, float y) {
    if (const Ref<BattleUnit> unit = GetUnit(unitId, true)) {
        unit->SetPosition(StagePosition(x, y));
    }
}

void BattleUnitsController::SetAutoAttackTarget(uint8_t unitId, uint8_t targetUnitId) {
    if (const Ref<BattleUnit> unit = GetUnit(unitId, true)) {
        // A target that is not on the stage gives null, which clears the target just as
        // ClearAutoAttackTarget does.
        unit->SetAutoAttackTarget(GetUnit(targetUnitId, true));
    }
}

void BattleUnitsController::ClearAutoAttackTarget(uint8_t unitId) {
    if (const Ref<BattleUnit> unit = GetUnit(unitId, true)) {
        unit->SetAutoAttackTarget(nullptr);
    }
}

void BattleUnitsController::SetUnitStartCast(uint8_t unitId, uint8_t abilityId, uint16_t castId) {
    if (const Ref<BattleUnit> unit = GetUnit(unitId, true)) {
        unit->CastStarted(abilityId, castId);
    }
}

void BattleUnitsController::SetUnitEndCast(uint8_t unitId, uint16_t castId) {
    if (const Ref<BattleUnit> unit = GetUnit(unitId, true)) {
        unit->CastEnded(castId);
    }
}

// The units are not released here: TickDeparting does that on a later tick, when it finds them
// dead. Units that depart after this get no visual.
void BattleUnitsController::EndDeathVisuals() {
    for (const Ref<BattleUnit>& unit : _dyingUnits) {
        unit->FinishDeath(true);
    }
    for (const Ref<BattleUnit>& unit : _fleeingUnits) {
        unit->FinishFlee(true);
    }
    _allowDeathVisuals = false;
}

void BattleUnitsController::PlayVictory(int32_t winningTeam) {
    // Units already dying or fleeing are in other lists and so do not celebrate.
    for (const Ref<BattleUnit>& unit : _units) {
        if (unit->TeamId() == winningTeam) {
            unit->PlayVictory(CreateVisual(Visual::Victory, *unit));
        }
    }
}

void BattleUnitsController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) {
    // A turn for a unit the stage lacks is dropped: the unit acting now stays the current one.
    const Ref<BattleUnit> current = GetUnit(action.Msg->unit_id(), true);
    if (!current) {
        return;
    }
    _currentUnit = current;
    // At the start of a turn all units are put where the engine has them, not just the one that
    // acts.
    for (const Ref<BattleUnit>& unit : _units) {
        unit->TeleportToSimPos();
    }
    if (_currentUnit && _currentUnit->HasEffectType(BattleEffectType::STUN)) {
        _dispatch->Dispatch(DBattleFlyingTextAction(_currentUnit,
                                                    _locManager->Localize("BATTLE_UNIT_STUNNED_ALERT"),
                                                    FlyingTextType::Alert, FlyingTextAnimType::Text));
    }
}

void BattleUnitsController::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitEffects> action) {
    const Ref<BattleUnit> unit = GetUnit(action.Msg->unit_id(), true);
    if (!unit) {
        return;
    }
    // The message holds the full set of effects, so the old ones are cleared first. One that is no
    // longer listed is gone, and an empty message leaves none. Listeners are told once, after the
    // whole set is in.
    unit->ClearEffects();
    for (const BattleUpdate::Effect& effect : action.Msg->effects()) {
        unit->AddEffect(Share(effect));
    }
    _dispatch->Dispatch(DBattleUnitEffectStatusesChangedAction{unit});
}

void BattleUnitsController::HandleDispatchAction(DBattleHealthAction action) {
    if (const Ref<BattleUnit> unit = GetUnit(action.UnitId, true)) {
        unit->SetHealthPercent(action.HealthPercent);
    }
}

void BattleUnitsController::HandleDispatchAction(DBattleEnvironmentChangedAction action) {
    // The loop runs over a copy, because a listener to the Retrack message could change _units.
    for (const Ref<BattleUnit>& unit : Lists::ToVector(_units)) {
        unit->SetPosition(
            _battle->GetSpawnPos(unit->TeamId(), unit->SpawnIndex(), action.NewEnvironmentIndex));
        _dispatch->Dispatch(DBattleUnitsControllerAction{.Action = Change::Retrack, .BattleUnit = unit});
    }
}

void BattleUnitsController::HandleDispatchAction(DBattleGetActiveUnitsAction action) {
    // The receiver gets its own copy of the list, so later spawns and departures do not alter it.
    action.Callback(Lists::ToVector(_units));
}

Ref<UnitVisualSequencer> BattleUnitsController::CreateVisual(Visual type, const BattleUnit& unit) const {
    // A unit without a model gets a null visual, the same value StartDeath and StartFlee pass when
    // visuals are off.
    const Ref<SceneObject> model = unit.GetSceneObject();
    return model ? _unitVisualSequencerFactory->InstantiateVisualSequencer(type, model->GetTransform())
                 : nullptr;
}

Vector3 BattleUnitsController::StagePosition(float x, float y) const {
    // The engine's plane is flat, so its y becomes the stage's z and the height comes from the
    // environment. The point (3, 5) at a height of 2 becomes (3, 2, 5).
    return {x, _battleEnvController->CurrentVerticality(), y};
}

// --- Look-ups

Ref<BattleUnit> BattleUnitsController::GetUnit(uint32_t unitId, bool logError) const {
    // Only units still on the stage are searched; GetDyingUnit covers those that are leaving.
    Ref<BattleUnit> unit = FindById(_units, unitId);
    if (!unit && logError) {
        LogWarning("Couldn't find unit with id [{0}]", unitId);
    }
    return unit;
}

Ref<BattleUnit> BattleUnitsController::GetDyingUnit(uint32_t unitId) const {
    const Ref<BattleUnit> dying = FindById(_dyingUnits, unitId);
    // If both lists hold the id, the dying unit wins.
    return dying ? dying : FindById(_fleeingUnits, unitId);
}

Ref<BattleUnit> BattleUnitsController::GetUnitFromSceneObject(const Ref<SceneObject>& sceneObject) const {
    // Matches a unit's own model as well as its disguise, but no unit that is already leaving.
    return Lists::FindOrDefault(_units, [&](const auto& unit) { return unit->HasSceneObject(sceneObject); });
}

Ref<Tessark::Sequencer::IStageUnit> BattleUnitsController::FindStageUnit(
    const Ref<SceneObject>& object) const {
    return GetUnitFromSceneObject(object);
}

Ref<BattleUnit> BattleUnitsController::GetNearestUnitToScreenPos(Vector2 screenPos, float maxScreenDist,
                                                                 bool isLongPress) const {
    // A distance of 96 on a screen 3840 wide becomes 96 / 1920 * 3840 = 192. A negative distance
    // stays negative and means no limit in the test below.
    const float limit = maxScreenDist / REFERENCE_SCREEN_WIDTH * static_cast<float>(Screen::Width());
    // The camera found at Initialize may have been missing, so the present main camera is tried.
    // Without either, every distance is the largest float and the result is null.
    const Ref<Camera> camera = _mainCamera ? _mainCamera : Camera::Main();
    float bestDistance = std::numeric_limits<float>::max();
    Ref<BattleUnit> nearest;
    for (const Ref<BattleUnit>& unit : _units) {
        // A unit that an ability's camera shot has culled cannot be seen where the finger lands: the tap or
        // the press means a unit in sight.
        if (unit->UnitData()->not_targetable() || unit->IsCulled()) {
            continue;
        }
        const float distance = unit->GetDistanceToScreenPoint(camera, screenPos, isLongPress);
        // The comparison is strict, so of two units equally near the earlier in the list is kept.
        // A unit at the largest float is not chosen even without a limit.
        if ((limit < 0.0f || distance <= limit) && distance < bestDistance) {
            bestDistance = distance;
            nearest = unit;
        }
    }
    return nearest;
}

bool BattleUnitsController::IsLivingEnemy(const BattleUnit& unit) const {
    return unit.IsAlive() && unit.TeamId() != _battle->PlayerTeamId();
}

bool BattleUnitsController::AnyEnemyIsTaunting() const {
    return Lists::Any(_units,
                      [this](const auto& unit) { return IsLivingEnemy(*unit) && unit->IsTaunting(); });
}

bool BattleUnitsController::AllEnemiesHaveEffectType(BattleEffectType effectType) const {
    // Units that are not living enemies pass the test, so with no living enemy the answer is true.
    // A caller that needs at least one has to check for it.
    return Lists::All(
        _units, [&](const auto& unit) { return !IsLivingEnemy(*unit) || unit->HasEffectType(effectType); });
}

bool BattleUnitsController::AllEnemiesStealthed() const {
    // This too is true when no living enemy is left.
    return Lists::All(_units,
                      [this](const auto& unit) { return !IsLivingEnemy(*unit) || unit->IsStealthed(); });
}

}  // namespace Taviolo
