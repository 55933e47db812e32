// Purchases, ads and consent, from the game through the bridges to the phone's plug-ins and back.

#include <map>

#include "app/model/deep_link_actions.h"
#include "engine/core/lists.h"
#include "framework/audio/audio_actions.h"
#include "home/model/alert_text_actions.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "proto/enumerator_names.h"
#include "sandbox/core/inventory.h"
#include "sandbox/store/iap_catalog.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/kelvo_sdk_controller.h"
#include "sdk/revenue/sdk_ads.h"
#include "sdk/revenue/sdk_placements.h"
#include "sdk/revenue/sdk_purchases.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/handed_over_purchases.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;
using Plosk::NativeValue;
using Sandbox::StandIn;

constexpr const char* PRODUCT = "taviolo.starter.5";
constexpr const char* OFFER_PRODUCT = "taviolo.gems.20";
constexpr int PRODUCT_GEMS = 600;

class Revenue : public HandedOverPurchases {
protected:
    using Actions =
        ActionLog<DKelvoSdkPurchaseResponseAction, DKelvoSdkPlacementShownAction, DAudioSnapshotAction,
                  DEnableAppFocusLinkProcessingAction, DKelvoSdkShowInterstitialAction>;

    void Start() {
        StartAtHome();
        Log::SetDefaultLogLevel(LogLevel::Info);
        _actions = New<Actions>();
        Get<DispatchSystem>()->Register(&*_actions);
        Sdk().QueryIapProducts({PRODUCT}, nullptr);
        Settle();
        _gemsAtStart = Gems();
    }
    void TearDown() override {
        EXPECT_THAT(_log, Not(AnyOf(HasSubstr("receipt-of-"), HasSubstr("proof-of-"))));
        _actions.Reset();
        Journey::TearDown();
    }

    KelvoSdkController& Sdk() { return *Get<KelvoSdkController>(); }
    int64_t Gems() { return Get<PlayerDomainController>()->GetItemCount(Sample::GEMS); }
    int64_t GemsGained() { return Gems() - _gemsAtStart; }
    size_t ConsumedCount() { return Plugins().Store->CallsOf("consumePurchase").size(); }
    void Buy(const std::string& giftId = {}) {
        ASSERT_TRUE(Sdk().RequestIapPurchase(PRODUCT, giftId));
        Settle();
    }
    void BuyWhileTheServerFails() {
        Server().Inject("buy_store_item", Fault::Fail(Serverproto::Error));
        ExpectError("buy store item (iap) failed");
        Buy();
        DismissAlert("IAP_TRANSACTION_SERVER_FAILED");
        EXPECT_EQ(GemsGained(), 0);
        EXPECT_EQ(ConsumedCount(), 0);
    }
    /// A gift of the friend gift bundle for a friend, chosen on the server, whose first grant fails: it waits
    /// with its friend to be sent again.
    void BuyAGiftWhoseGrantFails(const std::string& giftId) {
        const std::string product = Sandbox::FRIEND_GIFT_PRODUCT.Id;
        Sdk().QueryIapProducts({product}, nullptr);
        Settle();
        Server().Edit([&](Sandbox::World& world) {
            auto& chosen =
                world.Keep<serverproto::FriendGiftSelectRequest>(Sandbox::FriendGiftRecord(giftId));
            chosen.set_product_id(product);
            chosen.set_receiver_id("RIVL0001");
        });
        Server().Inject("buy_store_item", Fault::Fail(Serverproto::Error));
        ExpectError("buy store item (iap) failed");
        ASSERT_TRUE(Sdk().RequestIapPurchase(product, giftId));
        Settle();
        DismissAlert("IAP_TRANSACTION_SERVER_FAILED");
        ASSERT_TRUE(Sdk().HasPendingIapPurchases());
    }
    void DismissAlert(const char* key) {
        EXPECT_EQ(Text("SystemDialogView.Text"), Localize(key));
        Tap("SystemDialogView.ButtonOne");
    }
    void WatchVideo() {
        _actions->Clear();
        Dispatch(DKelvoSdkShowRewardInterstitialAction{Serverproto::StoreBonus});
        Settle();
    }
    std::vector<std::string> Snapshots() {
        return Lists::Transform(_actions->All<DAudioSnapshotAction>(),
                                [](auto& each) { return each.SnapshotName; });
    }

    Engine::Ref<Actions> _actions;
    int64_t _gemsAtStart = 0;
    std::string _log;
    std::mutex _logMutex;
    LogHook _hook{[this](LogSeverity, std::string_view text) {
        const std::lock_guard lock(_logMutex);
        _log += text;
    }};
};

