/*
 * Loads one filter-and-sort popup, shows it on request and sends the chosen indices out when it
 * closes. The load finishes through a callback, so requests that arrive before the view is there
 * are ignored.
 */
#include "social/club/list/club_list_filter_controller.h"

#include "framework/views/view_controller.h"
#include "social/club/list/club_list_actions.h"
#include "units/model/filter_sort_actions.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(ClubListFilterController);

void ClubListFilterController::Initialize(std::vector<std::string> clubPolicyFilter,
                                          std::vector<std::string> clubTypeFilter) {
    // The lists are captured by value because the callback may run after Initialize has returned.
    const auto loaded = [this, clubPolicyFilter, clubTypeFilter](const Ref<FilterSortView>& view) {
        _view = view;
        _view->SetData(clubPolicyFilter, clubTypeFilter, -1, 0, std::nullopt, false);
    };
    _viewController->Load<FilterSortView>({this, loaded}, {this, &ClubListFilterController::IsShutdown},
                                          false);
    _dispatchSystem->Register(this);
}

void ClubListFilterController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    // The field is emptied before the release, so the handlers find no view afterwards.
    _viewController->Release(std::exchange(_view, nullptr));
}

void ClubListFilterController::HandleDispatchAction(DClubListFilterRequestAction) {
    if (_view) {
        _view->Show(true);
    }
}

void ClubListFilterController::HandleDispatchAction(DFilterSortViewClosedAction action) {
    // Other popups close with this same action, so only the one from this controller's own view
    // counts.
    if (!_view || action.View != _view) {
        return;
    }
    _dispatchSystem->Dispatch(DClubListFilterAction{action.FilterIndex, action.SortIndex});
    _view->Show(false);
}

}  // namespace Taviolo
