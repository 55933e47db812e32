#pragma once

#include "engine/core/vector.h"
#include "engine/scene/component.h"

namespace Taviolo {

/// Where a card mounts the unit, spell or skin model that carries it.
class PackOpeningModelTransformOffset final : public Engine::Component {
public:
    /// An authoring aid: takes the object's own local transform.
    void CopyTransformProperties();

    SERIALIZED(Engine::Vector3, Position);
    /// Euler angles, in degrees.
    SERIALIZED(Engine::Vector3, Rotation);
    SERIALIZED(Engine::Vector3, Scale, Engine::Vector3::One());
};

}  // namespace Taviolo
