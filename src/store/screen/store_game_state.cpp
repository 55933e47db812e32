/*
 * Runs the store screen from entry to exit. On entry a chain of jobs fetches the store when the
 * context holds none that is current, loads the tab bar, then starts the shipment controller or
 * the store controller and opens what the context asks for. The context's StoreData feeds the
 * view, the store controller and the top bar; a reload replaces that object, so whoever holds the
 * old one must be handed the new one. Later, dispatched actions switch tabs or reread the store,
 * while the tick looks for expired offers and starts a restock. Reread and restock both pass
 * through StoreLoaded and end in Restocked.
 */
#include "store/screen/store_game_state.h"

#include "engine/core/lists.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_actions.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/services/contextual_message_controller.h"
#include "home/services/hud_controller.h"
#include "net/services/store_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_extensions.h"
#include "store/screen/store_controller.h"
#include "store/screen/store_tab_view.h"
#include "store/shipments/shipment_controller.h"
#include "store/widgets/store_ui_tab.h"

namespace Taviolo {

REGISTER_TYPE(StoreGameState);

namespace {

constexpr std::string_view STORE_PLACEMENT = "store";

}  // namespace

// Queues the jobs in the order in which they depend on each other: LoadTabView hands the context's
// StoreData to the view, and the last job looks up a tab in it, so the store has to be there
// before either.
void StoreGameState::Entering(const Ref<ITransitionContext>& context) {
    _context = Cast<Context>(context);
    // A null context, or one of another type, becomes a plain Context. It matches none of the
    // special cases in NavigateToInitialViewForContext, and the jobs below can use _context
    // without testing it.
    if (!_context) {
        _context = New<Context>();
    }
    _dispatchSystem->Register(this);

    const auto entry = New<SyncJobExecutor>();
    if (!_context->StoreData || _context->StoreData->RequiresRefresh(*_storeDc)) {
        entry->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) { LoadStore(finished); }});
    }
    entry->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) { LoadTabView(finished); }});
    entry->Add(AnonymousJob::Work{
        this, [this](Action finished) {
            // Looked up when the job runs, not when it is queued, because the first job may only
            // just have created StoreData. Any context but a ShipmentContext gives null here,
            // which makes LoadForTab choose the store controller.
            const auto shipmentTab = Cast<ShipmentContext>(_context) && _context->StoreData
                                         ? _context->StoreData->GetShipmentTab()
                                         : nullptr;
            // The job reports itself finished without waiting for the completion, which a newly
            // created controller is given to call.
            LoadForTab(shipmentTab, {this, &StoreGameState::NavigateToInitialViewForContext});
            finished();
        }});
    entry->Execute({Weak{this}, [] {}});
}

// Stops the dispatched actions first, then drops any queued restock work and the view. A product
// query that answers after this is caught by the HasExited check in StoreLoaded.
void StoreGameState::Exiting() {
    _dispatchSystem->Unregister(this);
    // A restock cut short never lifts its scrim.
    _restockScrim.Release();
    if (_restockShelvesJobExecutor) {
        _restockShelvesJobExecutor->ClearJobs();
        _restockShelvesJobExecutor = nullptr;
    }
    _viewController->Release(_tabView);
    _tabView = nullptr;
    AGameState::Exiting();
}

void StoreGameState::TickUpdate() {
    AGameState::TickUpdate();
    if (_tabView) {
        _tabView->TickUpdate();
    }
    // RemoveExpiredItems is asked first, and when it returns true the purchase limits are not
    // looked at in that tick. StoreData can still be null here, as ticks may come before the first
    // load has ended.
    if (_context && _context->StoreData &&
        (_context->StoreData->RemoveExpiredItems() || GetShouldRestockForExpiredPurchaseLimits())) {
        RestockShelves();
    }
}

// A running store controller can veto the return, but cannot allow what the base class refuses.
// With no store controller running, the base class decides alone.
bool StoreGameState::CanBeNavigatedBackInto() const {
    const auto storeController = RunningStoreController();
    return storeController ? AGameState::CanBeNavigatedBackInto() && storeController->CanNavigateBackTo()
                           : AGameState::CanBeNavigatedBackInto();
}

void StoreGameState::PropogateStoreChange(const Message<Serverproto::StoreResponse>& response) {
    _dispatchSystem->Dispatch(DStoreResponseAction{response});
}

// Null when nothing runs and also when the feature controller is of another type, such as the one
// for shipments, so callers test the result. Ask again after LoadForTab, which may have swapped
// the controller.
Ref<StoreController> StoreGameState::RunningStoreController() const {
    return Cast<StoreController>(_featureController);
}

