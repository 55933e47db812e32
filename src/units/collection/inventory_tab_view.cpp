#include "units/collection/inventory_tab_view.h"

#include "framework/controls/lockable_feature.h"
#include "framework/tabs/tab.h"
#include "player/inventory/inventory_game_state.h"

namespace Taviolo {

REGISTER_VIEW(InventoryTabView);

/// The pins come with the pin book; until then their tab stays locked.
bool InventoryTabView::IsTabAvailable(int tab) {
    using Tab = InventoryGameState::Tab;
    return tab == static_cast<int>(Tab::Characters) || tab == static_cast<int>(Tab::Spells) ||
           tab == static_cast<int>(Tab::Emotes);
}

void InventoryTabView::InitializedTabs(int) {
    const Ref<TabGroup>& group = GetTabGroup();
    for (int index = 0; index < group->TabCount(); ++index) {
        const Ref<Tab> tab = group->GetTab(index);
        if (!IsTabAvailable(index) && tab && tab->GetLockableFeature()) {
            tab->GetLockableFeature()->SetUnlocked(false);
        }
    }
}

}  // namespace Taviolo
