#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class StoreData;
class StoreTabData;
class StoreUiTab;

/// The store's bar of top-level tabs, with the heading of the tab shown. The special-offer, magic-leap and
/// hyperdrive tabs are reached through their groups, and so are not in it.
class StoreTabView final : public AView {
public:
    static constexpr float TAB_SCROLL_DURATION = 0.5f;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Label>, HeadingLabel);
        SERIALIZED(Ref<WrappedScrollRect>, TabScrollRect);
    };
    using StoreTabSerializedFields = SerializedFields;

    void SetData(const Ref<StoreData>& storeData);
    void GoToTab(const Ref<StoreTabData>& tab);
    void SetHeaderText(const Ref<StoreTabData>& tab);
    /// A heading of the screen's own for the tab that shows, as the shipment screen's for one shipment: it
    /// stands while the bar comes back to that tab, as after a restock, and goes once another tab is chosen.
    void SetHeaderText(const std::string& headerText);
    /// 0 before any tab was shown.
    uint64_t SelectedTabId() const;
    /// The tab of the bar that stands chosen: for a sub-tab shown, its group's. 0 before any was.
    uint64_t SelectedBarTabId() const;
    void TickUpdate();
    /// The heading fades out over `seconds` while the stamp card stands open over it, and back once it has
    /// folded up.
    void GiveWayToTheStampCard(bool isOpen, float seconds);

    const std::vector<Ref<StoreTabData>>& Tabs() const { return _storeTabs; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void LoadStoreTabAssets(Action finished);
    void TabsLoaded();
    void InitializeTabListItem(const Ref<StoreUiTab>& item);
    void BindTabListItem(const Ref<StoreUiTab>& item, int index);
    bool TabShouldShowOfferWall(const StoreTabData& tab) const;

    Inject<AssetRegistry> _tabAssetRegistry{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<FeatureLockController> _featureLockController{this};

    Ref<StoreData> _storeData;
    std::vector<Ref<StoreTabData>> _storeTabs;
    Ref<StoreTabData> _tab;
    int _selectedTabIndex = 0;
    /// The screen's own heading, and the tab that it was set for.
    std::optional<std::string> _ownHeader;
    uint64_t _ownHeaderTabId = 0;
};

}  // namespace Taviolo
