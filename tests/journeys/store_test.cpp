// The store: buying with gold, gems, real money or a video, and the reveal of what was bought.

#include "app/services/notification_controller.h"
#include "engine/assets/content_faults.h"
#include "engine/assets/templates/template_cache.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_actions.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/cost_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/screen/home_game_state.h"
#include "home/screen/home_view.h"
#include "home/widgets/home_passport_season_widget.h"
#include "home/widgets/hud_item_component.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/energy/energy_refresh_view.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/home/carousel.h"
#include "sandbox/store/store_catalogue.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "store/screen/store_tab_view.h"
#include "store/screen/store_view.h"
#include "store/special_offer/special_offer_popup_view.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_widget.h"
#include "store/widgets/store_ui_tab.h"
#include "support/action_log.h"
#include "support/collection_ways.h"
#include "support/engine/test_device.h"
#include "support/engine/ui_driver.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr uint64_t OFFERS_TAB = 30020;
constexpr uint64_t PACKS_TAB = 30010;
constexpr uint64_t GEMS_TAB = 30002;
constexpr uint64_t HERO_CHEST = 31010;
constexpr uint64_t VETERAN_CHEST = 31014;
constexpr int HERO_CHEST_GOLD = 5000;
constexpr int DAILY_SUPPLY_GOLD = 1000;
constexpr int STARTER_GEMS = 600;
constexpr int VIDEO_GEMS = 20;
constexpr int TAB_BAR_PACKS = 1;
constexpr int TAB_BAR_GEMS = 2;
constexpr const char* FIRST_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]";
constexpr const char* SECOND_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]";
constexpr const char* THIRD_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[2]";
constexpr const char* FOURTH_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[3]";

class Store : public Journey {
protected:
    using Actions = ActionLog<DAudioSnapshotAction, DKelvoSdkPurchaseResponseAction, DAlertTextAction>;

    /// Home, the store's button, and then a tab of the tab bar.
    void Open(int tabBarIndex = TAB_BAR_PACKS, int64_t gold = 20000) {
        SetLevel(3);
        Give(Sample::GOLD, gold);
        StartAtHome();
        _actions = New<Actions>();
        Get<DispatchSystem>()->Register(&*_actions);
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(tabBarIndex) + "]");
        Settle();
    }
    void TearDown() override {
        _actions.Reset();
        Journey::TearDown();
    }

    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }
    uint64_t ShownTab() { return View<StoreView>()->ShownTab()->Tab->id(); }
    std::string Button(const char* tile, const char* button) {
        return std::string(tile) + "._buyButtons." + button;
    }
    void BuyWithGold(const char* tile) {
        // Gold asks for a second tap, to confirm.
        Tap(Button(tile, "_buyWithIngameCurrencyButton"));
        Tap(Button(tile, "_buyWithIngameCurrencyButton"));
    }
    /// Whether one rectangle lies wholly inside another on the screen, give or take a pixel of rounding.
    bool LiesWithin(std::string_view inner, std::string_view outer) {
        const Rect in = Cast<RectTransform>(Find(inner)->GetTransform())->ScreenBounds();
        const Rect out = Cast<RectTransform>(Find(outer)->GetTransform())->ScreenBounds();
        return in.x >= out.x - 1 && in.y >= out.y - 1 && in.XMax() <= out.XMax() + 1 &&
               in.YMax() <= out.YMax() + 1;
    }
    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
    /// A tab of the tab bar, dragged into view from the end it lies nearer to.
    void TapTab(int index) {
        Drag("StoreTabView.TabScrollRect", {index >= 5 ? -900.0f : 900.0f, 0});
        Wait(0.3f);
        Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(index) + "]");
        Settle();
    }

    void LeaveTheReveal() {
        Tap("PackOpeningView.ContinueButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Settle();
    }
    std::vector<std::string> Snapshots() {
        return Lists::Transform(_actions->All<DAudioSnapshotAction>(),
                                [](auto& each) { return each.SnapshotName; });
    }

    Engine::Ref<Actions> _actions;
};

TEST_F(Store, ASevenItemPackBoughtWithGoldIsTurnedCardByCard) {
    Open();
    EXPECT_EQ(ShownTab(), PACKS_TAB);
    PhotographAtEveryShape("store_packs");
    EXPECT_THAT(Get<AccountPrefs>()->GetPlayerString(PlayerPrefsKeys::NEW_STORE_PACK_IDS, ""),
                Not(HasSubstr(std::to_string(HERO_CHEST))));
    const int64_t goldBefore = Count(Sample::GOLD);
    const int64_t tonicBefore = Count(Sample::TRAINING_TONIC);
    Server().ClearCalls();
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    const auto& request = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(request.store_item_id(), HERO_CHEST);
    EXPECT_EQ(request.cost_item_id(), Sample::GOLD);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - HERO_CHEST_GOLD);
    PhotographAtEveryShape("pack_opening_cards");
    EXPECT_THAT(TurnEveryCard(), ElementsAre(5, 2));
    Wait(1.0f);
    PhotographAtEveryShape("pack_opening_summary");
    EXPECT_THAT(View<PackOpeningView>()->SummaryItems(), SizeIs(7));
    LeaveTheReveal();
    EXPECT_EQ(ShownTab(), PACKS_TAB);
    EXPECT_EQ(Calls("buy_store_item"), 1);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - HERO_CHEST_GOLD);
    EXPECT_EQ(Count(Sample::TRAINING_TONIC), tonicBefore + 20);
}

// A player who wears the chest's skin already is dealt its card, but is granted its piece as gold: the
// summary lists the gold, and once the cards have turned the conversion says what became of the piece.
TEST_F(Store, AChestsSkinAlreadyWornIsDealtButGrantedAsGoldAndTheConversionSaysSo) {
    Give(Sample::BRINDLE_WINTER_SKIN);
    Open();
    const int64_t goldBefore = Count(Sample::GOLD);
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    const auto view = View<PackOpeningView>();
    const auto isSkin = [](const auto& item) { return item->id() == Sample::BRINDLE_WINTER_SKIN; };
    EXPECT_EQ(std::ranges::count_if(view->CardItems(), isSkin), 1);
    EXPECT_EQ(std::ranges::count_if(view->SummaryItems(), isSkin), 0);
    EXPECT_FALSE(View("ItemConversionPopupView")) << "shown before the cards have turned";
    TurnEveryCard();
    WaitForView("ItemConversionPopupView");
    EXPECT_EQ(Texts("ItemConversionPopupView.FromItems"), std::vector<std::string>{"1"});
    EXPECT_EQ(Texts("ItemConversionPopupView.ToItems"), std::vector<std::string>{"500"});
    EXPECT_EQ(Count(Sample::BRINDLE_WINTER_SKIN), 1);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - HERO_CHEST_GOLD + 500);
    PressBack();
    WaitUntilGone("ItemConversionPopupView");
    EXPECT_TRUE(IsShowing("PackOpeningView.ContinueButton"));
}

TEST_F(Store, TheRevealOffersTheVideoChestWhichIsBoughtBackInTheStore) {
    Open();
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    Settle();
    // While the cards turn, the chest waits past the left edge, with its own button only.
    const Rect waiting = OnScreen("PackOpeningView.OpenAdChestContainer");
    EXPECT_LE(waiting.x + waiting.width, 0.0f);
    EXPECT_TRUE(IsShowing("PackOpeningView.OpenAdChestButton._videoAdButton"));
    for (const char* other : {"_buyWithIngameCurrencyButton", "_getButton", "_deepLinkToStoreButton"}) {
        EXPECT_FALSE(IsShowing(std::string("PackOpeningView.OpenAdChestButton.") + other)) << other;
    }
    TurnEveryCard();
    Wait(4.0f);
    EXPECT_TRUE(IsShowing("PackOpeningView.OpenAdChestContainer"));
    PhotographAtEveryShape("pack_opening_ad_chest");
    const int64_t gemsBefore = Count(Sample::GEMS);
    Server().ClearCalls();
    // Back to the store, which buys the chest for a video and reveals it.
    Tap("PackOpeningView.OpenAdChestButton._videoAdButton");
    WaitUntil([&] { return Calls("buy_store_item") == 1 && IsIn<PackOpeningGameState>(); },
              "the chest's reveal");
    WaitForView("PackOpeningView");
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              31013);
    EXPECT_THAT(TurnEveryCard(), ElementsAre(1));
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore + VIDEO_GEMS);
}

// The video chest is watched three times a day: once they are spent, a reveal offers it no more, though home
// told of the chest before any was watched.
TEST_F(Store, TheRevealOffersTheVideoChestNoMoreOnceTheDaysVideosAreWatched) {
    constexpr int VIDEOS_A_DAY = 3;
    Open();
    for (int video = 0; video < VIDEOS_A_DAY; ++video) {
        SCOPED_TRACE(video);
        Tap(Button(FOURTH_TILE, "_videoAdButton"));
        WaitForView("PackOpeningView");
        TurnEveryCard();
        Wait(4.0f);
        LeaveTheReveal();
    }
    // The store came back at the video chest: the hero chest is at the row's start.
    Drag("StoreView.MediumStoreItemScrollRect", {2000.0f, 0.0f});
    Settle();
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    TurnEveryCard();
    Wait(4.0f);
    EXPECT_FALSE(IsShowing("PackOpeningView.OpenAdChestContainer")) << "a chest whose videos are spent";
}

TEST_F(Store, TheVideoChestsDetailsBuyItAsItsOwnButtonDoes) {
    Open();
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    TurnEveryCard();
    Wait(4.0f);
    Tap("PackOpeningView.ShowAdChestDetails");
    WaitForView("StoreItemDetailsView");
    Settle();
    Server().ClearCalls();
    Tap("StoreItemDetailsView.BuyButtons._videoAdButton");
    WaitUntil([&] { return Calls("buy_store_item") == 1 && IsIn<PackOpeningGameState>(); },
              "the chest's reveal");
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              31013);
}

