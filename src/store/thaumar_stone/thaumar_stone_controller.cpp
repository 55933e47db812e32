/*
 * Runs the screen on which one owned unit's stone is fitted, removed or swapped. Set-up resolves
 * the unit, narrows the cycle list to owned units, then loads the scene and the view. The view's
 * taps come back as dispatched actions, and a stone change goes out as one server request whose
 * success is logged and redrawn from the player's record. The context is live state: stepping to
 * another unit writes its id there, and the redraw, the log and CreateContext all read it.
 */
#include "store/thaumar_stone/thaumar_stone_controller.h"

#include <algorithm>

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/telemetry_translator.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "home/model/hud_config.h"
#include "net/services/inventory_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/item_find/item_find_game_state.h"
#include "store/thaumar_stone/thaumar_stone_scene.h"
#include "store/thaumar_stone/thaumar_stone_view.h"

namespace Taviolo {

REGISTER_TYPE(ThaumarStoneController);

namespace {

constexpr std::string_view SCENE = "env_thaumar_stone_view/thaumar_stone_view";
using ViewAction = DThaumarStoneViewAction::Type;

}  // namespace

// --- Set-up

void ThaumarStoneController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<ThaumarStoneGameState::Context>(context);
    if (!_context) {
        FeatureInitializeFailed("No context for ThaumarStone");
        return;
    }
    _unit = _playerDC->GetUnit(_context->UnitId);
    if (!_unit) {
        FeatureInitializeFailed(
            Format("Unit [{0}] is not owned for player in ThaumarStone", _context->UnitId));
        return;
    }
    // Ids without an owned unit are left out and the rest keep their order: from {7, 8, 9} with 8
    // not owned, the arrows step through {7, 9}.
    for (const uint64_t unitId : _context->UnitCycleList) {
        if (_playerDC->GetUnit(unitId)) {
            _unitCycleList.push_back(unitId);
        }
    }
    // A stone fitted, removed, swapped or crafted whose answer never came shows once the record is read
    // again, since a new record redraws the screen.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The position among the owned units, which are the ones the arrows step through.
    _currentUnitCycleIndex = std::max(Lists::IndexOf(_unitCycleList, _context->UnitId), 0);

    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterScene<ThaumarStoneScene>(
                       SCENE, {this, [done](const Ref<ThaumarStoneScene>&) { done(); }}, done);
               }});
    // This job is done only when ViewInitialized has run, not when the view has merely loaded, so
    // the feature never reports itself ready with an undrawn view.
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<ThaumarStoneView>(
                       {this, [this, done](const Ref<ThaumarStoneView>& view) {
                            _view = view;
                            view->Initialize({this, [this, done] { ViewInitialized(done); }});
                        }});
               }});
    jobs->Execute({this, [this] { FeatureInitializeFinish(_context); }});
}

void ThaumarStoneController::ViewInitialized(Action done) {
    ShowHud(DHudConfig::Default());
    _view->SetUnit(_unit);
    _view->SelectCollectionTab(_context->SelectedTabIndex, 0);
    // With a single unit both arrows would lead back to it. CycleUnit keeps the same bound.
    _view->EnableCycleButtons(_unitCycleList.size() > 1);
    done();
}

void ThaumarStoneController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // Initialize can give up on a missing context or an unowned unit before the guard is made, so
    // it can be null here.
    if (_guard) {
        _guard->Shutdown();
    }
    AFeatureController::Shutdown();
}

void ThaumarStoneController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The view stays null until its load callback stores it, so an earlier tick has nothing to
    // pass on.
    if (_view) {
        _view->TickUpdate();
    }
}

// Hands back the context object that the screen was opened with, not a copy. CycleUnit has already
// written the shown unit's id into it, so only the tab is filled in here, as 0 when there is no
// view.
Ref<GameStateTransitionContext> ThaumarStoneController::CreateContext() {
    _context->SelectedTabIndex = _view ? _view->SelectedTabIndex() : 0;
    return _context;
}

// --- The view's buttons

void ThaumarStoneController::HandleDispatchAction(DThaumarStoneViewAction action) {
    switch (action.ActionType) {
        case ViewAction::Equip:
            return EquipStone(action.StoneId);
        case ViewAction::Unequip:
            return UnequipStone();
        case ViewAction::Swap:
            return SwapStone(action.StoneId);
        case ViewAction::Find:
            return EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(action.StoneId));
        case ViewAction::CycleLeft:
            return CycleUnit(-1);
        case ViewAction::CycleRight:
            return CycleUnit(+1);
    }
}

// The crafting popup dispatches this after a successful craft, just before it closes.
void ThaumarStoneController::HandleDispatchAction(DThaumarStoneCraftedAction) {
    if (_view) {
        _view->StoneCrafted();
    }
}

// The new record may hold a changed unit, so UpdateViewState fetches it again before the view
// draws the held stones.
void ThaumarStoneController::HandleDispatchAction(DPlayerChangeAction) {
    UpdateViewState();
    if (_view) {
        _view->ShowHeldStones();
    }
}

