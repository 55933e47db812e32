// The shipments' festival: a shipment that runs for a few days, counts down to its end, and is gone after it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/ui/selectable.h"
#include "framework/controls/cost_button.h"
#include "framework/tabs/tab_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/shipments.h"
#include "store/model/shipment_names.h"
#include "store/shipments/shipment_view.h"
#include "support/collection_ways.h"
#include "support/fresh_look.h"
#include "support/granted_offers.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;

/// The festival's tab, the last of the row.
constexpr int FESTIVAL_TAB = 5;
constexpr uint64_t FESTIVAL_SHIPMENT = 32006;
constexpr int64_t FESTIVAL_RUNS_S = 3 * 24 * 60 * 60;
constexpr int64_t PAGES_FOR_GOLD = 5;
constexpr int64_t PAGES_GOLD = 800;
constexpr float LATE_S = 1.5f;
constexpr uint64_t ARENA_SHIPMENT = 32002;
constexpr uint64_t TOWER_SHIPMENT = 32003;
constexpr int TOWER_TAB = 1;
constexpr uint64_t CLUB_SHIPMENT = 32001;
constexpr int CLUB_TAB = 3;
/// The raid's shipment, the fifth tab, which the raid hub names; its first offer, and the gold it costs.
constexpr uint64_t RAID_SHIPMENT = 32004;
constexpr int RAID_TAB = 4;
constexpr int64_t RAID_SHARDS = 10;
constexpr int64_t RAID_SHARDS_GOLD = 600;
constexpr uint32_t ELDER_TIER = 1;
/// The arena's pack of tonics, and the gold for which the arena's shipment sells it.
constexpr int PACK_ROW = 4;
constexpr int64_t PACK_GOLD = 1200;
constexpr const char* CLAIM_HELP = "ShipmentView.ClubSupportRequestButton._claimButton";
constexpr float TAP_GAP_S = 0.1f;

class Shipments : public CollectionWays {
protected:
    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }
    uint64_t Shown() { return View<ShipmentView>()->GetSelectedShipmentDefId(); }
    bool ClubsShipmentIsLocked() {
        const auto& list = View<ShipmentView>()->Shipments()->Shipments;
        return std::ranges::any_of(list, [](const auto& shipment) {
            return shipment->def_id() == CLUB_SHIPMENT && shipment->is_locked();
        });
    }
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

// An offer of the arena's shipment is bought; with the next day the shipment turns over, and once the
// shipments are read again that offer is for sale again, not shown as bought.
TEST_F(Shipments, ADaysShipmentBoughtFromTurnsOverWithTheNextDay) {
    StartAsCollector();
    OpenTheShipments();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    const std::string before = View<ShipmentView>()->SelectedShipment()->items(0).id();
    Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[0]");
    WaitForView("InventoryItemBuyView");
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "buy_shipment_item") == 1; },
              "the purchase");
    Settle();
    ASSERT_TRUE(View<ShipmentView>()->SelectedShipment()->items(0).purchased());

    Skip(TimeSpan::FromDays(1));
    WaitForView("DialogView");
    EXPECT_EQ(Text("DialogView.Text"), Localize("SHIPMENT_EXPIRED_TEXT"));
    Tap("DialogView.ButtonOne");
    WaitUntil([this] { return !View("DialogView") && View("ShipmentView"); }, "the shipments read again");
    Settle();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    const Serverproto::ShipmentItem& offer = View<ShipmentView>()->SelectedShipment()->items(0);
    EXPECT_NE(offer.id(), before) << "a new rotation of offers";
    EXPECT_FALSE(offer.purchased());
    EXPECT_GT(View<ShipmentView>()->SelectedShipment()->reset_timestamp(),
              static_cast<uint64_t>(Clock::UtcNow().ToUnixSeconds()));
}

