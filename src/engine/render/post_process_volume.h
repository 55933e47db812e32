#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/serialized.h"
#include "engine/scene/component.h"

namespace Engine {

/// Grades the colours of the world on the screen, but not of canvases, as strongly as its weight says.
class PostProcessVolume final : public Component {
public:
    static const std::vector<PostProcessVolume*>& All();

    SERIALIZED(float, Weight, 1);
    SERIALIZED(Color, Tint, 1, 1, 1);
    SERIALIZED(float, Saturation, 1);
    /// How much the corners darken, from 0 to 1.
    SERIALIZED(float, Vignette);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
