#pragma once

#include "engine/render/gl/gl_target.h"

namespace Engine {
class RenderTexture;
}

namespace Engine::Gl {

/// Draws one frame: the cameras with textures, then those of the screen, then the overlay canvases. Gives
/// the screen's picture. Without a window, this starts the graphics driver.
const Target& DrawFrame();

/// Draws only the cameras of one texture.
const Target& DrawTexture(RenderTexture& texture);

}  // namespace Engine::Gl
