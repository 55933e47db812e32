#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/asset_handle.h"
#include "framework/logging/log.h"

namespace Tessark {

/// A pool of handles by asset id. An id that was asked for several times has that many handles.
class AssetCollection final : public Object, public Loggable<LogCategory::Asset> {
public:
    explicit AssetCollection(std::vector<Ref<AssetHandle>> handles);

    int NumAssets() const { return static_cast<int>(_handles.size()); }
    const std::vector<Ref<AssetHandle>>& GetAssetHandles() const { return _handles; }

    /// Takes a free handle out of the pool; null when none is free.
    Ref<AssetHandle> Get(std::string_view assetId, bool logError = true);
    void Return(const Ref<AssetHandle>& handle);
    /// The id's first handle, free or not.
    Ref<AssetHandle> GetUnpooledHandle(std::string_view assetId) const;

private:
    std::vector<Ref<AssetHandle>> _handles;
    std::map<std::string, std::vector<Ref<AssetHandle>>, std::less<>> _available;
    std::vector<Ref<AssetHandle>> _inUse;
};

using AssetCollectionLoaded = Callback<void(const Ref<AssetCollection>& collection)>;

}  // namespace Tessark
