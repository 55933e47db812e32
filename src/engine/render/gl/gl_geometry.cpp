#include "engine/render/gl/gl_geometry.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "engine/core/app_static.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/moving_sprites.h"

namespace Engine::Gl {
namespace {

// How many groups a batch may be moved back over, to be drawn with one that looks alike.
constexpr size_t MAX_LOOK_BACK = 32;

constexpr size_t NO_BATCH = ~size_t{0};

/// Batches that are drawn with one call, in drawing order, from the first, which says how, to the last.
struct Group {
    size_t first = NO_BATCH;
    size_t last = NO_BATCH;
    Rect bounds;
};

constexpr size_t SPARE_GROUPS = 8;

/// Kept from one upload to the next, so that a canvas that changes does not allocate for them.
struct Groups {
    std::vector<Group> all;
    size_t count = 0;
    /// For each batch, the next one of its group.
    std::vector<size_t> next;

    Group* begin() { return all.data(); }
    Group* end() { return all.data() + count; }
};

AppStatic<std::vector<uint32_t>> s_indices;
AppStatic<Groups> s_groups;

bool LooksAlike(const DrawList::Batch& one, const DrawList::Batch& other) {
    return one.kind == DrawList::Batch::Kind::Color && other.kind == DrawList::Batch::Kind::Color &&
           one.texture == other.texture && one.material == other.material && one.clip == other.clip &&
           one.maskDepth == other.maskDepth;
}

bool Overlap(const DrawList::Batch& one, const DrawList::Batch& other) {
    if (!one.bounds.Overlaps(other.bounds)) {
        return false;
    }
    for (const Rect& piece : one.pieces) {
        if (piece.Overlaps(other.bounds) &&
            std::ranges::any_of(other.pieces, [&piece](const Rect& each) { return each.Overlaps(piece); })) {
            return true;
        }
    }
    return false;
}

bool Overlap(std::span<const DrawList::Batch> batches, const Groups& groups, const Group& group,
             const DrawList::Batch& batch) {
    if (!group.bounds.Overlaps(batch.bounds)) {
        return false;
    }
    // Sprites that fly by themselves are anywhere within their reach, which is their group's bounds, and
    // nowhere while their owner is idle.
    if (batches[group.first].kind == DrawList::Batch::Kind::Sprites) {
        return !group.bounds.IsEmpty() && std::ranges::any_of(batch.pieces, [&](const Rect& piece) {
            return piece.Overlaps(group.bounds);
        });
    }
    for (size_t each = group.first; each != NO_BATCH; each = groups.next[each]) {
        if (Overlap(batches[each], batch)) {
            return true;
        }
    }
    return false;
}

/// All the canvas that a batch's sprites can reach while the list stands, within its clip: none for sprites
/// in a group, which moves them without a new list, or whose owner does not know it.
std::optional<Rect> ReachOf(const DrawList::Batch& batch) {
    const MovingSprites::Motion& motion = batch.sprites->motion;
    if (batch.group != 0 || !motion.reach) {
        return std::nullopt;
    }
    const Bounds bounds = motion.reach->Transformed(batch.toCanvas * motion.toWorld);
    const Rect area = Rect::FromMinMax(bounds.Min().XY(), bounds.Max().XY());
    return batch.clip ? area.Intersection(*batch.clip) : area;
}

/// Opens a group for the batch at `at`, moving the later ones on.
void Insert(Groups& groups, size_t at, size_t batch, const Rect& bounds) {
    if (groups.count == groups.all.size()) {
        groups.all.emplace_back();
    }
    std::rotate(groups.all.begin() + static_cast<std::ptrdiff_t>(at),
                groups.all.begin() + static_cast<std::ptrdiff_t>(groups.count),
                groups.all.begin() + static_cast<std::ptrdiff_t>(groups.count) + 1);
    ++groups.count;
    groups.all[at] = {batch, batch, bounds};
}

// Two draws that share no pixel give the same picture in either order. So a batch joins the latest group
// that looks like it when no group after that one overlaps it, and otherwise opens a group of its own right
// after the last one that it overlaps. A mask's batches are drawn in their places, and nothing moves past
// them.
void Gather(std::span<const DrawList::Batch> batches, size_t roomedBatches, Groups& groups) {
    groups.count = 0;
    // Each batch opens a group at most. Room for half as many again, so that a list that shows a little more
    // than the largest before allocates nothing, and at once for all that the list has room for.
    if (groups.all.size() < std::max(batches.size(), roomedBatches)) {
        const size_t most = std::max(batches.size(), roomedBatches);
        const size_t room = most + most / 2 + SPARE_GROUPS;
        groups.all.resize(room);
        groups.next.reserve(room);
    }
    groups.next.assign(batches.size(), NO_BATCH);
    size_t floor = 0;
    for (size_t index = 0; index < batches.size(); ++index) {
        const DrawList::Batch& batch = batches[index];
        if (batch.kind == DrawList::Batch::Kind::Sprites) {
            // Drawn in their place, with what is drawn later moved past them only clear of where they can
            // fly; those whose reach is not known stop everything, as a mask does.
            const std::optional<Rect> reach = ReachOf(batch);
            Insert(groups, groups.count, index, reach.value_or(batch.bounds));
            floor = reach ? floor : groups.count;
            continue;
        }
        if (batch.kind != DrawList::Batch::Kind::Color) {
            Insert(groups, groups.count, index, batch.bounds);
            floor = groups.count;
            continue;
        }
        size_t place = std::max(floor, groups.count - std::min(groups.count, MAX_LOOK_BACK));
        Group* joined = nullptr;
        for (size_t at = groups.count; at > place; --at) {
            Group& group = groups.all[at - 1];
            if (LooksAlike(batches[group.first], batch)) {
                joined = &group;
                break;
            }
            if (Overlap(batches, groups, group, batch)) {
                place = at;
                break;
            }
        }
        if (joined != nullptr) {
            groups.next[joined->last] = index;
            joined->last = index;
            joined->bounds = joined->bounds.Union(batch.bounds);
        } else {
            Insert(groups, place, index, batch.bounds);
        }
    }
}

template <class Vertex>
void DescribeVertices() {
    Describe(POSITION, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Describe(COLOR, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    Describe(UV, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
}

template <class Vertex>
void UploadVertices(std::span<const Vertex> vertices) {
    State::BufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data());
    DescribeVertices<Vertex>();
}

bool IsSameVertex(const UiVertex& one, const UiVertex& other) {
    static_assert(std::has_unique_object_representations_v<Color32> &&
                  sizeof(UiVertex) ==
                      sizeof(Vector3) + sizeof(Color32) + 2 * sizeof(Vector2) + sizeof(uint32_t));
    // Bit for bit: a vertex that differs only in the sign of a zero is sent again, which is harmless.
    return std::memcmp(&one, &other, sizeof(UiVertex)) == 0;
}

/// The range of `values` that differs from `held`, where what lies beyond the end of `held` differs.
template <class Value, class IsSame>
std::pair<size_t, size_t> ChangedRange(std::span<const Value> values, std::span<const Value> held,
                                       IsSame isSame) {
    const size_t common = std::min(values.size(), held.size());
    size_t first = 0;
    while (first < common && isSame(values[first], held[first])) {
        ++first;
    }
    if (values.size() > held.size()) {
        return {first, values.size()};
    }
    size_t end = common;
    while (end > first && isSame(values[end - 1], held[end - 1])) {
        --end;
    }
    return {first, end};
}

}  // namespace

Geometry::Geometry() = default;
Geometry::~Geometry() = default;

void Describe(Attribute attribute, GLint size, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

void Geometry::UploadIndices(std::span<const uint32_t> indices, size_t room) {
    // A shape that never changes keeps no copy; the copy of one that does has the room of its source, which
    // is made for as many as it will hold. With a copy, the buffer holds it, so that only what differs
    // goes, and nothing when the buffer begins with the indices already.
    if (room > _heldIndices.capacity()) {
        _heldIndices.reserve(room);
    }
    if (!_heldIndices.empty() && indices.size() <= _indexRoom) {
        const auto [first, end] =
            ChangedRange(indices, std::span<const uint32_t>(_heldIndices), std::equal_to{});
        if (end > first) {
            State::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, first * sizeof(uint32_t),
                                 (end - first) * sizeof(uint32_t), indices.data() + first);
            State::CountUpload();
            _heldIndices.resize(std::max(_heldIndices.size(), end));
            std::copy(indices.begin() + static_cast<std::ptrdiff_t>(first),
                      indices.begin() + static_cast<std::ptrdiff_t>(end),
                      _heldIndices.begin() + static_cast<std::ptrdiff_t>(first));
        }
        return;
    }
    _indexRoom = std::max(indices.size(), room);
    if (_indexRoom == indices.size()) {
        State::BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data());
    } else {
        State::BufferData(GL_ELEMENT_ARRAY_BUFFER, _indexRoom * sizeof(uint32_t), nullptr);
        State::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices.size_bytes(), indices.data());
    }
    if (room > 0) {
        _heldIndices.assign(indices.begin(), indices.end());
    }
}

void Geometry::UploadListVertices(std::span<const UiVertex> vertices, size_t room) {
    constexpr size_t BYTES = sizeof(UiVertex);
    if (_vertexRoom == 0 || vertices.size() > _vertexRoom) {
        // Room is made at once for as much as the list has room for, and a list that outgrows it gets room
        // for half as much again, as a vector would.
        _vertexRoom =
            _vertexRoom == 0 ? std::max(vertices.size(), room) : vertices.size() + vertices.size() / 2;
        if (_vertexRoom == vertices.size()) {
            State::BufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data());
        } else {
            State::BufferData(GL_ARRAY_BUFFER, _vertexRoom * BYTES, nullptr);
            State::BufferSubData(GL_ARRAY_BUFFER, 0, vertices.size_bytes(), vertices.data());
        }
        DescribeVertices<UiVertex>();
        Describe(NORMAL_OR_UV1, 2, GL_FLOAT, BYTES, offsetof(UiVertex, uv1));
        glEnableVertexAttribArray(PART);
        glVertexAttribIPointer(PART, 1, GL_UNSIGNED_INT, static_cast<GLsizei>(BYTES),
                               reinterpret_cast<const void*>(offsetof(UiVertex, group)));
        _heldVertices.reserve(_vertexRoom);
        _heldVertices.assign(vertices.begin(), vertices.end());
        return;
    }
    const auto [first, end] = ChangedRange(vertices, std::span<const UiVertex>(_heldVertices), IsSameVertex);
    if (end > first) {
        SendChangedRuns(vertices, first, end);
        State::CountUpload();
    }
    _heldVertices.resize(vertices.size());
    std::copy(vertices.begin() + static_cast<std::ptrdiff_t>(first),
              vertices.begin() + static_cast<std::ptrdiff_t>(end),
              _heldVertices.begin() + static_cast<std::ptrdiff_t>(first));
}

