/*
 * Draws the shipment tab from a shared, sorted shipment list in which a tab's slot is also the
 * shipment's index. A tab change arrives as a dispatched action and leads to
 * `ShowSelectedShipment`, which redraws the header, timers, buttons and rows from the selected
 * entry. Button taps send no request themselves: they go out as dispatched actions that carry the
 * shipment. `SetData` touches the loaded fields, so it has to come after `ViewAssetLoaded`. Later
 * changes come in through `ReplaceShipment`, which swaps one entry and takes the same redraw path.
 */
#include "store/shipments/shipment_view.h"

#include <algorithm>

#include "app/kit/localization_keys.h"
#include "app/kit/tween_util.h"
#include "app/services/feature_lock_controller.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/saturating.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "proto/shipment_costs.h"
#include "social/club/widgets/club_support_request_button.h"
#include "store/model/shipment_names.h"
#include "store/screen/store_game_state.h"
#include "store/widgets/shipment_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ShipmentView);
REGISTER_TYPE(ShipmentBuyAllCostWidget);

// A cost line.

void ShipmentBuyAllCostWidget::SetCost(const Ref<SingleAssetRegistry>& registry, std::string_view icon,
                                       uint64_t count) {
    _costIconRegistry = registry;
    AssetUtil::LoadTextureAssetIntoRawImage(icon, registry, _costImage);
    TextUtil::SetAbbreviatedNumber(_costLabel, count);
}

// Blanks the icon and the amount, so a line that is used again doesn't show its earlier cost
// before the next `SetCost`.
void ShipmentBuyAllCostWidget::Reinitialize() {
    _costImage->SetTexture(nullptr);
    _costLabel->SetText({});
}

void ShipmentBuyAllCostWidget::Shutdown() {
    _costImage->SetTexture(nullptr);
}

// The screen.

void ShipmentView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.ShipmentPingItem->GetSceneObject()->SetActive(false);
    const auto dependencies = WidgetDependencies();
    // The row initializer captures the dependencies by value because the list may call it after
    // this method has returned.
    fields.ItemsScrollRect->Initialize({this, &ShipmentView::BindItem},
                                       {this, [dependencies](const Ref<WrappedScrollRectListItem>& row) {
                                            Cast<ShipmentListItem>(row)->Initialize(dependencies);
                                        }});
    _costController->Register(fields.PurchaseRefreshButton, {this, &ShipmentView::RefreshClicked});
    _costController->Register(fields.BuyAllButton, {this, &ShipmentView::BuyAllClicked});
    // Both footers have a reset timer of their own, since `ShowSelectedShipment` shows one or the
    // other depending on whether the shipment can be refreshed.
    _resetTimerLabel = New<TimerLabel>(fields.ResetTimerLabel, _lm, "SHIPMENT_REFRESH_TIMER_RESET_NOW");
    _resetTimerNoRefreshLabel =
        New<TimerLabel>(fields.ResetTimerNoRefreshLabel, _lm, "SHIPMENT_REFRESH_TIMER_RESET_NOW");
    _limitedTimeLabel = New<TimerLabel>(fields.LimitedTimeLabel, _lm);
    fields.ClubSupportRequestButton->Initialize(dependencies, this);
    // The refresh price and the buy-all price load their icons through separate registries, so one
    // button's icon is handled apart from the other's. `ViewShuttingDown` unloads both.
    _refreshCostRegistry = dependencies->CreateNewSingleAssetRegistry();
    _buyAllCostRegistry = dependencies->CreateNewSingleAssetRegistry();
    _buyAllCostWidgetPool = New<ComponentArchetypePool<ShipmentBuyAllCostWidget>>(
        &Scope(), fields.BuyAllCostItemArchetype, BUY_ALL_COST_POOL_SIZE);
    fields.BuyAllCostItemArchetype->GetSceneObject()->SetActive(false);
    fields.BuyAllConfirmRoot->SetActive(false);
    fields.BuyAllScrimButton->Clicked.Add({this, &ShipmentView::CloseBuyAll});
    fields.BuyAllCancelButton->Clicked.Add({this, &ShipmentView::CloseBuyAll});
    fields.BuyAllConfirmButton->Clicked.Add({this, &ShipmentView::BuyAllConfirmed});
    // The effect is optional. `CelebratePurchasedItem` moves it in beside the rows, and without
    // the ignore flag a layout on their parent would count it as one more row and override the
    // position it is given.
    if (fields.PurchaseVfx) {
        fields.PurchaseVfx->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
    }
    _dispatchSystem->Register(this);
}

