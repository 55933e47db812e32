#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>

#include "engine/assets/content_hash.h"
#include "engine/core/ref.h"

namespace Engine {

class AssetBundle;

/// Downloaded bundles on disk, by name and hash. A bundle is named by the last step of its URL, so a copy
/// serves every content version that has the same hash; a plain name does for a URL. The cache walks its
/// folder once, when it is made, and from then on keeps the size and last use of every copy in memory, so
/// that a bundle that arrives in a frame costs no walk of the disk.
class BundleCache {
public:
    /// The app's cache, in its cache folder.
    static BundleCache& Default();

    explicit BundleCache(std::filesystem::path folder);

    /// Whether the cache can be used; a test can hold it back.
    bool IsReady() const { return _isReady; }
    void SetReady(bool isReady) { _isReady = isReady; }

    /// Storing beyond this drops the copies that were used longest ago.
    std::uint64_t MaxBytes() const { return _maxBytes; }
    void SetMaxBytes(std::uint64_t maxBytes) { _maxBytes = maxBytes; }
    std::uint64_t UsedBytes() const;

    bool Contains(std::string_view url, ContentHash hash) const;
    /// Null when there is no copy. A damaged copy, or one that fails a `crc` other than 0, is dropped.
    Ref<AssetBundle> Open(std::string_view url, ContentHash hash, std::uint32_t crc = 0);
    /// Does nothing without a valid hash. Throws `FileError`, which tells a full disk apart.
    void Store(std::string_view url, ContentHash hash, std::string_view bytes);

    /// Drops every version of one bundle, and says whether all are gone.
    bool Remove(std::string_view url);
    /// Drops every version of one bundle but this one.
    void RemoveOthers(std::string_view url, ContentHash kept);
    void Clear();

private:
    struct Copy {
        std::uint64_t Bytes = 0;
        std::filesystem::file_time_type LastUsed;
    };

    std::filesystem::path FolderOf(std::string_view url) const;
    void MakeRoom(std::uint64_t bytes);
    /// Deletes one copy, or a bundle's folder, and forgets what went.
    bool Delete(const std::filesystem::path& path);

    std::filesystem::path _folder;
    /// Every file below the folder, by path: what the walk found and what was stored since.
    std::map<std::filesystem::path, Copy> _copies;
    std::uint64_t _maxBytes = UINT64_MAX;
    bool _isReady = true;
};

}  // namespace Engine