void Geometry::SendChangedRuns(std::span<const UiVertex> vertices, size_t first, size_t end) const {
    // Changes apart, as the seconds of two countdowns or a countdown's seconds and its minutes, go as runs of
    // their own; unchanged vertices between two runs go along where they are fewer than a call costs.
    constexpr size_t BYTES = sizeof(UiVertex);
    constexpr size_t LONGEST_GAP_SENT = 16;
    const auto isHeld = [&](size_t index) {
        return index < _heldVertices.size() && IsSameVertex(vertices[index], _heldVertices[index]);
    };
    size_t runStart = first;
    size_t runEnd = first + 1;
    for (size_t index = first + 1; index < end; ++index) {
        if (isHeld(index)) {
            continue;
        }
        if (index - runEnd > LONGEST_GAP_SENT) {
            State::BufferSubData(GL_ARRAY_BUFFER, runStart * BYTES, (runEnd - runStart) * BYTES,
                                 vertices.data() + runStart);
            runStart = index;
        }
        runEnd = index + 1;
    }
    State::BufferSubData(GL_ARRAY_BUFFER, runStart * BYTES, (runEnd - runStart) * BYTES,
                         vertices.data() + runStart);
}

void Geometry::Bind(const Mesh& mesh) {
    if (BindIsStale(mesh.Gpu(), mesh.Revision())) {
        UploadVertices<MeshVertex>(mesh.Data().vertices);
        Describe(NORMAL_OR_UV1, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        const MeshData& data = mesh.Data();
        auto& geometry = static_cast<Geometry&>(*mesh.Gpu());
        if (data.levels.empty()) {
            geometry.UploadIndices(data.indices, mesh.Revision() > 1 ? data.indices.capacity() : 0);
            return;
        }
        geometry._heldIndices.clear();
        State::BufferData(GL_ELEMENT_ARRAY_BUFFER, FirstIndexOf(mesh, data.LevelCount()) * sizeof(uint32_t),
                          nullptr);
        for (size_t level = 0; level < data.LevelCount(); ++level) {
            const std::span<const uint32_t> indices = data.IndicesOf(level);
            State::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, FirstIndexOf(mesh, level) * sizeof(uint32_t),
                                 indices.size_bytes(), indices.data());
        }
    }
}

