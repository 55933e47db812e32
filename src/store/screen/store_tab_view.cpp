/*
 * Shows the bar of store tabs and the heading. SetData filters the model's tabs into the bar's own
 * list and loads their icons; only then is the bar told its new count, and it fills its items by
 * index through BindTabListItem. GoToTab records the chosen tab, which need not be on the bar, and
 * moves the highlight and the heading. The selected index counts in the filtered list, not in the
 * model's TabData.
 */
#include "store/screen/store_tab_view.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "framework/assets/asset_registry.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "store/model/store_data.h"
#include "store/widgets/store_ui_tab.h"

namespace Taviolo {

REGISTER_VIEW(StoreTabView);

namespace {

using Size = Serverproto::StoreItemSize;

}  // namespace

void StoreTabView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    Fields().TabScrollRect->Initialize<StoreUiTab>({this, &StoreTabView::BindTabListItem},
                                                   {this, &StoreTabView::InitializeTabListItem});
}

void StoreTabView::ViewShuttingDown() {
    // The bar goes before the registry unloads the icons that its items show.
    Fields().TabScrollRect->Shutdown();
    _tabAssetRegistry->Unload();
    AView::ViewShuttingDown();
}

void StoreTabView::GiveWayToTheStampCard(bool isOpen, float seconds) {
    if (!HasFields()) {
        return;
    }
    const Ref<Label> heading = Fields().HeadingLabel;
    // Ends a fade still under way, so that opening and closing the card in quick succession does
    // not leave two tweens working on the same tint.
    Tweens::KillAll(heading);
    Tweens::FadeTint(heading, isOpen ? 0.0f : 1.0f, seconds);
}

// Leaves out hidden tabs and those of sizes that get no place on the bar. A normal tab, a
// HYPER_DRIVE_GROUP and a HYPER_DRIVE give a bar of two: the last is only counted, and its count
// keeps the group.
void StoreTabView::SetData(const Ref<StoreData>& storeData) {
    _storeData = storeData;
    _storeTabs.clear();
    Ref<StoreTabData> shipmentTab;
    int hyperDriveCount = 0;
    for (const auto& tab : storeData->TabData) {
        if (!storeData->ShouldShowTab(*tab->Tab)) {
            continue;
        }
        const Size size = tab->Tab->item_size();
        if (size == Serverproto::HYPER_DRIVE) {
            ++hyperDriveCount;
        }
        if (size == Serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE || size == Serverproto::MAGIC_LEAP ||
            size == Serverproto::HYPER_DRIVE) {
            continue;
        }
        _storeTabs.push_back(tab);
        if (size == Serverproto::SHIPMENT_STORE_ITEM_SIZE) {
            shipmentTab = tab;
        }
    }
    // Done after the loop, because a HYPER_DRIVE tab may stand behind its group in the model.
    if (hyperDriveCount == 0) {
        std::erase_if(_storeTabs, [](const auto& tab) {
            return tab->Tab->item_size() == Serverproto::HYPER_DRIVE_GROUP;
        });
    }
    if (shipmentTab && !_featureLockController->IsUnlocked(Gamedata::LockableFeature::Shipments, false)) {
        std::erase(_storeTabs, shipmentTab);
    }
    LoadStoreTabAssets({this, &StoreTabView::TabsLoaded});
}

void StoreTabView::LoadStoreTabAssets(Action finished) {
    const auto jobs = New<AsyncJobExecutor>();
    AddTabIconLoads(*jobs, _storeTabs, _tabAssetRegistry, this);
    if (jobs->HasJobs()) {
        jobs->Execute({this, [finished] { finished(); }});
    } else {
        // With no icons to load the bar is refreshed before SetData returns; otherwise that
        // happens later, after the caller may have chosen a tab.
        finished();
    }
}

void StoreTabView::TabsLoaded() {
    // The icons may arrive when the view no longer has its widgets.
    if (!HasFields()) {
        return;
    }
    const Ref<WrappedScrollRect>& bar = Fields().TabScrollRect;
    bar->SetDataCount(static_cast<int>(_storeTabs.size()), true);
    // The icons of a new model come after the tab was chosen, as after a purchase or a restock: the bar
    // starts again at its first tab, and would leave the chosen one out of sight.
    if (_tab && _selectedTabIndex > 0 && _selectedTabIndex < std::ssize(_storeTabs)) {
        bar->ScrollToIndex(_selectedTabIndex, 0.0f);
    }
    Show(true);
}

