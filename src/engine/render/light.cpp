/*
 * Keeps the enabled lights in one shared list, which All hands out by reference rather than as a
 * copy.
 */
#include "engine/render/light.h"

#include "engine/render/instance_list.h"

namespace Engine {

REGISTER_TYPE(Light);

const std::vector<Light*>& Light::All() {
    return InstanceList<Light>();
}

void Light::OnEnable() {
    InstanceList<Light>().push_back(this);
}

void Light::OnDisable() {
    std::erase(InstanceList<Light>(), this);
}

}  // namespace Engine
