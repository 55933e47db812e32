#pragma once

#include "engine/scene/scene.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/async_operation.h"

namespace Tessark {

/// One pending load. It stays the same object when the load falls back from a bundle to the built-in
/// resources. It remembers the scene that was active when it was asked for: the instance of a template lands
/// there, whatever scene another load has made active meanwhile.
class AssetLoadRequest final : public Object, public IAsyncRequest {
public:
    AssetLoadRequest(AssetId assetId, bool persistent, AssetLoaded finished)
        : _assetId(std::move(assetId)),
          _persistent(persistent),
          _finished(std::move(finished)),
          _place(Scene::Active()) {}

    const AssetId& GetAssetId() const { return _assetId; }
    bool Persistent() const { return _persistent; }
    /// The scene active when the load was asked for, while it is still loaded; else none.
    Ref<Scene> Place() const {
        const Ref<Scene> place = _place.Lock();
        return place && place->IsLoaded() ? place : nullptr;
    }

    void SetCurrentRequest(const Ref<IAsyncRequest>& request) { _currentRequest = request; }
    bool IsDone() const override { return !_currentRequest || _currentRequest->IsDone(); }

    void Abort(Action aborted = nullptr) override {
        if (_currentRequest) {
            _currentRequest->Abort(std::move(aborted));
        }
    }

    void Finish(const Ref<AssetHandle>& handle) { _finished.CallOnce(handle); }
    void Shutdown() { _finished = nullptr; }

private:
    AssetId _assetId;
    bool _persistent;
    AssetLoaded _finished;
    Weak<IAsyncRequest> _currentRequest;
    Weak<Scene> _place;
};

}  // namespace Tessark
