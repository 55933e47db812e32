/*
 * Runs the screen of one unit, owned or not, and turns the taps dispatched by its view into server
 * requests, popups or moves to other screens. _unit and _unitDefinitionId say what is shown; after
 * the first display, UpdateUnit is what moves them to another unit or a newer record. A request
 * first asks the guard, then takes the scrim, sends, and on success compares the record from
 * before with the one the reply left, to choose animations and telemetry. Handlers therefore have
 * to copy the old record before they call UpdateUnit.
 */
#include "units/details/unit_details_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/logging/log_metadata_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "net/services/inventory_service.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "proto/squad_records.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/item_find/item_find_game_state.h"
#include "store/thaumar_stone/thaumar_stone_game_state.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/details/unit_details_scene.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/promotion/unit_affinity_pressed_popup_controller.h"
#include "units/promotion/unit_promotion_celebration_controller.h"
#include "units/stats/unit_stats_controller.h"
#include "units/training/unit_training_controller.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsController);

namespace {

constexpr std::string_view SCENE = "env_unit_details_view/unit_details_view";
using ViewAction = DUnitDetailsViewAction::Type;
using Celebration = UnitDetailsView::CelebrationType;

// A unit that the player does not own counts as zero equipped slots, so callers can pass the
// result of GetUnit without testing it.
int CountEquipped(const Serverproto::Unit* unit) {
    return unit == nullptr ? 0
                           : Lists::Count(unit->gear_slot_equipped(), [](bool equipped) { return equipped; });
}

}  // namespace

// --- Set-up

void UnitDetailsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The screen shows the unit as the player's record has it, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard's read refreshes the screen through UpdateUnit without the intro, as the player
    // has not moved to another unit. It reports finished(true) even when UpdateUnit returns false,
    // since the unit shown before then simply stays. The weak reference keeps the callback from
    // prolonging this controller's life.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         UpdateUnit(_unitDefinitionId, false);
                         finished(true);
                     }});
    // The cast gives null for a missing context and for one of another type, and both end the
    // set-up here, before anything is loaded.
    const auto details = Cast<UnitDetailsGameState::Context>(context);
    if (!details) {
        FeatureInitializeFailed("No Context when entering unit details");
        return;
    }
    // Kept beyond set-up: CreateContext hands both values on, and the ability handler compares the
    // player id with the current player's.
    _unitPlayerId = details->PlayerId;
    _unitCycleList = details->UnitCycleList;

    // FeatureInitializeReady runs after the jobs have reported done, so each path through a job
    // has to end in its done callback or the screen would never become ready.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) { _affinityPopupController->Initialize(done); }});
    jobs->Add({this, [this](Action done) {
                   // The job's done goes on to the view's own Initialize, so the job ends when the
                   // view has set itself up and not merely when it has loaded. _detailsView is
                   // assigned first, because the ready step and the handlers look for it there.
                   LoadAndRegisterView<UnitDetailsView>({this,
                                                         [this, done](const Ref<UnitDetailsView>& view) {
                                                             _detailsView = view;
                                                             view->Initialize(done);
                                                         }},
                                                        false);
               }});
    // Nothing here keeps the scene, and done is passed for both callbacks, so the ready step tests
    // for the view alone.
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterScene<UnitDetailsScene>(
                       SCENE, {this, [done](const Ref<UnitDetailsScene>&) { done(); }}, done);
               }});
    jobs->Execute({this, [this, details] { FeatureInitializeReady(details); }});
}

