/*
 * Feeds an expedition's status into the unit picker, so that consumed units show a cooldown. The
 * controller keeps the typed view it loads and, once the base class has initialised, hands it the
 * status from the context. The view copies the consumed ids into a set and rebinds its rows, and
 * BindListItem looks each row's unit up there. Ticks pass from the controller through the view to
 * the scroll rect.
 */
#include "events/expedition/squad/exp_unit_list_controller.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"
#include "events/expedition/widgets/exp_unit_list_item.h"
#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_TYPE(ExpUnitListController);
REGISTER_VIEW(ExpUnitListView);

namespace {

// A null list or a null entry counts as no match, so rows can be bound before there is a selection
// or any bonus units.
bool HoldsDefinition(const std::shared_ptr<const UnitListView::Units>& units, uint64_t definitionId) {
    return units && Lists::Any(*units, [definitionId](const Message<Serverproto::Unit>& unit) {
               return unit && unit->definition_id() == definitionId;
           });
}

}  // namespace

void ExpUnitListController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    // Handed to the base as its completion, because SetData touches the view's fields and needs a
    // loaded view. With a context of another type or no view that step is skipped, and completed
    // still runs.
    const auto finished = [this, context, completed] {
        _expContext = Cast<Context>(context);
        if (_expContext && _expUnitListView) {
            _expUnitListView->SetData(_expContext->ExpStatus);
        }
        if (completed) {
            completed();
        }
    };
    UnitListController::Initialize(context, {this, finished});
}

void ExpUnitListController::LoadUnitListView(Callback<void(Ref<UnitListView>)> viewLoaded) {
    LoadView<ExpUnitListView>({this,
                               [this, viewLoaded](const Ref<ExpUnitListView>& view) {
                                   _expUnitListView = view;
                                   viewLoaded(view);
                               }},
                              false);
}

void ExpUnitListController::TickUpdate() {
    UnitListController::TickUpdate();
    if (_expUnitListView) {
        _expUnitListView->TickUpdate();
    }
}

void ExpUnitListController::HandleDispatchAction(DExpUnitListViewAction) {}

void ExpUnitListView::SetData(const Message<Serverproto::ExpeditionStatus>& status) {
    _expStatus = status;
    // Cleared first, so that a null status or one without a unit status leaves no unit resting
    // from earlier data.
    _consumedUnits.clear();
    if (status && status->has_unitstatus()) {
        _consumedUnits.insert(status->unitstatus().consumed_units().begin(),
                              status->unitstatus().consumed_units().end());
    }
    // Rows read the consumed ids only while they are bound, so a new status needs a rebind to
    // show.
    Fields().ScrollRect->BindAllListItemData();
}

void ExpUnitListView::TickUpdate() {
    if (HasFields()) {
        Fields().ScrollRect->TickUpdate();
    }
}

void ExpUnitListView::BindListItem(const Ref<UnitListItem>& listItem, int index) {
    const bool eligible = index < std::ssize(_units);
    // Indices run through the eligible units first and the ineligible ones after them: with 5
    // eligible units, index 7 is entry 2 of the ineligible list.
    const int ineligibleIndex = index - static_cast<int>(_units.size());
    if (!eligible && (!_ineligibleUnits || !IsValidIndex(*_ineligibleUnits, ineligibleIndex))) {
        return;
    }
    const Message<Serverproto::Unit>& unit = eligible
                                                 ? _units[static_cast<size_t>(index)]
                                                 : (*_ineligibleUnits)[static_cast<size_t>(ineligibleIndex)];
    const auto row = Cast<ExpUnitListItem>(listItem);
    listItem->SetUnit(unit);
    if (_consumedUnits.contains(unit->definition_id())) {
        if (row) {
            // An id enters the set only from a status that has a unit status, so _expStatus is not
            // null here.
            row->SetExepditionCooldown(
                Chronos::FromServerTimestampS(_expStatus->unitstatus().refresh_time()));
        }
    } else {
        if (row) {
            // Clears a countdown that the row may still show from an earlier bind.
            row->SetExepditionCooldown(std::nullopt);
        }
        listItem->SetEligible(eligible);
        if (eligible) {
            static const BattleRestrictionEvaluator::Units NO_SQUAD;
            listItem->SetUnitIsNoLongerEligible(BattleRestrictionEvaluator::IsUnitNoLongerEligibleForSquad(
                unit, _unitBeingReplaced, _selectedUnits ? *_selectedUnits : NO_SQUAD, _battleRestriction));
        }
    }
    listItem->SetSelected(HoldsDefinition(_selectedUnits, unit->definition_id()));
    listItem->SetActiveBonusEnabled(HoldsDefinition(_activeBonusUnits, unit->definition_id()),
                                    _unitRecommendation != nullptr ? Str(_unitRecommendation->Icon()) : "");
    if (_unitsBattleInfo) {
        listItem->ShowHealth(_unitsBattleInfo->IsAlive(unit->definition_id()),
                             _unitsBattleInfo->GetHealthPercent(unit->definition_id()), 0, false);
    } else {
        listItem->HideHealth();
    }
}

}  // namespace Taviolo
