#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "framework/tessark.h"

namespace Engine {
class Transform;
}

namespace Tessark::Sequencer {

enum class BindingValueType {
    Float,
    String,
    SceneObject,
    Vector3,
    SubObject,
    Int,
    Enum,
    DataAsset,
    Color,
    Bool
};

/// A named, typed slot that a sequence's actions read. Definitions match by identity, never by name.
class BindingDefinition final : public Asset {
public:
    SERIALIZED(BindingValueType, ValueType);
    /// The enumeration of an `Enum` slot, for authors.
    SERIALIZED(std::string, EnumType);
};

class Binding;
using BindingList = std::vector<Binding>;

/// The value of one slot on one sequencer: authored, and overwritten at will by the sequencer's owner.
class Binding {
public:
    /// Objects that the binding instantiates go under `parent`, the sequencer's transform.
    void Initialize(const Ref<Transform>& parent);
    /// For a `SubObject` slot: looks its object up inside the object of another of `bindings`.
    void ResolveSubObject(const BindingList& bindings, std::string_view sequencerName);

    bool IsBoundTo(const Ref<BindingDefinition>& definition) const {
        return definition && BindingDef == definition;
    }

    template <class T>
    Ref<T> GetObject() const {
        return Cast<T>(ObjectValue);
    }

    SERIALIZED(Ref<BindingDefinition>, BindingDef);
    /// For a `SubObject` slot: the slot to look inside. `StringValue` names the part.
    SERIALIZED_OPTIONAL(Ref<BindingDefinition>, BindingDefValue);
    SERIALIZED(int, IntValue);
    SERIALIZED(float, FloatValue);
    SERIALIZED(std::string, StringValue);
    SERIALIZED(Vector3, Vector3Value);
    SERIALIZED(Color, ColorValue);
    SERIALIZED(bool, BoolValue);
    /// A scene object, a template or a data asset, as authored.
    SERIALIZED_OPTIONAL(Ref<Object>, RawObjectValue);
    SERIALIZED(bool, InstantiateObj);

    /// What the slot resolves to while the app runs. Bindings own nothing.
    Weak<Object> ObjectValue;
};

}  // namespace Tessark::Sequencer
