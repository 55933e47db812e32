#include "engine/render/gl/world_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/gl/canvas_drawing.h"
#include "engine/render/gl/frame_key.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/reflections.h"
#include "engine/render/instance_list.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine::Gl {
namespace {

constexpr PropertyId OPACITY = Shader::PropertyToId("_Opacity");
constexpr PropertyId ALPHA = Shader::PropertyToId("_Alpha");
constexpr PropertyId DEPTH_WRITE = Shader::PropertyToId("_ZWrite");
constexpr PropertyId OUTLINE_WIDTH = Shader::PropertyToId("_OutlineWidth");
// A texture that scrolls by itself moves with the time.
constexpr PropertyId SCROLL = Shader::PropertyToId("_Scroll");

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

bool IsBlended(const Material& material, const SurfaceProperties& properties) {
    return material.Blend() != Material::BlendMode::Opaque ||
           material.RenderQueue() >= Material::TRANSPARENT_QUEUE ||
           properties.FloatOr(OPACITY, 1) * properties.FloatOr(ALPHA, 1) < 1;
}

bool IsMirrored(const Matrix4& matrix) {
    return Dot(Cross(matrix.Columns[0].XYZ(), matrix.Columns[1].XYZ()), matrix.Columns[2].XYZ()) < 0;
}

}  // namespace

void WorldPass::Prepare(const Viewpoint& viewpoint) {
    _viewpoint.emplace(viewpoint);
    _worldToClip = viewpoint.WorldToClip();
    _atmosphere.emplace(viewpoint);
    _items.clear();
    _preparedPrograms.clear();
    for (Renderer* renderer : Renderer::All()) {
        Collect(*renderer);
    }
    for (ICanvasSource* canvas : InstanceList<ICanvasSource>()) {
        Collect(*canvas);
    }
    SortItems();
}

void WorldPass::SortItems() {
    const auto keyOf = [this](uint32_t index) {
        const Item& item = _items[index];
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
        key.Add(item.toWorld);
        key.Add(item.isBlended);
        if (item.canvas != nullptr) {
            key.Add(item.canvas->CurrentDrawList());
            continue;
        }
        key.Add(item.mesh);
        key.Add(item.material);
        key.Add(&item.renderer->PropertyBlock());
        const SurfaceProperties properties{&item.renderer->PropertyBlock(), item.material};
        const Vector4* scroll = properties.Find(SCROLL);
        isScrolling = isScrolling || (scroll != nullptr && (scroll->x != 0 || scroll->y != 0));
    }
    if (isScrolling) {
        key.Add(Time::NowS());
    }
}

void WorldPass::Clear(bool clearsColor, bool showsSky) {
    const Color background = _viewpoint->camera.BackgroundColor;
    const float alpha = _viewpoint->isOnScreen ? 1 : background.a;
    glClearColor(background.r * alpha, background.g * alpha, background.b * alpha, alpha);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (clearsColor ? GL_COLOR_BUFFER_BIT : 0));
    if (clearsColor && showsSky && RenderSettings::Current().Sky) {
        DrawSky();
    }
}

void WorldPass::Draw() {
    for (const uint32_t index : _order) {
        const Item& item = _items[index];
        if (item.canvas != nullptr) {
            DrawCanvas(item.canvas->CurrentDrawList(), _worldToClip * item.toWorld, true);
        } else {
            DrawSurface(item);
        }
    }
}

void WorldPass::Collect(Renderer& renderer) {
    if (!_viewpoint->layers.Contains(renderer.GetSceneObject()->Layer())) {
        return;
    }
    const auto [mesh, toWorld] = renderer.GeometryFor(_viewpoint->camera);
    if (mesh == nullptr || mesh->Data().indices.empty()) {
        return;
    }
    const Bounds bounds = mesh->GetBounds().Transformed(toWorld);
    if (!IsInSight(bounds)) {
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
                          .mesh = mesh,
                          .material = material.Get(),
                          .toWorld = toWorld,
                          .isBlended = isBlended,
                          .sortingOrder = renderer.SortingOrder(),
                          .queue = isFadingSolid ? Material::TRANSPARENT_QUEUE : material->RenderQueue(),
                          .distance = DistanceTo(bounds.Center)});
    }
}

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

bool WorldPass::IsInSight(const Bounds& bounds) const {
    const std::array<Vector4, 4> rows = _worldToClip.Transposed().Columns;
    const float radius = bounds.Extents().Length();
    const auto reaches = [&](Vector4 plane) {
        return Dot(plane.XYZ(), bounds.Center) + plane.w >= -radius * plane.XYZ().Length();
    };
    return std::all_of(rows.begin(), rows.begin() + 3,
                       [&](Vector4 axis) { return reaches(rows[3] + axis) && reaches(rows[3] - axis); });
}

float WorldPass::DistanceTo(Vector3 point) const {
    return Dot(point - _viewpoint->position, _viewpoint->rotation * Vector3::Forward());
}

Program& WorldPass::Use(ProgramKind kind) {
    Program& program = ProgramOf(kind);
    program.Use();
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
    program.Set("uClipToDirection", Matrix4::Rotate(_viewpoint->rotation) * _viewpoint->projection.Inverse());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    State::DrawArrays(3);
}

void WorldPass::DrawSurface(const Item& item) {
    const SurfaceProperties properties{&item.renderer->PropertyBlock(), item.material};
    const ProgramKind kind = ProgramKindOf(*item.material);
    const bool isSolid = item.material->Blend() == Material::BlendMode::Opaque;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(properties.FloatOr(DEPTH_WRITE, isSolid ? 1 : 0) != 0);
    SetCapability(GL_BLEND, item.isBlended);
    SetCapability(GL_CULL_FACE, kind == ProgramKind::Lit || kind == ProgramKind::Unit);
    glFrontFace(IsMirrored(item.toWorld) ? GL_CCW : GL_CW);
    BindTexture(properties.MainTexture());
    Geometry::Bind(*item.mesh);

    glCullFace(GL_BACK);
    DrawMesh(item, kind);
    if (kind == ProgramKind::Unit && properties.FloatOr(OUTLINE_WIDTH, 1) > 0) {
        // The outline is the inside of a slightly larger copy.
        glCullFace(GL_FRONT);
        DrawMesh(item, ProgramKind::Outline);
    }
}

void WorldPass::DrawMesh(const Item& item, ProgramKind kind) {
    const SurfaceProperties properties{&item.renderer->PropertyBlock(), item.material};
    const bool reflects = IsReflective(properties) && BindReflectionAt(item.toWorld.Position());
    Program& program = Use(kind);
    program.Apply(properties);
    program.Set("uToWorld", item.toWorld);
    program.Set("uIsBlended", item.isBlended ? 1.0f : 0.0f);
    program.Set("uCoverage", item.material->Blend() == Material::BlendMode::Additive ? 0.0f : 1.0f);
    program.Set("uHasReflection", reflects ? 1.0f : 0.0f);
    Geometry::DrawTriangles(0, item.mesh->Data().indices.size());
}

}  // namespace Engine::Gl
