/*
 * Reads named groups of asset ids from JSON and finds a group by scanning for its key.
 */
#include "framework/bundles/asset_manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace Tessark {

AssetManifest AssetManifest::FromJson(std::string_view json) {
    AssetManifest manifest;
    for (const nlohmann::json& group :
         Engine::JsonText::Parse(json).value("asset_groups", nlohmann::json::array())) {
        manifest.AssetGroups.push_back(
            {group.value("Key", ""), group.value("AssetIds", std::vector<std::string>())});
    }
    return manifest;
}

// The first of several equal keys wins. The pointer leads into AssetGroups and goes stale when
// that list changes.
const std::vector<std::string>* AssetManifest::GetAssets(std::string_view groupKey) const {
    const auto group = std::ranges::find(AssetGroups, groupKey, &AssetGroup::Key);
    return group != AssetGroups.end() ? &group->AssetIds : nullptr;
}

}  // namespace Tessark
