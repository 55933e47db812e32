#pragma once

#include <optional>
#include <vector>

#include "engine/render/canvas_source.h"
#include "engine/render/gl/atmosphere.h"
#include "engine/render/gl/programs.h"
#include "engine/render/renderer.h"

namespace Engine::Gl {

class FrameKey;

/// Everything that one viewpoint sees, sorted for drawing: opaque surfaces from front to back, then blended
/// ones and canvases from back to front. It is prepared and drawn in one frame, before anything else changes,
/// and keeps its memory to be prepared again in the next.
class WorldPass {
public:
    WorldPass() = default;
    explicit WorldPass(const Viewpoint& viewpoint) { Prepare(viewpoint); }

    void Prepare(const Viewpoint& viewpoint);
    bool IsOnScreen() const { return _viewpoint->isOnScreen; }
    /// All that decides what the pass draws.
    void AddTo(FrameKey& key) const;

    /// These draw into the current target.
    void Clear(bool clearsColor, bool showsSky);
    void Draw();

private:
    /// A mesh with one of its materials, or a canvas.
    struct Item {
        Renderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        ICanvasSource* canvas = nullptr;
        Matrix4 toWorld;
        bool isBlended = true;
        int sortingLayer = 0;
        int sortingOrder = 0;
        int queue = Material::TRANSPARENT_QUEUE;
        float distance = 0;
    };

    void Collect(Renderer& renderer);
    void SortItems();
    void Collect(ICanvasSource& canvas);
    bool IsInSight(const Bounds& bounds) const;
    float DistanceTo(Vector3 point) const;

    Program& Use(ProgramKind kind);
    void DrawSky();
    void DrawSurface(const Item& item);
    void DrawMesh(const Item& item, ProgramKind kind);

    std::optional<Viewpoint> _viewpoint;
    Matrix4 _worldToClip;
    std::optional<Atmosphere> _atmosphere;
    std::vector<Item> _items;
    /// The items in drawing order.
    std::vector<uint32_t> _order;
    std::vector<ProgramKind> _preparedPrograms;
};

}  // namespace Engine::Gl
