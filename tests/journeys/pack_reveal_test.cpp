// The states of a pack's reveal that only some purchases bring: an offer that can be bought again from its
// summary, a chest that fills as it is bought, a boost that raises a unit, and a hyperdrive's boosts.

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/model/deep_link_actions.h"
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/rect.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "framework/controls/interactable_override_button.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"
#include "player/level_up/player_level_up_view.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "sandbox/core/inventory.h"
#include "sandbox/store/store_catalogue.h"
#include "store/model/store_data.h"
#include "store/model/store_navigation.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "store/screen/store_view.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_widget.h"
#include "support/collection_ways.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr int PACKS_TAB = 1;
constexpr uint64_t HYPERDRIVE_TAB = 30050;
constexpr uint64_t EMBER_SURGE = 31101;
constexpr int64_t VIDEO_GEMS = 20;
constexpr int VIDEOS_A_DAY = 3;
constexpr uint64_t DAILY_SUPPLY = 31011;
/// The champion's daily reward track, as the store sells it: its first day's reward is 40 gems.
constexpr uint64_t CHAMPION_TRACK_OFFER = 31901;
constexpr uint64_t GEMS_TAB = 30002;
constexpr uint64_t GEM_POUCH = 31020;
constexpr int64_t CHAMPION_TRACK_GEMS = 500;
constexpr int64_t CHAMPION_TRACK_BONUS_GEMS = 100;
constexpr int64_t CHAMPION_FIRST_DAY_GEMS = 40;
constexpr const char* BUY_AGAIN_VIDEO = "PackOpeningView.BuyAgainButtons._videoAdButton";

class PackReveal : public CollectionWays {
protected:
    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }
    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
    /// The reveal's summary, once its rows and buttons have come in.
    void TurnToTheSummary() {
        TurnEveryCard();
        Wait(SUMMARY_SETTLES_S);
    }
    static constexpr float SUMMARY_SETTLES_S = 1.5f;
    static constexpr float LATE_S = 2.0f;
    static constexpr float TAP_GAP_S = 0.1f;
    /// A change of the window's shape while the cards are dealt comes this often: twice in a card's flight.
    static constexpr float DEAL_STEP_S = 0.2f;
    static constexpr int SHAPE_HEIGHT = 720;
    /// How long the drivers wait for a way on to come in.
    static constexpr float WAY_ON_PATIENCE_S = 2.5f;
    /// Enough to buy each offer that raises units.
    static constexpr int64_t ENOUGH_GEMS = 2000;
    static constexpr uint64_t BOOSTS_LEVEL = 40;
    /// The component of the part of that name of a tile.
    template <class T>
    static Engine::Ref<T> PartOf(const Engine::Ref<StoreItemWidget>& tile, std::string_view name) {
        const Engine::Ref<Transform> part = tile->GetTransform()->FindDescendant(name);
        return part ? part->GetSceneObject()->GetComponent<T>() : nullptr;
    }
};

// A video pack, of which three a day may be had, is offered again in its summary: the offer goes back to the
// store, which plays the video and reveals the next. The third leaves none for the day: the offer counts down
// to tomorrow instead. The free chest is not offered beside it, being the same pack.
TEST_F(PackReveal, AVideoPackIsOfferedAgainInItsSummaryUntilTheDaysVideosAreWatched) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    const int64_t gemsBefore = Count(Sample::GEMS);
    BuyInTheStore(Sandbox::AD_CHEST_ID);
    for (int watched = 1; watched <= VIDEOS_A_DAY; ++watched) {
        SCOPED_TRACE(watched);
        TurnToTheSummary();
        ASSERT_TRUE(IsShowing("PackOpeningView.BuyAgainContainer")) << DescribeScreen();
        EXPECT_FALSE(IsShowing("PackOpeningView.OpenAdChestContainer"));
        EXPECT_FALSE(IsShowing("PackOpeningView.ProgressiveChestDescription"));
        EXPECT_EQ(Count(Sample::GEMS), gemsBefore + watched * VIDEO_GEMS);
        if (watched == VIDEOS_A_DAY) {
            break;
        }
        EXPECT_TRUE(IsInteractable(BUY_AGAIN_VIDEO));
        Server().ClearCalls();
        Tap(BUY_AGAIN_VIDEO);
        WaitUntil([&] { return Calls("buy_store_item") == 1 && IsIn<PackOpeningGameState>(); },
                  "the pack's next reveal");
        EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
                  Sandbox::AD_CHEST_ID);
        WaitForView("PackOpeningView");
    }
    // None left today: a tap on the countdown asks for nothing.
    Server().ClearCalls();
    Tap(BUY_AGAIN_VIDEO);
    Settle();
    EXPECT_TRUE(IsIn<PackOpeningGameState>());
    EXPECT_EQ(Calls("buy_store_item"), 0);
}

