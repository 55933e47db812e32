#include "framework/tabs/tab_view.h"

namespace Tessark::UI {

void ATabView::InitializeTabs(int initialSelectedTab) {
    GetTabGroup()->Initialize(WidgetDependencies(), initialSelectedTab);
    InitializedTabs(initialSelectedTab);
}

void ATabView::ViewShuttingDown() {
    GetTabGroup()->Shutdown();
}

}  // namespace Tessark::UI