void UnitDetailsController::FeatureInitializeReady(const Ref<UnitDetailsGameState::Context>& context) {
    // The jobs can end without a view having been delivered, so its presence is tested here before
    // the first use.
    if (!_detailsView) {
        FeatureInitializeFailed("Failed to load unit details view");
        return;
    }
    // Only the current player's own units are supported: the records below come from that player's
    // state, and another player's id would show the wrong owner's progress.
    if (context->PlayerId != _playerDC->Record().id()) {
        FeatureInitializeFailed("Unsupported mode");
        return;
    }
    _unit = _playerDC->GetUnit(context->UnitDefinitionId);
    // An unowned unit has no record, so its id has to come from the context; from here on
    // _unitDefinitionId is valid in both cases.
    _unitDefinitionId = _unit ? _unit->definition_id() : context->UnitDefinitionId;
    bool failed = false;
    // An owned unit is shown from its record, an unowned one from its definition with a null
    // instance. With a record, Definition() makes the same lookup as this condition, so an owned
    // unit without a definition passes by the second branch as well and ends in the failure.
    if (_unit && Serverproto::Definition(*_unit) != nullptr) {
        _detailsView->SetUnit(_unit, context->PlayFullIntroAnimation);
    } else if (const Gamedata::Unit* definition = Definition()) {
        _detailsView->SetUnitDefinitionData(definition);
        _detailsView->SetUnitInstanceData(nullptr, definition, context->PlayFullIntroAnimation);
    } else {
        failed = true;
        FeatureInitializeFailed(
            Format("No valid unit definition found with definition id {0}", _unitDefinitionId));
    }
    _detailsView->EnableCycleButtons(_unitCycleList.size() > 1);
    // IndexOf gives -1 for a unit outside the list, which becomes 0. With the list 11, 12, 13,
    // unit 12 starts at index 1, while unit 99 starts at index 0 although 11 is not on screen;
    // CycleUnit compares the ids as well for that reason.
    _currentUnitCycleIndex = std::max(Lists::IndexOf(_unitCycleList, _unitDefinitionId), 0);
    if (failed) {
        return;
    }

    ShowHud(UnitDetailsView::ScreenHud());
    _detailsView->Show(true);
    // The context carries an older record when the unit's stats changed before this screen was
    // entered. The gain is then played from that record to the current one, after Show so that the
    // view is already up.
    if (context->OldUnitForStatAnim && _unit) {
        _detailsView->PlayGearEquipStatsAnimation(*context->OldUnitForStatAnim, *_unit);
        _detailsView->PlayUnitCelebration(Celebration::GearTierUp);
    }
    FeatureInitializeFinish(context);
}

void UnitDetailsController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticked outside the test for the view, because the popup controller is set up by a job of its
    // own and does not depend on the view.
    _affinityPopupController->TickUpdate();
    if (_detailsView) {
        _detailsView->TickUpdate();
    }
}

void UnitDetailsController::Shutdown() {
    // The guard exists even if Initialize gave up early, since it is created before the context is
    // checked.
    _guard->Shutdown();
    _affinityPopupController->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    AFeatureController::Shutdown();
}

Ref<GameStateTransitionContext> UnitDetailsController::CreateContext() {
    // _unitDefinitionId follows the cycling, so coming back to this state opens the unit that the
    // player had cycled to and not the one first entered with. The cycle index is not passed, as
    // FeatureInitializeReady finds it again from the list.
    return New<UnitDetailsGameState::Context>(_unitPlayerId, _unitDefinitionId, _unitCycleList, false);
}

// --- Reading the unit

const Gamedata::Unit* UnitDetailsController::Definition() const {
    // May be null, so callers test it or wrap it in OrEmpty. An owned unit is resolved through its
    // record, an unowned one by its id.
    return _unit ? Serverproto::Definition(*_unit) : _gamedataDC->GetUnitDefinition(_unitDefinitionId);
}

bool UnitDetailsController::IsMystery() const {
    // A unit without a definition counts as no mystery, so the mystery alert is not raised for it.
    const Gamedata::Unit* definition = Definition();
    return definition != nullptr && definition->MysteryDetails();
}

bool UnitDetailsController::UpdateUnit(uint64_t unitId, bool playFullIntroAnimation) {
    // The new values stay in locals until a definition is found. Returning early then leaves _unit
    // and _unitDefinitionId still describing the same unit, the one on screen, which the next
    // request relies on.
    const OwnedUnit unit = _playerDC->GetUnit(unitId);
    const Gamedata::Unit* definition = unit ? Serverproto::Definition(*unit) : nullptr;
    // Reached for an unowned unit, and for an owned one whose record does not lead to a
    // definition; both get a second lookup by id.
    if (definition == nullptr) {
        definition = _gamedataDC->GetUnitDefinition(unitId);
    }
    if (definition == nullptr) {
        // Only a stale cycle list names such a unit, as one from a newer game data that the player owns.
        return false;
    }
    // Both members change together, before the view is told, so whatever the view asks for in
    // response concerns the new unit.
    _unitDefinitionId = unitId;
    _unit = unit;
    if (_unit) {
        _detailsView->SetUnit(_unit, playFullIntroAnimation);
    } else {
        _detailsView->SetUnitDefinitionData(definition);
        _detailsView->SetUnitInstanceData(nullptr, definition, playFullIntroAnimation);
    }
    // Comes after the early return, so a unit that cycling steps over leaves the logged unit_id as
    // it was.
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"unit_id", std::to_string(unitId), false});
    return true;
}

