/*
 * Declares the object that holds a battle's surroundings and reacts to the battle through
 * dispatched actions. The public calls cover setup, loading, victory and camera access, while the
 * private overloads of HandleDispatchAction receive the eight action types named in the Handles
 * list. Scenes are kept in a list with an index for the current one, so moving on is a matter of
 * order in that list. Sequences reach it through the stage interface, which supplies verticality
 * and camera copying.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/model/battle_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/sequencer/battle_stage.h"
#include "home/model/title_actions.h"

namespace Engine {
// This header names the type only through Ref, so a declaration is enough here.
class Scene;
}

namespace Tessark {
class AssetCollection;
class AssetRegistry;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

namespace BattleLib {
class ABattle;
}
class BattleCamera;
class BattleConfig;
class BattleEnvironment;
class BattleIntroCinematic;
class BattleUnitsController;

/// The surroundings of the current encounter: its scenes, sounds, camera and intro. Between encounters it
/// swaps to the next scene, or loads another environment behind the transition scrim.
class BattleEnvironmentController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Tessark::Sequencer::IStageEnvironment,
      public Handles<DBattleUnitsControllerAction, DBattleViewControllerAction, DBattleEncounterAction,
                     DBattleCinematicAction, DTitleViewAction, DBattleSelectTargetAction,
                     DBattleMsgAction<BattleUpdate::UnitTurnStarted>, DBattleChangeEnvironmentRequestAction> {
public:
    void Initialize();
    /// Calls `finished` whatever is missing.
    void LoadAssets(const std::vector<std::string>& envAssets, Action finished);
    /// The camera frames the units by itself, in the rig's own step.
    void TickUpdate() {}
    void Shutdown();

    // Answers from a stored value, which starts at 0; SetVerticality stores what it is given
    // without clamping it.
    float CurrentVerticality() const override { return _currentVerticality; }
    void SetVerticality(float verticality) { _currentVerticality = verticality; }
    /// Either may be null.
    const Ref<BattleIntroCinematic>& IntroCinematic() const { return _introCinematic; }
    // Returns a reference to the member itself, so a caller that keeps the reference sees later
    // changes to it. Copy the Ref to hold on to one camera.
    const Ref<BattleCamera>& GetBattleCamera() const { return _battleCam; }

    void PlayVictory();
    void SetSpawnPointsIncludedInCameraBounds(bool includeSpawnPoints);
    void CopyTransformAndLens(const Ref<VirtualCamera>& camera, float fovZoomPercent) override;

private:
    // Keeps a scene and its root object together, so that one index into _scenes finds both.
    struct SceneHandle {
        // The type is qualified because the member takes the name Scene inside this struct.
        Ref<Engine::Scene> Scene;
        Ref<SceneObject> RootObject;
    };

    // These overloads go with the Handles list: override makes the compiler reject a handler whose
    // action type is not in it.
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleViewControllerAction action) override;
    void HandleDispatchAction(DBattleEncounterAction action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;
    void HandleDispatchAction(DTitleViewAction action) override;
    void HandleDispatchAction(DBattleSelectTargetAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) override;
    void HandleDispatchAction(DBattleChangeEnvironmentRequestAction action) override;

    void SetUp(const std::vector<std::string>& envAssets, AssetCollection& assets);
    void AddScene(const Ref<Scene>& scene, bool isFirstAsset);
    void CreateCamera();
    void CreateIntroCinematic();
    void ChangeEnvironment(int32_t encounterIndex, Action finished);
    void SwapToNextScene();
    void StartEnvironmentAudio();
    void StopEnvironmentAudio();

    Inject<AssetRegistry> _assetRegistry{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<BattleConfig> _battleConfig{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<LocalizationManager> _lm{this};
    Inject<BattleUnitsController> _unitsController{this};

    Ref<BattleCamera> _battleCam;
    Ref<BattleEnvironment> _firstSceneEnv;
    std::vector<SceneHandle> _scenes;
    // An index into _scenes. It starts at 0 while the list is still empty, so it names a scene
    // only once one has been added.
    size_t _currentSceneIndex = 0;
    float _currentVerticality = 0.0f;
    Ref<BattleIntroCinematic> _introCinematic;
    Message<BattleBootstrap::Encounter> _queuedNextEncounter;
    bool _isShutdown = false;
};

}  // namespace Taviolo
