#pragma once

#include "framework/assets/asset_id.h"

namespace Engine {
class Scene;
}

namespace Tessark {

/// Holds one loaded asset or scene until it is given back. For a template it holds an instance of its own. A
/// load that failed gives a handle that is not valid.
class AssetHandle final : public Object {
public:
    /// For the loader.
    struct Factory {
        /// The instance of a template goes into `place` when one is given, else into the active scene.
        static Ref<AssetHandle> CreateAsset(AssetId assetId, const Ref<Object>& asset, bool persistent,
                                            const Ref<Scene>& place = nullptr);
        /// Leaves the active scene as it is: a load that ends while others are under way must not steer where
        /// their objects go. The taker of the scene makes it active when what it makes belongs there.
        static Ref<AssetHandle> CreateScene(AssetId assetId, const Ref<Scene>& scene);
        static void Destroy(AssetHandle& handle);
        static void UnloadScene(const Ref<Scene>& scene);
    };

    explicit AssetHandle(AssetId assetId);
    ~AssetHandle() override;

    /// How many handles of each asset are alive, so that a leak check can say which asset is held.
    static std::map<std::string, int> LiveCountsByAsset();

    const AssetId& GetAssetId() const { return _assetId; }
    /// A persistent asset stays loaded without holding its bundle open.
    bool Persistent() const { return _persistent; }
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsValid() const { return _asset || _scene; }

    /// Null when the asset is no `T`, and once the handle has been given back.
    template <class T = Object>
    Ref<T> GetAsset() const {
        return Cast<T>(_asset);
    }

    const Ref<Scene>& GetScene() const { return _scene; }

private:
    AssetId _assetId;
    bool _persistent = false;
    bool _isDestroyed = false;
    Ref<Object> _asset;
    Ref<Scene> _scene;
};

using AssetLoaded = Callback<void(const Ref<AssetHandle>& handle)>;

}  // namespace Tessark