void UnitDetailsController::AlertMystery() {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("UNIT_DETAILS_MYSTERY")});
}

// --- The view's buttons

void UnitDetailsController::HandleDispatchAction(DUnitDetailsViewAction action) {
    // The controller handles actions from before its view has loaded, so a tap may find none.
    if (!_detailsView) {
        return;
    }
    switch (action.ActionType) {
        // Unlocking and promoting send the same request. The type is passed along because it
        // decides which telemetry follows and whether the unlock placements are shown.
        case ViewAction::Unlock:
        case ViewAction::Promote:
            return PromoteUnit(action.ActionType);
        case ViewAction::Train:
            return RequestTrainUnit();
        case ViewAction::GearTierUp:
            return GearTierUpUnit();
        case ViewAction::Stats:
            return ShowStats();
        case ViewAction::Find:
            // Without a definition there is no promotion material to look for, and the tap does
            // nothing.
            if (const Gamedata::Unit* definition = Definition()) {
                EnterState<ItemFindGameState>(
                    New<ItemFindGameState::Context>(definition->PromotionMaterial()));
            }
            return;
        case ViewAction::CycleLeft:
            return CycleUnit(-1);
        case ViewAction::CycleRight:
            return CycleUnit(+1);
        case ViewAction::ThaumarStone:
            return EnterState<ThaumarStoneGameState>(
                New<ThaumarStoneGameState::Context>(_unitDefinitionId, _unitCycleList, 0));
        case ViewAction::EquipAll:
            return EquipAllGear();
    }
}

void UnitDetailsController::ShowStats() {
    if (IsMystery()) {
        AlertMystery();
        return;
    }
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<UnitStatsController>(),
                                                  New<UnitStatsController::Context>(_unitDefinitionId)});
}

// --- Unlock and promotion

void UnitDetailsController::PromoteUnit(DUnitDetailsViewAction::Type actionType) {
    // Both questions come before the scrim is taken, so a tap that is turned down here leaves no
    // scrim behind. The guard is asked only if the unit can be promoted.
    if (!_inventoryUtility->CanPromoteUnit(_unitDefinitionId) || !_guard->IsSure()) {
        return;
    }
    // Taken before the call goes out, so that whenever the answer arrives there is a hold for it
    // to release.
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::PromoteUnitRequest>();
    request->set_unit_id(_unitDefinitionId);
    // Copied for the failure log, which then names the unit that was asked for, whatever the
    // member holds by that time.
    const uint64_t unitId = _unitDefinitionId;
    // This request has no .done callback, unlike the others: after a promotion the scrim passes to
    // the celebration, and hiding all scrims at that point would lift the celebration's too.
    // Failure and unlock therefore each call HideScrims themselves.
    _inventoryService->PromoteUnit(
        request, {.success = {this,
                              [this, actionType](const Message<Serverproto::PromoteUnitResponse>& response) {
                                  Promoted(actionType, response);
                              }},
                  .failure = {this,
                              [this, unitId](int64_t code) {
                                  LogError(Format("Failed to promote unit {0}", unitId));
                                  HideScrims();
                                  _guard->Refused(code);
                              }},
                  .silence = {this, &UnitDetailsController::IsShutdown}});
}

