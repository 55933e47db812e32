/*
 * Draws what one viewpoint sees of the world: meshes, moving sprites and canvases. Prepare must
 * come first, since it stores the viewpoint, the matrix and the atmosphere that the other steps
 * read, and turns renderers and canvases into items. The items stay where they were added; the
 * drawing order and the batches refer to them by index. Draw then walks that order and draws a
 * whole batch at the turn of its earliest member. AddTo walks the same order, but feeds a FrameKey
 * in place of GL.
 */
#include "engine/render/gl/world_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/render/gl/canvas_drawing.h"
#include "engine/render/gl/frame_key.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/reflections.h"
#include "engine/render/instance_list.h"
#include "engine/render/level_of_detail.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/render_counters.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine::Gl {
namespace {

constexpr PropertyId OPACITY = Shader::PropertyToId("_Opacity");
constexpr PropertyId ALPHA = Shader::PropertyToId("_Alpha");
constexpr PropertyId DEPTH_WRITE = Shader::PropertyToId("_ZWrite");
constexpr PropertyId OUTLINE_WIDTH = Shader::PropertyToId("_OutlineWidth");
constexpr PropertyId EMISSION = Shader::PropertyToId("_EmissiveColor");
// A texture that scrolls by itself moves with the time.
constexpr PropertyId SCROLL = Shader::PropertyToId("_Scroll");

// A shader name that is none of the four tested here is drawn as Lit.
ProgramKind ProgramKindOf(const Material& material) {
    const std::string& shader = material.ShaderName();
    if (shader == Shader::UNIT) {
        return ProgramKind::Unit;
    }
    if (shader == Shader::GRID_PLANE) {
        return ProgramKind::Grid;
    }
    return shader == Shader::UNLIT || shader == Shader::UI ? ProgramKind::Unlit : ProgramKind::Lit;
}

constexpr Vector4 ONES{1, 1, 1, 1};
// A sprite's two triangles.
constexpr GLsizei SPRITE_CORNERS = 6;
// A coarser level of a mesh is drawn where its shape strays by no more than this from the finest one's: its
// edges move by less than a pixel, and its switch from one level to the next cannot be seen.
constexpr float MOST_PIXELS_ASTRAY = 0.5f;
// As the largest uint32_t it also serves as the start of a minimum: GatherBatches sets a batch's
// position to it, and any real position is smaller.
constexpr uint32_t NO_BATCH = ~uint32_t{0};
// The look of an item that is drawn by itself. LookOf turns a hash that happens to be 0 into 1, so
// that no batch can have this value.
constexpr uint64_t DRAWN_ALONE = 0;

/// The kind that draws many of these at once, or the kind itself where there is none.
ProgramKind BatchedKindOf(ProgramKind kind) {
    switch (kind) {
        case ProgramKind::Lit:
            return ProgramKind::BatchedLit;
        case ProgramKind::Unit:
            return ProgramKind::BatchedUnit;
        case ProgramKind::Unlit:
            return ProgramKind::BatchedUnlit;
        // LookOf takes an unchanged kind as the sign that there is no batched program for it.
        default:
            return kind;
    }
}

Vector4 VectorOr(const SurfaceProperties& properties, PropertyId id, Vector4 fallback) {
    const Vector4* value = properties.Find(id);
    return value != nullptr ? *value : fallback;
}

// Any one of the three conditions is enough. An Opaque material with an _Opacity of 0.5 and no
// _Alpha gives 0.5 * 1 < 1, so it counts as blended while it fades.
bool IsBlended(const Material& material, const SurfaceProperties& properties) {
    return material.Blend() != Material::BlendMode::Opaque ||
           material.RenderQueue() >= Material::TRANSPARENT_QUEUE ||
           properties.FloatOr(OPACITY, 1) * properties.FloatOr(ALPHA, 1) < 1;
}

// The sign of the determinant of the upper three by three part. A scale of (-1, 1, 1) gives a
// cross product of (0, 0, -1) and a result of -1, so the matrix turns the winding of the triangles
// around.
bool IsMirrored(const Matrix4& matrix) {
    return Dot(Cross(matrix.Columns[0].XYZ(), matrix.Columns[1].XYZ()), matrix.Columns[2].XYZ()) < 0;
}

}  // namespace

// The steps depend on one another: collecting reads the viewpoint and the matrix, GatherBatches
// reads the order that SortItems makes, and MakeRoom goes by the final number of items.
void WorldPass::Prepare(const Viewpoint& viewpoint) {
    _viewpoint.emplace(viewpoint);
    _worldToClip = viewpoint.WorldToClip();
    _atmosphere.emplace(viewpoint);
    _items.clear();
    // The uniforms that Use sets for a whole pass depend on the viewpoint, so each program has to
    // get them again at its first use after this.
    _preparedPrograms.clear();
    for (Renderer* renderer : Renderer::All()) {
        Collect(*renderer);
    }
    for (ICanvasSource* canvas : InstanceList<ICanvasSource>()) {
        Collect(*canvas);
    }
    SortItems();
    GatherBatches();
    MakeRoom();
}

