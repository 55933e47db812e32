#pragma once

#include <string>

#include "tools/preview/asset_browser_view.h"

namespace Tessark::Vossel {

/// What the details panel shows of the unit that stands.
struct DUnitDisplayData {
    std::string Name;
    int32_t VertCount = 0;
    int32_t TriCount = 0;
};

/// The unit browser's menu: every unit of the asset server by its readable name, and the details of the one
/// that stands.
class UnitView final : public AAssetBrowserView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, UnitUnloadedContainer);
        SERIALIZED(Ref<UI::WrappedScrollRect>, UnitSelectList);
        SERIALIZED(Ref<SceneObject>, UnitLoadedContainer);
        SERIALIZED(Ref<UI::Label>, UnitNameLabel);
        SERIALIZED(Ref<UI::Label>, UnitVertCountLabel);
        SERIALIZED(Ref<UI::Label>, UnitTriCountLabel);
        SERIALIZED(Ref<Button>, UnloadUnitButton);
    };

    void ShowUnitDetails(const DUnitDisplayData& data);
    void HideUnitDetails();

    /// "heroes/u_tall_knight" reads "Tall Knight".
    static std::string ParseUnitName(std::string_view name);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    DMenuToggleAction::MenuType Menu() const override { return DMenuToggleAction::MenuType::UnitMenu; }
    const std::vector<std::string>& AssetIds() const override;
    std::string ReadableName(std::string_view assetName) const override { return ParseUnitName(assetName); }
    UI::WrappedScrollRect& SelectList() const override { return *Fields().UnitSelectList; }
    void AssetSelected(const std::string& unitAssetId) override;
    void UnloadUnitClicked();
};

/// One unit in the unit browser's list.
class UnitAssetListItem final : public AAssetListItem {
public:
    SERIALIZED(Ref<UI::Label>, _unitNameLabel);
    SERIALIZED(Ref<Button>, _unitButton);

private:
    UI::Label& NameLabel() const override { return *_unitNameLabel; }
    Button& SelectButton() const override { return *_unitButton; }
};

/// A details panel that a template may place on its own.
class Vossel_UnitDetailsComponent final : public Component {
public:
    void Show(const DUnitDisplayData& data);
    void Hide();

    SERIALIZED(Ref<UI::Label>, _unitNameLabel);
    SERIALIZED(Ref<UI::Label>, _unitVertCountLabel);
    SERIALIZED(Ref<UI::Label>, _unitTriCountLabel);
};

/// The display texts of a unit's counts.
std::string FormatVertCount(int32_t count);
std::string FormatTriCount(int32_t count);

}  // namespace Tessark::Vossel