// The arena's shipment sells a pack: its details ask the price that its row shows, the purchase takes that
// much, the pack opens in the reveal, and once the reveal is left the shipment shows the pack as bought.
TEST_F(Shipments, AShipmentsPackCostsWhatItsRowSaysAndOpensInTheReveal) {
    Give(Sample::GOLD, 5000);
    StartAsCollector();
    OpenTheShipments();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    const std::string row = "ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(PACK_ROW) + "]";
    const std::string rowPrice = Text(row + "._costLabel");
    ASSERT_FALSE(rowPrice.empty());
    Tap(row);
    WaitForView("StoreItemDetailsView");
    Settle();
    const auto buy = Cast<CostButton>(Find("StoreItemDetailsView.BuyButtons._buyWithIngameCurrencyButton"));
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->CostLabel()->PlainText(), rowPrice) << "the details ask another price than the row";
    const int64_t goldBefore = Count(Sample::GOLD);
    Tap(buy);
    Tap(buy);
    WaitForView("PackOpeningView");
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - PACK_GOLD);
    TurnEveryCard();
    Tap("PackOpeningView.ContinueButton");
    WaitForView("ShipmentView");
    Settle();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    EXPECT_TRUE(View<ShipmentView>()->SelectedShipment()->items(PACK_ROW).purchased());
}

// Each shipment's tab names its shipment over the screen, the festival's as the others'.
TEST_F(Shipments, EachShipmentsTabNamesItsShipment) {
    StartAsCollector();
    OpenTheShipments();
    const std::vector<std::pair<int, std::string>> tabs = {{0, "SHIPMENT_NAME_ARENA"},
                                                           {1, "SHIPMENT_NAME_TOWER"},
                                                           {2, "SHIPMENT_NAME_HILL"},
                                                           {FESTIVAL_TAB, "SHIPMENT_NAME_FESTIVAL"},
                                                           {RAID_TAB, "SHIPMENT_NAME_RAID"}};
    for (const auto& [tab, name] : tabs) {
        Tap("ShipmentView.TabGroup/Tab[" + std::to_string(tab) + "]");
        Settle();
        EXPECT_EQ(Text("StoreTabView.HeadingLabel"), Localize(name)) << "tab " << tab;
    }
}

// A shipment that the game data names no name for is headed as the shipments are, never left blank.
TEST_F(Shipments, AShipmentThatTheGameDataLeavesUnnamedIsHeadedAsTheShipments) {
    Server().ServeOtherGamedata(SampleGamedataFileWith(
        "{shipment_name_map: [{id: 184, names: [{shipment_def: 32002, name_key: 'SHIPMENT_NAME_ARENA'}]}]}"));
    StartAsCollector();
    OpenTheShipments();
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_TAB) + "]");
    Settle();
    ASSERT_EQ(Shown(), TOWER_SHIPMENT);
    EXPECT_EQ(Text("StoreTabView.HeadingLabel"), Localize(UNNAMED_SHIPMENT_KEY));
    Tap("ShipmentView.TabGroup/Tab[0]");
    Settle();
    EXPECT_EQ(Text("StoreTabView.HeadingLabel"), Localize("SHIPMENT_NAME_ARENA"));
}

// The flash sale runs out while the tower's shipment shows: the restock that follows keeps the shipment's own
// heading over the shipment that stays open.
TEST_F(Shipments, ARestockUnderAShipmentKeepsItsHeading) {
    /// A little longer than the flash sale runs after the store first shows it.
    constexpr double FLASH_SALE_ENDS_S = 3010;
    StartAsCollector();
    OpenTheShipments();
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_TAB) + "]");
    Settle();
    ASSERT_EQ(Shown(), TOWER_SHIPMENT);
    ASSERT_EQ(Text("StoreTabView.HeadingLabel"), Localize("SHIPMENT_NAME_TOWER"));
    Server().ClearCalls();
    Skip(TimeSpan::FromSeconds(FLASH_SALE_ENDS_S));
    WaitUntil([this] { return CallsOf("store") > 0 && !IsShowing("LoadingScrimView"); }, "the restock");
    Settle();
    EXPECT_EQ(Shown(), TOWER_SHIPMENT);
    EXPECT_EQ(Text("StoreTabView.HeadingLabel"), Localize("SHIPMENT_NAME_TOWER"));
}

