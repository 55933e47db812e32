#pragma once

#include <string>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "tools/preview/vossel_actions.h"

namespace Tessark {
class AssetIdCache;
}

namespace Tessark::Vossel {

class AssetManifestController;

/// What the details panel shows of the scene that is loaded.
struct DEnvironmentDisplayData {
    std::string Name;
    int32_t VertCount = 0;
    int32_t TriCount = 0;
};

/// The environment browser's menu: every battle scene of the asset server by its readable name, the details
/// of the loaded one, and the buttons that unload it and turn the stage.
class EnvironmentView final : public UI::AStandardView, public Handles<DMenuToggleAction, DKeyPressedAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<UI::WrappedScrollRect>, EnvSelectList);
        SERIALIZED(Ref<SceneObject>, EnvLoadedContainer);
        SERIALIZED(Ref<UI::Label>, EnvNameLabel);
        SERIALIZED(Ref<UI::Label>, EnvVertCountLabel);
        SERIALIZED(Ref<UI::Label>, EnvTriCountLabel);
        SERIALIZED(Ref<Button>, UnloadEnvButton);
        /// Loaded at the start; empty for none.
        SERIALIZED(std::string, DefaultEnvironmentName);
        SERIALIZED(Ref<Button>, RotateEnvButton);
    };

    const std::string& DefaultEnvironmentName() const { return Fields().DefaultEnvironmentName; }

    void ShowEnvironmenentDetails(const DEnvironmentDisplayData& displayData);
    void HideEnvironmentDetails();

    /// "ENV_forest_night" reads "Forest Night".
    static std::string ParseEnvironmentName(std::string_view rawName);

    void HandleDispatchAction(DMenuToggleAction action) override;
    void HandleDispatchAction(DKeyPressedAction action) override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void BindEnvSelectData(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);
    void EnvironmentSelected(const std::string& envAssetId);
    void Dispatch(DEnvironmentMenuViewAction::Type type, std::string assetId = {});

    Inject<AssetManifestController> _assetManifest{this};
    Inject<AssetIdCache> _assetIdCache{this};
};

/// One row of the environment browser's list, and of the search results.
class EnvironmentAssetListItem final : public UI::WrappedScrollRectListItem {
public:
    void SetData(const std::string& envName, const std::string& envAssetId,
                 Callback<void(const std::string&)> onClick);

    SERIALIZED(Ref<UI::Label>, _envNameLabel);
    SERIALIZED(Ref<Button>, _envButton);
};

}  // namespace Tessark::Vossel