void UnitDetailsController::Promoted(DUnitDetailsViewAction::Type actionType,
                                     const Message<Serverproto::PromoteUnitResponse>& response) {
    // Sent before UpdateUnit, which is possible because the telemetry reads the player's record,
    // already changed by the reply, and not _unit.
    if (actionType == ViewAction::Unlock) {
        SendUnlockTelemetry(response);
    } else {
        SendPromoteTelemetry(response);
    }
    // Has to be copied before UpdateUnit replaces _unit. A null here means that the player did not
    // own the unit before, and it is this, not the action type, that picks the celebration below.
    const OwnedUnit oldUnit = _unit;
    UpdateUnit(_unitDefinitionId);
    if (oldUnit && _unit) {
        // The view's controls are hidden for the length of the celebration and come back when
        // DPopupControllerAction reports that its popup has closed.
        const auto shown = [this] {
            _detailsView->ShowUiForUpgradeCelebration(false);
            _detailsView->PlayUnitCelebration(Celebration::Promote);
        };
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<UnitPromotionCelebrationController>(),
                                New<UnitPromotionCelebrationController::Context>(*oldUnit, *_unit),
                                {this, shown}});
        // The celebration's start holds the scrim from here, and its end lifts it.
        _requestScrim.Release();
    } else {
        // No earlier record exists to compare with, so the view plays the unlock itself, no popup
        // opens, and the scrims can go at once.
        _detailsView->PlayUnitCelebration(Celebration::Unlock);
        HideScrims();
    }
    if (actionType == ViewAction::Unlock) {
        _dispatchSystem->Dispatch(
            DKelvoSdkShowVgp{.Placement = "unit_unlock", .AllowGameStateRedirection = true});
        // A second placement for this one unit, beside the general one: unit 42 gives
        // "unit_unlock_42".
        _dispatchSystem->Dispatch(DKelvoSdkShowVgp{.Placement = Format("unit_unlock_{0}", _unitDefinitionId),
                                                   .AllowGameStateRedirection = true});
    }
}

void UnitDetailsController::SendUnlockTelemetry(const Message<Serverproto::PromoteUnitResponse>& response) {
    // Read from the player's state because _unit still holds what was there before the unlock,
    // which is null for a unit not owned until now.
    const OwnedUnit unit = _playerDC->GetUnit(_unitDefinitionId);
    if (!unit) {
        return;
    }
    // The event and the inventory delta share this id, which ties the items gained and spent to
    // the unlock; generating one for each would lose that link.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_unitDefinitionId);
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "UNLOCK",
                                                      .St3 = "CHARACTER",
                                                      .Data = Serverproto::ToTelemetryData(*unit)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = name,
                                                               .St3 = "CHARACTER",
                                                               .Delta = Share(response->inventory_delta())});
    _dispatchSystem->Dispatch(DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::UnitUnlocked,
                                                                 static_cast<int32_t>(unit->rarity())});
}

void UnitDetailsController::SendPromoteTelemetry(const Message<Serverproto::PromoteUnitResponse>& response) {
    // As for an unlock, _unit is still the old record at this point, so the new rarity has to come
    // from the player's state.
    const OwnedUnit unit = _playerDC->GetUnit(_unitDefinitionId);
    if (!unit) {
        return;
    }
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_unitDefinitionId);
    AnalyticsData data = Serverproto::ToTelemetryData(*unit);
    // Added on top of the unit's usual telemetry data, so the data is held in a local and moved
    // into the event afterwards.
    data["COLOR"] = _gamedataDC->GetUnitAffinityCategoryId(_unitDefinitionId);
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_PROMOTE",
                                                      .St3 = "PROMOTE",
                                                      .Val = static_cast<int64_t>(unit->rarity()),
                                                      .Data = std::move(data)});
    // Only the event is filed under the promotion; the delta stays with the character, as for an unlock.
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = name,
                                                               .St3 = "CHARACTER",
                                                               .Delta = Share(response->inventory_delta())});
    _dispatchSystem->Dispatch(DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::UnitPromoted,
                                                                 static_cast<int32_t>(unit->rarity())});
}

// --- Training

void UnitDetailsController::RequestTrainUnit() {
    using Status = InventoryUtility::UnitTrainingStatus;
    // The two statuses handled below end in an alert; with any other the training popup opens.
    const Status status = _inventoryUtility->GetUnitTrainingStatus(_unit);
    if (status == Status::UnitMaxLevel) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("UNIT_TRAINING_STATUS_UNIT_MAX_LEVEL"),
                                                   DAlertTextViewConfig::Negative});
        return;
    }
    if (status == Status::CappedAtPlayerLevel) {
        _dispatchSystem->Dispatch(DAlertTextAction{
            _lm->Localize("UNIT_TRAINING_STATUS_CAPPED_AT_PLAYER_LEVEL"), DAlertTextViewConfig::Negative});
        return;
    }
    // Paired with TrainingViewShown(false), which the popup's closing triggers; the view stays in
    // its training layout until then.
    _detailsView->TrainingViewShown(true);
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<UnitTrainingController>(),
                                                  New<UnitTrainingController::Context>(_unitDefinitionId)});
}