void WorldPass::MakeRoom() {
    // Room for as many again, and for a few effects, so that the surfaces that a fight shows later do not
    // allocate when they first come.
    constexpr size_t SPARE_ITEMS = 64;
    // With 100 items in a capacity of 110 only 10 places are spare, which is less than 32, so room
    // is made for 264.
    if (_items.capacity() - _items.size() < SPARE_ITEMS / 2) {
        _items.reserve(2 * _items.size() + SPARE_ITEMS);
    }
    // Those that follow the items keep as much room as they do, also where the items grew by themselves.
    const size_t room = _items.capacity();
    _order.reserve(room);
    _batchOfItem.reserve(room);
    _members.reserve(room);
    _batches.reserve(room);
    _parts.reserve(room);
    // DrawBatch refills these lists for each chunk, so they need room for the slots of one draw
    // and not for all items.
    const auto partsPerDraw = static_cast<size_t>(PartsPerBatchedDraw());
    _partPlaces.reserve(partsPerDraw);
    _partColors.reserve(partsPerDraw);
    _partEmissions.reserve(partsPerDraw);
    _partOutlines.reserve(partsPerDraw);
}

void WorldPass::SortItems() {
    // The tuple is compared from left to right. Solid items come before blended ones, as false is
    // less than true. At equal layer, order and queue, solid items go from near to far, so that
    // depth hides what lies behind, and blended ones from far to near, so that they cover each
    // other correctly: distances of 2 and 5 become -2 and -5, and the one at 5 is drawn first.
    const auto keyOf = [this](uint32_t index) {
        const Item& item = _items[index];
        // NaN is unordered against every number, while a sort needs keys with a consistent order.
        const float distance = std::isnan(item.distance) ? 0 : item.distance;
        return std::tuple(item.isBlended, item.sortingLayer, item.sortingOrder, item.queue,
                          item.isBlended ? -distance : distance, index);
    };
    _order.resize(_items.size());
    for (uint32_t index = 0; index < _order.size(); ++index) {
        _order[index] = index;
    }
    // The index settles ties as a stable sort would, which needs memory of its own for every sort.
    std::ranges::sort(_order, {}, keyOf);
}

// Groups the items of equal look as a counting sort does: it counts the members of each batch,
// turns the counts into offsets into _members, and then fills the ranges. Within a batch the
// members keep the order of _items, which is not the drawing order.
void WorldPass::GatherBatches() {
    _batches.clear();
    _batchOfItem.assign(_items.size(), NO_BATCH);
    for (uint32_t index = 0; index < _items.size(); ++index) {
        const uint64_t look = _items[index].look;
        if (look == DRAWN_ALONE) {
            continue;
        }
        auto found = std::ranges::find(_batches, look, &Batch::look);
        if (found == _batches.end()) {
            // The first item found with a look stands for the batch: DrawBatch takes the shared
            // state from its material and properties.
            _batches.push_back({.look = look, .firstItem = index, .position = NO_BATCH});
            found = _batches.end() - 1;
        }
        ++found->memberCount;
        _batchOfItem[index] = static_cast<uint32_t>(found - _batches.begin());
    }
    uint32_t members = 0;
    for (Batch& batch : _batches) {
        batch.firstMember = members;
        // The count goes back to zero here because the next loop uses it as its place to write,
        // and so builds it up again. Counts of 3 and 2 give first members of 0 and 3 and a total
        // of 5.
        members += std::exchange(batch.memberCount, 0);
    }
    _members.resize(members);
    for (uint32_t index = 0; index < _items.size(); ++index) {
        if (const uint32_t batch = _batchOfItem[index]; batch != NO_BATCH) {
            Batch& into = _batches[batch];
            _members[into.firstMember + into.memberCount++] = index;
        }
    }
    for (uint32_t position = 0; position < _order.size(); ++position) {
        if (const uint32_t batch = _batchOfItem[_order[position]]; batch != NO_BATCH) {
            // The batch takes the earliest place that any of its members has in the drawing order.
            // Draw compares against it to draw the batch once.
            _batches[batch].position = std::min(_batches[batch].position, position);
        }
    }
}

