#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "framework/tabs/tab_actions.h"

namespace Tessark {
class ABadgingController;
class DispatchSystem;
class IFeatureLockController;
class UiInputReactController;
}  // namespace Tessark

namespace Tessark::UI {

class WidgetDependencyContainer;

/// A row of tabs of which one is selected. It reports a new selection by a `DUiTabGroupAction`.
class TabGroup : public Component {
public:
    static constexpr int NO_TAB = -1;

    /// The first selection is reported too.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    std::optional<int> selectedTabIndex = std::nullopt);
    void Shutdown();

    int SelectedIndex() const { return _selectedIndex; }
    int TabCount() const { return static_cast<int>(_tabs.size()); }

    /// Selects and reports, as a click does.
    void TabClicked(int index);

    /// Selects without reporting. False when the tab is selected already, unless forced.
    bool SetSelectedTab(int index, bool force = false);
    void RevertToPreviousSelectedIndex() { SetSelectedTab(_previousSelectedIndex); }

    void AppendTab(const Ref<Tab>& tab);
    /// Destroys the tab. The selection stays on its tab, wherever that moves; with the removed tab, none.
    void RemoveTab(Ref<Tab> tab);

    /// Null for an index that has no tab.
    Ref<Tab> GetTab(int index) const;
    int GetTabIndex(const Ref<Tab>& tab) const;

    void OnFieldsLoaded() override;

private:
    void InitializeTab(int index);
    void HookTab(int index);
    void ShutdownTab(const Tab& tab);

    /// By default, the active tabs below the group.
    SERIALIZED_OPTIONAL(std::vector<Ref<Tab>>, _tabs);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<ABadgingController> _badgingController;
    Ref<UiInputReactController> _inputReactController;
    Ref<IFeatureLockController> _featureLockController;
    int _selectedIndex = NO_TAB;
    int _previousSelectedIndex = NO_TAB;
    bool _initialized = false;
};

}  // namespace Tessark::UI