void UnitDetailsController::HandleDispatchAction(DUnitTrainSuccessAction) {
    // Reading the unit here also brings _unit up to the new level, so the comparison made when the
    // popup closes finds no difference and does not refresh a second time.
    UpdateUnit(_unitDefinitionId);
    _detailsView->PlayUnitCelebration(Celebration::Train);
}

void UnitDetailsController::HandleDispatchAction(DPopupControllerAction action) {
    // The action arrives for any popup and for steps other than closing, so the rest is filtered
    // out before the type is compared.
    if (action.Action != DPopupControllerAction::ActionType::Close || !action.PopupController ||
        !_detailsView) {
        return;
    }
    const Type closed = action.PopupController->GetType();
    if (closed == TypeOf<UnitPromotionCelebrationController>()) {
        _detailsView->ShowUiForUpgradeCelebration(true);
    } else if (closed == TypeOf<UnitTrainingController>()) {
        _detailsView->TrainingViewShown(false);
        // A training whose answer was lost is known only from the record that the popup read again.
        const OwnedUnit unit = _playerDC->GetUnit(_unitDefinitionId);
        // Say the unit was trained from level 10 to 11. After a normal success _unit already has
        // 11 and nothing happens. If the success action never came, _unit still has 10 while the
        // record has 11, and the screen catches up, without intro or celebration.
        if (unit && _unit && unit->level() != _unit->level()) {
            UpdateUnit(_unitDefinitionId, false);
        }
    }
}

// --- Gear

void UnitDetailsController::GearTierUpUnit() {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    // Holds on to the record from before the request; the reply puts a new one in the player's
    // state, and the stat animation needs both.
    const OwnedUnit oldUnit = _unit;
    auto request = NewMessage<Serverproto::GearTierUpRequest>();
    request->set_unit_id(_unitDefinitionId);
    const uint64_t unitId = _unitDefinitionId;
    const auto tiered = [this, oldUnit](const Message<Serverproto::GearTierUpResponse>&) {
        // Read straight from the player's state, as _unit is replaced only by the UpdateUnit
        // further down. It can be null, hence the test before the gear tier is used.
        const OwnedUnit newUnit = _playerDC->GetUnit(_unitDefinitionId);
        _dispatchSystem->Dispatch(DUnitGearTierUpAction{oldUnit, newUnit});
        if (newUnit) {
            _dispatchSystem->Dispatch(DKelvoSdkLogAppTrackingEventAction{
                KelvoSdkAppTrackingEvent::UnitTiered, static_cast<int32_t>(newUnit->gear_tier())});
        }
        UpdateUnit(_unitDefinitionId);
        // Played after UpdateUnit, so that the view already shows the new unit when the difference
        // is animated; it needs a record on both sides.
        if (oldUnit && _unit) {
            _detailsView->PlayGearEquipStatsAnimation(*oldUnit, *_unit);
        }
        _detailsView->PlayUnitCelebration(Celebration::GearTierUp);
    };
    // The scrims are lifted in .done, so neither the success nor the failure callback has to do
    // it.
    _inventoryService->GearTierUp(request,
                                  {.success = {this, tiered},
                                   .failure = {this,
                                               [this, unitId](int64_t code) {
                                                   LogError(Format("Failed to tier up unit {0}", unitId));
                                                   _guard->Refused(code);
                                               }},
                                   .done = {this, &UnitDetailsController::HideScrims},
                                   .silence = {this, &UnitDetailsController::IsShutdown}});
}

