/*
 * Draws numbers from a 64-bit state that advances with every draw. Unnamed generators take
 * successive values of `NextSeed`, so after `SeedAll` their numbers depend on the order in which
 * they are made. Named ones combine `RunSeed` with a hash of the name, and so need a seed that
 * does not advance.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <atomic>
#include <random>

namespace Engine {

namespace {

constexpr int FLOAT_BITS = 24;
constexpr int DOUBLE_BITS = 53;

constexpr uint64_t FNV_PRIME = 0x100000001B3;
// Ends each part of a name, so that "ab" then "c" differs from "a" then "bc".
constexpr unsigned char END_OF_PART = 0xFF;

uint64_t DeviceSeed() {
    std::random_device device;
    return uint64_t{device()} << 32 | device();
}

std::atomic<uint64_t>& NextSeed() {
    static std::atomic<uint64_t> seed = DeviceSeed();
    return seed;
}

// What the generators of named things start from.
std::atomic<uint64_t>& RunSeed() {
    static std::atomic<uint64_t> seed = DeviceSeed();
    return seed;
}

uint64_t Mix(uint64_t hash, unsigned char byte) {
    return (hash ^ byte) * FNV_PRIME;
}

}  // namespace

Random::Random() : _state(Random(NextSeed()++).NextBits()) {}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::SeedAll(uint64_t seed) {
    // This comes before `NextSeed` is set, because the first call of `Shared` builds a generator
    // and uses up a seed.
    Shared() = Random(seed);
    NextSeed() = seed;
    RunSeed() = seed;
}

Random::Name& Random::Name::Add(std::string_view part) {
    for (const char letter : part) {
        _hash = Mix(_hash, static_cast<unsigned char>(letter));
    }
    _hash = Mix(_hash, END_OF_PART);
    return *this;
}

Random::Name& Random::Name::Add(int64_t part) {
    // Takes the bytes by shifting, lowest first, so the hash does not depend on the machine's byte
    // order.
    for (int shift = 0; shift < 64; shift += 8) {
        _hash = Mix(_hash, static_cast<unsigned char>(static_cast<uint64_t>(part) >> shift));
    }
    _hash = Mix(_hash, END_OF_PART);
    return *this;
}

Random Random::For(const Name& name) {
    // Mixed once more, so that names that differ in a letter start far apart.
    return Random(Random(RunSeed() ^ name._hash).NextBits());
}

// SplitMix64.
uint64_t Random::NextBits() {
    _state += 0x9E3779B97F4A7C15;
    uint64_t bits = _state;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The difference may not fit an `int`, hence 64 bits. For -2 to 3 the count is 5, and
    // remainders 0 to 4 give -2 to 2.
    const auto count = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % count));
}

float Random::Range(float min, float max) {
    // Rounding could step just past a bound. Ordering the bounds lets `min` be the larger one.
    return std::clamp(min + (max - min) * Value(), std::min(min, max), std::max(min, max));
}

float Random::Value() {
    // A float holds 24 bits exactly; dividing by the largest such number makes 1 reachable.
    // `NextDouble` divides by one more than its largest, so it stays below 1.
    return static_cast<float>(NextBits() >> (64 - FLOAT_BITS)) / static_cast<float>((1 << FLOAT_BITS) - 1);
}

double Random::NextDouble() {
    return static_cast<double>(NextBits() >> (64 - DOUBLE_BITS)) / static_cast<double>(1ULL << DOUBLE_BITS);
}

}  // namespace Engine
