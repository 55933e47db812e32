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

/// What the details panel shows of the unit that stands.
struct DUnitDisplayData {
    std::string Name;
    int32_t VertCount = 0;
    int32_t TriCount = 0;
};

/// The unit browser's menu: every unit of the asset server by its readable name, and the details of the one
/// that stands.
class UnitView final : public UI::AStandardView, public Handles<DMenuToggleAction, DKeyPressedAction> {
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

    void HandleDispatchAction(DMenuToggleAction action) override;
    void HandleDispatchAction(DKeyPressedAction action) override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void BindUnitSelectData(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);
    void UnitSelected(const std::string& unitAssetId);
    void UnloadUnitClicked();

    Inject<AssetManifestController> _assetManifest{this};
    Inject<AssetIdCache> _assetIdCache{this};
};

/// One unit in the unit browser's list.
class UnitAssetListItem final : public UI::WrappedScrollRectListItem {
public:
    void SetData(const std::string& unitName, const std::string& unitAssetId,
                 Callback<void(const std::string&)> onClick);

    SERIALIZED(Ref<UI::Label>, _unitNameLabel);
    SERIALIZED(Ref<Button>, _unitButton);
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