void StoreGameState::HandleDispatchAction(DStoreUiTabAction action) {
    if (!_context || !_context->StoreData || _context->StoreData->TabData.empty()) {
        return;
    }
    const auto& tabs = _context->StoreData->TabData;
    // Id 0 stands for the first tab. With tabs 7 and 9, an action with 0 opens 7, one with 9 opens
    // 9, and one with 12 finds nothing and is dropped.
    const uint64_t tabId = action.StoreTabId == 0 ? tabs.front()->Tab->id() : action.StoreTabId;
    const auto found = std::ranges::find_if(tabs, [&](const auto& tab) { return tab->Tab->id() == tabId; });
    if (found == tabs.end()) {
        return;
    }
    // Holds its own reference, because the completion may run after a reload has replaced the
    // model and the list that `found` points into.
    const Ref<StoreTabData> tab = *found;
    // The tab is shown in the completion, since LoadForTab may first have to replace the
    // controller. For the same reason the running controller is looked up inside it.
    LoadForTab(tab, {this, [this, tab] {
                         if (_tabView) {
                             _tabView->GoToTab(tab);
                         }
                         if (const auto storeController = RunningStoreController()) {
                             storeController->GoToTab(tab);
                         }
                     }});
}

void StoreGameState::HandleDispatchAction(DStoreTabHeaderChange action) {
    if (_tabView) {
        _tabView->SetHeaderText(action.HeaderText);
    }
}

void StoreGameState::HandleDispatchAction(DStampCardStandsOpenAction action) {
    if (_tabView) {
        _tabView->GiveWayToTheStampCard(action.IsOpen, action.Seconds);
    }
}

// Rereads the store without the alert and the scrim of a restock. The old shelves are cleared only
// once an answer is there, so a failed read leaves them standing and reports false instead of
// raising a fatal action.
void StoreGameState::HandleDispatchAction(DStoreReadAgainAction action) {
    const Callback<void(bool)> finished = action.Finished;
    if (_restockShelvesJobExecutor) {
        // A restock reads them already.
        finished(false);
        return;
    }
    const auto storeController = RunningStoreController();
    _storeService->Store(
        NewMessage<Serverproto::StoreRequest>(),
        {.success = {this,
                     [this, finished, storeController](const Message<Serverproto::StoreResponse>& response) {
                         if (storeController) {
                             storeController->ClearData();
                         }
                         _itemPurchaseLimitedStates.clear();
                         StoreLoaded(response, {this, [this, finished, storeController] {
                                                    Restocked(storeController);
                                                    finished(true);
                                                }});
                     }},
         .failure = {this, [finished](int64_t) { finished(false); }},
         .silence = {this, &StoreGameState::HasExited}});
}

// On failure `finished` is not called, so the work that waits for it, the later jobs at entry or
// Restocked after a restock, does not start. A fatal action goes out in its place.
void StoreGameState::LoadStore(Action finished) {
    _storeService->Store(NewMessage<Serverproto::StoreRequest>(),
                         {.success = {this,
                                      [this, finished](const Message<Serverproto::StoreResponse>& response) {
                                          StoreLoaded(response, finished);
                                      }},
                          .failure = {this,
                                      [this](int64_t code) {
                                          _dispatchSystem->Dispatch(DFatalAction{
                                              DFatalAction::ReasonType::GeneralFailure, "load_store", code});
                                      }},
                          .silence = {this, &StoreGameState::HasExited}});
}

void StoreGameState::StoreLoaded(const Message<Serverproto::StoreResponse>& response,
                                 const Action& finished) {
    // The SDK is queried for the products of this response before the model is built, because the
    // model is given IsIapProductValid to judge them with.
    _kelvoSdkController->QueryIapProductsFromStoreResponse(
        response, {this, [this, response, finished] {
                       // The state may have been left while the query ran. Returning without
                       // calling `finished` keeps the following steps from working on a view that
                       // Exiting has released.
                       if (HasExited()) {
                           return;
                       }
                       // A reload keeps the filter of the model that it replaces, whether or not that was
                       // out of date, so that a restock never widens a filtered store.
                       StoreData::TabIds targetTabs =
                           _context->StoreData ? _context->StoreData->TargetTabs() : std::nullopt;
                       _context->StoreData = New<StoreData>(
                           response,
                           StoreData::IapValidityChecker{_kelvoSdkController.Get(),
                                                         &KelvoSdkController::IsIapProductValid},
                           std::move(targetTabs));
                       // Sent before `finished`, so that the response has been announced by the
                       // time the next step shows the new model.
                       PropogateStoreChange(response);
                       finished();
                   }});
}

