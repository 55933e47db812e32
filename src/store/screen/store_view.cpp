/*
 * Shows one store tab at a time and fills the item list that fits that tab's item size. SetData
 * sorts the shown sub-tabs into a special-offer strip and a hyperdrive strip, then loads their
 * icons. GoToTab settles the tab, the strip selections and the visible roots before it sets any
 * list's count. The lists then call back into BindItem, which picks the item from the same shared
 * state, so that state must be right before a count changes. Special offers add a banner tile
 * outside the grid, which has to be arranged with the offers and moved along as they scroll.
 */
#include "store/screen/store_view.h"

#include <charconv>

#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_registry.h"
#include "framework/jobs/job_executor.h"
#include "framework/lists/wrapped_grid_layout_group.h"
#include "framework/time/procrastinator.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/vip/store_vip_widget.h"
#include "store/widgets/store_item_showcase_widget.h"
#include "store/widgets/store_item_widget.h"
#include "store/widgets/store_passport_widget.h"
#include "store/widgets/store_ui_tab.h"

namespace Taviolo {

REGISTER_VIEW(StoreView);

namespace {

using Size = Serverproto::StoreItemSize;

// No tab gives the invalid size, so the switches below fall to their default and the comparisons
// fail without a null test of their own.
Size SizeOf(const Ref<StoreTabData>& tab) {
    return tab ? tab->Tab->item_size() : Serverproto::INVALID_STORE_ITEM_SIZE;
}

// A magic-leap tab has no root of its own: it shows under the special-offer root, whether it was
// asked for itself or chosen in the group's strip.
bool IsSpecialOfferGroupLayout(Size size) {
    return size == Serverproto::SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE || size == Serverproto::MAGIC_LEAP;
}

/// Sets a strip's selection in range, as expiry or a restock may have shortened it.
int ClampedIndex(int index, size_t count) {
    // Out of range goes to the first entry, not the nearest: index 4 of 3 tabs gives 0. An empty
    // strip gives 0 too, which is no valid index there, so SelectedSpecialOfferTab and
    // SelectedHyperDriveTab test for empty first.
    return index >= 0 && static_cast<size_t>(index) < count ? index : 0;
}

// Builds a tab that carries nothing but its layout size, so that GoToTab can still show the
// group's root when the store data holds no group tab.
Ref<StoreTabData> NewEmptyGroup(Size size) {
    auto tab = NewMessage<Serverproto::StoreTab>();
    tab->set_item_size(size);
    return New<StoreTabData>(tab);
}

}  // namespace

// Null when no fields are bound or they are of another type. Methods that can run before the asset
// is loaded or during shutdown go through this, while those that use Fields() rely on their caller
// to have checked.
StoreView::SerializedFields* StoreView::BoundFields() const {
    return HasFields() ? dynamic_cast<SerializedFields*>(&AView::Fields()) : nullptr;
}

// The nine lists that show item widgets; the two sub-tab strips are not among them. Fields must be
// bound, which ClearData checks before it calls this.
std::vector<Ref<WrappedScrollRect>> StoreView::ItemLists() const {
    const SerializedFields& fields = Fields();
    return {fields.ThinStoreItemScrollRect,
            fields.MediumStoreItemScrollRect,
            fields.WideStoreItemScrollRect,
            fields.SquareStoreItemScrollRect,
            fields.VipStoreItemScrollRect,
            fields.PassportStoreItemScrollRect,
            fields.SpecialOfferStoreItemScrollRect,
            fields.SpecialOfferMagicLeapScrollRect,
            fields.SpecialOfferHyperDriveItemscrollRect};
}

void StoreView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    for (const auto& list : ItemLists()) {
        // All item lists share the same two callbacks, and a callback is not told which list it
        // serves. BindItem therefore works out the item from the tab and sub-tab selected.
        list->Initialize<StoreItemWidget>({this, &StoreView::BindItem}, {this, &StoreView::InitializeItem});
    }
    fields.SpecialOfferHyperDriveTabScrollRect->Initialize<StoreUiTab>(
        {this, &StoreView::BindHyperDriveSubTab}, {this, &StoreView::InitializeSubTab});
    fields.SpecialOfferTabScrollRect->Initialize<StoreUiTab>({this, &StoreView::BindSpecialOfferSubTab},
                                                             {this, &StoreView::InitializeSubTab});
    fields.SpecialOfferWidget->Initialize(WidgetDependencies(), this);
    fields.ShowcaseWidget->Initialize(WidgetDependencies(), this);
    fields.VipWidget->Initialize(WidgetDependencies());
    fields.PassportWidget->Initialize(WidgetDependencies());
    // Scrolling moves the grid's content but not the banner tile, so each change has to place the
    // tile again. ViewShuttingDown takes this handler off.
    fields.SpecialOfferStoreItemScrollRect->ValueChanged.Add(
        {this, [this](Vector2) { PlaceSpecialOfferWidget(); }});
    _specialOfferWidgetRect = Cast<RectTransform>(fields.SpecialOfferWidget->GetTransform());
    const auto& content = fields.SpecialOfferStoreItemScrollRect->Content();
    _specialOfferGridLayout = content ? content->GetComponent<WrappedGridLayoutGroup>() : nullptr;
    if (_specialOfferGridLayout) {
        // Kept as the template's own padding. ArrangeSpecialOffers starts from it each time, so
        // the room made for one banner does not add up with the next.
        _specialOfferGridLayoutPadding = _specialOfferGridLayout->GetPadding();
    }
}

