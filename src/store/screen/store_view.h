#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Tessark {
class Procrastinator;
namespace UI {
class WrappedGridLayoutGroup;
}
}  // namespace Tessark

namespace Taviolo {

class KelvoSdkController;
class StoreData;
class StoreItemShowcaseWidget;
class StoreItemWidget;
class StorePassportWidget;
class StoreTabData;
class StoreUiTab;
class StoreVipWidget;

/// The offers of the store's current tab, laid out by the tab's item size. The special-offer and the
/// hyperdrive tabs are gathered under two group tabs, each with a strip of sub-tabs; the special-offer group
/// shows its first offer in a large tile above the grid.
class StoreView final : public AStandardView {
public:
    static constexpr float TAB_SCROLL_DURATION = 0.5f;
    static constexpr float TAB_ITEMS_SCROLL_DURATION = 1.0f;
    static constexpr int SPECIAL_OFFER_WIDGET_SPACING = 18;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, ThinStoreItemScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, MediumStoreItemScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, WideStoreItemScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, SquareStoreItemScrollRect);
        SERIALIZED(Ref<SceneObject>, SpecialOfferRoot);
        SERIALIZED(Ref<SceneObject>, HyperDriveRoot);
        SERIALIZED(Ref<StoreItemWidget>, SpecialOfferWidget);
        SERIALIZED(Ref<WrappedScrollRect>, SpecialOfferTabScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, SpecialOfferStoreItemScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, SpecialOfferMagicLeapScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, SpecialOfferHyperDriveTabScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, SpecialOfferHyperDriveItemscrollRect);
        SERIALIZED(Ref<Label>, HypetrDriveBundleName);
        SERIALIZED(Ref<StoreItemShowcaseWidget>, ShowcaseWidget);
        SERIALIZED(Ref<Camera>, ShowcaseCamera);
        SERIALIZED(Ref<Canvas>, ShowcaseCanvas);
        SERIALIZED(Ref<SceneObject>, VipRoot);
        SERIALIZED(Ref<StoreVipWidget>, VipWidget);
        SERIALIZED(Ref<WrappedScrollRect>, VipStoreItemScrollRect);
        SERIALIZED(Ref<SceneObject>, PassportRoot);
        SERIALIZED(Ref<StorePassportWidget>, PassportWidget);
        SERIALIZED(Ref<WrappedScrollRect>, PassportStoreItemScrollRect);
    };

    void SetData(const Ref<StoreData>& storeData);
    void GoToTab(const Ref<StoreTabData>& tab);
    /// The first tile when the shown tab has no such offer.
    void GoToStoreItem(uint64_t itemId);
    void ClearData();
    /// For the template's animations.
    void PlayScrollInAnimation();
    void TickUpdate();

    const Ref<StoreTabData>& ShownTab() const { return _tab; }
    /// The list that holds the shown offers; null for a layout without one.
    Ref<WrappedScrollRect> SelectedList() const;

private:
    void ViewAssetLoaded() override;
    void ViewShown() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    SerializedFields* BoundFields() const;
    std::vector<Ref<WrappedScrollRect>> ItemLists() const;
    void LoadStoreTabAssets(Action finished);
    void SubTabsLoaded();

    void ShowSpecialOfferGroup();
    void ShowHyperDriveGroup();
    Ref<StoreTabData> SelectedSpecialOfferTab() const;
    Ref<StoreTabData> SelectedHyperDriveTab() const;
    void BindShowcaseWidget(bool showShowcase, const Ref<StoreTabData>& tab);
    void InitializeItem(const Ref<StoreItemWidget>& item);
    void BindItem(const Ref<StoreItemWidget>& item, int dataIndex);
    void InitializeSubTab(const Ref<StoreUiTab>& tab);
    void BindSpecialOfferSubTab(const Ref<StoreUiTab>& tab, int dataIndex);
    void BindHyperDriveSubTab(const Ref<StoreUiTab>& tab, int dataIndex);
    static void SelectStoreTabAtIndex(const Ref<WrappedScrollRect>& strip, int selectedIndex);
    void ReportOffersViewed(const StoreTabData& subTab);
    void PlaceSpecialOfferWidget();
    /// Lays the group's banner and its `count` other offers out for the room that the grid has: the banner
    /// above the offers, or beside a single line of them where that line would be cut under it and stands
    /// whole beside it.
    void ArrangeSpecialOffers(int count);

    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<AssetRegistry> _tabAssetRegistry{this};

    Ref<StoreData> _data;
    std::vector<Ref<StoreTabData>> _specialOfferTabs;
    std::vector<Ref<StoreTabData>> _hyperDriveTabs;
    Ref<RectTransform> _specialOfferWidgetRect;
    Ref<WrappedGridLayoutGroup> _specialOfferGridLayout;
    /// The grid's padding as its template gives it.
    Padding _specialOfferGridLayoutPadding;
    /// Where the grid's content and the tile above it stand before the grid is scrolled.
    std::optional<std::pair<Vector2, Vector2>> _specialOfferRestPositions;
    /// How far the banner stands from where the template puts it, beside the offers rather than above them.
    Vector2 _specialOfferWidgetShift;
    /// The room that the offers were last arranged for.
    Vector2 _specialOfferRoom;
    int _selectedSpecialOfferTabIndex = 0;
    int _selectedHyperDriveOfferTabIndex = 0;
    bool _isFirstItemSpecialOffer = false;
    Ref<StoreTabData> _tab;
};

}  // namespace Taviolo
