#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color32.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/gpu_resource.h"

namespace Engine {

class Material;
class MovingSprites;
class Texture;

struct UiVertex {
    Vector3 position{0, 0, 0};
    Color32 color{255, 255, 255, 255};
    Vector2 uv{0, 0};
    /// For effects. With a distance field texture: the value at the glyph's edge, and the blur around it.
    Vector2 uv1{0, 0};
    /// Set by the draw list: the group that moves and fades the vertex as it is drawn, 0 for none.
    uint32_t group = 0;
};

/// The triangles of one widget in its own space, three indices each. Both sides are drawn.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void AddQuad(const Rect& rect, const Rect& uv, Color32 color, Vector2 uv1 = {0, 0});
    void Clear();
};

/// What a draw list may hold at most, so that it can be given the room at once.
struct DrawRoom {
    size_t commands = 0;
    size_t vertices = 0;
    size_t indices = 0;
    size_t batches = 0;
    /// The most that one batch holds.
    size_t batchIndices = 0;
    /// Of a canvas: the objects it paints.
    size_t objects = 0;

    DrawRoom& operator+=(const DrawRoom& other);
    friend DrawRoom operator+(DrawRoom room, const DrawRoom& other) { return room += other; }
    friend DrawRoom operator*(DrawRoom room, size_t times);
    /// Each count as large as the larger of the two.
    DrawRoom& AtLeast(const DrawRoom& other);
    friend bool operator==(const DrawRoom&, const DrawRoom&) = default;
};

/// Everything a canvas shows, in canvas space and in drawing order. Meshes that share a texture, a material
/// and a clip are batched, also across others between them that they do not overlap. Clear keeps the memory.
///
/// The list remembers what it was given, so that a canvas whose widgets only moved can patch their vertices
/// and batch again, with the same result as a list built anew:
///
///     list.BeginPatch(first);   // then the same calls as made commands `first` to `end`, with new matrices
///     if (list.EndPatch(end)) {
///         list.Rebatch();
///     }
///
/// Each mesh remembers the batch it went to and the batches it was checked against on the way there, so that
/// only the batches of the moved meshes are covered again, while every check that a move could answer
/// differently is asked again. Only when one is answered differently, or a clip or a mask has moved, is the
/// whole batched anew.
///
/// A mesh keeps its vertices in the list wherever it is, so that where one lies in the list never depends on
/// what the clips hide. Only a mesh that lies far outside its clip (further than the clip is wide or high) is
/// culled: it goes to no batch. So a list scrolled under its clip leaves its vertices as they are, and its
/// batches too while its rows stay near the clip.
///
/// A group is a part of the list that moves, grows and fades as one (a row, a bar, a flying number): its
/// vertices are kept relative to its offset and its scale, and the drawing scales them about the offset, adds
/// the offset and multiplies by its alpha, so that a group that only moves, grows or fades keeps every vertex
/// as it was. Its meshes are batched as any other.
class DrawList {
public:
    /// The most groups that a list holds, the first of which is none; what opens more goes in no group.
    static constexpr size_t MAX_GROUPS = 128;

    struct Batch {
        /// A mask's shape is drawn once to open it and once to close it, and shows no colour. Sprites are
        /// drawn where the vertex program moves them, in a batch of their own that holds no indices.
        enum class Kind { Color, OpenMask, CloseMask, Sprites };

        Kind kind = Kind::Color;
        Ref<Texture> texture;
        Ref<Material> material;
        std::optional<Rect> clip;
        int maskDepth = 0;
        /// The area that the meshes cover: roughly, and as a few rectangles that fit more closely.
        Rect bounds;
        std::vector<Rect> pieces;
        std::vector<uint32_t> indices;
        /// Of sprites: they, from the space of their motion (`Motion::toWorld` places it in the space that
        /// they were added in) to the canvas, and the tint that multiplies their colours.
        MovingSprites* sprites = nullptr;
        Matrix4 toCanvas;
        Color tint;
        /// The group that moves and fades them as they are drawn.
        uint32_t group = 0;
    };

    DrawList();
    ~DrawList();

    void Clear();

