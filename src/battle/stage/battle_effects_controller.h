#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/model/battle_actions.h"
#include "battle/stage/battle_unit.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"

namespace Tessark {
class AssetCollection;
class AssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class BattleUnitsController;
class EffectVisualSequencer;
class GamedataDomainController;

/// Plays the visuals of abilities, which are all loaded before the battle begins. Each lasts until its time
/// on the battle clock.
class BattleEffectsController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleUnitsControllerAction, BattleUnit::DPolymorphedAction> {
public:
    void Initialize();
    void LoadAssets(const std::vector<uint64_t>& effectIds, Action finished);
    void TickUpdate();
    void Shutdown();

    void ApplyUnitVisual(uint64_t visualId, uint8_t casterId, uint8_t targetId, float expireTime,
                         uint16_t sourceId);
    void ApplyWorldVisual(uint64_t visualId, uint8_t casterId, Vector3 targetPos, float expireTime,
                          uint16_t sourceId);
    void ApplyPositionVisual(uint64_t visualId, Vector3 originPos, Vector3 targetPos, float expireTime,
                             uint16_t sourceId);
    void InterruptVisual(uint16_t sourceId);

private:
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(BattleUnit::DPolymorphedAction action) override;

    void KeepArchetype(uint64_t visualId, const std::string& assetId, AssetCollection& assets);
    /// An idle instance, or else a new one, which goes back at the next tick unless it is played.
    Ref<EffectVisualSequencer> GetEffectVisual(uint64_t visualId);
    /// A copy of `archetype`, shown and initialized.
    Ref<EffectVisualSequencer> NewEffectVisual(uint64_t visualId,
                                               const Ref<EffectVisualSequencer>& archetype);
    /// Keeps a finished visual hidden for its next play, or destroys it when it may not play again.
    void Release(const Ref<EffectVisualSequencer>& effect);

    Inject<AssetRegistry> _assetRegistry{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<DispatchSystem> _dispatch{this};

    bool _hasEffectSet = false;
    std::map<uint64_t, Ref<EffectVisualSequencer>> _visualEffectArchetypes;
    std::vector<Ref<EffectVisualSequencer>> _activeEffects;
    /// Finished visuals by their id, hidden: a visual plays again rather than being copied anew, so that a
    /// battle frame does not allocate once each visual has played as often at once as it ever does.
    std::map<uint64_t, std::vector<Ref<EffectVisualSequencer>>> _idleEffects;
    Ref<SceneObject> _groundPlaneGo;
    Ref<SceneObject> _effectsRoot;
};

}  // namespace Taviolo
