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
    std::string bytes = file->second;
    const size_t room = bytes.size() * 2 + 64;
    bytes.resize(room);
    bytes.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), file->second.size(), room));
    file->second = std::move(bytes);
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

}  // namespace Taviolo::Fuzz