    /// Makes room for at least as much as `room` holds, so that a list that never holds more allocates
    /// nothing as it grows to it. Room is never given back.
    void Reserve(const DrawRoom& room);
    /// The most that the list has room for, by `Reserve`: where a copy of the list goes, room is made for
    /// as much.
    const DrawRoom& Room() const { return _room; }
    /// What the list holds now.
    DrawRoom Held() const;

    /// A null texture is white and a null material the plain one. The tint multiplies the vertex colours.
    void Add(const UiMesh& mesh, const Matrix4& toCanvas, Color tint, const Ref<Texture>& texture,
             const Ref<Material>& material = {});
    /// Sprites that move by themselves, in `toCanvas` of the space of their motion's `toWorld`. The list
    /// holds them, not a copy, so that their flight needs no painting: whoever adds them keeps them for as
    /// long as the list is drawn, and paints again before they are gone. Nothing batches with them, and
    /// nothing drawn after them moves in front of them.
    void AddSprites(MovingSprites& sprites, const Matrix4& toCanvas, Color tint, const Ref<Texture>& texture,
                    const Ref<Material>& material = {});

    /// Until the matching pop, only what lies in the rectangle (in the current group's space, as a mesh's
    /// vertices are) shows. Clips nest.
    void PushClip(const Rect& rect);
    void PopClip();

    /// Until the matching pop, only what lies on the mesh's opaque parts shows. Masks nest.
    void PushMask(const UiMesh& mesh, const Matrix4& toCanvas, const Ref<Texture>& texture);
    void PopMask();

    /// Opens a group whose vertices are shown `scale` times as far from `offset` as they lie from the
    /// origin, and which `alpha` fades, and has the meshes and masks that follow go to it. The scale is
    /// positive. 0, for no group, when the list holds as many as it may.
    uint32_t AddGroup(Vector3 offset, float alpha, float scale = 1.0f);
    /// Places and scales a group that the list holds anew, without changing its vertices.
    void MoveGroup(uint32_t group, Vector3 offset, float scale = 1.0f);
    /// Has the meshes and masks that follow, also in a patch, go to a group that the list holds, or to none.
    void EnterGroup(uint32_t group);
    uint32_t CurrentGroup() const { return _currentGroup; }
    /// For each group, the first being none: its offset in `xyz` and its alpha in `w`.
    std::span<const Vector4> Groups() const { return _groups; }
    /// For each group, as `Groups` has them: its scale.
    std::span<const float> GroupScales() const { return _groupScales; }
    /// From the space of a group's vertices to the canvas.
    Matrix4 ToCanvasOf(uint32_t group) const;

    /// The calls so far, other than additions of nothing.
    size_t CommandCount() const { return _commands.size(); }

    /// Until `EndPatch`, calls overwrite the vertices of the commands from `firstCommand` on.
    void BeginPatch(size_t firstCommand);
    /// False when the calls since `BeginPatch` were not those of the commands up to `endCommand`, apart from
    /// their matrices. The list must then be cleared and built again.
    [[nodiscard]] bool EndPatch(size_t endCommand);
    /// Batches the commands again after patches: only the batches of the meshes that moved, when no mesh
    /// would go to another batch or come into or out of culling, and otherwise the whole. The list is then
    /// as one built anew.
    void Rebatch();

    std::span<const UiVertex> Vertices() const { return _vertices; }
    std::span<const Batch> Batches() const { return {_batches.data(), _batchCount}; }

    /// For the drawing code: counts the changes, and holds the uploaded copy.
    uint32_t Revision() const { return _revision; }
    std::unique_ptr<GpuResource>& Gpu() const { return _gpu; }

private:
    /// One call, as given.
    struct Command {
        enum class Kind { Add, PushClip, PopClip, PushMask, PopMask, AddSprites };

        Kind kind = Kind::Add;
        Ref<Texture> texture;
        Ref<Material> material;
        /// Of a mesh, before clipping; of a clip, its rectangle.
        Rect bounds;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        /// In `_commandIndices`, counted from the command's first vertex.
        size_t firstIndex = 0;
        size_t indexCount = 0;
        /// Far outside its clip, so that it went to no batch.
        bool isCulled = false;