void StoreView::ViewShown() {
    AStandardView::ViewShown();
    SerializedFields* fields = BoundFields();
    if (!fields) {
        return;
    }
    const auto showcaseRect = Cast<RectTransform>(fields->ShowcaseWidget->GetTransform());
    const auto canvasRect = Cast<RectTransform>(fields->ShowcaseCanvas->GetTransform());
    if (showcaseRect && canvasRect && canvasRect->Height() > 0) {
        Vector2 shift = fields->ShowcaseCamera->Lens.Shift;
        // Turns the showcase's height on the canvas into a lens shift, as a share of the canvas
        // height. At y -270 on a canvas 1080 high, the shift is -(-0.25 + 0.5) = -0.25. The height
        // test above keeps the division from running on an empty canvas.
        shift.y = -(showcaseRect->AnchoredPosition().y / canvasRect->Height() + 0.5f);
        fields->ShowcaseCamera->Lens.Shift = shift;
    }
}

void StoreView::ViewShuttingDown() {
    // The fields may not be bound here. The icons, the sub-tab lists and the base class are still
    // dealt with below in that case.
    if (SerializedFields* fields = BoundFields()) {
        for (const auto& list :
             {fields->ThinStoreItemScrollRect, fields->MediumStoreItemScrollRect,
              fields->WideStoreItemScrollRect, fields->SquareStoreItemScrollRect,
              fields->SpecialOfferTabScrollRect, fields->SpecialOfferMagicLeapScrollRect,
              fields->SpecialOfferHyperDriveTabScrollRect, fields->SpecialOfferHyperDriveItemscrollRect,
              fields->VipStoreItemScrollRect, fields->PassportStoreItemScrollRect,
              fields->SpecialOfferStoreItemScrollRect}) {
            list->Shutdown();
        }
        fields->SpecialOfferWidget->Shutdown();
        fields->ShowcaseWidget->Shutdown();
        fields->VipWidget->Shutdown();
        fields->PassportWidget->Shutdown();
        fields->SpecialOfferStoreItemScrollRect->ValueChanged.RemoveAllOf(this);
        // With these two cleared, PlaceSpecialOfferWidget and ArrangeSpecialOffers return early
        // should anything still call them.
        _specialOfferWidgetRect = nullptr;
        _specialOfferGridLayout = nullptr;
    }
    _tabAssetRegistry->Unload();
    _specialOfferTabs.clear();
    _hyperDriveTabs.clear();
    AStandardView::ViewShuttingDown();
}

// Refills both strips from the tabs that may be shown, then starts the icon load; the strips get
// their counts in SubTabsLoaded. The selected indices are not touched here: GoToTab brings them
// back in range, so it has to follow before a sub-tab's items are shown.
void StoreView::SetData(const Ref<StoreData>& storeData) {
    _specialOfferTabs.clear();
    _hyperDriveTabs.clear();
    for (const auto& tab : storeData->TabData) {
        if (!storeData->ShouldShowTab(*tab->Tab)) {
            continue;
        }
        const Size size = SizeOf(tab);
        // Magic-leap tabs share the strip of the special offers, so an index into this vector can
        // name either kind. ShowSpecialOfferGroup tells them apart by size.
        if (size == Serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE || size == Serverproto::MAGIC_LEAP) {
            _specialOfferTabs.push_back(tab);
        } else if (size == Serverproto::HYPER_DRIVE) {
            _hyperDriveTabs.push_back(tab);
        }
    }
    _data = storeData;
    LoadStoreTabAssets({this, &StoreView::SubTabsLoaded});
}

