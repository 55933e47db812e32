#include "engine/render/gl/merged_geometry.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/render/gl/gl_geometry.h"
#include "engine/render/gl/gl_name.h"
#include "engine/render/mesh.h"
#include "engine/render/render_counters.h"

namespace Engine::Gl::MergedGeometry {
namespace {

// A copy that no frame has drawn for this many frames gives its room to the next new set, so that the copies
// of sets seen for a moment (a unit flashing as it is hit) neither pile up nor allocate each time.
constexpr int64_t UNUSED_FRAMES_KEPT = 120;
/// What a spare copy seems to have been drawn last.
constexpr int64_t NEVER_DRAWN = std::numeric_limits<int64_t>::min() / 2;
/// The members that a spare copy has room for: an effect's parts, say.
constexpr size_t SPARE_MEMBERS = 16;
/// The spare copies that have room for the largest set so far and an effect's parts more: the set of a
/// fight's units that an effect of their look joins.
constexpr size_t LARGE_SPARES = 4;
/// A part goes to a coarser level only where that strays by this share of what it may, so that one seen at
/// the edge between two levels does not switch, and send its copy's indices, back and forth.
constexpr float COARSER_SHARE = 0.75f;
/// The indices that go to the driver at once; the stack holds them.
constexpr size_t INDEX_ROOM = 4096;

struct MergedVertex {
    MeshVertex vertex;
    /// The part within its draw.
    float part = 0;
};

struct Member {
    Weak<Mesh> mesh;
    const Mesh* pointer = nullptr;
    /// What drew it when the copy was made; only compared.
    const Renderer* renderer = nullptr;
    uint32_t revision = 0;
    bool hasOutline = false;
    uint32_t vertexCount = 0;
    /// The indices of its finest level, and of its outline's, which the copy has room for.
    size_t partRoom = 0;
    size_t outlineRoom = 0;
    /// The level of its shape that the copy's indices hold.
    size_t level = 0;

    bool Matches(const MergedPart& part) const {
        return pointer == part.mesh && mesh.Get() == part.mesh && revision == part.mesh->Revision() &&
               hasOutline == part.hasOutline;
    }

    /// Whether it was made for this very part, not only for its mesh.
    bool IsOf(const MergedPart& part) const { return renderer == part.renderer && Matches(part); }
};

struct Copy {
    uint64_t digest = 0;
    size_t partsPerDraw = 0;
    std::vector<Member> members;
    VertexArrayName layout;
    BufferName vertices;
    BufferName indices;
    std::vector<Chunk> chunks;
    /// For each member, its indices, and those of its outline.
    std::vector<Range> ranges;
    std::vector<Range> outlineRanges;
    /// For each member, the part that it holds in the latest bind; as long as the members, so that filling
    /// it allocates nothing.
    std::vector<size_t> slots;
    int64_t lastFrame = 0;

    bool Matches(uint64_t otherDigest, std::span<const MergedPart> parts, size_t otherPartsPerDraw) const {
        return digest == otherDigest && partsPerDraw == otherPartsPerDraw && members.size() == parts.size() &&
               std::equal(members.begin(), members.end(), parts.begin(),
                          [](const Member& member, const MergedPart& part) { return member.Matches(part); });
    }

    /// Whether the parts are among the members, in the same order.
    bool Holds(std::span<const MergedPart> parts, size_t otherPartsPerDraw) const {
        if (partsPerDraw != otherPartsPerDraw || members.size() < parts.size()) {
            return false;
        }
        size_t next = 0;
        for (size_t member = 0; member < members.size() && next < parts.size(); ++member) {
            next += members[member].Matches(parts[next]) ? 1 : 0;
        }
        return next == parts.size();
    }

    /// Says which slot holds which part: each part the first member after the last one that was made for it,
    /// or, where some part has none such, the first after the last one that matches its mesh.
    Bound BindSlots(std::span<const MergedPart> parts) {
        if (PlaceSlots(parts, &Member::IsOf) < parts.size()) {
            PlaceSlots(parts, &Member::Matches);
        }
        return {chunks, slots, ranges, outlineRanges};
    }

    /// Gives each part in turn the first member after the last that takes it; how many parts found one.
    size_t PlaceSlots(std::span<const MergedPart> parts, bool (Member::*takes)(const MergedPart&) const) {
        size_t next = 0;
        for (size_t member = 0; member < members.size(); ++member) {
            const bool holds = next < parts.size() && (members[member].*takes)(parts[next]);
            slots[member] = holds ? next++ : NO_PART;
        }
        return next;
    }
};

/// Sends a buffer's values to the driver in pieces through room of its own, after `BufferData` has sized the
/// buffer, so that a set larger than any before needs no more memory than the last.
template <class Value, size_t ROOM = 256>
class Stream {
public:
    /// It sends from the value at `first` of the buffer on.
    explicit Stream(GLenum target, size_t first = 0) : _target(target), _sent(first) {}
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() { Flush(); }

