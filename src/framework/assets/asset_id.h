#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/tessark.h"

namespace Tessark {

/// An asset's address: a bundle's name, a slash and the asset's name. Both names are empty for a malformed
/// one.
struct AssetId {
    std::string Id;
    std::string BundleName;
    std::string AssetName;

    const std::string& ToString() const { return Id; }
};

/// Parses each asset id once.
class AssetIdCache final : public Object {
public:
    const AssetId& GetAssetId(std::string_view id);

private:
    static AssetId ParseAssetId(std::string_view id);

    std::map<std::string, AssetId, std::less<>> _cachedAssetIds;
};

}  // namespace Tessark
