#pragma once

#include <map>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Lets independent writers override the same material properties of a model. The newest override that has
/// not ended shows; without any, each renderer has its own value back.
class MaterialPropertyStack final : public Component {
public:
    using Renderers = std::vector<Ref<Renderer>>;

    static constexpr int INVALID_STACK_ID = 0;

    /// The overrides of the floats, or of the colours.
    template <class T>
    class StackContainer {
    public:
        explicit StackContainer(const Renderers& renderers) : _renderers(renderers) {}

        /// The first renderer's value without overrides; zero without renderers.
        T Get(PropertyId propertyId) const;
        /// Pushes an override and gives its id in `stackId`, or updates the one that this names.
        void Set(int& stackId, PropertyId propertyId, T value);
        void End(int stackId, PropertyId propertyId);
        /// Makes room for a property's overrides ahead of the first, so that setting it allocates nothing.
        /// The renderers' own values are still read at the first override.
        void Reserve(PropertyId propertyId);

    private:
        struct StackedValue {
            int Id;
            T Value;
        };

        struct Stack {
            /// One for each renderer, read at the first use; empty before.
            std::vector<T> InitialValues;
            /// The oldest first.
            std::vector<StackedValue> Overrides;
        };

        Stack& GetStack(PropertyId propertyId);
        void Show(const Stack& stack, PropertyId propertyId) const;

        const Renderers& _renderers;
        std::map<PropertyId, Stack> _stacks;
        int _currentStackId = INVALID_STACK_ID;
    };

    /// Only the first call counts. The template's renderers hold over these; with neither, it drives the
    /// first one that it finds.
    void Initialize(Renderers renderers);

    StackContainer<float> Floats{_renderers};
    StackContainer<Color> Colors{_renderers};

private:
    SERIALIZED_OPTIONAL(Renderers, _presetRenderers);
    Renderers _renderers;
    bool _initialized = false;
};

/// Work on an object's stack, which they add if need be. The object may be null.
namespace MaterialPropertyStackExt {

/// The object's stack, or null for no object.
Ref<MaterialPropertyStack> MaterialStackCreate(const Ref<SceneObject>& go,
                                               MaterialPropertyStack::Renderers renderers);
void MaterialStackSetFloat(const Ref<SceneObject>& go, int& stackId, PropertyId propertyId, float value);
void MaterialStackEndFloat(const Ref<SceneObject>& go, int stackId, PropertyId propertyId);
float MaterialStackGetFloat(const Ref<SceneObject>& go, PropertyId propertyId);
void MaterialStackSetColor(const Ref<SceneObject>& go, int& stackId, PropertyId propertyId, Color value);
void MaterialStackEndColor(const Ref<SceneObject>& go, int stackId, PropertyId propertyId);
Color MaterialStackGetColor(const Ref<SceneObject>& go, PropertyId propertyId);

}  // namespace MaterialPropertyStackExt

}  // namespace Taviolo
