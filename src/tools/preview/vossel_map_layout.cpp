/*
 * Turns the scene objects placed for each side into lists of their transforms.
 */
#include "tools/preview/vossel_map_layout.h"

#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(VosselMapLayout);

namespace {

std::vector<Ref<Transform>> TransformsOf(const std::vector<Ref<SceneObject>>& points) {
    std::vector<Ref<Transform>> transforms;
    for (const Ref<SceneObject>& point : points) {
        // Later points move up over a gap: if the first of three left entries is null, the second
        // becomes the front one, where UnitController puts its unit.
        if (point) {
            transforms.push_back(point->GetTransform());
        }
    }
    return transforms;
}

}  // namespace

std::vector<Ref<Transform>> VosselMapLayout::LeftSpawnPoints() const {
    return TransformsOf(Left);
}

std::vector<Ref<Transform>> VosselMapLayout::RightSpawnPoints() const {
    return TransformsOf(Right);
}

}  // namespace Taviolo
