#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace Engine {
class DrawList;
class Material;
class MaterialPropertyBlock;
class Mesh;
class MovingSprites;
class Texture;
}  // namespace Engine

namespace Engine::Gl {

/// Everything that decides what a frame shows, word by word in drawing order, so that a frame can be told
/// from the last one exactly, and where on the screen the two differ. It keeps its memory from frame to
/// frame.
class FrameKey {
public:
    void Clear() {
        _words.clear();
        _areas.clear();
    }
    /// Keeps room for many more words than this frame took, so that one that shows more (effects in the
    /// middle of a fight) does not allocate.
    void KeepRoom();

    void Add(uint64_t word) { _words.push_back(word); }
    void Add(bool value) { Add(uint64_t{value}); }
    void Add(int value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Add(float value) { Add(uint64_t{std::bit_cast<uint32_t>(value)}); }
    void Add(const void* object) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object))); }
    void Add(std::span<const float> values);
    void Add(Vector2 value) { Add(std::span<const float>(&value.x, 2)); }
    void Add(Vector3 value) { Add(std::span<const float>(&value.x, 3)); }
    void Add(Vector4 value) { Add(std::span<const float>(&value.x, 4)); }
    void Add(Color value) { Add(std::span<const float>(&value.r, 4)); }
    void Add(Quaternion value) { Add(std::span<const float>(&value.x, 4)); }
    void Add(const Matrix4& value) { Add(std::span<const float>(value.Data(), 16)); }

    /// Null adds a word of its own. A texture comes with its revision, and a mesh with its revision.
    void Add(const Texture* texture);
    void Add(const Mesh* mesh);
    void Add(const MaterialPropertyBlock* properties);
    void Add(const Material* material);
    /// The list's revision, and the textures and materials of its batches, which may change by themselves,
    /// and how its sprites fly now.
    void Add(const DrawList& list);
    /// Their starts, and their motion unless none shows.
    void Add(const MovingSprites& sprites);
    /// A canvas batch by batch, each in an area of its own: within the pixels that `toScreen` takes it to,
    /// so that a change of one widget has only its part of the screen drawn again.
    void AddCanvas(const DrawList& list, const Matrix4& toScreen, const Rect& whole);

    /// The words from here to the next call tell what shows within `area` of the screen, in pixels from its
    /// bottom left, and nowhere else. Those before the first call may show anywhere.
    void BeginArea(const Rect& area);

    /// Where the frame of this key may differ from that of `last`: empty when nothing does, and `whole` when
    /// the two differ in words that may show anywhere, or in how their words fall into areas.
    Rect ChangedArea(const FrameKey& last, const Rect& whole) const;

    bool operator==(const FrameKey& other) const { return _words == other._words; }

    size_t WordCount() const { return _words.size(); }
    /// A digest of the words from `firstWord` on, which tells those of one frame from another's.
    uint64_t DigestFrom(size_t firstWord) const;

private:
    struct Area {
        size_t firstWord = 0;
        Rect area;
    };

    /// The words of area `index`, or of those before the first area when it is the count of areas.
    std::span<const uint64_t> WordsOf(size_t index) const;

    std::vector<uint64_t> _words;
    std::vector<Area> _areas;
};

}  // namespace Engine::Gl
