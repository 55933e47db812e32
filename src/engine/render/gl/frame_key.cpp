/*
 * Writes what a frame shows as one flat list of words, and finds where two such lists differ.
 * Areas only mark the word at which they begin, so callers must call BeginArea first and then add
 * the words that belong to it. ChangedArea pairs the areas of two keys by index and joins the
 * rectangles of those whose words differ. Objects go in by address together with the state that
 * can change behind it, and canvases batch by batch.
 */
#include "engine/render/gl/frame_key.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace Engine::Gl {

// Grows early, while less than half of the spare room is left: 3000 words in room for 3400 have
// 400 free, under 512, so room for 7024 is reserved.
void FrameKey::KeepRoom() {
    constexpr size_t SPARE_WORDS = 1024;
    if (_words.capacity() - _words.size() < SPARE_WORDS / 2) {
        _words.reserve(2 * _words.size() + SPARE_WORDS);
    }
    constexpr size_t SPARE_AREAS = 256;
    if (_areas.capacity() - _areas.size() < SPARE_AREAS / 2) {
        _areas.reserve(2 * _areas.size() + SPARE_AREAS);
    }
}

uint64_t FrameKey::DigestFrom(size_t firstWord) const {
    constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15;
    constexpr int SHIFT = 29;
    // Starting from the count tells runs of different length apart, and the minimum keeps the
    // subtraction from wrapping when `firstWord` lies past the end.
    uint64_t digest = _words.size() - std::min(firstWord, _words.size());
    for (size_t word = firstWord; word < _words.size(); ++word) {
        // The multiplier is odd, so the product loses no bits. Multiplying carries only upwards,
        // so the shift brings the high bits down again. The order of the words counts.
        digest = (digest ^ _words[word]) * MULTIPLIER;
        digest ^= digest >> SHIFT;
    }
    return digest;
}

void FrameKey::BeginArea(const Rect& area) {
    _areas.push_back({_words.size(), area});
}

std::span<const uint64_t> FrameKey::WordsOf(size_t index) const {
    const std::span<const uint64_t> words(_words);
    // With 12 words and areas that begin at 5 and 9, index 0 gives words 5 to 8, index 1 gives 9
    // to 11, and index 2, the count, gives 0 to 4. Without areas, index 0 gives all the words.
    const size_t first = index < _areas.size() ? _areas[index].firstWord : 0;
    const size_t end = index + 1 < _areas.size() ? _areas[index + 1].firstWord
                       : index < _areas.size()   ? words.size()
                       : _areas.empty()          ? words.size()
                                                 : _areas.front().firstWord;
    return words.subspan(first, end - first);
}

Rect FrameKey::ChangedArea(const FrameKey& last, const Rect& whole) const {
    // Equality looks at the words alone, not the rectangles. Whatever moves an area must therefore
    // be among the words too, as a canvas's placement is in frame.cpp.
    if (*this == last) {
        return {};
    }
    const size_t count = _areas.size();
    // With another number of areas, the same index may no longer mean the same batch, so nothing
    // can be paired.
    if (count != last._areas.size() || !std::ranges::equal(WordsOf(count), last.WordsOf(count))) {
        return whole;
    }
    std::optional<Rect> changed;
    for (size_t index = 0; index < count; ++index) {
        if (!std::ranges::equal(WordsOf(index), last.WordsOf(index))) {
            // The old place has to be drawn again as well, to remove what stood there: a widget
            // that moves from x 10 to 30 over to x 50 to 70 gives 10 to 70.
            const Rect both = _areas[index].area.Union(last._areas[index].area);
            changed = changed ? changed->Union(both) : both;
        }
    }
    return changed ? changed->Intersection(whole) : Rect{};
}
namespace {

// Stands for a null object.
constexpr uint64_t NOTHING = ~uint64_t{0};

}  // namespace

