#pragma once

#include <string_view>

#include "engine/assets/templates/template_node.h"

namespace Engine {

class RectTransform;

/// Places a widget by its element's `anchor`, `at`, `size`, `width`, `height`, `pivot`, `inset`, `grow` and
/// `float`: by anchors in a plain parent, and by what it asks of the layout in a row or column.
namespace Placement {

bool IsAttribute(std::string_view name);
/// Throws `TemplateError`.
void Apply(const TemplateNode& node, RectTransform& rect);

}  // namespace Placement
}  // namespace Engine