TEST_F(Revenue, APurchaseIsGrantedAndThenConsumedOnce) {
    Start();
    EXPECT_EQ(Sdk().GetIapProduct(PRODUCT)->PriceString, "$4.99");
    EXPECT_FALSE(Sdk().RequestIapPurchase("taviolo.unknown"));
    Buy();
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_THAT(Plugins().Store->CallsOf("consumePurchase"), ElementsAre(Contains(NativeValue(4.99))));
    EXPECT_THAT(_log, HasSubstr("PurchaseEventReceived"));

    Restart();
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_EQ(ConsumedCount(), 1);
}

// Products asked for while another query is on its way wait for it and are then asked for themselves: their
// caller hears back once they are known, as a store does that opens while home's query is slow.
TEST_F(Revenue, AQueryAskedForWhileAnotherIsOnItsWayHearsBackOnceItsProductsAreKnown) {
    const std::string gift = Sandbox::FRIEND_GIFT_PRODUCT.Id;
    Start();
    std::vector<std::string> heard;
    Sdk().QueryIapProducts({OFFER_PRODUCT}, {Unowned, [&heard] { heard.emplace_back("first"); }});
    Sdk().QueryIapProducts({gift}, {Unowned, [&heard, this, gift] {
                                        heard.emplace_back(Sdk().GetIapProduct(gift) ? "known" : "unknown");
                                    }});
    Sdk().QueryIapProducts({gift, PRODUCT}, {Unowned, [&heard] { heard.emplace_back("third"); }});
    EXPECT_THAT(heard, IsEmpty());
    Settle();
    EXPECT_THAT(heard, ElementsAre("first", "known", "third"));
    EXPECT_NE(Sdk().GetIapProduct(OFFER_PRODUCT), nullptr);
    EXPECT_THAT(Plugins().Store->CallsOf("queryProducts"), SizeIs(3))
        << "the start's, the first, and one for both";
}

TEST_F(Revenue, AFailedGrantIsRetried) {
    Start();
    BuyWhileTheServerFails();
    Skip(TimeSpan::FromSeconds(31));
    EXPECT_TRUE(
        Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").defer_granting_items());
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_EQ(ConsumedCount(), 1);
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());
}

// The retry waits its 30 s of time passed, whatever the phone's date does meanwhile: set back by an hour, it
// would hold the grant back, and every other purchase with it, for an hour.
TEST_F(Revenue, AFailedGrantIsRetriedOnTimeWhenThePhonesDateIsSetBack) {
    Start();
    BuyWhileTheServerFails();
    GameClock().SetUtcNow(Clock::UtcNow() - TimeSpan::FromHours(1));
    Wait(static_cast<float>(SdkPurchases::PENDING_IAP_RESTORE_DURATION_S) + 1.0f);
    Settle();
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_EQ(ConsumedCount(), 1);
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());
}

TEST_F(Revenue, AGrantWhoseAnswerIsLostIsCountedOnceAndConsumedOnce) {
    Start();
    // The server grants the gems, but its answer never comes: the client gives up after a minute.
    const size_t reads = std::ranges::count(Server().Calls(), "player");
    Server().LoseNextChangeOf("buy_store_item");
    ExpectError("buy store item (iap) failed, code: 1001");
    ASSERT_TRUE(Sdk().RequestIapPurchase(PRODUCT, {}));
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") == reads + 1; },
              "the record read again");
    DismissAlert("IAP_TRANSACTION_SERVER_FAILED");
    Settle();
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_EQ(ConsumedCount(), 0) << "consumed only once the server has answered";
    EXPECT_TRUE(Sdk().HasPendingIapPurchases());

    // The purchase is sent again, which the server answers without granting it twice.
    Skip(TimeSpan::FromSeconds(31));
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_EQ(ConsumedCount(), 1);
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());
}