// Prepare must have run, since the viewpoint and the atmosphere are empty before it. The loop
// follows _order and not _items, so that things are added in the order in which they are drawn.
void WorldPass::AddTo(FrameKey& key) const {
    const Viewpoint& viewpoint = *_viewpoint;
    key.Add(viewpoint.position);
    key.Add(viewpoint.rotation);
    key.Add(viewpoint.projection);
    key.Add(viewpoint.pixelSize);
    key.Add(uint64_t{viewpoint.layers.Bits});
    key.Add(viewpoint.isOnScreen);
    key.Add(viewpoint.isReflection);
    key.Add(viewpoint.camera.BackgroundColor);
    _atmosphere->AddTo(key);
    bool isScrolling = false;
    for (const uint32_t index : _order) {
        const Item& item = _items[index];
        // Areas are measured in pixels of the screen, so they mean nothing for a pass that draws
        // into a texture or a reflection.
        if (_viewpoint->isOnScreen) {
            key.BeginArea(ScreenAreaOf(item));
        }
        key.Add(item.toWorld);
        key.Add(item.isBlended);
        if (item.canvas != nullptr && _viewpoint->isOnScreen) {
            // As an overlay's: a tile that bobs on a map has its own part of the screen drawn again.
            key.AddCanvas(item.canvas->CurrentDrawList(), ClipToPixels() * _worldToClip * item.toWorld,
                          WholeScreen());
            continue;
        }
        if (item.canvas != nullptr) {
            key.Add(item.canvas->CurrentDrawList());
            continue;
        }
        key.Add(item.mesh);
        // DrawSprites sets the time, gravity, drag and curves as uniforms, so they shape the
        // picture apart from the sprites' own data and have to be added beside the revision.
        if (item.sprites != nullptr) {
            const MovingSprites::Motion& motion = item.sprites->motion;
            key.Add(uint64_t{item.sprites->Revision()});
            key.Add(motion.nowS);
            key.Add(Vector4{motion.gravity.x, motion.gravity.y, motion.gravity.z, motion.drag});
            key.Add(motion.sizeOverLife);
            // Reads the colours as one run of floats, four for each, which relies on the
            // components of a Vector4 lying next to each other.
            key.Add(std::span<const float>(&motion.colorOverLife[0].x, 4 * motion.colorOverLife.size()));
        }
        key.Add(item.material);
        key.Add(&item.renderer->PropertyBlock());
        const SurfaceProperties properties{&item.renderer->PropertyBlock(), item.material};
        const Vector4* scroll = properties.Find(SCROLL);
        isScrolling = isScrolling || (scroll != nullptr && (scroll->x != 0 || scroll->y != 0));
    }
    // The time differs from frame to frame, so it is added only if a texture scrolls; otherwise a
    // still picture would never give the same key twice. It gets an area of its own over the whole
    // screen, so that it does not count towards the area of the last item.
    if (isScrolling) {
        key.BeginArea(WholeScreen());
        key.Add(Time::NowS());
    }
}

// Maps -1 to 1 onto the width and height. At a width of 800 half is 400, so -1 becomes 0, 0
// becomes 400 and 1 becomes 800. The shift is multiplied by the clip w, so the matrix can be
// applied before the division by w.
Matrix4 WorldPass::ClipToPixels() {
    const Vector2 half = WholeScreen().Size() * 0.5f;
    return Matrix4::Translate({half.x, half.y, 0}) * Matrix4::Scale({half.x, half.y, 1});
}

Rect WorldPass::WholeScreen() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Projects the eight corners of the item's own box and returns the rectangle around them, rounded
// outwards to whole pixels. Where the box cannot tell what is covered, the answer is the whole
// screen, which is too large rather than too small.
Rect WorldPass::ScreenAreaOf(const Item& item) const {
    // An outline is pushed out past the surface as it is drawn.
    if (item.canvas != nullptr || (item.mesh == nullptr && item.sprites == nullptr) ||
        SurfaceProperties{&item.renderer->PropertyBlock(), item.material}.FloatOr(OUTLINE_WIDTH, 0) > 0) {
        return WholeScreen();
    }
    const Matrix4 toClip = _worldToClip * item.toWorld;
    const Bounds bounds = item.bounds;
    const Vector3 low = bounds.Min();
    const Vector3 high = bounds.Max();
    // The rectangle starts inside out, with the largest values as its minimum and the lowest as
    // its maximum, so the first corner replaces both.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max = -min;
    constexpr int CORNERS = 8;
    for (int corner = 0; corner < CORNERS; ++corner) {
        // The three bits of the number choose low or high for each axis. Corner 5 is 101 in binary
        // and takes high.x, low.y and high.z.
        const Vector4 clip = toClip * Vector4{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                              corner & 4 ? high.z : low.z, 1};
        // A corner at or behind the eye may be seen anywhere.
        constexpr float NEAREST = 1e-4f;
        if (clip.w < NEAREST) {
            return WholeScreen();
        }
        const Vector2 point{clip.x / clip.w, clip.y / clip.w};
        min = Engine::Min(min, point);
        max = Engine::Max(max, point);
    }
    // From -1 to 1 across the screen, and a pixel to spare on each side for the smoothing of edges.
    constexpr float SPARE_PIXELS = 2;
    const Vector2 size = WholeScreen().Size();
    // At a width of 800, a box from -0.5 to 0.5 reaches from 200 to 600, and with the spare pixels
    // from 198 to 602.
    const Vector2 from = (min + Vector2{1, 1}) * 0.5f * size;
    const Vector2 to = (max + Vector2{1, 1}) * 0.5f * size;
    return Rect::FromMinMax({std::floor(from.x - SPARE_PIXELS), std::floor(from.y - SPARE_PIXELS)},
                            {std::ceil(to.x + SPARE_PIXELS), std::ceil(to.y + SPARE_PIXELS)});
}

void WorldPass::Clear(bool clearsColor, bool showsSky) {
    const Color background = _viewpoint->camera.BackgroundColor;
    // The colour is multiplied by the alpha that is stored with it: in a texture, a red of 1 at an
    // alpha of 0.5 is cleared to 0.5. The screen is always cleared as opaque.
    const float alpha = _viewpoint->isOnScreen ? 1 : background.a;
    glClearColor(background.r * alpha, background.g * alpha, background.b * alpha, alpha);
    // glClear leaves the depth as it is while the depth mask is off, and a surface drawn earlier
    // may have turned it off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (clearsColor ? GL_COLOR_BUFFER_BIT : 0));
    if (clearsColor && showsSky && RenderSettings::Current().Sky) {
        DrawSky();
    }
}