size_t Geometry::FirstIndexOf(const Mesh& mesh, size_t level) {
    const MeshData& data = mesh.Data();
    size_t first = 0;
    for (size_t before = 0; before < std::min(level, data.LevelCount()); ++before) {
        first += data.IndicesOf(before).size();
    }
    return first;
}

std::span<const Geometry::Run> Geometry::Bind(const DrawList& list) {
    const bool isStale = BindIsStale(list.Gpu(), list.Revision());
    auto& geometry = static_cast<Geometry&>(*list.Gpu());
    if (!isStale) {
        return geometry._runs;
    }
    // Room is made at the first upload for as much as the list has room for, not when it first holds it.
    const DrawRoom& room = list.Room();
    geometry.UploadListVertices(list.Vertices(), room.vertices);
    Groups& groups = *s_groups;
    Gather(list.Batches(), room.batches, groups);
    std::vector<uint32_t>& indices = *s_indices;
    indices.clear();
    if (indices.capacity() < room.indices) {
        indices.reserve(room.indices);
    }
    geometry._runs.clear();
    if (const size_t most = std::max(groups.count, room.batches); geometry._runs.capacity() < most) {
        geometry._runs.reserve(most + most / 2 + SPARE_GROUPS);
    }
    for (const Group& group : groups) {
        const size_t first = indices.size();
        for (size_t batch = group.first; batch != NO_BATCH; batch = groups.next[batch]) {
            const std::vector<uint32_t>& batchIndices = list.Batches()[batch].indices;
            indices.insert(indices.end(), batchIndices.begin(), batchIndices.end());
        }
        geometry._runs.push_back({first, indices.size() - first, group.first});
    }
    geometry.UploadIndices(indices, indices.capacity());
    return geometry._runs;
}