// The phone's store may hand a purchase over again while its grant is still on its way, as it does for what
// was never consumed: the grant is sent once, and the purchase is consumed, counted and answered once.
TEST_F(Revenue, APurchaseRestoredWhileItsGrantIsOnItsWayIsGrantedOnce) {
    Start();
    Server().Inject("buy_store_item", Fault::Delay(TimeSpan::FromSeconds(5)));
    ASSERT_TRUE(Sdk().RequestIapPurchase(PRODUCT, {}));
    Wait(1.0f);
    const size_t sent = std::ranges::count(Server().Calls(), "buy_store_item");
    ASSERT_EQ(sent, 1u);
    Plosk::Revenue::KelvoSDK::Instance().ZarvoIAP->RestorePurchases();
    Wait(1.0f);
    Plosk::Revenue::KelvoSDK::Instance().ZarvoIAP->RestorePurchases();
    Skip(TimeSpan::FromSeconds(31));
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "buy_store_item"), 1);
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_EQ(ConsumedCount(), 1);
    EXPECT_THAT(Plugins().Marketing->CallsOf("logInAppPurchaseInUsd"), SizeIs(1));
    EXPECT_THAT(_actions->All<DKelvoSdkPurchaseResponseAction>(), SizeIs(1));
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());
}

// The phone's store may hold several purchases of one product, as when one waited at the store while the
// player bought again, and hands them over again: each is kept until its own grant is answered, whichever
// of the grants fails.
TEST_F(Revenue, PurchasesOfOneProductAreEachGrantedAndConsumed) {
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, bool>> FailingFirst;
        const char* LastState = "purchaseRestored";
    };
    const Case cases[] = {
        {"the older fails", {{"older", true}, {"newer", false}}},
        {"both fail", {{"older", true}, {"newer", true}}},
        {"the newer fails", {{"older", false}, {"newer", true}}},
        {"bought while one waits", {{"waiting", true}, {"bought", false}}, "purchaseSuccessful"},
        {"three, the middle fails", {{"first", false}, {"middle", true}, {"last", false}}},
    };
    Start();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        std::vector<HandedOverPurchase> purchases;
        for (const auto& [age, fails] : each.FailingFirst) {
            purchases.push_back({.ProductId = PRODUCT,
                                 .TransactionId = std::string(each.Name) + ": " + age,
                                 .FirstGrantFails = fails});
        }
        purchases.back().State = each.LastState;
        EXPECT_THAT(HandOver(purchases), IsEmpty());
    }
}

// Restored at the sign-in, before any screen has asked for the product's price: the catalogue that sold it
// still tells what it cost.
TEST_F(Revenue, AFailedGrantIsMadeUpAfterARestartAtItsPrice) {
    Start();
    BuyWhileTheServerFails();
    Kill();
    StartAtHome();
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_THAT(Plugins().Store->CallsOf("consumePurchase"), ElementsAre(Contains(NativeValue(4.99))));
    EXPECT_THAT(Plugins().Marketing->CallsOf("logInAppPurchaseInUsd"),
                ElementsAre(Contains(NativeValue(4.99))));
}

// A catalogue whose answer was lost at the sign-in is asked for again when the player opens the store, as one
// is whose products the phone's store could not list: without it no real-money offer could be bought.
TEST_F(Revenue, TheStoreAsksAgainForACatalogueThatFailedAtTheSignIn) {
    SetLevel(8);
    Server().Inject("iap_catalog", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to get iap catalog");
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[2]");
    Settle();
    EXPECT_TRUE(Sdk().IsIapProductValid(PRODUCT));
    const int64_t gems = Gems();
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithRealCurrencyButton");
    WaitForView("PackOpeningView");
    EXPECT_EQ(Gems() - gems, PRODUCT_GEMS);
}

// The phone's store, still starting, leaves home's product query unanswered until it is given up: the
// store's screen asks for the catalogue again on its way in, and its products can then be bought.
TEST_F(Revenue, TheStoreAsksAgainForProductsWhoseQueryWasGivenUp) {
    SetLevel(8);
    Plugins().Store->AnswersQueries = false;
    StartAtHome();
    Skip(TimeSpan::FromSeconds(16));
    Settle();
    Plugins().Store->AnswersQueries = true;
    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[2]");
    Settle();
    EXPECT_TRUE(Sdk().IsIapProductValid(PRODUCT));
    const int64_t gems = Gems();
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithRealCurrencyButton");
    WaitForView("PackOpeningView");
    EXPECT_EQ(Gems() - gems, PRODUCT_GEMS);
}

// Asking for the catalogue again forgets the prices that the screens had asked for.
TEST_F(Revenue, APurchaseHandedOverWhileTheCatalogueIsAskedForAgainIsConsumedAtItsPrice) {
    Start();
    Sdk().RequestIapCatalog();
    StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent",
                  {{"transactionState", "purchaseRestored"},
                   {"productId", PRODUCT},
                   {"transactionId", "bought yesterday"},
                   {"validationRequestBody", Sandbox::ProofOf("bought yesterday")}});
    Settle();
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
    EXPECT_THAT(Plugins().Store->CallsOf("consumePurchase"), ElementsAre(Contains(NativeValue(4.99))));
}

