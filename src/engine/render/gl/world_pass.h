#pragma once

#include <optional>
#include <vector>

#include "engine/render/canvas_source.h"
#include "engine/render/gl/atmosphere.h"
#include "engine/render/gl/merged_geometry.h"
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
        MovingSprites* sprites = nullptr;
        /// Of the mesh or the sprites, in their own space.
        Bounds bounds;
        const Material* material = nullptr;
        ICanvasSource* canvas = nullptr;
        Matrix4 toWorld;
        bool isBlended = true;
        int sortingLayer = 0;
        int sortingOrder = 0;
        int queue = Material::TRANSPARENT_QUEUE;
        float distance = 0;
        /// Items with the same look are drawn together; 0 is drawn alone.
        uint64_t look = 0;
        /// One drawn together with others may lie out of sight, so that what is merged stays the same while
        /// the camera moves.
        bool isInSight = true;
        /// How far its mesh's shape may stray, in the mesh's units, and look the same from here; negative
        /// where it is out of sight.
        float allowedError = 0;
    };

    /// Solid surfaces that look alike but for their places and colours, drawn with a call or a few. Those
    /// hide what lies behind them, so the order in which they are drawn does not change the picture.
    struct Batch {
        uint64_t look = 0;
        /// The first member, whose values hold for all.
        uint32_t firstItem = 0;
        uint32_t firstMember = 0;
        uint32_t memberCount = 0;
        /// Where it is drawn: at the first of its members in the drawing order.
        uint32_t position = 0;
    };

    /// The pixels of the screen that an item may cover, or all of them where that cannot be told.
    Rect ScreenAreaOf(const Item& item) const;
    static Rect WholeScreen();
    /// From the screen's clip space, -1 to 1 across, to its pixels from the bottom left.
    static Matrix4 ClipToPixels();
    void Collect(Renderer& renderer);
    void Collect(Renderer& renderer, MovingSprites& sprites, const Matrix4& toWorld);
    uint64_t LookOf(const Material& material, const SurfaceProperties& properties,
                    const Matrix4& toWorld) const;
    void SortItems();
    void GatherBatches();
    void MakeRoom();
    void Collect(ICanvasSource& canvas);
    bool IsInSight(const Bounds& bounds) const;
    /// What a mesh's shape may stray by, in its own units, within its bounds in the world: by its model's
    /// level of detail where it has one, or else by its own size.
    float AllowedErrorOf(const Renderer& renderer, const Bounds& bounds, const Matrix4& toWorld) const;
    /// The pixels that a unit of the world, across the view, covers at a clip w of 1.
    float PixelsAcrossAUnit() const;
    float DistanceTo(Vector3 point) const;
    /// Where a slot of a merged copy whose part is not drawn is put.
    Matrix4 HiddenPlace() const;

    Program& Use(ProgramKind kind);
    void DrawSky();
    void DrawSurface(const Item& item);
    void DrawMesh(const Item& item, ProgramKind kind);
    void DrawSprites(const Item& item);
    void DrawBatch(const Batch& batch);
    /// Uses a batched program for the parts of the draw at hand.
    void UseBatched(ProgramKind kind, const SurfaceProperties& properties);
    /// Draws the slots of a merged chunk whose parts are drawn and in sight: their outlines, or their
    /// surfaces.
    void DrawInSight(std::span<const size_t> slots, std::span<const MergedGeometry::Range> ranges,
                     std::span<const uint32_t> members, bool isOutline) const;

    std::optional<Viewpoint> _viewpoint;
    Matrix4 _worldToClip;
    std::optional<Atmosphere> _atmosphere;
    std::vector<Item> _items;
    /// The items in drawing order.
    std::vector<uint32_t> _order;
    std::vector<ProgramKind> _preparedPrograms;
    std::vector<Batch> _batches;
    /// The items of each batch in turn, each batch's in the order in which they were collected.
    std::vector<uint32_t> _members;
    /// For each item, its batch.
    std::vector<uint32_t> _batchOfItem;
    /// What one batched draw is given.
    std::vector<MergedPart> _parts;
    std::vector<Matrix4> _partPlaces;
    std::vector<Vector4> _partColors;
    std::vector<Vector4> _partEmissions;
    std::vector<float> _partOutlines;
};

}  // namespace Engine::Gl