        /// Of a mesh: the clip it was given under, and its bounds within that clip.
        std::optional<Rect> clip;
        Rect placed;
        /// Of a mesh that was not culled: its batch, and the batches from `testedFrom` to `testedTo` that
        /// were checked for whether they cover it. None did, except the first when `isStoppedByCover`, which
        /// then kept the mesh from joining a batch before it.
        uint32_t batch = 0;
        uint32_t testedFrom = 0;
        uint32_t testedTo = 0;
        bool isStoppedByCover = false;
        /// The bounds of its batch once it was covered.
        Rect batchBounds;
        /// Patched to other bounds since the list was last batched.
        bool isMoved = false;
        /// Of sprites, as given, and their group.
        MovingSprites* sprites = nullptr;
        Matrix4 toCanvas;
        Color tint;
        uint32_t group = 0;
    };

    /// What batching again after a patch needs to know of a batch.
    struct BatchOrigin {
        enum Mark : uint8_t { None = 0, Checked = 1, Moved = 2 };

        size_t firstCommand = 0;
        /// Checked: a moved mesh was checked against it; Moved: it holds a moved mesh.
        uint8_t marks = None;
        /// While a batch that holds a moved mesh is covered again: its bounds as they were before the move,
        /// and one bit for each of its pieces that holds a moved mesh.
        Rect previousBounds;
        uint32_t movedPieces = 0;
    };

    Command& Record(Command::Kind kind, const UiMesh* mesh = nullptr);
    /// The command that a call in a patch repeats, or null when it does not match.
    Command* Repeated(Command::Kind kind, const UiMesh* mesh = nullptr, const Ref<Texture>& texture = nullptr,
                      const Ref<Material>& material = nullptr);
    void PatchMesh(Command& command, const UiMesh& mesh, const Matrix4& toCanvas, Color tint);
    void ClearBatches();
    void RebatchWhole();
    /// Covers the batches of the moved meshes again, from `firstMoved` on. False when a check that placed a
    /// mesh now comes out otherwise; the batches are then not as a list built anew would have them.
    [[nodiscard]] bool RebatchMoved(size_t firstMoved);
    void Place(Command& command);
    void OpenMask(const Command& command);
    void PlaceSprites(Command& command);
    void CloseMask();
    void AppendIndices(std::vector<uint32_t>& indices, const Command& command) const;
    Rect TransformVertices(const UiMesh& mesh, const Matrix4& toCanvas, Color tint, UiVertex* out);
    Rect AppendVertices(const UiMesh& mesh, const Matrix4& toCanvas, Color tint);
    Batch* FindBatchToJoin(Command& command);
    static bool IsCovering(const Batch& batch, const Rect& bounds);
    /// Whether a batch that holds a moved mesh is still found to cover a mesh that did not move, as it was
    /// before the move.
    static bool IsStillAnswered(const Batch& batch, const BatchOrigin& origin, const Rect& bounds,
                                bool wasCovering);
    void CoverAgain(size_t index, Command& command);
    Batch& StartBatch(Batch::Kind kind, const Ref<Texture>& texture, const Rect& bounds);
    std::optional<Rect> CurrentClip() const;

    std::vector<UiVertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<BatchOrigin> _batchOrigins;
    size_t _batchCount = 0;
    std::vector<Rect> _clips;
    std::vector<size_t> _openMasks;
    std::vector<Command> _commands;
    std::vector<uint32_t> _commandIndices;
    std::optional<size_t> _patchCursor;
    bool _isPatchFailed = false;
    /// Since the list was last batched: the meshes patched, and whether a clip or a mask has moved.
    std::vector<size_t> _patchedMeshes;
    bool _isOutlineMoved = false;
    uint32_t _revision = 1;
    std::vector<Vector4> _groups{{0, 0, 0, 1}};
    std::vector<float> _groupScales{1.0f};
    uint32_t _currentGroup = 0;
    DrawRoom _room;
    mutable std::unique_ptr<GpuResource> _gpu;
};

}  // namespace Engine