// Leaves the dispatcher first, so no tab action reaches a view that is partly torn down. The pool,
// fields, tween and registries are checked before use because they may not exist if the asset was
// never loaded.
void ShipmentView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    if (_buyAllCostWidgetPool) {
        _buyAllCostWidgetPool->Destroy();
        _buyAllCostWidgetPool = nullptr;
    }
    if (HasFields()) {
        auto& fields = Fields();
        fields.ClubSupportRequestButton->Shutdown();
        fields.ItemsScrollRect->Shutdown();
        fields.TabGroup->Shutdown();
        _costController->Unregister(fields.PurchaseRefreshButton);
        _costController->Unregister(fields.BuyAllButton);
        fields.BuyAllScrimButton->Clicked.Clear();
        fields.BuyAllCancelButton->Clicked.Clear();
        fields.BuyAllConfirmButton->Clicked.Clear();
    }
    if (_pingItemTween) {
        _pingItemTween->Kill();
        _pingItemTween = nullptr;
    }
    _shipments = nullptr;
    _resetTimerLabel = _resetTimerNoRefreshLabel = _limitedTimeLabel = nullptr;
    for (const auto& registry : {_refreshCostRegistry, _buyAllCostRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    AStandardView::ViewShuttingDown();
}

// Sorts the list in place, so whoever shares it sees the new order too. The sort has to come
// before `InitTabs`, which ties tab slots to list positions. Being stable, it keeps ties as
// received: orders 20, 10, 10 become the two 10s in their former order, then 20.
void ShipmentView::SetData(const Ref<ShipmentList>& shipments, uint64_t initialShipmentId) {
    _shipments = shipments;
    std::stable_sort(_shipments->Shipments.begin(), _shipments->Shipments.end(),
                     [](const auto& a, const auto& b) { return a->sort_order() < b->sort_order(); });
    InitTabs(initialShipmentId);
    Fields().ClubSupportRequestButton->SetRequestType(Serverproto::CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH);
}

void ShipmentView::InitTabs(uint64_t initialShipmentId) {
    auto& fields = Fields();
    const auto& list = _shipments->Shipments;
    // Walks the tabs the group has, not the shipments: tabs beyond the end of the list are hidden,
    // and shipments beyond the last tab get none.
    for (int slot = 0; fields.TabGroup->GetTab(slot); ++slot) {
        const Ref<Tab> tab = fields.TabGroup->GetTab(slot);
        const bool present = slot < std::ssize(list);
        // Tests `present` first, which keeps the index inside the list and turns the lock icon off
        // on unused tabs.
        const bool locked = present && list[slot]->is_locked();
        tab->GetSceneObject()->SetActive(present);
        if (present) {
            const auto icons = tab->GetSceneObject()->GetComponentsInChildren<RawImage>();
            if (!icons.empty()) {
                AssetUtil::LoadTextureAssetIntoRawImage(list[slot]->icon_asset(), _assetRegistry.Get(),
                                                        icons.front());
            }
        }
        if (slot < std::ssize(fields.LockIcons)) {
            fields.LockIcons[slot]->SetActive(locked);
        }
    }
    // An id that isn't in the list falls back to the first tab. With ids 7, 9 and 12, an initial
    // 12 opens slot 2, while an initial 8 opens slot 0.
    const auto initial = std::ranges::find_if(
        list, [&](const auto& shipment) { return shipment->def_id() == initialShipmentId; });
    fields.TabGroup->Initialize(WidgetDependencies(),
                                initial == list.end() ? 0 : static_cast<int>(initial - list.begin()));
}

// Looks the shipment up afresh by tab index at each call, so callers get the current entry after a
// `ReplaceShipment`. Null means there is no list, no loaded view, or an index outside the list;
// callers have to check for it.
Message<Serverproto::Shipment> ShipmentView::SelectedShipment() const {
    if (!_shipments || !HasFields()) {
        return nullptr;
    }
    const int index = Fields().TabGroup->SelectedIndex();
    return index >= 0 && index < std::ssize(_shipments->Shipments) ? _shipments->Shipments[index] : nullptr;
}

// Zero stands for no selection.
uint64_t ShipmentView::GetSelectedShipmentDefId() const {
    const auto shipment = SelectedShipment();
    return shipment ? shipment->def_id() : 0;
}

void ShipmentView::HandleDispatchAction(UI::DUiTabGroupAction action) {
    // Other tab groups dispatch the same action type, so the group is compared before anything is
    // redrawn.
    if (!HasFields() || !(action.TabGroup == Fields().TabGroup)) {
        return;
    }
    // The ping belongs to a row of the shipment being left, so it ends before the rows are bound
    // to new data.
    if (_pingItemTween) {
        _pingItemTween->Kill(true);
        _pingItemTween = nullptr;
    }
    ShowSelectedShipment();
}

void ShipmentView::ShowSelectedShipment() {
    const auto selected = SelectedShipment();
    if (!selected) {
        return;
    }
    auto& fields = Fields();
    const Serverproto::Shipment& shipment = *selected;
    // A locked shipment sends the tab group back and explains why in an alert. Returning here
    // leaves the page and `_lastActiveShipmentDefId` as they were for the shipment shown before.
    if (shipment.is_locked()) {
        fields.TabGroup->RevertToPreviousSelectedIndex();
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize(LocalizationKeys::LockedReason(shipment.locked_key()))});
        return;
    }
    ShowsToActOn("shipment", std::to_string(shipment.def_id()));
    _dispatchSystem->Dispatch(
        DStoreTabHeaderChange{LocalizedShipmentName(*_gamedataDomainController, *_lm, shipment.def_id())});
    // A zero expiry marks a shipment without a time limit; its container is hidden and the label
    // keeps its old time unseen.
    const bool limited = shipment.occasion_expire_timestamp() != 0;
    fields.LimitedTimeContainer->SetActive(limited);
    if (limited) {
        _limitedTimeLabel->SetExpireTimeUtc(
            Chronos::FromServerTimestampS(shipment.occasion_expire_timestamp()));
    }
    // The button needs both the shipment's own permission and the unlocked VIP feature. Being VIP
    // isn't required to see it: a player who isn't gets the upsell text, and a tap then leads to
    // `DShipmentViewVipAction`.
    const bool buyAllOffered = shipment.allow_vip_buy_all() &&
                               _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false);
    fields.BuyAllButton->GetSceneObject()->SetActive(buyAllOffered);
    fields.VipImage->SetActive(buyAllOffered);
    if (buyAllOffered && _playerDc->IsVip()) {
        ShowBuyAllCost(shipment);
    } else {
        ShowBuyAllUpsell();
    }
    const DateTime reset = Chronos::FromServerTimestampS(shipment.reset_timestamp());
    _resetTimerLabel->SetExpireTimeUtc(reset);
    _resetTimerNoRefreshLabel->SetExpireTimeUtc(reset);
    fields.Footer->SetActive(shipment.allow_refresh());
    fields.FooterNoRefresh->SetActive(!shipment.allow_refresh());
    // An item unknown to the game data costs the button only its new icon; the amount is still set
    // below.
    if (const Gamedata::InventoryItem* cost =
            _gamedataDomainController->GetInventoryItem(shipment.refresh_cost().item_id(), false)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(cost->Icon()), _refreshCostRegistry,
                                                fields.PurchaseRefreshButton->CostImage());
    }
    fields.PurchaseRefreshButton->SetCost(shipment.refresh_cost().count(), shipment.refresh_cost().item_id());
    // The flag is true when another shipment is shown than last time, and false when the same one
    // is redrawn, as after a purchase replaces it. That is why `_lastActiveShipmentDefId` is
    // updated after this call.
    fields.ItemsScrollRect->SetDataCount(shipment.items_size(),
                                         shipment.def_id() != _lastActiveShipmentDefId);
    // Goes out on every completed redraw, including one caused by `ReplaceShipment`, so a handler
    // must cope with the same shipment being announced repeatedly.
    _dispatchSystem->Dispatch(DShipmentViewAction{DShipmentViewAction::Type::ShipmentSelected, selected});
    _lastActiveShipmentDefId = shipment.def_id();
}

