/*
 * Plays the visuals of abilities from a pool. Loading turns each usable asset into a hidden
 * archetype and makes copies of it in advance. An Apply call takes an idle copy, or clones a new
 * one, lists it as active and plays it; the tick takes out those that no longer play and hides
 * them for reuse or destroys them. Interrupts and unit events change active visuals in place and
 * leave their removal to the tick. Initialize has to run before the assets arrive, since copies
 * are made under the root it creates.
 */
#include "battle/stage/battle_effects_controller.h"

#include <cmath>

#include "battle/stage/battle_units_controller.h"
#include "battle/stage/effect_visual_sequencer.h"
#include "engine/core/lists.h"
#include "framework/assets/asset_registry.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

namespace {

/// Of each visual: a cast may show one on every unit of a side of five while those of the last cast still
/// fade out.
constexpr int COPIES_MADE_AHEAD = 10;

/// An end that no clock reaches is no end: such a visual would play on to the end of the battle.
float ToDuration(float expireTime) {
    // With the clock at 40, an end at 42.5 gives 2.5 and one at 39 gives -1, while an infinite or
    // NaN end gives 0.
    return std::isfinite(expireTime) ? expireTime - Chronos::BattleClockS() : 0.0f;
}

// The sequence is shut down while its scene object still exists; only then is the object
// destroyed.
void Discard(EffectVisualSequencer& effect) {
    effect.Shutdown();
    effect.GetSceneObject()->Destroy();
}

}  // namespace

void BattleEffectsController::Initialize() {
    _dispatch->Register(this);
    _groundPlaneGo = SceneObject::Create("Effects Ground Plane");
    _effectsRoot = SceneObject::Create("Effects Root");
}

// Both lists are swapped for empty ones before they are walked, so nothing done to a visual here
// can change the list under the loop. The roots go last, after the visuals that were made under
// them.
void BattleEffectsController::Shutdown() {
    _dispatch->Unregister(this);
    for (const Ref<EffectVisualSequencer>& effect : std::exchange(_activeEffects, {})) {
        effect->Stop();
        Discard(*effect);
    }
    for (const auto& [visualId, idle] : std::exchange(_idleEffects, {})) {
        for (const Ref<EffectVisualSequencer>& effect : idle) {
            // An idle visual may already have been destroyed with its scene, and would then test
            // null.
            if (effect) {
                Discard(*effect);
            }
        }
    }
    for (const Ref<SceneObject>& object : {_groundPlaneGo, _effectsRoot}) {
        if (object) {
            object->Destroy();
        }
    }
    _visualEffectArchetypes.clear();
    _hasEffectSet = false;
    _assetRegistry->Unload();
}

// Takes one set of effects until Shutdown clears the flag. A second call before that only logs,
// and its `finished` does not run.
void BattleEffectsController::LoadAssets(const std::vector<uint64_t>& effectIds, Action finished) {
    if (std::exchange(_hasEffectSet, true)) {
        LogError("Already loaded effect set");
        return;
    }
    std::vector<uint64_t> visualIds;
    std::vector<std::string> assetIds;
    // The two lists grow together, so an index means the same effect in both. If ids 7, 8 and 9
    // are asked for and 8 has no game data, they hold 7 and 9 with their assets, and 8 is dropped
    // without a log.
    for (const uint64_t id : effectIds) {
        if (const Gamedata::AbilityEffect* effect = _gamedataDc->GetAbilityEffect(id)) {
            visualIds.push_back(id);
            assetIds.emplace_back(Str(effect->AssetId()));
        }
    }
    // The id lists are captured by copy, because the callback may run after this method has
    // returned.
    _assetRegistry->GetAssets(assetIds, {this, [=, this](const Ref<AssetCollection>& assets) {
                                             for (size_t i = 0; i < visualIds.size(); ++i) {
                                                 KeepArchetype(visualIds[i], assetIds[i], *assets);
                                             }
                                             if (finished) {
                                                 finished();
                                             }
                                         }});
}

