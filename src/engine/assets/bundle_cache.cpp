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

AppStatic<std::optional<BundleCache>> s_default;

/// Whether `path` is `folder` or lies below it.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    const auto [folderStep, pathStep] = std::ranges::mismatch(folder, path);
    return folderStep == folder.end();
}

fs::file_time_type MarkAsUsed(const fs::path& path) {
    const fs::file_time_type now = fs::file_time_type::clock::now();
    std::error_code ignored;
    fs::last_write_time(path, now, ignored);
    return now;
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

BundleCache::BundleCache(fs::path folder) : _folder(std::move(folder)) {
    for (Files::FoundFile& found : Files::Walk(_folder)) {
        _copies.emplace(std::move(found.Path), Copy{found.Bytes, found.LastWritten});
    }
}

std::uint64_t BundleCache::UsedBytes() const {
    std::uint64_t bytes = 0;
    for (const auto& [path, copy] : _copies) {
        bytes += copy.Bytes;
    }
    return bytes;
}

bool BundleCache::Contains(std::string_view url, ContentHash hash) const {
    return _copies.contains(FolderOf(url) / hash.ToString());
}

Ref<AssetBundle> BundleCache::Open(std::string_view url, ContentHash hash, std::uint32_t crc) {
    const fs::path path = FolderOf(url) / hash.ToString();
    const auto copy = _copies.find(path);
    if (copy == _copies.end()) {
        return nullptr;
    }
    const std::optional<std::string> bytes = Files::TryRead(path);
    if (!bytes) {
        // Deleted from outside since the walk, as a system that clears caches does.
        _copies.erase(copy);
        return nullptr;
    }
    try {
        copy->second.LastUsed = MarkAsUsed(path);
        return AssetBundle::Open(*bytes, crc);
    } catch (const ContentError& error) {
        LogWarning(fmt::format("Dropping the cached copy of {}: {}", url, error.what()));
        Delete(path);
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
    Delete(path);
    MakeRoom(bytes.size());
    Files::Write(path, bytes);
    _copies.insert_or_assign(path, Copy{bytes.size(), MarkAsUsed(path)});
}

bool BundleCache::Remove(std::string_view url) {
    return Delete(FolderOf(url));
}

void BundleCache::RemoveOthers(std::string_view url, ContentHash kept) {
    const fs::path folder = FolderOf(url);
    const std::string keptName = kept.ToString();
    std::vector<fs::path> others;
    for (const auto& [path, copy] : _copies) {
        if (IsWithin(path, folder) && path.filename() != keptName) {
            others.push_back(path);
        }
    }
    for (const fs::path& path : others) {
        Delete(path);
    }
}

void BundleCache::Clear() {
    Delete(_folder);
}

bool BundleCache::Delete(const fs::path& path) {
    const bool isDeleted = TryDelete(path);
    std::erase_if(_copies, [&](const auto& copy) {
        return IsWithin(copy.first, path) && (isDeleted || !Files::Exists(copy.first));
    });
    return isDeleted;
}

// The name comes from a server. Escaped and with its suffix, it is always one plain step below the folder.
fs::path BundleCache::FolderOf(std::string_view url) const {
    url = url.substr(0, url.find('?'));
    return _folder / (Encoding::PercentEncode(url.substr(url.rfind('/') + 1)) + ".bundle");
}

void BundleCache::MakeRoom(std::uint64_t bytes) {
    std::vector<decltype(_copies)::iterator> copies;
    copies.reserve(_copies.size());
    for (auto copy = _copies.begin(); copy != _copies.end(); ++copy) {
        copies.push_back(copy);
    }
    std::ranges::stable_sort(copies, std::greater{}, [](const auto& copy) { return copy->second.LastUsed; });
    // Deleting one copy leaves the others where they are in the map.
    for (const auto& copy : copies) {
        bytes += copy->second.Bytes;
        if (bytes > _maxBytes) {
            Delete(fs::path(copy->first));
        }
    }
}

}  // namespace Engine
