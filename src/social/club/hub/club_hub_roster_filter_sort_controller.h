/*
 * Declares the roster's sort controller, which ties together a table of comparisons, a shared list
 * and a popup view. The comparisons are static and follow one sign convention, so they can be used
 * without an instance and handed on as plain function pointers. `Initialize` supplies the list and
 * starting mode and begins loading the popup; from then on dispatched actions drive the object
 * until `Shutdown`.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "social/club/model/club_hub_roster_entry.h"
#include "social/club/model/club_hub_roster_sort_mode.h"

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::UI {
class ViewController;
struct DViewAction;
}  // namespace Tessark::UI

namespace Taviolo {

class FilterSortView;
struct DClubHubRosterSortRequestedAction;
struct DFilterSortListItemAction;
struct DFilterSortViewClosedAction;

/// The orders of a club's roster and the popup that picks one. The roster is the hub's own list, sorted in
/// place.
class ClubHubRosterFilterSortController final
    : public Object,
      public Loggable<LogCategory::Club>,
      public Handles<DClubHubRosterSortRequestedAction, DFilterSortViewClosedAction, UI::DViewAction,
                     DFilterSortListItemAction> {
public:
    using Entry = Ref<ClubHubRosterEntry>;
    using Roster = std::vector<Entry>;
    /// Negative when the first comes first, positive when the second does.
    using Comparison = int (*)(const ClubHubRosterEntry&, const ClubHubRosterEntry&);

    // One row of the sort table. `NameKey` is a localization key and has to go through `Localize`
    // before it is shown.
    struct CustomSort {
        std::string NameKey;
        Comparison Comparer;
    };

    // `finished` may be empty; otherwise it runs once the popup's view has loaded and been filled.
    // The list stays shared with the caller, who sees each reordering.
    void Initialize(Action finished, std::shared_ptr<Roster> roster, ClubHubRosterSortMode sortMode);
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

    ClubHubRosterSortMode SelectedSortMode() const { return _selectedSortMode; }
    // Only records the mode and leaves the list as it is. A following `SortRoster` with the same
    // mode returns at once, so whoever calls this has to put the list in order by other means.
    void SetSelectedSortMode(ClubHubRosterSortMode mode) { _selectedSortMode = mode; }
    std::string SelectedSortNameKey() const;

    // Never returns null: a mode without a row in the table gets the role comparison.
    static Comparison GetComparisonFunction(ClubHubRosterSortMode mode);
    static const std::vector<CustomSort>& CustomSorts();
    static std::string SortNameKey(ClubHubRosterSortMode mode);
    // Does nothing when `mode` is already selected. To order a list that was refilled under the
    // same mode, use `StableInsertionSort` with `GetComparisonFunction`, which does not look at
    // the selection.
    void SortRoster(ClubHubRosterSortMode mode);
    /// An insertion sort: an entry moves before another only while that one compares greater, so that
    /// entries that compare equal keep their order.
    static void StableInsertionSort(Roster& roster, Comparison compare);

    // Role, donation count and collection score break ties in the end by join date; the other
    // comparisons look at a single value.
    static int CompareRole(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareJoinDate(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareDonationCount(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareCollectionScore(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareLastLogin(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareDailyContributions(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareSeasonalContributions(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareLifetimeContributions(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right);
    static int CompareSeasonalTitanContributions(const ClubHubRosterEntry& left,
                                                 const ClubHubRosterEntry& right);
    static int CompareLifetimeTitanContributions(const ClubHubRosterEntry& left,
                                                 const ClubHubRosterEntry& right);

private:
    void HandleDispatchAction(DClubHubRosterSortRequestedAction action) override;
    void HandleDispatchAction(DFilterSortViewClosedAction action) override;
    void HandleDispatchAction(UI::DViewAction action) override;
    void HandleDispatchAction(DFilterSortListItemAction action) override;

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};

    // Starts as an empty list, so that sorting is harmless even before `Initialize`.
    std::shared_ptr<Roster> _roster = std::make_shared<Roster>();
    // Null until the popup has loaded and again after `Shutdown`.
    Ref<FilterSortView> _view;
    ClubHubRosterSortMode _selectedSortMode = ClubHubRosterSortMode::Default;
    // Goes from false to true once and is not reset by `Initialize`, so an instance that was shut
    // down still reports it.
    bool _isShutdown = false;
};

}  // namespace Taviolo
