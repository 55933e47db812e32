/*
 * Runs the popup that joins an arena, and the smaller one that explains it. The join view weighs
 * what the player owns against the entry fee and shows either the join button or a way to the
 * fee's item. Its taps go out as actions, which the join controller answers by registering with
 * the server or by opening the info popup. While a registration is unanswered a scrim holds
 * further taps, and the outcome is announced by another action.
 */
#include "events/arena/join/lta_join_pop_up_controller.h"

#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "events/arena/join/lta_info_pop_up_controller.h"
#include "events/arena/join/lta_join_pop_up_view.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/lta_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaJoinPopUpController);
REGISTER_TYPE(LtaInfoPopUpController);
REGISTER_VIEW(LtaJoinPopUpView);
REGISTER_VIEW(LtaInfoPopUpView);

void LtaJoinPopUpController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // The callback runs even without a usable context, so the transition can finish; the view is
    // then not loaded.
    if (!_context) {
        completed();
        return;
    }
    LoadView<LtaJoinPopUpView>({this, [this, completed](const Ref<LtaJoinPopUpView>& view) {
                                    _view = view;
                                    const LtaJoinContext& join = _context->JoinContext;
                                    // Without a cost, the default message stands in with item id 0
                                    // and count 0. Any count owned that isn't negative then covers
                                    // the fee, and the join side is shown.
                                    view->SetData(
                                        join.LtaDefinitionId,
                                        join.Cost ? *join.Cost : Serverproto::ItemCount::default_instance());
                                    completed();
                                }});
}

void LtaJoinPopUpController::TickUpdate() {
    APopupController::TickUpdate();
    // Ticks can come before the view has loaded.
    if (_view) {
        _view->TickUpdate();
    }
}

void LtaJoinPopUpController::HandleDispatchAction(DLtaJoinPopUpViewAction action) {
    if (!_context) {
        return;
    }
    switch (action.ActionType) {
        case DLtaJoinPopUpViewAction::Type::Joined:
            Join();
            return;
        case DLtaJoinPopUpViewAction::Type::EventInfo:
            // Without the arena there is no text to show.
            if (const auto arena = _eventDc->GetLtaDefinition(_context->JoinContext.LtaDefinitionId)) {
                // The join popup isn't closed here, so the player can read the information and
                // still join.
                _dispatchSystem->Dispatch(
                    DPopupRequestAction{.PopupControllerType = TypeOf<LtaInfoPopUpController>(),
                                        .Context = New<LtaInfoPopUpController::Context>(arena)});
            }
            return;
    }
}

void LtaJoinPopUpController::Join() {
    // Taken before the request goes out, so a second tap can't send another registration while the
    // first is pending.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::LimitedTimeArenaRegistrationRequest>();
    request->set_arena_definition_id(_context->JoinContext.LtaDefinitionId);
    request->set_start_time(_context->JoinContext.LtaStartTime);
    // Once the controller is shut down, the silence test mutes the answer and the done step
    // doesn't run; that is why Shutdown releases the scrim itself.
    _ltaService->LimitedTimeArenaRegistration(
        request, {.success = {this, [this] { _dispatchSystem->Dispatch(DLtaJoinedAction{}); }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("LimitedTimeArenaRegistration rpc failed: {0}", code);
                                  // The server's code travels with the action, so that a listener
                                  // can tell one failure from another.
                                  _dispatchSystem->Dispatch(DLtaJoinFailedAction{code});
                              }},
                  .done = {this,
                           [this] {
                               // Lifting the scrim and closing are the same for both outcomes, so
                               // they stand here once and not in each handler above.
                               _requestScrim.Release();
                               Close();
                           }},
                  .silence = {this, &LtaJoinPopUpController::IsShutdown}});
}

void LtaJoinPopUpView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // These two handlers need no data and are added once, when the asset is there. The buy
    // button's handler depends on the fee's item, so SetData adds it.
    fields.EventInfoButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DLtaJoinPopUpViewAction{DLtaJoinPopUpViewAction::Type::EventInfo});
         }});
    fields.JoinButton->Clicked.Add({this, [this] {
                                        _dispatchSystem->Dispatch(
                                            DLtaJoinPopUpViewAction{DLtaJoinPopUpViewAction::Type::Joined});
                                    }});
    // Wraps the label from the asset, which is why it can't be made earlier. SetData uses it
    // without a check and so has to come after this.
    _ltaActiveTimerLabel = New<TimerLabel>(fields.Timerlabel, WidgetDependencies());
}

