#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine {

/// A distance from each edge of a rectangle.
struct Edges {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// A texture as an image widget shows it. All lengths are in UI units, whatever the texture's density.
class Sprite final : public Asset {
public:
    /// Shows the whole texture at one pixel to the unit.
    explicit Sprite(Ref<Texture> texture);
    Sprite(Ref<Texture> texture, Vector2 size, Edges border = {}, Edges outset = {});

    const Ref<Texture>& GetTexture() const { return _texture; }

    /// The natural size, without the outset.
    Vector2 Size() const { return _size; }

    /// How far the picture overhangs the rectangle it is shown in: a shadow or a glow. The texture
    /// covers that rectangle grown by the outset.
    const Edges& Outset() const { return _outset; }

    /// The rim that slicing does not stretch, measured inwards from the rectangle it is shown in.
    const Edges& Border() const { return _border; }
    bool HasBorder() const;

    /// The texture coordinates of the stretched middle; the whole picture is (0, 0) to (1, 1).
    Rect InnerUv() const;

private:
    Ref<Texture> _texture;
    Vector2 _size;
    Edges _border;
    Edges _outset;
};

}  // namespace Engine
