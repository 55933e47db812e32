#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color32.h"
#include "engine/core/math.h"
#include "engine/render/gpu_resource.h"

namespace Engine {

/// Squares that face the viewer and move by themselves, each from where and how it set out: the vertex
/// program works out where each one is now, how large and of what colour. Only the sprites that set out or
/// end early go to the driver, so a frame in which none do sends nothing.
class MovingSprites {
public:
    /// How finely the changes of size and colour over a sprite's life are kept.
    static constexpr size_t LIFE_SAMPLES = 32;

    /// One sprite as it set out, in the space of its owner.
    struct Start {
        Vector3 position;
        /// On the owner's clock; `Motion::nowS`.
        float bornS = 0;
        Vector3 velocity;
        /// 0 hides it.
        float lifetimeS = 0;
        Color32 color;
        float size = 0;
        float degrees = 0;
        float degreesPerS = 0;
    };

    /// What holds for all of them now.
    struct Motion {
        float nowS = 0;
        /// Units a second squared, and the share of speed lost a second.
        Vector3 gravity;
        float drag = 0;
        /// Their space's place in the world, and the viewer's rotation in that space.
        Matrix4 toWorld;
        Quaternion facing;
        /// What multiplies each one's size and colour, from its birth (the first) to its end (the last).
        std::array<float, LIFE_SAMPLES> sizeOverLife{};
        std::array<Vector4, LIFE_SAMPLES> colorOverLife{};
        /// Where they all are, for culling and for the part of the screen that they change.
        Bounds bounds;
        /// Where any of them can be for as long as their space stays where it is, those yet to be born among
        /// them; none where that is not known.
        std::optional<Bounds> reach;
        /// How many are alive now: with none, nothing shows, whatever the time.
        size_t showing = 0;
    };

    MovingSprites() = default;
    MovingSprites(const MovingSprites&) = delete;
    MovingSprites& operator=(const MovingSprites&) = delete;
    ~MovingSprites();

    /// Has the driver's copy made with the next frame drawn, so that sprites first shown in the middle of a
    /// fight do not allocate then.
    void MakeReady();
    /// For the drawing code: hands over those made ready since it last asked.
    static void TakeReadied(std::vector<MovingSprites*>& into);

    /// Keeps as many slots; a new size sends all of them again.
    void Resize(size_t slots);
    size_t SlotCount() const { return _starts.size(); }
    const Start& At(size_t slot) const { return _starts[slot]; }
    void Set(size_t slot, const Start& start);
    /// Hides a sprite before its end.
    void Hide(size_t slot);
    std::span<const Start> Starts() const { return _starts; }

    /// For the drawing code: the slots changed since it last asked, from the first to past the last; it
    /// forgets them.
    std::pair<size_t, size_t> TakeChanged();
    /// The slots after the last one in use show nothing.
    size_t SlotsInUse() const { return _slotsInUse; }
    /// Counts the changes of the slots.
    uint32_t Revision() const { return _revision; }
    std::unique_ptr<GpuResource>& Gpu() const { return _gpu; }

    Motion motion;

private:
    void MarkChanged(size_t slot);

    std::vector<Start> _starts;
    size_t _changedFrom = 0;
    size_t _changedTo = 0;
    size_t _slotsInUse = 0;
    uint32_t _revision = 0;
    mutable std::unique_ptr<GpuResource> _gpu;
};

}  // namespace Engine
