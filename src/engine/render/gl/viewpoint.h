#pragma once

#include "engine/core/math.h"
#include "engine/scene/layers.h"

namespace Engine {
class Camera;
}

namespace Engine::Gl {

/// Where the world is seen from: a camera, or one side of a reflection probe that draws for it.
struct Viewpoint {
    static Viewpoint Of(const Camera& camera);

    Matrix4 WorldToClip() const {
        return projection * Matrix4::Rotate(rotation.Inverse()) * Matrix4::Translate(-position);
    }

    const Camera& camera;
    Vector3 position;
    Quaternion rotation;
    Matrix4 projection;
    Vector2 pixelSize;
    LayerMask layers;
    /// Only the screen gets the post-processing.
    bool isOnScreen = false;
    bool isReflection = false;
};

}  // namespace Engine::Gl
