#pragma once

#include "engine/assets/asset.h"
#include "engine/core/serialized.h"

namespace Engine {

/// How much effort goes into a frame. One is active at a time; at first, one with these defaults.
class RenderPipeline final : public Asset {
public:
    static constexpr int MAX_LIGHTS = 6;

    static Ref<RenderPipeline> Active();
    /// Null goes back to the defaults.
    static void SetActive(Ref<RenderPipeline> pipeline);

    /// Samples to a pixel; 1 turns anti-aliasing off.
    SERIALIZED(int, Samples, 4);
    SERIALIZED(int, MaxLights, MAX_LIGHTS);
};

}  // namespace Engine
