/*
 * Holds a bare pointer to the covering canvas without owning it, so it must be cleared before that
 * canvas is destroyed.
 */
#include "engine/render/screen_cover.h"

#include "engine/core/app_static.h"

namespace Engine::ScreenCover {
namespace {

AppStatic<const ICanvasSource*> s_cover{nullptr};

}  // namespace

void Set(const ICanvasSource* canvas) {
    *s_cover = canvas;
}

const ICanvasSource* Get() {
    return *s_cover;
}

}  // namespace Engine::ScreenCover
