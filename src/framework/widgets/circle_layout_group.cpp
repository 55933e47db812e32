/*
 * Positions the children outright while layout input is gathered, in the same way for either axis,
 * and leaves nothing for the later layout step. Inactive children get no slot, so the others close
 * the gap.
 */
#include "framework/widgets/circle_layout_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/math_util.h"

namespace Tessark::UI {
namespace {

constexpr Vector2 CENTER{0.5f, 0.5f};

}  // namespace

REGISTER_TYPE(CircleLayoutGroup);

void CircleLayoutGroup::CalculateLayoutInput(Axis) {
    std::vector<Ref<RectTransform>> children;
    for (const Ref<Transform>& child : HostRect().Children()) {
        if (Is<RectTransform>(child) && child->GetSceneObject()->IsActiveSelf()) {
            children.push_back(Cast<RectTransform>(child));
        }
    }
    if (children.empty()) {
        return;
    }
    const float radius = HostRect().Width() / 2 + _distanceOffset;
    const float step = MathUtil::TWO_PI / static_cast<float>(children.size());
    // Angle zero points right, so a quarter turn puts the first child on top. Four children going
    // clockwise without an offset stand at 90, 0, -90 and -180 degrees.
    float angle = _startingAngleOffset * Math::DEG_TO_RAD + Math::PI / 2;
    for (const Ref<RectTransform>& child : children) {
        child->SetPivot(CENTER);
        child->SetAnchors(CENTER, CENTER);
        child->SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
        angle += _clockwise ? -step : step;
    }
}

}  // namespace Tessark::UI
