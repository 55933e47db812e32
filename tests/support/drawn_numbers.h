#pragma once

#include <string>
#include <vector>

#include "engine/scene/transform.h"
#include "framework/tessark.h"

namespace Taviolo {

/// What the interface below `root` would draw from a number that is none: a fill, a second fill, a colour, a
/// tint or an alpha that is not a number or lies outside 0 to 1, a rectangle, place or scale at no point, or
/// a text that shows "NaN" or an infinity. Each as "Path: what". Hidden objects are looked at too, for they
/// show what they hold when they come back.
std::vector<std::string> DrawnFromNoNumber(const Ref<Transform>& root);

}  // namespace Taviolo
