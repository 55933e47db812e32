#pragma once

#include "framework/tabs/tab_view.h"

namespace Taviolo {

/// The tab bar of the collection, one tab for each `InventoryGameState::Tab` in that order.
class InventoryTabView final : public ATabView {
public:
    /// Whether the tab's screen can be shown; the others keep the locked look.
    static bool IsTabAvailable(int tab);

private:
    void InitializedTabs(int selectedTab) override;
};

}  // namespace Taviolo
