#pragma once

#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class FilterSortView;
struct DClubListFilterRequestAction;
struct DFilterSortViewClosedAction;

/// Drives the club list's filter and sort popup: invite policies as the filters, search orders as the sorts.
/// The popup keeps its own choice between openings, and its choice reaches the list as
/// `DClubListFilterAction`.
class ClubListFilterController final
    : public Object,
      public Loggable<LogCategory::Club>,
      public Handles<DClubListFilterRequestAction, DFilterSortViewClosedAction> {
public:
    void Initialize(std::vector<std::string> clubPolicyFilter, std::vector<std::string> clubTypeFilter);
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DClubListFilterRequestAction action) override;
    void HandleDispatchAction(DFilterSortViewClosedAction action) override;

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};

    Ref<FilterSortView> _view;
    bool _isShutdown = false;
};

}  // namespace Taviolo