// The day's videos all watched, the reveal of another pack offers no video chest. The day ends with the
// player in the store: the next reveal offers the new day's chest, though home has not been read again.
TEST_F(PackReveal, TheVideoChestComesBackWithTheNewDayWithoutLeavingTheStore) {
    StartAsCollector([](Sandbox::World& world) {
        world.DailyNumber("store.bought." + std::to_string(Sandbox::AD_CHEST_ID)) = VIDEOS_A_DAY;
    });
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(DAILY_SUPPLY);
    TurnToTheSummary();
    EXPECT_FALSE(IsShowing("PackOpeningView.OpenAdChestContainer")) << "none left today";
    OpenThePackAndGoBackToTheStore();

    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    Skip(TimeSpan::FromSeconds(static_cast<double>(dayEnd - Clock::UtcNow().ToUnixSeconds() + 60)));
    Settle();
    ChooseTheStoreTab(PACKS_TAB);
    BuyInTheStore(DAILY_SUPPLY);
    TurnToTheSummary();
    EXPECT_TRUE(IsShowing("PackOpeningView.OpenAdChestContainer")) << "the new day's videos";
}

// The day ends with the player in the store, and the video chest cannot be read again: the next reveal offers
// no chest rather than the day before's, and the store read again brings it back.
TEST_F(PackReveal, AVideoChestThatCannotBeReadAgainWithTheNewDayIsOfferedOnceTheStoreIsRead) {
    AllowErrors();
    StartAsCollector([](Sandbox::World& world) {
        world.DailyNumber("store.bought." + std::to_string(Sandbox::AD_CHEST_ID)) = VIDEOS_A_DAY - 1;
    });
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(DAILY_SUPPLY);
    TurnToTheSummary();
    ASSERT_TRUE(IsShowing("PackOpeningView.OpenAdChestContainer")) << "the last video of the day";
    OpenThePackAndGoBackToTheStore();

    Server().Inject("get_rv_free_pack_item", Sandbox::Fault::Fail(Serverproto::Error));
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    Skip(TimeSpan::FromSeconds(static_cast<double>(dayEnd - Clock::UtcNow().ToUnixSeconds() + 60)));
    Settle();
    ChooseTheStoreTab(PACKS_TAB);
    BuyInTheStore(Sandbox::HERO_CHEST_ID);
    TurnToTheSummary();
    EXPECT_FALSE(IsShowing("PackOpeningView.OpenAdChestContainer")) << "the day before's chest";
    OpenThePackAndGoBackToTheStore();

    PressBack();
    WaitForHome();
    CloseTheUnlockTracker();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::HERO_CHEST_ID);
    TurnToTheSummary();
    EXPECT_TRUE(IsShowing("PackOpeningView.OpenAdChestContainer")) << "the new day's videos";
}

// On a slow network the player taps the offer to buy again twice: the store buys it once, and one reveal
// follows.
TEST_F(PackReveal, ABuyAgainTappedTwiceOnASlowNetworkBuysOnce) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::AD_CHEST_ID);
    TurnToTheSummary();
    const int64_t gemsBefore = Count(Sample::GEMS);
    Server().ClearCalls();
    Server().Inject("buy_store_item", Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    const Vector2 point = UiDriver::PointOn(Find(BUY_AGAIN_VIDEO));
    User().TapAt(point);
    Wait(TAP_GAP_S);
    User().TapAt(point);
    WaitUntil(
        [&] {
            return IsIn<PackOpeningGameState>() && View("PackOpeningView") && Calls("buy_store_item") == 1;
        },
        "the pack's next reveal");
    Wait(LATE_S);
    Settle();
    EXPECT_EQ(Calls("buy_store_item"), 1);
    TurnToTheSummary();
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore + VIDEO_GEMS);
}

// The summary's Continue tapped twice, the second time while the reveal shrinks away: the player is back in
// the store once, and not taken a screen further back.
TEST_F(PackReveal, AContinueTappedTwiceLeavesTheRevealForTheStoreOnce) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::AD_CHEST_ID);
    TurnToTheSummary();
    const Vector2 point = UiDriver::PointOn(Find("PackOpeningView.ContinueButton"));
    User().TapAt(point);
    for (int tap = 0; tap < 6 && IsIn<PackOpeningGameState>(); ++tap) {
        Wait(TAP_GAP_S);
        User().TapAt(point);
    }
    Settle();
    EXPECT_TRUE(IsIn<StoreGameState>()) << DescribeScreen();
    EXPECT_TRUE(View("StoreView"));
}