void StoreView::SubTabsLoaded() {
    LogInfo(" progress is view showing ? {0} ", IsShowing());
    SerializedFields* fields = BoundFields();
    // The view may have been hidden or lost its fields while the icons were loading, so both are
    // tested again before the strips are touched.
    if (!IsShowing() || !fields) {
        return;
    }
    fields->SpecialOfferTabScrollRect->SetDataCount(static_cast<int>(_specialOfferTabs.size()), true);
    fields->SpecialOfferHyperDriveTabScrollRect->SetDataCount(static_cast<int>(_hyperDriveTabs.size()), true);
}

// Calls `finished` once the icons of both strips have been dealt with. The callback is captured by
// value, as it runs after this method has returned.
void StoreView::LoadStoreTabAssets(Action finished) {
    const auto jobs = New<AsyncJobExecutor>();
    for (const auto* tabs : {&_specialOfferTabs, &_hyperDriveTabs}) {
        AddTabIconLoads(*jobs, *tabs, _tabAssetRegistry, this);
    }
    if (jobs->HasJobs()) {
        jobs->Execute({this, [finished] { finished(); }});
    } else {
        // With nothing to load, the callback still goes through the procrastinator, with a zero
        // delay, rather than being called straight from SetData.
        _procrastinator->Delay({this, [finished] { finished(); }}, 0.0f);
    }
}

// Gives the list for the tab shown, going by its layout size. It is null without fields, without a
// tab, and for a tab whose own size is magic-leap, so callers have to test the result unless they
// have already settled the size.
Ref<WrappedScrollRect> StoreView::SelectedList() const {
    SerializedFields* fields = BoundFields();
    if (!fields) {
        return nullptr;
    }
    switch (SizeOf(_tab)) {
        case Serverproto::THIN_STORE_ITEM_SIZE:
            return fields->ThinStoreItemScrollRect;
        case Serverproto::MEDIUM_STORE_ITEM_SIZE:
            return fields->MediumStoreItemScrollRect;
        case Serverproto::WIDE_STORE_ITEM_SIZE:
            return fields->WideStoreItemScrollRect;
        case Serverproto::SQUARE_STORE_ITEM_SIZE:
            return fields->SquareStoreItemScrollRect;
        case Serverproto::VIP_STORE_ITEM_SIZE:
            return fields->VipStoreItemScrollRect;
        case Serverproto::PASSPORT_STORE_ITEM_SIZE:
            return fields->PassportStoreItemScrollRect;
        case Serverproto::SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE:
            return fields->SpecialOfferStoreItemScrollRect;
        case Serverproto::HYPER_DRIVE_GROUP:
            return fields->SpecialOfferHyperDriveItemscrollRect;
        default:
            return nullptr;
    }
}

// Null when the strip is empty. The index itself is not checked here; GoToTab has put it in range
// before it shows anything.
Ref<StoreTabData> StoreView::SelectedSpecialOfferTab() const {
    return _specialOfferTabs.empty() ? nullptr : _specialOfferTabs[_selectedSpecialOfferTabIndex];
}

Ref<StoreTabData> StoreView::SelectedHyperDriveTab() const {
    return _hyperDriveTabs.empty() ? nullptr : _hyperDriveTabs[_selectedHyperDriveOfferTabIndex];
}

