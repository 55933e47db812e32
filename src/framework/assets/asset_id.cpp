/*
 * Splits asset ids into bundle and asset name and caches the results. Returned references stay
 * valid as the cache grows, since map entries do not move.
 */
#include "framework/assets/asset_id.h"

#include "engine/core/strings.h"

namespace Tessark {

const AssetId& AssetIdCache::GetAssetId(std::string_view id) {
    if (const auto cached = _cachedAssetIds.find(id); cached != _cachedAssetIds.end()) {
        return cached->second;
    }
    return _cachedAssetIds.emplace(id, ParseAssetId(id)).first->second;
}

AssetId AssetIdCache::ParseAssetId(std::string_view id) {
    const std::vector<std::string> names = Strings::Split(id, '/');
    // "a/b" gives both names; "a/b/c" keeps only its Id.
    if (names.size() != 2 || names[0].empty() || names[1].empty()) {
        return {std::string(id)};
    }
    return {std::string(id), names[0], names[1]};
}

}  // namespace Tessark
