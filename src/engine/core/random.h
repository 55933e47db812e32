#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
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

    /// The name of one thing's generator, given a part at a time without allocating.
    class Name {
    public:
        Name& Add(std::string_view part);
        Name& Add(int64_t part);

    private:
        friend Random;
        uint64_t _hash = 0xCBF29CE484222325;
    };

    /// A generator of one thing's own, as an animated object, for it to keep: what it draws hangs on the
    /// run's seed and the name alone, and not on how many numbers were drawn elsewhere before. Any thread.
    static Random For(const Name& name);
    static Random For(std::string_view name) { return For(Name().Add(name)); }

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
