/*
 * Resolves the object slots of a sequencer, turning authored references into the live objects that
 * actions read. This takes two passes: Initialize fills the slots that stand on their own, and
 * ResolveSubObject then looks inside the object of another slot, so that other slot must have been
 * resolved first. Both log an error and leave the slot as it was when it has no definition.
 */
#include "framework/sequencer/binding.h"

#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/logging/log.h"
#include "framework/sequencer/reference_components.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(BindingDefinition);

void Binding::Initialize(const Ref<Transform>& parent) {
    if (!BindingDef) {
        Log::Error(
            LogCategory::Animation,
            "Failed to initialize binding on sequencer: {0}. Sequencer binding did not match any bindings "
            "found in sequence.",
            parent->Name());
        return;
    }
    const bool isSceneObject = BindingDef->ValueType == BindingValueType::SceneObject;
    if (BindingDef->ValueType == BindingValueType::DataAsset || (isSceneObject && !InstantiateObj)) {
        ObjectValue = RawObjectValue;
        return;
    }
    // Numbers, strings and the like are read straight from their own fields and need no object. A
    // SubObject slot also leaves here and waits for ResolveSubObject.
    if (!isSceneObject) {
        return;
    }

    const Ref<SceneObject> original = Cast<SceneObject>(RawObjectValue);
    if (!original) {
        Log::Error(LogCategory::Animation, "Failed to instantiate sequencer game object on sequencer: {0}",
                   parent->Name());
        return;
    }
    const Ref<SceneObject> instance = original->Clone(parent);
    // Clears the clone's local rotation, so it starts out aligned with the sequencer whatever
    // rotation the original was authored with.
    instance->GetTransform()->SetLocalRotation(Quaternion::Identity());
    ObjectValue = instance;
}

void Binding::ResolveSubObject(const BindingList& bindings, std::string_view sequencerName) {
    if (!BindingDef) {
        Log::Error(
            LogCategory::Animation,
            "Failed to resolve sub object for binding. [{0}] Sequencer binding did not match any bindings "
            "found in sequence.",
            sequencerName);
        return;
    }
    if (BindingDef->ValueType != BindingValueType::SubObject) {
        return;
    }
    const Binding* outer = Lists::FindOrNull(bindings, [this](const Binding& other) {
        // Skips this binding itself, so a slot that names its own definition can't be taken for
        // its own outer object.
        return &other != this && other.IsBoundTo(BindingDefValue);
    });
    if (const Ref<SceneObject> object = outer != nullptr ? outer->GetObject<SceneObject>() : nullptr) {
        const Ref<SubObjectRefComponent> parts = object->GetComponent<SubObjectRefComponent>();
        // Without a SubObjectRefComponent the slot gets the whole outer object, and StringValue is
        // ignored. If the outer slot is absent or empty, ObjectValue isn't touched.
        ObjectValue = parts ? parts->GetReferencedObject(StringValue) : object;
    }
}

}  // namespace Tessark::Sequencer
