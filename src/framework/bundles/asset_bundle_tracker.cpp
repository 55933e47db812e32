/*
 * Collects requested bundle names in one shared, sorted set, where a repeated request changes
 * nothing until the set is cleared.
 */
#include "framework/bundles/asset_bundle_tracker.h"

namespace Tessark {

REGISTER_TYPE(AssetBundleTracker);

namespace {

AppStatic<std::set<std::string>> s_trackedBundles;

}  // namespace

void AssetBundleTracker::BundleRequested(const std::string& bundleName) {
    s_trackedBundles->insert(bundleName);
}

int AssetBundleTracker::NumBundlesTracked() {
    return static_cast<int>(s_trackedBundles->size());
}

const std::set<std::string>& AssetBundleTracker::GetTrackedBundles() {
    // This is the live set, so later requests and a clear show through the reference.
    return *s_trackedBundles;
}

void AssetBundleTracker::ClearTrackedBundles() {
    s_trackedBundles->clear();
}

}  // namespace Tessark