// The raid hub's shipments button opens the raid's shipment, on its own tab, named over the screen; its
// offers sell as any shipment's do.
TEST_F(Shipments, TheRaidHubsButtonOpensTheRaidsShipmentAndSellsItsOffers) {
    StartTheRaidsTier(ELDER_TIER);
    StartAtHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    Settle();
    Tap("RaidSelectView.ShipmentsButton");
    WaitForView("ShipmentView");
    Settle();
    ASSERT_EQ(Shown(), RAID_SHIPMENT);
    EXPECT_TRUE(IsShowing("ShipmentView.TabGroup/Tab[" + std::to_string(RAID_TAB) + "]"));
    EXPECT_EQ(Text("StoreTabView.HeadingLabel"), Localize("SHIPMENT_NAME_RAID"));
    PhotographAtEveryShape("shipments_raid");
    const Serverproto::ShipmentItem offer = View<ShipmentView>()->SelectedShipment()->items(0);
    const int64_t goldBefore = Count(Sample::GOLD);
    const int64_t shardsBefore = Count(offer.item().item_id());
    Server().ClearCalls();
    Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[0]");
    WaitForView("InventoryItemBuyView");
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "buy_shipment_item") == 1; }, "the purchase");
    Settle();
    EXPECT_EQ(Count(offer.item().item_id()), shardsBefore + RAID_SHARDS);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - RAID_SHARDS_GOLD);
    EXPECT_TRUE(View<ShipmentView>()->SelectedShipment()->items(0).purchased());
    EXPECT_EQ(Shown(), RAID_SHIPMENT);
}

// A club mate has answered the player's call for new offers: the arena's shipment is refreshed for nothing,
// once. The help is spent, and stays spent when the shipments are opened again.
TEST_F(Shipments, AClubMatesHelpRefreshesTheShipmentOnce) {
    Server().Edit([](Sandbox::World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH);
    });
    Give(Sample::GEMS, 500);
    StartAsCollector();
    OpenTheShipments();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    const std::string firstOffer = View<ShipmentView>()->SelectedShipment()->items(0).id();
    const int64_t gems = Count(Sample::GEMS);
    const auto claimable = [this] {
        return IsShowing(CLAIM_HELP) && Cast<Selectable>(Find(CLAIM_HELP))->IsInteractable();
    };
    ASSERT_TRUE(claimable()) << DescribeScreen();
    Tap(CLAIM_HELP);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "refresh_shipment") == 1; }, "the refresh");
    Settle();
    EXPECT_EQ(Count(Sample::GEMS), gems) << "the help is free";
    EXPECT_NE(View<ShipmentView>()->SelectedShipment()->items(0).id(), firstOffer) << "new offers";
    EXPECT_FALSE(claimable());
    EXPECT_EQ(Text(std::string(CLAIM_HELP) + "/Label"), Localize("CLUB_SUPPORT_REQUEST_BTN_CLAIMED"));

    PressBack();
    WaitForHome();
    OpenTheShipments();
    EXPECT_FALSE(claimable()) << "the help was spent";
    EXPECT_EQ(Text(std::string(CLAIM_HELP) + "/Label"), Localize("CLUB_SUPPORT_REQUEST_BTN_CLAIMED"));
}

// The refresh that a club mate's help pays for is taken, but its answer never comes: once the client has read
// the shipments and the club's help again, the help shows as spent and is not claimed a second time.
TEST_F(Shipments, AClubMatesHelpWhoseRefreshAnswerIsLostIsShownSpentAndNotClaimedAgain) {
    Server().Edit([](Sandbox::World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH);
    });
    StartAsCollector();
    OpenTheShipments();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    const auto claimable = [this] {
        return IsShowing(CLAIM_HELP) && Cast<Selectable>(Find(CLAIM_HELP))->IsInteractable();
    };
    ASSERT_TRUE(claimable()) << DescribeScreen();
    ExpectError("request shipment refresh failed");
    LoseTheAnswer(
        {.Call = "refresh_shipment", .Reads = {"player", "get_player_club_support_status", "shipments"}},
        [&] { Tap(CLAIM_HELP); });
    Settle();
    EXPECT_FALSE(claimable()) << "the help was spent";
    if (claimable()) {
        Tap(CLAIM_HELP);
        Settle();
    }
    EXPECT_EQ(CallsOf("refresh_shipment"), 1u);
}

