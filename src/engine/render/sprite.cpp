/*
 * Works out which part of a sprite's texture slicing stretches, counting in the outset by which
 * the texture reaches beyond the sprite's size.
 */
#include "engine/render/sprite.h"

namespace Engine {

// The texture must not be null, as its size is read here.
Sprite::Sprite(Ref<Texture> texture) : Sprite(texture, Vector2(texture->Width(), texture->Height())) {}

Sprite::Sprite(Ref<Texture> texture, Vector2 size, Edges border, Edges outset)
    : _texture(std::move(texture)), _size(size), _border(border), _outset(outset) {}

bool Sprite::HasBorder() const {
    return _border.left + _border.bottom + _border.right + _border.top > 0;
}

// With a size of 100, an outset of 10 and a border of 20 on each side, the texture spans 120 units
// and the middle runs from 30 / 120 = 0.25 to 0.75.
Rect Sprite::InnerUv() const {
    const float width = _outset.left + _size.x + _outset.right;
    const float height = _outset.bottom + _size.y + _outset.top;
    return Rect::FromMinMax(
        {(_outset.left + _border.left) / width, (_outset.bottom + _border.bottom) / height},
        {1 - (_outset.right + _border.right) / width, 1 - (_outset.top + _border.top) / height});
}

}  // namespace Engine
