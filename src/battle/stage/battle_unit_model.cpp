// The model that shows a unit: hiding it, swapping it, and its anchors.

#include <limits>

#include "battle/stage/battle_unit.h"
#include "engine/scene/scene.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/util/engine_util.h"
#include "units/presentation/unit_animator_hash.h"
#include "units/presentation/unit_sub_object_ref_component.h"

namespace Taviolo {

namespace {

// Position, rotation and layer are copied, but not scale: PolymorphEnd copies that itself, and
// Polymorph leaves the new model with its own.
void CopyPlaceAndLayer(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
    to->GetTransform()->SetPosition(from->GetTransform()->Position());
    to->GetTransform()->SetRotation(from->GetTransform()->Rotation());
    EngineUtil::SetLayerRecursively(to, from->Layer());
}

}  // namespace

void DHiddenUnit::Show() {
    // The handle is emptied before the unit is told, so a second Show on it does nothing. An empty
    // handle, as a refused Hide gives, does nothing either.
    const DHiddenUnit hide = std::exchange(*this, {});
    if (hide.Unit) {
        hide.Unit->Show(hide.HideId);
    }
}

void BattleUnit::ShowModel(Ref<SceneObject> model) {
    _sceneObject = std::move(model);
    UpdateCachedComponents();
}

// The cached parts belong to the shown model, so this has to run whenever _sceneObject changes.
// ShowModel does both. Without a model all three become null.
void BattleUnit::UpdateCachedComponents() {
    _transform = _sceneObject ? _sceneObject->GetTransform() : nullptr;
    _animator = _sceneObject ? _sceneObject->GetComponent<Animator>() : nullptr;
    _unitReferences = _sceneObject ? _sceneObject->GetComponent<UnitSubObjectRefComponent>() : nullptr;
    if (_animator) {
        // Hide and Cull switch the whole object off, and the animator has to come back in the
        // state it had.
        _animator->KeepsStateWhileDisabled = true;
        _animator->SetBool(UnitAnimatorHash::IS_OPPOSITE, TravelDirection() < 0.0f);
    }
}

bool BattleUnit::HasSceneObject(const Ref<SceneObject>& sceneObject) const {
    // While polymorphed, a unit answers to both its disguise and its own model. The null test
    // comes first because _originalSceneObject is null without a disguise and would match a null
    // argument.
    return sceneObject && (sceneObject == _sceneObject || sceneObject == _originalSceneObject);
}

// A hide of equal or higher priority takes over from the active one, and a lower one gets an empty
// handle. If hide 5 is followed by hide 6 at the same priority, Show(5) is ignored and Show(6)
// brings the model back.
DHiddenUnit BattleUnit::Hide(int priority) {
    if (!IsAlive() || _activeHide.Priority > priority) {
        return {};
    }
    // After the largest value the count goes on at 1, so 0 is not handed out as an id.
    _nextHideId = _nextHideId == std::numeric_limits<uint32_t>::max() ? 1 : _nextHideId + 1;
    _activeHide = {.Id = _nextHideId, .Priority = priority};
    EngineUtil::SetActive(_sceneObject, false);
    return {.Unit = this, .HideId = _activeHide.Id};
}

void BattleUnit::Show(uint32_t hideId) {
    if (hideId != _activeHide.Id) {
        return;
    }
    _activeHide = {};
    // A culled unit stays switched off here. Cull(false) shows it later, as the hide is gone by
    // then.
    if (!_culled) {
        EngineUtil::SetActive(_sceneObject, true);
    }
}

void BattleUnit::Cull(bool cull) {
    _culled = cull;
    // The end of a cull must not reveal a unit that is still hidden; its Show does that.
    if (cull || !IsHidden()) {
        EngineUtil::SetActive(_sceneObject, !cull);
    }
}

void BattleUnit::Polymorph(const Ref<SceneObject>& newUnitTemplate) {
    if (_lifeState != LivingState::Alive) {
        return;
    }
    // An earlier disguise ends first, so that _originalSceneObject holds the unit's own model and
    // not a disguise. This also happens when the template is null.
    PolymorphEnd();
    if (!newUnitTemplate || !_sceneObject) {
        return;
    }
    _originalSceneObject = _sceneObject;
    _originalSceneObject->SetActive(false);
    ShowModel(newUnitTemplate->Clone());
    CopyPlaceAndLayer(_originalSceneObject, _sceneObject);
    _sceneObject->SetActive(true);
    Scene::Persistent()->Add(_sceneObject);
    // The unit's own controller is put aside with its overrides, and the new one is built on the
    // disguise, so ShowModel has to come first.
    _originalMaterialController =
        std::exchange(_materialController, BattleUnitMaterialController(_sceneObject));
    // A stealthed unit stays translucent in its disguise.
    ShowStealth();
    _dispatch->Dispatch(DPolymorphedAction{this, _originalSceneObject, _sceneObject});
}

void BattleUnit::PolymorphEnd() {
    if (!IsPolymorphed()) {
        return;
    }
    // ShowModel replaces _sceneObject, so the disguise is held here: its place, scale and active
    // state are still to be copied, and listeners receive it before it is destroyed.
    const Ref<SceneObject> disguise = _sceneObject;
    ShowModel(std::exchange(_originalSceneObject, nullptr));
    CopyPlaceAndLayer(disguise, _sceneObject);
    _transform->SetLocalScale(disguise->GetTransform()->LocalScale());
    // A unit whose disguise was switched off by a hide or a cull stays out of sight under its own
    // model.
    _sceneObject->SetActive(disguise->IsActiveSelf());
    _materialController.Destroy();
    _materialController = std::exchange(_originalMaterialController, {});
    // Its effects may have changed under the disguise, which alone was shown translucent or not.
    ShowStealth();
    _dispatch->Dispatch(DPolymorphedAction{this, disguise, _sceneObject});
    disguise->Destroy();
}

// Both controllers are reset. A tint set before a polymorph sits on the model put aside and would
// otherwise come back with it.
void BattleUnit::ResetColor() {
    _materialController.ResetColor();
    _originalMaterialController.ResetColor();
}

void BattleUnit::ResetOutlineColor() {
    _materialController.ResetOutlineColor();
    _originalMaterialController.ResetOutlineColor();
}

void BattleUnit::ResetRimValues() {
    _materialController.ResetRimValues();
    _originalMaterialController.ResetRimValues();
}

Vector3 BattleUnit::GetHealthBarPosition() const {
    if (!_sceneObject) {
        LogError("Unit doesn't have a sceneobject");
        return {};
    }
    if (!_unitReferences) {
        LogError("{0} missing sub object ref", _sceneObject->Name());
        return {};
    }
    const Ref<SceneObject> anchor = _unitReferences->HealthBarReference();
    if (!anchor) {
        LogError("{0} has null health bar ref", _sceneObject->Name());
        return {};
    }
    // Subtracting the position leaves the local offset turned and scaled with the model. At (10,
    // 0, 0), turned half round the vertical axis at scale 1, an offset of (1, 0, 0) maps to (9, 0,
    // 0) and gives (-1, 0, 0). HealthBarOffset is added below without turning.
    const Vector3 turnedOffset =
        _transform->TransformPoint(_unitReferences->HealthBarLocalOffset()) - _transform->Position();
    return anchor->GetTransform()->Position() + _unitReferences->HealthBarOffset() + turnedOffset;
}

Ref<Transform> BattleUnit::GetHealthBarHorizontalRef() const {
    const Ref<SceneObject> anchor =
        _unitReferences ? _unitReferences->HealthBarHorizontalReference() : nullptr;
    return anchor ? anchor->GetTransform() : nullptr;
}

Vector3 BattleUnit::GetHitPositionNoRaycast() const {
    return _unitReferences ? _unitReferences->GetHitPositionNoRaycast() : Position();
}

float BattleUnit::GetDistanceToScreenPoint(const Ref<Camera>& camera, Vector2 screenPoint,
                                           bool isLongPress) const {
    // The largest float stands for out of reach: GetNearestUnitToScreenPos takes a unit only if it
    // is strictly nearer than that.
    return _unitReferences && camera ? _unitReferences->GetHitDistance(*camera, screenPoint, isLongPress)
                                     : std::numeric_limits<float>::max();
}

float BattleUnit::GetReticleScale() const {
    return _unitReferences ? _unitReferences->ReticleScale() : 1.0f;
}

Vector3 BattleUnit::GetReticlePosition() const {
    return _unitReferences ? _unitReferences->GetReticlePosition() : Vector3{};
}

}  // namespace Taviolo