// Shows a tab, or the group that holds it. A hyperdrive or special-offer tab is replaced by its
// group while its own id selects it in the strip; a magic-leap tab is shown as itself. Does
// nothing before SetData, without fields or on a null tab.
void StoreView::GoToTab(const Ref<StoreTabData>& tab) {
    SerializedFields* fields = BoundFields();
    if (!_data || !fields || !tab) {
        return;
    }
    // Taken before the tab is swapped for its group, as the strips are searched for the sub-tab
    // that was asked for, not for the group.
    const uint64_t askedId = tab->Tab->id();
    const Size askedSize = SizeOf(tab);
    Ref<StoreTabData> shown = tab;
    if (askedSize == Serverproto::HYPER_DRIVE) {
        shown = _data->GetHyperDriveGroupTab();
        if (!shown) {
            shown = NewEmptyGroup(Serverproto::HYPER_DRIVE_GROUP);
        }
    } else if (askedSize == Serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE) {
        shown = _data->GetSpecialOfferGroupTab();
        if (!shown) {
            shown = NewEmptyGroup(Serverproto::SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE);
        }
    }
    _tab = shown;
    // A tab found in neither strip leaves both selections as they were, so going to a group opens
    // it at the sub-tab chosen last, if that index still exists.
    const auto askedIn = [askedId](const std::vector<Ref<StoreTabData>>& tabs) {
        return Lists::FindIndex(tabs, [&](const auto& subTab) { return subTab->Tab->id() == askedId; });
    };
    if (const int index = askedIn(_specialOfferTabs); index >= 0) {
        _selectedSpecialOfferTabIndex = index;
    }
    if (const int index = askedIn(_hyperDriveTabs); index >= 0) {
        _selectedHyperDriveOfferTabIndex = index;
    }
    // Must come after the search and before the group is shown, since the sub-tab getters index
    // the vectors without a check of their own.
    _selectedSpecialOfferTabIndex = ClampedIndex(_selectedSpecialOfferTabIndex, _specialOfferTabs.size());
    _selectedHyperDriveOfferTabIndex = ClampedIndex(_selectedHyperDriveOfferTabIndex, _hyperDriveTabs.size());

    const Size size = SizeOf(shown);
    fields->ThinStoreItemScrollRect->GetSceneObject()->SetActive(size == Serverproto::THIN_STORE_ITEM_SIZE);
    fields->MediumStoreItemScrollRect->GetSceneObject()->SetActive(size ==
                                                                   Serverproto::MEDIUM_STORE_ITEM_SIZE);
    fields->WideStoreItemScrollRect->GetSceneObject()->SetActive(size == Serverproto::WIDE_STORE_ITEM_SIZE);
    fields->SquareStoreItemScrollRect->GetSceneObject()->SetActive(size ==
                                                                   Serverproto::SQUARE_STORE_ITEM_SIZE);
    fields->SpecialOfferRoot->SetActive(IsSpecialOfferGroupLayout(size));
    fields->VipRoot->SetActive(size == Serverproto::VIP_STORE_ITEM_SIZE);
    fields->PassportRoot->SetActive(size == Serverproto::PASSPORT_STORE_ITEM_SIZE);
    fields->HyperDriveRoot->SetActive(size == Serverproto::HYPER_DRIVE_GROUP);
    // Empties the shelves of the tab shown before. It runs after `_tab` and the selections are
    // set, so a bind that it may cause already reads the new tab.
    ClearData();

    switch (size) {
        case Serverproto::THIN_STORE_ITEM_SIZE:
        case Serverproto::MEDIUM_STORE_ITEM_SIZE:
        case Serverproto::WIDE_STORE_ITEM_SIZE:
        case Serverproto::SQUARE_STORE_ITEM_SIZE:
        case Serverproto::VIP_STORE_ITEM_SIZE:
        case Serverproto::PASSPORT_STORE_ITEM_SIZE:
            // The result needs no null test here: the fields were checked above, and each size in
            // these cases has a list in SelectedList.
            SelectedList()->SetDataCount(static_cast<int>(shown->ItemData.size()), true);
            break;
        case Serverproto::SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE:
        case Serverproto::MAGIC_LEAP:
            ShowSpecialOfferGroup();
            break;
        case Serverproto::HYPER_DRIVE_GROUP:
            ShowHyperDriveGroup();
            break;
        default:
            break;
    }
    BindShowcaseWidget(false, shown);

    // For a group, the sub-tab on show is reported as viewed first and the shown tab after it.
    // With an empty strip only the shown tab is reported.
    Ref<StoreTabData> selectedSubTab;
    if (IsSpecialOfferGroupLayout(size)) {
        selectedSubTab = size == Serverproto::MAGIC_LEAP ? shown : SelectedSpecialOfferTab();
    } else if (size == Serverproto::HYPER_DRIVE_GROUP) {
        selectedSubTab = SelectedHyperDriveTab();
    }
    if (selectedSubTab) {
        _dispatchSystem->Dispatch(DStoreTabViewedAction{selectedSubTab});
    }
    _dispatchSystem->Dispatch(DStoreTabViewedAction{shown});
}

