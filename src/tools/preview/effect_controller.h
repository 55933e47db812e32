#pragma once

#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_controller.h"

namespace Tessark {
class AssetHandle;
class AssetIdCache;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::Vossel {

class AssetManifestController;
class EffectView;
class EffectVisualPlayer;

/// The effect menu: plays the effect visuals of the standing unit's bundle from that unit, at a target
/// dummy or toward the origin, one at a time.
class EffectController final : public AVosselController,
                               public Handles<DEffectMenuViewAction, DUnitAssetAction> {
public:
    static constexpr const char* TARGET_ASSET_ID = "templates/Target";

    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;
    void Shutdown() override;
    void TickUpdate() override;
    void HandleDispatchAction(DEffectMenuViewAction action) override;
    void HandleDispatchAction(DUnitAssetAction action) override;

    const Ref<SceneObject>& Target() const { return _target; }
    Ref<EffectVisualPlayer> Player() const { return _visualManager; }

    /// The manifest's effects of that bundle, in its order.
    const std::vector<std::string>& CollectEffectAssetIds(const std::string& unitBundleName);

private:
    void PlayEffectVisual(const std::string& assetId, float expireTime);
    /// A dummy that could not be had leaves nothing to remove.
    void TargetFailed();
    bool IsPlaying() const;
    Ref<EffectView> View() const;

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<SingleAssetRegistry> _targetAssetRegistry{this};
    Inject<SingleAssetRegistry> _unitAssetRegistry{this, "Unit"};
    Inject<AssetIdCache> _assetIdCache{this};
    Inject<AssetManifestController> _assetManifest{this};
    /// Its own: each injection makes a new one.
    Inject<EffectVisualPlayer> _visualManager{this};
    Ref<SceneObject> _target;
    std::vector<std::string> _cachedEffectAssetIds;
};

}  // namespace Tessark::Vossel
