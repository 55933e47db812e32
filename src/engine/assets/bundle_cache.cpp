#include "engine/assets/bundle_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/content_error.h"
#include "engine/core/app_static.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct Copy {
    fs::path Path;
    std::uint64_t Bytes;
    fs::file_time_type LastUsed;
};

AppStatic<std::optional<BundleCache>> s_default;

std::vector<Copy> CopiesIn(const fs::path& folder) {
    std::vector<Copy> copies;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code fileError;
        const std::uint64_t bytes = entry->file_size(fileError);
        if (!fileError) {
            copies.push_back({entry->path(), bytes, entry->last_write_time(fileError)});
        }
    }
    return copies;
}

void MarkAsUsed(const fs::path& path) {
    std::error_code ignored;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
}

bool TryDelete(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

}  // namespace

BundleCache& BundleCache::Default() {
    if (!*s_default) {
        s_default->emplace(Folders::Cache() / "bundles");
    }
    return **s_default;
}

BundleCache::BundleCache(fs::path folder) : _folder(std::move(folder)) {}

std::uint64_t BundleCache::UsedBytes() const {
    std::uint64_t bytes = 0;
    for (const Copy& copy : CopiesIn(_folder)) {
        bytes += copy.Bytes;
    }
    return bytes;
}

bool BundleCache::Contains(std::string_view url, ContentHash hash) const {
    return Files::Exists(FolderOf(url) / hash.ToString());
}

Ref<AssetBundle> BundleCache::Open(std::string_view url, ContentHash hash, std::uint32_t crc) {
    const fs::path path = FolderOf(url) / hash.ToString();
    const std::optional<std::string> bytes = Files::TryRead(path);
    if (!bytes) {
        return nullptr;
    }
    try {
        MarkAsUsed(path);
        return AssetBundle::Open(*bytes, crc);
    } catch (const ContentError& error) {
        LogWarning(fmt::format("Dropping the cached copy of {}: {}", url, error.what()));
        TryDelete(path);
        return nullptr;
    }
}

void BundleCache::Store(std::string_view url, ContentHash hash, std::string_view bytes) {
    if (!hash.IsValid()) {
        return;
    }
    const fs::path path = FolderOf(url) / hash.ToString();
    if (bytes.size() > _maxBytes) {
        throw FileError(std::make_error_code(std::errc::no_space_on_device), "write", path);
    }
    TryDelete(path);
    MakeRoom(bytes.size());
    Files::Write(path, bytes);
    MarkAsUsed(path);
}

bool BundleCache::Remove(std::string_view url) {
    return TryDelete(FolderOf(url));
}

void BundleCache::RemoveOthers(std::string_view url, ContentHash kept) {
    for (const Copy& copy : CopiesIn(FolderOf(url))) {
        if (copy.Path.filename() != kept.ToString()) {
            TryDelete(copy.Path);
        }
    }
}

void BundleCache::Clear() {
    TryDelete(_folder);
}

// The name comes from a server. Escaped and with its suffix, it is always one plain step below the folder.
fs::path BundleCache::FolderOf(std::string_view url) const {
    url = url.substr(0, url.find('?'));
    return _folder / (Encoding::PercentEncode(url.substr(url.rfind('/') + 1)) + ".bundle");
}

void BundleCache::MakeRoom(std::uint64_t bytes) {
    std::vector<Copy> copies = CopiesIn(_folder);
    std::ranges::stable_sort(copies, std::greater{}, &Copy::LastUsed);
    for (const Copy& copy : copies) {
        bytes += copy.Bytes;
        if (bytes > _maxBytes) {
            TryDelete(copy.Path);
        }
    }
}

}  // namespace Engine
