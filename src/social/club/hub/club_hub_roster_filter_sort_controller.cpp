/*
 * Sorts a club's roster by a chosen mode and runs the popup in which the player chooses it. A
 * mode's number is its position in the `CustomSorts` table, which supplies both the comparison and
 * the name shown in the popup; a number outside the table means sorting by role. A pick in the
 * popup comes back as an index, is turned into a mode, sorts the shared roster in place and is
 * then announced with `DClubHubRosterSortedAction`. The popup's view loads through a callback, so
 * the handlers test `_view` before they use it.
 */
#include "social/club/hub/club_hub_roster_filter_sort_controller.h"

#include <algorithm>

#include "framework/localization/localization_manager.h"
#include "framework/views/view_actions.h"
#include "framework/views/view_controller.h"
#include "social/club/hub/club_hub_actions.h"
#include "units/model/filter_sort_actions.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(ClubHubRosterFilterSortController);

namespace {

using Controller = ClubHubRosterFilterSortController;

/// Negative when `left` is the larger, so that larger values come first.
template <class T>
int Descending(T left, T right) {
    // Compares instead of subtracting, so large scores cannot overflow, and dates work as well as
    // numbers. `Descending(7, 3)` gives -1 and puts the 7 first; equal values give 0.
    return left > right ? -1 : left < right ? 1 : 0;
}

template <class T>
int Ascending(T left, T right) {
    // Flipping the sign reverses the order: for 3 and 7 `Descending` gives 1, so this gives -1 and
    // the 3 comes first.
    return -Descending(left, right);
}

}  // namespace

// Puts the role with the larger enum value first, so the order depends on how the role enum is
// numbered. Within one role the member who joined earlier comes first.
int Controller::CompareRole(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right) {
    if (left.Role() == right.Role()) {
        return CompareJoinDate(left, right);
    }
    return Descending(static_cast<int>(left.Role()), static_cast<int>(right.Role()));
}

// The earliest join date comes first. This is the last step of the tie-breaks, so entries with the
// same date compare equal and keep their order in a stable sort.
int Controller::CompareJoinDate(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right) {
    return Ascending(left.JoinDate(), right.JoinDate());
}

// Ties fall through to role and then to join date. Of two members with 50 donations each and the
// same role, the one who joined first is listed first; with 50 against 20, role is not looked at.
int Controller::CompareDonationCount(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right) {
    const int order = Descending(left.DonationCount(), right.DonationCount());
    return order != 0 ? order : CompareRole(left, right);
}

int Controller::CompareCollectionScore(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right) {
    const int order = Descending(left.CollectionScore(), right.CollectionScore());
    return order != 0 ? order : CompareRole(left, right);
}

// The most recent login comes first. Like the contribution comparisons below, this has no
// tie-break: equal entries stay in the order the previous sort left them.
int Controller::CompareLastLogin(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right) {
    return Descending(left.LastLogin(), right.LastLogin());
}

int Controller::CompareDailyContributions(const ClubHubRosterEntry& left, const ClubHubRosterEntry& right) {
    return Descending(left.DailyContribution, right.DailyContribution);
}

int Controller::CompareSeasonalContributions(const ClubHubRosterEntry& left,
                                             const ClubHubRosterEntry& right) {
    return Descending(left.SeasonalContribution, right.SeasonalContribution);
}

int Controller::CompareLifetimeContributions(const ClubHubRosterEntry& left,
                                             const ClubHubRosterEntry& right) {
    return Descending(left.LifetimeContribution, right.LifetimeContribution);
}

int Controller::CompareSeasonalTitanContributions(const ClubHubRosterEntry& left,
                                                  const ClubHubRosterEntry& right) {
    return Descending(left.SeasonalTitanContribution, right.SeasonalTitanContribution);
}

int Controller::CompareLifetimeTitanContributions(const ClubHubRosterEntry& left,
                                                  const ClubHubRosterEntry& right) {
    return Descending(left.LifetimeTitanContribution, right.LifetimeTitanContribution);
}

// The order of the rows is a contract: row 0 belongs to the mode with value 0, and so on, and the
// popup lists the names in the same order. Moving a row without renumbering the enum would pair
// modes with the wrong comparison. The table is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const std::vector<Controller::CustomSort>& Controller::CustomSorts() {
    static const std::vector<CustomSort> sorts{
        {"CLUB_SORT_DONATION_COUNT", &CompareDonationCount},
        {"CLUB_SORT_LAST_LOGIN", &CompareLastLogin},
        {"CLUB_SORT_COLLECTION_SCORE", &CompareCollectionScore},
        {"CLUB_SORT_JOIN_DATE", &CompareJoinDate},
        {"CLUB_SORT_CONTRIBUTION_DAILY", &CompareDailyContributions},
        {"CLUB_SORT_CONTRIBUTION_SEASONAL", &CompareSeasonalContributions},
        {"CLUB_SORT_CONTRIBUTION_LIFETIME", &CompareLifetimeContributions},
        {"CLUB_SORT_CONTRIBUTION_SEASONAL_TITANS", &CompareSeasonalTitanContributions},
        {"CLUB_SORT_CONTRIBUTION_LIFETIME_TITANS", &CompareLifetimeTitanContributions},
    };
    return sorts;
}