void UnitDetailsController::EquipAllGear() {
    if (!_guard->IsSure()) {
        return;
    }
    // Counted before the request goes out, as the starting point for the number of pieces that the
    // reply equipped.
    const int equippedBefore = CountEquipped(_unit.Get());
    _requestScrim.Take(_dispatchSystem.Get());
    const OwnedUnit oldUnit = _unit;
    auto request = NewMessage<Serverproto::EquipAllGearRequest>();
    request->set_unit_id(_unitDefinitionId);
    const uint64_t unitId = _unitDefinitionId;
    const auto equipped = [this, oldUnit,
                           equippedBefore](const Message<Serverproto::EquipAllGearResponse>& response) {
        // With 2 slots filled before and 5 after, the telemetry reports 3. The later count has to
        // use the player's state, since _unit is still the earlier record and would give 0.
        const int equippedAfter = CountEquipped(_playerDC->GetUnit(_unitDefinitionId).Get());
        SendEquipAllGearTelemetry(equippedAfter - equippedBefore, Share(response->inventory_delta()));
        UpdateUnit(_unitDefinitionId);
        // _unit is the new record by now and oldUnit the one from before, so the order of this
        // test and UpdateUnit matters.
        if (oldUnit && _unit) {
            _detailsView->PlayGearEquipStatsAnimation(*oldUnit, *_unit);
        }
        _detailsView->PlayUnitCelebration(Celebration::EquipAll);
    };
    _inventoryService->EquipAllGear(
        request, {.success = {this, equipped},
                  .failure = {this,
                              [this, unitId](int64_t code) {
                                  LogError(Format("Failed to equip all gear item on unit {0}", unitId));
                                  _guard->Refused(code);
                              }},
                  .done = {this, &UnitDetailsController::HideScrims},
                  .silence = {this, &UnitDetailsController::IsShutdown}});
}

void UnitDetailsController::SendEquipAllGearTelemetry(int numGearEquipped,
                                                      const Message<Serverproto::InventoryDelta>& delta) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_unitDefinitionId);
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_EQUIP",
                                                      .St3 = "CHARACTER",
                                                      .Val = numGearEquipped});
    // The same reference id joins the delta to the event above, though the delta is filed under
    // CRAFTING and the event under CHARACTER.
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = name, .St3 = "CRAFTING", .Delta = delta});
}

void UnitDetailsController::HandleDispatchAction(DUnitDetailsGearSlotAction action) {
    // An unowned unit has no gear tier to look up, so its slots do not react.
    if (!_unit) {
        return;
    }
    const Gamedata::Unit* definition = Definition();
    const int tierIndex = Serverproto::GearTierDataIndex(*_unit);
    const auto tiers = List(OrEmpty(definition).GearTiers());
    // The checks run from left to right: tiers[tierIndex] is read only once tierIndex is known to
    // be in range. With 3 tiers, index 3 is refused, and in a tier of 6 slots so is slot 6. A
    // missing definition yields an empty tier list, which refuses every index.
    if (tierIndex < 0 || tierIndex >= static_cast<int>(tiers.size()) || action.Index < 0 ||
        action.Index >= static_cast<int>(List(tiers[tierIndex]->Slot()).size())) {
        return;
    }
    EnterState<UnitGearGameState>(New<UnitGearGameState::Context>(_unitDefinitionId, action.Index));
}

// --- Abilities

void UnitDetailsController::HandleDispatchAction(DUnitDetailsAbilityListItemAction action) {
    // Abilities open only for the current player's own units, and an item without an ability has
    // no id to pass on.
    if (_unitPlayerId != _playerDC->Record().id() || action.Ability == nullptr) {
        return;
    }
    if (IsMystery()) {
        AlertMystery();
        return;
    }
    EnterState<UnitAbilityUpgradeGameState>(
        New<UnitAbilityUpgradeGameState::Context>(_unitDefinitionId, action.Ability->Id(), true, -1));
}

// --- Cycling

void UnitDetailsController::CycleUnit(int indexChange) {
    // The same limit by which FeatureInitializeReady enables the cycle buttons; it also keeps an
    // empty list from being indexed below.
    if (_unitCycleList.size() <= 1) {
        return;
    }
    const int count = static_cast<int>(_unitCycleList.size());
    // Handles one step past either end, which is enough for a change of -1 or +1. With 3 units, -1
    // becomes 2 and 3 becomes 0.
    const auto wrapped = [count](int index) { return index < 0 ? count - 1 : (index >= count ? 0 : index); };
    // A unit that cannot be shown is stepped over, as far as round to where the cycle started.
    int index = _currentUnitCycleIndex;
    // At most one full round, so the loop ends even if no unit in the list can be shown. In that
    // case the index and the unit on screen stay as they were.
    for (int step = 0; step < count; ++step) {
        index = wrapped(index + indexChange);
        // Back at the start, the unit is already on screen, and calling UpdateUnit would replay
        // its full intro. The id is compared too, because index 0 may stand for a unit outside the
        // list: with 99 shown and 11 at index 0, 11 is still tried as a unit of its own.
        const bool isShownOne = index == _currentUnitCycleIndex && _unitCycleList[index] == _unitDefinitionId;
        if (isShownOne || UpdateUnit(_unitCycleList[index])) {
            _currentUnitCycleIndex = index;
            return;
        }
    }
}