// Splits the selected sub-tab between the banner tile and a list. With five items of which the
// first is a special offer, the tile takes item 0 and the grid is given a count of 4, whose cells
// show items 1 to 4. A missing sub-tab gives a count of 0 and hides the tile.
void StoreView::ShowSpecialOfferGroup() {
    SerializedFields& fields = Fields();
    fields.SpecialOfferTabScrollRect->GetSceneObject()->SetActive(true);
    const Ref<StoreTabData> subTab = SelectedSpecialOfferTab();
    const bool hasItem = subTab && !subTab->ItemData.empty();
    if (subTab) {
        fields.SpecialOfferTabScrollRect->ScrollToIndex(_selectedSpecialOfferTabIndex, TAB_SCROLL_DURATION);
        fields.SpecialOfferTabScrollRect->KeepInView(_selectedSpecialOfferTabIndex);
    }
    const bool isMagicLeap = SizeOf(subTab) == Serverproto::MAGIC_LEAP;
    int count = subTab ? static_cast<int>(subTab->ItemData.size()) : 0;
    // A magic-leap sub-tab shows every item in its own list, none of them above it.
    _isFirstItemSpecialOffer = hasItem && !isMagicLeap && subTab->ItemData.front()->Item->is_special_offer();
    if (_isFirstItemSpecialOffer) {
        // The tile's bind shows it, or hides it where it cannot be offered, as a locked offer wall.
        fields.SpecialOfferWidget->SetData(subTab->ItemData.front(), true, false);
        --count;
    } else {
        fields.SpecialOfferWidget->GetSceneObject()->SetActive(false);
    }
    // Comes before the list gets its count, so that the grid has its padding when the cells are
    // laid out, and before the last call here, which uses the shift worked out in it.
    ArrangeSpecialOffers(count);
    fields.SpecialOfferMagicLeapScrollRect->GetSceneObject()->SetActive(isMagicLeap);
    fields.SpecialOfferStoreItemScrollRect->GetSceneObject()->SetActive(!isMagicLeap);
    (isMagicLeap ? fields.SpecialOfferMagicLeapScrollRect : fields.SpecialOfferStoreItemScrollRect)
        ->SetDataCount(count, true);
    SelectStoreTabAtIndex(fields.SpecialOfferTabScrollRect, _selectedSpecialOfferTabIndex);
    if (subTab) {
        ReportOffersViewed(*subTab);
    }
    PlaceSpecialOfferWidget();
}

void StoreView::ShowHyperDriveGroup() {
    SerializedFields& fields = Fields();
    const Ref<StoreTabData> subTab = SelectedHyperDriveTab();
    // Without a sub-tab both the strip and the item list are hidden, and the return below leaves
    // their data and the bundle name alone.
    fields.SpecialOfferHyperDriveTabScrollRect->GetSceneObject()->SetActive(static_cast<bool>(subTab));
    fields.SpecialOfferHyperDriveItemscrollRect->GetSceneObject()->SetActive(static_cast<bool>(subTab));
    if (!subTab) {
        return;
    }
    fields.SpecialOfferHyperDriveTabScrollRect->ScrollToIndex(_selectedHyperDriveOfferTabIndex,
                                                              TAB_SCROLL_DURATION);
    fields.SpecialOfferHyperDriveTabScrollRect->KeepInView(_selectedHyperDriveOfferTabIndex);
    fields.SpecialOfferHyperDriveItemscrollRect->SetDataCount(static_cast<int>(subTab->ItemData.size()),
                                                              true);
    SelectStoreTabAtIndex(fields.SpecialOfferHyperDriveTabScrollRect, _selectedHyperDriveOfferTabIndex);
    ReportOffersViewed(*subTab);
    fields.HypetrDriveBundleName->SetText(_lm->Localize(subTab->Tab->name_key()));
}

void StoreView::ReportOffersViewed(const StoreTabData& subTab) {
    for (const auto& item : subTab.ItemData) {
        _dispatchSystem->Dispatch(DStoreSpecialOfferViewedAction{item->Item->id()});
    }
}

void StoreView::SelectStoreTabAtIndex(const Ref<WrappedScrollRect>& strip, int selectedIndex) {
    for (int index = 0; index < strip->DataCount(); ++index) {
        // The strip may have no widget for an index, in which case there is nothing to mark. Such
        // a tab gets its state from its bind method once it is given a widget.
        if (const auto tab = Cast<StoreUiTab>(strip->GetItem(index))) {
            tab->SetSelected(index == selectedIndex, index == selectedIndex);
        }
    }
}