TEST_F(Store, AGemPackForRealMoneyTurnsItsCardsByItself) {
    Open(TAB_BAR_GEMS);
    EXPECT_EQ(ShownTab(), GEMS_TAB);
    EXPECT_THAT(Server().Calls(), Contains("iap_catalog"));
    EXPECT_THAT(Plugins().Store->CallsOf("queryProducts"), Not(IsEmpty()));
    PhotographAtEveryShape("store_gems");
    const int64_t gemsBefore = Count(Sample::GEMS);
    Server().ClearCalls();
    Tap(Button(FIRST_TILE, "_buyWithRealCurrencyButton"));
    WaitForView("PackOpeningView");
    EXPECT_EQ(_actions->All<DKelvoSdkPurchaseResponseAction>().size(), 1);
    EXPECT_EQ(Calls("buy_store_item"), 1);
    EXPECT_EQ(Plugins().Store->CallsOf("consumePurchase").size(), 1);
    // Nobody taps: the single card turns by itself.
    WaitUntil([&] { return View<PackOpeningView>()->CardsRevealed() == 1; }, "the card to turn by itself");
    Wait(1.0f);
    Screenshot("pack_opening_gems");
    Tap("PackOpeningView.ContinueButton");
    LeaveTheReveal();
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore + STARTER_GEMS);
    EXPECT_EQ(Plugins().Store->CallsOf("consumePurchase").size(), 1);
}

// What the player has paid in real money comes with every purchase's answer and with the player's record, and
// the client keeps what the last one said: a chest bought with gold after a gem pack must not make it 0.
TEST_F(Store, WhatThePlayerHasPaidIsToldByEveryPurchaseAndByThePlayersRecord) {
    constexpr float STARTER_PRICE_USD = 4.99f;
    Open(TAB_BAR_GEMS);
    ASSERT_EQ(Get<PlayerDomainController>()->PlayerTotalSpend(), 0.0f);
    Tap(Button(FIRST_TILE, "_buyWithRealCurrencyButton"));
    WaitForView("PackOpeningView");
    EXPECT_FLOAT_EQ(Get<PlayerDomainController>()->PlayerTotalSpend(), STARTER_PRICE_USD);
    WaitUntil([&] { return View<PackOpeningView>()->CardsRevealed() == 1; }, "the card to turn by itself");
    Wait(1.0f);
    Tap("PackOpeningView.ContinueButton");
    LeaveTheReveal();

    TapTab(TAB_BAR_PACKS);
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              HERO_CHEST);
    EXPECT_FLOAT_EQ(Get<PlayerDomainController>()->PlayerTotalSpend(), STARTER_PRICE_USD);

    serverproto::PlayerResponse record;
    Server().Edit([&record](Sandbox::World& world) {
        ASSERT_TRUE(Sandbox::Answer(world, "player", serverproto::PlayerRequest(), record));
    });
    EXPECT_FLOAT_EQ(record.total_spend(), STARTER_PRICE_USD);
}

TEST_F(Store, AVideoPackIsBoughtOnceTheVideoHasPlayed) {
    Open();
    const int64_t gemsBefore = Count(Sample::GEMS);
    Server().ClearCalls();
    Tap(Button(FOURTH_TILE, "_videoAdButton"));
    WaitForView("PackOpeningView");
    EXPECT_THAT(Snapshots(), ElementsAre("Muted", "Main"));
    EXPECT_EQ(Calls("buy_store_item"), 1);
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").cost_item_id(), 0);
    EXPECT_THAT(TurnEveryCard(), ElementsAre(1));
    // A summary of one item shows it in the middle, not at the left end of an empty line.
    Wait(1.0f);
    PhotographAtEveryShape("pack_opening_summary_of_one");
    const auto grid = View<PackOpeningView>()->Fields().AllPackItemsScrollRect;
    ASSERT_EQ(grid->DataCount(), 1);
    EXPECT_NEAR(OnScreen(grid->GetItem(0)).Center().x, OnScreen(grid).Center().x, 2.0f);
    LeaveTheReveal();
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore + VIDEO_GEMS);
}

// The gems' tab leads with the offer wall, whose tile hides while the ad rewards are switched off; the packs'
// tab, of the same size, reuses that tile for its first offer, the hero chest, which shows and can be bought.
TEST_F(Store, ATileThatHidAsALockedOfferWallShowsTheOfferOfTheNextTab) {
    constexpr uint64_t OFFER_WALL_ID = 31990;
    constexpr uint32_t OFFER_WALL_PACK_TYPE = 7;
    Server().Override<serverproto::StoreRequest, serverproto::StoreResponse>(
        "store", [](Sandbox::World& world, const serverproto::StoreRequest& request,
                    serverproto::StoreResponse& response) {
            Sandbox::Answer(world, "store", request, response);
            for (auto& tab : *response.mutable_tabs()) {
                if (tab.id() == GEMS_TAB) {
                    serverproto::StoreItem& wall = *tab.add_items();
                    wall.set_id(OFFER_WALL_ID);
                    wall.set_store_pack_type(OFFER_WALL_PACK_TYPE);
                    wall.set_name_key("OFFER_WALL_TITLE");
                    auto& items = *tab.mutable_items();
                    std::rotate(items.begin(), items.end() - 1, items.end());
                }
            }
        });
    Server().Edit([](Sandbox::World& world) {
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::StoreAdReward));
    });
    Open(TAB_BAR_GEMS);
    const auto list = Cast<WrappedScrollRect>(Find("StoreView.MediumStoreItemScrollRect"));
    ASSERT_EQ(View<StoreView>()->ShownTab()->ItemData.front()->Item->id(), OFFER_WALL_ID);
    EXPECT_FALSE(list->GetItem(0)->GetSceneObject()->IsActiveSelf());

    TapTab(TAB_BAR_PACKS);
    ASSERT_EQ(ShownTab(), PACKS_TAB);
    EXPECT_TRUE(list->GetItem(0)->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Text(std::string(FIRST_TILE) + "._packNameLabel"), Localize("STORE_PACK_HERO_CHEST"));
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              HERO_CHEST);
}

// The special offers lead with a large tile of their own; where the first offer is an offer wall and the ad
// rewards are switched off, that tile hides as any tile of an offer wall does, and the shelf shows no tile
// that says nothing and takes taps for nothing.
TEST_F(Store, ALockedOfferWallLeadingTheSpecialOffersHidesItsLargeTile) {
    constexpr uint64_t WEEKEND_TAB = 30021;
    constexpr uint32_t OFFER_WALL_PACK_TYPE = 7;
    Server().Override<serverproto::StoreRequest, serverproto::StoreResponse>(
        "store", [](Sandbox::World& world, const serverproto::StoreRequest& request,
                    serverproto::StoreResponse& response) {
            Sandbox::Answer(world, "store", request, response);
            for (auto& tab : *response.mutable_tabs()) {
                if (tab.id() == WEEKEND_TAB && tab.items_size() > 0) {
                    tab.mutable_items(0)->set_store_pack_type(OFFER_WALL_PACK_TYPE);
                }
            }
        });
    Server().Edit([](Sandbox::World& world) {
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::StoreAdReward));
    });
    Open(0);
    ASSERT_TRUE(IsShowing("StoreView.SpecialOfferRoot"));
    EXPECT_FALSE(IsShowing("StoreView.SpecialOfferWidget"));
}

// The player reads the price at the phone's store for a while: a popup that opens meanwhile leaves the gem
// pack's scrim up, a second tap buys nothing more, and the purchase, once made, is granted and revealed.
TEST_F(Store, APopupThatOpensWhileAGemPackWaitsAtThePhonesStoreLeavesItsScrimUp) {
    Open(TAB_BAR_GEMS);
    Server().ClearCalls();
    Sandbox::StoreStandIn& store = *Plugins().Store;
    store.HoldsPurchases = true;
    const std::string buy = Button(FIRST_TILE, "_buyWithRealCurrencyButton");
    OpenAPopupUnderAHeldWait(
        {.What = "the gem pack's purchase",
         .Held = [&store] { return store.HeldPurchases(); },
         .Answer = [&store] { store.AnswerHeldPurchases(); }},
        [&] { Tap(buy); }, UiDriver::PointOn(Find(buy)));
    WaitForView("PackOpeningView");
    EXPECT_EQ(Calls("buy_store_item"), 1);
    EXPECT_EQ(store.CallsOf("requestPurchase").size(), 1u);
}

// The phone loads the video slowly: a popup that opens meanwhile leaves the pack's scrim up, a second tap
// asks for no second video, and the video, once loaded and played, buys the pack.
TEST_F(Store, APopupThatOpensWhileAVideoLoadsLeavesThePacksScrimUp) {
    // Home's own load on arrival is held too, so that no video is ready when the pack asks for one.
    Plugins().Ads->AnswersLoads = false;
    Open();
    Server().ClearCalls();
    Sandbox::AdsStandIn& ads = *Plugins().Ads;
    const std::string video = Button(FOURTH_TILE, "_videoAdButton");
    OpenAPopupUnderAHeldWait(
        {.What = "the video's load",
         .Held = [&ads] { return ads.HeldLoads(); },
         .Answer = [&ads] { ads.AnswerHeldLoads(); }},
        [&] { Tap(video); }, UiDriver::PointOn(Find(video)));
    WaitForView("PackOpeningView");
    EXPECT_EQ(Calls("buy_store_item"), 1);
    EXPECT_EQ(Plugins().Ads->CallsOf("show").size(), 1u);
}

