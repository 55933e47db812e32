#pragma once

#include "framework/assets/async_operation.h"

namespace Engine {
class AssetBundle;
}

namespace Tessark {

class AssetBundleHandle;

/// Receives the open bundle, or null.
using BundleOpened = Callback<void(const Ref<AssetBundle>& bundle)>;

/// Opens a bundle and its dependencies. After a failure or an abort it gives their references back itself.
class OpenBundleOperation final : public AAsyncOperation {
public:
    /// `bundleHandle` is null for a bundle that does not exist.
    void StartOperation(const Ref<AssetBundleHandle>& bundleHandle, bool silent, BundleOpened finished);
    /// Tells the requester the outcome, unless it has aborted.
    void Report();
    void Shutdown() override;

private:
    void OnUpdate() override;
    void OnAbort() override;

    Ref<AssetBundleHandle> _bundleHandle;
    BundleOpened _finished;
    int _numBundlesOpening = 0;
};

}  // namespace Tessark
