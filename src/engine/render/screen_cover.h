#pragma once

namespace Engine {

class ICanvasSource;

/// The root canvas over the screen that covers all of it with what it draws, as a still of the screen does:
/// what would be drawn to the screen under it, the screen's cameras and the canvases before it, is neither
/// drawn nor asked for, so that it costs nothing and its changes draw nothing again.
namespace ScreenCover {

/// Null for none.
void Set(const ICanvasSource* canvas);
const ICanvasSource* Get();

}  // namespace ScreenCover

}  // namespace Engine
