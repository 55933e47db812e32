/*
 * Turns the JSON text of a content version into a map from bundle name to hash and direct
 * dependencies, and back. `Add` checks nothing, so the checks on hashes and names stand in
 * `FromJson`, ahead of it. The queries only read the map, and indirect dependencies are worked out
 * on each call rather than stored.
 */
#include "engine/assets/bundle_manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/bundle_cache.h"
#include "engine/assets/content_error.h"
#include "engine/core/json_text.h"

namespace Engine {

Ref<BundleManifest> BundleManifest::FromJson(std::string_view json) {
    Ref<BundleManifest> manifest = New<BundleManifest>();
    try {
        const nlohmann::json document = JsonText::Parse(json);
        for (const auto& [name, entry] : document.at("bundles").items()) {
            const std::optional<ContentHash> hash = ContentHash::Parse(entry.at("hash").get<std::string>());
            if (!hash) {
                throw ContentError("The manifest has a damaged hash for " + name);
            }
            if (!BundleCache::CanKeep(name)) {
                throw ContentError("The manifest names a bundle too long to keep: " + name.substr(0, 64));
            }
            manifest->Add(name, *hash, entry.at("dependencies").get<std::vector<std::string>>());
        }
    } catch (const nlohmann::json::exception& error) {
        // A missing key or a value of the wrong type ends up here, so that callers meet one type
        // of error. The two errors thrown above are no JSON exceptions and pass through as they
        // are.
        throw ContentError(std::string("The manifest is damaged: ") + error.what());
    }
    return manifest;
}

std::string BundleManifest::ToJson() const {
    nlohmann::json bundles = nlohmann::json::object();
    for (const auto& [name, entry] : _bundles) {
        bundles[name] = {{"hash", entry.Hash.ToString()}, {"dependencies", entry.Dependencies}};
    }
    return nlohmann::json{{"bundles", bundles}}.dump();
}

void BundleManifest::Add(const std::string& name, ContentHash hash,
                         std::vector<std::string> directDependencies) {
    _bundles[name] = {hash, std::move(directDependencies)};
}

std::vector<std::string> BundleManifest::AllBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _bundles) {
        names.push_back(name);
    }
    return names;
}

ContentHash BundleManifest::HashOf(std::string_view name) const {
    const auto found = _bundles.find(name);
    return found != _bundles.end() ? found->second.Hash : ContentHash{};
}

std::vector<std::string> BundleManifest::AllDependencies(std::string_view name) const {
    // The list is both the queue and the record of what was seen, so a cycle comes to an end. If A
    // needs B and C, and B needs C and A, it grows to A, B, C and no further, and the result is B,
    // C.
    std::vector<std::string> reached{std::string(name)};
    // By index, because an append below may move the list's storage.
    for (std::size_t index = 0; index < reached.size(); ++index) {
        const auto found = _bundles.find(reached[index]);
        // A dependency that the manifest does not list stays in the result but leads no further.
        if (found == _bundles.end()) {
            continue;
        }
        for (const std::string& dependency : found->second.Dependencies) {
            if (std::ranges::find(reached, dependency) == reached.end()) {
                reached.push_back(dependency);
            }
        }
    }
    reached.erase(reached.begin());
    return reached;
}

}  // namespace Engine
