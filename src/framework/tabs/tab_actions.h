#pragma once

#include "framework/tessark.h"

namespace Tessark {

namespace UI {

class Tab;
class TabGroup;

/// A tab was clicked. `Tab` is null for an index that has none.
struct DUiTabGroupAction {
    Ref<UI::TabGroup> TabGroup{};
    int Index = 0;
    Ref<UI::Tab> Tab{};
};

}  // namespace UI

/// The player has picked a tab of a tabbed game state.
struct DTabViewIndexSelectedAction {
    int TabIndex = 0;
};

}  // namespace Tessark
