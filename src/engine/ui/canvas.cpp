/*
 * Fits root canvases to the screen or to their camera, and keeps for each canvas a draw list that
 * is repainted no further than its changes require. In the layout phase of a frame, the canvases
 * are fitted, the marked layouts rebuilt, and WillRender raised after that. Mode, camera and scale
 * factor are read through Root, so a nested canvas follows the outermost one. Setters and
 * lifecycle callbacks also lead to FitToScreen, which does nothing on a nested canvas.
 */
#include "engine/ui/canvas.h"

#include "engine/core/app_static.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout.h"

namespace Engine {
namespace {

constexpr std::string_view BACKDROP_LAYER = "Backdrop";

AppStatic<std::vector<Canvas*>> s_enabled;
AppStatic<Event<>> s_willRender;

void StepCanvases() {
    Canvas::ForceUpdate();
    Canvas::WillRender()();
}

const FrameStep CANVAS_STEP{FramePhase::Layout, &StepCanvases};

}  // namespace

REGISTER_TYPE(Canvas);

const std::vector<Canvas*>& Canvas::Enabled() {
    return *s_enabled;
}

Event<>& Canvas::WillRender() {
    return *s_willRender;
}

void Canvas::ForceUpdate() {
    // Goes by index and reads the size each turn, since a canvas enabled during the loop is
    // appended to this vector, which would invalidate iterators.
    for (size_t index = 0; index < s_enabled->size(); ++index) {
        (*s_enabled)[index]->FitToScreen();
    }
    Layout::RebuildMarked();
}

RenderMode Canvas::GetRenderMode() const {
    return Root()._renderMode;
}

// Writes this canvas's own field, while GetRenderMode reads the root's. On a nested canvas the
// mode is kept, but has no effect as long as there is a canvas above.
void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    FitToScreen();
}

Ref<Camera> Canvas::WorldCamera() const {
    return Root()._worldCamera;
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
    _worldCamera = camera;
    FitToScreen();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    FitToScreen();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    const Ref<CanvasScaler> scaler = root.GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled() || root._renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    return scaler->ScaleFor(Screen::Size());
}

void Canvas::SetOverrideSorting(bool overrideSorting) {
    if (Change(_overrideSorting, overrideSorting)) {
        HostRect().MarkTreeChanged();
    }
}

bool Canvas::IsRootCanvas() const {
    return &Root() == this;
}

Ref<Canvas> Canvas::RootCanvas() const {
    return Root().HostRect().Parts().canvas;
}

