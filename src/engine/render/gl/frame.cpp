#include "engine/render/gl/frame.h"

#include <algorithm>

#include "engine/core/app_static.h"
#include "engine/render/camera.h"
#include "engine/render/gl/canvas_drawing.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/reflections.h"
#include "engine/render/gl/world_pass.h"
#include "engine/render/instance_list.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"

namespace Engine::Gl {
namespace {

// An overlay canvas may tilt a widget this far out of the screen's plane.
constexpr float OVERLAY_DEPTH = 10000;

AppStatic<std::unique_ptr<GpuResource>> s_screenTarget;

void StartDrawing() {
    Context::Start(Context::Display::None);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
}

std::vector<Camera*> BaseCamerasInOrder() {
    std::vector<Camera*> cameras = Camera::All();
    std::erase_if(cameras, [](const Camera* camera) { return camera->IsOverlay; });
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

void DrawCamera(const Camera& camera, bool clearsColor) {
    const Viewpoint viewpoint = Viewpoint::Of(camera);
    WorldPass pass(viewpoint);
    pass.Clear(clearsColor, viewpoint.isOnScreen);
    pass.Draw();
}

void DrawStack(const Camera& base) {
    DrawCamera(base, base.ClearsColor);
    for (const Ref<Camera>& overlay : base.Stack) {
        if (overlay && overlay->IsActiveAndEnabled()) {
            DrawCamera(*overlay, false);
        }
    }
}

Target& TargetOf(RenderTexture& texture) {
    texture.Create();
    return Target::In(texture.Gpu(), texture.Width(), texture.Height(),
                      std::max(texture.Samples(), RenderPipeline::Active()->Samples));
}

void DrawIntoTexture(const Camera& camera) {
    const Target& target = TargetOf(*camera.TargetTexture());
    target.Begin();
    DrawStack(camera);
    target.Finish();
}

void DrawOverlayCanvases() {
    std::vector<std::pair<CanvasPlacement, ICanvasSource*>> canvases;
    for (ICanvasSource* canvas : InstanceList<ICanvasSource>()) {
        if (CanvasPlacement placement = canvas->Placement();
            placement.space == CanvasPlacement::Space::Overlay) {
            canvases.emplace_back(std::move(placement), canvas);
        }
    }
    std::ranges::stable_sort(canvases, {}, [](const auto& entry) {
        return std::pair(entry.first.sortingLayer, entry.first.sortingOrder);
    });
    const Vector2 size = Screen::Size();
    const Matrix4 pixelsToClip = Matrix4::Orthographic(0, size.x, 0, size.y, -OVERLAY_DEPTH, OVERLAY_DEPTH);
    for (const auto& [placement, canvas] : canvases) {
        DrawCanvas(canvas->CurrentDrawList(), pixelsToClip * placement.toWorld, false);
    }
}

}  // namespace

const Target& DrawFrame() {
    StartDrawing();
    const std::vector<Camera*> cameras = BaseCamerasInOrder();
    if (const Ref<Camera> main = Camera::Main()) {
        RenewReflections(*main);
    }
    for (const Camera* camera : cameras) {
        if (camera->TargetTexture()) {
            DrawIntoTexture(*camera);
        }
    }

    // Canvases smooth their own edges.
    const int samples = Renderer::All().empty() ? 1 : RenderPipeline::Active()->Samples;
    const Target& screen = Target::In(*s_screenTarget, Screen::Width(), Screen::Height(), samples);
    screen.Begin();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const Camera* camera : cameras) {
        if (!camera->TargetTexture()) {
            DrawStack(*camera);
        }
    }
    DrawOverlayCanvases();
    screen.Finish();
    State::FinishFrame(false);
    return screen;
}

const Target& DrawTexture(RenderTexture& texture) {
    StartDrawing();
    for (const Camera* camera : BaseCamerasInOrder()) {
        if (camera->TargetTexture() == &texture) {
            DrawIntoTexture(*camera);
        }
    }
    return TargetOf(texture);
}

}  // namespace Engine::Gl