void StoreView::PlaceSpecialOfferWidget() {
    SerializedFields* fields = BoundFields();
    if (!fields || !_specialOfferWidgetRect) {
        return;
    }
    // The tile keeps to the top of the grid's content, however far that has scrolled.
    const auto& content = fields->SpecialOfferStoreItemScrollRect->Content();
    if (!content) {
        return;
    }
    if (!_specialOfferRestPositions) {
        // Taken once the layout stands, with the grid at its start and the tile where the template put it.
        // Anchored, they hold as the room changes its shape, which moves both in their parents.
        _specialOfferRestPositions = {content->AnchoredPosition(),
                                      _specialOfferWidgetRect->AnchoredPosition()};
    }
    const auto [contentRest, widgetRest] = *_specialOfferRestPositions;
    // Adds three parts: where the template put the tile, the shift of the last arrangement, and
    // how far the content has moved since it was at rest. With a rest of -40 and content that went
    // from 0 to 120, the tile's y is 80. Working from the rest position each time keeps repeated
    // calls from adding up.
    _specialOfferWidgetRect->SetAnchoredPosition(widgetRest + _specialOfferWidgetShift +
                                                 Vector2{0, content->AnchoredPosition().y - contentRest.y});
}

// Makes room for the banner by padding the grid: above the offers by default, or to their left
// when only that fits the room. `count` is the number of offers in the grid, without the one the
// banner shows.
void StoreView::ArrangeSpecialOffers(int count) {
    SerializedFields& fields = Fields();
    const Ref<RectTransform> viewport = fields.SpecialOfferStoreItemScrollRect->Viewport();
    if (!_specialOfferGridLayout || !_specialOfferWidgetRect || !viewport) {
        return;
    }
    const Vector2 room = viewport->Size();
    // Remembered so that TickUpdate can tell when the viewport has changed its size and arranges
    // again only then.
    _specialOfferRoom = room;
    const Padding& home = _specialOfferGridLayoutPadding;
    Padding padding = home;
    _specialOfferWidgetShift = {};
    if (_isFirstItemSpecialOffer) {
        const Vector2 banner = _specialOfferWidgetRect->Size();
        const Vector2 cell = _specialOfferGridLayout->CellSize();
        const Vector2 gap = _specialOfferGridLayout->Spacing();
        // Length of a row of cells with gaps between them: 3 cells of 200 with a gap of 20 take
        // 640. The max keeps zero cells from counting a negative gap.
        const auto span = [](int cells, float length, float between) {
            return static_cast<float>(cells) * length + static_cast<float>(std::max(cells - 1, 0)) * between;
        };
        const float spacing = static_cast<float>(SPECIAL_OFFER_WIDGET_SPACING);
        // Above the offers, as many a line as the room's width holds, and as many lines as that takes.
        const int perLine =
            std::max(static_cast<int>((room.x - home.Total(Axis::Horizontal) + gap.x) / (cell.x + gap.x)), 1);
        // Rounds up, so that a part-filled line counts as a whole one. In a room 1000 wide with 10
        // of padding on each side, cells of 200 and gaps of 20, a line holds 1000 / 220, so 4, and
        // 5 offers take (5 + 3) / 4 = 2 lines.
        const int lines = (count + perLine - 1) / perLine;
        const float above = home.Top + banner.y + spacing + span(lines, cell.y, gap.y) + home.Bottom;
        // Beside them, one line of them all.
        const float line = span(count, cell.x, gap.x);
        const float beside = home.Left + banner.x + spacing + line + home.Right;
        // Lengths that fill the room exactly must not be lost to rounding.
        constexpr float TOLERANCE = 0.5f;
        // Standing beside is chosen only if stacking is too tall, the banner and all offers fit
        // the width in one line, and that line fits the height. If either fit fails, the banner
        // stays on top even though the content is then taller than the room.
        const bool standsBeside = count > 0 && above > room.y + TOLERANCE && beside <= room.x + TOLERANCE &&
                                  home.Top + cell.y + home.Bottom <= room.y + TOLERANCE;
        if (standsBeside) {
            // The banner and the line are one group in the middle of the room, the banner level with the
            // offers' middle, and the line exactly as long as its offers, so that none is moved off it.
            const float left = home.Left + (room.x - beside) / 2;
            padding.Left = left + banner.x + spacing;
            padding.Right = room.x - padding.Left - line;
            const Vector2 pivot = _specialOfferWidgetRect->Pivot();
            const Vector2 anchor = _specialOfferWidgetRect->AnchorMin();
            // Where the template puts the tile, not where the last arrangement did.
            const Vector2 at = _specialOfferRestPositions ? _specialOfferRestPositions->second
                                                          : _specialOfferWidgetRect->AnchoredPosition();
            // The banner's top as the template puts it, below the room's top.
            const float top = (1 - anchor.y) * room.y - at.y - (1 - pivot.y) * banner.y;
            // The shift is the wanted pivot position less the one the template gives, both
            // measured from the room's left edge. Vertically, up is positive: with a top of 10, a
            // top padding of 10, cells 300 high and a banner of 200, the banner's top should lie
            // 60 down, so the shift is 10 - 60 = -50.
            _specialOfferWidgetShift = {left + pivot.x * banner.x - anchor.x * room.x - at.x,
                                        top - (home.Top + (cell.y - banner.y) / 2)};
        } else {
            padding.Top = home.Top + banner.y + spacing;
        }
    }
    // Also reached without a banner, when it puts the template's padding back after a sub-tab that
    // had one.
    _specialOfferGridLayout->SetPadding(padding);
}