TEST_F(Store, AVideoPackWaitsForItsOwnVideoWhateverIsAnsweredMeanwhile) {
    // No video comes, so the pack's request waits for one.
    Plugins().Ads->AnswersLoads = false;
    Open();
    Server().ClearCalls();
    Tap(Button(FOURTH_TILE, "_videoAdButton"));
    // Another reward's request is refused while the pack's is under way; the pack goes on waiting.
    Dispatch(DKelvoSdkShowRewardInterstitialAction{Serverproto::PveEnergyBonus});
    WaitUntil([this] { return IsShowing("SystemDialogView"); }, "the pack's video to fail");
    EXPECT_EQ(Text("SystemDialogView.Text"), Localize("REWARDED_INTERSTITIAL_AD_SHOWN_ERROR"));
    Tap("SystemDialogView.ButtonOne");
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Calls("buy_store_item"), 0);
}

TEST_F(Store, AOneADayPackCountsDownAndTheShelvesAreRestockedWhenItsLimitEnds) {
    Open();
    const int64_t goldBefore = Count(Sample::GOLD);
    BuyWithGold(SECOND_TILE);
    WaitForView("PackOpeningView");
    TurnEveryCard();
    LeaveTheReveal();
    EXPECT_EQ(ShownTab(), PACKS_TAB);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - DAILY_SUPPLY_GOLD);
    // In place of the price, the time until the limit ends.
    EXPECT_FALSE(IsShowing(Button(SECOND_TILE, "_buyWithIngameCurrencyButton._costLabel")));
    EXPECT_TRUE(IsShowing(Button(SECOND_TILE, "_buyWithIngameCurrencyButton/Timer")));
    Screenshot("store_daily_countdown");
    Server().ClearCalls();
    const int64_t secondsLeft =
        static_cast<int64_t>(
            View<StoreView>()->ShownTab()->ItemData[1]->Item->purchase_limits().limit_elapsed_timestamp()) -
        static_cast<int64_t>(Clock::UtcNow().ToUnixSeconds());
    // The flash sale runs out on the way, which restocks the shelves once already.
    Skip(TimeSpan::FromSeconds(static_cast<double>(secondsLeft - 5)));
    WaitUntil([&] { return !IsShowing("LoadingScrimView"); }, "the shelves to settle");
    Settle();
    EXPECT_TRUE(IsShowing(Button(SECOND_TILE, "_buyWithIngameCurrencyButton/Timer")));
    Server().ClearCalls();
    _actions->Clear();
    Wait(7.0f);
    WaitUntil([&] { return Calls("store") == 1 && !IsShowing("LoadingScrimView"); }, "the restock");
    EXPECT_THAT(_actions->All<DAlertTextAction>(),
                ElementsAre(Field(&DAlertTextAction::Text, Localize("STORE_RESTOCK_MESSAGE"))));
    Settle();
    Screenshot("store_daily_restocked");
    EXPECT_EQ(ShownTab(), PACKS_TAB);
    EXPECT_TRUE(IsShowing(Button(SECOND_TILE, "_buyWithIngameCurrencyButton._costLabel")));
}

TEST_F(Store, EveryShelfIsLaidOutForTheSizeOfItsOffers) {
    Open(0);
    // The special offers: the first one large above the grid, the flash sale a sub-tab away.
    EXPECT_TRUE(IsShowing("StoreView.SpecialOfferRoot"));
    EXPECT_TRUE(IsShowing("StoreView.SpecialOfferWidget"));
    PhotographAtEveryShape("store_offers");
    // The grid below the large tile scrolls, and its second row then shows whole.
    Drag("StoreView.SpecialOfferStoreItemScrollRect", {0, 700});
    Wait(0.5f);
    EXPECT_TRUE(LiesWithin("StoreView.SpecialOfferStoreItemScrollRect/StoreItemWidget[0]",
                           "StoreView.SpecialOfferStoreItemScrollRect"));
    PhotographAtEveryShape("store_offers_scrolled");
    Drag("StoreView.SpecialOfferStoreItemScrollRect", {0, -700});
    // The tab bar holds every tab at every shape.
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        EXPECT_TRUE(LiesWithin("StoreTabView.TabScrollRect/StoreUiTab[6]", "StoreTabView.TabScrollRect"))
            << shape;
    });
    Wait(0.3f);
    // The leap's offers each take a tile of the magic-leap shelf, with no large tile above them.
    Tap("StoreView.SpecialOfferTabScrollRect/StoreUiTab[1]");
    Settle();
    EXPECT_TRUE(IsShowing("StoreView.SpecialOfferMagicLeapScrollRect"));
    EXPECT_FALSE(IsShowing("StoreView.SpecialOfferStoreItemScrollRect"));
    EXPECT_FALSE(IsShowing("StoreView.SpecialOfferWidget"));
    EXPECT_TRUE(Shows(Localize("STORE_OFFER_LEAP_STARS")));
    PhotographAtEveryShape("store_magic_leap");
    Tap("StoreView.SpecialOfferTabScrollRect/StoreUiTab[2]");
    Settle();
    EXPECT_FALSE(IsShowing("StoreView.SpecialOfferWidget"));
    EXPECT_TRUE(Shows(Localize("STORE_OFFER_FLASH_SALE")));
    Screenshot("store_flash_sale");
    const std::pair<int, const char*> shelves[] = {{3, "StoreView.ThinStoreItemScrollRect"},
                                                   {4, "StoreView.SquareStoreItemScrollRect"},
                                                   {5, "StoreView.VipRoot"},
                                                   {6, "StoreView.PassportRoot"},
                                                   {7, "StoreView.WideStoreItemScrollRect"},
                                                   {8, "StoreView.HyperDriveRoot"}};
    for (const auto& [index, shelf] : shelves) {
        if (index >= 6) {
            Drag("StoreTabView.TabScrollRect", {-600, 0});
        }
        Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(index) + "]");
        Settle();
        EXPECT_TRUE(IsShowing(shelf)) << shelf;
        if (index == 3) {
            // Narrow tiles keep their prices and buttons inside them at every shape.
            AtEveryShape([&](const std::string& shape) {
                Wait(0.3f);
                for (const char* tile : {"StoreView.ThinStoreItemScrollRect/StoreItemWidget[0]",
                                         "StoreView.ThinStoreItemScrollRect/StoreItemWidget[1]"}) {
                    EXPECT_TRUE(LiesWithin(Button(tile, "_buyWithIngameCurrencyButton"), tile))
                        << tile << shape;
                }
            });
            Wait(0.3f);
        }
        if (index == 5) {
            // The perks read the multiplier of the daily login bonus that VIP status gives.
            EXPECT_EQ(Text("StoreView.VipWidget.DailyLoginBonusCountVip"), "3x");
            // The grand campaign's energy has one row for every level; the campaign's has one per level.
            EXPECT_EQ(Text("StoreView.VipWidget.EnergyRefreshGrandCountVip"), "150");
            EXPECT_EQ(Text("StoreView.VipWidget.EnergyRefreshPvECountVip"), "150");
        }
        PhotographAtEveryShape(std::string("store_shelf_") + std::to_string(index));
    }
}

/// The wide shelf sells whole-row bundles, and the hyperdrive group lists each festival's drive under a
/// sub-tab that names it.
TEST_F(Store, AWideBundleIsBoughtAndTheHyperdriveShowsEachDrive) {
    Open(TAB_BAR_PACKS);
    TapTab(7);
    EXPECT_TRUE(IsShowing("StoreView.WideStoreItemScrollRect"));
    EXPECT_TRUE(Shows(Localize("STORE_BUNDLE_TRAVELLER")));
    const char* traveller = "StoreView.WideStoreItemScrollRect/StoreItemWidget[1]";
    const int64_t gold = Count(Sample::GOLD);
    BuyWithGold(traveller);
    WaitForView("PackOpeningView");
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              31081u);
    EXPECT_EQ(Count(Sample::GOLD), gold - 9000);
    TurnEveryCard();
    LeaveTheReveal();

    TapTab(8);
    EXPECT_TRUE(IsShowing("StoreView.HyperDriveRoot"));
    EXPECT_TRUE(IsShowing("StoreView.SpecialOfferHyperDriveTabScrollRect"));
    EXPECT_EQ(Text("StoreView.HypetrDriveBundleName"), Localize("STORE_TAB_HYPERDRIVE_EMBER"));
    EXPECT_TRUE(Shows(Localize("STORE_HYPERDRIVE_SURGE")));
    PhotographAtEveryShape("store_hyperdrive");
    Tap("StoreView.SpecialOfferHyperDriveTabScrollRect/StoreUiTab[1]");
    Settle();
    EXPECT_EQ(Text("StoreView.HypetrDriveBundleName"), Localize("STORE_TAB_HYPERDRIVE_TIDE"));
}

TEST_F(Store, OnlyTheShelvesThatHaveShownBuildTiles) {
    // Each shelf holds the tile that it copies, and the tiles of its window once it has shown.
    const auto tilesIn = [this](std::string_view shelf) {
        return Find(std::string("StoreView.") + std::string(shelf))
                   ->GetComponentsInChildren<StoreItemWidget>(Search::IncludeInactive)
                   .size() -
               1;
    };
    const auto builtShelves = [&] {
        std::vector<std::string> built;
        for (const char* shelf :
             {"ThinStoreItemScrollRect", "MediumStoreItemScrollRect", "WideStoreItemScrollRect",
              "SquareStoreItemScrollRect", "VipStoreItemScrollRect", "PassportStoreItemScrollRect",
              "SpecialOfferStoreItemScrollRect", "SpecialOfferMagicLeapScrollRect",
              "SpecialOfferHyperDriveItemscrollRect"}) {
            if (tilesIn(shelf) > 0) {
                built.emplace_back(shelf);
            }
        }
        return built;
    };
    // The store opens on its offers, and then the packs show.
    Open(TAB_BAR_PACKS);
    EXPECT_THAT(builtShelves(), ElementsAre("MediumStoreItemScrollRect", "SpecialOfferStoreItemScrollRect"));
    const size_t packTiles = tilesIn("MediumStoreItemScrollRect");
    // A shelf builds its tiles when it first shows, and keeps them while another shelf shows.
    Tap("StoreTabView.TabScrollRect/StoreUiTab[3]");
    Settle();
    EXPECT_THAT(builtShelves(), ElementsAre("ThinStoreItemScrollRect", "MediumStoreItemScrollRect",
                                            "SpecialOfferStoreItemScrollRect"));
    EXPECT_EQ(tilesIn("MediumStoreItemScrollRect"), packTiles);
    // The fourth tab stands at the bar's left, past the packs' tab.
    TapTab(TAB_BAR_PACKS);
    EXPECT_EQ(tilesIn("MediumStoreItemScrollRect"), packTiles);
    EXPECT_TRUE(IsShowing(FIRST_TILE));
}

