#pragma once

#include "engine/render/bitmap.h"

namespace Engine::Art {

struct Picture;

/// Paints a picture's pixels, with its outset.
Bitmap Paint(const Picture& picture);

}  // namespace Engine::Art