// Sums what is still unbought and picks one of three states: disabled when nothing is left, active
// without a price when currencies are mixed, or active with the total. Unbought offers at 100 and
// 250 of one currency plus a bought one at 400 show 350.
void ShipmentView::ShowBuyAllCost(const Serverproto::Shipment& shipment) {
    auto& button = *Fields().BuyAllButton;
    uint64_t total = 0;
    uint64_t costItemId = 0;
    bool singleCurrency = true;
    bool anyLeft = false;
    for (const auto& item : shipment.items()) {
        if (item.purchased()) {
            continue;
        }
        anyLeft = true;
        // Saturates at the largest value, since a wrapped sum would show a huge price as a small
        // one.
        total = Saturating::Add<uint64_t>(total, item.cost().count());
        // Zero means no currency has been found yet. An offer whose cost item is 0 doesn't count
        // as a second currency: ids 0, 5, 5 still end as the single currency 5, while 5, 6 clears
        // the flag.
        if (costItemId == 0) {
            costItemId = item.cost().item_id();
        } else if (item.cost().item_id() != 0 && item.cost().item_id() != costItemId) {
            singleCurrency = false;
        }
    }
    // A shipment with no offers at all ends here too, as `anyLeft` is set only by an unbought one.
    if (!anyLeft) {
        button.SetInteractable(false);
        button.SetText(_lm->Localize("SHIPMENT_BUY_ALL_ALREADY_PURCHASED"));
        button.DisableCost();
        return;
    }
    button.SetInteractable(true);
    button.SetText(_lm->Localize("SHIPMENT_BUY_ALL_BUTTON_TEXT"));
    // One sum over different currencies would mean nothing, so the price is left off; the
    // confirmation lists the costs line by line.
    if (!singleCurrency) {
        button.DisableCost();
        return;
    }
    if (const Gamedata::InventoryItem* cost =
            _gamedataDomainController->GetInventoryItem(costItemId, false)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(cost->Icon()), _buyAllCostRegistry,
                                                button.CostImage());
    }
    button.SetCost(total, costItemId);
}

