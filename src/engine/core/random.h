#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace Engine {

/// Pseudo-random numbers that are the same on every machine for the same seed. A copy is a saved state. Not
/// for secrets: see `NewGuid`.
class Random {
public:
    /// Seeded afresh, but repeatably after `SeedAll`. Any thread may make its own.
    Random();
    explicit Random(uint64_t seed) : _state(seed) {}

    /// The main thread's generator.
    static Random& Shared();

    /// Fixes the seed of the shared generator and of those made from now on.
    static void SeedAll(uint64_t seed);

    uint64_t NextBits();

    /// From `min` up to, but without, `max`; `min` when that range is empty.
    int Range(int min, int max);

    /// From `min` to `max`, both included.
    float Range(float min, float max);

    /// From 0 to 1, both included.
    float Value();

    /// From 0 up to, but without, 1.
    double NextDouble();

    /// An index into a list of `count` elements; 0 when there are none.
    int Index(size_t count) { return Range(0, static_cast<int>(count)); }

    template <class List>
    void Shuffle(List& list) {
        for (size_t count = std::size(list); count > 1; --count) {
            std::swap(list[count - 1], list[Index(count)]);
        }
    }

private:
    uint64_t _state;
};

}  // namespace Engine