// A pack of gold alone deals one card, which a tap that came while it was dealt has turned already: its
// Continue shows with no card left to turn, and from there the reveal goes on to its summary and its end.
TEST_F(PackReveal, AGroupTurnedBeforeItIsLookedAtGoesOnToTheSummaryAndTheEnd) {
    constexpr uint64_t FREE_GOLD = 31012;
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(FREE_GOLD);
    WaitForACardToTurn();
    const auto view = View<PackOpeningView>();
    ASSERT_EQ(view->Cards().size(), 1U);
    Tap(view->Cards().front()->CardButton());
    WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the card turned");
    ASSERT_FALSE(view->AllPackItemsShown());
    EXPECT_EQ(TurnEveryCard(), std::vector<int>{1});
    EXPECT_TRUE(view->AllPackItemsShown()) << DescribeScreen();
    Tap("PackOpeningView.ContinueButton");
    WaitUntil([this] { return !IsIn<PackOpeningGameState>(); }, "the end of the reveal");
    Settle();
    EXPECT_TRUE(IsIn<StoreGameState>()) << DescribeScreen();
}

// A level-up waits behind the reveal, and the summary's Continue is tapped twice: the level-up's card opens
// once, and once it is closed Continue leaves for the store.
TEST_F(PackReveal, AContinueTappedTwiceOverALevelUpOpensItsCardOnce) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::AD_CHEST_ID);
    TurnToTheSummary();
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(Get<PlayerDomainController>()->Record().level() + 1);
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    const auto cards = [this] {
        return std::ranges::count_if(Get<ViewController>()->Views(), [](const Engine::Ref<AView>& view) {
            return Is<PlayerLevelUpView>(view);
        });
    };
    const Vector2 point = UiDriver::PointOn(Find("PackOpeningView.ContinueButton"));
    User().TapAt(point);
    Wait(TAP_GAP_S);
    User().TapAt(point);
    WaitForView("PlayerLevelUpView");
    Settle();
    EXPECT_EQ(cards(), 1);
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    Settle();
    EXPECT_EQ(cards(), 0);
    Tap("PackOpeningView.ContinueButton");
    WaitForState<StoreGameState>();
}

// The back key at the summary leaves as its Continue does: a level-up that waits opens its card first.
TEST_F(PackReveal, TheBackKeyAtTheSummaryOpensAWaitingLevelUpAsContinueDoes) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::AD_CHEST_ID);
    TurnToTheSummary();
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(Get<PlayerDomainController>()->Record().level() + 1);
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    PressBack();
    WaitForView("PlayerLevelUpView");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    Settle();
    PressBack();
    WaitForState<StoreGameState>();
    EXPECT_TRUE(View("StoreView"));
}

