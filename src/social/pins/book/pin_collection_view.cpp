/*
 * Turns pin collections and owned sets into a flat list of pooled entries and shows them in a
 * scrolling grid. SetData stores its input, rebuilds the entries and then tells the grid how many
 * there are; the grid asks BindCell for each by index. The filter button only dispatches a
 * request, and the filtered result comes back through another SetData.
 */
#include "social/pins/book/pin_collection_view.h"

#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/pins/book/pin_page_item_component.h"
#include "social/pins/model/pin_actions.h"

namespace Taviolo {

REGISTER_VIEW(PinCollectionView);

void PinCollectionView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    _pinPageItemDataCollection.clear();
    // The grid gets its two callbacks here: one prepares a cell with its dependencies, the other
    // fills it from an entry.
    fields.PinListScrollRect->Initialize<PinPageItemComponent>({this, &PinCollectionView::BindCell},
                                                               {this, &PinCollectionView::InitializeCell});
    _pinPageItemDataPool = New<PinPageItemData::Pool>(WidgetDependencies()->Resolve<PlayerDomainController>(),
                                                      Ref<LocalizationManager>(_lm), POOL_SIZE);
    fields.FilterSortButton->Clicked.Add({this, &PinCollectionView::FilterClicked});
}

void PinCollectionView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    // Entries go back while the pool still exists; only then are the pool and the list let go. The
    // base class shuts down last, mirroring the load, where it goes first.
    for (const Ref<PinPageItemData>& entry : _pinPageItemDataCollection) {
        _pinPageItemDataPool->Despawn(entry);
    }
    _pinPageItemDataPool = nullptr;
    _pinPageItemDataCollection.clear();
    fields.PinListScrollRect->Shutdown();
    fields.FilterSortButton->Clicked.RemoveAllOf(this);
    AStandardView::ViewShuttingDown();
}

void PinCollectionView::SetData(const PinBookRules::Collections& pinPages,
                                const PinBookRules::OwnedSets& ownedSetPinPageCollections,
                                const std::string& activeFilterNameKey) {
    _pinPageCollections = pinPages;
    _ownedSetPinCollections = ownedSetPinPageCollections;
    // The entries must be rebuilt before the count is set, because BindCell reads from the new
    // list.
    Rebuild();
    SerializedFields& fields = Fields();
    fields.PinListScrollRect->SetDataCount(static_cast<int>(_pinPageItemDataCollection.size()), true);
    // The empty label depends on the entries built, not on the input, so it also shows when
    // collections were given but none of their pins could be resolved.
    fields.NoPinsLabel->GetSceneObject()->SetActive(_pinPageItemDataCollection.empty());
    fields.ActiveFilterLabel->GetSceneObject()->SetActive(!activeFilterNameKey.empty());
    if (!activeFilterNameKey.empty()) {
        fields.ActiveFilterLabel->SetText(_lm->Localize(activeFilterNameKey));
    }
}

const OwnedSetPinPageCollection* PinCollectionView::FindOwnedSetPinPageCollection(uint64_t pinPageId) const {
    return PinBookRules::FindOwnedSet(_ownedSetPinCollections, pinPageId);
}

// Before the view has loaded and after it shuts down there is no pool, and the count is 0.
int PinCollectionView::PooledEntryCount() const {
    return _pinPageItemDataPool ? _pinPageItemDataPool->NumInactive() : 0;
}

/// A pin that the game data lacks gets no cell.
void PinCollectionView::Rebuild() {
    // Old entries are despawned before new ones are spawned, so the pool can hand the same objects
    // out again. This needs the pool that ViewAssetLoaded makes, so SetData must not come earlier.
    for (const Ref<PinPageItemData>& entry : _pinPageItemDataCollection) {
        _pinPageItemDataPool->Despawn(entry);
    }
    _pinPageItemDataCollection.clear();
    for (const PinBookRules::Cell& cell : PinBookRules::Cells(_pinPageCollections, _ownedSetPinCollections)) {
        const Gamedata::InventoryItem* item =
            cell.PageItem ? _gamedataDc->GetInventoryItem(cell.PinId()) : cell.OwnedPin;
        if (item) {
            _pinPageItemDataCollection.push_back(_pinPageItemDataPool->Spawn(cell.PageItem, item));
        }
    }
}

void PinCollectionView::InitializeCell(const Ref<PinPageItemComponent>& cell) {
    cell->Initialize(WidgetDependencies());
}

void PinCollectionView::BindCell(const Ref<PinPageItemComponent>& cell, int index) {
    // An index outside the current entries leaves the cell as it is.
    if (IsValidIndex(_pinPageItemDataCollection, index)) {
        cell->SetData(_pinPageItemDataCollection[static_cast<size_t>(index)]);
    }
}

void PinCollectionView::FilterClicked() {
    _dispatchSystem->Dispatch(DPinInventoryFilterSortRequestAction{});
}

}  // namespace Taviolo