void ShipmentView::ShowBuyAllUpsell() {
    auto& button = *Fields().BuyAllButton;
    // Undoes the disabled state that `ShowBuyAllCost` may have left on the shared button for
    // another shipment.
    button.SetInteractable(true);
    button.SetText(_lm->Localize("SHIPMENT_BUY_ALL_UPSELL"));
    button.DisableCost();
}

void ShipmentView::RefreshClicked() {
    if (const auto shipment = SelectedShipment()) {
        _dispatchSystem->Dispatch(DShipmentViewAction{DShipmentViewAction::Type::PurchaseRefresh, shipment});
    }
}

void ShipmentView::BuyAllClicked() {
    const auto shipment = SelectedShipment();
    if (!shipment) {
        return;
    }
    if (!_playerDc->IsVip()) {
        _dispatchSystem->Dispatch(DShipmentViewVipAction{});
        return;
    }
    // A shipment bought whole shows its button disabled, which still takes taps: there is nothing to confirm,
    // and a purchase of nothing would be answered with nothing, so the tap says why.
    if (std::ranges::all_of(shipment->items(), [](const auto& item) { return item.purchased(); })) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("SHIPMENT_BUY_ALL_BOUGHT_ALERT")});
        return;
    }
    // Clears lines from an earlier opening, which would otherwise stay beside the new ones.
    _buyAllCostWidgetPool->DespawnAllActiveItems();
    for (const auto& cost : Serverproto::GetTotalBuyAllCosts(*shipment)) {
        const auto line = _buyAllCostWidgetPool->Spawn();
        const Gamedata::InventoryItem* item =
            _gamedataDomainController->GetInventoryItem(cost.item_id(), false);
        // A cost item missing from the game data gets an empty icon name, but its amount is still
        // listed.
        line->SetCost(_buyAllCostRegistry, item ? Gamedata::Str(item->Icon()) : std::string_view(),
                      cost.count());
    }
    Fields().BuyAllConfirmRoot->SetActive(true);
}

