/*
 * Records meshes, sprites, clips and masks as commands, and sorts what they draw into batches that
 * share a texture, material and clip, without changing what lies over what. After Clear, calls
 * append commands and batch them at once. Between BeginPatch and EndPatch the same calls, in the
 * same order, overwrite the recorded ones instead, and Rebatch then repairs the batches. It keeps
 * them while every mesh would still choose the same batch, and otherwise replays all commands.
 * Changes raise _revision.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// How many batches a mesh may be moved back over to join one with its texture.
constexpr size_t MAX_LOOK_BACK = 32;
constexpr size_t MAX_PIECES = 32;
constexpr size_t INDICES_IN_MOST_BATCHES = 384;
static_assert(MAX_PIECES <= 32, "a batch keeps one bit for each of its pieces");
// A list that needs another batch makes room for half as many again and a few more, so that one that later
// shows a little more than ever before (rows scrolled into view, a picture come in) allocates nothing.
constexpr size_t SPARE_BATCHES = 8;
// An open mask that drew nothing, under a clip of no size.
constexpr size_t NO_MASK = ~size_t{0};
// Clips nested as deep as a list's ever are, with one more for each group that a fade hides.
constexpr size_t CLIP_DEPTH = 16;

/// Adds batches until there are `count`, each given room at once for what most hold.
template <class Origins>
void AddBatchRoom(std::vector<DrawList::Batch>& batches, Origins& origins, size_t count) {
    // Batches and origins grow together, so one index serves both. Growing may move them in
    // memory, so a reference to a batch does not outlive a call that can add room.
    if (batches.size() >= count) {
        return;
    }
    batches.reserve(count);
    origins.reserve(count);
    while (batches.size() < count) {
        DrawList::Batch& added = batches.emplace_back();
        added.pieces.reserve(MAX_PIECES);
        added.indices.reserve(INDICES_IN_MOST_BATCHES);
        origins.emplace_back();
    }
}

// Widgets come in reading order, so old neighbours are merged in pairs when there are too many. What its clip
// hides wholly covers nothing.
void Cover(DrawList::Batch& batch, const Rect& bounds) {
    if (bounds.IsEmpty()) {
        return;
    }
    std::vector<Rect>& pieces = batch.pieces;
    if (pieces.empty()) {
        batch.bounds = bounds;
    } else if (pieces.size() == MAX_PIECES) {
        // With 32 pieces, the oldest 16 become 8 unions and the other 16 stay, leaving 24 before
        // the new one is added. A union can cover ground that no mesh does, which may cost a join
        // but never misses an overlap. CoverAgain repeats this step on its bits, so the two must
        // change together.
        const size_t pairs = MAX_PIECES / 4;
        for (size_t pair = 0; pair < pairs; ++pair) {
            pieces[pair] = pieces[2 * pair].Union(pieces[2 * pair + 1]);
        }
        pieces.erase(pieces.begin() + pairs, pieces.begin() + 2 * pairs);
    }
    pieces.push_back(bounds);
    batch.bounds = batch.bounds.Union(bounds);
}

Rect WithinClip(const Rect& bounds, const std::optional<Rect>& clip) {
    return clip ? bounds.Intersection(*clip) : bounds;
}

// A mesh that its clip hides keeps its place in the batches while it is near enough to scroll back into view
// soon, so that rows moving under a clip change no batch. One further away than the clip is wide or high
// costs the drawing more than a change of batches would.
bool IsCulled(const Rect& bounds, const std::optional<Rect>& clip) {
    if (bounds.IsEmpty() || !clip) {
        return bounds.IsEmpty();
    }
    // A clip from 0 to 100 across keeps meshes that reach into -100 to 200: one at 150 keeps its
    // place, one starting at 250 is culled.
    const Vector2 margin = clip->Size();
    return !bounds.Overlaps(Rect::FromMinMax(clip->Min() - margin, clip->Max() + margin));
}

}  // namespace

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, Color32 color, Vector2 uv1) {
    // Indices count from the mesh's own first vertex, and AppendIndices shifts them later. A
    // second quad gets 4, 5, 6, 6, 7, 4: two triangles that share a diagonal.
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

DrawRoom& DrawRoom::operator+=(const DrawRoom& other) {
    commands += other.commands;
    vertices += other.vertices;
    indices += other.indices;
    batches += other.batches;
    batchIndices += other.batchIndices;
    objects += other.objects;
    return *this;
}

DrawRoom operator*(DrawRoom room, size_t times) {
    return {.commands = room.commands * times,
            .vertices = room.vertices * times,
            .indices = room.indices * times,
            .batches = room.batches * times,
            .batchIndices = room.batchIndices * times,
            .objects = room.objects * times};
}

// Takes the larger of each field, where += adds them. Reserving 10 commands and 40 vertices, then
// 8 and 60, thus holds room for 10 and 60.
DrawRoom& DrawRoom::AtLeast(const DrawRoom& other) {
    commands = std::max(commands, other.commands);
    vertices = std::max(vertices, other.vertices);
    indices = std::max(indices, other.indices);
    batches = std::max(batches, other.batches);
    batchIndices = std::max(batchIndices, other.batchIndices);
    objects = std::max(objects, other.objects);
    return *this;
}

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

void DrawList::Reserve(const DrawRoom& room) {
    _room.AtLeast(room);
    _groups.reserve(MAX_GROUPS);
    _groupScales.reserve(MAX_GROUPS);
    _commands.reserve(_room.commands);
    _clips.reserve(CLIP_DEPTH);
    _patchedMeshes.reserve(_room.commands);
    _vertices.reserve(_room.vertices);
    _commandIndices.reserve(_room.indices);
    AddBatchRoom(_batches, _batchOrigins, _room.batches);
    // Batches made later get the same room in StartBatch, from the kept _room.
    for (Batch& batch : _batches) {
        batch.indices.reserve(_room.batchIndices);
    }
}

DrawRoom DrawList::Held() const {
    DrawRoom held{.commands = _commands.size(),
                  .vertices = _vertices.size(),
                  .indices = _commandIndices.size(),
                  .batches = _batchCount};
    // Room for indices is counted per batch, so this takes the longest batch and not the sum.
    for (const Batch& batch : Batches()) {
        held.batchIndices = std::max(held.batchIndices, batch.indices.size());
    }
    return held;
}

void DrawList::Clear() {
    ClearBatches();
    _vertices.clear();
    _commands.clear();
    _commandIndices.clear();
    _patchCursor.reset();
    _patchedMeshes.clear();
    _isOutlineMoved = false;
    // Group 0 stays, as it stands for the canvas itself; the current group must not point past the
    // end once the others are gone.
    _groups.resize(1);
    _groupScales.resize(1);
    _currentGroup = 0;
}

uint32_t DrawList::AddGroup(Vector3 offset, float alpha, float scale) {
    // A full list answers with group 0. Otherwise the new group becomes the current one, whose
    // index the vertices added next will carry.
    if (_groups.size() >= MAX_GROUPS) {
        return 0;
    }
    _groups.push_back({offset.x, offset.y, offset.z, alpha});
    _groupScales.push_back(scale);
    ++_revision;
    _currentGroup = static_cast<uint32_t>(_groups.size() - 1);
    return _currentGroup;
}

void DrawList::MoveGroup(uint32_t group, Vector3 offset, float scale) {
    Vector4& held = _groups.at(group);
    // Group 0 never moves, and a move to the same place leaves the revision alone. Only the
    // group's entry changes, its alpha kept: vertices and batches stay as they are. An unknown
    // group makes at() throw.
    if (group != 0 && (held.XYZ() != offset || _groupScales[group] != scale)) {
        held = {offset.x, offset.y, offset.z, held.w};
        _groupScales[group] = scale;
        ++_revision;
    }
}

Matrix4 DrawList::ToCanvasOf(uint32_t group) const {
    const size_t held = group < _groups.size() ? group : 0;
    // Scales first and then moves: with a scale of 2 and an offset of (10, 0), the point (3, 4)
    // comes to (16, 8). An unknown group is treated as group 0.
    return Matrix4::Translate(_groups[held].XYZ()) * Matrix4::Scale(Vector3::One() * _groupScales[held]);
}

void DrawList::EnterGroup(uint32_t group) {
    _currentGroup = group < _groups.size() ? group : 0;
}

void DrawList::ClearBatches() {
    // The batches themselves stay, with the room in their vectors, and _batchCount alone tells how
    // many are in use. The references are dropped so that an idle batch keeps no texture or
    // material alive.
    for (Batch& batch : _batches) {
        batch.texture = nullptr;
        batch.material = nullptr;
        batch.sprites = nullptr;
        batch.pieces.clear();
        batch.indices.clear();
    }
    _batchCount = 0;
    _clips.clear();
    _openMasks.clear();
    ++_revision;
}

void DrawList::Add(const UiMesh& mesh, const Matrix4& toCanvas, Color tint, const Ref<Texture>& texture,
                   const Ref<Material>& material) {
    // Nothing is recorded for such a mesh. If one fades out or empties during a patch, the cursor
    // therefore ends a command short and EndPatch returns false.
    if (mesh.vertices.empty() || tint.a <= 0) {
        return;
    }
    if (_patchCursor) {
        if (Command* command = Repeated(Command::Kind::Add, &mesh, texture, material)) {
            PatchMesh(*command, mesh, toCanvas, tint);
            // Kept as an index for Rebatch, which decides later whether the move changes any
            // batch.
            _patchedMeshes.push_back(static_cast<size_t>(command - _commands.data()));
        }
        return;
    }
    Command& command = Record(Command::Kind::Add, &mesh);
    command.texture = texture;
    command.material = material;
    command.bounds = AppendVertices(mesh, toCanvas, tint);
    command.clip = CurrentClip();
    command.placed = WithinClip(command.bounds, command.clip);
    command.isCulled = IsCulled(command.bounds, command.clip);
    // A culled mesh keeps its command and vertices, so that Rebatch can place it once it comes
    // near its clip.
    if (!command.isCulled) {
        Place(command);
    }
}

void DrawList::AddSprites(MovingSprites& sprites, const Matrix4& toCanvas, Color tint,
                          const Ref<Texture>& texture, const Ref<Material>& material) {
    // Where they fly is not known here, so only a clip of no size culls them, and it culls them wholly.
    const std::optional<Rect> clip = CurrentClip();
    if (tint.a <= 0 || (clip && clip->IsEmpty())) {
        return;
    }
    if (_patchCursor) {
        Command* command = Repeated(Command::Kind::AddSprites, nullptr, texture, material);
        // Sprites have no vertex counts to compare, so the object itself must be the recorded one.
        if (command == nullptr || command->sprites != &sprites) {
            _isPatchFailed = true;
            return;
        }
        // They are drawn by their matrix and tint alone, which their batch holds too.
        ++_revision;
        command->toCanvas = toCanvas;
        command->tint = tint;
        // Written straight into the batch, so sprites alone give Rebatch nothing to do.
        Batch& batch = _batches[command->batch];
        batch.toCanvas = toCanvas;
        batch.tint = tint;
        return;
    }
    Command& command = Record(Command::Kind::AddSprites);
    command.texture = texture;
    command.material = material;
    command.sprites = &sprites;
    command.toCanvas = toCanvas;
    command.tint = tint;
    command.group = _currentGroup;
    PlaceSprites(command);
}

void DrawList::PlaceSprites(Command& command) {
    // Where they fly is known only as they are drawn: for what they are drawn over and under, anywhere
    // within their clip.
    constexpr Rect ANYWHERE{-1e9f, -1e9f, 2e9f, 2e9f};
    // Sprites always get a batch of their own. FindBatchToJoin stops at it, so no later mesh can
    // slip in beneath them.
    Batch& batch = StartBatch(Batch::Kind::Sprites, command.texture, CurrentClip().value_or(ANYWHERE));
    batch.material = command.material;
    batch.sprites = command.sprites;
    batch.toCanvas = command.toCanvas;
    batch.tint = command.tint;
    batch.group = command.group;
    command.batch = static_cast<uint32_t>(_batchCount - 1);
    _batchOrigins[_batchCount - 1].firstCommand = static_cast<size_t>(&command - _commands.data());
}

void DrawList::Place(Command& command) {
    // The search also notes in the command which batches it tested, and RebatchMoved relies on
    // that range.
    Batch* batch = FindBatchToJoin(command);
    if (batch == nullptr) {
        batch = &StartBatch(Batch::Kind::Color, command.texture, command.placed);
        batch->material = command.material;
        _batchOrigins[_batchCount - 1].firstCommand = static_cast<size_t>(&command - _commands.data());
    }
    command.batch = static_cast<uint32_t>(batch - _batches.data());
    Cover(*batch, command.placed);
    // The bounds as they are just after this mesh. CoverAgain later hands them on as the batch's
    // bounds before the move.
    command.batchBounds = batch->bounds;
    AppendIndices(batch->indices, command);
}

void DrawList::PushClip(const Rect& groupRect) {
    const Vector2 offset = _groups[_currentGroup].XYZ().XY();
    const float scale = _groupScales[_currentGroup];
    // A clip of no size shows nothing wherever it stands, so it stands in one place: a group that it hides
    // moves without moving it.
    const Rect rect = groupRect.IsEmpty()  ? Rect{}
                      : _currentGroup == 0 ? groupRect
                                           : Rect::FromMinMax(offset + groupRect.Min() * scale,
                                                              offset + groupRect.Max() * scale);
    if (_patchCursor) {
        if (Command* command = Repeated(Command::Kind::PushClip)) {
            // Batches are joined only under equal clips, and culling depends on them too, so a
            // clip that changed forces a whole rebuild.
            _isOutlineMoved = _isOutlineMoved || command->bounds != rect;
            command->bounds = rect;
        }
        return;
    }
    // The command keeps the clip's own rect, while the stack holds it cut by those around it.
    // RebatchWhole cuts it again from the command.
    Record(Command::Kind::PushClip).bounds = rect;
    _clips.push_back(_clips.empty() ? rect : rect.Intersection(_clips.back()));
}

void DrawList::PopClip() {
    if (_patchCursor) {
        Repeated(Command::Kind::PopClip);
        return;
    }
    Record(Command::Kind::PopClip);
    if (!_clips.empty()) {
        _clips.pop_back();
    }
}

void DrawList::PushMask(const UiMesh& mesh, const Matrix4& toCanvas, const Ref<Texture>& texture) {
    if (_patchCursor) {
        if (Command* command = Repeated(Command::Kind::PushMask, &mesh, texture)) {
            const Rect bounds = command->bounds;
            PatchMesh(*command, mesh, toCanvas, Color::White());
            // The vertices are replaced in place, so a mask whose bounds stay the same needs no
            // new batches.
            _isOutlineMoved = _isOutlineMoved || command->bounds != bounds;
        }
        return;
    }
    Command& command = Record(Command::Kind::PushMask, &mesh);
    command.texture = texture;
    command.bounds = AppendVertices(mesh, toCanvas, Color::White());
    OpenMask(command);
}

void DrawList::OpenMask(const Command& command) {
    // Under a clip of no size nothing shows, so the mask need not be drawn either.
    if (const std::optional<Rect> clip = CurrentClip(); clip && clip->IsEmpty()) {
        _openMasks.push_back(NO_MASK);
        return;
    }
    // Started before the mask is pushed, so that its depth counts only the masks around it, 0 for
    // the outermost. The mask is then kept as an index, since batches may move in memory.
    AppendIndices(StartBatch(Batch::Kind::OpenMask, command.texture, command.bounds).indices, command);
    _openMasks.push_back(_batchCount - 1);
}

void DrawList::PopMask() {
    if (_patchCursor) {
        Repeated(Command::Kind::PopMask);
        return;
    }
    Record(Command::Kind::PopMask);
    CloseMask();
}

void DrawList::CloseMask() {
    if (_openMasks.empty()) {
        return;
    }
    if (_openMasks.back() == NO_MASK) {
        _openMasks.pop_back();
        return;
    }
    Batch& closing = StartBatch(Batch::Kind::CloseMask, nullptr, {});
    // A mask is closed by drawing its mesh again, one level deeper than it was opened. The opening
    // batch is looked up only after StartBatch, which may have moved it. The assignment replaces
    // the kind and the depth as well, so both are set afterwards.
    closing = _batches[_openMasks.back()];
    closing.kind = Batch::Kind::CloseMask;
    ++closing.maskDepth;
    _openMasks.pop_back();
}

void DrawList::BeginPatch(size_t firstCommand) {
    _patchCursor = firstCommand;
    // Starting right at the end is allowed, for a patch that repeats nothing.
    _isPatchFailed = firstCommand > _commands.size();
}

bool DrawList::EndPatch(size_t endCommand) {
    // Every call must have matched and the cursor must stand exactly at the end: a call too few
    // fails as a wrong one does. On failure, commands before the mismatch may already hold their
    // new vertices.
    const bool isWhole = !_isPatchFailed && _patchCursor == endCommand;
    _patchCursor.reset();
    return isWhole;
}

void DrawList::Rebatch() {
    if (std::exchange(_isOutlineMoved, false)) {
        _patchedMeshes.clear();
        RebatchWhole();
        return;
    }
    // With every clip where it was, a mesh comes into or out of culling only by its own move.
    for (const size_t index : _patchedMeshes) {
        const Command& command = _commands[index];
        if (IsCulled(command.bounds, command.clip) != command.isCulled) {
            _patchedMeshes.clear();
            RebatchWhole();
            return;
        }
    }
    size_t firstMoved = _commands.size();
    for (const size_t index : _patchedMeshes) {
        Command& command = _commands[index];
        const Rect placed = WithinClip(command.bounds, command.clip);
        // A mesh patched twice is marked once, and one whose visible part stayed the same cannot
        // change a batch. Its new vertices are in place already, so both can be passed over.
        if (command.isCulled || command.isMoved || placed == command.placed) {
            continue;
        }
        command.placed = placed;
        command.isMoved = true;
        firstMoved = std::min(firstMoved, index);
        // The mesh's own batch has to be covered again, and so do those it was tested against,
        // because its questions to them are asked anew.
        _batchOrigins[command.batch].marks |= BatchOrigin::Moved;
        for (uint32_t batch = command.testedFrom; batch < command.testedTo; ++batch) {
            _batchOrigins[batch].marks |= BatchOrigin::Checked;
        }
    }
    _patchedMeshes.clear();
    if (firstMoved != _commands.size() && !RebatchMoved(firstMoved)) {
        RebatchWhole();
    }
}

// Replays the choices of FindBatchToJoin without moving a single index. Texture, material and clip
// are unchanged by now, so a mesh can choose otherwise only if some batch in its tested range
// covers it where it did not before, or the reverse. Returns false when one would, and the caller
// then rebuilds everything.
bool DrawList::RebatchMoved(size_t firstMoved) {
    // The batches that are covered again, each from its first mesh, so that every check below meets one as
    // it was when the mesh was placed.
    size_t start = firstMoved;
    for (size_t batch = 0; batch < _batchCount; ++batch) {
        if (_batchOrigins[batch].marks != BatchOrigin::None) {
            start = std::min(start, _batchOrigins[batch].firstCommand);
        }
    }
    bool isSame = true;
    for (size_t index = start; index < _commands.size(); ++index) {
        Command& command = _commands[index];
        if (command.kind != Command::Kind::Add || command.isCulled) {
            continue;
        }
        // A mesh that did not move meets other answers only from a batch that holds one that did.
        for (uint32_t batch = command.testedFrom; isSame && batch < command.testedTo; ++batch) {
            // The search walks backwards and ends at the first batch that covers the mesh, so only
            // the lowest of the tested range can have done so.
            const bool wasCovering = command.isStoppedByCover && batch == command.testedFrom;
            if (command.isMoved) {
                isSame = IsCovering(_batches[batch], command.placed) == wasCovering;
            } else if ((_batchOrigins[batch].marks & BatchOrigin::Moved) != 0) {
                isSame = IsStillAnswered(_batches[batch], _batchOrigins[batch], command.placed, wasCovering);
            }
        }
        if (_batchOrigins[command.batch].marks != BatchOrigin::None) {
            CoverAgain(index, command);
        }
        // The loop runs on after a failed check, so that no mark is left over for the next patch.
        command.isMoved = false;
    }
    for (size_t batch = 0; batch < _batchCount; ++batch) {
        _batchOrigins[batch].marks = BatchOrigin::None;
    }
    return isSame;
}

void DrawList::CoverAgain(size_t index, Command& command) {
    Batch& batch = _batches[command.batch];
    BatchOrigin& origin = _batchOrigins[command.batch];
    // The first mesh of a batch empties it, and the following ones fill it again in their recorded
    // order.
    if (origin.firstCommand == index) {
        batch.bounds = command.placed;
        batch.pieces.clear();
        origin.movedPieces = 0;
    }
    if ((origin.marks & BatchOrigin::Moved) == 0) {
        Cover(batch, command.placed);
        return;
    }
    // The pieces are merged by their places alone, and the bits with them. A mesh that its clip hides adds
    // no piece.
    if (!command.placed.IsEmpty()) {
        if (batch.pieces.size() == MAX_PIECES) {
            uint32_t merged = 0;
            for (size_t pair = 0; pair < MAX_PIECES / 4; ++pair) {
                if (((origin.movedPieces >> (2 * pair)) & 3U) != 0) {
                    merged |= 1U << pair;
                }
            }
            // Follows the merging in Cover, and must come before it while the old numbering still
            // holds. Bits 5 and 20 become 2 and 12: piece 5 goes into the third pair, and the
            // upper 16 pieces move down by 8.
            origin.movedPieces = merged | ((origin.movedPieces >> (MAX_PIECES / 2)) << (MAX_PIECES / 4));
        }
        Cover(batch, command.placed);
        if (command.isMoved) {
            origin.movedPieces |= 1U << (batch.pieces.size() - 1);
        }
    }
    // Meshes tested between this one and the batch's next compare the bounds from before the move
    // with those of now.
    origin.previousBounds = std::exchange(command.batchBounds, batch.bounds);
}

bool DrawList::IsStillAnswered(const Batch& batch, const BatchOrigin& origin, const Rect& bounds,
                               bool wasCovering) {
    if (wasCovering || !batch.bounds.Overlaps(bounds)) {
        return IsCovering(batch, bounds) == wasCovering;
    }
    // It was not covered although the bounds overlapped, so that no piece did: only those that changed can.
    if (origin.previousBounds.Overlaps(bounds)) {
        // Each round takes the lowest set bit and then clears it: 10100 in binary visits pieces 2
        // and 4.
        for (uint32_t moved = origin.movedPieces; moved != 0; moved &= moved - 1) {
            if (batch.pieces[static_cast<size_t>(std::countr_zero(moved))].Overlaps(bounds)) {
                return false;
            }
        }
        return true;
    }
    return !IsCovering(batch, bounds);
}

// Rebuilds the batches from the commands alone, leaving vertices and recorded indices untouched.
// Each case repeats what its public call did after recording, so the two must be changed together.
void DrawList::RebatchWhole() {
    ClearBatches();
    for (Command& command : _commands) {
        switch (command.kind) {
            case Command::Kind::Add: {
                command.isMoved = false;
                command.clip = CurrentClip();
                command.placed = WithinClip(command.bounds, command.clip);
                command.isCulled = IsCulled(command.bounds, command.clip);
                if (!command.isCulled) {
                    Place(command);
                }
                break;
            }
            case Command::Kind::PushClip:
                _clips.push_back(_clips.empty() ? command.bounds
                                                : command.bounds.Intersection(_clips.back()));
                break;
            case Command::Kind::PopClip:
                if (!_clips.empty()) {
                    _clips.pop_back();
                }
                break;
            case Command::Kind::PushMask:
                OpenMask(command);
                break;
            case Command::Kind::PopMask:
                CloseMask();
                break;
            case Command::Kind::AddSprites:
                PlaceSprites(command);
                break;
        }
    }
}

DrawList::Command& DrawList::Record(Command::Kind kind, const UiMesh* mesh) {
    Command& command = _commands.emplace_back();
    // A patch may move every mesh: the room for them grows as the commands' does, not in the patch.
    if (_patchedMeshes.capacity() < _commands.capacity()) {
        _patchedMeshes.reserve(_commands.capacity());
    }
    command.kind = kind;
    // Taken before the mesh's vertices are appended, so callers must record first and append
    // afterwards. The reference returned holds only until the next command is recorded.
    command.firstVertex = _vertices.size();
    command.firstIndex = _commandIndices.size();
    if (mesh != nullptr) {
        command.vertexCount = mesh->vertices.size();
        command.indexCount = mesh->indices.size();
        _commandIndices.insert(_commandIndices.end(), mesh->indices.begin(), mesh->indices.end());
    }
    return command;
}

DrawList::Command* DrawList::Repeated(Command::Kind kind, const UiMesh* mesh, const Ref<Texture>& texture,
                                      const Ref<Material>& material) {
    if (_isPatchFailed || *_patchCursor >= _commands.size()) {
        _isPatchFailed = true;
        return nullptr;
    }
    // The cursor moves on before the comparison, but a mismatch is final: the failure flag stops
    // every further call of the patch.
    Command& command = _commands[(*_patchCursor)++];
    // Counts must match because the new vertices overwrite the old ones in place. The indices are
    // not compared, and the recorded ones stay in use.
    const bool isSameMesh = mesh == nullptr || (command.vertexCount == mesh->vertices.size() &&
                                                command.indexCount == mesh->indices.size());
    if (command.kind != kind || !isSameMesh || command.texture != texture || command.material != material) {
        _isPatchFailed = true;
        return nullptr;
    }
    return &command;
}

void DrawList::PatchMesh(Command& command, const UiMesh& mesh, const Matrix4& toCanvas, Color tint) {
    command.bounds = TransformVertices(mesh, toCanvas, tint, &_vertices.at(command.firstVertex));
}

Rect DrawList::TransformVertices(const UiMesh& mesh, const Matrix4& toCanvas, Color tint, UiVertex* out) {
    ++_revision;
    if (mesh.vertices.empty()) {
        return {};
    }
    const bool isTinted = tint != Color::White();
    // Starting from the first vertex, and not from zero, keeps the canvas's origin out of the
    // bounds.
    Vector2 min = toCanvas.MultiplyPoint(mesh.vertices.front().position).XY();
    Vector2 max = min;
    for (UiVertex vertex : mesh.vertices) {
        vertex.position = toCanvas.MultiplyPoint(vertex.position);
        if (isTinted) {
            vertex.color = tint * vertex.color;
        }
        // The position written stays in the group's own space and carries its index, so that
        // MoveGroup need not rewrite it. Only the bounds below take in offset and scale.
        vertex.group = _currentGroup;
        min = Min(min, vertex.position.XY());
        max = Max(max, vertex.position.XY());
        *out++ = vertex;
    }
    // The bounds are where the group shows the mesh.
    const Vector2 offset = _groups[_currentGroup].XYZ().XY();
    const float scale = _groupScales[_currentGroup];
    return Rect::FromMinMax(offset + min * scale, offset + max * scale);
}

Rect DrawList::AppendVertices(const UiMesh& mesh, const Matrix4& toCanvas, Color tint) {
    const size_t first = _vertices.size();
    _vertices.resize(first + mesh.vertices.size());
    return TransformVertices(mesh, toCanvas, tint, _vertices.data() + first);
}

void DrawList::AppendIndices(std::vector<uint32_t>& indices, const Command& command) const {
    const size_t start = indices.size();
    indices.resize(start + command.indexCount);
    const auto firstVertex = static_cast<uint32_t>(command.firstVertex);
    const uint32_t* from = _commandIndices.data() + command.firstIndex;
    for (size_t index = 0; index < command.indexCount; ++index) {
        // A mesh whose vertices start at 100 turns 0, 1, 2 into 100, 101, 102, as all meshes of a
        // list share one vertex array.
        indices[start + index] = firstVertex + from[index];
    }
}

DrawList::Batch* DrawList::FindBatchToJoin(Command& command) {
    // The tested range runs from testedFrom up to but not including testedTo. With 5 batches, a
    // mesh that passes 4 and 3 and joins 2 leaves 3 to 5; one that joins the last leaves it empty.
    command.testedFrom = command.testedTo = static_cast<uint32_t>(_batchCount);
    command.isStoppedByCover = false;
    for (size_t back = 1; back <= std::min(_batchCount, MAX_LOOK_BACK); ++back) {
        Batch& batch = _batches[_batchCount - back];
        // Masks and sprites are barriers: a mesh moved across one would be masked differently or
        // drawn on the wrong side of it.
        if (batch.kind != Batch::Kind::Color) {
            return nullptr;
        }
        // Asked before the covering test, since overlap within a batch does no harm: the mesh's
        // indices go at the end and draw over the earlier ones.
        if (batch.texture == command.texture && batch.material == command.material &&
            batch.clip == command.clip) {
            return &batch;
        }
        command.testedFrom = static_cast<uint32_t>(_batchCount - back);
        // The mesh must be drawn after what it overlaps here, so it cannot go further back.
        if (IsCovering(batch, command.placed)) {
            command.isStoppedByCover = true;
            return nullptr;
        }
    }
    return nullptr;
}

bool DrawList::IsCovering(const Batch& batch, const Rect& bounds) {
    // The bounds enclose the pieces, so one comparison settles most distant meshes. The pieces
    // then tell real overlap from the gaps between them.
    return batch.bounds.Overlaps(bounds) &&
           std::ranges::any_of(batch.pieces, [&bounds](const Rect& piece) { return piece.Overlaps(bounds); });
}

DrawList::Batch& DrawList::StartBatch(Batch::Kind kind, const Ref<Texture>& texture, const Rect& bounds) {
    // Batches change hands as widgets come and go.
    if (_batchCount == _batches.size()) {
        // At 40 batches this makes room for 40 + 20 + 8 = 68. References to batches taken before
        // this call may no longer hold.
        AddBatchRoom(_batches, _batchOrigins, _batchCount + _batchCount / 2 + SPARE_BATCHES);
        for (size_t added = _batchCount; added < _batches.size(); ++added) {
            _batches[added].indices.reserve(_room.batchIndices);
        }
    }
    // ClearBatches has left its pieces and indices empty, so only what differs by kind is still
    // for the caller to fill in.
    Batch& batch = _batches[_batchCount++];
    batch.kind = kind;
    batch.texture = texture;
    batch.clip = CurrentClip();
    batch.maskDepth = static_cast<int>(_openMasks.size());
    batch.bounds = bounds;
    return batch;
}

std::optional<Rect> DrawList::CurrentClip() const {
    // No value means unclipped, which differs from an empty rect: that one hides everything.
    return _clips.empty() ? std::nullopt : std::optional(_clips.back());
}

}  // namespace Engine
