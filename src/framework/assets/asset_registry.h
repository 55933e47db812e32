#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/assets/asset_collection.h"
#include "framework/assets/asset_getter.h"

namespace Tessark {

class AssetManager;
class IAsyncRequest;

/// Loads any number of assets for one owner, and gives them all back at once. Every owner gets its own.
class AssetRegistry final : public Object, public IAssetGetter, public Loggable<LogCategory::Asset> {
public:
    void GetAsset(std::string_view assetId, bool persistent, AssetLoaded finished) override;
    void GetAssets(const std::vector<std::string>& assetIds, AssetCollectionLoaded finished);
    bool HasActiveRequest() const { return !_activeRequests.empty(); }

    /// Gives every asset back and aborts what is pending. The registry can be used again.
    void Unload();
    bool UnloadHandle(const Ref<AssetHandle>& handle);

private:
    Inject<AssetManager> _assetManager{this};
    /// By a number that counts the requests. The operations own them.
    std::map<int, Weak<IAsyncRequest>> _activeRequests;
    int _requestCount = 0;
    std::vector<Ref<AssetHandle>> _loadedAssets;
};

}  // namespace Tessark