// A player short of gems taps "Get More" and looks at the store that it opens, and leaves it by a way other
// than the reveal's Continue: the back key, the top bar's home button, a link to another screen, a purchase
// that fails, the back key at the reveal's summary, or the game closed and started again. The store passes
// itself over for that visit only: nothing of it is left set, and a later purchase's reveal, in a store
// opened as any other, ends back in that store.
TEST_F(PackReveal, AStoreOpenedForWhatThePlayerLacksLeavesNothingForTheNextVisitByEveryWayOut) {
    enum class Way { Unbought, Home, DeepLink, Failure, SummaryBack, Restart };
    const std::vector<std::pair<Way, std::string>> ways{
        {Way::Unbought, "the store left unbought"},
        {Way::Home, "the store left by the top bar's home button"},
        {Way::DeepLink, "the store left by a link to the heroes"},
        {Way::Failure, "a purchase in the store that fails"},
        {Way::SummaryBack, "the reveal's summary left by the back key"},
        {Way::Restart, "the game closed and started again"},
    };
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        if (IsLaunched()) {
            Quit();
        }
        StartAsCollector([](Sandbox::World& world) { Sandbox::SetCount(world, Sample::GEMS, 0); });
        OpenTheStore(PACKS_TAB);
        const Engine::Ref<StoreItemBuyButtons> buttons =
            TheStoresTileOf(Sandbox::VETERAN_CHEST_ID)->BuyButtons();
        ASSERT_EQ(buttons->GetIngameCurrencyCostItemId(), Sample::GEMS);
        Tap(buttons->ActiveButton());
        if (!View("DialogView")) {
            Tap(buttons->ActiveButton());
        }
        WaitForView("DialogView");
        TapText(Localize("INSUFFICIENT_CURRENCY_GO_TO_STORE"));
        WaitUntilGone("DialogView");
        WaitForView("StoreView");
        Settle();
        switch (way) {
            case Way::Unbought:
                break;
            case Way::Home:
                Tap("HudView.HomeButton");
                WaitForState<HomeGameState>();
                break;
            case Way::DeepLink:
                Dispatch(DDeepLinkUriAction{"taviolo://deeplink/UnitInventory"});
                WaitUntil([this] { return !IsIn<StoreGameState>(); }, "the link to be followed");
                break;
            case Way::Failure:
                Server().Inject("buy_store_item", Fault::Fail(Serverproto::BadRequest));
                ExpectError("buy store item (iap) failed");
                Tap(TheStoresTileOf(GEM_POUCH)->BuyButtons()->ActiveButton());
                Settle();
                ASSERT_FALSE(View("PackOpeningView")) << "the purchase failed";
                break;
            case Way::SummaryBack:
                // The gems' tab opens alone: its first pack of gems.
                BuyInTheStore(GEM_POUCH);
                TurnToTheSummary();
                PressBack();
                WaitUntil([this] { return !IsIn<PackOpeningGameState>() && !View("PackOpeningView"); },
                          "the reveal to give way");
                break;
            case Way::Restart:
                Restart();
                break;
        }
        Settle();
        EXPECT_FALSE(*StoreNavigation::s_SkipStoreAfterNextPurchaseCompletion);
        while (!IsIn<HomeGameState>()) {
            PressBack();
            Settle();
        }
        OpenTheStore(PACKS_TAB);
        // Each is sold three times a day.
        BuyInTheStore(way < Way::Failure ? Sandbox::AD_CHEST_ID : Sandbox::EXPLORERS_TROVE_ID);
        LeaveTheReveal();
        EXPECT_TRUE(IsIn<StoreGameState>()) << DescribeScreen();
        EXPECT_TRUE(View("StoreView"));
    }
}

// The pack is sold out elsewhere between the summary and the tap that buys it again: the store refuses it,
// and the player stands in the store with nothing more granted and nothing in the way of their taps.
TEST_F(PackReveal, ABuyAgainThatTheServerRefusesLeavesThePlayerInTheStoreWithNothingMore) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::AD_CHEST_ID);
    TurnToTheSummary();
    const int64_t gemsBefore = Count(Sample::GEMS);
    Server().Inject("buy_store_item", Fault::Fail(Serverproto::BadRequest));
    ExpectError("buy store item failed, code: ");
    Tap(BUY_AGAIN_VIDEO);
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    EXPECT_FALSE(View("PackOpeningView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Count(Sample::GEMS), gemsBefore);
}

// The trove fills with each opening: its tile counts them, its summary offers no second purchase, and the
// third's summary says that it is full for the day; its tile then takes no tap.
TEST_F(PackReveal, TheTroveFillsWithEachOpeningAndOnceFullSaysSoAndIsSoldNoMore) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    for (uint64_t opened = 1; opened <= Sandbox::EXPLORERS_TROVE_A_DAY; ++opened) {
        SCOPED_TRACE(opened);
        BuyInTheStore(Sandbox::EXPLORERS_TROVE_ID);
        TurnToTheSummary();
        EXPECT_FALSE(IsShowing("PackOpeningView.BuyAgainContainer"));
        const bool full = opened == Sandbox::EXPLORERS_TROVE_A_DAY;
        ASSERT_EQ(IsShowing("PackOpeningView.ProgressiveChestDescription"), full) << DescribeScreen();
        if (full) {
            EXPECT_EQ(Text("PackOpeningView.ProgressiveChestDescription"),
                      Localize("STORE_CHEST_EXPLORERS_TROVE_DESC"));
        }
        Tap("PackOpeningView.ContinueButton");
        WaitForView("StoreView");
        WaitUntilGone("PackOpeningView");
        Settle();
        const Engine::Ref<StoreItemWidget> tile = TheStoresTileOf(Sandbox::EXPLORERS_TROVE_ID);
        ASSERT_TRUE(tile);
        EXPECT_EQ(PartOf<TextGraphic>(tile, "_chestProgressBarLabel")->PlainText(),
                  std::to_string(opened) + " / " + std::to_string(Sandbox::EXPLORERS_TROVE_A_DAY));
    }
    Server().ClearCalls();
    const Engine::Ref<StoreItemWidget> tile = TheStoresTileOf(Sandbox::EXPLORERS_TROVE_ID);
    // The ghosted tile takes no tap: a press where its button stands buys nothing.
    User().TapAt(OnScreen(tile->BuyButtons()->ActiveButton()).Center());
    Settle();
    EXPECT_EQ(Calls("buy_store_item"), 0);
    EXPECT_FALSE(View("PackOpeningView"));
}

