/*
 * Drives the popup that crafts one stone. Initialize checks that the context's item exists and is
 * a stone before it loads the view, whose taps come back as dispatched actions: Craft sends the
 * request and Find opens the item finder. A successful craft logs the inventory delta, tells the
 * stone screen and closes the popup.
 */
#include "store/thaumar_stone/thaumar_stone_crafting_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/inventory_service.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/item_find/item_find_game_state.h"
#include "store/thaumar_stone/thaumar_stone_crafting_view.h"

namespace Taviolo {

REGISTER_TYPE(ThaumarStoneCraftingController);

void ThaumarStoneCraftingController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Once the record has been read again after a craft whose answer never came, the stones show what the
    // player holds, and the popup has nothing more to offer until it is opened again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         // Reported before Close, because Shutdown also shuts down the guard that
                         // waits for this answer.
                         finished(true);
                         Close();
                     }});
    _context = Cast<Context>(context);
    // Each early exit still calls completed, so whoever opened the popup is not left waiting. The
    // guard is made before these checks because Shutdown uses it without a null test.
    if (!_context) {
        LogError("No context provided to ThaumarStoneCraftingController");
        Close();
        completed();
        return;
    }
    _stoneItem = _gamedataDC->GetInventoryItem(_context->ItemId);
    // An id that belongs to another kind of item is refused like an unknown one: SubData_as gives
    // null when the item carries other data.
    if (_stoneItem == nullptr || _stoneItem->SubData_as<Gamedata::ThaumarStoneSubData>() == nullptr) {
        LogError(
            Format("Invalid stone item provided to ThaumarStoneCraftingController: [{0}]", _context->ItemId));
        Close();
        completed();
        return;
    }
    LoadView<ThaumarStoneCraftingView>({this, [this, completed](const Ref<ThaumarStoneCraftingView>& view) {
                                            view->SetItem(_stoneItem);
                                            completed();
                                        }});
}

void ThaumarStoneCraftingController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _craftScrim.Release();
    _guard->Shutdown();
    APopupController::Shutdown();
}

void ThaumarStoneCraftingController::HandleDispatchAction(DThaumarStoneCraftingViewAction action) {
    switch (action.ActionType) {
        // Craft ignores the action's ContentId and makes the context's item; Find searches for the
        // id that the action carries.
        case DThaumarStoneCraftingViewAction::Type::Craft:
            return CraftStone();
        case DThaumarStoneCraftingViewAction::Type::Find:
            return EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(action.ContentId));
    }
}

void ThaumarStoneCraftingController::CraftStone() {
    if (!_context || !_guard->IsSure()) {
        return;
    }
    // Taken before the request is sent, so that even an immediate answer finds a hold to release.
    _craftScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::CraftInventoryItemRequest>();
    const uint64_t itemId = _context->ItemId;
    request->set_item_id(itemId);
    const auto crafted = [this](const Message<Serverproto::CraftInventoryItemResponse>& response) {
        _dispatchSystem->Dispatch(
            DKelvoSdkLogInventoryDeltaAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                             .St3 = "CRAFTING_STONE",
                                             .Delta = Share(response->inventory_delta())});
        // Sent while the popup is still open, so the stone screen has heard of the craft before
        // Close.
        _dispatchSystem->Dispatch(DThaumarStoneCraftedAction{});
        Close();
    };
    _inventoryService->CraftItem(
        request,
        {.success = {this, crafted},
         .failure = {this,
                     [this, itemId](int64_t code) {
                         LogError(Format("Failed to craft thaumar stone.  Stone: [{0}], FailureCode: [{1}]",
                                         itemId, code));
                         // CraftStone asks this guard before another attempt, so a refusal is
                         // reported to it as well as logged.
                         _guard->Refused(code);
                     }},
         .done = {this, [this] { _craftScrim.Release(); }},
         .silence = {this, &ThaumarStoneCraftingController::IsShutdown}});
}

}  // namespace Taviolo
