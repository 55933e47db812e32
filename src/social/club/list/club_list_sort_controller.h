/*
 * Declares the controller that owns a sort popup from Initialize to Shutdown and listens for the
 * actions that open and close it.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class FilterSortView;
struct DClubSortRequestAction;
struct DFilterSortViewClosedAction;

/// A sort-only popup over a list of clubs, whose choice goes out as `DClubListSortAction`.
class ClubListSortController final : public Object,
                                     public Loggable<LogCategory::Club>,
                                     public Handles<DClubSortRequestAction, DFilterSortViewClosedAction> {
public:
    void Initialize(std::vector<std::string> sortFilters);
    void Shutdown();
    // Also handed to the view loader as a callback, so it has to stay callable while a load is
    // pending.
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DClubSortRequestAction action) override;
    void HandleDispatchAction(DFilterSortViewClosedAction action) override;

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};

    // Null until the load completes and again after Shutdown; both handlers check it.
    Ref<FilterSortView> _view;
    bool _isShutdown = false;
};

}  // namespace Taviolo
