/*
 * Tests and combines rectangles through their minimum and maximum corners.
 */
#include "engine/core/rect.h"

#include "engine/core/scalar.h"

namespace Engine {

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
}

Rect Rect::Intersection(const Rect& other) const {
    // `Engine::` is needed because the members `Min` and `Max` hide the free functions. For x
    // ranges 0 to 2 and 5 to 6, the maximum is raised from 2 to 5, giving width 0.
    const Vector2 min = Engine::Max(Min(), other.Min());
    return FromMinMax(min, Engine::Max(min, Engine::Min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
    return FromMinMax(Engine::Min(Min(), other.Min()), Engine::Max(Max(), other.Max()));
}

bool ParseValue(std::string_view text, Rect& value) {
    return Math::ParseAllFloats(text, value);
}

}  // namespace Engine
