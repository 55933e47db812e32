/*
 * Registers the asset services with the container, and settles which loader and downloader stand
 * behind the interfaces that `AssetManager` injects.
 */
#include "framework/assets_installer.h"

#include "engine/di/container.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/bundles/bundled_asset_downloader.h"
#include "framework/bundles/bundled_asset_loader.h"

namespace Tessark {

void InstallAssets(Container& container) {
    container.Bind<BundleManager>();
    container.Bind<AAssetLoader, BundledAssetLoader>();
    container.Bind<IAssetDownloader, BundledAssetDownloader>();
    container.Bind<AssetManager>();
    // Transient, so each owner gets its own registry and its `Unload` cannot give back what
    // another owner still uses.
    container.Bind<AssetRegistry>().Transient();
    container.Bind<SingleAssetRegistry>().Transient();
    container.Bind<AssetIdCache>();
}

}  // namespace Tessark
