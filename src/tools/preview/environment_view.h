#pragma once

#include <string>

#include "tools/preview/asset_browser_view.h"

namespace Tessark::Vossel {

/// What the details panel shows of the scene that is loaded.
struct DEnvironmentDisplayData {
    std::string Name;
    int32_t VertCount = 0;
    int32_t TriCount = 0;
};

/// The environment browser's menu: every battle scene of the asset server by its readable name, the details
/// of the loaded one, and the buttons that unload it and turn the stage.
class EnvironmentView final : public AAssetBrowserView {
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

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    DMenuToggleAction::MenuType Menu() const override { return DMenuToggleAction::MenuType::EnvironmentMenu; }
    const std::vector<std::string>& AssetIds() const override;
    std::string ReadableName(std::string_view assetName) const override {
        return ParseEnvironmentName(assetName);
    }
    UI::WrappedScrollRect& SelectList() const override { return *Fields().EnvSelectList; }
    void AssetSelected(const std::string& envAssetId) override;
    void Dispatch(DEnvironmentMenuViewAction::Type type, std::string assetId = {});
};

/// One row of the environment browser's list, and of the search results.
class EnvironmentAssetListItem final : public AAssetListItem {
public:
    SERIALIZED(Ref<UI::Label>, _envNameLabel);
    SERIALIZED(Ref<Button>, _envButton);

private:
    UI::Label& NameLabel() const override { return *_envNameLabel; }
    Button& SelectButton() const override { return *_envButton; }
};

}  // namespace Tessark::Vossel
