// The states of the store, its offers' details and the shipments, each reached by taps and laid out at every
// shape.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/enum.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/game_language_manager.h"
#include "home/widgets/home_passport_season_widget.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/carousel.h"
#include "sandbox/store/stamp_card.h"
#include "sandbox/store/store_catalogue.h"
#include "store/item_find/item_find_game_state.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/widgets/item_find_list_item.h"
#include "store/widgets/store_item_widget.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

/// The store, an offer's details, the shipments, and the places that the search for an item points at, each
/// in the states that show parts their screens hide at first: the hyperdrive's group of drives, an offer that
/// runs out, a VIP's purchase of a whole shipment, a refresh to pay for, and the offers that the search for
/// an item points at. A way of taps from home reaches each, in English and in `BELOW_THE_TOURS_LANGUAGE`.
class StoreStatesLayout : public LayoutBelowTheTours {
public:
    static WaysBelowTheTours<StoreStatesLayout> Ways() {
        return {
            {"FlashSale", &StoreStatesLayout::ReachAnOfferThatRunsOut},
            {"GearOffer", &StoreStatesLayout::ReachAGearOfferThatNoUnitTakes},
            {"HomesOffer", &StoreStatesLayout::ReachTheOfferOfHomesPanel},
            {"Hyperdrive", &StoreStatesLayout::ReachTheHyperdrive},
            {"ThinTiles", &StoreStatesLayout::ReachTheThinTiles},
            {"PacksCards", &StoreStatesLayout::ReachThePacksCards},
            {"PackBoughtAgain", &StoreStatesLayout::ReachAPackToBuyAgain},
            {"PackBoughtAgainBesideTheChest", &StoreStatesLayout::ReachAPackToBuyAgainBesideTheFreeChest},
            {"PackBoosts", &StoreStatesLayout::ReachAHyperdrivesBoosts},
            {"PackRaisedUnits", &StoreStatesLayout::ReachAPacksRaisedUnits},
            {"TroveFilled", &StoreStatesLayout::ReachAFilledTrove},
            {"Pointed", &StoreStatesLayout::ReachTheOffersThatTheSearchPointsAt},
            {"TowersAndEvents", &StoreStatesLayout::ReachTheTowersAndEventsOfTheSearch},
            {"FestivalShipment", &StoreStatesLayout::ReachTheFestivalsShipment},
            {"Shipments", &StoreStatesLayout::ReachAShipmentBoughtWholeAndARefresh},
            {"WeeklyStampCard", &StoreStatesLayout::ReachAWeeklyStampCard},
        };
    }

protected:
    /// The hyperdrive's group of drives, under its own strip.
    void ReachTheHyperdrive() {
        StartAsCollector();
        OpenTheStore();
        ChooseTheStoreTabOf(HYPERDRIVE_TAB);
        ASSERT_TRUE(IsShowing("StoreView.HyperDriveRoot")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The store's tab of thin tiles, whose buy buttons stand their prices under their names.
    void ReachTheThinTiles() {
        StartAsCollector();
        OpenTheStore(THIN_TILES_TAB);
        ASSERT_TRUE(IsShowing("StoreView.ThinStoreItemScrollRect")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The details of the flash sale, with the time it has left.
    void ReachAnOfferThatRunsOut() {
        StartAsCollector();
        OpenTheStore();
        Tap("StoreView.SpecialOfferTabScrollRect/StoreUiTab[" + std::to_string(FLASH_SALE_TAB) + "]");
        Settle();
        Tap("StoreView.SpecialOfferStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.TimerRoot")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The hero chest's cards, as they are dealt face down, and once the first group has turned, when both
    /// the next group and the skip to the summary are offered.
    void ReachThePacksCards() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        const std::string buy =
            "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton";
        Tap(buy);
        Tap(buy);
        WaitForACardToTurn();
        const auto view = View<PackOpeningView>();
        Settle();
        CheckEveryShape();
        for (const auto& card : view->Cards()) {
            if (card->CardButtonReady()) {
                Tap(card->CardButton());
            }
        }
        WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the group turned");
        Settle();
        ASSERT_TRUE(IsShowing("PackOpeningView.FastFowardButton")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The summary of the video pack, which offers it again beside Continue.
    void ReachAPackToBuyAgain() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        BuyInTheStore(Sandbox::AD_CHEST_ID);
        TurnEveryCard();
        Wait(SUMMARY_SETTLES_S);
        ASSERT_TRUE(IsShowing("PackOpeningView.BuyAgainContainer")) << DescribeScreen();
        CheckEveryShape();
    }

    /// Home's panel that turns, swiped on to the hero chest that it offers, with the chest's buy button and
    /// its price.
    void ReachTheOfferOfHomesPanel() {
        StartAsCollector(&Sandbox::OfferPacksOnTheCarousel);
        const Ref<HomePassportSeasonWidget> panel =
            Cast<HomePassportSeasonWidget>(Find("HomeView.PassportSeasonWidget"));
        ASSERT_TRUE(panel) << DescribeScreen();
        WaitUntil([&] { return panel->IsLoaded() && !panel->IsTransitioning(); }, "the panel's entries");
        const auto offers = [&] {
            const auto pack = Cast<HomePassportSeasonWidget::CarouselStorePackItem>(panel->CurrentItem());
            return pack && pack->PackId == Sandbox::HERO_CHEST_ID;
        };
        for (size_t turn = 0; turn < panel->Items().size() && !offers(); ++turn) {
            Drag("HomeView.PassportSeasonWidget", TO_THE_PANELS_NEXT_ENTRY);
            WaitUntil([&] { return !panel->IsTransitioning(); }, "the panel's turn");
        }
        ASSERT_TRUE(offers()) << "home's panel offers no hero chest\n" << DescribeScreen();
        Settle();
        CheckEveryShape();
    }

    /// The summary of the day's supply, offered again once its limit ends, beside the free chest that slides
    /// in.
    void ReachAPackToBuyAgainBesideTheFreeChest() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        BuyInTheStore(DAILY_SUPPLY);
        TurnEveryCard();
        Wait(SUMMARY_SETTLES_S);
        ASSERT_TRUE(IsShowing("PackOpeningView.BuyAgainContainer")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("PackOpeningView.OpenAdChestContainer")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The lines of what a hyperdrive's surge drove on, before its cards.
    void ReachAHyperdrivesBoosts() {
        StartAsCollector();
        OpenTheStore();
        ChooseTheStoreTabOf(HYPERDRIVE_TAB);
        BuyInTheStore(EMBER_SURGE);
        WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the boosts' lines");
        ASSERT_TRUE(IsShowing("PackOpeningView.HyperDriveRewards")) << DescribeScreen();
        CheckEveryShape();
    }

    /// Brindle raised by the banner's boost, before its cards.
    void ReachAPacksRaisedUnits() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        BuyInTheStore(Sandbox::BRINDLES_BANNER_ID);
        WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the units raised");
        ASSERT_TRUE(IsShowing("PackOpeningView.AllUnitsUpgradedScrollRect")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The summary of the day's last trove, which says that it is full, and then the store, where its tile
    /// stands ghosted.
    void ReachAFilledTrove() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        for (uint64_t opened = 1; opened < Sandbox::EXPLORERS_TROVE_A_DAY; ++opened) {
            BuyInTheStore(Sandbox::EXPLORERS_TROVE_ID);
            OpenThePackAndGoBackToTheStore();
        }
        BuyInTheStore(Sandbox::EXPLORERS_TROVE_ID);
        TurnEveryCard();
        Wait(SUMMARY_SETTLES_S);
        ASSERT_TRUE(IsShowing("PackOpeningView.ProgressiveChestDescription")) << DescribeScreen();
        CheckEveryShape();
        Tap("PackOpeningView.ContinueButton");
        WaitForView("StoreView");
        WaitUntilGone("PackOpeningView");
        Settle();
        ASSERT_TRUE(TheStoresTileOf(Sandbox::EXPLORERS_TROVE_ID)) << DescribeScreen();
        CheckEveryShape();
    }

    /// The festival's shipment, which counts down to its end.
    void ReachTheFestivalsShipment() {
        StartAsCollector();
        OpenTheShipments();
        Tap("ShipmentView.TabGroup/Tab[" + std::to_string(FESTIVAL_SHIPMENT_TAB) + "]");
        Settle();
        ASSERT_TRUE(IsShowing("ShipmentView.LimitedTimeContainer")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The weekly stamp card that follows the first, filled by two hero chests, with the time that it has
    /// left.
    void ReachAWeeklyStampCard() {
        StartAsCollector();
        OpenTheStore(PACKS_TAB);
        FillTheFirstStampCard();
        WaitUntil([this] { return IsShowing("StampsView.TimerRoot"); }, "the weekly card");
        Settle();
        CheckEveryShape();
    }

    /// A VIP at the tower's shipment, which can be bought whole: what it costs, asked before; and the arena's
    /// refresh, priced in gems, asked before too.
    void ReachAShipmentBoughtWholeAndARefresh() {
        StartAsCollector([](Sandbox::World& world) { MakeVip(world); });
        OpenTheShipments();
        Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_SHIPMENT_TAB) + "]");
        Settle();
        Tap("ShipmentView.BuyAllButton");
        Settle();
        ASSERT_TRUE(IsShowing("ShipmentView.BuyAllConfirmRoot")) << DescribeScreen();
        CheckEveryShape();
        Tap("ShipmentView.BuyAllCancelButton");
        Settle();
        Tap("ShipmentView.TabGroup/Tab[0]");
        Settle();
        Tap("ShipmentView.PurchaseRefreshButton");
        WaitForView("DialogView");
        Settle();
        ASSERT_TRUE(IsShowing("DialogView.CostButtonOne")) << DescribeScreen();
        CheckEveryShape();
    }

    /// Where a unit's shards are to be had, as its details' Find leads: the shipment that sells them, with
    /// the offer pointed at; the search's row of the store's offer that holds them, with its price; and that
    /// offer, with its grant pointed at.
    void ReachTheOffersThatTheSearchPointsAt() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::BRINDLE);
        Tap("UnitDetailsView.FindButton");
        WaitForView("ItemFindView");
        Settle();
        TapTheSource("_shipmentContainer", "_goButton");
        WaitForView("ShipmentView");
        WaitUntil([this] { return IsShowing("ShipmentView.ShipmentPingItem"); }, "the offer pointed at");
        CheckEveryShape();
        PressBack();
        WaitForView("ItemFindView");
        Settle();
        ASSERT_TRUE(BringTheSourceIntoSight("_storeContainer", "_storeInfoButton")) << DescribeScreen();
        CheckEveryShape();
        TapTheSource("_storeContainer", "_storeInfoButton");
        WaitForView("StoreItemDetailsView");
        WaitUntil([this] { return IsShowing("StoreItemDetailsView.PingItemImage"); }, "the grant pointed at");
        CheckEveryShape();
    }

    /// Where Tolla's shards are had beyond the store and the campaign: the tower event and the towers' maps;
    /// and where the events' trophies are had: an event on now, with its battles, and one still to open, with
    /// the time until it does.
    void ReachTheTowersAndEventsOfTheSearch() {
        StartAsCollector([](Sandbox::World& world) {
            Sandbox::Unlock(world, Gamedata::LockableFeature::DailyEvents);
            Sandbox::Unlock(world, Gamedata::LockableFeature::ScheduledEvents);
        });
        OpenTheUnitFromHome(Sample::TOLLA);
        Tap("UnitDetailsView.FindButton");
        WaitForView("ItemFindView");
        Settle();
        ASSERT_TRUE(BringTheSourceIntoSight("_towerContainer", "_goButton")) << DescribeScreen();
        CheckEveryShape();
        constexpr uint64_t EMBER_CREST = 80;
        constexpr uint64_t TIDE_BELL = 82;
        for (const uint64_t trophy : {EMBER_CREST, TIDE_BELL}) {
            Enter<ItemFindGameState>(New<ItemFindGameState::Context>(trophy));
            WaitForView("ItemFindView");
            Settle();
            ASSERT_TRUE(IsShowing("ItemFindView.ItemFindScrollRect/ItemFindListItem[0]._goButton"))
                << DescribeScreen();
            CheckEveryShape();
        }
    }

    /// The tower's offer of the first slot's blade to a player whose units all wear it already.
    void ReachAGearOfferThatNoUnitTakes() {
        StartAsCollector([](Sandbox::World& world) {
            for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
                if (unit.gear_tier() == 1 && unit.gear_slot_equipped_size() > 0) {
                    unit.set_gear_slot_equipped(0, true);
                }
            }
        });
        OpenTheShipments();
        Tap("ShipmentView.TabGroup/Tab[" + std::to_string(TOWER_SHIPMENT_TAB) + "]");
        Settle();
        Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(BLADE_OFFER) + "]");
        WaitForView("InventoryItemBuyView");
        Settle();
        ASSERT_TRUE(IsShowing("InventoryItemBuyView.UnitGearUsedByWidget._noOtherUnitsLabel"))
            << DescribeScreen();
        CheckEveryShape();
    }

    /// Of the search's sources, the first of those that `container` shows, by its button `button`.
    void TapTheSource(std::string_view container, std::string_view button) {
        const Ref<Button> tap = BringTheSourceIntoSight(container, button);
        ASSERT_TRUE(tap) << "the search shows no source by " << container << "\n" << DescribeScreen();
        Tap(tap);
    }

    /// The search's list moved, as little as it takes, to bring into sight the first of its sources that
    /// `container` shows with its button `button` in reach; that button, or null when none shows so.
    Ref<Button> BringTheSourceIntoSight(std::string_view container, std::string_view button) {
        const Ref<WrappedScrollRect> list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
        if (const Ref<Button> tap = SourceInSight(container, button)) {
            return tap;
        }
        for (int index = 0; list && index < list->DataCount(); ++index) {
            list->GoToIndex(index);
            Settle();
            if (const Ref<Button> tap = SourceInSight(container, button)) {
                return tap;
            }
        }
        return nullptr;
    }

    /// Of the sources in sight, the button `button` of the first of those that `container` shows, where a tap
    /// reaches it; null when none does.
    Ref<Button> SourceInSight(std::string_view container, std::string_view button) {
        for (const Ref<ItemFindListItem>& row :
             FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect")) {
            const Ref<Transform> kind = row->GetTransform()->FindDescendant(container);
            const Ref<Transform> tap = row->GetTransform()->FindDescendant(button);
            if (kind && kind->GetSceneObject()->IsActiveInHierarchy() && tap &&
                tap->GetSceneObject()->IsActiveInHierarchy() &&
                UiDriver::CanReach(tap->GetSceneObject()->GetComponent<Button>())) {
                return tap->GetSceneObject()->GetComponent<Button>();
            }
        }
        return nullptr;
    }

    /// The store's tab of packs, whose first is the hero chest.
    static constexpr int PACKS_TAB = 1;
    /// One a day, in gold.
    static constexpr uint64_t DAILY_SUPPLY = 31011;
    /// The ember drive's surge, which drives the festival on and multiplies its rewards.
    static constexpr uint64_t EMBER_SURGE = 31101;
    /// The store's tab of thin tiles.
    static constexpr int THIN_TILES_TAB = 3;
    /// A drag across home's panel, longer than it takes to turn it to its next entry.
    static constexpr Vector2 TO_THE_PANELS_NEXT_ENTRY{-400.0f, 0.0f};
    /// How long a summary takes to bring in its rows and its buttons.
    static constexpr float SUMMARY_SETTLES_S = 1.5f;
    /// The store's tab that groups the hyperdrive's drives.
    static constexpr uint64_t HYPERDRIVE_TAB = 30050;
    /// The special offers' sub-tab of the flash sale.
    static constexpr int FLASH_SALE_TAB = 2;
    static constexpr int TOWER_SHIPMENT_TAB = 1;
    static constexpr int FESTIVAL_SHIPMENT_TAB = 5;
    /// The tower's offer of the first slot's blade.
    static constexpr int BLADE_OFFER = 3;
};

LAYOUT_CASE_BELOW_THE_TOURS(StoreStatesLayout, AStateOfTheStoreOrOfTheShipmentsLooksFinishedAtEveryShape);

/// Every kind of card that a reveal deals, turned, in each language: the shards of a unit short of its next
/// star and of one that reaches it ("ready to upgrade"), a spell's runes short of their most and at it, a
/// skin, an emote, gear, currencies, training material and tickets. The hero chest, bought with the rest
/// added to its grant, deals them in groups of five; each group is judged face down as it lands and again
/// once turned, at every shape. The longest names of the game data take some languages again.
class PackCardsLayout : public Layout, public testing::WithParamInterface<std::pair<GameLanguage, bool>> {
protected:
    void DealEveryKindOfCard() {
        Server().Override<serverproto::BuyStoreItemRequest, serverproto::BuyStoreItemResponse>(
            "buy_store_item", [](Sandbox::World& world, const auto& request, auto& response) {
                Sandbox::Answer(world, "buy_store_item", request, response);
                if (request.store_item_id() != Sandbox::HERO_CHEST_ID) {
                    return;
                }
                for (const auto& [itemId, count] : MORE_CARDS) {
                    Sandbox::Grant(world, response.mutable_inventory_delta(), itemId, count);
                }
            });
        OpenTheStore(PACKS_TAB);
        BuyInTheStore(Sandbox::HERO_CHEST_ID);
        const auto view = View<PackOpeningView>();
        int groups = 0;
        while (!view->AllPackItemsShown()) {
            WaitForACardToTurn();
            Wait(DEAL_S);
            CheckEveryShape();
            for (const auto& card : view->Cards()) {
                if (card->CardButtonReady()) {
                    Tap(card->CardButton());
                }
            }
            WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the group turned");
            Settle();
            CheckEveryShape();
            ++groups;
            Tap("PackOpeningView.ContinueButton");
            Settle();
        }
        EXPECT_EQ(groups, GROUPS) << "the reveal dealt fewer cards than the pack holds";
    }

    static constexpr int PACKS_TAB = 1;
    /// What a card shows once its deal has ended, its owned count tallied.
    static constexpr float DEAL_S = 1.0f;
    /// The chest's own seven cards and these five, by fives.
    static constexpr int GROUPS = 3;
    /// The cards added to the chest's: gear, a unit's shards short of its star, a spell's runes short of
    /// their most, tickets and energy.
    static constexpr std::array<std::pair<uint64_t, int64_t>, 5> MORE_CARDS{
        {{Sample::Gear(2, 6), 1},
         {Sample::ShardsOf(Sample::WRENNA), 4},
         {Sample::ShardsOf(Sample::SPRING_RAIN), 2},
         {Sandbox::RAID_TICKETS_ID, 3},
         {Sample::PVE_ENERGY, 20}}};
};

TEST_P(PackCardsLayout, EveryKindOfCardReadsWholeFaceDownAndTurnedAtEveryShape) {
    AllowErrors();
    const auto [language, longestNames] = GetParam();
    if (longestNames) {
        GiveLongestNames();
    }
    SetTheDeviceTo(language);
    StartAsCollector();
    DealEveryKindOfCard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Get<GameLanguageManager>()->Language(), language);
    ExpectNoFindings();
}

/// CI deals the cards in the languages whose words run longest or widest, in one that takes a font of its
/// own, and with German's longest names; LAYOUT_PACK_CARDS=all, which `scripts/soak` sets, in every language
/// and with the longest names in English, German and Russian too.
std::vector<std::pair<GameLanguage, bool>> PackCardsCases() {
    std::vector<std::pair<GameLanguage, bool>> cases;
    if (std::getenv("LAYOUT_PACK_CARDS") == nullptr) {
        std::vector<GameLanguage> languages = LongestLanguages();
        if (std::ranges::find(languages, GameLanguage::Japanese) == languages.end()) {
            languages.push_back(GameLanguage::Japanese);
        }
        for (const GameLanguage language : languages) {
            cases.emplace_back(language, false);
        }
        cases.emplace_back(GameLanguage::German, true);
        return cases;
    }
    for (const GameLanguage language : EnumValues<GameLanguage>()) {
        cases.emplace_back(language, false);
    }
    for (const GameLanguage language : {GameLanguage::English, GameLanguage::German, GameLanguage::Russian}) {
        cases.emplace_back(language, true);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Language, PackCardsLayout, testing::ValuesIn(PackCardsCases()),
                         [](const testing::TestParamInfo<std::pair<GameLanguage, bool>>& info) {
                             return EnumToString(info.param.first) +
                                    (info.param.second ? "_LongestNames" : "");
                         });

// The special offers' and the hyperdrive's bars of sub-tabs, given more tabs than either holds at any shape,
// end between two tabs when brought to their end, as the store's own bar does: their padding is wider than
// their gap, which once left a thin edge of a tab at their left.
TEST_F(Layout, TheStoresSubTabBarsEndBetweenTwoTabsAtEveryShape) {
    // More than the widest shape's bar holds of either kind.
    constexpr int COPIES = 10;
    constexpr uint64_t FIRST_COPY_ID = 39000;
    constexpr uint64_t HYPERDRIVE_TAB = 30050;
    Server().Override<serverproto::StoreRequest, serverproto::StoreResponse>(
        "store", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "store", request, response);
            uint64_t id = FIRST_COPY_ID;
            for (const serverproto::StoreItemSize size :
                 {serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE, serverproto::HYPER_DRIVE}) {
                const auto first =
                    std::ranges::find(response.tabs(), size, &serverproto::StoreTab::item_size);
                ASSERT_NE(first, response.tabs().end()) << "the store has no sub-tab of size " << size;
                const serverproto::StoreTab copied = *first;
                for (int copy = 0; copy < COPIES; ++copy) {
                    serverproto::StoreTab& tab = *response.add_tabs();
                    tab = copied;
                    tab.set_id(id++);
                    tab.set_sort_order(tab.sort_order() + static_cast<uint64_t>(copy) + 1);
                }
            }
        });
    StartAsCollector();
    OpenTheStore();
    CheckTheBarOfTabsEndsBetweenTabs("StoreView.SpecialOfferTabScrollRect", "store_offer_tabs");
    ChooseTheStoreTabOf(HYPERDRIVE_TAB);
    ASSERT_TRUE(IsShowing("StoreView.HyperDriveRoot")) << DescribeScreen();
    CheckTheBarOfTabsEndsBetweenTabs("StoreView.SpecialOfferHyperDriveTabScrollRect", "store_drive_tabs");
    ExpectNoFindings();
}