TEST_F(Store, ATilesPictureOnItsWayShowsItsSignThenThePictureAndALostOneItsMark) {
    // Every picture that the shelf's tiles load is held, on a second visit, and then lost, on a third. The
    // first tile's art stands hidden meanwhile, and a sign stands in its place: the turning ring while the
    // picture comes, the plain picture mark where it did not.
    using Engine::ContentFaults;
    using Stand = RawImage::Stand;
    const struct Ended {
        ~Ended() { ContentFaults::Clear(); }
    } ended;
    ContentFaults::StartListing();
    Open();
    std::vector<std::string> pictures;
    for (const ContentFaults::Load& load : ContentFaults::Listing()) {
        if (load.Is == ContentFaults::What::Picture) {
            pictures.push_back(load.Name);
        }
    }
    ASSERT_FALSE(pictures.empty());
    const auto art = [&] { return Cast<RawImage>(Find(std::string(FIRST_TILE) + "._mainImage")); };
    ASSERT_TRUE(art());
    EXPECT_EQ(art()->Standing(), Stand::Nothing);
    EXPECT_FLOAT_EQ(art()->Alpha(), 1.0f);

    const auto visitAgainWith = [&](ContentFaults::Kind kind) {
        PressBack();
        WaitForHome();
        for (const std::string& picture : pictures) {
            ContentFaults::Inject(picture, kind);
        }
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(TAB_BAR_PACKS) + "]");
        Settle();
        EXPECT_TRUE(std::ranges::any_of(pictures, [](const std::string& picture) {
            return ContentFaults::HasStruck(picture);
        })) << "no picture of the shelf was loaded again";
    };

    visitAgainWith(ContentFaults::Kind::Slow);
    ASSERT_TRUE(art());
    EXPECT_EQ(art()->Standing(), Stand::Coming);
    EXPECT_FLOAT_EQ(art()->Alpha(), 0.0f);
    PhotographAtEveryShape("store_pictures_coming");
    Wait(static_cast<float>(ContentFaults::SLOW_S));
    Settle();
    EXPECT_EQ(art()->Standing(), Stand::Nothing);
    EXPECT_NE(art()->GetTexture(), nullptr);
    EXPECT_GT(art()->Alpha(), 0.0f);

    // Each picture lost is told in the log, by the loader and by the item icons.
    ExpectError("Failed to load asset with id");
    ExpectError("Unable to load asset with identifier");
    visitAgainWith(ContentFaults::Kind::Missing);
    ASSERT_TRUE(art());
    EXPECT_EQ(art()->Standing(), Stand::Failed);
    EXPECT_FLOAT_EQ(art()->Alpha(), 0.0f);
    PhotographAtEveryShape("store_pictures_lost");
}

TEST_F(Store, LeavingTheStoreLetsGoOfEveryShelfsTiles) {
    // The shelves keep their tiles while the store is open, and only then: a visit to every shelf, left by
    // the back key, leaves home with no tile of the store alive.
    Open(TAB_BAR_PACKS);
    for (const int index : {3, 4, 5, 0, TAB_BAR_PACKS}) {
        TapTab(index);
    }
    const int tiles = LiveObjectCount(TypeOf<StoreItemWidget>());
    EXPECT_GT(tiles, 0);
    PressBack();
    WaitForHome();
    Wait(1);
    EXPECT_EQ(LiveObjectCount(TypeOf<StoreItemWidget>()), 0);
    EXPECT_EQ(LiveObjectCount(TypeOf<StoreView>()), 0);

    // A second visit builds no more than the first, and makes its views from what the first read of their
    // templates gave, though its bundles were closed and are opened again.
    const int read = Engine::TemplateCache::ReadCount();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    for (const int index : {TAB_BAR_PACKS, 3, 4, 5, 0, TAB_BAR_PACKS}) {
        TapTab(index);
    }
    EXPECT_EQ(LiveObjectCount(TypeOf<StoreItemWidget>()), tiles);
    EXPECT_EQ(Engine::TemplateCache::ReadCount(), read) << "templates read again";
}

TEST_F(Store, AnOfferGroupWhoseChosenSubTabHasExpiredShowsItsFirstSubTab) {
    Open(0);
    Tap("StoreView.SpecialOfferTabScrollRect/StoreUiTab[2]");
    Settle();
    // The flash sale, the last sub-tab, runs out, and the restock leaves the group without it.
    Skip(TimeSpan::FromHours(1));
    WaitUntil([&] { return !IsShowing("LoadingScrimView"); }, "the restock");
    Settle();
    // The chosen sub-tab has gone: the group shows its first sub-tab at once, with no tap, not empty shelves.
    Screenshot("store_offers_after_expiry");
    EXPECT_EQ(ShownTab(), OFFERS_TAB);
    EXPECT_TRUE(IsShowing("StoreView.SpecialOfferWidget"));
    EXPECT_TRUE(Shows(Localize("STORE_OFFER_WEEKEND_BUNDLE")));
    EXPECT_FALSE(Shows(Localize("STORE_OFFER_FLASH_SALE")));
    // A tab chosen after it leads where it leads, and the group again shows its first sub-tab.
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    EXPECT_EQ(ShownTab(), PACKS_TAB);
    Drag("StoreTabView.TabScrollRect", {600, 0});
    Tap("StoreTabView.TabScrollRect/StoreUiTab[0]");
    Settle();
    EXPECT_TRUE(Shows(Localize("STORE_OFFER_WEEKEND_BUNDLE")));
}

TEST_F(Store, ALeapBundleSaysWhatItDoesAndTheSayingCloses) {
    Open(0);
    Tap("StoreView.SpecialOfferTabScrollRect/StoreUiTab[1]");
    Settle();
    const std::string leapTile = "StoreView.SpecialOfferMagicLeapScrollRect/StoreItemWidget[0]";
    ASSERT_TRUE(IsShowing(leapTile + "._magicLeapInfoIcon"));
    Tap(leapTile + "._magicLeapDetailsButton");
    WaitForView("StoreItemSecondaryInfoView");
    PhotographAtEveryShape("store_leap_info");
    EXPECT_EQ(Text("StoreItemSecondaryInfoView.DescriptionLabel"), Localize("STORE_OFFER_LEAP_DESC"));
    EXPECT_FALSE(View("StoreItemDetailsView"));
    Tap("StoreItemSecondaryInfoView.CloseButton");
    WaitUntilGone("StoreItemSecondaryInfoView");
    // Offers that say nothing more show no such button.
    Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(TAB_BAR_PACKS) + "]");
    Settle();
    EXPECT_FALSE(IsShowing(std::string(FIRST_TILE) + "._magicLeapInfoIcon"));
}

TEST_F(Store, ALockedPackSaysWhatUnlocksIt) {
    Open();
    Server().ClearCalls();
    Drag("StoreView.MediumStoreItemScrollRect", {-900, 0});
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[4]._detailsButton");
    WaitForView("TutorialMessageBubbleView");
    EXPECT_EQ(Text("TutorialMessageBubbleView.MessageLabel"), Localize("STORE_PACK_LOCKED_REQUIREMENT"));
    Screenshot("store_locked_pack");
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitUntilGone("TutorialMessageBubbleView");
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_store_item")));
}

// The Veteran Chest opens at the level that its requirement names: there its tile sells it for gems, as any
// pack is sold, rather than saying what the player has already reached.
TEST_F(Store, TheVeteranChestOpensAtTheLevelThatItsRequirementNames) {
    constexpr const char* VETERAN_TILE = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[4]";
    constexpr int VETERAN_LEVEL = 20;
    constexpr int64_t VETERAN_GEMS = 900;
    SetLevel(VETERAN_LEVEL);
    Give(Sample::GEMS, 1000);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(TAB_BAR_PACKS) + "]");
    Settle();
    Drag("StoreView.MediumStoreItemScrollRect", {-900, 0});
    Settle();
    ASSERT_EQ(Text(std::string(VETERAN_TILE) + "._packNameLabel"), Localize("STORE_PACK_VETERAN"));
    const int64_t gems = Count(Sample::GEMS);
    Server().ClearCalls();
    Tap(Button(VETERAN_TILE, "_buyWithIngameCurrencyButton"));
    Tap(Button(VETERAN_TILE, "_buyWithIngameCurrencyButton"));
    WaitForView("PackOpeningView");
    EXPECT_FALSE(Shows(Localize("STORE_PACK_LOCKED_REQUIREMENT")));
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              VETERAN_CHEST);
    EXPECT_EQ(Calls("buy_store_item"), 1u);
    EXPECT_EQ(Count(Sample::GEMS), gems - VETERAN_GEMS);
}

