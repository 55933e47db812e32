/*
 * Keeps the shared list of canvases, each at most once; adding one again moves it to the end.
 */
#include "engine/render/canvas_source.h"

#include "engine/render/instance_list.h"

namespace Engine {

void AddCanvasSource(ICanvasSource& canvas) {
    RemoveCanvasSource(canvas);
    InstanceList<ICanvasSource>().push_back(&canvas);
}

void RemoveCanvasSource(ICanvasSource& canvas) {
    std::erase(InstanceList<ICanvasSource>(), &canvas);
}

}  // namespace Engine
