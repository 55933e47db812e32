#include "framework/tabs/tab_group.h"

#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/controls/lockable_feature.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/features/i_feature_lock_controller.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/tabs/tab.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {

REGISTER_TYPE(TabGroup);

void TabGroup::OnFieldsLoaded() {
    if (_tabs.empty()) {
        _tabs = Lists::Filter(GetComponentsInChildren<Tab>(Search::IncludeInactive),
                              [](const Ref<Tab>& tab) { return tab->GetSceneObject()->IsActiveSelf(); });
    }
}

void TabGroup::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                          std::optional<int> selectedTabIndex) {
    _dispatchSystem = dependencies->DispatchSystem();
    _badgingController = dependencies->TryResolve<ABadgingController>();
    _inputReactController = dependencies->Resolve<UiInputReactController>();
    _featureLockController = dependencies->Resolve<IFeatureLockController>();
    // Initialized again, as a screen bound again after a read does: each tab keeps one listener and one
    // registration of its badge, and the chosen tab is told again, as on entry.
    if (_initialized) {
        for (const Ref<Tab>& tab : _tabs) {
            if (tab) {
                ShutdownTab(*tab);
            }
        }
        _selectedIndex = _previousSelectedIndex = NO_TAB;
    }

    for (int index = 0; index < TabCount(); ++index) {
        InitializeTab(index);
        _tabs[index]->SetSelected(index == selectedTabIndex, true);
    }
    if (selectedTabIndex) {
        TabClicked(*selectedTabIndex);
    }
    _initialized = true;
}

void TabGroup::Shutdown() {
    for (const Ref<Tab>& tab : _tabs) {
        if (tab) {
            ShutdownTab(*tab);
        }
    }
    _badgingController = nullptr;
    _inputReactController = nullptr;
    _dispatchSystem = nullptr;
    _selectedIndex = NO_TAB;
    _initialized = false;
}

void TabGroup::TabClicked(int index) {
    if (SetSelectedTab(index)) {
        _dispatchSystem->Dispatch(DUiTabGroupAction{this, index, GetTab(index)});
    }
}

bool TabGroup::SetSelectedTab(int index, bool force) {
    if (index == _selectedIndex && !force) {
        return false;
    }
    _previousSelectedIndex = std::exchange(_selectedIndex, index);

    if (const Ref<Tab> former = GetTab(_previousSelectedIndex)) {
        former->SetSelected(false, false);
        if (former->InputSquish() && _inputReactController) {
            _inputReactController->AddActiveSquish(former->InputSquish());
        }
    }
    if (const Ref<Tab> selected = GetTab(index)) {
        selected->SetSelected(true, true);
    }
    for (int other = 0; other < TabCount(); ++other) {
        _tabs[other]->GetButton()->SetInteractable(other != index);
        EngineUtil::SetActive(_tabs[other]->GetBadge(), other != index);
    }
    return true;
}

void TabGroup::AppendTab(const Ref<Tab>& tab) {
    _tabs.push_back(tab);
    if (_initialized) {
        InitializeTab(TabCount() - 1);
    }
}

void TabGroup::RemoveTab(Ref<Tab> tab) {
    const int removed = tab ? GetTabIndex(tab) : NO_TAB;
    if (removed == NO_TAB) {
        return;
    }
    _tabs.erase(_tabs.begin() + removed);
    // The selection follows its tab to its new index, so that a tap on the tab that moves into its old
    // place is not taken for a tap on the selected one; the removed tab's own selection goes with it.
    for (int* index : {&_selectedIndex, &_previousSelectedIndex}) {
        if (*index == removed) {
            *index = NO_TAB;
        } else if (*index > removed) {
            --*index;
        }
    }
    ShutdownTab(*tab);
    tab->GetSceneObject()->Destroy();
    for (int index = 0; index < TabCount(); ++index) {
        _tabs[index]->GetButton()->Clicked.Clear();
        HookTab(index);
    }
}

Ref<Tab> TabGroup::GetTab(int index) const {
    return IsValidIndex(_tabs, index) ? _tabs[index] : nullptr;
}

int TabGroup::GetTabIndex(const Ref<Tab>& tab) const {
    return Lists::IndexOf(_tabs, tab);
}

void TabGroup::InitializeTab(int index) {
    const Tab& tab = *_tabs[index];
    HookTab(index);
    if (_badgingController) {
        _badgingController->RegisterBadge(tab.GetBadge());
    }
    if (const Ref<LockableFeature>& lock = tab.GetLockableFeature()) {
        lock->SetUnlocked(_featureLockController->IsUnlocked(lock->Feature(), false));
    }
}

void TabGroup::HookTab(int index) {
    _tabs[index]->GetButton()->Clicked.Add({this, [this, index] { TabClicked(index); }});
}

void TabGroup::ShutdownTab(const Tab& tab) {
    tab.GetButton()->Clicked.Clear();
    if (_badgingController) {
        _badgingController->UnregisterBadge(tab.GetBadge());
    }
}

}  // namespace Tessark::UI
