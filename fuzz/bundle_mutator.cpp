// Mutates the files inside a bundle's archive, which a mutation of the archive's bytes would only break: its
// checksums and lengths refuse nearly every change before a single asset is read.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "engine/assets/bundle_archive.h"
#include "engine/assets/content_error.h"
#include "fuzz/mutators.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace Taviolo::Fuzz {

namespace {

/// One mutation in so many changes a file's name rather than its bytes.
constexpr unsigned int NAME_CHANGE_ODDS = 4;

std::string MutatedCopy(const std::string& original) {
    std::string bytes = original;
    const size_t room = bytes.size() * 2 + 64;
    bytes.resize(room);
    bytes.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), original.size(), room));
    return bytes;
}

}  // namespace

size_t MutateInsideBundle(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    Engine::BundleArchive archive;
    try {
        archive = Engine::BundleArchive::Unpack({reinterpret_cast<const char*>(data), size});
    } catch (const Engine::ContentError&) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    if (archive.Files.empty()) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::minstd_rand random(seed);
    auto file = std::next(archive.Files.begin(), static_cast<long>(random() % archive.Files.size()));
    if (random() % NAME_CHANGE_ODDS == 0) {
        // A name leads to an asset, and the archive has rules of its own for names.
        auto entry = archive.Files.extract(file);
        entry.key() = MutatedCopy(entry.key());
        archive.Files.insert(std::move(entry));
    } else {
        file->second = MutatedCopy(file->second);
    }
    std::string packed;
    try {
        packed = archive.Pack();
    } catch (const Engine::ContentError&) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    if (packed.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
}

size_t MutateBundleOrInside(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    // The archive's own bytes are what its reader parses, and what is inside is what it hands on.
    return seed % 2 == 0 ? MutateInsideBundle(data, size, maxSize, seed)
                         : LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace Taviolo::Fuzz
