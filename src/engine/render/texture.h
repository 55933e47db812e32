#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/ref.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu_resource.h"

namespace Engine {

/// A picture that can be drawn. Its size is known at once; generated pixels are painted on first use.
class Texture : public Asset {
public:
    enum class WrapMode { Clamp, Repeat };
    using Painter = std::function<Bitmap()>;

    explicit Texture(Bitmap pixels);
    Texture(int width, int height, Painter painter);

    /// One opaque white pixel, drawn where no texture is given.
    static Ref<Texture> White();

    int Width() const { return _width; }
    int Height() const { return _height; }

    const Bitmap& Pixels() const;
    /// Paints generated pixels now, and has the driver's copy made with the next frame drawn, so that a
    /// picture first shown in the middle of a fight neither paints nor allocates then.
    void MakeReady() const;
    /// For the drawing code: hands over the textures made ready since it last asked.
    static void TakeReadied(std::vector<Weak<Texture>>& into);

    /// For changing pixels in place; the size must stay.
    Bitmap& EditPixels();

    WrapMode Wrap() const { return _wrap; }
    void SetWrap(WrapMode wrap);

    /// The alpha of a distance field says how far inside a glyph a point is, with the edge at one half.
    bool IsDistanceField() const { return _isDistanceField; }
    void MarkAsDistanceField() { _isDistanceField = true; }

    /// For the drawing code: counts the changes, and holds the uploaded copy.
    uint32_t Revision() const { return _revision; }
    std::unique_ptr<GpuResource>& Gpu() const { return _gpu; }

private:
    int _width;
    int _height;
    WrapMode _wrap = WrapMode::Clamp;
    bool _isDistanceField = false;
    uint32_t _revision = 1;
    mutable Painter _painter;
    mutable Bitmap _pixels;
    mutable std::unique_ptr<GpuResource> _gpu;
    /// Waits among those made ready.
    mutable bool _isReadied = false;
};

}  // namespace Engine
