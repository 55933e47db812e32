/*
 * Holds a picture's pixels, painted when first asked for, and tells the drawing code what has
 * changed through a revision number. MakeReady paints early and queues the texture once;
 * TakeReadied empties the queue and lets those textures be queued again.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <utility>

#include "engine/core/app_static.h"

namespace Engine {
namespace {

AppStatic<Ref<Texture>> s_white;
AppStatic<std::vector<Weak<Texture>>> s_readied;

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
        // The painter is taken out before it runs, so it paints once and what it captured is freed
        // afterwards.
        _pixels = std::exchange(_painter, nullptr)();
    }
    // Without a painter, or when it gave an empty picture, a blank bitmap of the texture's size
    // stands in.
    if (_pixels.IsEmpty()) {
        _pixels = Bitmap(std::max(_width, 1), std::max(_height, 1));
    }
    return _pixels;
}

void Texture::MakeReady() const {
    Pixels();
    if (!std::exchange(_isReadied, true)) {
        s_readied->emplace_back(const_cast<Texture*>(this));
    }
}

void Texture::TakeReadied(std::vector<Weak<Texture>>& into) {
    // Cleared before the swap, since the caller's vector becomes the new queue; its storage is
    // used again.
    into.clear();
    std::swap(into, *s_readied);
    for (const Weak<Texture>& texture : into) {
        if (const Texture* alive = texture.Get()) {
            alive->_isReadied = false;
        }
    }
}

Bitmap& Texture::EditPixels() {
    // Painting comes first, or a waiting painter would later overwrite the edit.
    Pixels();
    ++_revision;
    return _pixels;
}

void Texture::SetWrap(WrapMode wrap) {
    _wrap = wrap;
    ++_revision;
}

}  // namespace Engine
