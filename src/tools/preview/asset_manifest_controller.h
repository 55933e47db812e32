#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/bundles/asset_manifest.h"
#include "framework/logging/log.h"

namespace Tessark {
class AssetHandle;
class AssetRegistry;
}  // namespace Tessark

namespace Tessark::Vossel {

/// The asset ids that the tool can show, by group, from the asset server's own list.
class AssetManifestController final : public Object, public Loggable<LogCategory::Asset> {
public:
    static constexpr const char* ASSET_MANIFEST_ID = "asset_manifest/AssetManifest";
    static constexpr const char* EFFECT_VISUAL_ASSET_KEY = "effect";
    static constexpr const char* UNIT_ASSET_KEY = "unit";
    static constexpr const char* ENVIRONMENT_ASSET_KEY = "environment";
    static constexpr const char* ABILITY_PREVIEW_ASSET_KEY = "ability_preview";

    /// `finished` also runs when the list cannot be had or read: the tool then offers nothing to browse.
    void LoadManifest(Action finished);
    void Shutdown();

    /// The manifest's own lists, in its order; empty for a group that it lacks.
    const std::vector<std::string>& GetUnitAssetIds() const { return GetAssets(UNIT_ASSET_KEY); }
    const std::vector<std::string>& GetEffectVisualAssetIds() const {
        return GetAssets(EFFECT_VISUAL_ASSET_KEY);
    }
    const std::vector<std::string>& GetEnvironmentAssetIds() const {
        return GetAssets(ENVIRONMENT_ASSET_KEY);
    }
    const std::vector<std::string>& GetAbilityPreviewAssetIds() const {
        return GetAssets(ABILITY_PREVIEW_ASSET_KEY);
    }

    bool IsLoaded() const { return _assetManifest.has_value(); }

private:
    const std::vector<std::string>& GetAssets(const char* groupKey) const;
    void ManifestLoaded(const Ref<AssetHandle>& handle, const Action& finished);

    Inject<AssetRegistry> _assetRegistry{this};
    std::optional<AssetManifest> _assetManifest;
};

}  // namespace Tessark::Vossel
