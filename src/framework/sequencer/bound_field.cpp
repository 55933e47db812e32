/*
 * Links an action's fields to the slots of its sequencer and reads scene objects through them. A
 * field keeps a pointer to its binding, not a copy, so a later read sees what the slot holds by
 * then. Queries on a scene object go through Value and give null, none or false when nothing
 * resolves.
 */
#include "framework/sequencer/bound_field.h"

#include "engine/core/lists.h"
#include "engine/scene/transform.h"

namespace Tessark::Sequencer {

void ABoundField::Initialize(const BindingList& bindings) {
    // A field that names no definition matches nothing, as IsBoundTo rejects null, and stays
    // unbound.
    _bound =
        Lists::FindOrNull(bindings, [this](const Binding& binding) { return binding.IsBoundTo(_binding); });
}

Ref<SceneObject> BoundSceneObject::Value() const {
    return IsBound() ? _bound->GetObject<SceneObject>() : nullptr;
}

Ref<SceneObject> BoundSceneObject::RawValue() const {
    return IsBound() ? Cast<SceneObject>(_bound->RawObjectValue) : nullptr;
}

Ref<Transform> BoundSceneObject::GetTransform() const {
    const Ref<SceneObject> object = Value();
    return object ? object->GetTransform() : nullptr;
}

std::optional<Vector3> BoundSceneObject::Position() const {
    const Ref<Transform> transform = GetTransform();
    return transform ? std::optional(transform->Position()) : std::nullopt;
}

bool BoundSceneObject::IsSelfOrChildOf(const Ref<SceneObject>& object) const {
    // The qualified name is needed, because the member of the same name hides the free function.
    return Tessark::Sequencer::IsSelfOrChildOf(Value(), object);
}

bool BoundSceneObject::IgnoresActionType(IgnoredSequencerActionType kind) const {
    const Ref<IgnoreSequencerActions> ignored = GetComponent<IgnoreSequencerActions>();
    return ignored && ignored->IgnoresAction(kind);
}

void FollowPoint(Vector3& point, const BoundSceneObject& object, const BoundVector3& position) {
    // The object wins over a bound position: with the object at (1, 0, 2) and the slot at (5, 0,
    // 0), the point becomes (1, 0, 2). The fallback value of `position` is never used.
    point = object.Position().value_or(position.ValueIfBound().value_or(point));
}

bool IsSelfOrChildOf(const Ref<SceneObject>& candidate, const Ref<SceneObject>& object) {
    return candidate && object && candidate->GetTransform()->IsChildOf(*object->GetTransform());
}

}  // namespace Tessark::Sequencer