// The banner's boost raises Brindle a level: its details show him as the purchase will leave him, and the
// An offer that raises units shows them raised on its details' units page, and its reveal shows them so
// before its cards, as the player then has them: the banner's Brindle a level up, the hero chest's Brindle
// and Tolla five levels up. Continue passes them to the cards, which no longer show them.
TEST_F(PackReveal, AnOffersBoostShowsItsUnitsRaisedInItsDetailsAndBeforeItsCards) {
    struct Boost {
        uint64_t Offer;
        std::vector<uint64_t> Units;
        uint64_t Levels;
        std::vector<int> Groups;
    };
    const std::vector<Boost> boosts{{Sandbox::BRINDLES_BANNER_ID, {Sample::BRINDLE}, 1, {2}},
                                    {Sandbox::HERO_CHEST_ID, {Sample::BRINDLE, Sample::TOLLA}, 5, {5, 2}}};
    StartAsCollector([](Sandbox::World& world) {
        // High enough that neither boost reaches the highest level a unit may stand at.
        world.Player().set_level(BOOSTS_LEVEL);
        serverproto::InventoryDelta delta;
        Sandbox::Grant(world, &delta, world.GemsId(), ENOUGH_GEMS);
    });
    OpenTheStore(PACKS_TAB);
    for (const Boost& boost : boosts) {
        SCOPED_TRACE(testing::Message() << "offer " << boost.Offer);
        const auto levelOf = [this](uint64_t unit) {
            const auto owned = Get<PlayerDomainController>()->GetUnit(unit);
            return owned ? owned->level() : 0;
        };
        std::vector<std::string> raised;
        std::vector<uint64_t> levels;
        for (const uint64_t unit : boost.Units) {
            levels.push_back(levelOf(unit) + boost.Levels);
            raised.push_back(std::to_string(levels.back()));
        }
        Tap(PartOf<Button>(TheStoresTileOf(boost.Offer), "_detailsButton"));
        WaitForView("StoreItemDetailsView");
        Settle();
        Tap("StoreItemDetailsView.RightNavMoreRewards");
        Settle();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.UnitUpgradesContainer")) << DescribeScreen();
        EXPECT_THAT(Texts("StoreItemDetailsView.UnitUpgradesContainer"), IsSupersetOf(raised));
        PressBack();
        WaitUntilGone("StoreItemDetailsView");
        Settle();
        BuyInTheStore(boost.Offer);
        WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the units raised");
        EXPECT_TRUE(IsShowing("PackOpeningView.AllUnitsUpgradedScrollRect"));
        EXPECT_THAT(Texts("PackOpeningView.AllUnitsUpgradedScrollRect"), IsSupersetOf(raised));
        // The cards of the heroes raised say what they are: they come before any card of the grant's own.
        EXPECT_TRUE(IsShowing("PackOpeningView.UnitsUpgradedTitle"));
        EXPECT_EQ(Text("PackOpeningView.UnitsUpgradedTitle"), Localize("PACK_OPENING_UNITS_UPGRADED_TITLE"));
        Wait(1.0f);
        PhotographAtEveryShape("pack_units_raised_" + std::to_string(boost.Offer));
        EXPECT_FALSE(IsShowing("PackOpeningView.FastFowardButton"));
        EXPECT_FALSE(
            std::ranges::any_of(View<PackOpeningView>()->Cards(), &PackOpeningCardWidget::CardButtonReady));
        for (size_t unit = 0; unit < boost.Units.size(); ++unit) {
            EXPECT_EQ(levelOf(boost.Units[unit]), levels[unit]);
        }
        Tap("PackOpeningView.ContinueButton");
        EXPECT_THAT(TurnEveryCard(), ElementsAreArray(boost.Groups));
        EXPECT_FALSE(IsShowing("PackOpeningView.AllUnitsUpgradedScrollRect"));
        EXPECT_FALSE(IsShowing("PackOpeningView.UnitsUpgradedTitle"));
        OpenThePackAndGoBackToTheStore();
    }
}

