#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "framework/tessark.h"

namespace Tessark {

/// Remembers which bundles were asked for, so that a developer can list them in a data asset of this class.
class AssetBundleTracker final : public Asset {
public:
    static void BundleRequested(const std::string& bundleName);
    static int NumBundlesTracked();
    static const std::set<std::string>& GetTrackedBundles();
    static void ClearTrackedBundles();

    SERIALIZED(std::vector<std::string>, TrackedBundles);
};

}  // namespace Tessark
