#pragma once

#include "framework/tessark.h"

namespace Tessark {

/// A service whose assets come from bundles, and so are released and loaded again when the manifest changes.
class IAssetDependentLifecycleObject {
public:
    virtual ~IAssetDependentLifecycleObject() = default;

    virtual void Initialize(Action finished) = 0;
    virtual void Shutdown() = 0;
    virtual void LoadAssets(Action finished) = 0;
    virtual void ReleaseAssets() = 0;
};

}  // namespace Tessark