// Needs StoreData to be set: the view's SetData walks the tabs without a null test.
void StoreGameState::LoadTabView(Action finished) {
    _viewController->Load<StoreTabView>({this,
                                         [this, finished](const Ref<StoreTabView>& view) {
                                             _tabView = view;
                                             _tabView->SetData(_context->StoreData);
                                             finished();
                                         }},
                                        {this, &StoreGameState::HasExited}, false);
}

// Picks the controller by the item size of the tab: the shipment size needs the
// ShipmentController, any other size or a null tab the StoreController. If the right one runs
// already, the completion is called before this returns; otherwise it is passed to the new
// controller.
void StoreGameState::LoadForTab(const Ref<StoreTabData>& tab, Completion completion) {
    if (!_context) {
        return;
    }
    const bool needsShipments = tab && tab->Tab->item_size() == Serverproto::SHIPMENT_STORE_ITEM_SIZE;
    const bool isRunning = needsShipments ? static_cast<bool>(Cast<ShipmentController>(_featureController))
                                          : static_cast<bool>(RunningStoreController());
    if (!isRunning) {
        // Ordered ahead of the shutdown, so the cover is arranged before the old controller goes,
        // whichever of the two is created next.
        CoverTheNextController({ScrimOptions::Immediate});
        ShutdownController();
        if (needsShipments) {
            CreateAndRegisterController<ShipmentController>(_context, completion);
        } else {
            CreateAndRegisterController<StoreController>(_context, completion);
        }
    } else if (completion) {
        completion();
    }
    UpdateHud(tab);
}

// Builds the whole top bar anew from the prices on the tab. Grind and premium currency are on
// whatever the tab holds, so a null tab, or missing constants, still gives a usable bar with those
// two.
void StoreGameState::UpdateHud(const Ref<StoreTabData>& selectedTab) {
    DHudConfig config;
    config.LeftButton = HudLeftButton::Back;
    config.LeftButtonEnabled = true;
    config.RightButton = HudRightButton::Home;
    config.RightButtonEnabled = true;
    config.GrindCurrency = true;
    config.PremiumCurrency = true;
    const Gamedata::Constants* constants = _gamedataDc->GetConstants();
    if (selectedTab && constants && constants->CurrencyIds()) {
        for (const auto& item : selectedTab->ItemData) {
            const auto& cost = item->Item->cost();
            // Free items add nothing to the bar: either they have no cost at all, or the cost
            // names item 0.
            if (!item->Item->has_cost() || cost.item_id() == 0) {
                continue;
            }
            // True means that the price is in a currency the bar has a place for. Any other price
            // is looked up as an inventory item and appended as an extra entry.
            if (config.EnableCurrency(cost.item_id(), constants->CurrencyIds())) {
                continue;
            }
            // A price in an item that the game data lacks has been logged by the lookup; the top bar goes
            // on without it rather than stopping short of the store's own configuration.
            if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(cost.item_id())) {
                config.AppendCustomData(item);
            }
        }
    }
    _hudController->SetItemClickOverride(HudController::ItemClickOverride::ShowItemDetails);
    _hudController->Configure(config);
    _hudController->Show(true);
}

// For cases where opening the tab is all there is to do. Those that go on to an item or a purchase
// do the first two steps themselves, because they call another method of the controller in place
// of GoToTab.
void StoreGameState::ShowTab(const Ref<StoreTabData>& tab) {
    UpdateHud(tab);
    if (_tabView) {
        _tabView->GoToTab(tab);
    }
    if (const auto storeController = RunningStoreController()) {
        storeController->GoToTab(tab);
    }
}