// Takes the shipment selected at the moment of confirming, not one remembered from when the dialog
// opened. With none selected, the dialog just closes.
void ShipmentView::BuyAllConfirmed() {
    if (const auto shipment = SelectedShipment()) {
        _dispatchSystem->Dispatch(DShipmentViewAction{DShipmentViewAction::Type::BuyAll, shipment});
    }
    CloseBuyAll();
}

void ShipmentView::CloseBuyAll() {
    Fields().BuyAllConfirmRoot->SetActive(false);
    if (_buyAllCostWidgetPool) {
        _buyAllCostWidgetPool->DespawnAllActiveItems();
    }
}

void ShipmentView::BindItem(const Ref<WrappedScrollRectListItem>& listItem, int index) {
    const auto row = Cast<ShipmentListItem>(listItem);
    const auto shipment = SelectedShipment();
    if (!row || !shipment || index < 0 || index >= shipment->items_size()) {
        return;
    }
    const auto item = Share(shipment->items(index));
    row->SetData(item);
    const auto& ping = Fields().ShipmentPingItem;
    // Rows are reused for other offers while scrolling, and the ping may still sit inside one. If
    // it marks item 42 and its row is rebound to item 17, the graphic is switched off; binding
    // that row to 42 again brings it back.
    if (ping->GetSceneObject()->IsActiveSelf() && ping->GetTransform()->IsChildOf(*row->GetTransform())) {
        if (const auto graphic = ping->GetSceneObject()->GetComponent<Graphic>()) {
            graphic->SetEnabled(_pingItemId != 0 && item->has_item() &&
                                item->item().item_id() == _pingItemId);
        }
    }
}

void ShipmentView::PingItem(uint64_t itemId) {
    const auto shipment = SelectedShipment();
    if (!shipment) {
        return;
    }
    int index = -1;
    for (int item = 0; item < shipment->items_size(); ++item) {
        const auto& offer = shipment->items(item);
        // Skips bought offers, so when an item is offered twice and the first is already bought,
        // the second gets the ping. With no match, nothing scrolls.
        if (offer.has_item() && offer.item().item_id() == itemId && !offer.purchased()) {
            index = item;
            break;
        }
    }
    if (index < 0) {
        return;
    }
    // Set before the scroll starts, because `BindItem` compares against it for rows bound on the
    // way.
    _pingItemId = itemId;
    Fields().ItemsScrollRect->ScrollToIndex(
        index, ITEMFIND_SCROLLTO_DURATION,
        {this, [this, index] {
             // Runs once the scroll is done, by which time the view may have been unloaded or the
             // row may not exist, so both are looked up again.
             if (!HasFields()) {
                 return;
             }
             auto& fields = Fields();
             const auto row = fields.ItemsScrollRect->GetItem(index);
             if (!row) {
                 return;
             }
             // The final callback clears the member, so a later tab change or shutdown doesn't act
             // on a tween that has ended.
             _pingItemTween = TweenUtil::CreatePingItemTween(
                 fields.ShipmentPingItem, row->GetRectTransform(), fields.PingScale, fields.PingDuration,
                 fields.PingDelay, fields.PingLoops, false, {this, [this] { _pingItemTween = nullptr; }});
         }});
}

// Searches the selected shipment alone. An offer from another tab gives -1, on which
// `GoToShipmentItem` and `CelebratePurchasedItem` do nothing.
int ShipmentView::IndexOfItem(const std::string& shipmentItemId) const {
    const auto shipment = SelectedShipment();
    if (!shipment) {
        return -1;
    }
    for (int item = 0; item < shipment->items_size(); ++item) {
        if (shipment->items(item).id() == shipmentItemId) {
            return item;
        }
    }
    return -1;
}

