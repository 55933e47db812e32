#pragma once

#include <string>

#include "engine/render/bitmap.h"

namespace Engine {

inline constexpr char32_t EMOJI_SELECTOR = 0xFE0F;

/// The characters of an emoji, given as itself or by its Unicode name in any case, with spaces or
/// underscores ("fox face"). Empty when the name is not an emoji's.
std::u32string FindEmoji(std::string_view nameOrEmoji);

/// Its picture from the colour emoji font, about 128 pixels high. Empty when the font lacks it.
Bitmap RenderEmoji(const std::u32string& emoji);

}  // namespace Engine
