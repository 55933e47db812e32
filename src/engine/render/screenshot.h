#pragma once

#include <filesystem>

#include "engine/render/bitmap.h"

namespace Engine {

/// Draws the screen as it is now. This needs no window, and is what starts the graphics driver when there is
/// none. Throws when no driver can be started.
Bitmap TakeScreenshot();

/// Writes it as a PNG file, making the folders on the way.
void SaveScreenshot(const std::filesystem::path& path);

}  // namespace Engine