void ShipmentView::GoToShipmentItem(const std::string& shipmentItemId) {
    const int index = IndexOfItem(shipmentItemId);
    if (index >= 0) {
        Fields().ItemsScrollRect->GoToIndex(index);
    }
}

// Swaps the entry at its existing position without sorting again, so tab slots keep matching the
// list even if the new message has a different sort order. An unknown id is logged and not added.
void ShipmentView::ReplaceShipment(const Message<Serverproto::Shipment>& shipment) {
    if (!_shipments) {
        return;
    }
    auto& list = _shipments->Shipments;
    const auto found =
        std::ranges::find_if(list, [&](const auto& entry) { return entry->def_id() == shipment->def_id(); });
    if (found == list.end()) {
        LogWarning("Tried to replace shipment when no shipment currently exists with the same id: [{0}]",
                   shipment->def_id());
        return;
    }
    *found = shipment;
    // Redraws the selected shipment, which need not be the one just replaced.
    ShowSelectedShipment();
}

void ShipmentView::CelebratePurchasedItem(const std::string& shipmentItemId) {
    auto& fields = Fields();
    if (!fields.PurchaseVfx) {
        return;
    }
    const int index = IndexOfItem(shipmentItemId);
    const auto row = index >= 0 ? fields.ItemsScrollRect->GetItem(index) : nullptr;
    if (!row) {
        return;
    }
    const auto vfx = fields.PurchaseVfx->GetTransform();
    // The effect becomes a sibling of the row, not its child. Under the same parent, both local
    // positions share one coordinate space, so copying the row's position puts the effect on it.
    vfx->SetParent(row->GetTransform()->Parent(), Keep::Local);
    vfx->SetLocalPosition(row->GetTransform()->LocalPosition());
    fields.PurchaseVfx->Play();
}

void ShipmentView::SelectShipment(uint64_t shipmentDefId) {
    if (!_shipments || !HasFields()) {
        return;
    }
    const auto& list = _shipments->Shipments;
    const auto found =
        std::ranges::find_if(list, [&](const auto& shipment) { return shipment->def_id() == shipmentDefId; });
    if (found == list.end()) {
        return;
    }
    auto& fields = Fields();
    const int index = static_cast<int>(found - list.begin());
    // Selects first and scrolls the tab strip afterwards, so a missing tab, content or viewport
    // costs only the scrolling.
    fields.TabGroup->TabClicked(index);
    const auto tab = fields.TabGroup->GetTab(index);
    const auto content = fields.TabScrollRect->Content();
    const auto viewport = fields.TabScrollRect->Viewport();
    if (!tab || !content || !viewport) {
        return;
    }
    const float width = Cast<RectTransform>(tab->GetTransform())->GetRect().width;
    const auto layout = content->GetSceneObject()->GetComponent<LinearLayout>();
    const float spacing = layout ? layout->Spacing() : 0.0f;
    // Right edge of the tab plus one more tab width, so that part of the next tab shows as well;
    // this assumes equally wide tabs. With width 200, spacing 10 and index 3, reach is 200 * 5 +
    // 10 * 3 = 1030. A viewport of 800 then moves the content to x = -230. At index 1, reach is
    // 610, which fits, and the content stays where it is.
    const float reach = width * static_cast<float>(index + 2) + spacing * static_cast<float>(index);
    const float viewportWidth = viewport->GetRect().width;
    if (reach > viewportWidth) {
        content->SetAnchoredPosition({viewportWidth - reach, content->AnchoredPosition().y});
    }
}

void ShipmentView::TickUpdate() {
    // The labels are null before the asset has loaded and after shutdown, so ticks at those times
    // pass over them.
    for (const auto& timer : {_resetTimerLabel, _resetTimerNoRefreshLabel, _limitedTimeLabel}) {
        if (timer) {
            timer->TickUpdate();
        }
    }
    if (HasFields()) {
        Fields().ItemsScrollRect->TickUpdate();
        Fields().ClubSupportRequestButton->TickUpdate();
    }
}

}  // namespace Taviolo
