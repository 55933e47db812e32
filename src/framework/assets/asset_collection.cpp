/*
 * Lends out loaded handles by asset id and takes them back, moving each between a free list and
 * the list in use. The full list stays unchanged throughout, so counting, lookup and unloading
 * also cover handles that are lent out.
 */
#include "framework/assets/asset_collection.h"

#include "engine/core/lists.h"

namespace Tessark {

AssetCollection::AssetCollection(std::vector<Ref<AssetHandle>> handles) : _handles(std::move(handles)) {
    for (const Ref<AssetHandle>& handle : _handles) {
        _available[handle->GetAssetId().Id].push_back(handle);
    }
    // Each handle is in use at most once, so this capacity suffices.
    _inUse.reserve(_handles.size());
}

Ref<AssetHandle> AssetCollection::Get(std::string_view assetId, bool logError) {
    const auto free = _available.find(assetId);
    // A list emptied by earlier calls stays in the map, hence the second test.
    if (free == _available.end() || free->second.empty()) {
        if (logError) {
            LogError("Asset [{0}] tapped out of pool", assetId);
        }
        return nullptr;
    }
    _inUse.push_back(free->second.back());
    free->second.pop_back();
    return _inUse.back();
}

void AssetCollection::Return(const Ref<AssetHandle>& handle) {
    const Ref<AssetHandle> returned = handle;
    // A second return of the same handle fails here, which keeps it from entering the free list
    // twice and reaching two takers.
    if (!Lists::Remove(_inUse, returned)) {
        LogError("Returned asset handle not managed by this pool");
        return;
    }
    _available[returned->GetAssetId().Id].push_back(returned);
}

Ref<AssetHandle> AssetCollection::GetUnpooledHandle(std::string_view assetId) const {
    return Lists::FindOrDefault(
        _handles, [assetId](const Ref<AssetHandle>& handle) { return handle->GetAssetId().Id == assetId; });
}

}  // namespace Tessark