TEST_F(Revenue, AnOfferIsRevealedThoughAnEarlierPurchaseIsAnsweredMeanwhile) {
    Start();
    Sdk().QueryIapProducts({OFFER_PRODUCT}, nullptr);
    Settle();
    BuyWhileTheServerFails();

    // The backend's offer is bought, and waits at the phone's store while the earlier purchase is sent again.
    Plugins().Store->Outcome = "purchasePending";
    StandIn::Send("OnCustomAction",
                  {{"action", "purchaseIAP"}, {"data", Plosk::JsonMap{{"product", OFFER_PRODUCT}}}});
    Settle();
    Server().Inject("buy_store_item", Fault::Fail(Serverproto::Error));
    Skip(TimeSpan::FromSeconds(31));
    EXPECT_TRUE(Sdk().HasPendingIapPurchases());

    StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent", {{"transactionState", "purchaseSuccessful"},
                                                          {"productId", OFFER_PRODUCT},
                                                          {"transactionId", "offer"},
                                                          {"validationRequestBody", "proof-of-offer"}});
    WaitForState<PackOpeningGameState>();
    const auto responses = _actions->All<DKelvoSdkPurchaseResponseAction>();
    ASSERT_FALSE(responses.empty());
    EXPECT_EQ(responses.back().ProductId, OFFER_PRODUCT);
    EXPECT_EQ(responses.back().TransactionState, DKelvoSdkPurchaseResponseAction::State::Success);
}

// An offer's purchase waits at the phone's store under its scrim: a popup that opens meanwhile leaves it up,
// a tap buys nothing more, and the purchase, once made, is granted and revealed.
TEST_F(Revenue, APopupThatOpensWhileAnOffersPurchaseWaitsAtTheStoreLeavesItsScrimUp) {
    Start();
    Sdk().QueryIapProducts({OFFER_PRODUCT}, nullptr);
    Settle();
    Sandbox::StoreStandIn& store = *Plugins().Store;
    store.HoldsPurchases = true;
    const auto offer = [] {
        StandIn::Send("OnCustomAction",
                      {{"action", "purchaseIAP"}, {"data", Plosk::JsonMap{{"product", OFFER_PRODUCT}}}});
    };
    OpenAPopupUnderAHeldWait({.What = "the offer's purchase",
                              .Held = [&store] { return store.HeldPurchases(); },
                              .Answer = [&store] { store.AnswerHeldPurchases(); }},
                             offer, UiDriver::PointOn(Find("HudView.SettingsButton")));
    WaitForState<PackOpeningGameState>();
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").iap_product_id(),
              OFFER_PRODUCT);
    EXPECT_EQ(store.CallsOf("requestPurchase").size(), 1u);
}

TEST_F(Revenue, AnOfferOfAStoreItemIsBoughtFromTheServerAndRevealed) {
    Start();
    const auto offer = [](const std::string& storeItem) {
        StandIn::Send("OnCustomAction",
                      {{"action", "purchaseNonIAP"}, {"data", Plosk::JsonMap{{"product", storeItem}}}});
    };
    const auto alerts = Watch<DAlertTextAction>();
    const auto alerted = [&] {
        return Lists::Count(alerts->All<DAlertTextAction>(), [this](const DAlertTextAction& alert) {
            return alert.Text == Localize("BUY_STORE_ITEM_DIRECT_FAILURE");
        });
    };

    ExpectError("Attempted to PurchaseNonIap with invalid productString: [-31010]");
    offer("-31010");
    Settle();
    EXPECT_EQ(alerted(), 1);
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_store_item_direct")));

    Server().Inject("buy_store_item_direct", Fault::Fail(Serverproto::Error));
    ExpectError("buy store item direct failed, code: 2001.  StoreItemId: [31010]");
    offer("31010");
    Settle();
    EXPECT_EQ(alerted(), 2);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(IsIn<HomeGameState>());

    offer("31010");
    WaitForState<PackOpeningGameState>();
    EXPECT_EQ(
        Server().LastRequest<serverproto::BuyStoreItemDirectRequest>("buy_store_item_direct").store_item_id(),
        31010u);
    EXPECT_EQ(alerted(), 2);
}