// A lock for which the server gives no reason says at least that what it locks is not open now, where its
// tap would bring an alert without a word: the club's shipment's tab, and an offer of the arena's shipment.
TEST_F(Shipments, AShipmentOrAnOfferLockedWithoutAReasonSaysItIsNotOpen) {
    Server().Override<Serverproto::ShipmentsRequest, Serverproto::ShipmentsResponse>(
        "shipments", [](Sandbox::World& world, auto&, auto& response) {
            response = Sandbox::ShipmentsOf(world);
            for (Serverproto::Shipment& shipment : *response.mutable_shipments()) {
                shipment.clear_locked_key();
                if (shipment.def_id() == ARENA_SHIPMENT) {
                    shipment.mutable_items(0)->set_is_locked(true);
                    shipment.mutable_items(0)->clear_locked_key();
                }
            }
        });
    StartAsCollector();
    const std::string notOpen = Localize("FEATURE_LOCKED_GENERIC");
    OpenTheShipments();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    ASSERT_TRUE(ClubsShipmentIsLocked());
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(CLUB_TAB) + "]");
    WaitForText(notOpen);
    EXPECT_EQ(Shown(), ARENA_SHIPMENT);
    WaitUntil([&] { return !Shows(notOpen); }, "the alert gone");
    Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[0]");
    WaitForText(notOpen);
    Settle();
    EXPECT_FALSE(View("InventoryItemBuyView"));
}

// The club's shipment is for club members: a player without a club who taps its tab is told what opens it
// and stays on the shipment shown; a member's tap opens it, and its offers sell.
TEST_F(Shipments, TheClubsShipmentOpensForAMemberAndSaysWhatOpensItToOthers) {
    StartAsCollector();
    OpenTheShipments();
    ASSERT_EQ(Shown(), ARENA_SHIPMENT);
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(CLUB_TAB) + "]");
    WaitForText(Localize("SHIPMENT_LOCKED_CLUB"));
    Settle();
    EXPECT_EQ(Shown(), ARENA_SHIPMENT);
    EXPECT_TRUE(ClubsShipmentIsLocked());
    PressBack();
    WaitForHome();

    Server().Edit(&Sandbox::JoinFirstSampleClub);
    OpenTheShipments();
    EXPECT_FALSE(ClubsShipmentIsLocked());
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(CLUB_TAB) + "]");
    Settle();
    ASSERT_EQ(Shown(), CLUB_SHIPMENT);
    EXPECT_FALSE(Shows(Localize("SHIPMENT_LOCKED_CLUB")));
    EXPECT_EQ(Text("StoreTabView.HeadingLabel"), Localize("SHIPMENT_NAME_CLUB"));
    Server().ClearCalls();
    Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[0]");
    WaitForView("InventoryItemBuyView");
    Tap("InventoryItemBuyView.BuyButton");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "buy_shipment_item") == 1; }, "the purchase");
    Settle();
    EXPECT_TRUE(View<ShipmentView>()->SelectedShipment()->items(0).purchased());
}

// A player who is no VIP, once VIP can be had, is offered it by the tower's shipment twice: its buy-all
// button and its offer for VIPs, which shows locked. Each leads to the store's VIP month, and buys nothing.
TEST_F(Shipments, TheTowersShipmentOffersVipToAPlayerWhoIsNone) {
    constexpr int VIP_OFFER_ROW = 4;
    constexpr const char* VIP_MONTH_TILE = "StoreView.VipStoreItemScrollRect/StoreItemWidget[0]";
    StartAsCollector([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Vip); });
    ASSERT_FALSE(Get<PlayerDomainController>()->IsVip());
    const auto openTheTowers = [this] {
        OpenTheShipments();
        Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_TAB) + "]");
        Settle();
        ASSERT_EQ(Shown(), TOWER_SHIPMENT);
    };
    const auto expectTheVipMonth = [this] {
        WaitUntil([this] { return IsShowing(VIP_MONTH_TILE); }, "the VIP month");
        EXPECT_EQ(Text(std::string(VIP_MONTH_TILE) + "._packNameLabel"), Localize("STORE_VIP_MONTH"));
        EXPECT_FALSE(IsShowing("ShipmentView"));
    };
    openTheTowers();
    EXPECT_EQ(Text("ShipmentView.BuyAllButton/Label"), Localize("SHIPMENT_BUY_ALL_UPSELL"));
    Server().ClearCalls();
    Tap("ShipmentView.BuyAllButton");
    expectTheVipMonth();

    Tap("HudView.HomeButton");
    WaitForHome();
    openTheTowers();
    const std::string row =
        "ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(VIP_OFFER_ROW) + "]";
    ASSERT_TRUE(View<ShipmentView>()->SelectedShipment()->items(VIP_OFFER_ROW).is_vip_locked());
    EXPECT_TRUE(IsShowing(row + "._lockedContainer"));
    Tap(row);
    expectTheVipMonth();
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_shipment_item")));
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_all_shipment_items")));
}