void LtaJoinPopUpView::ViewShuttingDown() {
    if (HasFields()) {
        // The buttons are of two classes, CostButton and LabelButton; turning each into a Ref to
        // Button lets them share one list.
        for (const Ref<Button>& button :
             {Ref<Button>(Fields().EventInfoButton), Ref<Button>(Fields().JoinButton),
              Ref<Button>(Fields().BuyCostItemButton)}) {
            button->Clicked.RemoveAllOf(this);
        }
    }
    _costAssetRegistry->Unload();
    APopupView::ViewShuttingDown();
}

void LtaJoinPopUpView::SetData(uint64_t ltaDefinitionId, const Serverproto::ItemCount& joinCost) {
    ShowsToActOn("arena", std::to_string(ltaDefinitionId));
    SerializedFields& fields = Fields();
    // May be null for an unknown item, so each later use of the definition is guarded.
    const Gamedata::InventoryItem* costItem = _gameDataDc->GetInventoryItem(joinCost.item_id(), false);
    const int64_t owned = _playerDc->GetItemCount(joinCost.item_id());
    const auto arena = _eventDc->GetLtaDefinition(ltaDefinitionId);
    if (arena) {
        // The server gives the end as a timestamp in seconds, which is converted to the UTC time
        // the label expects.
        _ltaActiveTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(arena->end_time()));
        _ltaActiveTimerLabel->Show(true);
    } else {
        // A missing arena costs the popup its timer and its info button, but the fee below is
        // still worked out from the arguments.
        LogWarning("Failed to get Lta data from event domain controller for id: {0}", ltaDefinitionId);
    }
    // An arena that tells nothing of itself offers no information that would open an empty popup.
    fields.EventInfoButton->GetSceneObject()->SetActive(arena && !arena->info_body_key().empty());
    const std::string_view icon = costItem != nullptr ? Str(costItem->Icon()) : std::string_view();
    // The first test keeps a negative count from turning into a huge unsigned one. For a fee of 3,
    // owning 3 is enough and owning 2 is not; a fee of 0 is met with nothing owned.
    const bool enough = owned >= 0 && static_cast<uint64_t>(owned) >= joinCost.count();
    fields.NotEnoughCostContainer->SetActive(!enough);
    fields.JoinContainer->SetActive(enough);
    if (!enough) {
        // The way to get more is offered only where the item names a place that leads somewhere.
        fields.BuyCostItemButton->GetSceneObject()->SetActive(
            costItem != nullptr &&
            _deepLinkHandler->LeadsSomewhere(costItem->GetMoreDeepLinkLocation(),
                                             Str(costItem->GetMoreDeepLinkSublocation())));
        // Removes the handler of an earlier SetData, which may hold another item, before the new
        // one is added.
        fields.BuyCostItemButton->Clicked.RemoveAllOf(this);
        fields.BuyCostItemButton->Clicked.Add({this, [this, costItem] { BuyCostClicked(costItem); }});
        if (costItem != nullptr) {
            AssetUtil::LoadTextureAssetIntoRawImage(icon, _costAssetRegistry, fields.NotEnoughCostImage);
        }
        // The join button is hidden on this path, so its price is left as it was; a later call
        // with enough of the item sets it.
        return;
    }
    if (costItem != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(icon, _costAssetRegistry, fields.JoinButton->CostImage());
    }
    // Set even when the item has no definition, as the price needs just the count and the id.
    fields.JoinButton->SetCost(joinCost.count(), joinCost.item_id());
}

void LtaJoinPopUpView::BuyCostClicked(const Gamedata::InventoryItem* costItem) {
    // The button is hidden for a null item, yet its handler is attached all the same, so the check
    // stays with the handler.
    if (costItem == nullptr) {
        return;
    }
    _dispatchSystem->Dispatch(
        DDeepLinkAction{.Location = costItem->GetMoreDeepLinkLocation(),
                        .SubLocation = std::string(Str(costItem->GetMoreDeepLinkSublocation())),
                        .ShowLockedMessage = false});
}

void LtaJoinPopUpView::TickUpdate() {
    // The label exists once the asset has loaded; a tick before that does nothing.
    if (_ltaActiveTimerLabel) {
        _ltaActiveTimerLabel->TickUpdate();
    }
}

void LtaInfoPopUpController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        completed();
        return;
    }
    // The key is copied out and captured by value, so the callback doesn't have to reach into the
    // context. A context may hold no arena, hence the test before the read.
    const std::string key = _context->LimitedTimeArena ? _context->LimitedTimeArena->info_body_key() : "";
    LoadView<LtaInfoPopUpView>({this, [key, completed](const Ref<LtaInfoPopUpView>& view) {
                                    view->SetData(key);
                                    completed();
                                }});
}

void LtaInfoPopUpView::SetData(std::string_view infoBodyKey) {
    Fields().InfoBodyLabel->SetText(_lm->Localize(infoBodyKey));
}

}  // namespace Taviolo