// The backend's offer is shown over the game by its own screen, above the scrim: a player who taps its buy
// button twice sends its action twice, and is sold the offer once.
TEST_F(Revenue, AnOfferTappedTwiceIsBoughtOnce) {
    struct Case {
        const char* Action;
        const char* Product;
        const char* Call;
    };
    Start();
    Sdk().QueryIapProducts({OFFER_PRODUCT}, nullptr);
    Settle();
    const Case cases[] = {{"purchaseIAP", OFFER_PRODUCT, "buy_store_item"},
                          {"purchaseNonIAP", "31010", "buy_store_item_direct"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Action);
        if (&each != &cases[0]) {
            LeaveTheReveal();
        }
        const int64_t gems = Gems();
        const auto sent = [&] { return std::ranges::count(Server().Calls(), each.Call); };
        const auto sentBefore = sent();
        for (int tap = 0; tap < 2; ++tap) {
            StandIn::Send("OnCustomAction",
                          {{"action", each.Action}, {"data", Plosk::JsonMap{{"product", each.Product}}}});
        }
        WaitForState<PackOpeningGameState>();
        Settle();
        EXPECT_EQ(sent() - sentBefore, 1);
        if (each.Call == std::string("buy_store_item")) {
            EXPECT_EQ(Gems() - gems, 2200) << "one gem pack";
        }
    }
    EXPECT_EQ(Plugins().Store->CallsOf("requestPurchase").size(), 1u);
}

// A gift for a friend whose grant has failed waits, with its friend, to be sent again. An offer bought
// meanwhile would go with that friend's gift: it is refused, as the store refuses a purchase then, and once
// the gift has gone to its friend the offer is the buyer's own.
TEST_F(Revenue, AnOfferWaitsWhileAGiftWaitsForItsGrant) {
    constexpr const char* GIFT = "gift-7";
    Start();
    Sdk().QueryIapProducts({OFFER_PRODUCT}, nullptr);
    Settle();
    BuyAGiftWhoseGrantFails(GIFT);

    const auto offer = [] {
        StandIn::Send("OnCustomAction",
                      {{"action", "purchaseIAP"}, {"data", Plosk::JsonMap{{"product", OFFER_PRODUCT}}}});
    };
    const size_t asked = Plugins().Store->CallsOf("requestPurchase").size();
    offer();
    Settle();
    DismissAlert("IAP_TRANSACTION_PURCHASE_BLOCKED_ON_PENDING_RESTORE");
    EXPECT_EQ(Plugins().Store->CallsOf("requestPurchase").size(), asked);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));

    Skip(TimeSpan::FromSeconds(31));
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").gift_id(), GIFT);
    ASSERT_FALSE(Sdk().HasPendingIapPurchases());
    const int64_t gems = Gems();
    offer();
    WaitForState<PackOpeningGameState>();
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").gift_id(), "");
    EXPECT_EQ(Gems() - gems, 2200) << "one gem pack, the buyer's own";
}

// A purchase of the player's own that the phone hands over while a gift for a friend waits to be sent again
// is granted to the player, and leaves the gift to go to its friend.
TEST_F(Revenue, APurchaseHandedOverWhileAGiftWaitsIsTheBuyersOwn) {
    constexpr const char* GIFT = "gift-7";
    Start();
    BuyAGiftWhoseGrantFails(GIFT);
    StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent", {{"transactionState", "purchaseRestored"},
                                                          {"productId", PRODUCT},
                                                          {"transactionId", "old"},
                                                          {"validationRequestBody", "proof-of-old"}});
    Settle();
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").gift_id(), "");
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);

    Skip(TimeSpan::FromSeconds(31));
    const auto& retried = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(retried.iap_product_id(), Sandbox::FRIEND_GIFT_PRODUCT.Id);
    EXPECT_EQ(retried.gift_id(), GIFT);
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS) << "the gift is the friend's";
}

// The phone's store restores the gift after a restart, and the friend it was bought for is still known.
TEST_F(Revenue, AGiftWhoseGrantFailedGoesToItsFriendAfterARestart) {
    constexpr const char* GIFT = "gift-7";
    Start();
    BuyAGiftWhoseGrantFails(GIFT);
    Kill();
    StartAtHome();
    const auto& granted = Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item");
    EXPECT_EQ(granted.iap_product_id(), Sandbox::FRIEND_GIFT_PRODUCT.Id);
    EXPECT_EQ(granted.gift_id(), GIFT);
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());
    EXPECT_EQ(GemsGained(), 0) << "the gift is the friend's";

    // Granted, it is forgotten: the bundle bought later for the buyer, and restored after another start, is
    // the buyer's own.
    Restart();
    StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent",
                  {{"transactionState", "purchaseRestored"},
                   {"productId", Sandbox::FRIEND_GIFT_PRODUCT.Id},
                   {"transactionId", "own bundle"},
                   {"validationRequestBody", Sandbox::ProofOf("own bundle")}});
    Settle();
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").gift_id(), "");
    EXPECT_EQ(GemsGained(), Sandbox::FRIEND_GIFT_PRODUCT.Gems);
}