namespace {

/// The pixels that a rectangle of a canvas may touch, with a pixel to spare on each side for the smoothing of
/// its edges; `whole` where a corner lies at or behind the eye, which may be seen anywhere.
Rect ScreenAreaOf(const Rect& bounds, const Matrix4& toScreen, const Rect& whole) {
    constexpr float SPARE_PIXELS = 2;
    constexpr float NEAREST = 1e-4f;
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max = -min;
    // All four corners are needed, since a turned or tilted canvas can have its extremes at any of
    // them.
    for (const Vector2 corner :
         {bounds.Min(), bounds.Max(), Vector2{bounds.x, bounds.YMax()}, Vector2{bounds.XMax(), bounds.y}}) {
        const Vector4 projected = toScreen * Vector4{corner.x, corner.y, 0, 1};
        if (projected.w < NEAREST) {
            return whole;
        }
        const Vector2 point{projected.x / projected.w, projected.y / projected.w};
        min = Engine::Min(min, point);
        max = Engine::Max(max, point);
    }
    // Widened first and rounded outwards after: 10.4 to 20.3 becomes 8 to 23.
    return Rect::FromMinMax({std::floor(min.x - SPARE_PIXELS), std::floor(min.y - SPARE_PIXELS)},
                            {std::ceil(max.x + SPARE_PIXELS), std::ceil(max.y + SPARE_PIXELS)});
}

/// The corners that a batch draws, as they are.
uint64_t DigestOf(const DrawList::Batch& batch, std::span<const UiVertex> vertices,
                  std::span<const Vector4> groups, std::span<const float> scales) {
    uint64_t digest = batch.indices.size();
    const auto mix = [&digest](uint64_t word) {
        constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15;
        constexpr int SHIFT = 29;
        digest = (digest ^ word) * MULTIPLIER;
        digest ^= digest >> SHIFT;
    };
    const auto pair = [](float low, float high) {
        return uint64_t{std::bit_cast<uint32_t>(low)} | uint64_t{std::bit_cast<uint32_t>(high)} << 32;
    };
    for (const uint32_t index : batch.indices) {
        const UiVertex& vertex = vertices[index];
        mix(index);
        mix(pair(vertex.position.x, vertex.position.y));
        // The colour is cast to a float only to pass through `pair`, which takes its bits back
        // unchanged.
        mix(pair(vertex.position.z, std::bit_cast<float>(vertex.color)));
        mix(pair(vertex.uv.x, vertex.uv.y));
        mix(pair(vertex.uv1.x, vertex.uv1.y));
        // A group can move, fade or scale while its vertices stay as they are, so its values are
        // mixed in with each vertex that belongs to it.
        if (vertex.group != 0 && vertex.group < groups.size()) {
            const Vector4& group = groups[vertex.group];
            mix(pair(group.x, group.y));
            mix(pair(group.z, group.w));
            mix(std::bit_cast<uint32_t>(scales[vertex.group]));
        }
    }
    return digest;
}

/// Where a canvas's sprites are now, in the canvas's space.
Rect SpritesArea(const DrawList& list, const DrawList::Batch& batch) {
    const MovingSprites::Motion& motion = batch.sprites->motion;
    // When the last sprites go, ChangedArea still joins in the area they had in the frame before.
    if (motion.showing == 0) {
        return {};
    }
    const Bounds bounds =
        motion.bounds.Transformed(list.ToCanvasOf(batch.group) * batch.toCanvas * motion.toWorld);
    const Rect area = Rect::FromMinMax(bounds.Min().XY(), bounds.Max().XY());
    return batch.clip ? area.Intersection(*batch.clip) : area;
}

}  // namespace

