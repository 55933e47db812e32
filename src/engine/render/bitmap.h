#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color32.h"

namespace Engine {

/// A picture in main memory: 8-bit RGBA with straight alpha. Row 0 is the bottom one, as on the screen.
class Bitmap {
public:
    static constexpr int MAX_SIDE = 8192;
    /// The most pixels that a file may decode to: a texture of 4096 by 4096, 64 MB once decoded. One that
    /// claims more, as a small file of a bomb can, is refused before anything is made of it.
    static constexpr std::int64_t MAX_DECODED_PIXELS = std::int64_t{4096} * 4096;

    Bitmap() = default;
    /// Throws when a side is not in 1..MAX_SIDE.
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Reads a PNG or JPEG file's bytes. Throws, saying why, when they are damaged or claim more than
    /// `MAX_DECODED_PIXELS`.
    static Bitmap Decode(std::span<const uint8_t> bytes);
    /// How many pixels a PNG or JPEG file says it holds, read from its head alone; none for bytes that are
    /// no picture.
    static std::optional<std::int64_t> PixelsClaimedBy(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodePng() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _pixels.empty(); }

    /// These throw outside the picture.
    Color32 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    std::span<Color32> Pixels() { return _pixels; }
    std::span<const Color32> Pixels() const { return _pixels; }

    Bitmap Resized(int width, int height) const;
    void FlipRows();
    /// To and from the form that the graphics driver blends in.
    void MultiplyByAlpha();
    void DivideByAlpha();

private:
    size_t IndexOf(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

}  // namespace Engine
