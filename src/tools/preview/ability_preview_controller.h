#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_controller.h"
#include "tools/preview/vossel_map_layout.h"

namespace Taviolo {
class UnitSubObjectRefComponent;
}

namespace Tessark {
class AssetHandle;
class AssetIdCache;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::Vossel {

class AbilityPreview;
class AbilityPreviewView;
class AssetManifestController;
class EffectVisualPlayer;

/// The ability preview menu: loads the scripted previews of the standing unit's bundle, and the shared ones,
/// stands their unit models on the chosen layout and plays them from the unit.
class AbilityPreviewController final
    : public AVosselController,
      public Handles<DAbilityPreviewMenuViewAction, DUnitAssetAction, Taviolo::DVosselLayoutChangedAction> {
public:
    static constexpr const char* SHARED_UNIT_BUNDLE_NAME = "unit__shared";

    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;
    void Shutdown() override;
    void TickUpdate() override;

    void HandleDispatchAction(DAbilityPreviewMenuViewAction action) override;
    void HandleDispatchAction(DUnitAssetAction action) override;
    void HandleDispatchAction(Taviolo::DVosselLayoutChangedAction action) override;

    Ref<AbilityPreviewView> PreviewView() const;
    const Ref<AbilityPreview>& LoadedPreview() const { return _loadedPreview; }
    const std::string& LoadedPreviewAssetId() const { return _loadedPreviewAssetId; }

    /// The manifest's previews of that bundle and of the shared one, in its order.
    const std::vector<std::string>& CollectSimAssetIds(const std::string& unitBundleName);

private:
    void LoadPreview(const std::string& previewAssetId);
    void PreviewLoaded(const std::string& previewAssetId, const Ref<AssetHandle>& handle);
    /// Also gives up a load still on its way, and with it that load's claim on the scrim.
    void UnloadPreview(bool updateView);
    /// Shuts the held preview down and gives up its asset, or the load of one, leaving the scrim as it is.
    void DropPreview();
    void PreviewAbility(std::optional<float> interruptAtS);
    void GotoNextPreview();
    void GotoPreviousPreview();
    void PositionUnits();
    std::vector<Ref<Taviolo::UnitSubObjectRefComponent>> UnitModels() const;
    void RecordSides();
    int LoadedIndex() const;

    Inject<DispatchSystem> _dispatchSystem{this};
    /// While a preview's asset loads.
    ScrimHold _loadScrim;
    Inject<AssetIdCache> _assetIdCache{this};
    Inject<AssetManifestController> _assetManifest{this};
    Inject<SingleAssetRegistry> _unitAssetRegistry{this, "Unit"};
    Inject<SingleAssetRegistry> _previewAssetRegistry{this};
    Inject<EffectVisualPlayer> _effectVisualPlayer{this};
    std::vector<std::string> _cachedpreviewAssetIds;
    Ref<AbilityPreview> _loadedPreview;
    /// Each unit model of the loaded preview, and whether it stands on the left.
    std::vector<std::pair<Ref<Taviolo::UnitSubObjectRefComponent>, bool>> _unitSide;
    std::string _loadedPreviewAssetId;
    Ref<SceneObject> _abilityContainer;
    Ref<SceneObject> _unit;
    Ref<Taviolo::VosselMapLayout> _layout;
};

}  // namespace Tessark::Vossel