// Mode 3 yields `CompareJoinDate`, while 9 lies past the nine rows and yields `CompareRole`.
// `SortNameKey` must fall back in the same way, or the name would not match the order.
Controller::Comparison Controller::GetComparisonFunction(ClubHubRosterSortMode mode) {
    const auto index = static_cast<int>(mode);
    return IsValidIndex(CustomSorts(), index) ? CustomSorts()[static_cast<size_t>(index)].Comparer
                                              : &CompareRole;
}

std::string Controller::SortNameKey(ClubHubRosterSortMode mode) {
    const auto index = static_cast<int>(mode);
    return IsValidIndex(CustomSorts(), index) ? CustomSorts()[static_cast<size_t>(index)].NameKey
                                              : std::string("CLUB_SORT_ROLE");
}

std::string Controller::SelectedSortNameKey() const {
    return SortNameKey(_selectedSortMode);
}

// Stores the mode without sorting, so the roster should arrive already in that order. A null
// `roster` is replaced by an empty list, which lets the sort dereference `_roster` without a test.
void Controller::Initialize(Action finished, std::shared_ptr<Roster> roster, ClubHubRosterSortMode sortMode) {
    _roster = roster ? std::move(roster) : std::make_shared<Roster>();
    _selectedSortMode = sortMode;
    const auto loaded = [this, finished](const Ref<FilterSortView>& view) {
        _view = view;
        std::vector<std::string> sorts;
        for (const CustomSort& sort : CustomSorts()) {
            sorts.push_back(_lm->Localize(sort.NameKey));
        }
        // Reads the member and not the parameter, so a mode set while the view was loading is the
        // one marked as selected.
        _view->SetData({}, sorts, -1, static_cast<int>(_selectedSortMode), std::nullopt, true);
        if (finished) {
            finished();
        }
    };
    _viewController->Load<FilterSortView>({this, loaded}, {this, &Controller::IsShutdown}, false);
    _dispatchSystem->Register(this);
}

void Controller::Shutdown() {
    // Set before anything is released, because `Load` was given `IsShutdown` to ask along with the
    // callback.
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    // `_view` is already null while `Release` runs, so a handler reached from there finds no view
    // to use.
    _viewController->Release(std::exchange(_view, nullptr));
}

void Controller::SortRoster(ClubHubRosterSortMode mode) {
    if (mode == _selectedSortMode) {
        return;
    }
    _selectedSortMode = mode;
    const Comparison compare = GetComparisonFunction(mode);
    // The test must be strictly below zero: `std::stable_sort` needs equal entries to give false
    // both ways round. Entries are dereferenced, so the roster must not hold null ones.
    std::stable_sort(_roster->begin(), _roster->end(),
                     [compare](const Entry& left, const Entry& right) { return compare(*left, *right) < 0; });
}

void Controller::StableInsertionSort(Roster& roster, Comparison compare) {
    for (size_t index = 1; index < roster.size(); ++index) {
        // Donation counts 10, 30, 20 become 30, 10, 20 in the first round and 30, 20, 10 in the
        // second, which stops at the 30. `at > 0` keeps the unsigned index from wrapping, and a
        // roster of no or one entry never enters the outer loop.
        for (size_t at = index; at > 0 && compare(*roster[at - 1], *roster[at]) > 0; --at) {
            std::swap(roster[at - 1], roster[at]);
        }
    }
}

// A request that comes before the view has loaded is dropped, not kept for later.
void Controller::HandleDispatchAction(DClubHubRosterSortRequestedAction) {
    if (_view) {
        _view->Show(true);
    }
}

void Controller::HandleDispatchAction(DFilterSortViewClosedAction action) {
    // The action is broadcast, so comparing the view keeps the closing of another filter popup
    // from hiding this one.
    if (_view && action.View == _view) {
        _view->Show(false);
    }
}

void Controller::HandleDispatchAction(UI::DViewAction action) {
    if (_view && action.ActionType == UI::DViewAction::Type::Back && action.View == _view) {
        _view->Show(false);
    }
}

void Controller::HandleDispatchAction(DFilterSortListItemAction action) {
    // This action is not matched against a view, so the popup being on screen is what ties the
    // pick to this roster.
    if (!_view || !_view->IsShowing() || action.ItemType != DFilterSortListItemAction::Type::Sort) {
        return;
    }
    // The index counts the names passed to `SetData`, which follow `CustomSorts`, so it converts
    // straight to a mode.
    const auto mode = static_cast<ClubHubRosterSortMode>(action.Index);
    SortRoster(mode);
    // Goes out after the sort, so that receivers read the new order. It is sent even when the
    // picked mode was already selected and `SortRoster` did nothing.
    _dispatchSystem->Dispatch(DClubHubRosterSortedAction{mode, SortNameKey(mode)});
}

}  // namespace Taviolo
