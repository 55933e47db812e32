#pragma once

#include <string>
#include <vector>

#include "battle/model/battle_actions.h"
#include "battle/stage/battle_unit.h"
#include "engine/di/pool.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Engine {
class Scene;
}

namespace Tessark {
class AssetCollection;
class AssetRegistry;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class UnitVisualSequencerFactory;
enum class UnitVisualSequencerType;

/// Binds the units' controllers and their pool in a battle's container.
void InstallBattleUnits(Container& battleScope);

/// The units on the stage, by the ids that the engine gives them. A unit gives up its id when it starts to
/// die or flee. The blow that will empty the enemy's side is shown in slow motion.
class BattleUnitsController final
    : public Object,
      public Tessark::Sequencer::IStageUnits,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleMsgAction<BattleUpdate::UnitTurnStarted>,
                     DBattleMsgAction<BattleUpdate::UnitEffects>, DBattleHealthAction,
                     DBattleEnvironmentChangedAction, DBattleGetActiveUnitsAction> {
public:
    void Initialize(const Ref<Scene>& contentScene);
    void LoadAssets(const std::vector<std::string>& unitAssets, Action finished);
    void TickUpdate();
    void UnitVisualTickUpdate();
    void Shutdown();

    // The engine's results
    void Spawn(uint8_t unitId, const Message<BattleBootstrap::Unit>& unitData, float x, float y,
               uint8_t playerId, uint8_t teamId, BattleUnitOwnership owner, uint32_t maxHp,
               uint8_t spawnIndex, uint32_t altTemplateId);
    /// The unit dies, or flees, once its death time has come.
    void Despawn(uint8_t unitId) { _despawnedUnits.push_back(unitId); }
    void Flee(uint8_t unitId) { _unitsMarkedForFlee.push_back(unitId); }
    void SetFutureDeathTime(uint8_t unitId, float deathTime);
    void SetPosition(uint8_t unitId, float x, float y);
    void SetAutoAttackTarget(uint8_t unitId, uint8_t targetUnitId);
    void ClearAutoAttackTarget(uint8_t unitId);
    void SetUnitStartCast(uint8_t unitId, uint8_t abilityId, uint16_t castId);
    void SetUnitEndCast(uint8_t unitId, uint16_t castId);
    /// Ends the deaths and flights under way. Later ones are not shown.
    void EndDeathVisuals();
    void PlayVictory(int32_t winningTeam);

    // Look-ups, which give null when there is no such unit
    /// Whose turn started last.
    const Ref<BattleUnit>& CurrentUnit() const { return _currentUnit; }
    /// An id beyond a byte, as an engine may send it, names no unit.
    Ref<BattleUnit> GetUnit(uint32_t unitId, bool logError) const;
    /// Also a fleeing one.
    Ref<BattleUnit> GetDyingUnit(uint32_t unitId) const;
    Ref<BattleUnit> GetUnitFromSceneObject(const Ref<SceneObject>& sceneObject) const;
    /// The live list, in the order of spawning.
    const std::vector<Ref<BattleUnit>>& GetUnits() const { return _units; }
    /// Among the targetable units. The distance is for a screen 1920 pixels wide; a negative one is no limit.
    Ref<BattleUnit> GetNearestUnitToScreenPos(Vector2 screenPos, float maxScreenDist, bool isLongPress) const;

    bool AnyEnemyIsTaunting() const;
    // Both hold when no enemy is alive.
    bool AllEnemiesHaveEffectType(BattleEffectType effectType) const;
    bool AllEnemiesStealthed() const;

    Ref<Tessark::Sequencer::IStageUnit> FindStageUnit(const Ref<SceneObject>& object) const override;
    Ref<Tessark::Sequencer::IStageUnit> CurrentStageUnit() const override { return _currentUnit; }

private:
    enum class Departure { Death, Flight };

    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitEffects> action) override;
    void HandleDispatchAction(DBattleHealthAction action) override;
    void HandleDispatchAction(DBattleEnvironmentChangedAction action) override;
    void HandleDispatchAction(DBattleGetActiveUnitsAction action) override;

    void LoadTemplates(std::vector<std::string> unitAssets, Action finished);
    /// The model of that id, null when it has not loaded.
    Ref<SceneObject> LoadedTemplate(std::string_view assetId) const;
    void StartDueDepartures(std::vector<uint8_t>& unitIds, Departure departure);
    void StartDeath(const Ref<BattleUnit>& unit);
    void StartFlee(const Ref<BattleUnit>& unit);
    /// Releases those that have become dead.
    void TickDeparting(std::vector<Ref<BattleUnit>>& units,
                       void (BattleUnitsController::*release)(const Ref<BattleUnit>&));
    // Each gives the unit back to the pool, if it is in its list, and says so in every case.
    void ReleaseDyingUnit(const Ref<BattleUnit>& unit);
    void ReleaseFleeingUnit(const Ref<BattleUnit>& unit);
    void Release(std::vector<Ref<BattleUnit>>& units, const Ref<BattleUnit>& unit);
    /// Starts the slow motion when allowed and the last enemy's death is near, and ends it in its time.
    void UpdateDeathCam(bool deathCamAllowed, float lastKnownFutureDeathTime);
    void EndDeathCam();
    Ref<UnitVisualSequencer> CreateVisual(UnitVisualSequencerType type, const BattleUnit& unit) const;
    Vector3 StagePosition(float x, float y) const;
    bool IsLivingEnemy(const BattleUnit& unit) const;

    Inject<AssetRegistry> _assetRegistry{this};
    Inject<Pool<BattleUnit>> _battleUnitPool{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<UnitVisualSequencerFactory> _unitVisualSequencerFactory{this};
    Inject<Tessark::Sequencer::IStageEnvironment> _battleEnvController{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<GamedataDomainController> _gamedataDc{this};

    Ref<Scene> _contentScene;
    Ref<Camera> _mainCamera;
    Ref<AssetCollection> _assets;
    Ref<BattleUnit> _currentUnit;
    std::vector<Ref<BattleUnit>> _units;
    // Waiting for their death time.
    std::vector<uint8_t> _despawnedUnits;
    std::vector<uint8_t> _unitsMarkedForFlee;
    std::vector<Ref<BattleUnit>> _dyingUnits;
    std::vector<Ref<BattleUnit>> _fleeingUnits;
    bool _allowDeathVisuals = true;

    /// 0 outside the slow motion.
    uint32_t _deathSlowMoTimeScaleId = 0;
    float _deathSlowMoEndTimeEngineClockS = 0.0f;
    // In real seconds.
    float _deathSlowMoPreDurationS = 1.0f;
    float _deathSlowMoPostDurationS = 0.5f;
    float _deathSlowMoTimeScale = 0.2f;
};

}  // namespace Taviolo