    void Push(const Value& value) {
        if (_count == ROOM) {
            Flush();
        }
        _room[_count++] = value;
    }

    /// Where the next value goes in the buffer.
    size_t Size() const { return _sent + _count; }

private:
    void Flush() {
        if (_count > 0) {
            State::BufferSubData(_target, _sent * sizeof(Value), _count * sizeof(Value), _room.data());
            _sent += _count;
            _count = 0;
        }
    }

    GLenum _target;
    std::array<Value, ROOM> _room;
    size_t _count = 0;
    size_t _sent = 0;
};

AppStatic<std::vector<std::unique_ptr<Copy>>> s_copies;
/// The most parts that a set has held, which spare copies make room for.
AppStatic<size_t> s_mostParts;

uint64_t DigestOf(std::span<const MergedPart> parts) {
    constexpr uint64_t OFFSET = 14695981039346656037ULL;
    constexpr uint64_t PRIME = 1099511628211ULL;
    uint64_t digest = OFFSET;
    for (const MergedPart& part : parts) {
        for (const uint64_t word : {static_cast<uint64_t>(reinterpret_cast<uintptr_t>(part.mesh)),
                                    uint64_t{part.mesh->Revision()}, uint64_t{part.hasOutline}}) {
            digest = (digest ^ word) * PRIME;
        }
    }
    return digest;
}

/// The indices that a part takes at its finest, with its outline's, which no coarser level exceeds. An
/// outline reads its part's own vertices.
size_t FinestIndicesOf(const MeshData& data, bool hasOutline) {
    return data.indices.size() + (hasOutline ? data.indices.size() / 3 * 3 : 0);
}

void AddVertices(Stream<MergedVertex>& vertices, const MeshData& data, float part) {
    for (const MeshVertex& vertex : data.vertices) {
        vertices.Push({vertex, part});
    }
}

using IndexStream = Stream<uint32_t, INDEX_ROOM>;

void AddIndices(IndexStream& indices, std::span<const uint32_t> triangles, uint32_t firstVertex) {
    for (const uint32_t index : triangles) {
        indices.Push(firstVertex + index);
    }
}

// The outline is the inside of a widened copy: its triangles turn the other way round.
void AddOutlineIndices(IndexStream& indices, std::span<const uint32_t> triangles, uint32_t firstVertex) {
    for (size_t corner = 0; corner + 2 < triangles.size(); corner += 3) {
        indices.Push(firstVertex + triangles[corner]);
        indices.Push(firstVertex + triangles[corner + 2]);
        indices.Push(firstVertex + triangles[corner + 1]);
    }
}

/// The level of a member's shape where it may stray by `allowedError`, as far as that has changed.
size_t LevelFor(const Member& member, const MergedPart& part) {
    if (!(part.allowedError >= 0)) {
        return member.level;
    }
    const MeshData& data = part.mesh->Data();
    const size_t finest = data.CoarsestWithin(part.allowedError);
    return finest < member.level
               ? finest
               : std::max(member.level, data.CoarsestWithin(part.allowedError * COARSER_SHARE));
}

// A member whose mesh has gone holds no part any longer, and draws nothing.
std::span<const uint32_t> TrianglesOf(const Member& member) {
    const Mesh* mesh = member.mesh.Get();
    return mesh != nullptr ? mesh->Data().IndicesOf(member.level) : std::span<const uint32_t>();
}

/// Sends the indices of a draw's members from `from` on, and of their outlines, where they lie: a draw's
/// parts from the start of its room, their outlines from the start of their own.
void SendIndices(Copy& copy, const Chunk& chunk, size_t from) {
    const size_t end = chunk.firstPart + chunk.partCount;
    uint32_t firstVertex = 0;
    for (size_t member = 0; member < from; ++member) {
        firstVertex += copy.members[member].vertexCount;
    }
    size_t partsRoom = 0;
    for (size_t member = chunk.firstPart; member < end; ++member) {
        partsRoom += copy.members[member].partRoom;
    }
    const bool isFirst = from == chunk.firstPart;
    const auto endOf = [](const Range& range) { return range.firstIndex + range.indexCount; };
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    {
        IndexStream indices(GL_ELEMENT_ARRAY_BUFFER,
                            isFirst ? chunk.firstIndex : endOf(copy.ranges[from - 1]));
        uint32_t partVertex = firstVertex;
        for (size_t member = from; member < end; ++member) {
            const std::span<const uint32_t> triangles = TrianglesOf(copy.members[member]);
            copy.ranges[member] = {indices.Size(), triangles.size()};
            AddIndices(indices, triangles, partVertex);
            partVertex += copy.members[member].vertexCount;
        }
    }
    IndexStream indices(GL_ELEMENT_ARRAY_BUFFER,
                        isFirst ? chunk.firstIndex + partsRoom : endOf(copy.outlineRanges[from - 1]));
    uint32_t partVertex = firstVertex;
    for (size_t member = from; member < end; ++member) {
        const size_t firstIndex = indices.Size();
        if (copy.members[member].hasOutline) {
            AddOutlineIndices(indices, TrianglesOf(copy.members[member]), partVertex);
        }
        copy.outlineRanges[member] = {firstIndex, indices.Size() - firstIndex};
        partVertex += copy.members[member].vertexCount;
    }
}

// Each draw's parts come first, then their outlines, which a program of their own draws: one that does no
// more for a vertex than widen it, with a colour of its own. The buffer has the room of the finest levels,
// and each draw, and its outlines, the room of its own finest, so that where one part changes its level,
// only the indices of the parts after it in its draw, and of their outlines, go again.
void FillIndices(Copy& copy) {
    copy.chunks.clear();
    copy.ranges.resize(copy.members.size());
    copy.outlineRanges.resize(copy.members.size());
    size_t firstIndex = 0;
    for (size_t first = 0; first < copy.members.size(); first += copy.partsPerDraw) {
        const size_t count = std::min(copy.partsPerDraw, copy.members.size() - first);
        size_t room = 0;
        for (size_t member = first; member < first + count; ++member) {
            room += copy.members[member].partRoom + copy.members[member].outlineRoom;
        }
        copy.chunks.push_back(
            {.firstIndex = firstIndex, .indexCount = room, .firstPart = first, .partCount = count});
        firstIndex += room;
    }
    for (const Chunk& chunk : copy.chunks) {
        SendIndices(copy, chunk, chunk.firstPart);
    }
}

void Fill(Copy& copy, std::span<const MergedPart> parts) {
    copy.members.clear();
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const MergedPart& part : parts) {
        vertexCount += part.mesh->Data().vertices.size();
        indexCount += FinestIndicesOf(part.mesh->Data(), part.hasOutline);
    }
    glBindVertexArray(copy.layout);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    State::BufferData(GL_ARRAY_BUFFER, vertexCount * sizeof(MergedVertex), nullptr);
    State::BufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * sizeof(uint32_t), nullptr);
    {
        Stream<MergedVertex> vertices(GL_ARRAY_BUFFER);
        for (size_t index = 0; index < parts.size(); ++index) {
            const MergedPart& part = parts[index];
            AddVertices(vertices, part.mesh->Data(), static_cast<float>(index % copy.partsPerDraw));
            Member& member = copy.members.emplace_back(
                Member{.mesh = Weak<Mesh>(const_cast<Mesh*>(part.mesh)),
                       .pointer = part.mesh,
                       .renderer = part.renderer,
                       .revision = part.mesh->Revision(),
                       .hasOutline = part.hasOutline,
                       .vertexCount = static_cast<uint32_t>(part.mesh->Data().vertices.size()),
                       .partRoom = part.mesh->Data().indices.size(),
                       .outlineRoom = part.hasOutline ? part.mesh->Data().indices.size() / 3 * 3 : 0});
            // A new copy takes the coarsest level that is allowed; only changes keep to the margin.
            member.level = part.allowedError >= 0 ? part.mesh->Data().CoarsestWithin(part.allowedError) : 0;
        }
    }
    FillIndices(copy);
    constexpr size_t STRIDE = sizeof(MergedVertex);
    Describe(POSITION, 3, GL_FLOAT, STRIDE, offsetof(MergedVertex, vertex) + offsetof(MeshVertex, position));
    Describe(COLOR, 4, GL_UNSIGNED_BYTE, STRIDE,
             offsetof(MergedVertex, vertex) + offsetof(MeshVertex, color));
    Describe(UV, 2, GL_FLOAT, STRIDE, offsetof(MergedVertex, vertex) + offsetof(MeshVertex, uv));
    Describe(NORMAL_OR_UV1, 3, GL_FLOAT, STRIDE,
             offsetof(MergedVertex, vertex) + offsetof(MeshVertex, normal));
    Describe(PART, 1, GL_FLOAT, STRIDE, offsetof(MergedVertex, part));
}

