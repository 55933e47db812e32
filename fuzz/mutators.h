#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The mutators of the targets whose inputs are containers, which libFuzzer calls in place of its own.
namespace Taviolo::Fuzz {

using Mutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);

size_t MutateInsideBundle(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);
/// Half the time inside, half the archive's own bytes.
size_t MutateBundleOrInside(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);

}  // namespace Taviolo::Fuzz

namespace Taviolo::Fuzz {

/// The mutator of the target by that name, or null for libFuzzer's own.
Mutator MutatorOf(std::string_view target);

}  // namespace Taviolo::Fuzz
