/*
 * Keeps the shared list of enabled volumes, which OnEnable joins at the end and OnDisable leaves,
 * so All gives them in the order of enabling.
 */
#include "engine/render/post_process_volume.h"

#include "engine/render/instance_list.h"

namespace Engine {

REGISTER_TYPE(PostProcessVolume);

const std::vector<PostProcessVolume*>& PostProcessVolume::All() {
    return InstanceList<PostProcessVolume>();
}

void PostProcessVolume::OnEnable() {
    InstanceList<PostProcessVolume>().push_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase(InstanceList<PostProcessVolume>(), this);
}

}  // namespace Engine
