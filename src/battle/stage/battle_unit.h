#pragma once

#include <optional>
#include <vector>

#include "battle/model/battle_effect_type.h"
#include "battle/model/battle_records.h"
#include "battle/model/battle_unit_ownership.h"
#include "battle/stage/battle_unit_material_controller.h"
#include "engine/scene/scene_object.h"
#include "framework/logging/log.h"
#include "framework/sequencer/battle_stage.h"

namespace Engine {
class Animator;
class Camera;
}  // namespace Engine

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

namespace BattleLib {
class ABattle;
}
class BattleUnit;
class UnitSubObjectRefComponent;
class UnitVisualSequencer;

/// One hide of a unit; empty when it was refused.
struct DHiddenUnit {
    /// Ends the hide and empties the handle.
    void Show();

    Ref<BattleUnit> Unit{};
    uint32_t HideId = 0;
};

/// One unit on the stage: who it is to the engine, and the model that shows it. Units are pooled, and a model
/// may lack any of its parts.
class BattleUnit final : public Object,
                         public Tessark::Sequencer::IStageUnit,
                         public Loggable<LogCategory::Battle> {
public:
    using Ownership = BattleUnitOwnership;
    enum class LivingState { Alive, Dying, Dead, Celebrating, Fleeing };
    enum class AbilityUsageState { CanUseNone, CanUseBasic, CanUseAll };

    static constexpr uint32_t INVALID_HIDE_ID = 0;
    static constexpr int SINGLE_HIDE_PRIORITY = 10;
    static constexpr int TEAM_HIDE_PRIORITY = 20;
    static constexpr int CINEMATIC_HIDE_PRIORITY = 30;
    /// Room for the effects that a unit carries at once, taken as it joins the fight so that its list of
    /// them does not grow in the middle of it.
    static constexpr size_t EFFECT_ROOM = 16;

    /// What a unit is spawned with.
    struct DProperties {
        Ref<Engine::SceneObject> SceneObject{};
        uint8_t Id = 0;
        uint8_t PlayerId = 0;
        uint8_t TeamId = 0;
        Ownership Owner{};
        Message<BattleBootstrap::Unit> UnitData{};
        uint8_t SpawnIndex = 0;
    };

    struct DAbilityCastContext {
        uint8_t AbilityId = 0;
        uint16_t CastId = 0;
    };

    /// The unit shows another model from now on.
    struct DPolymorphedAction {
        Ref<BattleUnit> Unit{};
        Ref<SceneObject> OriginalSceneObject{};
        Ref<SceneObject> NewSceneObject{};
    };

    /// Makes a pooled unit a new one. Its model shows from its first tick.
    void Reinitialize(DProperties properties);
    void TickUpdate();
    void UnitVisualTickUpdate();
    /// Destroys its models and forgets who it is. `GetSceneObject` still names the model last shown.
    void DestroyProps();
    void Shutdown();

    uint8_t Id() const { return _properties.Id; }
    uint8_t PlayerId() const { return _properties.PlayerId; }
    uint8_t TeamId() const { return _properties.TeamId; }
    uint8_t SpawnIndex() const { return _properties.SpawnIndex; }
    Ownership Owner() const { return _properties.Owner; }
    const Message<BattleBootstrap::Unit>& UnitData() const { return _properties.UnitData; }

    // Life. Each visual may be null.
    void Spawn(Ref<UnitVisualSequencer> spawnVisual);
    void Die(Ref<UnitVisualSequencer> deathVisual);
    void Flee(Ref<UnitVisualSequencer> fleeVisual);
    void PlayVictory(Ref<UnitVisualSequencer> victoryVisual);
    void FinishDeath(bool stopVisual);
    void FinishFlee(bool stopVisual);
    void MarkForDeath(float deathTime) { _deathTime = deathTime; }
    void SetHealthPercent(float healthPercent);
    LivingState LifeState() const { return _lifeState; }
    /// Also while it celebrates.
    bool IsAlive() const override { return _lifeState == LivingState::Alive || IsCelebrating(); }
    bool IsCelebrating() const override { return _lifeState == LivingState::Celebrating; }
    /// On the battle's clock; 0 when none is known.
    float DeathTime() const { return _deathTime; }
    bool DeathTimePassed() const override;

    // Place
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    /// Puts the model back where the engine last placed it.
    void TeleportToSimPos();
    Vector3 GetSpawnPos() const;
    float TravelDirection() const override;
    void SetLocalScale(Vector3 scale);
    void SetAnimatorWalkSpeed(float speed) override;

    // Casts and targets. An ability that it does not have is null.
    void CastStarted(uint8_t abilityId, uint16_t castId);
    void CastEnded(uint16_t castId);
    const std::optional<DAbilityCastContext>& CurrentAbility() const { return _currentAbility; }
    Ref<BattleUnit> AutoAttackTarget() const { return _autoAttackTarget; }
    void SetAutoAttackTarget(const Ref<BattleUnit>& targetUnit) { _autoAttackTarget = targetUnit; }
    Message<BattleBootstrap::Ability> GetAbility(uint8_t abilityId) const;
    Message<BattleBootstrap::Ability> GetAbilityOrHighestLevel(uint8_t abilityId, uint32_t level) const;

    // Effects
    const std::vector<Message<BattleUpdate::Effect>>& Effects() const { return _effects; }
    void AddEffect(const Message<BattleUpdate::Effect>& effect);
    void ClearEffects();
    bool HasEffectType(BattleEffectType effectType) const;
    bool IsStealthed() const;
    bool IsTaunting() const;
    AbilityUsageState CanUseAbilities() const;

    // The model
    /// The one that is shown.
    Ref<SceneObject> GetSceneObject() const override { return _sceneObject; }
    /// Also true for its own model during a polymorph.
    bool HasSceneObject(const Ref<SceneObject>& sceneObject) const;
    /// Refused under a hide of higher priority, and for a unit that is not alive.
    DHiddenUnit Hide(int priority);
    /// Does nothing unless that hide is the one in force.
    void Show(uint32_t hideId);
    void Cull(bool cull);
    /// Out of sight while an ability's camera shot stands in front of it.
    bool IsCulled() const { return _culled; }
    void Polymorph(const Ref<SceneObject>& newUnitTemplate);
    void PolymorphEnd();

    // Anchors, in the world
    Vector3 GetHealthBarPosition() const;
    /// May be null.
    Ref<Transform> GetHealthBarHorizontalRef() const;
    Vector3 GetHitPositionNoRaycast() const;
    /// In pixels.
    float GetDistanceToScreenPoint(const Ref<Camera>& camera, Vector2 screenPoint, bool isLongPress) const;
    float GetReticleScale() const;
    Vector3 GetReticlePosition() const;

    // Materials. A value is set on the model shown. Its reset also ends it on the own model kept under a
    // disguise: what was set on that model before the disguise came, such as a flinch's flash, is over when
    // its setter says so, and would otherwise show again once the disguise has gone.
    void SetColor(Color color) { _materialController.SetColor(color); }
    void ResetColor();
    void SetOutlineColor(Color color) { _materialController.SetOutlineColor(color); }
    void ResetOutlineColor();
    void SetRimValues(float rimMin, float rimMax, Color rimColor) {
        _materialController.SetRimValues(rimMin, rimMax, rimColor);
    }
    void ResetRimValues();

    /// Set while another part of the HUD shows its health.
    bool HideSmallHealthBar = false;

private:
    struct DActiveHide {
        uint32_t Id = INVALID_HIDE_ID;
        int Priority = 0;
    };

    void TickAlive();
    void Leave(LivingState state, Ref<UnitVisualSequencer>& slot, Ref<UnitVisualSequencer> visual);
    void FinishLeaving(LivingState state, const Ref<UnitVisualSequencer>& visualToStop);
    /// Gives the visual's length.
    float PlayUnitVisual(Ref<UnitVisualSequencer>& slot, Ref<UnitVisualSequencer> visual);
    /// Stops, shuts down and destroys the one visual, if it is set, and forgets it.
    static void RemoveUnitVisual(Ref<UnitVisualSequencer>& visual);
    void RemoveUnitVisuals();
    void ResetAnimator(bool resetTriggers, bool resetState);
    /// The shown model is translucent exactly while the unit has a stealth effect.
    void ShowStealth();
    void ShowModel(Ref<SceneObject> model);
    /// The transform, animator and references of the shown model, which also learns which way it faces.
    void UpdateCachedComponents();
    bool IsPolymorphed() const { return _sceneObject && _originalSceneObject; }
    bool IsHidden() const { return _activeHide.Id != INVALID_HIDE_ID; }

    Inject<DispatchSystem> _dispatch{this};
    Inject<BattleLib::ABattle> _battle{this};

    DProperties _properties;
    LivingState _lifeState = LivingState::Alive;
    float _deathTime = 0.0f;
    /// What is left of its death or flight, in seconds.
    float _dyingTimer = 0.0f;
    Weak<BattleUnit> _autoAttackTarget;
    std::optional<DAbilityCastContext> _currentAbility;
    std::vector<Message<BattleUpdate::Effect>> _effects;
    Vector3 _position;
    bool _positionInitialized = false;
    bool _isDamaged = false;

    Ref<SceneObject> _sceneObject;
    Ref<Transform> _transform;
    Ref<Animator> _animator;
    Ref<UnitSubObjectRefComponent> _unitReferences;
    BattleUnitMaterialController _materialController;
    // Its own model, during a polymorph.
    Ref<SceneObject> _originalSceneObject;
    BattleUnitMaterialController _originalMaterialController;

    Ref<UnitVisualSequencer> _spawnSequencer;
    Ref<UnitVisualSequencer> _deathSequencer;
    Ref<UnitVisualSequencer> _victorySequencer;
    Ref<UnitVisualSequencer> _fleeSequencer;

    uint32_t _nextHideId = 1;
    DActiveHide _activeHide;
    bool _culled = false;
};

}  // namespace Taviolo
