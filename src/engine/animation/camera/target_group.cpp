/*
 * Reduces weighted targets to one box, and to its middle for code that needs a single point. A
 * first pass finds the weighted mean and the top weight, and a second draws each sphere in by its
 * share of that weight.
 */
#include "engine/animation/camera/target_group.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/scene_object.h"

namespace Engine {

REGISTER_TYPE(TargetGroup);

std::optional<Bounds> TargetGroup::GetBounds(const Matrix4& toSpace) const {
    auto counted =
        Targets | std::views::filter([](const Slot& slot) { return slot.Target && slot.Weight > 0; });
    Vector3 weightedSum;
    float totalWeight = 0;
    float topWeight = 0;
    for (const Slot& slot : counted) {
        weightedSum += slot.Target->Position() * slot.Weight;
        totalWeight += slot.Weight;
        topWeight = std::max(topWeight, slot.Weight);
    }
    // Only positive weights are summed, so this means that no slot counted; past it, both
    // divisions below have a positive divisor.
    if (totalWeight <= 0) {
        return std::nullopt;
    }

    const Vector3 mean = weightedSum / totalWeight;
    Bounds bounds{toSpace.MultiplyPoint(mean), {}};
    for (const Slot& slot : counted) {
        // With weights 2 and 1, the lighter target counts from halfway to the mean with half its
        // radius. A weight fading to 0 thus leaves the box without a jump.
        const float share = slot.Weight / topWeight;
        const Vector3 center = toSpace.MultiplyPoint(Lerp(mean, slot.Target->Position(), share));
        bounds.Encapsulate(Bounds{center, Vector3::One() * (2 * slot.Radius * share)});
    }
    return bounds;
}

Vector3 TargetGroup::PositionOf(const Transform& target) {
    const Ref<TargetGroup> group = target.GetComponent<TargetGroup>();
    const std::optional<Bounds> bounds = group ? group->GetBounds() : std::nullopt;
    return bounds ? bounds->Center : target.Position();
}

}  // namespace Engine