TEST_F(Revenue, AnOfferWhoseAnswerIsLostIsShownPaidOnceTheRecordIsReadAgain) {
    Start();
    const auto offer = [] {
        StandIn::Send("OnCustomAction", {{"action", "purchaseNonIAP"},
                                         {"data", Plosk::JsonMap{{"product", std::string("31010")}}}});
    };
    // The server sells the item, but its answer never comes.
    ExpectError("buy store item direct failed");
    LoseTheAnswer({.Call = "buy_store_item_direct"}, offer);
    std::map<uint64_t, int64_t> held;
    Server().Edit([&held](Sandbox::World& world) {
        for (const uint64_t itemId : {world.GoldId(), world.GemsId()}) {
            held[itemId] = Sandbox::CountOf(world, itemId);
        }
    });
    for (const auto& [itemId, count] : held) {
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), count) << "item " << itemId;
    }
    EXPECT_LT(Gems(), _gemsAtStart) << "the item's price is shown paid";
}

TEST_F(Revenue, ACancelledGiftLeavesNoTrace) {
    Start();
    Plugins().Store->Outcome = "purchaseFailed";
    Buy("gift-7");
    DismissAlert("IAP_TRANSACTION_FAILED");
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_store_item")));
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());

    StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent", {{"transactionState", "purchaseRestored"},
                                                          {"productId", PRODUCT},
                                                          {"transactionId", "old"},
                                                          {"validationRequestBody", "proof-of-old"}});
    Settle();
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").gift_id(), "");
}

TEST_F(Revenue, ARestoreWithoutAProductIsReportedAsAFailure) {
    Start();
    ExpectError("PurchaseEvent had null or empty product id");
    StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent", {{"transactionState", "purchaseRestored"},
                                                          {"productId", ""},
                                                          {"transactionId", "lost"},
                                                          {"validationRequestBody", "proof-of-lost"}});
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_store_item")));
    EXPECT_FALSE(Sdk().HasPendingIapPurchases());
    const auto responses = _actions->All<DKelvoSdkPurchaseResponseAction>();
    ASSERT_THAT(responses, SizeIs(1));
    EXPECT_EQ(responses[0].ProductId, "");
    EXPECT_EQ(responses[0].TransactionState, DKelvoSdkPurchaseResponseAction::State::Failure);
}

// Extra data of a kind that cannot be read costs the purchase nothing: it is granted, and the store that
// waits for its answer gets it.
TEST_F(Revenue, APurchaseWithUnreadableExtraDataIsStillGranted) {
    Start();
    for (const Plosk::JsonValue& extra :
         {Plosk::JsonValue(Plosk::JsonList{"gift"}), Plosk::JsonValue("gift")}) {
        _actions->Clear();
        const std::string transaction = "odd-" + std::to_string(GemsGained());
        StandIn::Send("AndroidInAppPurchaseOnPurchaseEvent",
                      {{"transactionState", "purchaseSuccessful"},
                       {"productId", PRODUCT},
                       {"transactionId", transaction},
                       {"validationRequestBody", "proof-of-" + transaction},
                       {"extra", extra}});
        Settle();
        const auto responses = _actions->All<DKelvoSdkPurchaseResponseAction>();
        ASSERT_THAT(responses, SizeIs(1));
        EXPECT_EQ(responses[0].TransactionState, DKelvoSdkPurchaseResponseAction::State::Success);
    }
    EXPECT_EQ(GemsGained(), 2 * PRODUCT_GEMS);
}

TEST_F(Revenue, AVideoMutesTheGameAndPaysOnce) {
    Start();
    WatchVideo();
    EXPECT_THAT(Snapshots(), ElementsAre("Muted", "Main"));
    EXPECT_THAT(_actions->All<DKelvoSdkPlacementShownAction>(),
                ElementsAre(FieldsAre(Serverproto::StoreBonus, true)));

    StandIn::Send(
        "AndroidAdvertisingOnPlacementEvent",
        {{"advertisementType", "rewardedInterstitial"}, {"placement", "*"}, {"status", "showFinished"}});
    Settle();
    EXPECT_THAT(_actions->All<DKelvoSdkPlacementShownAction>(), SizeIs(1));
}