void WorldPass::Draw() {
    for (uint32_t position = 0; position < _order.size(); ++position) {
        const uint32_t index = _order[position];
        const Item& item = _items[index];
        if (item.canvas != nullptr) {
            const RenderCounters before = State::Current();
            DrawCanvas(item.canvas->CurrentDrawList(), _worldToClip * item.toWorld, true);
            State::TellCanvasUpload(*item.canvas, before);
        } else if (item.sprites != nullptr) {
            DrawSprites(item);
        } else if (item.look == DRAWN_ALONE) {
            DrawSurface(item);
        } else if (const Batch& batch = _batches[_batchOfItem[index]]; batch.position == position) {
            // The other members are passed over at their own turns, since they were drawn here
            // along with the first. They can go ahead of their turn because LookOf gives a look
            // only to surfaces that write depth, and Collect asks for one only for surfaces that
            // are not blended.
            DrawBatch(batch);
        }
    }
}

// Turns a renderer into one item per material, each of which draws the whole mesh. The sight test
// and the distance use bounds in the world, while the item keeps the mesh's own bounds, which
// ScreenAreaOf transforms itself.
void WorldPass::Collect(Renderer& renderer) {
    if (!_viewpoint->layers.Contains(renderer.GetSceneObject()->Layer())) {
        return;
    }
    const auto [mesh, toWorld, sprites] = renderer.GeometryFor(_viewpoint->camera);
    if (sprites != nullptr) {
        Collect(renderer, *sprites, toWorld);
        return;
    }
    if (mesh == nullptr || mesh->Data().indices.empty()) {
        return;
    }
    const Bounds bounds = mesh->GetBounds().Transformed(toWorld);
    const bool isInSight = IsInSight(bounds);
    // A reflection draws the levels that the screen has chosen.
    const float allowedError =
        isInSight && !_viewpoint->isReflection ? AllowedErrorOf(renderer, bounds, toWorld) : -1;
    // A mesh that is refilled as it moves (particles, lines) would be merged again in every frame.
    const bool isSteady = mesh->Revision() == 1;
    for (const Ref<Material>& material : renderer.SharedMaterials()) {
        const SurfaceProperties properties{&renderer.PropertyBlock(), material.Get()};
        // A reflection leaves out surfaces that reflect, as they would need the picture of a probe
        // while one is being drawn.
        if (!material || (_viewpoint->isReflection && IsReflective(properties))) {
            continue;
        }
        const bool isBlended = IsBlended(*material, properties);
        const uint64_t look = isSteady && !isBlended ? LookOf(*material, properties, toWorld) : DRAWN_ALONE;
        // A surface that can be batched is kept even when it is out of sight, so that the members
        // of its batch do not change as the camera turns. DrawBatch reads isInSight to decide
        // which of them need drawing.
        if (!isInSight && look == DRAWN_ALONE) {
            continue;
        }
        // A solid material that fades still has the opaque queue. Left there, it would be sorted
        // before every blended item of the transparent queue in the same layer and order, whatever
        // their distances.
        const bool isFadingSolid = isBlended && material->RenderQueue() == Material::OPAQUE_QUEUE;
        _items.push_back({.renderer = &renderer,
                          .mesh = mesh,
                          .bounds = mesh->GetBounds(),
                          .material = material.Get(),
                          .toWorld = toWorld,
                          .isBlended = isBlended,
                          .sortingOrder = renderer.SortingOrder(),
                          .queue = isFadingSolid ? Material::TRANSPARENT_QUEUE : material->RenderQueue(),
                          .distance = DistanceTo(bounds.Center),
                          .look = look,
                          .isInSight = isInSight,
                          .allowedError = allowedError});
    }
}

// Sprites are drawn by themselves and not in batches, so those out of sight are dropped at once.
// The bounds come from the motion, and no level of detail is chosen.
void WorldPass::Collect(Renderer& renderer, MovingSprites& sprites, const Matrix4& toWorld) {
    const Bounds bounds = sprites.motion.bounds.Transformed(toWorld);
    if (sprites.SlotsInUse() == 0 || !IsInSight(bounds)) {
        return;
    }
    for (const Ref<Material>& material : renderer.SharedMaterials()) {
        const SurfaceProperties properties{&renderer.PropertyBlock(), material.Get()};
        if (!material || (_viewpoint->isReflection && IsReflective(properties))) {
            continue;
        }
        const bool isBlended = IsBlended(*material, properties);
        const bool isFadingSolid = isBlended && material->RenderQueue() == Material::OPAQUE_QUEUE;
        _items.push_back({.renderer = &renderer,
                          .sprites = &sprites,
                          .bounds = sprites.motion.bounds,
                          .material = material.Get(),
                          .toWorld = toWorld,
                          .isBlended = isBlended,
                          .sortingOrder = renderer.SortingOrder(),
                          .queue = isFadingSolid ? Material::TRANSPARENT_QUEUE : material->RenderQueue(),
                          .distance = DistanceTo(bounds.Center)});
    }
}