void StoreTabView::GoToTab(const Ref<StoreTabData>& tab) {
    if (!_storeData || !HasFields() || !tab) {
        return;
    }
    _tab = tab;
    // Compared by id, since a reload brings new objects for the same tabs. A tab that is not on
    // the bar gives a negative index and leaves the highlight alone: on a bar of 4 and 6 with 6
    // chosen, going to sub-tab 20 makes SelectedTabId 20 while SelectedBarTabId stays 6.
    const int index =
        Lists::FindIndex(_storeTabs, [&](const auto& listed) { return listed->Tab->id() == tab->Tab->id(); });
    if (index >= 0) {
        _selectedTabIndex = index;
    }
    const Ref<WrappedScrollRect>& bar = Fields().TabScrollRect;
    bar->ScrollToIndex(_selectedTabIndex, TAB_SCROLL_DURATION);
    bar->KeepInView(_selectedTabIndex);
    // A heading set from outside survives as long as the same tab is chosen again, as after a
    // restock. Going to another tab discards it.
    if (_ownHeader && _ownHeaderTabId == tab->Tab->id()) {
        Fields().HeadingLabel->SetText(*_ownHeader);
    } else {
        _ownHeader.reset();
        SetHeaderText(tab);
    }
    // Updates the items that exist now; those bound later get their highlight in BindTabListItem.
    // The range test skips items whose index lies beyond a list that has become shorter.
    bar->ForEachItem<StoreUiTab>([this](const Ref<StoreUiTab>& item) {
        if (item && item->ListItemDataIndex() >= 0 &&
            item->ListItemDataIndex() < static_cast<int>(_storeTabs.size())) {
            const bool selected = item->ListItemDataIndex() == _selectedTabIndex;
            item->SetSelected(selected, selected);
        }
    });
}

void StoreTabView::SetHeaderText(const Ref<StoreTabData>& tab) {
    if (!HasFields()) {
        return;
    }
    // A title override in the model wins over the name of each tab.
    std::string key = _storeData ? _storeData->TitleOverrideKey : std::string();
    if (key.empty() && tab) {
        key = tab->Tab->name_key();
    }
    const std::string text = key.empty() ? std::string() : _lm->Localize(key);
    Fields().HeadingLabel->SetText(text.empty() ? " " : text);
}

void StoreTabView::SetHeaderText(const std::string& headerText) {
    _ownHeader = headerText;
    // Ties the heading to the tab that is chosen now, so GoToTab can tell whether it still
    // applies.
    _ownHeaderTabId = SelectedTabId();
    if (HasFields()) {
        Fields().HeadingLabel->SetText(headerText);
    }
}

uint64_t StoreTabView::SelectedTabId() const {
    return _tab ? _tab->Tab->id() : 0;
}

uint64_t StoreTabView::SelectedBarTabId() const {
    if (!_tab || _selectedTabIndex < 0 || _selectedTabIndex >= std::ssize(_storeTabs)) {
        return 0;
    }
    return _storeTabs[_selectedTabIndex]->Tab->id();
}

void StoreTabView::TickUpdate() {
    if (HasFields()) {
        Fields().TabScrollRect->TickUpdate();
    }
}

void StoreTabView::InitializeTabListItem(const Ref<StoreUiTab>& item) {
    item->Initialize(WidgetDependencies());
}

void StoreTabView::BindTabListItem(const Ref<StoreUiTab>& item, int index) {
    // Between SetData and TabsLoaded the bar still works with its old count. If five tabs became
    // three, indices 3 and 4 have nothing to show.
    if (index < 0 || static_cast<size_t>(index) >= _storeTabs.size()) {
        return;
    }
    const Ref<StoreTabData>& tab = _storeTabs[index];
    item->SetData(tab, _storeData);
    item->SetSelected(index == _selectedTabIndex, index == _selectedTabIndex);
    if (TabShouldShowOfferWall(*tab)) {
        if (const Gamedata::OfferWallSpecial* special = _gamedataDc->GetOfferWallSpecial()) {
            item->ShowFreeIndicator(true, Gamedata::Str(special->SpecialTextKey()));
        }
    }
}

bool StoreTabView::TabShouldShowOfferWall(const StoreTabData& tab) const {
    // Missing constants mean no offer wall, as the tab that carries it is known only from them.
    const Gamedata::Constants* constants = _gamedataDc->GetConstants();
    return _featureLockController->IsUnlocked(Gamedata::LockableFeature::StoreAdReward, false) && constants &&
           constants->StoreTabs() && tab.Tab->id() == constants->StoreTabs()->PremiumCurrencyTab();
}

}  // namespace Taviolo