TEST_F(Store, HomesCarouselSellsItsPackAtThePriceItShowsAndSaysWhatUnlocksALockedOne) {
    SetLevel(3);
    Give(Sample::GOLD, 20000);
    Give(Sample::GEMS, 1000);
    Server().Edit(&Sandbox::OfferPacksOnTheCarousel);
    StartAtHome();
    const auto carousel = View<HomeView>()->Fields().PassportSeasonWidget;
    const auto showPack = [&](uint64_t packId) {
        for (int turns = 0; turns < 8; ++turns) {
            const auto pack = Cast<HomePassportSeasonWidget::CarouselStorePackItem>(carousel->CurrentItem());
            if (pack && pack->PackId == packId && !carousel->IsTransitioning()) {
                return;
            }
            Drag("HomeView.PassportSeasonWidget", {-400, 0});
            Wait(1.5f);
        }
        FAIL() << "the carousel never showed pack " << packId;
    };
    const std::string buy = "HomeView.PassportSeasonWidget._buyButtons._buyWithIngameCurrencyButton";

    showPack(VETERAN_CHEST);
    Screenshot("home_carousel_locked_pack");
    Tap(buy);
    Tap(buy);
    WaitForText(Localize("STORE_PACK_LOCKED_REQUIREMENT"));
    EXPECT_TRUE(IsIn<HomeGameState>());

    // The player has gold enough, so the pack is offered for gold, as the store offers it, and not for gems.
    showPack(HERO_CHEST);
    PhotographAtEveryShape("home_carousel_pack");
    const int64_t goldBefore = Count(Sample::GOLD);
    const int64_t gemsBefore = Count(Sample::GEMS);
    Server().ClearCalls();
    Tap(buy);
    Tap(buy);
    WaitForView("PackOpeningView");
    const auto& request = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(request.store_item_id(), HERO_CHEST);
    EXPECT_EQ(request.cost_item_id(), Sample::GOLD);
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - HERO_CHEST_GOLD);
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore + 50);
    EXPECT_EQ(Calls("buy_store_item"), 1);
}

TEST_F(Store, AnOfferPricedInAnItemTheGameDataLacksLeavesTheTopBarToTheStore) {
    constexpr uint64_t UNKNOWN_ITEM = 999999;
    Server().Override<Serverproto::StoreRequest, Serverproto::StoreResponse>(
        "store", [](World& world, auto&, auto& response) {
            response = Sandbox::StoreOf(world);
            for (Serverproto::StoreTab& tab : *response.mutable_tabs()) {
                if (tab.id() == PACKS_TAB) {
                    tab.mutable_items(0)->mutable_cost()->set_item_id(UNKNOWN_ITEM);
                }
            }
        });
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: 999999");
    Open();
    EXPECT_EQ(ShownTab(), PACKS_TAB);
    EXPECT_TRUE(IsShowing("HudView.BackButton"));
}

TEST_F(Store, ARefusedPurchaseChangesNothing) {
    Open();
    const int64_t goldBefore = Count(Sample::GOLD);
    Server().Inject("buy_store_item", Fault::Fail(Serverproto::BadRequest));
    ExpectError("buy store item failed, code: ");
    BuyWithGold(FIRST_TILE);
    Settle();
    EXPECT_TRUE(IsIn<StoreGameState>());
    EXPECT_FALSE(View("PackOpeningView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Count(Sample::GOLD), goldBefore);
}

// On a slow network a popup that opens while a purchase is on its way, such as one that a message brings,
// leaves the purchase's scrim up once it is ready: the player's taps wait for the answer, and a second tap on
// the pack buys nothing more. The answer lifts the scrim and shows what was bought.
TEST_F(Store, APopupThatOpensWhileAPurchaseIsOnItsWayLeavesItsScrimUpUntilTheAnswer) {
    struct Purchase {
        const char* name;
        const char* tile;
        const char* button;
        int tab;
        /// The taps that ask for it: gold asks for a second, to confirm.
        int taps;
        /// How often the phone's store is asked to charge the player.
        size_t charges;
    };
    for (const Purchase& purchase :
         {Purchase{"real money", FIRST_TILE, "_buyWithRealCurrencyButton", TAB_BAR_GEMS, 1, 1},
          Purchase{"gold", FIRST_TILE, "_buyWithIngameCurrencyButton", TAB_BAR_PACKS, 2, 0},
          Purchase{"a video", FOURTH_TILE, "_videoAdButton", TAB_BAR_PACKS, 1, 0}}) {
        SCOPED_TRACE(purchase.name);
        Open(purchase.tab);
        Server().ClearCalls();
        const size_t chargesBefore = Plugins().Store->CallsOf("requestPurchase").size();
        constexpr float LATE_S = 3;
        Server().Inject("buy_store_item", Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
        const std::string key = Button(purchase.tile, purchase.button);
        const Vector2 point = UiDriver::PointOn(Cast<Selectable>(Find(key)));
        for (int tap = 0; tap < purchase.taps; ++tap) {
            Tap(key);
        }
        WaitUntil([&] { return Calls("buy_store_item") == 1; }, "the purchase to be asked for");

        OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
        WaitForView("EnergyRefreshView");
        Wait(0.5f);
        ASSERT_FALSE(View("PackOpeningView")) << "the purchase was answered before the popup came";
        EXPECT_TRUE(IsShowing("LoadingScrimView")) << "the popup's start took away the purchase's scrim";
        const auto popup = View<EnergyRefreshView>();
        EXPECT_FALSE(UiDriver::IsReachable(popup->Fields().CloseHandlers.at(0)));
        User().TapAt(point);
        Wait(0.1f);
        User().TapAt(point);
        WaitForView("PackOpeningView");

        EXPECT_EQ(Calls("buy_store_item"), 1) << "a tap under the scrim asked for a second purchase";
        EXPECT_EQ(Plugins().Store->CallsOf("requestPurchase").size() - chargesBefore, purchase.charges);
        EXPECT_FALSE(IsShowing("LoadingScrimView"));
        Quit();
    }
}

TEST_F(Store, AOneADayPackWhosePurchaseAnswerIsLostShowsItsCountdownOnceTheStoreIsReadAgain) {
    Open();
    const int64_t goldBefore = Count(Sample::GOLD);
    // The server sells it, but its answer never comes: the client gives up on it after a minute.
    ExpectError("buy store item failed, code: 1001");
    LoseTheAnswer({.Call = "buy_store_item", .Reads = {"player", "store"}},
                  [this] { BuyWithGold(SECOND_TILE); });

    EXPECT_FALSE(View("PackOpeningView"));
    EXPECT_EQ(Count(Sample::GOLD), goldBefore - DAILY_SUPPLY_GOLD);
    EXPECT_TRUE(IsShowing(Button(SECOND_TILE, "_buyWithIngameCurrencyButton/Timer")));
    // A tap on the countdown buys nothing.
    Tap(Button(SECOND_TILE, "_buyWithIngameCurrencyButton"));
    Settle();
    EXPECT_EQ(Calls("buy_store_item"), 1);
}

// The top tabs have no names, only icons and badges. Where the bar scrolls, the tab at its end may show a
// sliver of its face as a hint that more follow, but never a part of its icon with its badge cut away, at any
// shape.
TEST_F(Store, TheTabBarEndsOnAWholeTabOrASliverOfOne) {
    Open();
    AtEveryShape([&](const std::string& shape) {
        Settle();
        const Rect bar = OnScreen(Find("StoreTabView.TabScrollRect"));
        int whole = 0;
        for (const auto& tab : FindAll<StoreUiTab>("StoreTabView.TabScrollRect")) {
            const Rect bounds = OnScreen(tab);
            const Rect shown = bounds.Intersection(bar);
            if (shown.IsEmpty()) {
                continue;
            }
            const Rect icon =
                OnScreen(tab->GetTransform()->FindDescendant("_icon")->GetComponent<RawImage>());
            if (shown.width >= bounds.width - 1.0f) {
                ++whole;
                const Rect dot =
                    OnScreen(tab->GetTransform()->FindDescendant("_badge")->GetComponent<Image>());
                EXPECT_GE(dot.Intersection(bar).width, dot.width - 1.0f)
                    << shape << ": a whole tab's badge is cut";
            } else {
                EXPECT_TRUE(shown.Intersection(icon).IsEmpty())
                    << shape << ": the bar of " << bar.width << " px shows " << shown.width
                    << " px of a tab of " << bounds.width << " px, and a part of its icon";
            }
        }
        EXPECT_GE(whole, 4) << shape;
    });
    PhotographAtEveryShape("StoreTabBar");
}

TEST_F(Store, AStoreThatCannotBeLoadedIsFatal) {
    SetLevel(3);
    StartAtHome();
    Server().Inject("store", Fault::Fail(Serverproto::Error));
    Tap("HomeView.StoreButton");
    WaitForView("SystemDialogView");
    EXPECT_FALSE(View("StoreView"));
}

// A gem pack that the phone's store turns down or puts off lowers the pack's scrim once the player has read
// why: the store can be tapped again.
TEST_F(Store, AGemPackThatThePhonesStoreTurnsDownOrPutsOffLeavesNoScrim) {
    Open(TAB_BAR_GEMS);
    for (const auto& [outcome, alert] : {std::pair{"purchaseFailed", "IAP_TRANSACTION_FAILED"},
                                         std::pair{"purchaseDeferred", "IAP_TRANSACTION_DEFERRED"}}) {
        SCOPED_TRACE(outcome);
        Plugins().Store->Outcome = outcome;
        Tap(Button(FIRST_TILE, "_buyWithRealCurrencyButton"));
        WaitForView("SystemDialogView");
        EXPECT_EQ(Text("SystemDialogView.Text"), Localize(alert));
        Tap("SystemDialogView.ButtonOne");
        Settle();
        EXPECT_FALSE(View("LoadingScrimView")) << DescribeScreen();
        EXPECT_TRUE(CanTapAnything()) << "Nothing can be tapped. " << DescribeScreen();
        EXPECT_FALSE(View("PackOpeningView"));
    }
}

TEST_F(Store, ARealMoneyGrantThatArrivesAtHomeIsGrantedOnceAndNotRevealed) {
    Open(TAB_BAR_GEMS);
    const int64_t gemsBefore = Count(Sample::GEMS);
    // The server cannot grant the purchase yet; the revenue controller tries again later.
    Server().Inject("buy_store_item", Fault::Fail(Serverproto::Error));
    ExpectError("buy store item (iap) failed");
    Tap(Button(FIRST_TILE, "_buyWithRealCurrencyButton"));
    EXPECT_EQ(Text("SystemDialogView.Text"), Localize("IAP_TRANSACTION_SERVER_FAILED"));
    Tap("SystemDialogView.ButtonOne");
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore);
    Tap("HudView.HomeButton");
    WaitForHome();
    Skip(TimeSpan::FromSeconds(31));
    Settle();
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(View("PackOpeningView"));
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore + STARTER_GEMS);
    EXPECT_EQ(Plugins().Store->CallsOf("consumePurchase").size(), 1);
}

// The free pack, once taken, comes back at the day's end: the store knows when, and so the phone is asked to
// say so then, as it is when home has read the store.
TEST_F(Store, AFreePackTakenIsAnnouncedForWhenItComesBack) {
    Open();
    const auto pending = [] {
        return Phone().Notifications.Pending().contains(
            static_cast<int>(LocalNotificationType::FreePackAvailable));
    };
    ASSERT_FALSE(pending()) << "the pack waits already";
    Tap(Button(THIRD_TILE, "_getButton"));
    WaitForView("PackOpeningView");
    Settle();
    uint64_t dayEnd = 0;
    Server().Edit([&dayEnd](Sandbox::World& world) { dayEnd = world.DayEnd(); });
    EXPECT_EQ(Get<StoreDomainController>()->NextFreeStoreItemTime(), Chronos::FromServerTimestampS(dayEnd));
    EXPECT_TRUE(pending());
}

// The packs tab marks that its free pack can be taken; taken, the mark goes, and it comes back when the pack
// can be taken again.
TEST_F(Store, ThePacksTabMarksItsFreePackUntilItIsTakenAndAgainOnceItComesBack) {
    const std::string packs = "StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(TAB_BAR_PACKS) + "]";
    Open();
    EXPECT_TRUE(IsShowing(packs + "._freeIndicator"));
    EXPECT_EQ(Text(packs + "._freeLabel"), Localize("STORE_TAB_FREE"));
    Tap(Button(THIRD_TILE, "_getButton"));
    WaitForView("PackOpeningView");
    TurnEveryCard();
    LeaveTheReveal();
    EXPECT_FALSE(IsShowing(packs + "._freeIndicator")) << "the free pack was taken today";
    const auto comesBack = Get<StoreDomainController>()->NextFreeStoreItemTime();
    Skip(comesBack - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(3));
    WaitUntil([&] { return !IsShowing("LoadingScrimView"); }, "the shelves to settle");
    Settle();
    EXPECT_TRUE(IsShowing(packs + "._freeIndicator"));
}

