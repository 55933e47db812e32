#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/content_hash.h"

namespace Engine {

/// The bundles of one content version, with their hashes and what they need of each other.
class BundleManifest final : public Asset {
public:
    /// Its name within a manifest bundle.
    static constexpr std::string_view ASSET_NAME = "BundleManifest";
    static constexpr std::string_view FILE_NAME = "BundleManifest.manifest";

    /// Throws `ContentError` for a damaged text.
    static Ref<BundleManifest> FromJson(std::string_view json);
    std::string ToJson() const;

    void Add(const std::string& name, ContentHash hash, std::vector<std::string> directDependencies = {});

    std::vector<std::string> AllBundles() const;
    /// No hash for an unknown name.
    ContentHash HashOf(std::string_view name) const;
    /// Direct or not, each once, and never the bundle itself.
    std::vector<std::string> AllDependencies(std::string_view name) const;

private:
    struct Entry {
        ContentHash Hash;
        std::vector<std::string> Dependencies;
    };

    std::map<std::string, Entry, std::less<>> _bundles;
};

}  // namespace Engine
