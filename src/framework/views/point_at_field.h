#pragma once

#include <string_view>

#include "framework/tessark.h"

namespace Engine {
class RectTransform;
}

namespace Tessark::UI {

/// The rect of the control that an object's field of that name holds, for the pointers of the tutorial and of
/// contextual messages; null where there is no such field or it holds no control (a plain scene object or
/// transform, or nothing).
Ref<RectTransform> PointAtField(Object& owner, std::string_view fieldName);

}  // namespace Tessark::UI