// A VIP buys the tower's shipment whole: the confirmation lists the total, the purchase takes it once, and
// every offer shows as bought. A player who is no VIP is offered VIP instead.
// The server sells the whole shipment, but its answer never comes: once read again the shipment shows as
// bought, the gold spent once, and the whole is not offered again.
TEST_F(Shipments, AWholeShipmentWhoseAnswerIsLostShowsBoughtOnceReadAgain) {
    Give(Sample::GOLD, 20000);
    StartAsCollector(&CollectionWays::MakeVip);
    OpenTheShipments();
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_TAB) + "]");
    Settle();
    ASSERT_EQ(Shown(), TOWER_SHIPMENT);
    int64_t total = 0;
    for (const auto& item : View<ShipmentView>()->SelectedShipment()->items()) {
        total += static_cast<int64_t>(item.cost().count());
    }
    Tap("ShipmentView.BuyAllButton");
    WaitUntil([this] { return IsShowing("ShipmentView.BuyAllConfirmRoot"); }, "the confirmation");
    const int64_t gold = Count(Sample::GOLD);
    ExpectError("buy all shipment items failed");
    LoseTheAnswer({.Call = "buy_all_shipment_items"}, [this] { Tap("ShipmentView.BuyAllConfirmButton"); });
    EXPECT_EQ(Count(Sample::GOLD), gold - total);
    EXPECT_EQ(Shown(), TOWER_SHIPMENT);
    for (const auto& item : View<ShipmentView>()->SelectedShipment()->items()) {
        EXPECT_TRUE(item.purchased()) << item.id();
    }
    EXPECT_EQ(Text("ShipmentView.BuyAllButton/Label"), Localize("SHIPMENT_BUY_ALL_ALREADY_PURCHASED"));
}

TEST_F(Shipments, AVipBuysTheTowersShipmentWholeForItsTotal) {
    Give(Sample::GOLD, 20000);
    StartAsCollector(&CollectionWays::MakeVip);
    OpenTheShipments();
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_TAB) + "]");
    Settle();
    ASSERT_EQ(Shown(), TOWER_SHIPMENT);
    int64_t total = 0;
    for (const auto& item : View<ShipmentView>()->SelectedShipment()->items()) {
        total += static_cast<int64_t>(item.cost().count());
    }
    EXPECT_EQ(Text("ShipmentView.BuyAllButton/Label"), Localize("SHIPMENT_BUY_ALL_BUTTON_TEXT"));
    Tap("ShipmentView.BuyAllButton");
    WaitUntil([this] { return IsShowing("ShipmentView.BuyAllConfirmRoot"); }, "the confirmation");
    PhotographAtEveryShape("shipments_buy_all");
    const int64_t gold = Count(Sample::GOLD);
    Server().ClearCalls();
    Tap("ShipmentView.BuyAllConfirmButton");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "buy_all_shipment_items") == 1; },
              "the purchase");
    Settle();
    EXPECT_EQ(Count(Sample::GOLD), gold - total);
    EXPECT_FALSE(IsShowing("ShipmentView.BuyAllConfirmRoot"));
    for (const auto& item : View<ShipmentView>()->SelectedShipment()->items()) {
        EXPECT_TRUE(item.purchased()) << item.id();
    }
    EXPECT_EQ(Text("ShipmentView.BuyAllButton/Label"), Localize("SHIPMENT_BUY_ALL_ALREADY_PURCHASED"));

    // Read again, the shipment is as bought.
    PressBack();
    WaitForHome();
    Settle();
    // The shards bought bring cards near to unlocking, which home tells of first.
    if (View("CardUnlockTrackerView")) {
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");
    }
    OpenTheShipments();
    Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_TAB) + "]");
    Settle();
    for (const auto& item : View<ShipmentView>()->SelectedShipment()->items()) {
        EXPECT_TRUE(item.purchased()) << item.id();
    }

    // With nothing left to buy the button is not offered: greyed, a tap says why. A bought offer's tap says
    // so too. The server refuses a purchase that would buy nothing rather than answer it as bought.
    Server().ClearCalls();
    Tap("ShipmentView.BuyAllButton");
    EXPECT_TRUE(Shows(Localize("SHIPMENT_BUY_ALL_BOUGHT_ALERT")));
    Settle();
    EXPECT_FALSE(IsShowing("ShipmentView.BuyAllConfirmRoot"));
    WaitUntil([this] { return !Shows(Localize("SHIPMENT_BUY_ALL_BOUGHT_ALERT")); }, "the alert gone");
    Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[0]");
    EXPECT_TRUE(Shows(Localize("SHIPMENT_ITEM_BOUGHT_ALERT")));
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_shipment_item")));
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_all_shipment_items")));
    EXPECT_THROW(Server().Edit([](Sandbox::World& world) {
        serverproto::BuyAllShipmentItemsRequest request;
        request.set_shipment_def_id(TOWER_SHIPMENT);
        serverproto::BuyAllShipmentItemsResponse response;
        Sandbox::Answer(world, "buy_all_shipment_items", request, response);
    }),
                 Sandbox::Refusal);
}

