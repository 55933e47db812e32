/*
 * Holds the one active pipeline, and makes one with default settings when Active finds none, at
 * first or after SetActive was given null.
 */
#include "engine/render/render_pipeline.h"

#include "engine/core/app_static.h"

namespace Engine {
namespace {

AppStatic<Ref<RenderPipeline>> s_active;

}  // namespace

REGISTER_TYPE(RenderPipeline);

Ref<RenderPipeline> RenderPipeline::Active() {
    if (!*s_active) {
        s_active = New<RenderPipeline>();
    }
    return *s_active;
}

void RenderPipeline::SetActive(Ref<RenderPipeline> pipeline) {
    s_active = std::move(pipeline);
}

}  // namespace Engine
