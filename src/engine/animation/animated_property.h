#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/tween/tween_property.h"

namespace Engine {

class SceneObject;

/// Names what a track drives on an object: "position", "rotation.y", "alpha", "material._Color",
/// "Light.Intensity". docs/motion.md lists them all.
struct AnimatedProperty {
    enum class Kind {
        Position,
        Rotation,
        Scale,
        Active,
        AnchoredPosition,
        Size,
        Alpha,
        Color,
        Fill,
        Material,
        Field,
    };

    Kind kind = Kind::Position;
    /// For a field: the class of its component.
    std::string owner;
    /// The material's property, or the field.
    std::string member;
    /// One number of the value, or null for all of them.
    float Vector4::* part = nullptr;

    bool operator==(const AnimatedProperty&) const = default;

    AnimatedProperty Whole() const { return {kind, owner, member}; }

    /// Nothing when the object has no such property. Rotations are Euler angles in (-180, 180].
    std::optional<TweenProperty> Bind(SceneObject& object) const;
};

bool ParseValue(std::string_view text, AnimatedProperty& property);

/// The object that a track names: `root` for no name, a path below it, or else its first descendant of that
/// name. Each leading "../" goes up to the parent first.
Ref<SceneObject> FindAnimated(SceneObject& root, std::string_view path);

}  // namespace Engine