void Geometry::Bind(MovingSprites& sprites) {
    using Start = MovingSprites::Start;
    static_assert(offsetof(Start, bornS) == offsetof(Start, position) + 3 * sizeof(float) &&
                  offsetof(Start, lifetimeS) == offsetof(Start, velocity) + 3 * sizeof(float) &&
                  offsetof(Start, degreesPerS) == offsetof(Start, size) + 2 * sizeof(float));
    const bool isNew = !sprites.Gpu();
    if (isNew) {
        sprites.Gpu() = std::make_unique<Geometry>();
    }
    auto& geometry = static_cast<Geometry&>(*sprites.Gpu());
    glBindVertexArray(geometry._layout);
    glBindBuffer(GL_ARRAY_BUFFER, geometry._vertices);
    const auto [from, to] = sprites.TakeChanged();
    // The revision keeps the number of slots that the buffer was sized for.
    if (isNew || geometry._revision != sprites.SlotCount()) {
        geometry._revision = static_cast<uint32_t>(sprites.SlotCount());
        State::BufferData(GL_ARRAY_BUFFER, sprites.Starts().size_bytes(), sprites.Starts().data());
        const auto describe = [](Attribute attribute, GLint size, GLenum type, size_t offset) {
            Describe(attribute, size, type, sizeof(Start), offset);
            glVertexAttribDivisor(attribute, 1);
        };
        describe(SPRITE_START, 4, GL_FLOAT, offsetof(Start, position));
        describe(SPRITE_VELOCITY, 4, GL_FLOAT, offsetof(Start, velocity));
        describe(SPRITE_COLOR, 4, GL_UNSIGNED_BYTE, offsetof(Start, color));
        describe(SPRITE_SHAPE, 3, GL_FLOAT, offsetof(Start, size));
        return;
    }
    if (to > from) {
        State::BufferSubData(GL_ARRAY_BUFFER, from * sizeof(Start), (to - from) * sizeof(Start),
                             sprites.Starts().data() + from);
        State::CountUpload();
    }
}

void Geometry::DrawTriangles(size_t firstIndex, size_t indexCount) {
    State::DrawElements(firstIndex, indexCount);
}

bool Geometry::BindIsStale(std::unique_ptr<GpuResource>& slot, uint32_t revision) {
    if (!slot) {
        slot = std::make_unique<Geometry>();
    }
    auto& geometry = static_cast<Geometry&>(*slot);
    glBindVertexArray(geometry._layout);
    if (std::exchange(geometry._revision, revision) == revision) {
        return false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, geometry._vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry._indices);
    return true;
}

}  // namespace Engine::Gl
