#pragma once

#include "framework/assets/asset_getter.h"
#include "framework/logging/log.h"

namespace Tessark {

class AssetManager;
class IAsyncRequest;
class Procrastinator;

/// Holds at most one asset for its owner, and replaces it with the next one that is asked for. Asking for the
/// one that it holds loads nothing; asking again for one whose load failed loads it anew.
class SingleAssetRegistry final : public Object, public IAssetGetter, public Loggable<LogCategory::Asset> {
public:
    void GetAsset(std::string_view assetId, bool persistent, AssetLoaded finished) override;
    void Unload();

    bool IsLoaded(std::string_view assetId) const;
    Ref<Scene> GetScene() const;

    template <class T>
    Ref<T> GetLoadedAsset() const {
        return _loadedAsset ? _loadedAsset->GetAsset<T>() : nullptr;
    }

private:
    Inject<AssetManager> _assetManager{this};
    Inject<Procrastinator> _procrastinator{this};
    /// Owned by the operation that serves it.
    Weak<IAsyncRequest> _activeRequest;
    Ref<AssetHandle> _loadedAsset;
    AssetLoaded _delayedFinish;
};

}  // namespace Tessark
