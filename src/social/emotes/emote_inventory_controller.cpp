/*
 * Runs the emote tab: it lists the emotes from the player's deck and the game data, hands the list
 * to the view and sends deck changes to the server. Find and equip clicks come from the selected
 * widget as actions; a slot tap comes back from the view as a modify action and turns into a
 * request with the whole deck. A scrim is held while that request is open, and the view is
 * refilled when it is done. The guard is asked before each request.
 */
#include "social/emotes/emote_inventory_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/telemetry_translator.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/inventory_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/emotes/deck/emote_inventory_view.h"
#include "social/emotes/model/emote_deck_rules.h"
#include "store/item_find/item_find_game_state.h"

namespace Taviolo {

REGISTER_TYPE(EmoteInventoryController);

void EmoteInventoryController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The deck is the player's record's: read again, it is shown as the server keeps it.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The re-read is a refill of the view and reports success within the same call. The weak
    // reference ties the callback to this controller's lifetime.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         PopulateView();
                         finished(true);
                     }});
    // The view has to be stored before PopulateView, which returns early without one. The feature
    // reports itself ready last, with the list already filled.
    LoadAndRegisterView<EmoteInventoryView>({this, [this, context](const Ref<EmoteInventoryView>& view) {
                                                 _view = view;
                                                 PopulateView();
                                                 FeatureInitializeFinish(context);
                                             }});
}

void EmoteInventoryController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

void EmoteInventoryController::Shutdown() {
    // Dropped first, so that a later PopulateView or tick finds no view and does nothing.
    _view = nullptr;
    _allEmotes.clear();
    // An answer silenced by the shutdown never lifts the scrim.
    _equipScrim.Release();
    // The guard is made in Initialize, so it can be null if that has not run.
    if (_guard) {
        _guard->Shutdown();
    }
    AFeatureController::Shutdown();
}

Ref<GameStateTransitionContext> EmoteInventoryController::CreateContext() {
    return New<InventoryGameState::Context>(InventoryGameState::Tab::Emotes, -1, -1, -1, std::nullopt);
}

void EmoteInventoryController::PopulateView() {
    // There is nothing to fill until the view has loaded, or after the shutdown.
    if (!_view) {
        return;
    }
    // The first five entries are the deck's slots, null ones included. The view depends on this,
    // since it shows row 0 as the deck and treats a cell's index there as the slot number.
    _allEmotes =
        EmoteDeckRules::ListEmotes(_inventoryUtility->GetEmoteDeck(), _gamedataDC->GetEmotes(),
                                   [this](uint64_t itemId) { return _playerDC->GetItemCount(itemId); });
    _view->SetEmoteData(_allEmotes);
}

void EmoteInventoryController::HandleDispatchAction(DEmoteInventorySelectedAction action) {
    switch (action.ActionType) {
        case DEmoteInventorySelectedAction::Type::Find:
            return EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(action.EmoteId));
        case DEmoteInventorySelectedAction::Type::BeginEquipFlow:
            // The emote's id is not passed on here: the selected widget keeps it, and it returns
            // in the modify action once a slot is tapped.
            if (_view) {
                _view->ConfigureViewForEquip();
            }
            return;
    }
}

void EmoteInventoryController::HandleDispatchAction(DEmoteInventoryModifyDeckAction action) {
    Equip(action.SlotIndex, action.EmoteId);
}

void EmoteInventoryController::Equip(int32_t slotIndex, uint64_t emoteId) {
    // The tap is dropped, not queued, so the player has to pick the slot again once the guard is
    // sure.
    if (_guard && !_guard->IsSure()) {
        return;
    }
    auto request = NewMessage<Serverproto::EquipEmoteRequest>();
    for (const uint64_t id : EmoteDeckRules::DeckWithEmote(_playerDC->GetEmoteDeck(), slotIndex, emoteId)) {
        request->add_emote_deck(id);
    }
    // Taken before the call goes out, so that the release in the done callback has a hold to give
    // back.
    _equipScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _inventoryService->EquipEmote(
        request, {.success = {this,
                              [this, emoteId](const Message<Serverproto::EquipEmoteResponse>& response) {
                                  // Logs the deck from the server's answer, not the one that was
                                  // requested.
                                  LogEquipped(emoteId, Lists::ToVector(response->emote_deck()));
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("Failed to equip emote");
                                  _guard->Refused(code);
                              }},
                  .done = {this,
                           [this, slotIndex] {
                               // The refill comes first: it ends slot picking and binds the deck
                               // again, so the play action reaches a slot that already shows its
                               // current emote.
                               PopulateView();
                               _dispatchSystem->Dispatch(DEmoteInventoryPlayAction{slotIndex});
                               _equipScrim.Release();
                               HideAllScrims();
                           }},
                  .silence = {this, &EmoteInventoryController::IsShutdown}});
}

// Sends two events for one equip, the emote put in and the resulting deck. They share a reference
// id, so that they can be matched, and the category of the equipped emote.
void EmoteInventoryController::LogEquipped(uint64_t emoteId, const std::vector<uint64_t>& deck) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string category = _telemetryTranslator->TelemetryItemCategory(emoteId);
    const auto event = [&](std::string st2, std::string item) {
        AnalyticsData data;
        data.insert_or_assign("ITEM", Any(std::move(item)));
        data.insert_or_assign("ITEM_CATEGORY", Any(category));
        return DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                       .St1 = "PROG",
                                       .St2 = std::move(st2),
                                       .St3 = "EMOTE",
                                       .Data = std::move(data)};
    };
    _dispatchSystem->Dispatch(event("EMOTE_EQUIP", std::to_string(emoteId)));
    // Ids 7, 8, 0, 9, 0 are sent as the single string "[7,8,0,9,0]".
    const auto ids = Lists::Transform(deck, [](uint64_t id) { return std::to_string(id); });
    _dispatchSystem->Dispatch(event("EMOTE_ACTIVE", "[" + Strings::Join(ids, ",") + "]"));
}

}  // namespace Taviolo