// A hyperdrive's surge says what it drove on, line by line, before its cards: the festival's stage and the
// rewards multiplied. The lines show once: the cards and the summary follow without them.
TEST_F(PackReveal, AHyperdrivesBoostsAreShownOnceBeforeItsCards) {
    StartAsCollector();
    OpenTheStore();
    ChooseTheStoreTabOf(HYPERDRIVE_TAB);
    BuyInTheStore(EMBER_SURGE);
    WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the boosts' lines");
    EXPECT_TRUE(IsShowing("PackOpeningView.HyperDriveRewards"));
    EXPECT_THAT(Texts("PackOpeningView.HyperDriveRewardsScrollRect"),
                IsSupersetOf({"Trial of Embers: +300, stage 1 reached", "Rewards x1.5 for 3 days"}));
    Tap("PackOpeningView.ContinueButton");
    EXPECT_THAT(TurnEveryCard(), ElementsAre(2));
    EXPECT_FALSE(IsShowing("PackOpeningView.HyperDriveRewards"));
    EXPECT_FALSE(Get<PlayerDomainController>()->HyperdriveProgressionInfo());
}

// A window that changes shape while the cards are dealt, each change in the middle of a card's flight, leaves
// every card on its place of the arc: the two of the day's supply stand side by side, level, clear of each
// other, either side of the screen's middle.
TEST_F(PackReveal, CardsDealtWhileTheWindowChangesShapeLandOnTheirPlaces) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    const Engine::Ref<StoreItemBuyButtons> buttons = TheStoresTileOf(DAILY_SUPPLY)->BuyButtons();
    // Gold asks for a second tap, to confirm; the shapes change from the first frame of the deal on.
    Tap(buttons->ActiveButton());
    Tap(buttons->ActiveButton());
    Engine::Ref<PackOpeningView> view;
    WaitUntil(
        [&] {
            view = View<PackOpeningView>();
            return view && std::ranges::any_of(view->Cards(), &PackOpeningCardWidget::IsDealing);
        },
        "the deal");
    const auto dealt = [&] {
        return std::ranges::all_of(view->Cards(), &PackOpeningCardWidget::CardButtonReady);
    };
    int changedWhileDealing = 0;
    AtEveryShape(
        [&](const std::string&) {
            changedWhileDealing += dealt() ? 0 : 1;
            Wait(DEAL_STEP_S);
        },
        SHAPE_HEIGHT);
    WaitUntil(dealt, "the cards to be dealt");
    ASSERT_GE(changedWhileDealing, 2) << "the window changed shape after the deal";
    ASSERT_EQ(view->Cards().size(), 2U);
    const Rect left = view->Cards()[0]->CardButton()->GetRectTransform()->ScreenBounds();
    const Rect right = view->Cards()[1]->CardButton()->GetRectTransform()->ScreenBounds();
    const float middle = static_cast<float>(Screen::Width()) * 0.5f;
    EXPECT_NEAR(left.y, right.y, 1.0f);
    EXPECT_NEAR(middle - left.Center().x, right.Center().x - middle, 1.0f);
    EXPECT_FALSE(left.Overlaps(right));
}

// Each moment of a reveal that takes a tap offers a way on, or does within the drivers' patience, as a
// summary whose Continue fades in: while the cards are dealt and turned, the skip leads on to the summary,
// whose Continue leaves.
TEST_F(PackReveal, EachMomentOfTheRevealThatTakesATapOffersAWayOn) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    const Engine::Ref<StoreItemBuyButtons> buttons = TheStoresTileOf(DAILY_SUPPLY)->BuyButtons();
    std::set<std::string> stranded;
    std::optional<TimeSpan> strandedSince;
    LookAfterEachFrame([&] {
        const std::string strands = IsIn<PackOpeningGameState>() && CanTapAnything()
                                        ? ScreenTour::WhatStrands(Get<ViewController>()->Views(), Reachable())
                                        : std::string{};
        if (strands.empty()) {
            strandedSince.reset();
            return;
        }
        const TimeSpan now = Clock::Elapsed();
        strandedSince = strandedSince.value_or(now);
        if (now - *strandedSince > TimeSpan::FromSeconds(WAY_ON_PATIENCE_S)) {
            stranded.insert(strands + ": " + DescribeScreen());
        }
    });
    // Gold asks for a second tap, to confirm.
    Tap(buttons->ActiveButton());
    Tap(buttons->ActiveButton());
    TurnToTheSummary();
    LookAfterEachFrame({});
    EXPECT_THAT(stranded, IsEmpty());
}

