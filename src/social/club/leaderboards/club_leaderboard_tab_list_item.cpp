/*
 * Turns one tab's tap into a DCLubLeaderboardTabAction that names its board, and paints the tab as
 * selected or not. The tap itself changes nothing here: the look follows when SetSelected is
 * called. Initialize has to run before a tap can be sent, and Shutdown takes the click handler off
 * again.
 */
#include "social/club/leaderboards/club_leaderboard_tab_list_item.h"

#include "framework/input/ui_input_react_controller.h"
#include "framework/input/ui_input_squish.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(ClubLeaderboardTabListItem);

void ClubLeaderboardTabListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _uiInputReactController = dependencies->Resolve<UiInputReactController>();
    _button->Clicked.Add({this, &ClubLeaderboardTabListItem::Tapped});
    SetSelected(false, true);
}

void ClubLeaderboardTabListItem::SetData(const ClubLeaderboardView::DTabData& data) {
    _data = data;
    _label->SetText(data.DisplayName);
}

void ClubLeaderboardTabListItem::SetSelected(bool selected, bool immediate) {
    // Holds only for the step from selected to unselected, so it must read _isSelected before the
    // new value replaces it. A tab that was unselected already adds no squish.
    if (_isSelected && !selected && _inputSquish && _uiInputReactController) {
        _uiInputReactController->AddActiveSquish(_inputSquish);
    }
    _isSelected = selected;
    if (_inputSquish) {
        _inputSquish->SetSelected(selected, immediate);
    }
    _bg->SetColor(selected ? _selectedColor : _unselectedColor);
    _button->SetInteractable(!selected);
    EngineUtil::SetActive(_glow, selected);
}

void ClubLeaderboardTabListItem::Tapped() {
    _dispatch->Dispatch(DCLubLeaderboardTabAction{_data.LeaderboardType, _data.LeaderboardContextId});
}

void ClubLeaderboardTabListItem::Shutdown() {
    _button->Clicked.Clear();
    _dispatch = nullptr;
    _uiInputReactController = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