// --- Skins

void UnitDetailsController::HandleDispatchAction(DUnitSkinAction action) {
    switch (action.ActionType) {
        case DUnitSkinAction::Type::Equip:
            return EquipUnitSkinIndex(action.SkinDefIndex);
        case DUnitSkinAction::Type::Unequip:
            // Sends an equip request with skin item id 0, so it shares the guard, the scrim and
            // the reply handling with equipping.
            return UnequipUnitSkin();
        case DUnitSkinAction::Type::Find:
            return FindUnitSkinItem(action.SkinDefIndex);
    }
}

void UnitDetailsController::EquipUnitSkinIndex(int skinDefIndex) {
    // The tap is answered with an alert, as an unowned unit's skins can be looked at and looked
    // for but not worn.
    if (!_unit) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("UNIT_SKIN_EQUIP_ERROR_UNIT_UNOWNED"),
                                                   DAlertTextViewConfig::Negative});
        return;
    }
    const auto skins = List(OrEmpty(Definition()).Skins());
    // The view passes a position in the definition's skin list, while the request needs an item
    // id, so the position is checked before it is translated. A missing definition gives an empty
    // list and ends here.
    if (skinDefIndex < 0 || skinDefIndex >= static_cast<int>(skins.size()) ||
        skins[skinDefIndex] == nullptr) {
        return;
    }
    EquipUnitSkin(skins[skinDefIndex]->SkinItemId());
}

void UnitDetailsController::EquipUnitSkin(uint64_t skinItemId) {
    // Ownership is tested again because unequipping comes here directly, without passing through
    // EquipUnitSkinIndex.
    if (!_unit || !_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::EquipUnitSkinRequest>();
    request->set_unit_id(_unit->definition_id());
    request->set_unit_skin_item_id(skinItemId);
    // The reply writes to and reports this record, even if _unit has been replaced by then.
    const OwnedUnit unit = _unit;
    const auto equipped = [this, unit, skinItemId](const Message<Serverproto::EquipUnitSkinResponse>&) {
        // Unlike the other replies, this one does not call UpdateUnit: the skin id is set on the
        // record captured above and the view is told of the skin alone, so no intro replays.
        unit->set_skin_item_id(skinItemId);
        if (_detailsView) {
            _detailsView->SkinEquipped(unit);
        }
        _dispatchSystem->Dispatch(DKelvoSdkUnitSkinEquiped{unit, skinItemId});
    };
    const uint64_t unitId = unit->definition_id();
    _inventoryService->EquipUnitSkin(
        request, {.success = {this, equipped},
                  .failure = {this,
                              [this, unitId, skinItemId](int64_t code) {
                                  LogError(Format("Failed to equip unit skin UnitId:[{0}] SkinItemId:[{1}]",
                                                  unitId, skinItemId));
                                  _guard->Refused(code);
                              }},
                  .done = {this, &UnitDetailsController::HideScrims},
                  .silence = {this, &UnitDetailsController::IsShutdown}});
}

void UnitDetailsController::FindUnitSkinItem(int skinDefIndex) {
    // Looked up by id and not through _unit, so that a skin can be searched for before its unit is
    // owned.
    const auto skins = List(OrEmpty(_gamedataDC->GetUnitDefinition(_unitDefinitionId)).Skins());
    if (skinDefIndex < 0 || skinDefIndex >= static_cast<int>(skins.size()) ||
        skins[skinDefIndex] == nullptr) {
        return;
    }
    EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(skins[skinDefIndex]->SkinItemId()));
}

// --- A conversion of gems changed the balances

void UnitDetailsController::HandleDispatchAction(DGemToCurrencyConversionViewAction action) {
    // The conversion reports other steps too; only a completed purchase calls for a redraw.
    if (action.ActionType != DGemToCurrencyConversionViewAction::Type::PurchaseSuccess || !_detailsView) {
        return;
    }
    // The unit is the same as before, so the record already held is set on the view again instead
    // of being read anew, and the intro is left out.
    if (_unit) {
        _detailsView->SetUnit(_unit, false);
    } else if (const Gamedata::Unit* definition = Definition()) {
        _detailsView->SetUnitDefinitionData(definition);
        _detailsView->SetUnitInstanceData(nullptr, definition, false);
    }
}

}  // namespace Taviolo
