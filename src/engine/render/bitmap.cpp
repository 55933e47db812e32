/*
 * Holds pictures with the bottom row first, while the image library reads and writes them from the
 * top, so Decode and EncodePng each flip the rows once. Decode reads the size that the file
 * claims, makes the bitmap from it and only then decodes into it. The constructor limits the
 * sides, and Pixel, SetPixel and FlipRows find their pixels through IndexOf, which checks its
 * range.
 */
#include "engine/render/bitmap.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

constexpr int CHANNELS = 4;
constexpr int ALPHA_CHANNEL = 3;
constexpr int OPAQUE = 255;
// Whole rows and pictures are copied as bytes and handed to the library as packed channels, which
// works only while a pixel has no padding.
static_assert(sizeof(Color32) == CHANNELS);

// Rounds down, so multiplying and then dividing can lose a little: 200 at alpha 128 becomes 200 *
// 128 / 255 = 100, and then 100 * 255 / 128 = 199. A zero denominator, a clear pixel being
// divided, leaves the colour as it is.
void Rescale(Color32& pixel, int numerator, int denominator) {
    if (numerator == denominator || denominator == 0) {
        return;
    }
    const auto scaled = [=](int channel) {
        // A channel brighter than its alpha would pass 255 when divided: 200 at alpha 100 gives
        // 510, which the cast alone would wrap to 254.
        return static_cast<uint8_t>(std::min(channel * numerator / denominator, OPAQUE));
    };
    pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

[[noreturn]] void ThrowDamaged() {
    const char* reason = stbi_failure_reason();
    throw std::runtime_error(fmt::format("The image is damaged: {}", reason != nullptr ? reason : "no data"));
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color32 fill) : _width(width), _height(height) {
    if (std::min(width, height) < 1 || std::max(width, height) > MAX_SIDE) {
        throw std::invalid_argument(fmt::format("An image cannot be {} by {} pixels", width, height));
    }
    _pixels.assign(static_cast<size_t>(width) * height, fill);
}

std::optional<std::int64_t> Bitmap::PixelsClaimedBy(std::span<const uint8_t> bytes) {
    // The library takes the length as an int, so a longer span is cut to the largest int and
    // cannot turn negative.
    const auto length = static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max()));
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return std::nullopt;
    }
    return std::int64_t{width} * height;
}

Bitmap Bitmap::Decode(std::span<const uint8_t> bytes) {
    const auto length = static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max()));
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        ThrowDamaged();
    }
    // This limit is apart from that on the sides: 8192 by 4096 has sides that the constructor
    // takes, but twice the pixels allowed here. The product is taken in 64 bits so that it cannot
    // overflow.
    if (std::int64_t{width} * height > MAX_DECODED_PIXELS) {
        throw std::runtime_error(fmt::format("The image is too large: {} by {} pixels", width, height));
    }
    // Made first, so that an absurd size is refused before it is decoded.
    Bitmap bitmap(width, height);
    // Asking for CHANNELS makes grey and RGB files come out as RGBA too. The pointer frees the
    // pixels also when the check below throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, CHANNELS), stbi_image_free);
    // The decoder has written width and height anew. They must match the bitmap's, because the
    // copy below takes its length from the bitmap.
    if (!decoded || width != bitmap.Width() || height != bitmap.Height()) {
        ThrowDamaged();
    }
    std::memcpy(bitmap._pixels.data(), decoded.get(), bitmap._pixels.size() * CHANNELS);
    bitmap.FlipRows();
    return bitmap;
}

std::vector<uint8_t> Bitmap::EncodePng() const {
    // The library hands over the finished PNG in one call, so the bytes replace the vector's
    // content.
    const auto append = [](void* file, void* data, int size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(file)->assign(bytes, bytes + size);
    };
    Bitmap topFirst = *this;
    topFirst.FlipRows();
    std::vector<uint8_t> file;
    if (IsEmpty() || stbi_write_png_to_func(append, &file, _width, _height, CHANNELS, topFirst._pixels.data(),
                                            _width * CHANNELS) == 0) {
        throw std::runtime_error("The image could not be written as PNG");
    }
    return file;
}

Color32 Bitmap::Pixel(int x, int y) const {
    return _pixels[IndexOf(x, y)];
}

void Bitmap::SetPixel(int x, int y, Color32 color) {
    _pixels[IndexOf(x, y)] = color;
}

Bitmap Bitmap::Resized(int width, int height) const {
    Bitmap resized(width, height);
    if (!IsEmpty()) {
        // Strides of 0 mean tightly packed rows. Naming the alpha channel weighs colours by their
        // alpha, so that clear pixels do not bleed into the edges. An empty source skips this and
        // gives a clear picture of the new size.
        stbir_resize_uint8_generic(&_pixels.front().r, _width, _height, 0, &resized._pixels.front().r, width,
                                   height, 0, CHANNELS, ALPHA_CHANNEL, 0, STBIR_EDGE_CLAMP,
                                   STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    }
    return resized;
}

void Bitmap::FlipRows() {
    std::vector<Color32> spare(_width);
    const size_t rowBytes = spare.size() * CHANNELS;
    // Only half the rows are visited, since each step swaps two: of 5 rows, 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int row = 0; row < _height / 2; ++row) {
        Color32* low = &_pixels[IndexOf(0, row)];
        Color32* high = &_pixels[IndexOf(0, _height - 1 - row)];
        std::memcpy(spare.data(), low, rowBytes);
        std::memcpy(low, high, rowBytes);
        std::memcpy(high, spare.data(), rowBytes);
    }
}

void Bitmap::MultiplyByAlpha() {
    for (Color32& pixel : _pixels) {
        Rescale(pixel, pixel.a, OPAQUE);
    }
}

void Bitmap::DivideByAlpha() {
    for (Color32& pixel : _pixels) {
        Rescale(pixel, OPAQUE, pixel.a);
    }
}

size_t Bitmap::IndexOf(int x, int y) const {
    if (x < 0 || x >= _width || y < 0 || y >= _height) {
        throw std::out_of_range(fmt::format("({}, {}) is outside a {} by {} image", x, y, _width, _height));
    }
    return static_cast<size_t>(y) * _width + x;
}

}  // namespace Engine
