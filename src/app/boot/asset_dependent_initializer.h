#pragma once

#include <vector>

#include "app/boot/service_user.h"
#include "framework/assets/asset_dependent_initializer.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"

namespace Taviolo {

/// Knows which services take their assets from bundles, and in which order they load.
class AssetDependentInitializer final : public AServiceUser, public IAssetDependentInitializer {
public:
    bool IsInitialized() const override { return _isInitialized; }
    bool HasReleasedAssets() const override { return _hasReleasedAssets; }

    /// The first call initializes the services; the later ones reload their assets.
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    void Shutdown() override;

private:
    using Services = std::vector<Ref<IAssetDependentLifecycleObject>>;
    using Load = void (IAssetDependentLifecycleObject::*)(Action finished);

    static void LoadInTurn(const Services& services, Load load, Action finished);
    Services ListServices() const;
    Services ReloadableServices() const;

    /// Empty until the first load.
    Services _services;
    bool _isInitialized = false;
    bool _hasReleasedAssets = false;
};

}  // namespace Taviolo