// A hero chest that stamps the card's special slot says "Special slot reward!" once the reveal has led back
// to the store: the alert stands clear of the store's cards, their names and their prices, as it shows, at
// every shape, and the store's heading gives way to the card while it stands open over it. Each shape takes a
// fresh first card, whose second slot is the special one.
TEST_F(Layout, TheSpecialSlotsAlertStandsClearOfTheStoresCardsAtEveryShape) {
    constexpr int PACKS_TAB = 1;
    /// What the card plays after the special slot's alert: the slot's reward, the bar's, and its fold.
    constexpr float STAMPS_PLAY_ON_S = 6.0f;
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    const std::string alert = Localize("STAMPS_SPECIAL_SLOT_REWARD");
    AtEveryShape([&](const std::string& shape) {
        Server().Edit([](Sandbox::World& world) { Sandbox::StampCardOf(world).set_set_id(0); });
        BuyInTheStore(Sandbox::HERO_CHEST_ID);
        OpenThePackAndGoBackToTheStore();
        WaitUntil(
            [&] {
                return IsShowing("AlertTextView.AlertLabelDefault") &&
                       Text("AlertTextView.AlertLabelDefault") == alert;
            },
            "the special slot's alert");
        photoSuffix = "_special_slot_alert";
        CheckShape(shape);
        photoSuffix.clear();
        const Rect band = OnScreen("AlertTextView.AlertRootRect");
        for (const Ref<StoreItemWidget>& card : FindAll<StoreItemWidget>("StoreView")) {
            if (card->GetSceneObject()->IsActiveInHierarchy()) {
                EXPECT_FALSE(Overlap(band, OnScreen(card))) << shape << ": " << PathOf(card);
            }
        }
        // The heading gives way to the open card, and comes back once it has folded away, as the card plays
        // on to its bar's reward.
        const auto heading = Cast<TextGraphic>(Find("StoreTabView.HeadingLabel"));
        ASSERT_TRUE(heading);
        EXPECT_LT(heading->TintAlpha(), 0.05f) << shape;
        Wait(STAMPS_PLAY_ON_S);
        Settle();
        EXPECT_FLOAT_EQ(heading->TintAlpha(), 1.0f) << shape;
    });
    ExpectNoFindings();
}