void StoreView::BindShowcaseWidget(bool showShowcase, const Ref<StoreTabData>& tab) {
    const Ref<StoreItemShowcaseWidget>& showcase = Fields().ShowcaseWidget;
    if (showShowcase && tab) {
        for (const auto& item : tab->ShowcaseItems) {
            // Takes the first item that can be shown: one without a platform product, or one whose
            // product the SDK knows. If none qualifies, or showing was not asked for, the showcase
            // is hidden at the end.
            if (item->PlatformIapProductId.empty() ||
                _kelvoSdkController->GetIapProduct(item->PlatformIapProductId)) {
                showcase->Show(true);
                showcase->SetData(item);
                return;
            }
        }
    }
    showcase->Show(false);
}

void StoreView::GoToStoreItem(uint64_t itemId) {
    if (!_data || !_tab) {
        return;
    }
    const auto subTab = IsSpecialOfferGroupLayout(SizeOf(_tab)) ? SelectedSpecialOfferTab() : _tab;
    // An item that is not found gives -1, which is raised to 0, so the list goes to its start
    // instead of staying where it was.
    const int index =
        subTab ? std::max(0, Lists::FindIndex(subTab->ItemData,
                                              [&](const auto& item) { return item->Item->id() == itemId; }))
               : 0;
    if (const auto list = SelectedList()) {
        list->GoToIndex(index);
        // The jump moves the grid's content, so the banner tile is put back in step at once.
        PlaceSpecialOfferWidget();
    }
}

void StoreView::ClearData() {
    if (!BoundFields()) {
        return;
    }
    // A shelf that holds nothing is left alone: emptying it would first build the tiles of its window, and
    // the store has nine shelves of which one shows.
    for (const auto& list : ItemLists()) {
        if (list->DataCount() > 0) {
            list->SetDataCount(0, true);
        }
    }
}

// Jumps to the last item and then scrolls back to the first, so the items run past as the tab
// opens. The max keeps an empty list at index 0.
void StoreView::PlayScrollInAnimation() {
    if (const auto list = SelectedList()) {
        list->GoToIndex(std::max(0, list->DataCount() - 1));
        list->ScrollToIndex(0, TAB_ITEMS_SCROLL_DURATION);
    }
}

void StoreView::TickUpdate() {
    SerializedFields* fields = BoundFields();
    if (!fields) {
        return;
    }
    if (const auto list = SelectedList(); list && list->GetSceneObject()->IsActiveInHierarchy()) {
        list->TickUpdate();
    }
    if (fields->SpecialOfferWidget->GetSceneObject()->IsActiveInHierarchy()) {
        // A window that changes its shape changes the room that the banner and the offers share.
        if (const Ref<RectTransform> viewport = fields->SpecialOfferStoreItemScrollRect->Viewport();
            viewport && viewport->Size() != _specialOfferRoom) {
            // The grid's own count already leaves out the banner's item, so it is the same number
            // that ShowSpecialOfferGroup passed in.
            ArrangeSpecialOffers(fields->SpecialOfferStoreItemScrollRect->DataCount());
        }
        // The resize lays the tile out afresh where its template puts it.
        PlaceSpecialOfferWidget();
        fields->SpecialOfferWidget->TickUpdate();
    }
    if (fields->ShowcaseWidget->GetSceneObject()->IsActiveInHierarchy()) {
        fields->ShowcaseWidget->TickUpdate();
    }
    if (fields->PassportWidget->GetSceneObject()->IsActiveInHierarchy()) {
        fields->PassportWidget->TickUpdate();
    }
}

