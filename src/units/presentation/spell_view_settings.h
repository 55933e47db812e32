#pragma once

#include "engine/scene/component.h"
#include "units/presentation/unit_serialization.h"

namespace Taviolo {

/// On a spell's display model: how the spell upgrade screen lights it and where its camera stands.
class SpellViewSettings final : public Component {
public:
    struct Properties {
        SERIALIZED(UnitSerialization::LightSetup, LightingSetup);
        SERIALIZED(UnitSerialization::CamSetup, CamSetup);
    };

    SERIALIZED(Properties, properties);
};

}  // namespace Taviolo