// Hashes what surfaces must have in common to be drawn by one call; two items with the same look
// end up in the same batch. Their places, colours, emissions and outline widths may differ from
// part to part, as DrawBatch hands these over for each part.
uint64_t WorldPass::LookOf(const Material& material, const SurfaceProperties& properties,
                           const Matrix4& toWorld) const {
    const ProgramKind kind = ProgramKindOf(material);
    const ProgramKind batched = BatchedKindOf(kind);
    // A reflection is looked up at each surface's own place, and a surface that leaves the depth alone
    // does not hide what is drawn after it.
    if (batched == kind || IsReflective(properties) || properties.FloatOr(DEPTH_WRITE, 1) == 0) {
        return DRAWN_ALONE;
    }
    constexpr uint64_t PRIME = 1099511628211ULL;
    uint64_t look = ProgramOf(batched).DigestOf(properties);
    // The texture and the front face are set once for a batch, so a mirrored surface cannot share
    // one with a surface that is not mirrored.
    for (const uint64_t word : {static_cast<uint64_t>(kind),
                                static_cast<uint64_t>(reinterpret_cast<uintptr_t>(properties.MainTexture())),
                                uint64_t{IsMirrored(toWorld)}}) {
        // Each word is mixed in before the multiplication, so the order of the words matters too.
        // The product may wrap around at 64 bits, which is well defined for unsigned numbers.
        look = (look ^ word) * PRIME;
    }
    return look == DRAWN_ALONE ? 1 : look;
}

// A canvas in the world is seen according to its layer. One in camera space is seen only by its
// own camera, and not in a reflection; other spaces give no item here. There is no sight test, so
// a canvas behind the eye becomes an item too.
void WorldPass::Collect(ICanvasSource& canvas) {
    const CanvasPlacement placement = canvas.Placement();
    const bool isSeen = placement.space == CanvasPlacement::Space::World
                            ? _viewpoint->layers.Contains(placement.layer)
                            : placement.space == CanvasPlacement::Space::Camera &&
                                  !_viewpoint->isReflection && placement.camera == &_viewpoint->camera;
    if (isSeen) {
        _items.push_back({.canvas = &canvas,
                          .toWorld = placement.toWorld,
                          .sortingLayer = placement.sortingLayer,
                          .sortingOrder = placement.sortingOrder,
                          .distance = DistanceTo(placement.toWorld.Position())});
    }
}

// Tests a sphere around the box against the six planes of the view. Transposing gives the rows of
// the matrix, and the planes are the last row plus or minus each of the first three. A box just
// outside a corner may still pass, but one that can be seen is not turned away.
bool WorldPass::IsInSight(const Bounds& bounds) const {
    const std::array<Vector4, 4> rows = _worldToClip.Transposed().Columns;
    const float radius = bounds.Extents().Length();
    const auto reaches = [&](Vector4 plane) {
        // The planes are not scaled to unit length, so the radius is scaled instead. With a normal
        // of length 2 and a radius of 3 the limit is -6: a centre at -5 passes and one at -7 does
        // not.
        return Dot(plane.XYZ(), bounds.Center) + plane.w >= -radius * plane.XYZ().Length();
    };
    return std::all_of(rows.begin(), rows.begin() + 3,
                       [&](Vector4 axis) { return reaches(rows[3] + axis) && reaches(rows[3] - axis); });
}

// The pixels that one world unit covers where the clip w is 1; the callers account for other
// depths. Clip space is 2 wide, hence the half: a row of length 1.5 at 1000 pixels gives 750,
// which is 75 at a w of 10. The larger axis counts, so that the error stays small on both.
float WorldPass::PixelsAcrossAUnit() const {
    const std::array<Vector4, 4> rows = _worldToClip.Transposed().Columns;
    return std::max(rows[0].XYZ().Length() * _viewpoint->pixelSize.x,
                    rows[1].XYZ().Length() * _viewpoint->pixelSize.y) /
           2;
}

