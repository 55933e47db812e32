#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_hash.h"
#include "engine/core/callback.h"
#include "engine/core/ref.h"

namespace Engine {

class AssetBundle;

/// Downloaded bundles on disk, by name and hash. A bundle is named by the last step of its URL, so a copy
/// serves every content version that has the same hash; a plain name does for a URL. The cache walks its
/// folder once, when it is made, and from then on keeps the size and last use of every copy in memory. It
/// reads, unpacks, writes and deletes its copies on the loader thread, so that a bundle that arrives in a
/// frame costs the main thread no call to the disk; what it says of its copies is what it has been told to
/// do, though the loader thread may not have done it yet. It counts, trims and deletes only files of its own
/// making, in folders of its own, never through a link.
class BundleCache {
public:
    using Opened = Callback<void(Ref<AssetBundle>)>;
    /// The bundle, or null and why.
    using Stored = Callback<void(Ref<AssetBundle>, std::string)>;

    /// The app's cache, in its cache folder.
    static BundleCache& Default();

    explicit BundleCache(std::filesystem::path folder);
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    /// Whether the cache can be used; a test can hold it back.
    bool IsReady() const { return _isReady; }
    void SetReady(bool isReady) { _isReady = isReady; }

    /// Storing beyond this drops the copies that were used longest ago.
    std::uint64_t MaxBytes() const { return _maxBytes; }
    void SetMaxBytes(std::uint64_t maxBytes) { _maxBytes = maxBytes; }
    std::uint64_t UsedBytes() const;

    bool Contains(std::string_view url, ContentHash hash) const;
    /// Opens the copy, and gives null to `done` on a later frame when there is none. A damaged copy, one that
    /// fails a `crc` other than 0, or one deleted from outside since the walk, is dropped.
    void Open(std::string_view url, ContentHash hash, std::uint32_t crc, Opened done);
    /// Opens downloaded `bytes`, which must match a `crc` other than 0, and with a valid hash keeps a copy of
    /// them. `done` gets the bundle on a later frame, or null and why: the bytes are damaged, or the cache
    /// has no room for them, as on a full disk.
    void Store(std::string_view url, ContentHash hash, std::uint32_t crc, std::string bytes, Stored done);

    /// Whether a bundle of this name can be kept: the folder of its copies is named after it, and no file
    /// system holds a longer name. A manifest that names one that cannot is a bad answer.
    static bool CanKeep(std::string_view bundleName);

    /// Drops every version of one bundle.
    void Remove(std::string_view url);
    /// Drops every version of one bundle but this one.
    void RemoveOthers(std::string_view url, ContentHash kept);
    void Clear();

private:
    struct Copy {
        std::uint64_t Bytes = 0;
        std::filesystem::file_time_type LastUsed;
    };

    std::filesystem::path FolderOf(std::string_view url) const;
    /// Whether a file that the walk found is of the shape of the cache's own files: it keeps and deletes no
    /// other.
    bool IsOwnShape(const std::filesystem::path& path) const;
    /// Forgets the copies used longest ago until `bytes` more fit beside those kept and those being stored,
    /// and gives their paths, for the loader thread to delete.
    std::vector<std::filesystem::path> MakeRoom(std::uint64_t bytes);
    /// Forgets one copy, or a bundle's folder, and gives the loader thread its deletion.
    void Delete(const std::filesystem::path& path);
    /// Forgets what lies at or below `path`.
    void Forget(const std::filesystem::path& path);

    std::filesystem::path _folder;
    /// Every file below the folder, by path: what the walk found and what was stored since.
    std::map<std::filesystem::path, Copy> _copies;
    /// The bytes of the copies on their way to the disk.
    std::uint64_t _storingBytes = 0;
    std::uint64_t _maxBytes = UINT64_MAX;
    bool _isReady = true;
    /// What the loader thread's reports find of the cache: nothing, once it has gone.
    std::shared_ptr<BundleCache*> _self = std::make_shared<BundleCache*>(this);
};

}  // namespace Engine
