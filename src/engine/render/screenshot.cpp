/*
 * Draws a frame and reads it back; saving encodes that picture in memory before the file is
 * written.
 */
#include "engine/render/screenshot.h"

#include "engine/core/files.h"
#include "engine/render/gl/frame.h"

namespace Engine {

Bitmap TakeScreenshot() {
    return Gl::DrawFrame().ReadPicture();
}

void SaveScreenshot(const std::filesystem::path& path) {
    const std::vector<uint8_t> png = TakeScreenshot().EncodePng();
    Files::Write(path, {reinterpret_cast<const char*>(png.data()), png.size()});
}

}  // namespace Engine