// How far a coarser level may stray from the finest, in the mesh's own units. Errors in the world
// are divided by the largest scale of the matrix, since that axis enlarges them the most.
float WorldPass::AllowedErrorOf(const Renderer& renderer, const Bounds& bounds,
                                const Matrix4& toWorld) const {
    const std::array<Vector4, 4> rows = _worldToClip.Transposed().Columns;
    const float scale = std::max({toWorld.Columns[0].XYZ().Length(), toWorld.Columns[1].XYZ().Length(),
                                  toWorld.Columns[2].XYZ().Length()});
    const float pixelsAcross = PixelsAcrossAUnit();
    // The negated comparison also catches NaN, which a plain test for <= 0 would let through. The
    // result 0 allows no straying.
    if (!(pixelsAcross * scale > 0)) {
        return 0;
    }
    // A model's parts go by the size that it keeps, as the screen sees it.
    if (_viewpoint->isOnScreen) {
        // Parts below the same model are measured by the depth of the model's place and not by
        // their own, so that they change level together.
        if (const Ref<LevelOfDetail> model = renderer.GetComponentInParent<LevelOfDetail>()) {
            const Vector3 place = model->GetTransform()->Position();
            const float depth = Dot(rows[3].XYZ(), place) + rows[3].w;
            // Dividing by the depth gives the pixels per world unit at the model's place. If the
            // answer is not above 0, the part falls back to its own bounds below.
            const float astray = model->WorldUnitsAstray(pixelsAcross / depth, RenderStats::FramesDrawn());
            if (astray > 0) {
                return astray / scale;
            }
        }
    }
    // The clip w of its nearest point, where a unit across the view covers the most pixels.
    const float nearest =
        Dot(rows[3].XYZ(), bounds.Center) + rows[3].w - bounds.Extents().Length() * rows[3].XYZ().Length();
    constexpr float NEAREST = 1e-4f;
    // Bounds that reach the eye or go behind it have no largest size on the screen, so nothing may
    // stray. NaN ends here as well.
    if (!(nearest > NEAREST)) {
        return 0;
    }
    // With a nearest w of 20, 1000 pixels across and a scale of 2 this is 0.5 * 20 / 2000 = 0.005.
    // In the world that is 0.01 units, and at 1000 / 20 = 50 pixels per unit it comes to half a
    // pixel.
    return MOST_PIXELS_ASTRAY * nearest / (pixelsAcross * scale);
}

// An empty slot can lie between drawn ones and go through the same call, so it needs a matrix that
// shows nothing.
Matrix4 WorldPass::HiddenPlace() const {
    // Shrunk almost to a point, behind the eye, where it shows nothing; not quite, so that its normals stay
    // whole.
    constexpr float SHRUNK = 1e-6f;
    return Matrix4::Trs(_viewpoint->position - _viewpoint->rotation * Vector3::Forward(),
                        Quaternion::Identity(), Vector3{SHRUNK, SHRUNK, SHRUNK});
}

// The depth along the view and not the straight distance: a point 4 ahead and 3 to the side is at
// 4, not at 5. It is negative behind the eye.
float WorldPass::DistanceTo(Vector3 point) const {
    return Dot(point - _viewpoint->position, _viewpoint->rotation * Vector3::Forward());
}

Program& WorldPass::Use(ProgramKind kind) {
    Program& program = ProgramOf(kind);
    program.Use();
    // GL keeps uniforms with their program, so the values that hold for the whole pass are set
    // once for each kind after Prepare, however often programs change in between.
    if (std::ranges::find(_preparedPrograms, kind) == _preparedPrograms.end()) {
        _preparedPrograms.push_back(kind);
        _atmosphere->ApplyTo(program);
        program.Set("uWorldToClip", _worldToClip);
        program.Set("uEye", _viewpoint->position);
        program.Set("uTime", Time::NowS());
        program.Set("uReflection", REFLECTION_UNIT);
    }
    return program;
}

void WorldPass::DrawSky() {
    Program& program = Use(ProgramKind::Sky);
    program.Apply({});
    // Only the rotation of the eye is used, not its position, so the sky looks the same from
    // wherever it is seen.
    program.Set("uClipToDirection", Matrix4::Rotate(_viewpoint->rotation) * _viewpoint->projection.Inverse());
    // Without the depth test no depth is written either, so whatever is drawn later covers the
    // sky. DrawSurface, DrawBatch and DrawSprites turn the test on again themselves.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // No vertex data is bound, so the shader has to make its three corners from their numbers.
    glBindVertexArray(0);
    State::DrawArrays(3);
}

void WorldPass::DrawSurface(const Item& item) {
    const SurfaceProperties properties{&item.renderer->PropertyBlock(), item.material};
    const ProgramKind kind = ProgramKindOf(*item.material);
    const bool isSolid = item.material->Blend() == Material::BlendMode::Opaque;
    glEnable(GL_DEPTH_TEST);
    // The default goes by the blend mode and not by isBlended: an Opaque material that fades
    // through its opacity still writes depth unless _ZWrite is 0.
    glDepthMask(properties.FloatOr(DEPTH_WRITE, isSolid ? 1 : 0) != 0);
    SetCapability(GL_BLEND, item.isBlended);
    // Unlit and grid surfaces are drawn from both sides.
    SetCapability(GL_CULL_FACE, kind == ProgramKind::Lit || kind == ProgramKind::Unit);
    // A mirroring matrix reverses the winding on the screen. Without the matching front face,
    // culling would remove the sides that face the eye.
    glFrontFace(IsMirrored(item.toWorld) ? GL_CCW : GL_CW);
    BindTexture(properties.MainTexture());
    Geometry::Bind(*item.mesh);

    glCullFace(GL_BACK);
    DrawMesh(item, kind);
    // This comes after the surface itself: where that has written its depth, it hides the larger
    // copy everywhere but around the rim.
    if (kind == ProgramKind::Unit && properties.FloatOr(OUTLINE_WIDTH, 1) > 0) {
        // The outline is the inside of a slightly larger copy.
        glCullFace(GL_FRONT);
        DrawMesh(item, ProgramKind::Outline);
    }
}

