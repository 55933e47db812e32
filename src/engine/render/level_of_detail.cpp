/*
 * Turns a model's height in pixels into the distance its shapes may stray. The first call with a
 * new frame number may replace the kept choice, and further calls with that number reuse it, so
 * the parts of one model agree.
 */
#include "engine/render/level_of_detail.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace Engine {

REGISTER_TYPE(LevelOfDetail);

LevelOfDetail::Choice LevelOfDetail::Choose(Choice kept, float pixelsTall) {
    // Behind the eye, or measured over nothing, it keeps what it has.
    if (!(pixelsTall > 0) || !std::isfinite(pixelsTall)) {
        return kept;
    }
    // A size kept at 100 holds from 85 to 115 pixels. The initial -1 fails the first test, so the
    // first measurable size is taken.
    if (kept.pixelsTall > 0 && pixelsTall >= kept.pixelsTall * (1 - MARGIN) &&
        pixelsTall <= kept.pixelsTall * (1 + MARGIN)) {
        return kept;
    }
    // The last level starts at 0 pixels, so a positive size finds one.
    const auto level =
        std::ranges::find_if(LEVELS, [&](const Level& it) { return pixelsTall >= it.fewestPixels; });
    return {.pixelsTall = pixelsTall, .level = static_cast<int>(level - LEVELS.begin())};
}

float LevelOfDetail::WorldUnitsAstray(float pixelsPerWorldUnit, int64_t frame) {
    const Vector3 scale = GetTransform()->WorldScale();
    const float height = Height * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (std::exchange(_frame, frame) != frame) {
        _kept = Choose(_kept, height * pixelsPerWorldUnit);
    }
    if (!(height > 0) || !(_kept.pixelsTall > 0)) {
        return 0;
    }
    // With a height of 2 kept at 200 pixels, level 1 gives 1 * 2 / 200 = 0.01 units.
    return LEVELS[static_cast<size_t>(_kept.level)].pixelsAstray * height / _kept.pixelsTall;
}

}  // namespace Engine
