/*
 * Declares the pin book view, whose grid, entry list and entry pool have to stay in step. The pool
 * lives from ViewAssetLoaded to ViewShuttingDown, and SetData is meant to be called between the
 * two.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "social/pins/model/pin_book_rules.h"
#include "social/pins/model/pin_page_item_data.h"

namespace Taviolo {

class GamedataDomainController;
class PinPageItemComponent;
class PinPageItemData;

/// The pin book: every pin of the collections shown, in one scrolling grid, with the filter button and the
/// name of the filter in use.
class PinCollectionView final : public AStandardView {
public:
    // Passed to the entry pool when it is created.
    static constexpr int POOL_SIZE = 30;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, PinListScrollRect);
        SERIALIZED(Ref<Button>, FilterSortButton);
        SERIALIZED(Ref<Label>, NoPinsLabel);
        SERIALIZED(Ref<Label>, ActiveFilterLabel);
    };

    void SetData(const PinBookRules::Collections& pinPages,
                 const PinBookRules::OwnedSets& ownedSetPinPageCollections,
                 const std::string& activeFilterNameKey);
    const OwnedSetPinPageCollection* FindOwnedSetPinPageCollection(uint64_t pinPageId) const;
    // The reference is to the live list, whose contents are replaced by the next SetData and
    // emptied at shutdown, so take a copy to keep them longer.
    const std::vector<Ref<PinPageItemData>>& Entries() const { return _pinPageItemDataCollection; }
    int PooledEntryCount() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void Rebuild();
    void InitializeCell(const Ref<PinPageItemComponent>& cell);
    void BindCell(const Ref<PinPageItemComponent>& cell, int index);
    void FilterClicked();

    Inject<GamedataDomainController> _gamedataDc{this};
    Ref<PinPageItemData::Pool> _pinPageItemDataPool;
    // Copies of the last SetData input; Rebuild derives the entries from both, and owned sets are
    // looked up in the second.
    PinBookRules::Collections _pinPageCollections;
    PinBookRules::OwnedSets _ownedSetPinCollections;
    // The position in this list is the cell index in the grid, so a change here needs a new data
    // count there.
    std::vector<Ref<PinPageItemData>> _pinPageItemDataCollection;
};

}  // namespace Taviolo
