#include "engine/render/gl/frame_key.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/moving_sprites.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace Engine::Gl {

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

void FrameKey::BeginArea(const Rect& area) {
    _areas.push_back({_words.size(), area});
}

std::span<const uint64_t> FrameKey::WordsOf(size_t index) const {
    const std::span<const uint64_t> words(_words);
    const size_t first = index < _areas.size() ? _areas[index].firstWord : 0;
    const size_t end = index + 1 < _areas.size() ? _areas[index + 1].firstWord
                       : index < _areas.size()   ? words.size()
                       : _areas.empty()          ? words.size()
                                                 : _areas.front().firstWord;
    return words.subspan(first, end - first);
}

Rect FrameKey::ChangedArea(const FrameKey& last, const Rect& whole) const {
    if (*this == last) {
        return {};
    }
    const size_t count = _areas.size();
    if (count != last._areas.size() || !std::ranges::equal(WordsOf(count), last.WordsOf(count))) {
        return whole;
    }
    std::optional<Rect> changed;
    for (size_t index = 0; index < count; ++index) {
        if (!std::ranges::equal(WordsOf(index), last.WordsOf(index))) {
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
    Add(static_cast<const MaterialPropertyBlock*>(material));
}

void FrameKey::Add(const DrawList& list) {
    Add(static_cast<const void*>(&list));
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
    if (motion.showing == 0) {
        return;
    }
    Add(motion.nowS);
    Add(Vector4{motion.gravity.x, motion.gravity.y, motion.gravity.z, motion.drag});
    Add(motion.toWorld);
    Add(motion.facing);
    Add(motion.sizeOverLife);
    Add(std::span<const float>(&motion.colorOverLife[0].x, 4 * motion.colorOverLife.size()));
}

}  // namespace Engine::Gl
