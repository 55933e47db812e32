/*
 * Declares a view that shows a list of shipments as tabs, with the items of the selected one
 * below, and a pooled widget for the cost lines of its buy-all confirmation. The list comes in
 * through SetData with the id of the shipment to start on, and the other public calls then work on
 * it by shipment or item id. Tab changes arrive as dispatched DUiTabGroupAction messages, which a
 * private handler takes. TickUpdate is a plain public method and no override, so it runs when the
 * owner calls it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/tabs/tab_actions.h"
#include "framework/util/archetype_copies.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"
#include "store/model/shipment_actions.h"

namespace Engine {
class ParticleSystem;
class Tween;
}  // namespace Engine

namespace Tessark {
class SingleAssetRegistry;
// A declaration is enough for the Ref member at the end of the view; code that calls into the pool
// needs the full definition.
template <class TArchetype>
class ComponentArchetypePool;
namespace UI {
class TabGroup;
class TimerLabel;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class ClubSupportRequestButton;
class CostController;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

/// One cost line of the buy-all confirmation.
class ShipmentBuyAllCostWidget final : public Component, public IComponentArchetypePooledItem {
public:
    // A new widget has nothing to set up, because SetCost brings the registry and the values with
    // it.
    void Initialize() override {}
    void Shutdown() override;
    void Reinitialize() override;
    // The string view borrows its characters, so the caller's string has to stay alive at least
    // until the call returns.
    void SetCost(const Ref<SingleAssetRegistry>& registry, std::string_view icon, uint64_t count);

private:
    Ref<SingleAssetRegistry> _costIconRegistry;

    SERIALIZED(Ref<Label>, _costLabel);
    SERIALIZED(Ref<RawImage>, _costImage);
};

/// The shipments: a tab for each above the offers of the selected one, its reset countdown, its paid or club
/// refresh, and for VIP players the purchase of everything left in it.
class ShipmentView final : public AStandardView, public Handles<UI::DUiTabGroupAction> {
public:
    static constexpr float ITEMFIND_SCROLLTO_DURATION = 0.5f;
    static constexpr int BUY_ALL_COST_POOL_SIZE = 10;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, ItemsScrollRect);
        SERIALIZED(Ref<ScrollView>, TabScrollRect);
        SERIALIZED(Ref<TabGroup>, TabGroup);
        // The countdown has two labels to match the two footers, with and without a refresh. Each
        // has its own TimerLabel member below, so a change to one usually has to be made to both.
        SERIALIZED(Ref<Label>, ResetTimerLabel);
        SERIALIZED(Ref<Label>, ResetTimerNoRefreshLabel);
        SERIALIZED(Ref<CostButton>, PurchaseRefreshButton);
        SERIALIZED(Ref<CostButton>, BuyAllButton);
        SERIALIZED(Ref<ClubSupportRequestButton>, ClubSupportRequestButton);
        SERIALIZED(std::vector<Ref<SceneObject>>, LockIcons);
        // The one optional field of this block: a layout may leave it unset, so it has to be
        // tested for null before use.
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, PurchaseVfx);
        SERIALIZED(Ref<SceneObject>, LimitedTimeContainer);
        SERIALIZED(Ref<Label>, LimitedTimeLabel);
        SERIALIZED(Ref<SceneObject>, VipImage);
        SERIALIZED(Ref<SceneObject>, Footer);
        SERIALIZED(Ref<SceneObject>, FooterNoRefresh);
        SERIALIZED(Ref<RectTransform>, ShipmentPingItem);
        // The four ping settings carry a default as their third argument; the other fields have
        // none and rely on the layout.
        SERIALIZED(float, PingScale, 0.9f);
        SERIALIZED(int, PingLoops, 4);
        SERIALIZED(float, PingDuration, 0.3f);
        SERIALIZED(float, PingDelay, 0.2f);
        // The confirmation belongs to this view's own layout and is no separate popup. Its cost
        // lines are copies of the archetype, handed out by _buyAllCostWidgetPool.
        SERIALIZED(Ref<SceneObject>, BuyAllConfirmRoot);
        SERIALIZED(Ref<ShipmentBuyAllCostWidget>, BuyAllCostItemArchetype);
        SERIALIZED(Ref<Button>, BuyAllScrimButton);
        SERIALIZED(Ref<Button>, BuyAllCancelButton);
        SERIALIZED(Ref<Button>, BuyAllConfirmButton);
    };

    void SetData(const Ref<ShipmentList>& shipments, uint64_t initialShipmentId);
    void SelectShipment(uint64_t shipmentDefId);
    uint64_t GetSelectedShipmentDefId() const;
    void ReplaceShipment(const Message<Serverproto::Shipment>& shipment);
    // Takes a numeric item id, while GoToShipmentItem, CelebratePurchasedItem and IndexOfItem take
    // a string. The two kinds can't be exchanged for each other.
    void PingItem(uint64_t itemId);
    void GoToShipmentItem(const std::string& shipmentItemId);
    void CelebratePurchasedItem(const std::string& shipmentItemId);
    void TickUpdate();

    Message<Serverproto::Shipment> SelectedShipment() const;
    // Returns a reference to the member, so it is null before a list is set and follows a later
    // change of list. Copy the Ref to hold on to one list.
    const Ref<ShipmentList>& Shipments() const { return _shipments; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(UI::DUiTabGroupAction action) override;

    void InitTabs(uint64_t initialShipmentId);
    void ShowSelectedShipment();
    void ShowBuyAllCost(const Serverproto::Shipment& shipment);
    void ShowBuyAllUpsell();
    void RefreshClicked();
    void BuyAllClicked();
    void BuyAllConfirmed();
    void CloseBuyAll();
    void BindItem(const Ref<WrappedScrollRectListItem>& listItem, int index);
    int IndexOfItem(const std::string& shipmentItemId) const;

    Inject<GamedataDomainController> _gamedataDomainController{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<CostController> _costController{this};

    // One registry for each cost display, so that the icons loaded for one can be unloaded without
    // touching the other's.
    Ref<SingleAssetRegistry> _refreshCostRegistry;
    Ref<SingleAssetRegistry> _buyAllCostRegistry;
    Ref<ShipmentList> _shipments;
    Ref<TimerLabel> _resetTimerLabel;
    Ref<TimerLabel> _resetTimerNoRefreshLabel;
    Ref<TimerLabel> _limitedTimeLabel;
    Ref<Tween> _pingItemTween;
    uint64_t _pingItemId = 0;
    uint64_t _lastActiveShipmentDefId = 0;
    Ref<ComponentArchetypePool<ShipmentBuyAllCostWidget>> _buyAllCostWidgetPool;
};

}  // namespace Taviolo