// The buy-all is offered by the rule that the server sells by: from a VIP whom it sells one offer, each of
// its conditions set just short and just at. CI plays the funds; `scripts/soak` plays every condition:
// GRANTED_OFFERS=all.
class BuyAllOffers : public GrantedOffers, public testing::WithParamInterface<GrantedOffers::Condition> {};

TEST_P(BuyAllOffers, ABuyAllIsSentJustWhenTheServerSellsIt) {
    for (const bool met : {true, false}) {
        SCOPED_TRACE(met ? "met" : "just short");
        EXPECT_THAT(PlayTheBuyAll(GetParam(), met), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Each, BuyAllOffers,
                         testing::ValuesIn(GrantedOffers::Sampled(GrantedOffers::BuyAllConditions(),
                                                                  "funds")),
                         [](const auto& info) { return info.param.Name; });

class ShipmentsStanding : public FreshLook {};

// The tower's first offer bought with its answer lost, while the server stops offering the festival's
// shipment: read again, the list is another, and the screen shows the tower's shipment of the new list, its
// offer bought, as the screen entered afresh does; and a tap on a tab is told once.
TEST_F(ShipmentsStanding, TheShipmentsReadAgainAsAnotherListLookAsEnteredAfresh) {
    SetLevel(30);
    Give(Sample::GOLD, 20000);
    const auto reads = std::make_shared<int>(0);
    Server().Override<serverproto::ShipmentsRequest, serverproto::ShipmentsResponse>(
        "shipments", [reads](Sandbox::World& world, const serverproto::ShipmentsRequest& request,
                             serverproto::ShipmentsResponse& response) {
            Sandbox::Answer(world, "shipments", request, response);
            if ((*reads)++ == 0) {
                return;
            }
            auto& list = *response.mutable_shipments();
            const auto festival = std::ranges::find_if(
                list, [](const auto& shipment) { return shipment.def_id() == FESTIVAL_SHIPMENT; });
            if (festival != list.end()) {
                list.erase(festival);
            }
        });
    StartAtHome();
    const std::vector<std::string> way{"HomeView.ShipmentsButton",
                                       "ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_TAB) + "]"};
    ASSERT_TRUE(ByTheWay(way)());
    ASSERT_EQ(View<ShipmentView>()->GetSelectedShipmentDefId(), TOWER_SHIPMENT);
    Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[0]");
    WaitForView("InventoryItemBuyView");
    ExpectError("request buy shipment item failed");
    LoseTheAnswer({.Call = "buy_shipment_item"}, [this] { Tap("InventoryItemBuyView.BuyButton"); });
    WaitUntilGone("InventoryItemBuyView");
    Settle();
    ASSERT_EQ(*reads, 2) << "the shipments read again";
    ExpectAsAfresh("the shipments read again as another list", ByTheWay(way));

    const auto told = Watch<UI::DUiTabGroupAction>();
    Tap("ShipmentView.TabGroup/Tab[0]");
    Settle();
    EXPECT_EQ(told->All<UI::DUiTabGroupAction>().size(), 1u);
}

}  // namespace
}  // namespace Taviolo