// The store's shared buy button says "Comprar" beside its price in Spanish and in Brazilian Portuguese, the
// longest word that it shows: on the store's thin tiles, on home's panel, in the search's rows of the store
// and of a shipment, and beside the free chest of a pack's summary, it gives it room at its size at every
// shape.
INSTANTIATE_TEST_SUITE_P(
    BuyWords, StoreStatesLayout,
    testing::Values(BelowTheTours{"ThinTiles", GameLanguage::Spanish},
                    BelowTheTours{"ThinTiles", GameLanguage::PortugueseBrazilian},
                    BelowTheTours{"HomesOffer", GameLanguage::Spanish},
                    BelowTheTours{"HomesOffer", GameLanguage::PortugueseBrazilian},
                    BelowTheTours{"PackBoughtAgainBesideTheChest", GameLanguage::Spanish},
                    BelowTheTours{"PackBoughtAgainBesideTheChest", GameLanguage::PortugueseBrazilian},
                    BelowTheTours{"Pointed", GameLanguage::Spanish},
                    BelowTheTours{"Pointed", GameLanguage::PortugueseBrazilian}),
    NameOfTheCase);

// The shipments' refresh says its words longest in Russian: the dialog that asks before it is bought holds
// them beside their price at their size at every shape.
INSTANTIATE_TEST_SUITE_P(RefreshWords, StoreStatesLayout,
                         testing::Values(BelowTheTours{"Shipments", GameLanguage::Russian}), NameOfTheCase);

}  // namespace

}  // namespace Taviolo
