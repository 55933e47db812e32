#pragma once

#include "framework/tabs/tab_group.h"
#include "framework/views/view.h"

namespace Tessark::UI {

/// The row of tabs of a game state whose tabs switch whole features. It lets the back key pass.
class ATabView : public AView {
public:
    VIEW_FIELDS(AView) { SERIALIZED(Ref<UI::TabGroup>, TabGroup); };

    bool WillHandleBackButton() const override { return false; }
    const Ref<TabGroup>& GetTabGroup() const { return Fields().TabGroup; }

    void InitializeTabs(int initialSelectedTab);

protected:
    virtual void InitializedTabs([[maybe_unused]] int selectedTab) {}
    void ViewShuttingDown() override;
};

}  // namespace Tessark::UI
