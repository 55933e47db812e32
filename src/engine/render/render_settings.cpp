/*
 * Enabled SceneLighting components stand in a list in the order of enabling, and Current picks the
 * last. Disabling that one brings back the one before it, or s_defaults when none is left.
 */
#include "engine/render/render_settings.h"

#include "engine/core/app_static.h"
#include "engine/render/instance_list.h"

namespace Engine {
namespace {

AppStatic<RenderSettings> s_defaults;

}  // namespace

REGISTER_TYPE(SceneLighting);

RenderSettings& RenderSettings::Current() {
    const std::vector<SceneLighting*>& scenes = InstanceList<SceneLighting>();
    return scenes.empty() ? *s_defaults : *scenes.back();
}

void SceneLighting::OnEnable() {
    InstanceList<SceneLighting>().push_back(this);
}

void SceneLighting::OnDisable() {
    std::erase(InstanceList<SceneLighting>(), this);
}

}  // namespace Engine