// The store's VIP panel says what a VIP has: as many of the club dungeon's attempts a day as the dungeon
// gives a VIP, the day's and the bonus ones together.
TEST_F(Store, TheVipPanelPromisesTheDungeonAttemptsThatAVipHas) {
    constexpr int64_t VIP_FOR_S = 7 * 24 * 3600;
    SetLevel(12);
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + VIP_FOR_S); });
    StartAtHome();
    JoinClubFromHome();
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    WaitUntil([this] { return IsShowing("ClubDungeonView.VipAttemptsCountLabel"); }, "the attempts");
    Settle();
    // "×3": the count, after its sign.
    const auto count = [this](std::string_view path) {
        std::string digits = Text(path);
        std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
        return std::stoi(digits);
    };
    const int dungeonGives =
        count("ClubDungeonView.AttemptsCountLabel") + count("ClubDungeonView.VipAttemptsCountLabel");
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.VipButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    WaitUntil([this] { return IsShowing("StoreView.VipWidget"); }, "the VIP panel");
    Settle();
    EXPECT_EQ(Text("StoreView.VipWidget.DungeonRetriesCountVip"), std::to_string(dungeonGives));
}

// Perks near the top of 32 bits are added to the energies' refills whole, not wrapped past it.
TEST_F(Store, TheVipPanelAddsLargePerksToTheRefillsWhole) {
    SetLevel(12);
    StartAtHome();
    Get<GamedataDomainController>()->SetGamedata(
        SampleGamedataWith("{vip_perks: [{id: 160, grand_energy_refresh_bonus: 4294967295, "
                           "pve_energy_refresh_bonus: 4294967295}]}"));
    Tap("HomeView.VipButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    WaitUntil([this] { return IsShowing("StoreView.VipWidget"); }, "the VIP panel");
    Settle();
    // Each refill of 120 with the bonus.
    EXPECT_EQ(Text("StoreView.VipWidget.EnergyRefreshGrandCountVip"), "4,294,967,415");
    EXPECT_EQ(Text("StoreView.VipWidget.EnergyRefreshPvECountVip"), "4,294,967,415");
}

// "VIP for 30 Days" bought with gems makes the player a VIP for thirty days: the reply says so, a second
// month follows the first, home counts the standing down, the club dungeon gives a VIP's attempts, and the
// standing is there when the game is started again.
TEST_F(Store, TheVipMonthBoughtMakesThePlayerAVipForThirtyDays) {
    constexpr const char* VIP_TILE = "StoreView.VipStoreItemScrollRect/StoreItemWidget[0]";
    constexpr int64_t VIP_MONTH_GEMS = 1200;
    constexpr int64_t VIP_MONTH_BRINGS_GEMS = 300;
    constexpr uint64_t THIRTY_DAYS_S = 30 * 24 * 3600;
    // "×3": the count, after its sign.
    const auto count = [this](std::string_view path) {
        std::string digits = Text(path);
        std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
        return std::stoi(digits);
    };
    const auto openTheDungeon = [this] {
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        WaitUntil([this] { return IsShowing("ClubDungeonView.AttemptsCountLabel"); }, "the attempts");
        Settle();
    };
    SetLevel(12);
    Give(Sample::GEMS, 3000);
    StartAtHome();
    ASSERT_FALSE(Get<PlayerDomainController>()->IsVip());
    EXPECT_FALSE(IsShowing("HomeView.VipTimerLabel"));
    // The day's attempts of the dungeon are counted before the player is a VIP.
    JoinClubFromHome();
    openTheDungeon();
    EXPECT_FALSE(IsShowing("ClubDungeonView.VipAttemptsCountLabel"));
    const int attemptsOfTheDay = count("ClubDungeonView.AttemptsCountLabel");
    Tap("HudView.HomeButton");
    WaitForHome();

    Tap("HomeView.VipButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    WaitUntil([this] { return IsShowing(VIP_TILE); }, "the VIP month");
    Settle();
    EXPECT_EQ(Text(std::string(VIP_TILE) + "._packNameLabel"), Localize("STORE_VIP_MONTH"));
    // The tile tells what the month pays in gems: at once, on each of its days, and in all.
    for (const auto& [fields, key, shown] : {std::tuple{"_vipInitialGems", "STORE_VIP_GEMS_INITIAL", "300"},
                                             std::tuple{"_vipDailyGems", "STORE_VIP_GEMS_DAILY", "100"},
                                             std::tuple{"_vipTotalGems", "STORE_VIP_GEMS_TOTAL", "3,300"}}) {
        const std::string path = std::string(VIP_TILE) + "." + fields;
        EXPECT_TRUE(IsShowing(path + ".GemCountLabel")) << fields;
        EXPECT_EQ(Text(path + ".GemCountLabel"), shown) << fields;
        EXPECT_EQ(Text(path + ".TitleLabel"), Localize(key)) << fields;
    }
    const int64_t gems = Count(Sample::GEMS);
    uint64_t boughtAt = 0;
    Server().Edit([&boughtAt](Sandbox::World& world) { boughtAt = world.Now(); });
    BuyWithGold(VIP_TILE);
    WaitForView("PackOpeningView");
    EXPECT_EQ(Calls("buy_store_item"), 1u);
    EXPECT_TRUE(Get<PlayerDomainController>()->IsVip()) << "the reply tells the standing";
    const uint64_t endsAt = Get<PlayerDomainController>()->Player()->vip_expire_timestamp();
    EXPECT_GE(endsAt, boughtAt + THIRTY_DAYS_S);
    EXPECT_LE(endsAt, boughtAt + THIRTY_DAYS_S + 60);
    TurnEveryCard();
    Wait(1.0f);
    LeaveTheReveal();
    EXPECT_EQ(Count(Sample::GEMS), gems - VIP_MONTH_GEMS + VIP_MONTH_BRINGS_GEMS);

    // A second month bought before the first runs out follows it.
    WaitUntil([this] { return IsShowing(VIP_TILE); }, "the VIP month again");
    Settle();
    BuyWithGold(VIP_TILE);
    WaitForView("PackOpeningView");
    EXPECT_EQ(Get<PlayerDomainController>()->Player()->vip_expire_timestamp(), endsAt + THIRTY_DAYS_S);
    TurnEveryCard();
    Wait(1.0f);
    LeaveTheReveal();

    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_TRUE(IsShowing("HomeView.VipTimerLabel"));
    // The dungeon gives the VIP's attempts today, once, besides the day's own.
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    openTheDungeon();
    ASSERT_TRUE(IsShowing("ClubDungeonView.VipAttemptsCountLabel")) << DescribeScreen();
    EXPECT_EQ(count("ClubDungeonView.AttemptsCountLabel"), attemptsOfTheDay);
    const int vipAttempts = count("ClubDungeonView.VipAttemptsCountLabel");
    EXPECT_EQ(vipAttempts,
              static_cast<int>(Get<GamedataDomainController>()->GetVipPerks()->CavernCrawlBonusAttempts()));

    Restart();
    EXPECT_TRUE(Get<PlayerDomainController>()->IsVip()) << "the standing is saved";
    EXPECT_EQ(Get<PlayerDomainController>()->Player()->vip_expire_timestamp(), endsAt + THIRTY_DAYS_S);
}

// The top bar's gold leads to the store's gold: the pack of gold that the game data names for it shows.
TEST_F(Store, TheTopBarsGoldLeadsToAPackOfGold) {
    SetLevel(3);
    StartAtHome();
    const uint64_t goldPack =
        OrEmpty(Get<GamedataDomainController>()->Constants().StoreTabs()).GrindCurrencyDeepLinkStoreItem();
    ASSERT_NE(goldPack, 0u);
    const auto slots = FindAll<HudItemComponent>("HudView");
    const auto gold = std::ranges::find_if(slots, [](const Engine::Ref<HudItemComponent>& slot) {
        return slot->ItemContentId() == Sample::GOLD;
    });
    ASSERT_NE(gold, slots.end());
    Tap(Format("HudView/HudItemComponent[{0}]._button", gold - slots.begin()));
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    const auto tiles = FindAll<StoreItemWidget>("StoreView");
    const auto shown = std::ranges::find_if(tiles, [&](const Engine::Ref<StoreItemWidget>& tile) {
        return tile->IsVisible() && tile->ItemData() && tile->ItemData()->Item->id() == goldPack;
    });
    ASSERT_NE(shown, tiles.end()) << DescribeScreen();
    ASSERT_TRUE(UiDriver::CanReach(*shown));
    const int64_t goldBefore = Count(Sample::GOLD);
    Tap(Cast<StoreItemWidget>(*shown)->BuyButtons()->ActiveButton());
    Tap(Cast<StoreItemWidget>(*shown)->BuyButtons()->ActiveButton());
    WaitForView("PackOpeningView");
    EXPECT_GT(Count(Sample::GOLD), goldBefore);
}

// A restock lands a few seconds after a pack's Buy, as one does when an offer runs out meanwhile, and shows
// the pack again at the price that the player asked to confirm: the Confirm still stands, and the next tap
// buys. Had the restock brought the pack at another price, the tap would ask again, at the price it shows.
TEST_F(Store, AConfirmAskedForStandsThroughARestockThatShowsThePackAsItWas) {
    constexpr uint64_t RAISED_PRICE = HERO_CHEST_GOLD + 1000;
    for (const bool isPriceRaised : {false, true}) {
        SCOPED_TRACE(isPriceRaised ? "the price raised" : "the pack as it was");
        // The flash sale runs again, for an hour from the store's next read.
        Server().Edit([](Sandbox::World& world) { world.Number("store.flash_sale_ends") = 0; });
        Open();
        const std::string buy = Button(FIRST_TILE, "_buyWithIngameCurrencyButton");
        int64_t secondsLeft = 0;
        Server().Edit([&](Sandbox::World& world) {
            secondsLeft = world.Number("store.flash_sale_ends") - static_cast<int64_t>(world.Now());
        });
        Skip(TimeSpan::FromSeconds(static_cast<double>(secondsLeft - 2)));
        if (isPriceRaised) {
            Server().ChangeAnswers([&](const std::string& rpcName, google::protobuf::Message& answer) {
                if (rpcName != "store") {
                    return false;
                }
                for (auto& tab : *dynamic_cast<serverproto::StoreResponse&>(answer).mutable_tabs()) {
                    for (auto& item : *tab.mutable_items()) {
                        // Its price in gold is the one that it shows to a player with the gold.
                        if (item.id() == HERO_CHEST && item.override_costs_size() > 0) {
                            item.mutable_override_costs(0)->set_count(RAISED_PRICE);
                        }
                    }
                }
                return true;
            });
        }
        Server().ClearCalls();
        Tap(buy);
        const auto confirmation = [&] {
            return Cast<InteractableOverrideButton>(Find(buy))->ConfirmationComponent();
        };
        ASSERT_TRUE(confirmation()->WaitingForConfirmationPress());
        WaitUntil([&] { return Calls("store") == 1 && !IsShowing("LoadingScrimView"); }, "the restock");
        Settle();
        EXPECT_EQ(ShownTab(), PACKS_TAB);
        ASSERT_EQ(Find(FIRST_TILE)->GetComponent<StoreItemWidget>()->ItemData()->Item->id(), HERO_CHEST);
        EXPECT_EQ(confirmation()->WaitingForConfirmationPress(), !isPriceRaised);
        // The prompt, or the price; never both over each other.
        EXPECT_EQ(IsShowing(Button(FIRST_TILE, "_buyWithIngameCurrencyConfirmation._confirmLabel")),
                  !isPriceRaised);
        EXPECT_EQ(IsShowing(buy + "._costLabel"), isPriceRaised);
        Tap(buy);
        if (isPriceRaised) {
            EXPECT_EQ(Calls("buy_store_item"), 0);
            EXPECT_TRUE(confirmation()->WaitingForConfirmationPress());
            EXPECT_EQ(Cast<CostButton>(Find(buy))->CostAmount, RAISED_PRICE);
            Server().ChangeAnswers(nullptr);
        } else {
            WaitForView("PackOpeningView");
            EXPECT_EQ(Calls("buy_store_item"), 1);
        }
        Quit();
    }
}

// Back from a hero chest's reveal, a Buy of supplies that the player cannot pay in gold asks to confirm as
// any Buy does: left alone, the Confirm goes back to Buy after its seconds; asked again and tapped, it offers
// gems.
TEST_F(Store, AConfirmAskedForAfterAChestsRevealTimesOutOrOffersGems) {
    constexpr int TAB_BAR_SUPPLIES = 3;
    constexpr uint64_t TONIC_CRATE = 31041;
    constexpr const char* CRATE = "StoreView.ThinStoreItemScrollRect/StoreItemWidget[1]";
    // After the chest, gold enough for the tonic but not for its crate.
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, Sample::GOLD, 0); });
    Open(TAB_BAR_PACKS, HERO_CHEST_GOLD + 5000);
    BuyWithGold(FIRST_TILE);
    WaitForView("PackOpeningView");
    TurnEveryCard();
    Wait(1.0f);
    if (IsShowing("ItemConversionPopupView")) {
        PressBack();
        WaitUntilGone("ItemConversionPopupView");
    }
    LeaveTheReveal();
    TapTab(TAB_BAR_SUPPLIES);
    ASSERT_EQ(Find(CRATE)->GetComponent<StoreItemWidget>()->ItemData()->Item->id(), TONIC_CRATE);
    const std::string buy = Button(CRATE, "_buyWithIngameCurrencyButton");
    const std::string prompt = Button(CRATE, "_buyWithIngameCurrencyConfirmation._confirmLabel");
    const auto confirmation = [&] {
        return Cast<InteractableOverrideButton>(Find(buy))->ConfirmationComponent();
    };
    Tap(buy);
    ASSERT_TRUE(confirmation()->WaitingForConfirmationPress());
    EXPECT_TRUE(IsShowing(prompt));
    Wait(6.0f);
    EXPECT_FALSE(confirmation()->WaitingForConfirmationPress());
    EXPECT_FALSE(IsShowing(prompt));
    EXPECT_TRUE(IsShowing(buy + "._costLabel"));
    Tap(buy);
    Wait(1.0f);
    Tap(buy);
    WaitForText("Not Quite Enough");
}