// The archetype is stored only once the handle, the object and its component have all been found.
// An asset that fails one of these checks leaves no entry, so GetEffectVisual later returns null
// for its id and the other effects still load.
void BattleEffectsController::KeepArchetype(uint64_t visualId, const std::string& assetId,
                                            AssetCollection& assets) {
    const Ref<AssetHandle> handle = assets.Get(assetId, false);
    if (!handle || !handle->IsValid()) {
        LogError("Failed to load: {0}", assetId);
        return;
    }
    const Ref<SceneObject> object = handle->GetAsset<SceneObject>();
    if (!object) {
        LogError("Expected game object: {0}", assetId);
        return;
    }
    const Ref<EffectVisualSequencer> archetype = object->GetComponent<EffectVisualSequencer>();
    if (!archetype) {
        LogError("Expected EffectVisualSequencer: {0}", assetId);
        return;
    }
    object->SetActive(false);
    _visualEffectArchetypes[visualId] = archetype;
    // Copies made now, behind the loading screen, spare the casts of the battle that show them.
    for (int copy = 0; copy < COPIES_MADE_AHEAD; ++copy) {
        // Release puts the copy among the idle ones, or destroys it at once if it cannot play
        // again.
        Release(NewEffectVisual(visualId, archetype));
    }
    // Runs once for each archetype kept, so the room adds up: after three of them the list holds
    // at least 30 visuals before it must grow.
    _activeEffects.reserve(_activeEffects.capacity() + COPIES_MADE_AHEAD);
}

Ref<EffectVisualSequencer> BattleEffectsController::NewEffectVisual(
    uint64_t visualId, const Ref<EffectVisualSequencer>& archetype) {
    // Cloned within the battle's container: the actions of its sequence that need the container's services
    // find them as they wake, so none has to be handed the container before the sequence starts.
    const Ref<EffectVisualSequencer> effect = Clone(archetype, _effectsRoot->GetTransform(), &Scope());
    // The id must be set before the visual is first released, as Release files it under that id.
    // The archetype is hidden, so the copy is switched on before it is initialized.
    effect->SetVisualId(visualId);
    effect->GetSceneObject()->SetActive(true);
    effect->Initialize();
    return effect;
}

// Whatever is returned is already listed in `_activeEffects`, so a caller that gives up has
// nothing to hand back. Null comes only from an id without an archetype.
Ref<EffectVisualSequencer> BattleEffectsController::GetEffectVisual(uint64_t visualId) {
    const Ref<EffectVisualSequencer> archetype = Lists::ValueOr(_visualEffectArchetypes, visualId);
    if (!archetype) {
        LogError("Couldn't find ability effect with id [{0}]", visualId);
        return nullptr;
    }
    if (std::vector<Ref<EffectVisualSequencer>>* idle = Lists::ValueOrNull(_idleEffects, visualId)) {
        // One destroyed with the scene tests null.
        std::erase(*idle, nullptr);
        if (!idle->empty()) {
            const Ref<EffectVisualSequencer> effect = std::move(idle->back());
            idle->pop_back();
            effect->GetSceneObject()->SetActive(true);
            return _activeEffects.emplace_back(effect);
        }
    }
    return _activeEffects.emplace_back(NewEffectVisual(visualId, archetype));
}

// The caller must already have taken the visual off the active list, or it could be idle and
// active at once.
void BattleEffectsController::Release(const Ref<EffectVisualSequencer>& effect) {
    if (!effect->CanPlayAgain()) {
        Discard(*effect);
        return;
    }
    effect->GetSceneObject()->SetActive(false);
    _idleEffects[effect->VisualId()].push_back(effect);
}

void BattleEffectsController::ApplyUnitVisual(uint64_t visualId, uint8_t casterId, uint8_t targetId,
                                              float expireTime, uint16_t sourceId) {
    const Ref<EffectVisualSequencer> effect = GetEffectVisual(visualId);
    if (!effect) {
        return;
    }
    // The visual is taken before the units are looked up, so when one is missing it stays listed,
    // unplayed, until the tick collects it.
    const Ref<BattleUnit> caster = _unitsController->GetUnit(casterId, true);
    const Ref<BattleUnit> target = _unitsController->GetUnit(targetId, true);
    if (!caster || !target) {
        LogWarning("Failed to play visual [{0}] due to missing units", visualId);
        return;
    }
    effect->Play({.Duration = ToDuration(expireTime),
                  .Caster = caster->GetSceneObject(),
                  .Target = target->GetSceneObject(),
                  .GroundPlane = _groundPlaneGo},
                 {sourceId});
}