void StoreView::InitializeItem(const Ref<StoreItemWidget>& item) {
    item->Initialize(WidgetDependencies(), this);
}

// Finds the item for a cell from the tab and sub-tab selected at the time of the call. An index
// past the end of the data leaves the widget as it is.
void StoreView::BindItem(const Ref<StoreItemWidget>& item, int dataIndex) {
    if (!_data || !_tab || dataIndex < 0) {
        return;
    }
    const auto index = static_cast<size_t>(dataIndex);
    const Size size = SizeOf(_tab);
    if (size == Serverproto::SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE) {
        const auto subTab = SelectedSpecialOfferTab();
        // The banner tile already shows item 0, so grid cell 0 stands for item 1, and the range
        // test has to include the same shift.
        const size_t shift = _isFirstItemSpecialOffer ? 1 : 0;
        if (!subTab || index + shift >= subTab->ItemData.size()) {
            return;
        }
        item->SetData(subTab->ItemData[index + shift], true, false);
    } else if (size == Serverproto::HYPER_DRIVE_GROUP) {
        const auto subTab = SelectedHyperDriveTab();
        if (!subTab || index >= subTab->ItemData.size()) {
            return;
        }
        // No shift here, as the hyperdrive group has no banner tile and its first cell is item 0.
        item->SetData(subTab->ItemData[index], true, false);
    } else if (index < _tab->ItemData.size()) {
        item->SetData(_tab->ItemData[index], false, false);
    }
}

void StoreView::InitializeSubTab(const Ref<StoreUiTab>& tab) {
    tab->Initialize(WidgetDependencies());
}

// Sets the selected state along with the data, because a widget bound after SelectStoreTabAtIndex
// has run would otherwise miss it.
void StoreView::BindSpecialOfferSubTab(const Ref<StoreUiTab>& tab, int dataIndex) {
    if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= _specialOfferTabs.size()) {
        return;
    }
    tab->SetData(_specialOfferTabs[dataIndex], _data);
    tab->SetSelected(dataIndex == _selectedSpecialOfferTabIndex, dataIndex == _selectedSpecialOfferTabIndex);
}

void StoreView::BindHyperDriveSubTab(const Ref<StoreUiTab>& tab, int dataIndex) {
    if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= _hyperDriveTabs.size()) {
        return;
    }
    tab->SetData(_hyperDriveTabs[dataIndex], _data);
    tab->SetSelected(dataIndex == _selectedHyperDriveOfferTabIndex,
                     dataIndex == _selectedHyperDriveOfferTabIndex);
}

// Resolves an id of the form item, colon, part: `1204:buy` opens the tab that holds item 1204 and
// asks its tile for `buy`. This is more than a lookup, as it changes the tab on show and scrolls
// its list. Null if any step fails.
Ref<RectTransform> StoreView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const auto colon = pointAtId.find(':');
    // Exactly one colon is required; none or a second one is refused.
    if (colon == std::string_view::npos || pointAtId.find(':', colon + 1) != std::string_view::npos) {
        return nullptr;
    }
    const std::string_view idText = pointAtId.substr(0, colon);
    uint64_t itemId = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), itemId);
    // The number has to fill the whole part before the colon. `12a:buy` stops at the letter and is
    // refused, as are an empty number and one too large for 64 bits.
    if (error != std::errc() || end != idText.data() + idText.size() || idText.empty() || !_data) {
        return nullptr;
    }
    const auto tab = _data->GetTabWithItem(itemId);
    if (!tab) {
        return nullptr;
    }
    GoToTab(tab);
    const int index =
        Lists::FindIndex(tab->ItemData, [&](const auto& item) { return item->Item->id() == itemId; });
    // Asked for only after GoToTab, since the list depends on the tab that is now shown. It can be
    // null, as for a magic-leap tab.
    const auto list = SelectedList();
    if (index < 0 || !list) {
        return nullptr;
    }
    // The list is moved to the item first, so that a tile can exist for it; the cast below is
    // still tested, as there may be none.
    list->GoToIndex(index);
    const auto tile = Cast<StoreItemWidget>(list->GetItem(index));
    return tile ? tile->GetPointAtObject(pointAtId.substr(colon + 1)) : nullptr;
}

}  // namespace Taviolo