// A tab of a size that the client lays out no screen for, as a newer server may send, is not in the bar; had
// it come first, the store would open on a tab with nothing on it.
TEST_F(Store, ATabOfASizeThatTheStoreDoesNotLayOutIsLeftOutOfTheBar) {
    constexpr uint64_t PLANTED_TAB = 39990;
    constexpr auto UNKNOWN_SIZE = static_cast<serverproto::StoreItemSize>(99);
    Server().ChangeAnswers([&](const std::string& rpcName, google::protobuf::Message& answer) {
        if (rpcName != "store") {
            return false;
        }
        auto& store = dynamic_cast<serverproto::StoreResponse&>(answer);
        const auto packs = std::ranges::find(store.tabs(), PACKS_TAB, &serverproto::StoreTab::id);
        serverproto::StoreTab planted = *packs;
        planted.set_id(PLANTED_TAB);
        planted.set_item_size(UNKNOWN_SIZE);
        planted.set_sort_order(0);
        for (serverproto::StoreItem& item : *planted.mutable_items()) {
            item.set_id(item.id() + 9000);
        }
        *store.add_tabs() = planted;
        return true;
    });
    SetLevel(3);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    EXPECT_EQ(ShownTab(), OFFERS_TAB);
    EXPECT_THAT(
        Lists::Transform(View<StoreTabView>()->Tabs(), [](const auto& tab) { return tab->Tab->id(); }),
        AllOf(Not(Contains(PLANTED_TAB)), Contains(PACKS_TAB)));
    EXPECT_TRUE(IsShowing("StoreView.SpecialOfferWidget"));
    Server().ChangeAnswers(nullptr);
}

