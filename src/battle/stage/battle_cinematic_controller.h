#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "battle/model/battle_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"

namespace Tessark {
class AssetCollection;
class AssetHandle;
class AssetRegistry;
class LocalizationManager;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

namespace BattleLib {
class ABattle;
}
class ABattleCinematic;
class BattleCinematic;
class BattleCinematicViewFlags;
class BattleEnvironmentController;
class BattleIntroCinematic;
class BattleUnitsController;
class UnitVisualSequencer;
class UnitVisualSequencerFactory;

/// Plays the battle's cinematics one after another, and tells the engine when they are over. One that cannot
/// be played is skipped, and reported all the same.
class BattleCinematicController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleEncounterAction, DBattleEnvironmentChangedAction, DBattleUnitsControllerAction> {
public:
    void Initialize();
    void LoadAssets(const std::vector<std::string>& cinematicAssets, Action finished);
    void TickUpdate();
    void Shutdown();

    bool HasBattleEndedCinematic() const;
    void PlayBattleEndedCinematic(Action finished, bool wasVictory);
    /// `finished` runs once the cinematic has played, or at once when it cannot; its caller tells the engine.
    void PlayEventCinematic(uint32_t eventIndex, Action finished);
    void PlayExitCinematicForEncounter(uint32_t encounterIndex);

private:
    struct QueuedCinematic {
        std::string AssetName{};
        Taviolo::CinematicType CinematicType{};
        Action Finished{};
        /// In place of an asset: the environment's own.
        Ref<BattleIntroCinematic> IntroCinematic{};
    };

    /// The intro after a change of environment waits for both.
    struct IntroCinematicPendingEnvironmentReadyState {
        bool EncounterStarted = false;
        bool EnvironmentLoaded = false;
    };

    void HandleDispatchAction(DBattleEncounterAction action) override;
    void HandleDispatchAction(DBattleEnvironmentChangedAction action) override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;

    void KeepAssets(const Ref<AssetCollection>& assets);
    void PlayIntroCinematicForEncounter(int32_t encounterIndex);
    void PlayBossCinematicForEncounter(int32_t encounterIndex);
    void LeaveEncounter(int32_t encounterIndex);
    bool GetCanPlayEncounterCinematic(int32_t encounterIndex, const std::string& assetName) const;
    bool GetCanPlayEventCinematic(uint32_t eventIndex) const;

    void QueueCinematic(QueuedCinematic entry);
    void TryPlayNextCinematic();
    bool PlayLoadedCinematic(QueuedCinematic entry);
    bool FocusCinematic(const Ref<BattleCinematic>& cinematic, const std::string& assetName);
    void KickOffCinematic(const Ref<ABattleCinematic>& cinematic, CinematicType type);
    void OnCinematicFinished();
    void FinishHeadEntry();
    void StopHoldingCinematic(bool forceUnload);
    void PutAway(const Ref<ABattleCinematic>& cinematic, const Ref<AssetHandle>& handle);
    void TickBossIntroSequencers();

    Inject<AssetRegistry> _assetRegistry{this};
    Inject<BattleUnitsController> _battleUnitsController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<BattleEnvironmentController> _battleEnvironmentController{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<UnitVisualSequencerFactory> _unitVisualSequencerFactory{this};

    Ref<AssetCollection> _assets;
    Ref<BattleCinematicViewFlags> _viewFlags;
    std::vector<Ref<UnitVisualSequencer>> _bossIntroSequencers;
    Ref<ABattleCinematic> _currentCinematic;
    Ref<AssetHandle> _currentCinematicAssetHandle;
    /// Finished, but still shown on its last frame.
    Ref<ABattleCinematic> _holdingCinematic;
    Ref<AssetHandle> _holdingCinematicAssetHandle;
    /// Its head is the current cinematic's entry, while one plays.
    std::deque<QueuedCinematic> _cinematics;
    std::map<int32_t, IntroCinematicPendingEnvironmentReadyState> _introCinematicReadyStates;
};

}  // namespace Taviolo
