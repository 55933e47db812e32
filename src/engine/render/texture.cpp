#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/app_static.h"

namespace Engine {
namespace {

AppStatic<Ref<Texture>> s_white;

}  // namespace

Texture::Texture(Bitmap pixels)
    : _width(pixels.Width()), _height(pixels.Height()), _pixels(std::move(pixels)) {}

Texture::Texture(int width, int height, Painter painter)
    : _width(std::clamp(width, 1, Bitmap::MAX_SIDE)),
      _height(std::clamp(height, 1, Bitmap::MAX_SIDE)),
      _painter(std::move(painter)) {}

Ref<Texture> Texture::White() {
    if (!*s_white) {
        s_white = New<Texture>(Bitmap(1, 1, Color::White()));
    }
    return *s_white;
}

const Bitmap& Texture::Pixels() const {
    if (_painter) {
        _pixels = std::exchange(_painter, nullptr)();
    }
    if (_pixels.IsEmpty()) {
        _pixels = Bitmap(std::max(_width, 1), std::max(_height, 1));
    }
    return _pixels;
}

Bitmap& Texture::EditPixels() {
    Pixels();
    ++_revision;
    return _pixels;
}

void Texture::SetWrap(WrapMode wrap) {
    _wrap = wrap;
    ++_revision;
}

}  // namespace Engine
