#pragma once

#include <cstdint>

#include "framework/tessark.h"

namespace Taviolo {

class FilterSortView;

/// A row of a filter and sort popup was tapped. Its index is -1 for the "all" and "default" rows.
struct DFilterSortListItemAction {
    enum class Type { Filter, Sort };

    Type ItemType{};
    int Index = -1;
    Ref<Object> OwnerIdentifier{};
};

/// A filter and sort popup was closed on the choices it shows; only the controller that owns it applies them.
struct DFilterSortViewClosedAction {
    int FilterIndex = -1;
    int SortIndex = -1;
    Ref<FilterSortView> View{};
};

// The collection's filter button asks to show a popup; the popup's controller tells when its list is current.
struct DUnitInventoryFilterSortRequestAction {};
struct DSpellInventoryFilterSortRequestAction {};
struct DUnitInventoryFilterSortCompleteAction {};
struct DSpellInventoryFilterSortCompleteAction {};

}  // namespace Taviolo