TEST_F(Revenue, AVideoTellsThePlugInWhatItPays) {
    const std::vector<Plosk::JsonMap> rewards = SdkAds::CreateAdRewardLookup();
    ASSERT_EQ(rewards.size(), Serverproto::KelvoSdkRewardType_MAX + 1);
    EXPECT_EQ(Plosk::JsonUtil::ToJson(rewards[Serverproto::PveEnergyBonus]),
              R"({"reward":"PveEnergyBonus","amount":1})");

    Start();
    WatchVideo();
    const std::vector<Plosk::NativeArguments> shows = Plugins().Ads->CallsOf("show");
    ASSERT_THAT(shows, SizeIs(1));
    EXPECT_THAT(shows[0],
                ElementsAre(NativeValue(std::string("rewardedInterstitial")), NativeValue(std::string("*")),
                            NativeValue(std::string(R"({"reward":"StoreBonus","amount":1})"))));
}

TEST_F(Revenue, TheRemoteSwitchesTakeOnlyARecordThatSaysYes) {
    struct Case {
        const char* Tag;
        bool OfferWall;
        bool Team;
    };
    // Until an answer comes the offer wall is off and the team feature on; an answer that is no record
    // changes neither.
    const std::vector<Case> cases{
        {R"({"Enable": true})", true, true},
        {R"({"Enable": false})", false, false},
        {R"({"Enable": "false"})", false, false},
        {R"({"Enable": "true"})", false, false},
        {R"({})", false, false},
        {R"([true])", false, true},
        {"", false, true},
    };
    Start();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Tag);
        Plugins().CentralServices->Tags["ow_nonspende_N_days_resource"] = each.Tag;
        Plugins().CentralServices->Tags["enable_for_team_taviolo"] = each.Tag;
        Get<SdkPlacements>()->FetchRemoteSwitches();
        Settle();
        EXPECT_EQ(Sdk().ShowOfferWallAndRV(), each.OfferWall);
        EXPECT_EQ(Sdk().EnableTeamFeature(), each.Team);
    }
}

TEST_F(Revenue, AVideoThatDoesNotStartGivesBackSoundAndLinks) {
    Start();
    Plugins().Ads->CanShow = false;
    ExpectError("PlacementEvent error");
    WatchVideo();
    EXPECT_THAT(Snapshots(), ElementsAre("Muted", "Main"));
    EXPECT_THAT(_actions->All<DEnableAppFocusLinkProcessingAction>(),
                ElementsAre(FieldsAre(false), FieldsAre(true)));
    EXPECT_THAT(_actions->All<DKelvoSdkPlacementShownAction>(),
                ElementsAre(FieldsAre(Serverproto::StoreBonus, false)));

    Plugins().Ads->CanLoad = false;
    WatchVideo();
    DismissAlert("REWARDED_INTERSTITIAL_AD_SHOWN_ERROR");
}

TEST_F(Revenue, EveryoneWhoAsksForAVideoWhileOneIsUnderWayIsAnswered) {
    Start();
    struct Case {
        Serverproto::KelvoSdkRewardType Second;
        std::vector<std::pair<Serverproto::KelvoSdkRewardType, bool>> Answers;
    };
    const std::vector<Case> cases{
        {Serverproto::StoreBonus, {{Serverproto::StoreBonus, true}}},
        {Serverproto::DailyLoginBonus,
         {{Serverproto::DailyLoginBonus, false}, {Serverproto::StoreBonus, true}}},
    };
    for (const auto& [second, answers] : cases) {
        SCOPED_TRACE(Serverproto::EnumeratorName(second));
        _actions->Clear();
        const size_t shownBefore = Plugins().Ads->CallsOf("show").size();
        Dispatch(DKelvoSdkShowRewardInterstitialAction{Serverproto::StoreBonus});
        Dispatch(DKelvoSdkShowRewardInterstitialAction{second});
        Settle();
        std::vector<std::pair<Serverproto::KelvoSdkRewardType, bool>> answered;
        for (const auto& each : _actions->All<DKelvoSdkPlacementShownAction>()) {
            answered.emplace_back(each.RewardType, each.Success);
        }
        EXPECT_EQ(answered, answers);
        EXPECT_EQ(Plugins().Ads->CallsOf("show").size(), shownBefore + 1);
    }
}