// Runs as the completion of the entry's LoadForTab, when a controller is there to act on. The
// first cast that succeeds decides what is opened.
void StoreGameState::NavigateToInitialViewForContext() {
    if (!_context) {
        return;
    }
    const Ref<StoreData>& data = _context->StoreData;
    // The shipment screen needs no further choice of tab. A missing shipment tab is harmless here,
    // since UpdateHud and the view's GoToTab both accept null.
    if (Cast<ShipmentController>(_featureController)) {
        const auto shipmentTab = data ? data->GetShipmentTab() : nullptr;
        UpdateHud(shipmentTab);
        if (_tabView) {
            _tabView->GoToTab(shipmentTab);
        }
        return;
    }
    const auto storeController = RunningStoreController();
    if (!storeController) {
        return;
    }
    if (!data || data->TabData.empty()) {
        LogError("no store tabs defined");
        return;
    }
    // The list was just found not to be empty, so there is a first tab. Lookups below that come
    // back null end up on it.
    const Ref<StoreTabData> fallback = data->TabData.front();
    const auto orFallback = [&](const Ref<StoreTabData>& tab) { return tab ? tab : fallback; };

    // Has to be tried before DeepLinkToTabContext, its base class. The other way round, this
    // context would match there and the tab would open without the purchase.
    if (const auto firstItem = Cast<PurchaseFirstItemOnTabContext>(_context)) {
        if (const auto tab = data->GetTab(firstItem->TabId)) {
            UpdateHud(tab);
            if (_tabView) {
                _tabView->GoToTab(tab);
            }
            storeController->BuyFirstItemOnTab(tab);
            // This is the one case in the chain that skips the placement dispatch at the end of
            // the method; when the tab is missing, the first tab is shown and the dispatch is
            // reached.
            return;
        }
        ShowTab(fallback);
    } else if (const auto toItem = Cast<DeepLinkToItemContext>(_context)) {
        // An item that is on no tab leads to the first tab, and the controller is still given the
        // item's id.
        const auto tab = orFallback(data->GetTabWithItem(toItem->ItemId));
        UpdateHud(tab);
        if (_tabView) {
            _tabView->GoToTab(tab);
        }
        storeController->GoToStoreItem(tab, toItem->ItemId);
    } else if (const auto toTab = Cast<DeepLinkToTabContext>(_context)) {
        ShowTab(orFallback(data->GetTab(toTab->TabId)));
    } else if (const auto purchase = Cast<PurchaseItemContext>(_context)) {
        // InitPurchase calls the callback before it returns, and only if some tab holds the item.
        InitPurchase(purchase->ItemId, fallback, {this, [storeController, purchase] {
                                                      storeController->PurchaseItemViaContext(
                                                          purchase->ItemId, purchase->TelemetryItemLocation,
                                                          purchase->CostItemId,
                                                          purchase->RemainInStoreAfterPurchase);
                                                  }});
    } else if (const auto gift = Cast<PurchaseGiftItemContext>(_context)) {
        InitPurchase(gift->ItemId, fallback, {this, [storeController, gift] {
                                                  storeController->PurchaseGiftForFriend(
                                                      gift->ItemId, gift->TelemetryItemLocation,
                                                      gift->CostItemId, gift->RemainInStoreAfterPurchase,
                                                      gift->receiverId);
                                              }});
    } else if (const auto byCost = Cast<NavigateToFirstStoreItemWithCostId>(_context)) {
        // The flag lets only the first match in tab order act, while both loops run on without
        // effect. With prices in items 3 and 5 on one tab and 5 on the next, a search for 5 goes
        // to the second item of the first tab.
        bool found = false;
        for (const auto& tab : data->TabData) {
            for (const auto& item : tab->ItemData) {
                if (!found && item->Item->cost().item_id() == byCost->CostItemId) {
                    found = true;
                    if (_tabView) {
                        _tabView->GoToTab(tab);
                    }
                    storeController->GoToStoreItem(tab, item->Item->id());
                }
            }
        }
        if (!found) {
            ShowTab(fallback);
        }
    } else if (const auto dailyReward = Cast<DailyRewardPurchasedContext>(_context)) {
        const Gamedata::Constants* constants = _gamedataDc->GetConstants();
        // Without constants the id is 0, and if no tab is found for the id the first one is shown.
        const uint64_t passportTab =
            constants && constants->StoreTabs() ? constants->StoreTabs()->PassportTab() : 0;
        ShowTab(orFallback(data->GetTab(passportTab)));
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<DailyLoginAndRewardTabController>(),
                                DailyLoginAndRewardTabController::Context::OfPlayer(
                                    _playerDc->Player().Get(), dailyReward->RewardId, true)});
    } else if (!_contextualMessageController->IsPointAtShowing()) {
        ShowTab(fallback);
    }
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{std::string(STORE_PLACEMENT), true});
}

// Brings the item's tab into view and then runs the purchase. StoreData must not be null, which
// the caller has checked.
void StoreGameState::InitPurchase(uint64_t itemId, const Ref<StoreTabData>& fallbackTab,
                                  const Action& purchase) {
    const auto tab = _context->StoreData->GetTabWithItem(itemId);
    if (!tab) {
        // An offer that ended on the way here: the player who tapped to buy it is told, not left on the first
        // shelf with nothing bought.
        ShowTab(fallbackTab);
        if (const auto storeController = RunningStoreController()) {
            storeController->AlertItemExpired(itemId);
        }
        return;
    }
    UpdateHud(tab);
    if (_tabView) {
        _tabView->GoToTab(tab);
    }
    purchase();
}

