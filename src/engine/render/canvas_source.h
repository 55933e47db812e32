#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class Camera;
class DrawList;

/// Where a canvas is drawn.
struct CanvasPlacement {
    enum class Space {
        /// Over every camera. toWorld gives pixels from the screen's bottom left.
        Overlay,
        /// By its own camera alone, among what that sees in the world.
        Camera,
        /// By every camera that sees its layer.
        World,
    };

    Space space = Space::Overlay;
    Matrix4 toWorld;
    Ref<Camera> camera;
    int layer = 0;
    /// Lower layers are drawn first, and within one, lower orders. The default layer is 0.
    int sortingLayer = 0;
    int sortingOrder = 0;
};

/// A root canvas as the drawing code sees it. Nothing is asked of it unless a frame is really drawn.
class ICanvasSource {
public:
    virtual CanvasPlacement Placement() = 0;
    /// The list is read before the next call; one that has not changed is not uploaded again.
    virtual const DrawList& CurrentDrawList() = 0;

protected:
    ~ICanvasSource() = default;
};

/// A canvas is drawn from when it is added until it is removed, which must be before it is deleted.
void AddCanvasSource(ICanvasSource& canvas);
void RemoveCanvasSource(ICanvasSource& canvas);

}  // namespace Engine
