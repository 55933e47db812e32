#include "engine/render/gl/frame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/app_static.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/canvas_drawing.h"
#include "engine/render/gl/frame_key.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/merged_geometry.h"
#include "engine/render/gl/reflections.h"
#include "engine/render/gl/world_pass.h"
#include "engine/render/instance_list.h"
#include "engine/render/mesh.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cover.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"

namespace Engine::Gl {
namespace {

// An overlay canvas may tilt a widget this far out of the screen's plane.
constexpr float OVERLAY_DEPTH = 10000;

/// One camera's pass, and where it draws.
struct PlannedPass {
    WorldPass pass;
    /// Null for the screen.
    RenderTexture* texture = nullptr;
    bool clearsColor = false;
    /// It begins its texture; the passes of the overlay cameras that follow it draw over its picture.
    bool beginsTarget = false;
};

/// What a texture's cameras saw when they last drew into it, so that they draw into it again only once that
/// has changed.
struct TextureDigest {
    const RenderTexture* texture = nullptr;
    /// Of what its passes see this frame, and of what they saw as they last drew.
    uint64_t digest = 0;
    std::optional<uint64_t> drawnDigest;
};

struct OverlayCanvas {
    CanvasPlacement placement;
    ICanvasSource* canvas = nullptr;
    size_t order = 0;
};

/// What a frame draws, in order, and what the last frame drew. All of it keeps its memory from frame to
/// frame, so that a steady frame allocates nothing.
struct Plan {
    std::vector<Camera*> cameras;
    std::vector<PlannedPass> passes;
    size_t passCount = 0;
    std::vector<OverlayCanvas> overlays;
    FrameKey key;
    FrameKey lastKey;
    std::vector<TextureDigest> textures;
    bool wasReused = false;
    Rect drawnArea;
};

AppStatic<std::unique_ptr<GpuResource>> s_screenTarget;
AppStatic<Plan> s_plan;

void StartDrawing() {
    Context::Start(Context::Display::None);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
}

void ChooseBaseCameras(std::vector<Camera*>& cameras) {
    cameras.clear();
    for (Camera* camera : Camera::All()) {
        if (!camera->IsOverlay && !camera->IsHeld) {
            cameras.push_back(camera);
        }
    }
    // Insertion keeps the order of cameras of one depth, as a stable sort would, without allocating.
    for (size_t index = 1; index < cameras.size(); ++index) {
        for (size_t at = index; at > 0 && cameras[at]->Depth < cameras[at - 1]->Depth; --at) {
            std::swap(cameras[at], cameras[at - 1]);
        }
    }
}

void PlanPass(Plan& plan, const Camera& camera, RenderTexture* texture, bool clearsColor, bool beginsTarget) {
    if (plan.passCount == plan.passes.size()) {
        plan.passes.emplace_back();
    }
    PlannedPass& planned = plan.passes[plan.passCount++];
    planned.pass.Prepare(Viewpoint::Of(camera));
    planned.texture = texture;
    planned.clearsColor = clearsColor;
    planned.beginsTarget = beginsTarget;
}

void PlanStack(Plan& plan, const Camera& base, RenderTexture* texture) {
    PlanPass(plan, base, texture, base.ClearsColor, true);
    for (const Ref<Camera>& overlay : base.Stack) {
        if (overlay && overlay->IsActiveAndEnabled()) {
            PlanPass(plan, *overlay, texture, false, false);
        }
    }
}

void PlanOverlayCanvases(std::vector<OverlayCanvas>& overlays) {
    overlays.clear();
    for (ICanvasSource* canvas : InstanceList<ICanvasSource>()) {
        if (CanvasPlacement placement = canvas->Placement();
            placement.space == CanvasPlacement::Space::Overlay) {
            overlays.push_back({std::move(placement), canvas, overlays.size()});
        }
    }
    std::ranges::sort(overlays, {}, [](const OverlayCanvas& entry) {
        return std::tuple(entry.placement.sortingLayer, entry.placement.sortingOrder, entry.order);
    });
    const ICanvasSource* cover = ScreenCover::Get();
    const auto hiding = std::ranges::find(overlays, cover, &OverlayCanvas::canvas);
    if (cover != nullptr && hiding != overlays.end()) {
        overlays.erase(overlays.begin(), hiding);
    }
}

bool HidesTheScreensCameras(const std::vector<OverlayCanvas>& overlays) {
    return !overlays.empty() && overlays.front().canvas == ScreenCover::Get();
}

/// Cameras with textures first, then those of the screen unless a canvas hides them, then the overlay
/// canvases.
void PlanFrame(Plan& plan) {
    ChooseBaseCameras(plan.cameras);
    PlanOverlayCanvases(plan.overlays);
    plan.passCount = 0;
    for (Camera* camera : plan.cameras) {
        if (camera->TargetTexture()) {
            PlanStack(plan, *camera, camera->TargetTexture().Get());
        }
    }
    if (HidesTheScreensCameras(plan.overlays)) {
        return;
    }
    for (Camera* camera : plan.cameras) {
        if (!camera->TargetTexture()) {
            PlanStack(plan, *camera, nullptr);
        }
    }
}

bool AreReflectionsStale() {
    return std::ranges::any_of(ReflectionProbe::All(), &ReflectionProbe::IsStale);
}

Rect ScreenArea() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

/// The digest of a texture that cameras draw into, made the first time one does.
TextureDigest& DigestOf(Plan& plan, const RenderTexture& texture) {
    const auto found = std::ranges::find(plan.textures, &texture, &TextureDigest::texture);
    if (found != plan.textures.end()) {
        return *found;
    }
    constexpr size_t TEXTURES_ROOM = 16;
    plan.textures.reserve(std::max(TEXTURES_ROOM, plan.textures.size() + 1));
    return plan.textures.emplace_back(TextureDigest{.texture = &texture});
}

void AddFrameTo(FrameKey& key, Plan& plan, int samples) {
    key.Clear();
    key.Add(Screen::Width());
    key.Add(Screen::Height());
    key.Add(samples);
    key.Add(RenderPipeline::Active()->Samples);
    key.Add(&GlobalShaderProperties());
    for (const ReflectionProbe* probe : ReflectionProbe::All()) {
        key.Add(probe->GetTransform()->Position());
        key.Add(probe->Size);
    }
    const Rect whole = ScreenArea();
    for (TextureDigest& texture : plan.textures) {
        texture.digest = 0;
    }
    for (size_t index = 0; index < plan.passCount; ++index) {
        const PlannedPass& planned = plan.passes[index];
        key.BeginArea(whole);
        const size_t firstWord = key.WordCount();
        key.Add(planned.texture);
        key.Add(planned.texture != nullptr ? planned.texture->Samples() : 0);
        key.Add(planned.clearsColor);
        planned.pass.AddTo(key);
        if (planned.texture != nullptr) {
            DigestOf(plan, *planned.texture).digest ^= key.DigestFrom(firstWord) + index;
        }
    }
    for (const OverlayCanvas& overlay : plan.overlays) {
        key.BeginArea(whole);
        key.Add(overlay.placement.toWorld);
        key.AddCanvas(overlay.canvas->CurrentDrawList(), overlay.placement.toWorld, whole);
    }
}

Target& TargetOf(RenderTexture& texture) {
    texture.Create();
    return Target::In(texture.Gpu(), texture.Width(), texture.Height(),
                      std::max(texture.Samples(), RenderPipeline::Active()->Samples));
}

void DrawPlannedPass(PlannedPass& planned) {
    planned.pass.Clear(planned.clearsColor, planned.pass.IsOnScreen());
    planned.pass.Draw();
}

/// A texture's cameras draw into it only when what they see has changed since they last did, or when it has
/// no picture.
bool IsDrawnAgain(const Plan& plan, const RenderTexture& texture) {
    const auto found = std::ranges::find(plan.textures, &texture, &TextureDigest::texture);
    return found == plan.textures.end() || !texture.IsCreated() || found->drawnDigest != found->digest;
}

void DrawPasses(Plan& plan, bool onScreen) {
    const Target* target = nullptr;
    for (size_t index = 0; index < plan.passCount; ++index) {
        PlannedPass& planned = plan.passes[index];
        if ((planned.texture == nullptr) != onScreen) {
            continue;
        }
        if (planned.texture != nullptr && !IsDrawnAgain(plan, *planned.texture)) {
            continue;
        }
        if (planned.texture != nullptr && planned.beginsTarget) {
            if (target != nullptr) {
                target->Finish();
            }
            target = &TargetOf(*planned.texture);
            target->Begin();
        }
        DrawPlannedPass(planned);
    }
    if (target != nullptr) {
        target->Finish();
    }
    if (!onScreen) {
        for (TextureDigest& texture : plan.textures) {
            texture.drawnDigest = texture.digest;
        }
    }
}

void DrawOverlayCanvases(const std::vector<OverlayCanvas>& overlays) {
    const Vector2 size = Screen::Size();
    const Matrix4 pixelsToClip = Matrix4::Orthographic(0, size.x, 0, size.y, -OVERLAY_DEPTH, OVERLAY_DEPTH);
    for (const OverlayCanvas& overlay : overlays) {
        const RenderCounters before = State::Current();
        DrawCanvas(overlay.canvas->CurrentDrawList(), pixelsToClip * overlay.placement.toWorld, false);
        State::TellCanvasUpload(*overlay.canvas, before);
    }
}

// The most copies kept spare for sets of shapes made ready.
constexpr size_t MOST_SPARE_COPIES = 32;

/// Makes the driver's copies of the meshes made ready, which a frame may show later, and says how many
/// there were.
size_t UploadReadiedMeshes() {
    static AppStatic<std::vector<Weak<Mesh>>> readied;
    Mesh::TakeReadied(*readied);
    for (const Weak<Mesh>& mesh : *readied) {
        if (const Mesh* alive = mesh.Get(); alive != nullptr && !alive->Gpu()) {
            Geometry::Bind(*alive);
        }
    }
    const size_t count = readied->size();
    readied->clear();
    static AppStatic<std::vector<MovingSprites*>> readiedSprites;
    MovingSprites::TakeReadied(*readiedSprites);
    for (MovingSprites* sprites : *readiedSprites) {
        if (!sprites->Gpu()) {
            Geometry::Bind(*sprites);
        }
    }
    readiedSprites->clear();
    return count;
}

/// Makes the driver's copies of the textures made ready, which a frame may show later.
void UploadReadiedTextures() {
    static AppStatic<std::vector<Weak<Texture>>> readied;
    Texture::TakeReadied(*readied);
    for (const Weak<Texture>& texture : *readied) {
        if (const Texture* alive = texture.Get()) {
            BindTexture(alive);
        }
    }
    readied->clear();
}

}  // namespace

const Target& DrawFrame() {
    StartDrawing();
    Plan& plan = *s_plan;
    PlanFrame(plan);
    // Canvases smooth their own edges.
    const int samples = Renderer::All().empty() ? 1 : RenderPipeline::Active()->Samples;
    AddFrameTo(plan.key, plan, samples);
    plan.key.KeepRoom();
    plan.lastKey.KeepRoom();
    const bool isFirst = !*s_screenTarget;
    const Target& screen = Target::In(*s_screenTarget, Screen::Width(), Screen::Height(), samples);
    // The picture of the last frame is still there, and would come out the same: all of it, or all but the
    // part where something has changed, which alone is drawn again.
    const Rect whole = ScreenArea();
    const bool isWhole = isFirst || AreReflectionsStale();
    plan.drawnArea = isWhole ? whole : plan.key.ChangedArea(plan.lastKey, whole);
    plan.wasReused = plan.drawnArea.IsEmpty();
    if (plan.wasReused) {
        State::FinishFrame(true);
        return screen;
    }
    std::swap(plan.key, plan.lastKey);

    const size_t readied = UploadReadiedMeshes();
    UploadReadiedTextures();

    if (const Ref<Camera> main = Camera::Main()) {
        RenewReflections(*main);
    }
    DrawPasses(plan, false);
    screen.Begin();
    const bool isPartial = plan.drawnArea != whole;
    if (isPartial) {
        // Clearing, drawing and the copy to the finished picture all keep to the scissor's rectangle.
        const Rect& area = plan.drawnArea;
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(area.x), static_cast<GLint>(area.y), static_cast<GLsizei>(area.width),
                  static_cast<GLsizei>(area.height));
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawPasses(plan, true);
    DrawOverlayCanvases(plan.overlays);
    screen.Finish();
    if (isPartial) {
        glDisable(GL_SCISSOR_TEST);
    }
    if (readied > 0) {
        // Merged with others, they make sets of their own, for which copies stand by once this frame's sets
        // have taken theirs.
        MergedGeometry::MakeRoom(std::min(readied, MOST_SPARE_COPIES));
    }
    State::FinishFrame(false);
    return screen;
}

bool WasFrameReused() {
    return s_plan->wasReused;
}

Rect LastDrawnArea() {
    return s_plan->wasReused ? Rect{} : s_plan->drawnArea;
}

const Target& DrawTexture(RenderTexture& texture) {
    StartDrawing();
    Plan& plan = *s_plan;
    PlanFrame(plan);
    for (size_t index = 0; index < plan.passCount; ++index) {
        PlannedPass& planned = plan.passes[index];
        if (planned.texture == &texture) {
            const Target& target = TargetOf(texture);
            if (planned.beginsTarget) {
                target.Begin();
            }
            DrawPlannedPass(planned);
            target.Finish();
        }
    }
    // What was planned here is not what the screen's last frame drew.
    plan.lastKey.Clear();
    return TargetOf(texture);
}

}  // namespace Engine::Gl