// Reports an offer whose purchase limit ran out while the player was in the store. The map
// remembers by offer id whether the offer was limited at first sight: offer 40, limited then, is
// stored as true, and the tick that finds it recently expired sets it to false and returns true.
// An offer stored as false cannot cause a restock until the map is cleared.
bool StoreGameState::GetShouldRestockForExpiredPurchaseLimits() {
    // The old model stays in place until the new store arrives, so looking at it now would fill
    // the freshly cleared map with its offers.
    if (_restockShelvesJobExecutor) {
        return false;
    }
    const auto& tabs = _context->StoreData->TabData;
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab) {
        const auto& items = (*tab)->ItemData;
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const Serverproto::StoreItem& offer = *(*item)->Item;
            if (offer.purchase_limits().purchase_data().empty() || offer.is_purchase_limits_hidden()) {
                continue;
            }
            // try_emplace leaves a known offer's entry alone. The false given here is a
            // placeholder, replaced at once by the real answer when the entry is new.
            const auto [state, isNew] = _itemPurchaseLimitedStates.try_emplace(offer.id(), false);
            if (isNew) {
                state->second = StoreExtensions::IsLimited(offer.purchase_limits());
            }
            if (state->second && StoreExtensions::IsRecentlyExpired(offer.purchase_limits())) {
                state->second = false;
                return true;
            }
        }
    }
    return false;
}

// Clears the shelves before the request goes out, and holds the player's taps until Restocked has
// filled them again. The tab view keeps the old model in the meantime.
void StoreGameState::RestockShelves() {
    if (_restockShelvesJobExecutor) {
        return;
    }
    const auto storeController = RunningStoreController();
    if (storeController) {
        storeController->ClearData();
    }
    // The entries describe the old offers. The new ones are recorded at the first check after the
    // restock.
    _itemPurchaseLimitedStates.clear();
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("STORE_RESTOCK_MESSAGE")});
    _restockScrim.Take(_dispatchSystem.Get());
    // Stored before Execute, because Restocked sets the member back to null and a load that ends
    // at once must not be followed by the assignment. While it is set, further restocks and
    // rereads are turned away.
    _restockShelvesJobExecutor = New<SyncJobExecutor>();
    _restockShelvesJobExecutor->Add(
        AnonymousJob::Work{Weak{this}, [this](Action finished) { LoadStore(finished); }});
    _restockShelvesJobExecutor->Execute(
        {Weak{this}, [this, storeController] { Restocked(storeController); }});
}

// Hands the new model to the controller and the view, then chooses the tab again from it. The
// controller must have the model first, since the tab passed to its GoToTab comes from there.
void StoreGameState::Restocked(const Ref<StoreController>& storeController) {
    // This controller was looked up when the load began. A change between shelves and shipments
    // may have shut it down since.
    const bool controllerRuns = storeController && !storeController->IsShutdown();
    if (controllerRuns) {
        // The shelves show the new model too, not only the tab bar: the old one has lost its expired offers.
        storeController->SetStoreData(_context->StoreData);
    }
    if (_tabView) {
        // Both ids are read before SetData, which rebuilds the bar's list but not the selected
        // index. With bar tabs 4, 6 and 9 and index 1 the bar tab is 6; if 6 is gone afterwards,
        // index 1 would give 9.
        const uint64_t selectedTabId = _tabView->SelectedTabId();
        const uint64_t barTabId = _tabView->SelectedBarTabId();
        _tabView->SetData(_context->StoreData);
        // A tab that the restock took away, as a sub-tab whose only offer ran out, gives way to the bar's tab
        // that held it, and that to the bar's first: the shelves were cleared, and must not stay empty.
        Ref<StoreTabData> tab = _context->StoreData->GetTab(selectedTabId);
        if (!tab) {
            tab = _context->StoreData->GetTab(barTabId);
        }
        if (!tab && !_tabView->Tabs().empty()) {
            tab = _tabView->Tabs().front();
        }
        if (tab) {
            // Needed even if the id is unchanged, as the view still holds the tab object of the
            // old model.
            _tabView->GoToTab(tab);
            if (controllerRuns) {
                storeController->GoToTab(tab);
            }
        }
    }
    _restockShelvesJobExecutor = nullptr;
    _restockScrim.Release();
}

}  // namespace Taviolo
