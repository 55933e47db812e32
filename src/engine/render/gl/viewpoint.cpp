/*
 * Takes a snapshot of a camera's place, projection, size and layers for one pass, but holds the
 * camera itself by reference, so the camera must outlive it.
 */
#include "engine/render/gl/viewpoint.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Engine::Gl {

Viewpoint Viewpoint::Of(const Camera& camera) {
    return {.camera = camera,
            .position = camera.GetTransform()->Position(),
            .rotation = camera.GetTransform()->Rotation(),
            .projection = camera.Projection(),
            .pixelSize = camera.PixelSize(),
            .layers = camera.CullingMask,
            .isOnScreen = !camera.TargetTexture()};
}

}  // namespace Engine::Gl