void FrameKey::AddCanvas(const DrawList& list, const Matrix4& toScreen, const Rect& whole) {
    // Falls in the area that the caller began, ahead of those of the batches.
    Add(static_cast<const void*>(&list));
    for (const DrawList::Batch& batch : list.Batches()) {
        const bool isSprites = batch.kind == DrawList::Batch::Kind::Sprites;
        BeginArea(ScreenAreaOf(isSprites ? SpritesArea(list, batch) : batch.bounds, toScreen, whole));
        Add(static_cast<int>(batch.kind));
        Add(batch.texture.Get());
        Add(batch.material.Get());
        // The negative size tells a batch without a clip from one whose clip is empty.
        const Rect clip = batch.clip.value_or(Rect{0, 0, -1, -1});
        Add(Vector4{clip.x, clip.y, clip.width, clip.height});
        Add(batch.maskDepth);
        if (isSprites) {
            Add(batch.toCanvas);
            Add(batch.tint);
            Add(list.Groups()[batch.group]);
            Add(list.GroupScales()[batch.group]);
            Add(*batch.sprites);
        } else {
            // Taken from the contents, not the list's revision, so a list rebuilt with the same
            // corners counts as unchanged.
            Add(DigestOf(batch, list.Vertices(), list.Groups(), list.GroupScales()));
        }
    }
}

void FrameKey::Add(std::span<const float> values) {
    for (const float value : values) {
        Add(value);
    }
}

void FrameKey::Add(const Texture* texture) {
    if (texture == nullptr) {
        Add(NOTHING);
        return;
    }
    // The cast picks the overload for plain addresses; without it this method would call itself
    // without end.
    Add(static_cast<const void*>(texture));
    Add(uint64_t{texture->Revision()});
    Add(texture->IsDistanceField());
    Add(static_cast<int>(texture->Wrap()));
    // A texture that a camera draws into is blank again once it is released.
    if (const auto* drawnInto = dynamic_cast<const RenderTexture*>(texture)) {
        Add(drawnInto->IsCreated());
    }
}

void FrameKey::Add(const Mesh* mesh) {
    if (mesh == nullptr) {
        Add(NOTHING);
        return;
    }
    Add(static_cast<const void*>(mesh));
    Add(uint64_t{mesh->Revision()});
}

void FrameKey::Add(const MaterialPropertyBlock* properties) {
    if (properties == nullptr) {
        Add(NOTHING);
        return;
    }
    for (const MaterialPropertyBlock::Property& property : properties->Properties()) {
        Add(property.id);
        Add(property.value);
        Add(property.texture.Get());
    }
    // Ends the properties, whose number varies, so that they can't run together with the words
    // that follow. An empty block thus adds the same single word as a null one.
    Add(NOTHING);
}

void FrameKey::Add(const Material* material) {
    if (material == nullptr) {
        Add(NOTHING);
        return;
    }
    Add(static_cast<const void*>(material));
    Add(uint64_t{std::hash<std::string>{}(material->ShaderName())});
    Add(static_cast<int>(material->Blend()));
    Add(material->RenderQueue());
    // The cast leads to the overload for property blocks instead of back to this one.
    Add(static_cast<const MaterialPropertyBlock*>(material));
}

void FrameKey::Add(const DrawList& list) {
    Add(static_cast<const void*>(&list));
    // Stands for the vertices. Unlike AddCanvas, this begins no areas, so a change counts for the
    // whole area the words fall in.
    Add(uint64_t{list.Revision()});
    for (const DrawList::Batch& batch : list.Batches()) {
        Add(batch.texture.Get());
        Add(batch.material.Get());
        if (batch.sprites != nullptr) {
            Add(batch.toCanvas);
            Add(batch.tint);
            Add(list.Groups()[batch.group]);
            Add(list.GroupScales()[batch.group]);
            Add(*batch.sprites);
        }
    }
}

void FrameKey::Add(const MovingSprites& sprites) {
    const MovingSprites::Motion& motion = sprites.motion;
    Add(static_cast<const void*>(&sprites));
    Add(uint64_t{sprites.Revision()});
    Add(uint64_t{motion.showing});
    // The clock stays out while none shows, or its running on would make every frame differ from
    // the last.
    if (motion.showing == 0) {
        return;
    }
    Add(motion.nowS);
    Add(Vector4{motion.gravity.x, motion.gravity.y, motion.gravity.z, motion.drag});
    Add(motion.toWorld);
    Add(motion.facing);
    Add(motion.sizeOverLife);
    // Reads the colours as one run of floats, four to a vector.
    Add(std::span<const float>(&motion.colorOverLife[0].x, 4 * motion.colorOverLife.size()));
}

}  // namespace Engine::Gl