// The offer wall covers the game only once the plug-in has opened it: a second tap of its button before then
// opens nothing more. A wall that has closed, or that failed to open, opens again at the next tap.
TEST_F(Revenue, TheOfferWallTappedTwiceOpensOnce) {
    Start();
    const auto alerts = Watch<DAlertTextAction>();
    const auto walls = [this] { return Plugins().Ads->CallsOf("show").size(); };
    const auto tapTwice = [this] {
        Dispatch(DKelvoSdkShowOfferWallAction{});
        Dispatch(DKelvoSdkShowOfferWallAction{});
        Settle();
    };
    tapTwice();
    EXPECT_EQ(walls(), 1u);
    EXPECT_THAT(alerts->All<DAlertTextAction>(), SizeIs(1)) << "the wall's closing is told once";

    Plugins().Ads->CanShow = false;
    ExpectError("PlacementEvent error");
    tapTwice();
    EXPECT_EQ(walls(), 2u);
    DismissAlert("OFFER_WALL_LOAD_FAILURE");

    Plugins().Ads->CanShow = true;
    tapTwice();
    EXPECT_EQ(walls(), 3u);
}

TEST_F(Revenue, InterstitialsKeepToTheirCapAndAlwaysAnswer) {
    Plugins().CentralServices->Tags["interstitialExperiment"] = R"({"maxInterstitialsPerSession": 1})";
    Start();
    for (const size_t shown : {0, 1, 1}) {
        _actions->Clear();
        Dispatch(DKelvoSdkShowInterstitialAction{InterstitialAdState::START});
        Settle();
        EXPECT_THAT(_actions->All<DKelvoSdkShowInterstitialAction>(),
                    Contains(FieldsAre(InterstitialAdState::COMPLETE)));
        EXPECT_THAT(Plugins().Ads->CallsOf("show"), SizeIs(shown));
    }
}

TEST_F(Revenue, ConsentAgeAndIdentityReachTheirComponents) {
    Plugins().CentralServices->Consent = {{"doesGDPRApply", true}, {"underAge", true}};
    Start();
    EXPECT_TRUE(Sdk().DoesGdprApply());
    EXPECT_TRUE(Sdk().DoesAadcApply());
    EXPECT_FALSE(Sdk().PersonalizationAccepted());

    Sdk().SetCustomProperties({{"usageSharing", false}});
    EXPECT_EQ(Sdk().GetCustomProperties("usageSharing"), false);
    EXPECT_EQ(Sdk().GetCustomProperties("internalTargetedAds"), true);

    const Plosk::NativeArguments playerId{Server().Player().id()};
    EXPECT_THAT(Plugins().Analytics->CallsOf("setUserIdentifier"), Contains(playerId));
    EXPECT_THAT(Plugins().Marketing->CallsOf("setUserID"), Contains(playerId));

    Dispatch(DKelvoSdkLogEventAction{.Name = "PROG", .St1 = "probe"});
    EXPECT_THAT(Plugins().Analytics->CallsOf("logEvent").back(), Contains(NativeValue(std::string("probe"))));
}

TEST_F(Revenue, AnUnknownEmailStateStillAnswers) {
    Start();
    Plugins().CentralServices->EmailState = "ON_HOLIDAY";
    ExpectError("ON_HOLIDAY");
    std::optional<EVSState> state;
    Sdk().GetEmailVerifyState({Unowned, [&](const EVSResult& result) { state = result.State; }});
    Settle();
    EXPECT_EQ(state, EVSState::INVALID);
}

TEST_F(Revenue, MalformedMessagesAreLoggedAndSurvived) {
    Start();
    for (const char* method : {"AndroidInAppPurchaseOnPurchaseEvent", "AndroidAdvertisingOnPlacementEvent",
                               "AndroidMarketingOnDynamicLinkEvent", "OnConsentUpdate", "OnCustomAction"}) {
        ExpectError(Format("Plug-in message {0} failed", method));
        Plosk::SendToSceneObject("KelvoSDK", method, R"({"receipt": "receipt-of-1", )");
    }
    StandIn::Send("OnTagReceived", {{"id", "never asked"}});
    Buy();
    EXPECT_EQ(GemsGained(), PRODUCT_GEMS);
}

TEST_F(Revenue, APhoneWithoutPlugInsReachesHome) {
    Plosk::NativePlatform::Installed() = {};
    StartAtHome();
    EXPECT_FALSE(Sdk().GdprPopupInProgress());
}

}  // namespace
}  // namespace Taviolo
