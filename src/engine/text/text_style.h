#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Engine {

class Font;
class Material;

enum class HorizontalTextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Middle, Bottom };

/// What becomes of text that does not fit its box.
enum class TextOverflow { Overflow, Ellipsis, Truncate };

/// Everything that decides where the glyphs of a text go.
struct TextStyle {
    /// Null is Font::Default().
    Ref<Font> font;
    float size = 32;
    bool bold = false;
    bool italic = false;
    bool uppercase = false;
    bool richText = true;
    bool wrap = true;
    /// Above zero, the text shrinks as far as this size to fit its box.
    float minSize = 0;
    /// A factor on the distance between lines.
    float lineSpacing = 1;
    HorizontalTextAlignment horizontal = HorizontalTextAlignment::Left;
    VerticalTextAlignment vertical = VerticalTextAlignment::Top;
    TextOverflow overflow = TextOverflow::Overflow;

    bool operator==(const TextStyle&) const = default;
};

/// How laid-out glyphs are painted. Lengths are fractions of the font size; an outline or glow can reach
/// 0.16.
struct TextLook {
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.06f;
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{0, -0.06f};
    Color glowColor{0, 0, 0, 0};

    /// Takes what a text material sets: "_OutlineColor", "_OutlineWidth", "_UnderlayColor" (the shadow)
    /// and "_GlowColor".
    void Apply(const Material& material);
};

}  // namespace Engine