Ref<Camera> Canvas::EventCamera() const {
    const Canvas& root = Root();
    if (root._renderMode == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    // Only world space falls back to the main camera. A camera-space canvas without a camera gets
    // null here, and is then placed in screen pixels like an overlay.
    const bool takesMainCamera = root._renderMode == RenderMode::WorldSpace && !root._worldCamera;
    return takesMainCamera ? Camera::Main() : root._worldCamera;
}

Ray Canvas::ScreenPointToRay(Vector2 screenPoint) const {
    const Ref<Camera> camera = EventCamera();
    return camera ? camera->ScreenPointToRay(screenPoint) : Ray{Vector3(screenPoint)};
}

Vector2 Canvas::WorldToScreenPoint(Vector3 worldPoint) const {
    const Ref<Camera> camera = EventCamera();
    return (camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint).XY();
}

void Canvas::FitToScreen() {
    // A template stays as it was written, since its copies may be nested in other canvases.
    if (!IsRootCanvas() || Host().GetScene()->IsDormant()) {
        return;
    }
    if (_renderMode != RenderMode::WorldSpace) {
        CoverScreen();
    }
    // The rebuild comes after CoverScreen, so that the tree is laid out in the final size. The
    // exchange returns the old flag, so this happens once per canvas.
    if (!std::exchange(_hasBeenLaidOut, true)) {
        Layout::RebuildTree(HostRect());
    }
}

void Canvas::Reserve(const DrawRoom& room) {
    _drawList.Reserve(room);
    _paintRecords.reserve(room.objects);
}

CanvasPlacement Canvas::Placement() {
    CanvasPlacement placement{.toWorld = HostRect().LocalToWorld(),
                              .camera = EventCamera(),
                              .layer = Host().Layer(),
                              .sortingLayer = _sortingLayer == BACKDROP_LAYER ? -1 : 0,
                              .sortingOrder = _sortingOrder};
    if (GetRenderMode() == RenderMode::WorldSpace) {
        placement.space = CanvasPlacement::Space::World;
    } else if (placement.camera) {
        placement.space = CanvasPlacement::Space::Camera;
    }
    return placement;
}

const DrawList& Canvas::CurrentDrawList() {
    RectTransform& rect = HostRect();
    const Ref<Transform> parent = rect.Parent();
    // Starts from the parent because the painter applies the canvas's own group itself. Asking for
    // the effect on this rectangle would count a group of 0.5 twice, as 0.25.
    const float inheritedAlpha = parent ? CanvasGroup::EffectOn(*parent).alpha : 1.0f;
    // A nested canvas that does not override sorting is drawn within the canvas above, so zero
    // alpha keeps its own list empty of graphics.
    const float alpha = IsSortedByItself() ? inheritedAlpha : 0.0f;
    if (_drawnVersion == rect.TreeVersion() && _drawnAlpha == alpha) {
        return _drawList;
    }
    // When widgets have only moved, their vertices are patched and the list batched again.
    const bool hasOnlyMoved = _drawnShapeVersion == rect.ShapeVersion() && _drawnAlpha == alpha;
    // A patch can fail halfway, when the tree no longer matches the records. List and records are
    // then cleared together, as the records hold positions in the list, and all is painted afresh.
    if (!hasOnlyMoved || !RepaintMoves(_drawList, _paintRecords)) {
        _drawList.Clear();
        _paintRecords.clear();
        PaintCanvas(rect, alpha, _drawList, _paintRecords);
    }
    _drawnVersion = rect.TreeVersion();
    _drawnShapeVersion = rect.ShapeVersion();
    _drawnAlpha = alpha;
    return _drawList;
}

void Canvas::OnAttached() {
    UiComponent::OnAttached();
    HostRect().Parts().canvas = this;
}

void Canvas::OnParentChanged() {
    FitToScreen();
}

void Canvas::OnWake() {
    FitToScreen();
}

void Canvas::OnEnable() {
    s_enabled->push_back(this);
    AddCanvasSource(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    std::erase(*s_enabled, this);
    RemoveCanvasSource(*this);
}

const Canvas& Canvas::Root() const {
    const Ref<Transform> parent = GetTransform()->Parent();
    // The search begins at the parent, or the canvas would find itself. It includes inactive
    // objects, so the root stays the same when a canvas above is switched off. The recursion ends
    // at the canvas with none above it.
    const Ref<Canvas> above =
        parent ? parent->GetComponentInParent<Canvas>(Search::IncludeInactive) : nullptr;
    return above ? above->Root() : *this;
}

void Canvas::CoverScreen() {
    const float scaleFactor = ScaleFactor();
    const Vector2 screen = Screen::Size();
    Vector3 center(screen * 0.5f);
    Quaternion rotation;
    float unitsPerPixel = 1.0f;
    if (const Ref<Camera> camera = EventCamera()) {
        center = camera->ViewportToWorldPoint({0.5f, 0.5f, _planeDistance});
        rotation = camera->GetTransform()->Rotation();
        const Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, _planeDistance});
        // Centre to top is half the visible height at the plane's distance. If that is 5 units on
        // a screen 1000 pixels high, a pixel is 2 * 5 / 1000 = 0.01 units. With a scale factor of
        // 2 the rectangle is 500 high and scaled by 0.02, which fills the 10 units.
        unitsPerPixel = 2.0f * Distance(center, top) / screen.y;
    }

    RectTransform& rect = HostRect();
    // ForceUpdate comes through here for every enabled root canvas in screen space, so size and
    // pivot are written only when they differ.
    if (const Vector2 size = screen / scaleFactor; rect.Size() != size) {
        rect.SetSize(size);
    }
    if (const Vector2 middle{0.5f, 0.5f}; rect.Pivot() != middle) {
        rect.SetPivot(middle);
    }
    rect.SetPosition(center);
    rect.SetRotation(rotation);
    rect.SetLocalScale(Vector3::One() * (scaleFactor * unitsPerPixel));
}

}  // namespace Engine