void BattleEffectsController::ApplyWorldVisual(uint64_t visualId, uint8_t casterId, Vector3 targetPos,
                                               float expireTime, uint16_t sourceId) {
    const Ref<EffectVisualSequencer> effect = GetEffectVisual(visualId);
    if (!effect) {
        return;
    }
    // A caster that GetUnit does not find may be dying, and a visual aimed at a place can still
    // start from it.
    Ref<BattleUnit> caster = _unitsController->GetUnit(casterId, false);
    if (!caster) {
        caster = _unitsController->GetDyingUnit(casterId);
    }
    if (!caster) {
        LogWarning("Failed to play world visual [{0}] due to missing unit", visualId);
        return;
    }
    effect->Play({.Duration = ToDuration(expireTime),
                  .Caster = caster->GetSceneObject(),
                  .TargetPos = targetPos,
                  .GroundPlane = _groundPlaneGo},
                 {sourceId});
}

// Needs no units: both ends are given as positions, so only an unknown visual id keeps it from
// playing.
void BattleEffectsController::ApplyPositionVisual(uint64_t visualId, Vector3 originPos, Vector3 targetPos,
                                                  float expireTime, uint16_t sourceId) {
    if (const Ref<EffectVisualSequencer> effect = GetEffectVisual(visualId)) {
        effect->Play({.Duration = ToDuration(expireTime),
                      .TargetPos = targetPos,
                      .OriginPos = originPos,
                      .GroundPlane = _groundPlaneGo},
                     {sourceId});
    }
}

// Stops each active visual that was played with this source id, which may be several. They stay in
// the list until the next tick, so the loop can walk it undisturbed.
void BattleEffectsController::InterruptVisual(uint16_t sourceId) {
    for (const Ref<EffectVisualSequencer>& effect : _activeEffects) {
        if (effect->Context().SourceId == sourceId) {
            // One cut short before all its actions began has not left its objects as it would at its end.
            if (!effect->HasStartedEveryAction()) {
                effect->ForbidPlayingAgain();
            }
            effect->Stop();
        }
    }
}

void BattleEffectsController::TickUpdate() {
    // Walking from the back lets an entry be removed without skipping one: those behind it have
    // already had their tick.
    for (size_t i = _activeEffects.size(); i-- > 0;) {
        // This is a copy of the reference, not an alias into the list, since it is still needed
        // for Release after the entry is gone.
        const Ref<EffectVisualSequencer> effect = _activeEffects[i];
        effect->TickUpdate();
        if (!effect->IsPlaying()) {
            Lists::Remove(_activeEffects, effect);
            Release(effect);
        }
    }
}

// When a unit is released, active visuals must let go of its scene object. All of them are also
// barred from the pool, including those that did not use the unit, so they are destroyed once they
// finish.
void BattleEffectsController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    if (action.Action != DBattleUnitsControllerAction::ActionType::Release ||
        !action.BattleUnit->GetSceneObject()) {
        return;
    }
    for (const Ref<EffectVisualSequencer>& effect : _activeEffects) {
        effect->InvalidateSceneObject(action.BattleUnit->GetSceneObject());
        effect->ForbidPlayingAgain();
    }
}

// Visuals that are playing move over to the unit's new object instead of stopping. As after a
// release of a unit, none of them goes back to the pool.
void BattleEffectsController::HandleDispatchAction(BattleUnit::DPolymorphedAction action) {
    for (const Ref<EffectVisualSequencer>& effect : _activeEffects) {
        effect->Rebind(action.OriginalSceneObject, action.NewSceneObject);
        effect->ForbidPlayingAgain();
    }
}

}  // namespace Taviolo
