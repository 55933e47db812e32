/*
 * Fetches the asset manifest through the registry and serves its lists of ids by group. Callers
 * wait for the callback of LoadManifest, then read the lists until Shutdown.
 */
#include "tools/preview/asset_manifest_controller.h"

#include "engine/assets/text_asset.h"
#include "framework/assets/asset_registry.h"

namespace Tessark::Vossel {

void AssetManifestController::LoadManifest(Action finished) {
    _assetRegistry->GetAsset(
        ASSET_MANIFEST_ID, false,
        {this, [this, finished](const Ref<AssetHandle>& handle) { ManifestLoaded(handle, finished); }});
}

void AssetManifestController::ManifestLoaded(const Ref<AssetHandle>& handle, const Action& finished) {
    const Ref<TextAsset> text = handle ? handle->GetAsset<TextAsset>() : nullptr;
    if (!text) {
        LogError("The asset manifest [{0}] could not be loaded; there is nothing to browse.",
                 ASSET_MANIFEST_ID);
        // An empty manifest still counts as loaded, so IsLoaded is true after a failure too.
        _assetManifest.emplace();
    } else {
        try {
            _assetManifest = AssetManifest::FromJson(text->Text());
        } catch (const std::exception& error) {
            LogError("The asset manifest [{0}] could not be read; there is nothing to browse. {1}",
                     ASSET_MANIFEST_ID, error.what());
            _assetManifest.emplace();
        }
    }
    // Runs last, with the manifest already set, and outside the try, so that its own exceptions
    // are not logged as an unreadable manifest.
    finished();
}

void AssetManifestController::Shutdown() {
    // Ends the references that the getters gave out.
    _assetManifest.reset();
    _assetRegistry->Unload();
}

const std::vector<std::string>& AssetManifestController::GetAssets(const char* groupKey) const {
    // Static, so that the returned reference stays valid.
    static const std::vector<std::string> NONE;
    const std::vector<std::string>* assetIds = _assetManifest ? _assetManifest->GetAssets(groupKey) : nullptr;
    return assetIds != nullptr ? *assetIds : NONE;
}

}  // namespace Tessark::Vossel