// A card dealt again with content that the game data does not know yet shows its count on the plain face, and
// nothing of what it showed before: neither the shards, nor the name and picture of another item.
TEST_F(PackReveal, ACardDealtAgainWithAnItemTheGameDataLacksShowsNothingOfTheCardBefore) {
    constexpr uint64_t UNKNOWN_ITEM = 987654323;
    constexpr int64_t COUNT = 3;
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(DAILY_SUPPLY);
    WaitForACardToTurn();
    const auto view = View<PackOpeningView>();
    for (const auto& card : view->Cards()) {
        Tap(card->CardButton());
    }
    WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the cards turned");
    // The day's supply deals shards on one card and training tonic on the other: each is dealt again. The
    // miss is logged.
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: " + std::to_string(UNKNOWN_ITEM));
    for (const auto& card : view->Cards()) {
        SCOPED_TRACE(testing::Message() << "a card of item " << card->ItemId());
        const auto item = NewMessage<Serverproto::InventoryItem>();
        item->set_id(UNKNOWN_ITEM);
        item->set_count(COUNT);
        card->ShowCard(item, card->GetTransform()->Position(), 0.0f, 0.0f);
        WaitUntil([&] { return card->CardButtonReady(); }, "the card dealt");
        Tap(card->CardButton());
        WaitUntil([&] { return card->IsRevealed() && !card->IsPlayingReveal(); }, "the card turned");
        const Engine::Ref<Transform> face = card->GetTransform();
        const auto textOf = [&](std::string_view part) {
            return face->FindDescendant(part)->GetSceneObject()->GetComponent<TextGraphic>()->Text();
        };
        EXPECT_FALSE(face->FindDescendant("_shardRoot")->GetSceneObject()->IsActiveSelf());
        EXPECT_TRUE(face->FindDescendant("_itemRoot")->GetSceneObject()->IsActiveSelf());
        EXPECT_EQ(textOf("_nameLabel"), "");
        EXPECT_EQ(textOf("_countLabel"), std::to_string(COUNT));
        EXPECT_FALSE(
            face->FindDescendant("_itemIcon")->GetSceneObject()->GetComponent<RawImage>()->GetTexture());
    }
}

// A card of a unit's shards dealt again with a skin that no unit wears logs the miss and shows no model: not
// the unit's of the card before.
TEST_F(PackReveal, ACardDealtAgainWithASkinNoUnitWearsShowsNoModelOfTheCardBefore) {
    constexpr uint64_t ORPHAN_SKIN = 2599;
    nlohmann::json sample = nlohmann::json::parse(SampleGamedataJson());
    const std::function<bool(nlohmann::json&)> addOrphan = [&](nlohmann::json& node) {
        if (node.is_array()) {
            for (const nlohmann::json& entry : node) {
                if (entry.is_object() && entry.contains("id") && entry["id"].is_number() &&
                    entry["id"].get<uint64_t>() == Sample::BRINDLE_WINTER_SKIN && entry.contains("type") &&
                    entry["type"] == "UnitSkin") {
                    nlohmann::json orphan = entry;
                    orphan["id"] = ORPHAN_SKIN;
                    node.push_back(orphan);
                    return true;
                }
            }
        }
        return (node.is_object() || node.is_array()) &&
               std::ranges::any_of(node, [&](nlohmann::json& child) { return addOrphan(child); });
    };
    ASSERT_TRUE(addOrphan(sample));
    Server().ServeOtherGamedata(CompileGamedata(sample.dump()));
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(DAILY_SUPPLY);
    WaitForACardToTurn();
    const auto view = View<PackOpeningView>();
    for (const auto& card : view->Cards()) {
        Tap(card->CardButton());
    }
    WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the cards turned");
    const auto modelsOf = [](const Engine::Ref<PackOpeningCardWidget>& card) {
        return Lists::Filter(
            Lists::ToVector(card->GetTransform()->FindDescendant("_3dRoot")->Children()),
            [](const auto& child) { return child->GetSceneObject()->IsActiveInHierarchy(); });
    };
    const auto shards =
        std::ranges::find_if(view->Cards(), [&](const auto& card) { return !modelsOf(card).empty(); });
    ASSERT_NE(shards, view->Cards().end()) << "no card shows a unit's model";
    const auto card = *shards;

    ExpectError("Failed to find unit associated with skin item id " + std::to_string(ORPHAN_SKIN));
    const auto item = NewMessage<Serverproto::InventoryItem>();
    item->set_id(ORPHAN_SKIN);
    item->set_count(1);
    card->ShowCard(item, card->GetTransform()->Position(), 0.0f, 0.0f);
    WaitUntil([&] { return card->CardButtonReady(); }, "the card dealt");
    Tap(card->CardButton());
    WaitUntil([&] { return card->IsRevealed() && !card->IsPlayingReveal(); }, "the card turned");
    EXPECT_TRUE(card->GetTransform()->FindDescendant("_shardRoot")->GetSceneObject()->IsActiveSelf());
    EXPECT_THAT(modelsOf(card), testing::IsEmpty());
}

