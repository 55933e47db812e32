// The shipments' festival: a shipment that runs for a few days, counts down to its end, and is gone after it.

#include "engine/core/clock.h"
#include "player/model/player_domain_controller.h"
#include "store/shipments/shipment_view.h"
#include "support/collection_ways.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;

/// The festival's tab, the last of the row.
constexpr int FESTIVAL_TAB = 4;
constexpr uint64_t FESTIVAL_SHIPMENT = 32006;
constexpr int64_t FESTIVAL_RUNS_S = 3 * 24 * 60 * 60;
constexpr int64_t PAGES_FOR_GOLD = 5;
constexpr int64_t PAGES_GOLD = 800;
constexpr float LATE_S = 1.5f;
constexpr float TAP_GAP_S = 0.1f;

class Shipments : public CollectionWays {
protected:
    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }
    uint64_t Shown() { return View<ShipmentView>()->GetSelectedShipmentDefId(); }
    void OpenTheFestival() {
        OpenTheShipments();
        Tap("ShipmentView.TabGroup/Tab[" + std::to_string(FESTIVAL_TAB) + "]");
        Settle();
        ASSERT_EQ(Shown(), FESTIVAL_SHIPMENT);
    }
};

// The festival's shipment says how long it has left, beside its offers, which sell as any shipment's do; the
// other shipments, which are not limited in time, say nothing of it.
TEST_F(Shipments, TheFestivalsShipmentCountsDownToItsEndAndSellsItsOffers) {
    StartAsCollector();
    OpenTheShipments();
    EXPECT_FALSE(IsShowing("ShipmentView.LimitedTimeContainer"));
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(FESTIVAL_TAB) + "]");
    Settle();
    ASSERT_EQ(Shown(), FESTIVAL_SHIPMENT);
    ASSERT_TRUE(IsShowing("ShipmentView.LimitedTimeContainer"));
    EXPECT_THAT(Text("ShipmentView.LimitedTimeLabel"), StartsWith("2d"));
    PhotographAtEveryShape("shipments_festival");
    const int64_t goldBefore = Count(Sample::GOLD);
    const int64_t pagesBefore = Count(Sample::ABILITY_PAGE);
    Server().ClearCalls();
    Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[0]");
    WaitForView("InventoryItemBuyView");
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "buy_shipment_item") == 1; }, "the purchase");
    Settle();
    EXPECT_EQ(Count(Sample::ABILITY_PAGE), pagesBefore + PAGES_FOR_GOLD);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - PAGES_GOLD);
    EXPECT_TRUE(View<ShipmentView>()->SelectedShipment()->items(0).purchased());
    Tap("ShipmentView.TabGroup/Tab[0]");
    Settle();
    EXPECT_FALSE(IsShowing("ShipmentView.LimitedTimeContainer"));
}

// The festival ends while the player looks at its shipment: the screen says that the shipments have changed,
// and once they are read again, once however often the notice is tapped, the festival's tab is gone and the
// first shipment shows.
TEST_F(Shipments, AFestivalThatEndsWhileItsShipmentShowsIsGoneOnceTheShipmentsAreReadAgain) {
    StartAsCollector();
    OpenTheFestival();
    Server().ClearCalls();
    Skip(TimeSpan::FromSeconds(static_cast<double>(FESTIVAL_RUNS_S)));
    WaitForView("DialogView");
    EXPECT_EQ(Text("DialogView.Text"), Localize("SHIPMENT_EXPIRED_TEXT"));
    // Tapped twice on a slow network, the notice reads the shipments again once.
    Server().Inject("shipments", Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    const Vector2 ok = UiDriver::PointOn(Find("DialogView.ButtonOne"));
    User().TapAt(ok);
    Wait(TAP_GAP_S);
    User().TapAt(ok);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "shipments") == 1 && View("ShipmentView"); },
              "the shipments read again");
    Wait(LATE_S);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "shipments"), 1);
    EXPECT_NE(Shown(), FESTIVAL_SHIPMENT);
    EXPECT_FALSE(IsShowing("ShipmentView.TabGroup/Tab[" + std::to_string(FESTIVAL_TAB) + "]"));
    EXPECT_FALSE(IsShowing("ShipmentView.LimitedTimeContainer"));
}

}  // namespace
}  // namespace Taviolo
