#pragma once

#include <string_view>

#include "framework/assets/asset_handle.h"

namespace Tessark {

/// Loads assets on behalf of one owner, and keeps them until that owner unloads them.
class IAssetGetter {
public:
    virtual ~IAssetGetter() = default;

    /// `finished` runs on a later tick, also after a failure, but not once the load has been unloaded.
    virtual void GetAsset(std::string_view assetId, bool persistent, AssetLoaded finished) = 0;
};

}  // namespace Tessark