/// Moves the members that hold a part to the levels where it is seen now, and sends the indices of each draw
/// again from its first member that moved.
void Relevel(Copy& copy, std::span<const MergedPart> parts) {
    bool hasMoved = false;
    for (const Chunk& chunk : copy.chunks) {
        size_t firstMoved = NO_PART;
        for (size_t member = chunk.firstPart; member < chunk.firstPart + chunk.partCount; ++member) {
            if (const size_t part = copy.slots[member]; part != NO_PART) {
                const size_t level = LevelFor(copy.members[member], parts[part]);
                if (level != copy.members[member].level && firstMoved == NO_PART) {
                    firstMoved = member;
                }
                copy.members[member].level = level;
            }
        }
        if (firstMoved != NO_PART) {
            SendIndices(copy, chunk, firstMoved);
            hasMoved = true;
        }
    }
    if (hasMoved) {
        State::CountUpload();
    }
}

}  // namespace

Bound Bind(std::span<const MergedPart> parts, size_t partsPerDraw) {
    partsPerDraw = std::max<size_t>(partsPerDraw, 1);
    const uint64_t digest = DigestOf(parts);
    const int64_t frame = RenderStats::FramesDrawn();
    std::vector<std::unique_ptr<Copy>>& copies = *s_copies;
    const auto use = [&](Copy& copy) {
        copy.lastFrame = frame;
        glBindVertexArray(copy.layout);
        copy.BindSlots(parts);
        Relevel(copy, parts);
        return copy.BindSlots(parts);
    };
    for (const std::unique_ptr<Copy>& copy : copies) {
        if (copy->Matches(digest, parts, partsPerDraw)) {
            return use(*copy);
        }
    }
    // The smallest that holds them draws the fewest slots in vain.
    Copy* holder = nullptr;
    for (const std::unique_ptr<Copy>& copy : copies) {
        if ((holder == nullptr || copy->members.size() < holder->members.size()) &&
            copy->Holds(parts, partsPerDraw)) {
            holder = copy.get();
        }
    }
    if (holder != nullptr) {
        return use(*holder);
    }
    // Of the copies that no frame draws any longer, the one with the least room that the set fits in, or else
    // the one unused for longest.
    Copy* reused = nullptr;
    for (const std::unique_ptr<Copy>& copy : copies) {
        if (frame - copy->lastFrame <= UNUSED_FRAMES_KEPT) {
            continue;
        }
        const bool fits = copy->members.capacity() >= parts.size();
        const bool reusedFits = reused != nullptr && reused->members.capacity() >= parts.size();
        if (reused == nullptr ||
            (fits && (!reusedFits || copy->members.capacity() < reused->members.capacity())) ||
            (!fits && !reusedFits && copy->lastFrame < reused->lastFrame)) {
            reused = copy.get();
        }
    }
    Copy& copy = reused != nullptr ? *reused : *copies.emplace_back(std::make_unique<Copy>());
    *s_mostParts = std::max(*s_mostParts, parts.size());
    copy.digest = digest;
    copy.partsPerDraw = partsPerDraw;
    copy.lastFrame = frame;
    Fill(copy, parts);
    copy.slots.resize(copy.members.size());
    return copy.BindSlots(parts);
}

void MakeRoom(size_t spareCopies) {
    std::vector<std::unique_ptr<Copy>>& copies = *s_copies;
    const int64_t frame = RenderStats::FramesDrawn();
    const auto makeRoomIn = [](Copy& copy, size_t spare) {
        const size_t room = spare < LARGE_SPARES ? *s_mostParts + SPARE_MEMBERS : SPARE_MEMBERS;
        copy.members.reserve(room);
        copy.ranges.reserve(room);
        copy.outlineRanges.reserve(room);
        copy.slots.reserve(room);
        copy.chunks.reserve(room);
    };
    size_t spares = 0;
    for (const std::unique_ptr<Copy>& copy : copies) {
        if (spares < spareCopies && frame - copy->lastFrame > UNUSED_FRAMES_KEPT) {
            makeRoomIn(*copy, spares++);
        }
    }
    copies.reserve(copies.size() + spareCopies - spares);
    for (; spares < spareCopies; ++spares) {
        Copy& copy = *copies.emplace_back(std::make_unique<Copy>());
        copy.lastFrame = NEVER_DRAWN;
        makeRoomIn(copy, spares);
    }
}

size_t CopyCount() {
    return s_copies->size();
}

}  // namespace Engine::Gl::MergedGeometry
