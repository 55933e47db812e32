#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Maps the row part of a tutorial point-at id to the index of a list row; -1 for none.
using ItemFindListIndexTutorialPointAtLookup = Callback<int(const std::string& id)>;

/// A view that shows the where-to-find list of one item, filled by an `ItemFindControllerModule`.
class IItemFindListView {
public:
    virtual ~IItemFindListView() = default;

    /// The list calls it to bind each row.
    virtual void SetListItemBindDataDelegate(UI::WrappedScrollRect::BindDataDelegate bindDataDelegate) = 0;
    virtual void SetTutorialPointAtLookup(ItemFindListIndexTutorialPointAtLookup lookup) = 0;
    /// Shows the item and sets the number of rows.
    virtual void SetItemFindResults(uint64_t itemId, int itemFindEntryCount) = 0;
    /// How many of the item the player is after, passed on when they leave for a source; none for the next
    /// goal of the item itself.
    virtual std::optional<int64_t> GetItemGoalCount() = 0;
    /// Binds every visible row again.
    virtual void RebindItemFindList() = 0;
};

}  // namespace Taviolo
