/*
 * Overrides float and colour properties on a model's renderers and puts their own values back when
 * the overrides end. The free functions find or add the component on an object, initialize it and
 * pass the call to one of its two containers. A container keeps a stack for each property: Set
 * pushes or updates an entry, End removes it, and both then write the newest remaining value to
 * the renderers. The containers share one renderer list, which the first Initialize settles.
 */
#include "units/presentation/material_property_stack.h"

#include "engine/core/lists.h"

namespace Taviolo {

REGISTER_TYPE(MaterialPropertyStack);

namespace {

// Reads the shared material, while Show writes to the renderer's own. A missing renderer or
// material gives a clear colour or zero.
template <class T>
T GetProperty(const Ref<Renderer>& renderer, PropertyId propertyId) {
    const Ref<Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    if constexpr (std::is_same_v<T, Color>) {
        return material ? material->GetColor(propertyId) : Color::Clear();
    } else {
        return material ? material->GetFloat(propertyId) : 0.0f;
    }
}

void SetProperty(Material& material, PropertyId propertyId, float value) {
    material.SetFloat(propertyId, value);
}

void SetProperty(Material& material, PropertyId propertyId, Color value) {
    material.SetColor(propertyId, value);
}

// Gets, sets and ends all pass through here with an empty list, and the first of them settles the
// renderers. A caller with a list of its own must therefore use MaterialStackCreate before them,
// or its list is ignored.
Ref<MaterialPropertyStack> GetOrCreateMps(const Ref<SceneObject>& go,
                                          MaterialPropertyStack::Renderers renderers = {}) {
    const Ref<MaterialPropertyStack> stack = go->GetOrAddComponent<MaterialPropertyStack>();
    stack->Initialize(std::move(renderers));
    return stack;
}

}  // namespace

template <class T>
T MaterialPropertyStack::StackContainer<T>::Get(PropertyId propertyId) const {
    if (_renderers.empty()) {
        return GetProperty<T>(nullptr, propertyId);
    }
    // Looks without creating a stack. After Reserve a stack exists with no values read yet, so
    // front() needs the check for empty.
    const Stack* stack = Lists::ValueOrNull(_stacks, propertyId);
    return stack != nullptr && !stack->InitialValues.empty() ? stack->InitialValues.front()
                                                             : GetProperty<T>(_renderers.front(), propertyId);
}

// Ids count up from 1 across all properties of this container and are not reused. An id that has
// ended matches no entry and changes nothing, so a caller must reset its own to INVALID_STACK_ID
// before it can push again.
template <class T>
void MaterialPropertyStack::StackContainer<T>::Set(int& stackId, PropertyId propertyId, T value) {
    Stack& stack = GetStack(propertyId);
    if (stackId == INVALID_STACK_ID) {
        stackId = ++_currentStackId;
        stack.Overrides.push_back({stackId, value});
    }
    const auto entry = std::ranges::find(stack.Overrides, stackId, &StackedValue::Id);
    if (entry != stack.Overrides.end()) {
        // An older entry keeps its place when updated, so a newer override goes on showing.
        entry->Value = value;
        Show(stack, propertyId);
    }
}

// With own values 0.2 and 0.5, and overrides 0.8 then 1.0, ending the 0.8 leaves 1.0 on both
// renderers. Ending the 1.0 as well brings back 0.2 and 0.5.
template <class T>
void MaterialPropertyStack::StackContainer<T>::End(int stackId, PropertyId propertyId) {
    Stack& stack = GetStack(propertyId);
    std::erase_if(stack.Overrides, [stackId](const StackedValue& entry) { return entry.Id == stackId; });
    Show(stack, propertyId);
}

template <class T>
void MaterialPropertyStack::StackContainer<T>::Reserve(PropertyId propertyId) {
    constexpr size_t OVERRIDES = 4;
    Stack& stack = _stacks[propertyId];
    stack.InitialValues.reserve(_renderers.size());
    stack.Overrides.reserve(OVERRIDES);
}

template <class T>
auto MaterialPropertyStack::StackContainer<T>::GetStack(PropertyId propertyId) -> Stack& {
    Stack& stack = _stacks[propertyId];
    // The own values are read once, before the first override is written, and kept after the last
    // one ends. Read later, they could be an override's value.
    if (stack.InitialValues.empty()) {
        for (const Ref<Renderer>& renderer : _renderers) {
            stack.InitialValues.push_back(GetProperty<T>(renderer, propertyId));
        }
    }
    return stack;
}

template <class T>
void MaterialPropertyStack::StackContainer<T>::Show(const Stack& stack, PropertyId propertyId) const {
    for (size_t index = 0; index < stack.InitialValues.size(); ++index) {
        // A null renderer is skipped but still has its slot in InitialValues, which keeps the two
        // lists in step.
        if (const Ref<Material> material = _renderers[index] ? _renderers[index]->OwnMaterial() : nullptr) {
            SetProperty(*material, propertyId,
                        stack.Overrides.empty() ? stack.InitialValues[index] : stack.Overrides.back().Value);
        }
    }
}

// The template's bodies are in this file alone, so another value type needs its own line here.
template class MaterialPropertyStack::StackContainer<float>;
template class MaterialPropertyStack::StackContainer<Color>;

void MaterialPropertyStack::Initialize(Renderers renderers) {
    if (std::exchange(_initialized, true)) {
        return;
    }
    _renderers = _presetRenderers.empty() ? std::move(renderers) : _presetRenderers;
    if (!_renderers.empty()) {
        return;
    }
    // Inactive children count too, so a model that is still hidden finds its renderer.
    if (const Ref<Renderer> first = GetComponentInChildren<Renderer>(Search::IncludeInactive)) {
        _renderers.push_back(first);
    }
}

namespace MaterialPropertyStackExt {

Ref<MaterialPropertyStack> MaterialStackCreate(const Ref<SceneObject>& go,
                                               MaterialPropertyStack::Renderers renderers) {
    return go ? GetOrCreateMps(go, std::move(renderers)) : nullptr;
}

void MaterialStackSetFloat(const Ref<SceneObject>& go, int& stackId, PropertyId propertyId, float value) {
    if (!go) {
        // Forgets the entry along with its object, so that a later call with an object pushes a
        // new one.
        stackId = MaterialPropertyStack::INVALID_STACK_ID;
        return;
    }
    GetOrCreateMps(go)->Floats.Set(stackId, propertyId, value);
}

void MaterialStackEndFloat(const Ref<SceneObject>& go, int stackId, PropertyId propertyId) {
    if (go) {
        GetOrCreateMps(go)->Floats.End(stackId, propertyId);
    }
}

float MaterialStackGetFloat(const Ref<SceneObject>& go, PropertyId propertyId) {
    return go ? GetOrCreateMps(go)->Floats.Get(propertyId) : 0.0f;
}

void MaterialStackSetColor(const Ref<SceneObject>& go, int& stackId, PropertyId propertyId, Color value) {
    if (!go) {
        stackId = MaterialPropertyStack::INVALID_STACK_ID;
        return;
    }
    GetOrCreateMps(go)->Colors.Set(stackId, propertyId, value);
}

void MaterialStackEndColor(const Ref<SceneObject>& go, int stackId, PropertyId propertyId) {
    if (go) {
        GetOrCreateMps(go)->Colors.End(stackId, propertyId);
    }
}

Color MaterialStackGetColor(const Ref<SceneObject>& go, PropertyId propertyId) {
    return go ? GetOrCreateMps(go)->Colors.Get(propertyId) : Color::Black();
}

}  // namespace MaterialPropertyStackExt

}  // namespace Taviolo
