/*
 * Paints a Picture by working out one color for each pixel center from its distance to the shape's
 * edge, which is negative inside. Paint walks the pixels, ColorAt divides each between the body
 * and its surroundings, and BodyAt and SurroundAt stack their layers from the bottom up. Colors
 * carry premultiplied alpha all the way through, and only ToPixel divides it out again. One unit
 * of distance is one pixel, and y grows upward from row 0 at the bottom.
 */
#include "engine/render/art/painter.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

#include "engine/render/art/picture.h"
#include "engine/text/emoji.h"

namespace Engine::Art {
namespace {

using Math::Clamp01;

constexpr float BEVEL_SHADE = 0.3f;
constexpr float GLOSS_LINE_WIDTH = 2;
constexpr float EMOJI_SHADOW_DROP = 0.035f;
constexpr float EMOJI_SHADOW_ALPHA = 0.3f;
constexpr int NOISE_OCTAVES = 4;

// Eases from 0 to 1 with a flat slope at both ends, and clamps what lies outside: 0.25 gives about
// 0.16, and 0.5 stays 0.5.
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// How much of a pixel lies inside an edge at that distance.
float Coverage(float distance) {
    // The edge is blended over one pixel: a distance of -0.5 or less gives 1, 0 gives one half,
    // and 0.5 or more gives 0.
    return Clamp01(0.5f - distance);
}

// Layers are mixed with their alpha multiplied in.
Color Premultiplied(Color color, float coverage = 1) {
    return color.WithAlpha(1) * (color.a * coverage);
}

Color Over(Color top, Color bottom) {
    return top + bottom * (1 - top.a);
}

// Paints on what is there, leaving its alpha alone.
Color Atop(Color top, Color bottom) {
    return top * bottom.a + bottom * (1 - top.a);
}

Color32 ToPixel(Color premultiplied) {
    // Nothing can be divided out of a zero alpha, so such a pixel becomes an empty one. Otherwise
    // half-transparent red, held as (0.5, 0, 0, 0.5), is stored as red 255 with alpha 128.
    if (premultiplied.a <= 0) {
        return {};
    }
    const auto toByte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); };
    const Color color = premultiplied * (1 / premultiplied.a);
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(premultiplied.a)};
}

// Repeats seamlessly when the count is a power of two.
float Noise(Vector2 uv, float count) {
    float sum = 0;
    for (int octave = 0; octave < NOISE_OCTAVES; ++octave) {
        // Each octave doubles the cells and halves the weight: a count of 4 samples 4, 8, 16 and
        // 32 cells. The cell count is also passed as the wrap, so the noise meets itself at the
        // far edge.
        const auto cells = static_cast<int>(count) << octave;
        const Vector2 point = uv * static_cast<float>(cells);
        sum += stb_perlin_noise3(point.x, point.y, 0.5f, cells, cells, 0) / static_cast<float>(1 << octave);
    }
    return 0.5f + sum * 0.6f;
}

