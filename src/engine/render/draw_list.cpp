#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// How many batches a mesh may be moved back over to join one with its texture.
constexpr size_t MAX_LOOK_BACK = 32;
constexpr size_t MAX_PIECES = 32;

// Widgets come in reading order, so old neighbours are merged in pairs when there are too many.
void Cover(DrawList::Batch& batch, const Rect& bounds) {
    std::vector<Rect>& pieces = batch.pieces;
    if (pieces.size() == MAX_PIECES) {
        const size_t pairs = MAX_PIECES / 4;
        for (size_t pair = 0; pair < pairs; ++pair) {
            pieces[pair] = pieces[2 * pair].Union(pieces[2 * pair + 1]);
        }
        pieces.erase(pieces.begin() + pairs, pieces.begin() + 2 * pairs);
    }
    pieces.push_back(bounds);
    batch.bounds = batch.bounds.Union(bounds);
}

void AppendIndices(std::vector<uint32_t>& indices, const UiMesh& mesh, size_t firstVertex) {
    for (const uint32_t index : mesh.indices) {
        indices.push_back(static_cast<uint32_t>(firstVertex) + index);
    }
}

}  // namespace

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, Color32 color, Vector2 uv1) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{rect.x, rect.y, 0}, color, {uv.x, uv.y}, uv1});
    vertices.push_back({{rect.x, rect.YMax(), 0}, color, {uv.x, uv.YMax()}, uv1});
    vertices.push_back({{rect.XMax(), rect.YMax(), 0}, color, {uv.XMax(), uv.YMax()}, uv1});
    vertices.push_back({{rect.XMax(), rect.y, 0}, color, {uv.XMax(), uv.y}, uv1});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
}

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

void DrawList::Clear() {
    for (Batch& batch : _batches) {
        batch.texture = nullptr;
        batch.material = nullptr;
        batch.pieces.clear();
        batch.indices.clear();
    }
    _batchCount = 0;
    _vertices.clear();
    _clips.clear();
    _openMasks.clear();
    ++_revision;
}

void DrawList::Add(const UiMesh& mesh, const Matrix4& toCanvas, Color tint, const Ref<Texture>& texture,
                   const Ref<Material>& material) {
    if (mesh.vertices.empty() || tint.a <= 0) {
        return;
    }
    const size_t firstVertex = _vertices.size();
    Rect bounds = AppendVertices(mesh, toCanvas, tint);
    if (!_clips.empty()) {
        bounds = bounds.Intersection(_clips.back());
    }
    if (bounds.IsEmpty()) {
        _vertices.resize(firstVertex);
        return;
    }
    Batch* batch = FindBatchToJoin(bounds, texture, material);
    if (batch == nullptr) {
        batch = &StartBatch(Batch::Kind::Color, texture, bounds);
        batch->material = material;
    }
    Cover(*batch, bounds);
    AppendIndices(batch->indices, mesh, firstVertex);
}

void DrawList::PushClip(const Rect& rect) {
    _clips.push_back(_clips.empty() ? rect : rect.Intersection(_clips.back()));
}

void DrawList::PopClip() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
}

void DrawList::PushMask(const UiMesh& mesh, const Matrix4& toCanvas, const Ref<Texture>& texture) {
    const size_t firstVertex = _vertices.size();
    const Rect bounds = AppendVertices(mesh, toCanvas, Color::White());
    AppendIndices(StartBatch(Batch::Kind::OpenMask, texture, bounds).indices, mesh, firstVertex);
    _openMasks.push_back(_batchCount - 1);
}

void DrawList::PopMask() {
    if (_openMasks.empty()) {
        return;
    }
    Batch& closing = StartBatch(Batch::Kind::CloseMask, nullptr, {});
    closing = _batches[_openMasks.back()];
    closing.kind = Batch::Kind::CloseMask;
    ++closing.maskDepth;
    _openMasks.pop_back();
}

Rect DrawList::AppendVertices(const UiMesh& mesh, const Matrix4& toCanvas, Color tint) {
    ++_revision;
    if (mesh.vertices.empty()) {
        return {};
    }
    const bool isTinted = tint != Color::White();
    Vector2 min = toCanvas.MultiplyPoint(mesh.vertices.front().position).XY();
    Vector2 max = min;
    for (UiVertex vertex : mesh.vertices) {
        vertex.position = toCanvas.MultiplyPoint(vertex.position);
        if (isTinted) {
            vertex.color = tint * vertex.color;
        }
        min = Min(min, vertex.position.XY());
        max = Max(max, vertex.position.XY());
        _vertices.push_back(vertex);
    }
    return Rect::FromMinMax(min, max);
}

DrawList::Batch* DrawList::FindBatchToJoin(const Rect& bounds, const Ref<Texture>& texture,
                                           const Ref<Material>& material) {
    const std::optional<Rect> clip = CurrentClip();
    for (size_t back = 1; back <= std::min(_batchCount, MAX_LOOK_BACK); ++back) {
        Batch& batch = _batches[_batchCount - back];
        if (batch.kind != Batch::Kind::Color) {
            return nullptr;
        }
        if (batch.texture == texture && batch.material == material && batch.clip == clip) {
            return &batch;
        }
        if (IsCovering(batch, bounds)) {
            return nullptr;
        }
    }
    return nullptr;
}

bool DrawList::IsCovering(const Batch& batch, const Rect& bounds) {
    return batch.bounds.Overlaps(bounds) &&
           std::ranges::any_of(batch.pieces, [&bounds](const Rect& piece) { return piece.Overlaps(bounds); });
}

DrawList::Batch& DrawList::StartBatch(Batch::Kind kind, const Ref<Texture>& texture, const Rect& bounds) {
    if (_batchCount == _batches.size()) {
        _batches.emplace_back();
    }
    Batch& batch = _batches[_batchCount++];
    batch.kind = kind;
    batch.texture = texture;
    batch.clip = CurrentClip();
    batch.maskDepth = static_cast<int>(_openMasks.size());
    batch.bounds = bounds;
    return batch;
}

std::optional<Rect> DrawList::CurrentClip() const {
    return _clips.empty() ? std::nullopt : std::optional(_clips.back());
}

}  // namespace Engine
