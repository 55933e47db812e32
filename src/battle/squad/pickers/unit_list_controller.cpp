/*
 * Runs the unit picker by joining a list view with a filter controller. Initialize loads the view
 * and prepares the filters as two jobs, and FinishFeatureInitialization then fills and shows the
 * view. Filter changes arrive as a completion action, upon which the filtered units are handed to
 * the view. A tapped unit closes the popup only if it is alive and can take the slot, and Shutdown
 * announces the filter that was in use.
 */
#include "battle/squad/pickers/unit_list_controller.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "battle/squad/pickers/unit_list_filter_sort_controller.h"
#include "battle/squad/pickers/unit_list_view.h"
#include "engine/core/lists.h"
#include "framework/jobs/job_executor.h"

namespace Taviolo {

REGISTER_TYPE(UnitListController);

void UnitListController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // Units is the one list that must be there: it is dereferenced later without a check, both
    // here and in the filter controller. The other lists may be null.
    if (!_context || !_context->Units) {
        Close();
        completed();
        return;
    }
    _unitsBattleInfo = _context->UnitsBattleInfo;
    // Created before the jobs are queued, since the second job calls it. After the early return
    // above it stays null, which Shutdown checks.
    _unitListFilterSortController = Scope().Instantiate<UnitListFilterSortController>();
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action loaded) {
                   LoadUnitListView({this, [this, loaded](const Ref<UnitListView>& view) {
                                         _unitListView = view;
                                         loaded();
                                     }});
               }});
    jobs->Add({this, [this](Action ready) {
                   // Shares the context's own list, and the filter controller removes units from
                   // it in place. FinishFeatureInitialization therefore reads the list only after
                   // the jobs.
                   _unitListFilterSortController->Initialize(
                       ready, _context->Units, _context->BattleRestriction, _context->RecommendedUnits);
               }});
    jobs->Execute({this, [this, completed] { FinishFeatureInitialization(completed); }});
}

void UnitListController::LoadUnitListView(Callback<void(Ref<UnitListView>)> viewLoaded) {
    LoadView<UnitListView>(viewLoaded, false);
}

void UnitListController::FinishFeatureInitialization(Action completed) {
    if (IsShutdown() || !_unitListView) {
        return;
    }
    _unitListView->SetUnitList(*_context->Units, _context->SelectedUnits, _context->IneligibleUnits,
                               _context->UnitsWithActiveBonus, _context->UnitsBattleInfo,
                               _context->UnitBeingReplaced, _context->BattleRestriction,
                               _context->RecommendedUnits);
    // No value and a value of 0 both mean that no filter is restored. Filtering dispatches the
    // completion action, whose handler replaces the view's data, so it has to come after
    // SetUnitList.
    if (_context->SelectedUnitFilterUnitCategoryId.value_or(0) != 0) {
        _unitListFilterSortController->FilterByUnitCategoryId(*_context->SelectedUnitFilterUnitCategoryId);
    }
    _unitListView->Show(true);
    completed();
}

void UnitListController::HandleDispatchAction(DUnitListViewFilterSortCompleteAction) {
    if (_unitListView) {
        // A negative index means that no filter is chosen: -1 passes true, while 0, the first
        // filter, passes false.
        _unitListView->SetFilteredData(_unitListFilterSortController->FilteredUnits(),
                                       _unitListFilterSortController->SelectedFilterIndex() < 0);
    }
}

void UnitListController::HandleDispatchAction(DUnitListViewAction action) {
    if (!_context) {
        return;
    }
    const uint64_t unitId = action.UnitDefinitionId;
    // Without battle info no unit can be known as fallen, so the unit counts as alive.
    const bool isAlive = !_unitsBattleInfo || _unitsBattleInfo->IsAlive(unitId);
    const auto hasId = [unitId](const Message<Serverproto::Unit>& unit) {
        return unit && unit->definition_id() == unitId;
    };
    const bool isIneligible = _context->IneligibleUnits && Lists::Any(*_context->IneligibleUnits, hasId);
    static const BattleRestrictionEvaluator::Units NO_SQUAD;
    const bool isNoLongerEligible = BattleRestrictionEvaluator::IsUnitNoLongerEligibleForSquad(
        Lists::FindOrDefault(*_context->Units, hasId), _context->UnitBeingReplaced,
        _context->SelectedUnits ? *_context->SelectedUnits : NO_SQUAD, _context->BattleRestriction);
    if (isAlive && !isIneligible && !isNoLongerEligible) {
        CloseFromUnitSelection();
    }
}

// A separate virtual step, so a derived picker can react differently to a valid choice.
void UnitListController::CloseFromUnitSelection() {
    Close();
}

void UnitListController::Shutdown() {
    if (_unitListFilterSortController) {
        // Sent before the filter controller is shut down, while the selection can still be read
        // from it. The id is of the kind that SelectedUnitFilterUnitCategoryId takes, so a later
        // picker can open with the same filter.
        _dispatchSystem->Dispatch(DUnitListControllerShuttingDownAction{
            _unitListFilterSortController->GetSelectedFilterUnitCategoryId()});
        _unitListFilterSortController->Shutdown();
    }
    APopupController::Shutdown();
}

}  // namespace Taviolo