// Building the callbacks also takes the scrim, so call this only for a request that is about to be
// sent. The callers ask the guard first for that reason: a scrim taken with no request behind it
// would stay until Shutdown.
template <class Reply>
RpcCallbacks<Reply> ThaumarStoneController::StoneRequest(StoneChange change, uint64_t stoneId,
                                                         std::string failure) {
    _requestScrim.Take(_dispatchSystem.Get());
    return {.success = {this,
                        [this, change, stoneId](const Message<Reply>& response) {
                            StoneChanged(change, stoneId, Share(response->inventory_delta()));
                        }},
            .failure = {this,
                        [this, failure](int64_t code) {
                            LogError(failure + Format(", FailureCode [{0}]", code));
                            // The same guard is asked by EquipStone, UnequipStone and SwapStone
                            // before their next request, so it has to hear of the refusal.
                            _guard->Refused(code);
                        }},
            .done = {this,
                     [this] {
                         _requestScrim.Release();
                         HideAllScrims();
                     }},
            .silence = {this, &ThaumarStoneController::IsShutdown}};
}

void ThaumarStoneController::EquipStone(uint64_t stoneId) {
    // While the guard is not sure, the tap is dropped: an earlier change may have gone through
    // without its answer, and the unit on hand may be out of date.
    if (!_guard->IsSure()) {
        return;
    }
    auto request = NewMessage<Serverproto::EquipThaumarStoneRequest>();
    const uint64_t unitId = _unit->definition_id();
    request->set_unit_id(unitId);
    request->set_thaumar_stone_id(stoneId);
    _inventoryService->EquipThaumarStone(
        request, StoneRequest<Serverproto::EquipThaumarStoneResponse>(
                     StoneChange::Equip, stoneId,
                     Format("Failed to equip thaumar stone. UnitId [{0}], StoneId [{1}]", unitId, stoneId)));
}

void ThaumarStoneController::UnequipStone() {
    if (!_guard->IsSure()) {
        return;
    }
    auto request = NewMessage<Serverproto::UnequipThaumarStoneRequest>();
    const uint64_t unitId = _unit->definition_id();
    // Read before the request goes out: by the time of the answer the unit may no longer name this
    // stone, and StoneChanged still has to log which one was removed.
    const uint64_t removed = _unit->thaumar_stone_id();
    request->set_unit_id(unitId);
    _inventoryService->UnequipThaumarStone(
        request,
        StoneRequest<Serverproto::UnequipThaumarStoneResponse>(
            StoneChange::Unequip, removed, Format("Failed to unequip thaumar stone. UnitId [{0}]", unitId)));
}

void ThaumarStoneController::SwapStone(uint64_t stoneId) {
    if (!_guard->IsSure()) {
        return;
    }
    auto request = NewMessage<Serverproto::SwapThaumarStoneRequest>();
    const uint64_t unitId = _unit->definition_id();
    request->set_unit_id(unitId);
    // Only the incoming stone is named, here and in the log; the server is left to work out the
    // outgoing one from the unit.
    request->set_new_thaumar_stone_id(stoneId);
    _inventoryService->SwapThaumarStone(
        request,
        StoneRequest<Serverproto::SwapThaumarStoneResponse>(
            StoneChange::Swap, stoneId,
            Format("Failed to swap thaumar stone. UnitId [{0}], NewStoneId [{1}]", unitId, stoneId)));
}

void ThaumarStoneController::StoneChanged(StoneChange change, uint64_t stoneId,
                                          const Message<Serverproto::InventoryDelta>& delta) {
    // One id is shared by both logged actions, which ties the stone's event to the inventory delta
    // it caused.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_context->UnitId);
    AnalyticsData data;
    data["ITEM"] = stoneId;
    data["ITEM_CATEGORY"] = _telemetryTranslator->TelemetryItemCategory(stoneId);
    // A swap is logged as an equip: only Unequip gives CHAR_STONE_REMOVE, while Equip and Swap
    // both give CHAR_STONE_EQUIP.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = referenceId,
        .Name = name,
        .St1 = "PROG",
        .St2 = change == StoneChange::Unequip ? "CHAR_STONE_REMOVE" : "CHAR_STONE_EQUIP",
        .St3 = "CHARACTER",
        .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = name, .St3 = "STONE", .Delta = delta});
    UpdateViewState();
    // Comes after the redraw, so the view already has the current unit when it celebrates. A
    // removal is only redrawn.
    if (change != StoneChange::Unequip && _view) {
        _view->CelebrateEquip();
    }
}

// --- Units

void ThaumarStoneController::CycleUnit(int indexChange) {
    if (_unitCycleList.size() <= 1) {
        return;
    }
    const int count = static_cast<int>(_unitCycleList.size());
    // The list wraps at both ends. With 3 units, a step of -1 from 0 gives -1 and lands on 2, and
    // a step of +1 from 2 gives 3 and lands on 0. One correction is enough because the steps are
    // only -1 or +1.
    _currentUnitCycleIndex += indexChange;
    if (_currentUnitCycleIndex < 0) {
        _currentUnitCycleIndex = count - 1;
    } else if (_currentUnitCycleIndex >= count) {
        _currentUnitCycleIndex = 0;
    }
    // This is what switches the unit: UpdateViewState looks it up by the context's id.
    _context->UnitId = _unitCycleList[_currentUnitCycleIndex];
    UpdateViewState();
}

void ThaumarStoneController::UpdateViewState() {
    // A cycle list only holds units that were owned when the screen opened, and the player never loses one.
    if (const Message<Serverproto::Unit> unit = _playerDC->GetUnit(_context->UnitId)) {
        _unit = unit;
    }
    // The unit is refreshed even without a view, so that ViewInitialized later draws the current
    // one.
    if (!_view) {
        return;
    }
    _view->SetUnit(_unit);
    _view->ClearSelectedStone();
    _view->SetOwnedStoneCountOnTabs();
}

}  // namespace Taviolo