// A grant of content that the game data does not know yet has its tile in the summary all the same: an empty
// one, with its count, beside the tiles of what the game knows.
TEST_F(PackReveal, AGrantTheGameDataLacksHasAnEmptyTileWithItsCountInTheSummary) {
    constexpr uint64_t UNKNOWN_ITEM = 987654324;
    constexpr int64_t COUNT = 3;
    Server().Override<serverproto::BuyStoreItemRequest, serverproto::BuyStoreItemResponse>(
        "buy_store_item", [&](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "buy_store_item", request, response);
            serverproto::InventoryItem& unknown = *response.mutable_inventory_delta()->add_items();
            unknown.set_id(UNKNOWN_ITEM);
            unknown.set_count(COUNT);
        });
    AllowErrors();
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(DAILY_SUPPLY);
    TurnToTheSummary();
    const auto tiles = FindAll<InventoryItemListItem>("PackOpeningView.AllPackItemsScrollRect");
    // The day's supply's tonic and shards, and the unknown grant after them.
    const auto unknown = std::ranges::find(tiles, 2, &InventoryItemListItem::ListItemDataIndex);
    ASSERT_NE(unknown, tiles.end()) << DescribeScreen();
    const Engine::Ref<Transform> tile = (*unknown)->GetTransform();
    EXPECT_EQ(tile->FindDescendant("Count")->GetSceneObject()->GetComponent<TextGraphic>()->Text(),
              std::to_string(COUNT));
    EXPECT_EQ((*unknown)->ItemId(), 0U) << "the tile shows another item";
}

// The champion's track is bought in the store, where its offer leads: its reveal returns to the store's daily
// rewards on the track, whose first reward can then be claimed; the track is then no more on offer.
TEST_F(PackReveal, TheChampionsTrackIsBoughtWhereItsOfferLeadsAndItsFirstRewardClaimed) {
    SetLevel(30);
    Give(Sample::GEMS, 1000);
    StartAtHome();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Tap("InboxView.DailyLoginButton");
    WaitForView("DailyLoginAndRewardTabView");
    Settle();
    TapText(Localize("DAILY_REWARD_CHAMPION_TAB"));
    WaitUntil([this] { return IsShowing("DailyRewardGridView.BuyButton"); }, "the champion's offer");
    Tap("DailyRewardGridView.BuyButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    ASSERT_TRUE(TheStoresTileOf(CHAMPION_TRACK_OFFER)) << "the offer the track leads to\n"
                                                       << DescribeScreen();
    const int64_t gems = Count(Sample::GEMS);
    BuyInTheStore(CHAMPION_TRACK_OFFER);
    EXPECT_EQ(Count(Sample::GEMS), gems - CHAMPION_TRACK_GEMS + CHAMPION_TRACK_BONUS_GEMS);
    // A pack of one sure count on the gems' shelf turns its card by itself; Continue shows the summary, and
    // then leaves it.
    WaitUntil([this] { return IsShowing("PackOpeningView.ContinueButton"); }, "the card turned");
    Tap("PackOpeningView.ContinueButton");
    WaitUntil([this] { return View<PackOpeningView>()->AllPackItemsShown(); }, "the summary");
    Wait(SUMMARY_SETTLES_S);
    Tap("PackOpeningView.ContinueButton");
    WaitForState<StoreGameState>();
    WaitForView("DailyRewardGridView");
    Settle();
    ASSERT_TRUE(IsShowing("DailyRewardGridView.ClaimButton")) << DescribeScreen();
    EXPECT_FALSE(IsShowing("DailyRewardGridView.BuyButton"));
    Server().ClearCalls();
    Tap("DailyRewardGridView.ClaimButton");
    WaitUntil([&] { return Calls("claim_daily_reward") == 1u; }, "the claim");
    Settle();
    EXPECT_EQ(Count(Sample::GEMS),
              gems - CHAMPION_TRACK_GEMS + CHAMPION_TRACK_BONUS_GEMS + CHAMPION_FIRST_DAY_GEMS);

    // The store that the popup closes onto sells the track no more.
    PressBack();
    WaitUntilGone("DailyLoginAndRewardTabView");
    // The top bar's gems lead to the gems' shelf.
    TapTheTopBarsItem(Sample::GEMS);
    WaitUntil([this] { return View<StoreView>()->ShownTab()->Tab->id() == GEMS_TAB; }, "the gems' shelf");
    Settle();
    EXPECT_FALSE(TheStoresTileOf(CHAMPION_TRACK_OFFER)) << "a track bought is sold no more";
}

}  // namespace
}  // namespace Taviolo
