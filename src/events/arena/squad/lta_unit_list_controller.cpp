/*
 * Puts the arena's facts on the rows of the shared unit picker. The controller loads the arena's
 * view, hands it the arena from the context and ticks it; the view turns a row index into a unit
 * and fills the row; the row only shows what it is told. Cooldowns and refreshes are read from the
 * event controller at each binding, while the arena and its bonus units are those kept by SetData,
 * so SetData has to come before the rows are bound.
 */
#include "events/arena/squad/lta_unit_list_controller.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"
#include "events/arena/model/lta_battle_costs.h"
#include "events/arena/model/lta_char_equalization_utils.h"
#include "events/arena/squad/lta_unit_list_view.h"
#include "events/model/event_domain_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaUnitListController);
REGISTER_TYPE(LtaUnitListItem);

REGISTER_VIEW(LtaUnitListView);

void LtaUnitListController::LoadUnitListView(Callback<void(Ref<UnitListView>)> viewLoaded) {
    LoadView<LtaUnitListView>({this,
                               [this, viewLoaded](const Ref<LtaUnitListView>& view) {
                                   // The typed reference is kept before the shared code gets the
                                   // view, because FinishFeatureInitialization and TickUpdate need
                                   // the arena's own methods.
                                   _ltaUnitListView = view;
                                   viewLoaded(view);
                               }},
                              false);
}

void LtaUnitListController::FinishFeatureInitialization(Action completed) {
    // The arena goes in before the shared initialization finishes, so that rows bound from then on
    // already see it. With a context of another type the view is given no arena, and its rows get
    // no cooldown, bonus or equalization mark.
    if (const auto lta = Cast<LtaUnitListContext>(_context); lta && _ltaUnitListView) {
        _ltaUnitListView->SetData(lta->LimitedTimeArenaData);
    }
    UnitListController::FinishFeatureInitialization(completed);
}

void LtaUnitListController::TickUpdate() {
    UnitListController::TickUpdate();
    if (_ltaUnitListView) {
        _ltaUnitListView->TickUpdate();
    }
}

void LtaUnitListController::HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) {
    if (LtaUnitsRewardsTabRules::ClosesUnitPicker(action.ActionType)) {
        Close();
    }
}

void LtaUnitListView::SetData(const Message<Serverproto::LimitedTimeArena>& arena) {
    _ltaData = arena;
    // Clearing comes first, so that a null arena leaves no bonus units from an earlier one.
    _bonusUnits.clear();
    if (arena) {
        for (const auto& bonus : arena->unit_bonus()) {
            _bonusUnits.insert(bonus.unit_list().begin(), bonus.unit_list().end());
        }
    }
}

void LtaUnitListView::TickUpdate() {
    if (HasFields()) {
        Fields().ScrollRect->TickUpdate();
    }
}

void LtaUnitListView::BindListItem(const Ref<UnitListItem>& listItem, int index) {
    const auto row = Cast<LtaUnitListItem>(listItem);
    // Indices run through the eligible units and then on into the ineligible ones: with 5 eligible
    // units, index 3 is the fourth of them and index 7 is entry 2 of the ineligible list.
    const bool eligible = index < std::ssize(_units);
    const int ineligibleIndex = index - static_cast<int>(_units.size());
    // A row of another type, or an index past both lists, is left to the shared binding.
    if (!row || (!eligible && (!_ineligibleUnits || !IsValidIndex(*_ineligibleUnits, ineligibleIndex)))) {
        UnitListView::BindListItem(listItem, index);
        return;
    }
    const Message<Serverproto::Unit>& unit = eligible
                                                 ? _units[static_cast<size_t>(index)]
                                                 : (*_ineligibleUnits)[static_cast<size_t>(ineligibleIndex)];
    row->SetUnit(unit);
    const uint64_t unitId = unit->definition_id();
    row->SetEqualizationCallOutVisible(_ltaData &&
                                       LtaCharEqualizationUtils::GetDoesUnitMeetCriteria(
                                           *_gamedataDc, _ltaData->character_equalize_criteria(), *unit));
    row->SetLtaIsBonus(_bonusUnits.contains(unitId));
    const uint64_t arenaId = _ltaData ? _ltaData->definition_id() : 0;
    if (_ltaData && LtaBattleCosts::IsOnCooldown(*_eventDc, arenaId, unitId)) {
        const uint64_t cooldown = _eventDc->GetUnitCooldownForLtaBattle(arenaId, unitId);
        if (_eventDc->GetCanUnitBeRefreshedForLtaBattle(arenaId, unitId)) {
            // The total is the number of stamina costs the arena lists: three costs give a total
            // of 3.
            row->SetStaminaCooldown(cooldown, true, _eventDc->GetCurrentUnitRefreshCount(arenaId, unitId),
                                    static_cast<uint64_t>(_ltaData->stamina_data().stamina_cost_size()),
                                    _eventDc->GetUnitIsRefreshedForLtaBattle(arenaId, unitId));
        } else {
            // A hero refreshed with the last of its refreshes is ready for one more battle, as its slot
            // shows: it is not called out of stamina.
            row->SetStaminaCooldown(cooldown, false, 0, 0,
                                    _eventDc->GetUnitIsRefreshedForLtaBattle(arenaId, unitId));
        }
    } else {
        row->ResetStaminaCooldown();
        row->SetEligible(eligible);
        if (eligible) {
            // An empty squad stands in when there is no selection, so the evaluator is always
            // handed a list. Being static, it is built once and outlives the call.
            static const BattleRestrictionEvaluator::Units NO_SQUAD;
            row->SetUnitIsNoLongerEligible(BattleRestrictionEvaluator::IsUnitNoLongerEligibleForSquad(
                unit, _unitBeingReplaced, _selectedUnits ? *_selectedUnits : NO_SQUAD, _battleRestriction));
        }
    }
    // Units are matched by definition id, not by message, so a separate message for the same unit
    // still counts. A null list holds nothing, and null entries are skipped.
    const auto holds = [unitId](const std::shared_ptr<const Units>& units) {
        return units && Lists::Any(*units, [unitId](const Message<Serverproto::Unit>& other) {
                   return other && other->definition_id() == unitId;
               });
    };
    row->SetSelected(holds(_selectedUnits));
    row->SetActiveBonusEnabled(holds(_activeBonusUnits),
                               _unitRecommendation != nullptr ? Str(_unitRecommendation->Icon()) : "");
    if (_unitsBattleInfo) {
        row->ShowHealth(_unitsBattleInfo->IsAlive(unitId), _unitsBattleInfo->GetHealthPercent(unitId), 0,
                        false);
    } else {
        row->HideHealth();
    }
}

void LtaUnitListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                 Ref<Object> ownerIdentifier) {
    UnitListItem::Initialize(dependencies, std::move(ownerIdentifier));
    _lm = dependencies->LocManager();
    _requirementNotMetLabel->SetText(_lm->Localize("LTA_REQUIREMENT_NOT_MET"));
    _staminaContainer->SetActive(false);
    // The timer label drives the countdown text and starts hidden; SetStaminaCooldown shows it
    // once there is an expiry time.
    _staminaCooldownTimerLabel = New<TimerLabel>(_staminaCooldownLabel, dependencies);
    _staminaCooldownTimerLabel->Show(false);
    _noStaminaRefreshesLabel->SetText(_lm->Localize("LTA_NO_REFRESHES"));
    _noStaminaRefreshesContainer->SetActive(false);
    _outOfStaminaLabel->SetText(_lm->Localize("LTA_OUT_OF_STAMINA"));
}

void LtaUnitListItem::SetEligible(bool eligible) {
    UnitListItem::SetEligible(eligible);
    _bottomIneligibleContainer->SetActive(!eligible);
}

void LtaUnitListItem::SetUnitIsNoLongerEligible(bool noLongerEligible) {
    UnitListItem::SetUnitIsNoLongerEligible(noLongerEligible);
    _bottomNoLongerEligibleContainer->SetActive(noLongerEligible);
}

void LtaUnitListItem::SetStaminaCooldown(uint64_t cooldownTime, bool refreshCountVisible,
                                         uint64_t refreshesRemaining, uint64_t totalRefreshCount,
                                         bool isRefreshed) {
    _staminaContainer->SetActive(true);
    _staminaCooldownTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(cooldownTime));
    _staminaCooldownTimerLabel->Show(true);
    // The count and the no-refreshes notice exclude each other: exactly one of them is switched
    // on. With refreshCountVisible false the two counts are not read, which is why the caller can
    // pass 0 for both.
    _staminaRefreshCountLabel->GetSceneObject()->SetActive(refreshCountVisible);
    _noStaminaRefreshesContainer->SetActive(!refreshCountVisible);
    if (refreshCountVisible) {
        _staminaRefreshCountLabel->SetText(
            _lm->Localize("LTA_REFRESH_COUNT", refreshesRemaining, totalRefreshCount));
    }
    _outOfStaminaLabel->GetSceneObject()->SetActive(!isRefreshed);
}

void LtaUnitListItem::ResetStaminaCooldown() {
    // Only the container is switched off; the timer keeps its last expiry time and is still ticked
    // until SetStaminaCooldown gives it a new one.
    _staminaContainer->SetActive(false);
}

void LtaUnitListItem::TickUpdate() {
    // The timer exists only after Initialize, so a tick that comes earlier does nothing.
    if (_staminaCooldownTimerLabel) {
        _staminaCooldownTimerLabel->TickUpdate();
    }
}

}  // namespace Taviolo
