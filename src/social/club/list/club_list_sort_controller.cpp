/*
 * Loads a popup that offers sort orders only, opens it on request and dispatches the chosen order
 * when it closes. The view stays loaded between openings and is released in Shutdown.
 */
#include "social/club/list/club_list_sort_controller.h"

#include "framework/views/view_controller.h"
#include "social/club/list/club_list_actions.h"
#include "units/model/filter_sort_actions.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(ClubListSortController);

void ClubListSortController::Initialize(std::vector<std::string> sortFilters) {
    const auto loaded = [this, sortFilters](const Ref<FilterSortView>& view) {
        _view = view;
        // The empty first list leaves the popup without filters.
        _view->SetData({}, sortFilters, -1, 0, std::nullopt, false);
    };
    // The loader is given IsShutdown so that it can tell when the controller has gone before the
    // view arrives.
    _viewController->Load<FilterSortView>({this, loaded}, {this, &ClubListSortController::IsShutdown}, false);
    _dispatchSystem->Register(this);
}

void ClubListSortController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    _viewController->Release(std::exchange(_view, nullptr));
}

void ClubListSortController::HandleDispatchAction(DClubSortRequestAction) {
    if (_view) {
        _view->Show(true);
    }
}

void ClubListSortController::HandleDispatchAction(DFilterSortViewClosedAction action) {
    // The closing action carries its view, which tells this popup from others of the same type.
    if (!_view || action.View != _view) {
        return;
    }
    _dispatchSystem->Dispatch(DClubListSortAction{action.SortIndex});
    _view->Show(false);
}

}  // namespace Taviolo