// Of the offers pushed, one of a size that the popup has no tile for leaves its turn to the next, which shows
// in its own tile: the popup never opens empty.
TEST_F(Store, AnOfferThatThePopupCannotShowLeavesItsTurnToTheNext) {
    constexpr uint64_t WEEKEND_BUNDLE = 31030;
    SetLevel(3);
    StartAtHome();
    serverproto::SpecialOfferDynamicMessage offers;
    Server().Edit([&](Sandbox::World& world) {
        const serverproto::StoreResponse store = Sandbox::StoreOf(world);
        for (const auto& [itemId, size] :
             {std::pair{HERO_CHEST, static_cast<serverproto::StoreItemSize>(99)},
              std::pair{WEEKEND_BUNDLE, serverproto::SPECIAL_OFFER_STORE_ITEM_SIZE}}) {
            const serverproto::StoreItem* found = Sandbox::FindStoreItem(store, itemId);
            ASSERT_TRUE(found) << itemId;
            serverproto::StoreItem& offer = *offers.add_store_items() = *found;
            offer.set_popup_item_size(size);
            offer.add_special_offer_vgp_placement_triggers("activities");
        }
    });
    Server().Push(serverproto::SPECIAL_OFFER_UPDATED_DYNAMIC_MESSAGE, offers);
    Settle();
    Tap("HomeView.DailyActivityButton");
    WaitForView("SpecialOfferPopupView");
    Settle();
    const auto popup = View<SpecialOfferPopupView>();
    ASSERT_TRUE(popup->ActiveItemWidget()) << DescribeScreen();
    EXPECT_EQ(popup->ActiveItemWidget()->ItemData()->Item->id(), WEEKEND_BUNDLE);
    EXPECT_TRUE(IsShowing("SpecialOfferPopupView.SpecialOfferItem._packNameLabel"));
}

/// The store reached as a player does, for the panels above its offers.
class StorePanels : public CollectionWays {
protected:
    static constexpr uint64_t SEASON_PASS_TAB = 30001;
    static constexpr const char* PANEL = "StoreView.PassportWidget";
};

// The season pass's panel names the season that runs; after the sample's last season it says that a new one
// is coming, as the pass itself does, with no countdown, and never shows a placeholder for a name.
TEST_F(StorePanels, AfterTheLastSeasonTheSeasonPassPanelSaysThatANewOneIsComing) {
    const std::string name = std::string(PANEL) + "._passportNameLabel";
    SetLevel(8);
    StartAtHome();
    OpenTheStore();
    ChooseTheStoreTabOf(SEASON_PASS_TAB);
    EXPECT_EQ(Text(name), Localize("PASSPORT_SEASON_TIDES_NAME"));
    EXPECT_TRUE(IsShowing(std::string(PANEL) + "._passportActiveContainer"));

    // The sample's second and last season has ended too.
    Skip(TimeSpan::FromDays(130));
    Restart();
    OpenTheStore();
    ChooseTheStoreTabOf(SEASON_PASS_TAB);
    EXPECT_EQ(Text(name), Localize("PASSPORT_SEASON_NO_SEASON_HEADING"));
    EXPECT_TRUE(IsShowing(std::string(PANEL) + "._passportInactiveContainer"));
    EXPECT_FALSE(IsShowing(std::string(PANEL) + "._timerFrame"));
    PhotographAtEveryShape("store_season_pass_after_the_last_season");
}

// A pass bought is the player's for the season: the reveal offers no second one, and the store that it
// returns to sells it no more: its tile buys nothing, however often it is tapped.
TEST_F(StorePanels, TheGoldPassBoughtIsSoldNoMoreByTheRevealOrTheStoreItReturnsTo) {
    constexpr uint64_t GOLD_PASS = 31070;
    const auto tappable = [](const Engine::Ref<StoreItemBuyButtons>& buttons) {
        return buttons->ActiveButton() && buttons->ActiveButton()->IsInteractable() &&
               buttons->ActiveButton()->GetSceneObject()->IsActiveInHierarchy();
    };
    SetLevel(10);
    Give(Sample::GEMS, 2000);
    StartAtHome();
    OpenTheStore();
    ChooseTheStoreTabOf(SEASON_PASS_TAB);
    BuyInTheStore(GOLD_PASS);
    TurnEveryCard();
    Wait(1.0f);
    EXPECT_FALSE(tappable(View<PackOpeningView>()->Fields().BuyAgainButtons)) << "a second pass";
    Tap("PackOpeningView.ContinueButton");
    WaitForView("StoreView");
    WaitUntilGone("PackOpeningView");
    Settle();
    // The bar of tabs stands where it stood, at the tab shown, though the new store's icons came anew.
    const Rect bar = Cast<RectTransform>(Find("StoreTabView.TabScrollRect")->GetTransform())->ScreenBounds();
    const auto tabs = FindAll<StoreUiTab>("StoreTabView.TabScrollRect");
    const auto shown = std::ranges::find(tabs, SEASON_PASS_TAB, &StoreUiTab::StoreTabId);
    ASSERT_NE(shown, tabs.end());
    const Rect tab = Cast<RectTransform>((*shown)->GetTransform())->ScreenBounds();
    EXPECT_TRUE(tab.x >= bar.x - 1 && tab.XMax() <= bar.XMax() + 1)
        << "the season pass's tab at " << tab.x << "-" << tab.XMax() << ", the bar " << bar.x << "-"
        << bar.XMax();
    const Engine::Ref<StoreItemWidget> tile = TheStoresTileOf(GOLD_PASS);
    ASSERT_TRUE(tile) << DescribeScreen();
    EXPECT_FALSE(tappable(tile->BuyButtons())) << DescribeScreen();
    const size_t bought = std::ranges::count(Server().Calls(), "buy_store_item");
    // Twice, as its price asks to be confirmed.
    Tap(tile->BuyButtons()->ActiveButton());
    Tap(tile->BuyButtons()->ActiveButton());
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "buy_store_item"), bought);
}

// The details of a gold pass that the player holds say why it is sold no more, in the tab's own words; a tab
// that gives no reason opens no empty bubble.
TEST_F(StorePanels, AHeldGoldPassSaysWhyItIsSoldNoMoreAndATabWithoutAReasonOpensNoBubble) {
    constexpr uint64_t GOLD_PASS = 31070;
    constexpr uint64_t TIDES_GOLD_PASS = 25001;
    const auto details = [this] {
        for (const auto& button : TheStoresTileOf(GOLD_PASS)->GetComponentsInChildren<Button>()) {
            if (button->GetSceneObject()->Name() == "_detailsButton") {
                return Engine::Ref<Button>(button);
            }
        }
        return Engine::Ref<Button>();
    };
    SetLevel(10);
    Server().Edit([](World& world) { Sandbox::Grant(world, nullptr, TIDES_GOLD_PASS, 1); });
    StartAtHome();
    OpenTheStore();
    ChooseTheStoreTabOf(SEASON_PASS_TAB);
    ASSERT_TRUE(TheStoresTileOf(GOLD_PASS)) << DescribeScreen();
    Tap(details());
    WaitForView("TutorialMessageBubbleView");
    EXPECT_THAT(Texts("TutorialMessageBubbleView"),
                Contains(Localize("STORE_SEASON_PASS_LOCKED_REQUIREMENT")));
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitUntilGone("TutorialMessageBubbleView");
    Quit();

    Server().Override<Serverproto::StoreRequest, Serverproto::StoreResponse>(
        "store", [](World& world, auto&, auto& response) {
            response = Sandbox::StoreOf(world);
            for (Serverproto::StoreTab& tab : *response.mutable_tabs()) {
                tab.clear_unlock_requirement_key();
            }
        });
    StartAtHome();
    OpenTheStore();
    ChooseTheStoreTabOf(SEASON_PASS_TAB);
    Tap(details());
    Settle();
    EXPECT_FALSE(View("TutorialMessageBubbleView"));
}

// The details of "VIP for 30 Days" lead to the offer that previews the upgrade, the week of VIP, whose own
// details say what it holds; where the store holds no such offer, the month's details say what it is.
TEST_F(StorePanels, TheVipMonthsDetailsLeadToTheWeekOfVipWhoseDetailsShowWhatItHolds) {
    constexpr uint64_t VIP_TAB = 30007;
    constexpr uint64_t VIP_MONTH = 31003;
    static constexpr uint64_t VIP_WEEK = 31004;
    const auto details = [this](uint64_t item) {
        for (const auto& button : TheStoresTileOf(item)->GetComponentsInChildren<Button>()) {
            if (button->GetSceneObject()->Name() == "_detailsButton") {
                return Engine::Ref<Button>(button);
            }
        }
        return Engine::Ref<Button>();
    };
    SetLevel(12);
    StartAtHome();
    OpenTheStore();
    ChooseTheStoreTabOf(VIP_TAB);
    ASSERT_TRUE(TheStoresTileOf(VIP_MONTH)) << DescribeScreen();
    ASSERT_TRUE(TheStoresTileOf(VIP_WEEK)) << DescribeScreen();
    Tap(details(VIP_MONTH));
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    EXPECT_FALSE(View("StoreItemDetailsView"));
    ASSERT_TRUE(TheStoresTileOf(VIP_WEEK)) << "the store on the week of VIP";
    Tap(details(VIP_WEEK));
    WaitForView("StoreItemDetailsView");
    PressBack();
    WaitUntilGone("StoreItemDetailsView");
    Quit();

    Server().Override<Serverproto::StoreRequest, Serverproto::StoreResponse>(
        "store", [](World& world, auto&, auto& response) {
            response = Sandbox::StoreOf(world);
            for (Serverproto::StoreTab& tab : *response.mutable_tabs()) {
                auto& items = *tab.mutable_items();
                const auto week = std::ranges::find(items, VIP_WEEK, &Serverproto::StoreItem::id);
                if (week != items.end()) {
                    items.erase(week);
                }
            }
        });
    StartAtHome();
    OpenTheStore();
    ChooseTheStoreTabOf(VIP_TAB);
    Tap(details(VIP_MONTH));
    WaitForView("StoreItemDetailsView");
}

}  // namespace
}  // namespace Taviolo
