#pragma once

#include "engine/core/rect.h"
#include "engine/render/gl/gl_target.h"

namespace Engine {
class RenderTexture;
}

namespace Engine::Gl {

/// Draws one frame: the cameras with textures, then those of the screen, then the overlay canvases. Gives
/// the screen's picture. Without a window, this starts the graphics driver.
///
/// Everything that decides what the frame shows is compared with the last frame first. When nothing has
/// changed, nothing is drawn, and the picture is the last frame's; when only widgets of a canvas over the
/// screen have, only the part of the screen that they cover, before and after, is drawn again.
const Target& DrawFrame();

/// Whether the last call of DrawFrame gave the picture of the frame before.
bool WasFrameReused();

/// The part of the screen that the last call of DrawFrame drew, in pixels from its bottom left: empty when
/// it gave the picture of the frame before.
Rect LastDrawnArea();

/// Draws only the cameras of one texture.
const Target& DrawTexture(RenderTexture& texture);

}  // namespace Engine::Gl
