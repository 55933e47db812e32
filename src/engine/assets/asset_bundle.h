#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_archive.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/async_operation.h"

namespace Engine {

/// An open bundle. Its assets are made when first asked for, and then shared. A template loads as a dormant
/// `SceneObject`, to be cloned; everything else as an `Asset`. An unloaded bundle tests null.
///
/// To open one from a URL: `BundleCache::Open`, or else download it and `BundleCache::Store` the bytes.
class AssetBundle final : public Object {
public:
    /// Throws `ContentError` when the bytes are damaged, or `crc` is not 0 and not their CRC-32.
    static Ref<AssetBundle> Open(std::string_view bytes, std::uint32_t crc = 0);
    static Ref<AssetBundle> Open(BundleArchive archive);
    /// The result is the bundle. A missing file gives none; a damaged one also logs why.
    static Ref<AsyncOperation> OpenFileAsync(std::filesystem::path path);

    /// The open bundle of that name that was opened last.
    static Ref<AssetBundle> Find(std::string_view name);
    static void UnloadAll(bool destroyLoadedObjects);
    /// Frees the templates that outlived their bundles, once nothing refers to them.
    static void FreeUnusedTemplates();

    explicit AssetBundle(BundleArchive archive);

    const std::string& Name() const { return _archive.Name; }
    const BundleArchive& Archive() const { return _archive; }
    /// Scenes are not among them.
    std::vector<std::string> AssetNames() const;
    /// For `SceneLoader`.
    std::vector<std::string> ScenePaths() const;

    /// Names match in any case. Null when there is no such asset; throws `ContentError` for a damaged one.
    Ref<Object> LoadAsset(std::string_view name);
    template <class T>
    Ref<T> LoadAsset(std::string_view name) {
        return Cast<T>(LoadAsset(name));
    }
    /// The result is the asset. A damaged one logs why and gives none.
    Ref<AsyncOperation> LoadAssetAsync(std::string name);

    /// The file behind an asset or a scene; null when there is none.
    const BundleArchive::File* FindFile(std::string_view assetName) const;

    /// Objects that are kept live on for as long as something refers to them.
    void Unload(bool destroyLoadedObjects);

private:
    BundleArchive _archive;
    // By the asset's name in lower case.
    std::map<std::string, const BundleArchive::File*> _files;
    std::map<std::string, Ref<Object>> _loaded;
    std::set<std::string> _loading;
};

}  // namespace Engine
