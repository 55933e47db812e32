/*
 * Opens a bundle with all its dependencies in parallel and counts the answers. `OnUpdate` ends the
 * operation when the count is back at zero, and `Report` then hands the bundle, or null, to the
 * requester.
 */
#include "framework/bundles/open_bundle_operation.h"

#include "engine/core/lists.h"
#include "framework/bundles/asset_bundle_handle.h"

namespace Tessark {

void OpenBundleOperation::StartOperation(const Ref<AssetBundleHandle>& bundleHandle, bool silent,
                                         BundleOpened finished) {
    _bundleHandle = bundleHandle;
    _finished = std::move(finished);
    if (!_bundleHandle) {
        // The count stays at zero, so the next `OnUpdate` ends the operation as an error.
        return;
    }
    for (const Ref<AssetBundleHandle>& handle : _bundleHandle->WithDependencies()) {
        // Counted before the call, so an answer that comes at once still finds its own count to
        // take off.
        ++_numBundlesOpening;
        handle->Open({Weak{this}, [this] { --_numBundlesOpening; }}, silent);
    }
}

void OpenBundleOperation::Report() {
    if (!_wasAborted) {
        _finished(_wasError ? nullptr : _bundleHandle->Bundle());
    }
}

void OpenBundleOperation::Shutdown() {
    AAsyncOperation::Shutdown();
    _bundleHandle = nullptr;
    _finished = nullptr;
}

void OpenBundleOperation::OnUpdate() {
    if (_numBundlesOpening != 0) {
        return;
    }
    _isDone = true;
    if (!_bundleHandle || _wasAborted) {
        // One missing dependency fails the whole, even if the requested bundle itself is open.
        _wasError = true;
    } else if (!Lists::All(_bundleHandle->WithDependencies(),
                           [](const auto& handle) { return handle->Bundle(); })) {
        _wasError = true;
        _bundleHandle->CloseWithDependencies(true);
    }
}

void OpenBundleOperation::OnAbort() {
    if (_bundleHandle) {
        _bundleHandle->CloseWithDependencies(true);
    }
}

}  // namespace Tessark
