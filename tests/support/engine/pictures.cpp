/*
 * Judges pictures by counting pixels in plain loops that keep no state between calls. Edges are
 * sought in the second picture alone, and the size of the first bounds the loops, so the second
 * must be at least as large.
 */
#include "support/engine/pictures.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/bitmap.h"

namespace Engine {

int CountDifferencesAwayFromEdges(const Bitmap& one, const Bitmap& other, int reach, int tolerance) {
    const auto error = [](Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    constexpr int EDGE = 24;
    int different = 0;
    // A border of `reach` pixels is left out so that the window below stays inside: with a reach
    // of 1, a 10 by 10 picture has pixels 1 to 8 compared each way.
    for (int y = reach; y + reach < one.Height(); ++y) {
        for (int x = reach; x + reach < one.Width(); ++x) {
            const Color32 expected = other.Pixel(x, y);
            bool isNearEdge = false;
            for (int dy = -reach; dy <= reach && !isNearEdge; ++dy) {
                for (int dx = -reach; dx <= reach && !isNearEdge; ++dx) {
                    isNearEdge = error(other.Pixel(x + dx, y + dy), expected) > EDGE;
                }
            }
            different += !isNearEdge && error(one.Pixel(x, y), expected) > tolerance ? 1 : 0;
        }
    }
    return different;
}

int CountCoveredPixels(const Bitmap& picture) {
    int covered = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color32 pixel = picture.Pixel(x, y);
            covered += pixel.r + pixel.g + pixel.b > 0 ? 1 : 0;
        }
    }
    return covered;
}

}  // namespace Engine
