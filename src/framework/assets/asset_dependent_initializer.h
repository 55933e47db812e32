#pragma once

#include "framework/tessark.h"

namespace Tessark {

/// Starts, releases and reloads the services whose assets come from bundles, around each change of manifest.
class IAssetDependentInitializer {
public:
    virtual ~IAssetDependentInitializer() = default;

    virtual bool IsInitialized() const = 0;

    /// True from `ReleaseAssets` until the next `LoadAssets`.
    virtual bool HasReleasedAssets() const = 0;

    virtual void LoadAssets(Action finished) = 0;
    virtual void ReleaseAssets() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Tessark
