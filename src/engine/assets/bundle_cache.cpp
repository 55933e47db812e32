#include "engine/assets/bundle_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/content_error.h"
#include "engine/core/app_static.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/scene/loader_thread.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

AppStatic<std::optional<BundleCache>> s_default;

/// The folder of the copies of the bundle of that name.
std::string FolderNameOf(std::string_view bundleName) {
    return Encoding::PercentEncode(bundleName) + ".bundle";
}

/// Whether `path` is `folder` or lies below it.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    const auto [folderStep, pathStep] = std::ranges::mismatch(folder, path);
    return folderStep == folder.end();
}

/// On the loader thread: deletes what the cache has forgotten. What cannot be deleted is found again by the
/// next start's walk.
void DeleteAll(const std::vector<fs::path>& paths) {
    for (const fs::path& path : paths) {
        try {
            Files::Delete(path);
        } catch (const FileError&) {
        }
    }
}

/// What the loader thread makes of a copy: read or written, and unpacked.
struct Loaded {
    UnpackedBundle unpacked;
    /// Why the copy could not be written; empty when it was, or was not to be.
    std::string writeError;
};

/// On the main thread: the bundle, or null and why there is none.
std::pair<Ref<AssetBundle>, std::string> OpenUnpacked(UnpackedBundle& unpacked) {
    if (!unpacked.Archive) {
        return {nullptr, unpacked.Damage.empty() ? "there is no copy" : unpacked.Damage};
    }
    try {
        return {AssetBundle::Open(std::move(*unpacked.Archive)), ""};
    } catch (const ContentError& error) {
        return {nullptr, error.what()};
    }
}

}  // namespace

BundleCache& BundleCache::Default() {
    if (!*s_default) {
        s_default->emplace(Folders::Cache() / "bundles");
    }
    return **s_default;
}

BundleCache::BundleCache(fs::path folder) : _folder(std::move(folder)) {
    // A file in the folder's place would be in the way of every copy stored, and every start would download
    // them in vain. A link there leads to a folder that is not the cache's, whose files it must never count
    // as copies and delete to make room: the link goes, and the cache begins again in a folder of its own.
    std::error_code error;
    const fs::file_status status = fs::symlink_status(_folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        LogError(_folder.string() + " is no folder, and is deleted");
        try {
            Files::Delete(_folder);
        } catch (const FileError& failure) {
            LogError(failure.what());
        }
    }
    // A write that a crash cut off left its temporary file: no copy, and only in the way of those kept.
    std::vector<fs::path> cut;
    // A copy written ahead of now (a clock set back since, or a date set by hand) was last used no later than
    // now: taken as it stands, it would outlast every copy used from here on.
    const fs::file_time_type now = fs::file_time_type::clock::now();
    for (Files::FoundFile& found : Files::Walk(_folder)) {
        if (!IsOwnShape(found.Path)) {
            continue;
        }
        if (Files::IsCutWrite(found.Path)) {
            cut.push_back(std::move(found.Path));
        } else {
            _copies.emplace(std::move(found.Path), Copy{found.Bytes, std::min(found.LastWritten, now)});
        }
    }
    if (!cut.empty()) {
        LoaderThread::Run([cut = std::move(cut)] { DeleteAll(cut); });
    }
}

