/*
 * Sets the range of collection tabs that can be opened, which InventoryGameState also tests before
 * it loads one, and gives the tabs' lock widgets the matching look.
 */
#include "units/collection/inventory_tab_view.h"

#include "app/services/feature_lock_controller.h"
#include "framework/controls/lockable_feature.h"
#include "framework/tabs/tab.h"
#include "framework/views/widget_dependency_container.h"
#include "player/inventory/inventory_game_state.h"

namespace Taviolo {

REGISTER_VIEW(InventoryTabView);

bool InventoryTabView::IsTabAvailable(int tab) {
    return tab >= 0 && tab <= static_cast<int>(InventoryGameState::Tab::Pins);
}

/// A tab behind a feature that the player has not reached yet keeps the locked look.
void InventoryTabView::InitializedTabs(int) {
    const Ref<TabGroup>& group = GetTabGroup();
    const Ref<FeatureLockController> locks = WidgetDependencies()->Resolve<FeatureLockController>();
    for (int index = 0; index < group->TabCount(); ++index) {
        const Ref<Tab> tab = group->GetTab(index);
        const Ref<LockableFeature> lockable = tab ? tab->GetLockableFeature() : nullptr;
        if (lockable && lockable->Feature() != Gamedata::LockableFeature::INVALID) {
            // The range test comes first, so the lock controller is not asked about a tab that
            // could not be opened anyway.
            lockable->SetUnlocked(IsTabAvailable(index) && locks->IsUnlocked(lockable->Feature(), false));
        } else if (lockable && !IsTabAvailable(index)) {
            // A widget without a feature is touched only when its tab is out of range; otherwise
            // it keeps the look it came with.
            lockable->SetUnlocked(false);
        }
    }
}

}  // namespace Taviolo
