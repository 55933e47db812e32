#pragma once

#include <optional>

#include "framework/sequencer/binding.h"
#include "framework/sequencer/reference_components.h"

namespace Tessark::Sequencer {

/// A parameter of an action that reads a slot of its sequencer, if it names one that is there. In a template,
/// `duration="0.5"` gives the value to fall back on, and `duration.binding="./Length"` the slot.
class ABoundField {
public:
    /// `bindings` must outlive the field's use and keep its size.
    void Initialize(const BindingList& bindings);
    bool IsBound() const { return _bound != nullptr; }

protected:
    const Binding* _bound = nullptr;

private:
    SERIALIZED_OPTIONAL(Ref<BindingDefinition>, _binding);
};

template <class T, T Binding::* BoundValue>
class BoundField : public ABoundField {
public:
    explicit BoundField(T fallbackValue = T()) { FallbackValue = std::move(fallbackValue); }

    const T& Value() const { return IsBound() ? _bound->*BoundValue : FallbackValue; }
    /// None where the fallback would be read.
    std::optional<T> ValueIfBound() const { return IsBound() ? std::optional(Value()) : std::nullopt; }

    SERIALIZED(T, FallbackValue);

    friend bool ParseValue(std::string_view text, BoundField& field) {
        return ParseValue(ValueText{text}, field.FallbackValue);
    }
};

using BoundBool = BoundField<bool, &Binding::BoolValue>;
using BoundColor = BoundField<Color, &Binding::ColorValue>;
using BoundEnum = BoundField<int, &Binding::IntValue>;
using BoundFloat = BoundField<float, &Binding::FloatValue>;
using BoundInt = BoundField<int, &Binding::IntValue>;
using BoundString = BoundField<std::string, &Binding::StringValue>;
using BoundVector3 = BoundField<Vector3, &Binding::Vector3Value>;

/// A scene object from a slot; null when there is none, or it has been destroyed.
class BoundSceneObject : public ABoundField {
public:
    Ref<SceneObject> Value() const;
    /// The object or template as it was authored.
    Ref<SceneObject> RawValue() const;
    Ref<Transform> GetTransform() const;
    std::optional<Vector3> Position() const;

    template <class T>
    Found<T> GetComponent() const {
        const Ref<SceneObject> object = Value();
        return object ? object->GetComponent<T>() : nullptr;
    }

    bool IsSelfOrChildOf(const Ref<SceneObject>& object) const;
    bool IgnoresActionType(IgnoredSequencerActionType kind) const;
};

/// Moves `point` to the object, or else to the bound position. With neither it stays where it was last.
void FollowPoint(Vector3& point, const BoundSceneObject& object, const BoundVector3& position);

bool IsSelfOrChildOf(const Ref<SceneObject>& candidate, const Ref<SceneObject>& object);

}  // namespace Tessark::Sequencer