// A copy is kept as "NAME.bundle/HASH", and a write under way beside it; anything else is none of the
// cache's.
bool BundleCache::IsOwnShape(const fs::path& path) const {
    const fs::path relative = path.lexically_relative(_folder);
    const auto steps = std::distance(relative.begin(), relative.end());
    constexpr std::ptrdiff_t FOLDER_AND_FILE = 2;
    return steps == FOLDER_AND_FILE && relative.begin()->extension() == ".bundle" &&
           (Files::IsCutWrite(path) || ContentHash::Parse(path.filename().string()).has_value());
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

void BundleCache::Open(std::string_view url, ContentHash hash, std::uint32_t crc, Opened done) {
    const fs::path path = FolderOf(url) / hash.ToString();
    const auto copy = _copies.find(path);
    const bool isKnown = copy != _copies.end();
    const fs::file_time_type now = fs::file_time_type::clock::now();
    if (isKnown) {
        copy->second.LastUsed = now;
    }
    const auto read = [path, crc, isKnown, now] {
        if (!isKnown) {
            return UnpackedBundle{};
        }
        const std::optional<std::string> bytes = Files::TryRead(path, BundleArchive::MAX_FILE_BYTES);
        UnpackedBundle unpacked = bytes ? UnpackedBundle::Of(*bytes, crc) : UnpackedBundle{};
        if (unpacked.Archive) {
            Files::SetLastWritten(path, now);
        }
        return unpacked;
    };
    const std::weak_ptr<BundleCache*> cache = _self;
    const auto open = [cache, path, url = std::string(url), done](UnpackedBundle unpacked) {
        const bool isRead = unpacked.Archive || !unpacked.Damage.empty();
        auto [bundle, why] = OpenUnpacked(unpacked);
        const std::shared_ptr<BundleCache*> self = cache.lock();
        if (!bundle && self) {
            if (isRead) {
                LogWarning(fmt::format("Dropping the cached copy of {}: {}", url, why));
                (*self)->Delete(path);
            } else {
                // Deleted from outside since the walk, as a system that clears caches does.
                (*self)->Forget(path);
            }
        }
        done(bundle);
    };
    LoaderThread::Run<UnpackedBundle>(read, {Unowned, open});
}

void BundleCache::Store(std::string_view url, ContentHash hash, std::uint32_t crc, std::string bytes,
                        Stored done) {
    const std::uint64_t size = bytes.size();
    const bool isKept = hash.IsValid() && size <= _maxBytes;
    const fs::path path = FolderOf(url) / hash.ToString();
    std::string refusal;
    std::vector<fs::path> dropped;
    if (isKept) {
        Forget(path);
        dropped = MakeRoom(size);
        dropped.push_back(path);
        _storingBytes += size;
    } else if (hash.IsValid()) {
        refusal = FileError(std::make_error_code(std::errc::no_space_on_device), "write", path).what();
    }
    // The copies dropped go first, even when the new one proves damaged: the room they leave stays free.
    const auto write = [bytes = std::move(bytes), crc, path, dropped, isKept] {
        DeleteAll(dropped);
        Loaded loaded{.unpacked = UnpackedBundle::Of(bytes, crc)};
        if (isKept && loaded.unpacked.Archive) {
            try {
                Files::Write(path, bytes);
            } catch (const FileError& error) {
                loaded.writeError = error.what();
            }
        }
        return loaded;
    };
    const std::weak_ptr<BundleCache*> cache = _self;
    const auto open = [cache, path, size, isKept, refusal, done](Loaded loaded) {
        const bool isWritten = isKept && loaded.unpacked.Archive && loaded.writeError.empty();
        if (const std::shared_ptr<BundleCache*> self = cache.lock(); self && isKept) {
            (*self)->_storingBytes -= size;
            if (isWritten) {
                (*self)->_copies.insert_or_assign(path, Copy{size, fs::file_time_type::clock::now()});
            }
        }
        auto [bundle, why] = OpenUnpacked(loaded.unpacked);
        // A bundle that the cache could not keep is not used: the next start would have to download it again.
        const std::string& failure = !refusal.empty() ? refusal : loaded.writeError;
        if (bundle && !failure.empty()) {
            bundle->Unload(true);
            bundle = nullptr;
            why = failure;
        }
        done(bundle, bundle ? "" : why);
    };
    LoaderThread::Run<Loaded>(std::move(write), {Unowned, open});
}

void BundleCache::Remove(std::string_view url) {
    Delete(FolderOf(url));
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

void BundleCache::Delete(const fs::path& path) {
    Forget(path);
    LoaderThread::Run([path] { DeleteAll({path}); });
}

void BundleCache::Forget(const fs::path& path) {
    std::erase_if(_copies, [&](const auto& copy) { return IsWithin(copy.first, path); });
}

bool BundleCache::CanKeep(std::string_view bundleName) {
    return Files::IsNameThatFits(FolderNameOf(bundleName));
}

// The name comes from a server. Escaped and with its suffix, it is always one plain step below the folder.
fs::path BundleCache::FolderOf(std::string_view url) const {
    url = url.substr(0, url.find('?'));
    return _folder / FolderNameOf(url.substr(url.rfind('/') + 1));
}

std::vector<fs::path> BundleCache::MakeRoom(std::uint64_t bytes) {
    std::vector<decltype(_copies)::iterator> copies;
    copies.reserve(_copies.size());
    for (auto copy = _copies.begin(); copy != _copies.end(); ++copy) {
        copies.push_back(copy);
    }
    std::ranges::stable_sort(copies, std::greater{}, [](const auto& copy) { return copy->second.LastUsed; });
    std::vector<fs::path> dropped;
    bytes += _storingBytes;
    for (const auto& copy : copies) {
        bytes += copy->second.Bytes;
        if (bytes > _maxBytes) {
            dropped.push_back(copy->first);
            _copies.erase(copy);
        }
    }
    return dropped;
}

}  // namespace Engine