// Holds references into the picture, which therefore has to outlive the painter.
class Painter {
public:
    explicit Painter(const Picture& picture)
        : _picture(picture),
          _shape(picture.shape),
          _direction{std::sin(picture.angle * Math::DEG_TO_RAD),
                     -std::cos(picture.angle * Math::DEG_TO_RAD)} {
        // The emoji is scaled once here to its final size, so EmojiAt can look up single pixels.
        // If there is none, or rendering gives an empty bitmap, _emoji stays empty and BodyAt
        // skips it.
        const Bitmap emoji = picture.emoji.empty() ? Bitmap() : RenderEmoji(picture.emoji);
        if (!emoji.IsEmpty()) {
            const float height = 2 * std::min(_shape.halfSize.x, _shape.halfSize.y) * picture.emojiScale;
            const float width =
                height * static_cast<float>(emoji.Width()) / static_cast<float>(emoji.Height());
            _emoji = emoji.Resized(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
        }
    }

    Color ColorAt(Vector2 point) const {
        const float distance = _shape.DistanceTo(point);
        // Body and surroundings share an edge pixel by area, so their weights add up to 1 and the
        // two are summed, not layered. A shadow therefore does not show through a translucent
        // body.
        const float inside = Coverage(distance);
        Color color = inside > 0 ? BodyAt(point, distance) * inside : Color::Clear();
        if (inside < 1) {
            color = color + SurroundAt(point, distance) * (1 - inside);
        }
        return color;
    }

private:
    Color SurroundAt(Vector2 point, float distance) const {
        Color color = Color::Clear();
        if (const Picture::Trim& shadow = _picture.shadow; shadow.width > 0) {
            const float reach = _shape.DistanceTo(point + Vector2{0, shadow.width * Picture::SHADOW_DROP});
            // The shadow fades across its width on both sides of the shifted edge: with a width of
            // 8 it is full at a reach of -8, half at 0 and gone at 8.
            color = Premultiplied(shadow.color, Smooth(0.5f - reach / shadow.width / 2));
        }
        if (const Picture::Trim& glow = _picture.glow; glow.width > 0) {
            const float strength = Clamp01(1 - distance / glow.width);
            color = Over(Premultiplied(glow.color, strength * strength), color);
        }
        return color;
    }

    Color BodyAt(Vector2 point, float distance) const {
        const float border = _picture.border.width;
        Color color = FillAt({point.x / _shape.halfSize.x, point.y / _shape.halfSize.y});
        if (_picture.gloss > 0) {
            // Looks two pixels further up: where that point is past the border's inner edge, this
            // one lies on the upper rim and gets the bright line. The bevel below does the same
            // downward to darken the lower rim.
            const float line = 1 - Coverage(_shape.DistanceTo(point + Vector2{0, GLOSS_LINE_WIDTH}) + border);
            const float sheen = std::max(line, Smooth(point.y / _shape.halfSize.y) / 2);
            color = Atop(Premultiplied(Color::White(), sheen * _picture.gloss), color);
        }
        if (_picture.bevel > 0) {
            const float lip = 1 - Coverage(_shape.DistanceTo(point - Vector2{0, _picture.bevel}) + border);
            color = Atop(Premultiplied(Color::Black(), lip * BEVEL_SHADE), color);
        }
        if (!_emoji.IsEmpty()) {
            const Vector2 drop{0, static_cast<float>(_emoji.Height()) * EMOJI_SHADOW_DROP};
            // The shadow goes atop, so it darkens only what is already painted, while the emoji
            // goes over and shows even on a transparent fill.
            color = Atop(Premultiplied(Color::Black(), EmojiAt(point + drop).a * EMOJI_SHADOW_ALPHA), color);
            color = Over(EmojiAt(point), color);
        }
        if (border > 0) {
            // Drawn last, so it covers the other layers. A border of 3 is solid at a distance of
            // -1, half at -3 and gone at -5.
            color = Over(Premultiplied(_picture.border.color, 1 - Coverage(distance + border)), color);
        }
        return color;
    }

    Color EmojiAt(Vector2 point) const {
        // Floor is needed because a plain cast rounds toward zero and would pull points just
        // outside the left or bottom edge into the first column or row.
        const auto x = static_cast<int>(std::floor(point.x + static_cast<float>(_emoji.Width()) / 2));
        const auto y = static_cast<int>(std::floor(point.y + static_cast<float>(_emoji.Height()) / 2));
        if (x < 0 || y < 0 || x >= _emoji.Width() || y >= _emoji.Height()) {
            return Color::Clear();
        }
        const Color32 pixel = _emoji.Pixel(x, y);
        const Color color = Color(pixel.r, pixel.g, pixel.b, pixel.a) * (1.0f / 255);
        return _picture.ink ? Premultiplied(*_picture.ink, color.a) : Premultiplied(color);
    }

    // The point runs from -1 to 1 across the shape.
    Color FillAt(Vector2 point) const {
        const float radius = std::sqrt(point.x * point.x + point.y * point.y);
        // Divided by Extent, this runs from -0.5 to 0.5 between opposite corners, so a linear fill
        // uses its whole gradient at any angle. At angle 0 the direction points down and the first
        // stop is at the top.
        const float along = (point.x * _direction.x + point.y * _direction.y) / 2;
        const Vector2 uv = (point + Vector2::One()) / 2;
        const float count = _picture.count;
        switch (_picture.pattern) {
            case Picture::Pattern::Radial:
                return Gradient(radius / std::numbers::sqrt2_v<float>);
            case Picture::Pattern::Glow: {
                const float strength = Smooth((1 - radius) / (1 - _picture.core));
                return Gradient(radius) * (strength * std::sqrt(strength));
            }
            case Picture::Pattern::Rays:
                return Gradient(radius) *
                       (Smooth(0.5f + 1.5f * std::cos(std::atan2(point.y, point.x) * count)) *
                        Smooth(1 - radius));
            case Picture::Pattern::Stripes:
                return Gradient(Smooth(0.5f + 4 * std::sin(2 * Math::PI * along * count / Extent())));
            case Picture::Pattern::Checker:
                return Gradient(std::fmod(std::floor(uv.x * count) + std::floor(uv.y * count), 2.0f));
            case Picture::Pattern::Noise:
                return Gradient(Noise(uv, count));
            default:
                return Gradient(0.5f + along / Extent());
        }
    }

    // The length of the shape's square along the fill's direction.
    float Extent() const { return std::abs(_direction.x) + std::abs(_direction.y); }

    Color Gradient(float t) const {
        const std::vector<Color>& stops = _picture.fill;
        // The fill needs at least one stop. With three, t = 0.75 gives position 1.5, an even mix
        // of the second and third. At t = 1 the index is already the last, hence the std::min
        // below.
        const float position = Clamp01(t) * static_cast<float>(stops.size() - 1);
        const auto index = static_cast<size_t>(position);
        const float blend = position - static_cast<float>(index);
        return Premultiplied(stops[index], 1 - blend) +
               Premultiplied(stops[std::min(index + 1, stops.size() - 1)], blend);
    }

    const Picture& _picture;
    const Shape& _shape;
    Vector2 _direction;
    Bitmap _emoji;
};

}  // namespace

Bitmap Paint(const Picture& picture) {
    const Painter painter(picture);
    const Edges outset = picture.Outset();
    // The center of the bottom left pixel, measured from the middle of the shape: a half size of
    // 32 and an outset of 8 give -39.5.
    const Vector2 firstCenter = Vector2{0.5f - outset.left, 0.5f - outset.bottom} - picture.shape.halfSize;
    Bitmap bitmap(picture.PixelWidth(), picture.PixelHeight());
    Color32* pixel = bitmap.Pixels().data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            *pixel++ = ToPixel(painter.ColorAt(firstCenter + Vector2(x, y)));
        }
    }
    return bitmap;
}

}  // namespace Engine::Art