// Sets the state once from the first item, which the shared look allows. Then it draws chunk by
// chunk, as the number of parts in one draw is limited, and chooses within each chunk what is in
// sight.
void WorldPass::DrawBatch(const Batch& batch) {
    const Item& first = _items[batch.firstItem];
    const SurfaceProperties properties{&first.renderer->PropertyBlock(), first.material};
    const ProgramKind kind = ProgramKindOf(*first.material);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    SetCapability(GL_BLEND, false);
    SetCapability(GL_CULL_FACE, kind == ProgramKind::Lit || kind == ProgramKind::Unit);
    glFrontFace(IsMirrored(first.toWorld) ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    BindTexture(properties.MainTexture());

    const std::span<const uint32_t> members(_members.data() + batch.firstMember, batch.memberCount);
    _parts.clear();
    // Parts are added in the order of the members, so a part's number is also its index in
    // members, and through that leads to its item. The lookups below rely on this.
    for (const uint32_t index : members) {
        const Item& item = _items[index];
        const SurfaceProperties own{&item.renderer->PropertyBlock(), item.material};
        _parts.push_back({.mesh = item.mesh,
                          .hasOutline = kind == ProgramKind::Unit && own.FloatOr(OUTLINE_WIDTH, 1) > 0,
                          .allowedError = item.allowedError,
                          .renderer = item.renderer});
    }
    const auto partsPerDraw = static_cast<size_t>(PartsPerBatchedDraw());
    const MergedGeometry::Bound bound = MergedGeometry::Bind(_parts, partsPerDraw);
    const auto isDrawnInSight = [&](size_t part) {
        return part != MergedGeometry::NO_PART && _items[members[part]].isInSight;
    };

    for (const MergedGeometry::Chunk& chunk : bound.chunks) {
        // The slots, ranges and outline ranges run side by side, so the same stretch of each
        // belongs to the chunk.
        const std::span<const size_t> slots = bound.slots.subspan(chunk.firstPart, chunk.partCount);
        // A chunk with nothing in sight costs neither uniforms nor a draw call.
        if (std::ranges::none_of(slots, isDrawnInSight)) {
            continue;
        }
        _partPlaces.clear();
        _partColors.clear();
        _partEmissions.clear();
        _partOutlines.clear();
        for (const size_t part : slots) {
            // Each list needs one entry per slot, so an empty slot gets fillers. If it were
            // skipped, the values of later parts would move to the wrong slots.
            if (part == MergedGeometry::NO_PART) {
                _partPlaces.push_back(HiddenPlace());
                _partColors.push_back({});
                _partEmissions.push_back({});
                _partOutlines.push_back(0);
                continue;
            }
            const Item& item = _items[members[part]];
            const SurfaceProperties own{&item.renderer->PropertyBlock(), item.material};
            _partPlaces.push_back(item.toWorld);
            _partColors.push_back(VectorOr(own, Material::COLOR, ONES));
            _partEmissions.push_back(VectorOr(own, EMISSION, {}));
            _partOutlines.push_back(own.FloatOr(OUTLINE_WIDTH, 1));
        }
        UseBatched(BatchedKindOf(kind), properties);
        DrawInSight(slots, bound.ranges.subspan(chunk.firstPart, chunk.partCount), members, false);
        const std::span<const MergedGeometry::Range> outlines =
            bound.outlineRanges.subspan(chunk.firstPart, chunk.partCount);
        if (std::ranges::any_of(outlines,
                                [](const MergedGeometry::Range& range) { return range.indexCount > 0; })) {
            // The outlines have a program of their own, and uniforms belong to one program, so the
            // same four lists are sent again.
            UseBatched(ProgramKind::BatchedOutline, properties);
            DrawInSight(slots, outlines, members, true);
        }
    }
}

void WorldPass::UseBatched(ProgramKind kind, const SurfaceProperties& properties) {
    Program& program = Use(kind);
    program.Apply(properties);
    // These are fixed because a batch has no blended, additive or reflective surfaces: Collect and
    // LookOf have such surfaces drawn alone.
    program.Set("uIsBlended", 0.0f);
    program.Set("uCoverage", 1.0f);
    program.Set("uHasReflection", 0.0f);
    program.Set("uPartToWorld", std::span<const Matrix4>(_partPlaces));
    program.Set("uPartColor", std::span<const Vector4>(_partColors));
    program.Set("uPartEmission", std::span<const Vector4>(_partEmissions));
    program.Set("uPartOutline", std::span<const float>(_partOutlines));
}

// Joins neighbouring slots into runs and draws each run with one call. Only the first and the last
// index of a run are kept, so the ranges must follow one another in the index buffer.
void WorldPass::DrawInSight(std::span<const size_t> slots, std::span<const MergedGeometry::Range> ranges,
                            std::span<const uint32_t> members, bool isOutline) const {
    const auto isDrawnInSight = [&](size_t part) {
        return part != MergedGeometry::NO_PART && _items[members[part]].isInSight;
    };
    // Slots that show nothing are left out where they are many, and drawn along with the others where
    // another call would cost more than their vertices.
    constexpr size_t FEWEST_INDICES_LEFT_OUT = 2048;
    size_t slot = 0;
    while (slot < slots.size()) {
        // A run starts only at a part in sight, so hidden slots ahead of it are not drawn, however
        // few indices they have.
        if (!isDrawnInSight(slots[slot])) {
            ++slot;
            continue;
        }
        const size_t firstSlot = slot;
        const size_t first = ranges[slot].firstIndex;
        size_t end = first + ranges[slot].indexCount;
        // The end moves only when another part in sight is found, so hidden slots after the last
        // one are left out as well. The outer loop goes on just behind that part and looks at
        // those slots again.
        for (size_t next = ++slot; next < slots.size(); ++next) {
            if (isDrawnInSight(slots[next])) {
                end = ranges[next].firstIndex + ranges[next].indexCount;
                slot = next + 1;
            } else if (ranges[next].firstIndex + ranges[next].indexCount - end >= FEWEST_INDICES_LEFT_OUT) {
                // The gap is counted from the last index in sight, so small hidden slots add up.
                // With an end of 3000, a hidden range up to 4500 makes a gap of 1500 and the run
                // goes on; one up to 5100 makes it 2100 and the run stops.
                break;
            }
        }
        // A run can be empty, as when none of its parts has an outline.
        if (end > first) {
            Geometry::DrawTriangles(first, end - first);
        }
        if (State::IsWatchingShares()) {
            // Hidden slots inside the run are counted too, since their vertices went through the
            // same call. A slot without a part is told with no renderer and no mesh.
            for (size_t drawn = firstSlot; drawn < slot; ++drawn) {
                const Item* item =
                    slots[drawn] != MergedGeometry::NO_PART ? &_items[members[slots[drawn]]] : nullptr;
                State::TellShare({.renderer = item != nullptr ? item->renderer : nullptr,
                                  .mesh = item != nullptr ? item->mesh : nullptr,
                                  .vertices = static_cast<int64_t>(ranges[drawn].indexCount),
                                  .isOutline = isOutline});
            }
        }
    }
}

void WorldPass::DrawSprites(const Item& item) {
    const SurfaceProperties properties{&item.renderer->PropertyBlock(), item.material};
    const bool isSolid = item.material->Blend() == Material::BlendMode::Opaque;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(properties.FloatOr(DEPTH_WRITE, isSolid ? 1 : 0) != 0);
    SetCapability(GL_BLEND, item.isBlended);
    // Sprites are shown whichever way their triangles face.
    SetCapability(GL_CULL_FACE, false);
    BindTexture(properties.MainTexture());
    MovingSprites& sprites = *item.sprites;
    Geometry::Bind(sprites);

    const MovingSprites::Motion& motion = sprites.motion;
    Program& program = Use(ProgramKind::Sprites);
    program.Apply(properties);
    program.Set("uToWorld", item.toWorld);
    program.Set("uIsBlended", item.isBlended ? 1.0f : 0.0f);
    program.Set("uCoverage", item.material->Blend() == Material::BlendMode::Additive ? 0.0f : 1.0f);
    program.Set("uHasReflection", 0.0f);
    program.Set("uNow", motion.nowS);
    program.Set("uFall", Vector4{motion.gravity.x, motion.gravity.y, motion.gravity.z, motion.drag});
    program.Set("uFacing", Vector4{motion.facing.x, motion.facing.y, motion.facing.z, motion.facing.w});
    program.Set("uSizeOverLife", std::span<const float>(motion.sizeOverLife));
    program.Set("uColorOverLife", std::span<const Vector4>(motion.colorOverLife));
    // Each slot in use is one instance of six corners, so 100 slots make a single call and are
    // told as 600 vertices.
    State::DrawInstances(SPRITE_CORNERS, static_cast<GLsizei>(sprites.SlotsInUse()));
    State::TellShare({.renderer = item.renderer,
                      .vertices = int64_t{SPRITE_CORNERS} * static_cast<int64_t>(sprites.SlotsInUse())});
}

void WorldPass::DrawMesh(const Item& item, ProgramKind kind) {
    const SurfaceProperties properties{&item.renderer->PropertyBlock(), item.material};
    // A probe is looked for only if the surface reflects, and by the item's place, so one picture
    // serves the whole surface. Where no probe's box holds that place, the surface is drawn
    // without a reflection.
    const bool reflects = IsReflective(properties) && BindReflectionAt(item.toWorld.Position());
    Program& program = Use(kind);
    program.Apply(properties);
    program.Set("uToWorld", item.toWorld);
    program.Set("uIsBlended", item.isBlended ? 1.0f : 0.0f);
    program.Set("uCoverage", item.material->Blend() == Material::BlendMode::Additive ? 0.0f : 1.0f);
    program.Set("uHasReflection", reflects ? 1.0f : 0.0f);
    const MeshData& data = item.mesh->Data();
    // The level follows from the error that Collect stored in the item. DrawSurface passes the
    // same item for the outline, so both draw the same level and their shapes fit together.
    const size_t level = data.CoarsestWithin(item.allowedError);
    Geometry::DrawTriangles(Geometry::FirstIndexOf(*item.mesh, level), data.IndicesOf(level).size());
    State::TellShare({.renderer = item.renderer,
                      .mesh = item.mesh,
                      .vertices = static_cast<int64_t>(data.IndicesOf(level).size()),
                      .isOutline = kind == ProgramKind::Outline});
}

}  // namespace Engine::Gl
