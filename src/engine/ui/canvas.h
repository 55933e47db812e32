#pragma once

#include "engine/core/event.h"
#include "engine/render/canvas_source.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/ui_component.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// Draws the graphics below it, in the order of the hierarchy. A root canvas in screen space covers the
/// screen, scaled by its `CanvasScaler`; with a `GraphicRaycaster` it takes input. A nested canvas is drawn
/// in its place, unless it overrides sorting. Disabling a canvas hides all that it draws.
class Canvas final : public UiComponent, public ICanvasSource {
public:
    /// The enabled canvases, in the order in which they were enabled.
    static const std::vector<Canvas*>& Enabled();

    /// Raised every frame, after layout and before drawing.
    static Event<>& WillRender();

    /// Fits every canvas to the screen and lays out what is waiting, now and not at the end of the frame.
    static void ForceUpdate();

    /// A nested canvas has the mode, the camera and the scale factor of its root.
    RenderMode GetRenderMode() const;
    void SetRenderMode(RenderMode mode);
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(const Ref<Camera>& camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);

    /// Screen pixels to a UI unit.
    float ScaleFactor() const;

    /// The layer "Backdrop" lies behind all others. Within a layer, a higher order is drawn later.
    const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverridesSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting);

    bool IsRootCanvas() const;
    Ref<Canvas> RootCanvas() const;

    /// A root canvas, or one that overrides sorting.
    bool IsSortedByItself() const { return _overrideSorting || IsRootCanvas(); }

    /// The camera that the canvas is seen through; null for an overlay.
    Ref<Camera> EventCamera() const;
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Vector2 WorldToScreenPoint(Vector3 worldPoint) const;

    /// Sizes and places a root canvas for the screen as it is now. The first time, it also lays out the
    /// whole tree, so that every rectangle is right straight after a load.
    void FitToScreen();

    /// Makes room for a list of at least so much, and for painting that many objects, so that what the canvas
    /// shows later, up to so much, draws without allocating.
    void Reserve(const DrawRoom& room);

    CanvasPlacement Placement() override;
    const DrawList& CurrentDrawList() override;

    void OnAttached() override;
    void OnParentChanged() override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const Canvas& Root() const;
    void CoverScreen();

    SERIALIZED(RenderMode, _renderMode, RenderMode::ScreenSpaceOverlay);
    SERIALIZED_OPTIONAL(Ref<Camera>, _worldCamera);
    SERIALIZED(float, _planeDistance, 100.0f);
    SERIALIZED(std::string, _sortingLayer, "Default");
    SERIALIZED(int, _sortingOrder);
    SERIALIZED(bool, _overrideSorting);
    bool _hasBeenLaidOut = false;
    DrawList _drawList;
    std::vector<PaintRecord> _paintRecords;
    std::uint64_t _drawnVersion = 0;
    std::uint64_t _drawnShapeVersion = 0;
    float _drawnAlpha = 0.0f;
};

}  // namespace Engine
