#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/controls/input_label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "tools/preview/vossel_actions.h"

namespace Engine {
class Toggle;
}

namespace Tessark {
class AssetIdCache;
}

namespace Tessark::Vossel {

class AbilityPreview;
class AssetManifestController;

/// The ability preview menu: the previews of the standing unit, and the loaded one's name, length, play
/// button and interruption. Space plays, and the arrow keys step through the list, also while it is hidden.
class AbilityPreviewView final : public UI::AStandardView, public Handles<DMenuToggleAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, PreviewUnloadedContainer);
        SERIALIZED(Ref<UI::WrappedScrollRect>, PreviewSelectList);
        SERIALIZED(Ref<SceneObject>, PreviewLoadedContainer);
        SERIALIZED(Ref<UI::Label>, PreviewNameLabel);
        SERIALIZED(Ref<UI::Label>, PreviewDurationLabel);
        SERIALIZED(Ref<Toggle>, InterruptToggle);
        SERIALIZED(Ref<UI::InputLabel>, InterruptAtInputS);
        SERIALIZED(Ref<Button>, PlayButton);
        SERIALIZED(Ref<Button>, ReloadPreview);
        SERIALIZED(Ref<Button>, UnloadPreview);
    };

    void UpdatePreviewAssetIds(const std::vector<std::string>* assetIds);
    void SetPreviews(const std::vector<std::string>& simAssetIds) { UpdatePreviewAssetIds(&simAssetIds); }
    void ClearPreviews() { UpdatePreviewAssetIds(nullptr); }
    void ShowLoadedPreview(bool showLoaded, const Ref<AbilityPreview>& preview);
    void TickUpdate();
    void HandleDispatchAction(DMenuToggleAction action) override;

    const std::vector<std::string>& PreviewAssetIds() const { return _previewAssetIds; }
    /// The interruption asked for: none unless the toggle is on and the text is a number.
    std::optional<float> InterruptAt() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void BindPreviewSelectData(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);
    void Dispatch(DAbilityPreviewMenuViewAction::Type type, std::string previewAssetId = {},
                  std::optional<float> interruptAt = std::nullopt);
    void PlayClicked();

    Inject<AssetManifestController> _assetManifest{this};
    Inject<AssetIdCache> _assetIdCache{this};
    std::vector<std::string> _previewAssetIds;
};

/// One preview in the menu's list.
class AbilityPreviewAssetListItem final : public UI::WrappedScrollRectListItem {
public:
    void SetData(const std::string& previewName, const std::string& previewAssetId,
                 Callback<void(const std::string&)> onClick);

    SERIALIZED(Ref<UI::Label>, _previewNameLabel);
    SERIALIZED(Ref<Button>, _previewButton);
};

}  // namespace Tessark::Vossel
