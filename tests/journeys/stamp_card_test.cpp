// The stamp card of the store: the stamps a purchase earns, the card's rewards, and a card that runs out.

#include "sandbox/store/stamp_card.h"
#include "engine/core/clock.h"
#include "engine/ui/selectable.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/store/store_catalogue.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "store/stamps/stamp_slot_widget.h"
#include "support/collection_ways.h"
#include "support/journey.h"
#include "support/kept_gains.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;

class StampCard : public Journey {
protected:
    /// The card of the sample game data, made to run out `secondsLeft` from now; every later card the
    /// server hands out runs for a day.
    void StartWithATimedCard(int64_t secondsLeft) {
        SetLevel(3);
        Server().Override<serverproto::StampStatuRequest, serverproto::StampStatusResponse>(
            "stamp_status", [this, secondsLeft](Sandbox::World& world, const serverproto::StampStatuRequest&,
                                                serverproto::StampStatusResponse& response) {
                const int64_t now = Clock::UtcNow().ToUnixSeconds();
                serverproto::BasicStampProgressInfo& card = Sandbox::StampCardOf(world);
                card.set_end_time(
                    static_cast<uint64_t>(now + (_cardsHandedOut++ == 0 ? secondsLeft : DAY_S)));
                *response.mutable_stamp_progress() = card;
            });
        StartAtHome();
        Get<GamedataDomainController>()->SetGamedata(
            SampleGamedataWith("{stamp_set: [{id: 33001, set_expiry_type: \"OnTimerExpiry\"}]}"));
    }
    void OpenTheStore() {
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StampsView");
    }
    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }

    static constexpr int64_t DAY_S = 24 * 60 * 60;
    /// The card's chest, which the store also sells.
    static constexpr uint64_t HERO_CHEST = 31010;
    static constexpr int64_t HERO_CHEST_GOLD = 5000;
    int _cardsHandedOut = 0;
};

TEST_F(StampCard, ACardThatRunsOutWhileItsStampsPlayIsReplacedOnce) {
    StartWithATimedCard(60 * 60);
    OpenTheStore();
    Server().ClearCalls();
    // The card runs out while its sequence still plays: the next card is asked for once it has finished.
    Skip(TimeSpan::FromSeconds(2 * 60 * 60));
    Wait(4.0f);
    Settle();
    EXPECT_EQ(Calls("stamp_status"), 1);
    EXPECT_TRUE(IsShowing("StampsView"));
    EXPECT_TRUE(IsShowing("StampsView.TimerRoot"));
}

TEST_F(StampCard, TheCardsChestIsBoughtFromItsDetails) {
    SetLevel(3);
    Give(Sample::GOLD, 20000);
    StartAtHome();
    OpenTheStore();
    Settle();
    Tap("StampsView.MainRewardInfoButton");
    WaitForView("StoreItemDetailsView");
    Settle();
    Server().ClearCalls();
    const int64_t goldBefore = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
    // Gold asks for a second tap, to confirm.
    Tap("StoreItemDetailsView.BuyButtons._buyWithIngameCurrencyButton");
    Tap("StoreItemDetailsView.BuyButtons._buyWithIngameCurrencyButton");
    WaitForView("PackOpeningView");
    EXPECT_EQ(Server().LastRequest<serverproto::BuyStoreItemRequest>("buy_store_item").store_item_id(),
              HERO_CHEST);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), goldBefore - HERO_CHEST_GOLD);
}

// Only a slot with a reward of its own takes a tap, and it opens that reward's details; the others are only
// shown, and a tap on them is no tap at all.
TEST_F(StampCard, OnlyASlotWithARewardOfItsOwnTakesATapAndOpensItsDetails) {
    SetLevel(3);
    StartAtHome();
    OpenTheStore();
    // The card plays, and folds away; the slide opens it again.
    Wait(4.0f);
    Tap("StampsView.StampSlideButton");
    Wait(1.0f);
    const auto slots = FindAll<StampSlotWidget>("StampsView.SlotsRoot");
    ASSERT_EQ(slots.size(), 6U);
    Engine::Ref<StampSlotWidget> rewarding;
    for (const Engine::Ref<StampSlotWidget>& slot : slots) {
        const auto button = slot->GetSceneObject()->GetComponent<Selectable>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->IsEnabled(), slot->RewardId() != 0) << slot->RewardId();
        if (slot->RewardId() != 0) {
            rewarding = slot;
        }
    }
    ASSERT_TRUE(rewarding);
    Server().ClearCalls();
    Tap(rewarding);
    WaitForView("StoreItemDetailsView");
    EXPECT_EQ(Server().LastRequest<serverproto::StoreItemInfoRequest>("store_item_info").store_item_id(),
              rewarding->RewardId());
}

// A card whose slots are worth counts near the top of 32 bits tallies them whole: the sum of the stamped
// slots neither overflows nor wraps the card's total, nor is it rounded on its way to the label.
TEST_F(StampCard, ACardOfLargeTokenCountsTalliesThemWhole) {
    struct Case {
        const char* slots;
        int stamped;
        const char* shown;
    };
    const Case cases[] = {
        {"{cumulative_reward_tokens: 2000000000}, {cumulative_reward_tokens: 2000000000}, "
         "{cumulative_reward_tokens: 2000000000}, {}, {}, {}",
         2, "4 B / 6 B"},
        {"{cumulative_reward_tokens: 3999999999}, {cumulative_reward_tokens: 1}, {}, {}, {}, {}", 1,
         "3.99 B / 4 B"},
        {"{cumulative_reward_tokens: 4294967295}, {cumulative_reward_tokens: 4294967295}, "
         "{cumulative_reward_tokens: 4294967295}, {}, {}, {}",
         3, "12.88 B / 12.88 B"},
    };
    SetLevel(3);
    bool started = false;
    for (const Case& card : cases) {
        Server().Edit([&card](Sandbox::World& world) {
            serverproto::BasicStampProgressInfo& progress = Sandbox::StampCardOf(world);
            for (int slot = 0; slot < progress.stamped_slots_size(); ++slot) {
                progress.set_stamped_slots(
                    slot, slot < card.stamped ? serverproto::STAMPTYPE_GOLD : serverproto::STAMPTYPE_INVALID);
            }
        });
        // Home asks for the card each time it shows.
        if (started) {
            Tap("HudView.HomeButton");
            WaitForHome();
        } else {
            StartAtHome();
            started = true;
        }
        const std::string set =
            std::string("{stamp_set: [{id: 33001, state: \"Enabled\", cumulative_reward: 42, ") +
            "reward: {asset: \"store_art/hero_chest\", stamp_reward: 31010}, slots: [" + card.slots + "]}]}";
        Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(set));
        OpenTheStore();
        Wait(4.0f);
        Settle();
        EXPECT_EQ(Text("StampsView.CummulativeRewardTally"), card.shown) << card.slots;
    }
}

/// A collector's stamp cards as the server hands them out: the first, which waits until it is full, then
/// weekly ones that run out.
class WeeklyStampCard : public CollectionWays {
protected:
    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
    static constexpr int PACKS_TAB = 1;
    static constexpr int64_t WEEK_S = 7 * 24 * 60 * 60;
    /// Long enough for a card's stamps and rewards to play.
    static constexpr float STAMPS_PLAY_S = 8.0f;
};

// Once the first card is full, the next is a weekly one: it shows how long it has left.
TEST_F(WeeklyStampCard, AFullFirstCardIsFollowedByAWeeklyOneThatCountsDown) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    FillTheFirstStampCard();
    WaitUntil([this] { return IsShowing("StampsView.TimerRoot"); }, "the weekly card");
    EXPECT_THAT(Text("StampsView.TimerLabel"), StartsWith("6d"));
    uint64_t card = 0;
    Server().Edit([&card](Sandbox::World& world) { card = Sandbox::StampCardOf(world).set_id(); });
    EXPECT_EQ(card, Sandbox::WEEKLY_STAMP_CARD_ID);
}

// The week runs out before the card is full: the store asks for the next card once, and shows a fresh week.
TEST_F(WeeklyStampCard, AWeeklyCardThatRunsOutIsReplacedByAFreshWeek) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    FillTheFirstStampCard();
    WaitUntil([this] { return IsShowing("StampsView.TimerRoot"); }, "the weekly card");
    Settle();
    Server().ClearCalls();
    Skip(TimeSpan::FromSeconds(static_cast<double>(WEEK_S)));
    WaitUntil([&] { return Calls("stamp_status") == 1; }, "the next card");
    Wait(4.0f);
    Settle();
    EXPECT_EQ(Calls("stamp_status"), 1);
    ASSERT_TRUE(IsShowing("StampsView.TimerRoot"));
    EXPECT_THAT(Text("StampsView.TimerLabel"), StartsWith("6d"));
}

// The day turns while the store is open, and the chest bought then leaves for its reveal by way of a fresh
// read of the player's record, which holds what the chest's stamps earned already. The card that plays them
// once the reveal returns to the store counts them once.
TEST_F(WeeklyStampCard, StampsOfAChestBoughtAfterTheDaysTurnAreCountedOnce) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    Skip(TimeSpan::FromHours(24));
    WaitUntil([&] { return !IsShowing("LoadingScrimView"); }, "the shelves to settle");
    Settle();
    ChooseTheStoreTab(PACKS_TAB);
    Server().ClearCalls();
    BuyInTheStore(Sandbox::HERO_CHEST_ID);
    OpenThePackAndGoBackToTheStore();
    Wait(STAMPS_PLAY_S);
    Settle();
    ASSERT_GE(Calls("player"), 1u) << "the record read on the way to the reveal";
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), Get<PlayerDomainController>()->Record()), IsEmpty());
}

// The chest's reveal is left for where one of its items is found, and from there for home: the store, whose
// card hands out what the chest's stamps earned as it plays them, never shows again. The client counts them
// all the same, and once only when the store shows the card after all.
TEST_F(WeeklyStampCard, StampsOfAChestWhoseRevealLeadsElsewhereAreCountedOnce) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::HERO_CHEST_ID);
    TurnEveryCard();
    // What a grant became of what the player had already says so over the summary, first.
    Wait(0.5f);
    if (View("ItemConversionPopupView")) {
        PressBack();
        WaitUntilGone("ItemConversionPopupView");
    }
    Tap("PackOpeningView.AllPackItemsScrollRect/PackOpeningInventoryItemListItem[0]");
    WaitForView("InventoryItemDetailsView");
    Tap("InventoryItemDetailsView.FindButton");
    WaitForView("ItemFindView");
    Settle();
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), Get<PlayerDomainController>()->Record()), IsEmpty())
        << "on the way";
    // Back from the finder is the store, whose card plays the chest's stamps.
    PressBack();
    WaitForView("StampsView");
    Wait(STAMPS_PLAY_S);
    Settle();
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), Get<PlayerDomainController>()->Record()), IsEmpty())
        << "back in the store";
}

// The chest's reveal offers the free chest of a video, which the store buys before the chest's stamps have
// played: they play once the store shows again after the free chest's reveal, and count once.
TEST_F(WeeklyStampCard, StampsOfAChestWhoseRevealBuysTheFreeChestAreCountedOnce) {
    StartAsCollector();
    OpenTheStore(PACKS_TAB);
    BuyInTheStore(Sandbox::HERO_CHEST_ID);
    TurnEveryCard();
    // The free chest slides in once the summary has shown its rows.
    Wait(4.0f);
    if (View("ItemConversionPopupView")) {
        PressBack();
        WaitUntilGone("ItemConversionPopupView");
    }
    ASSERT_TRUE(IsShowing("PackOpeningView.OpenAdChestButton._videoAdButton")) << DescribeScreen();
    Tap("PackOpeningView.OpenAdChestButton._videoAdButton");
    WaitUntil([&] { return Calls("buy_store_item") >= 1 && IsIn<PackOpeningGameState>(); },
              "the free chest's reveal");
    WaitForView("PackOpeningView");
    OpenThePackAndGoBackToTheStore();
    Wait(STAMPS_PLAY_S);
    Settle();
    EXPECT_THAT(KeptGains::ShownNotHeld(Server(), Get<PlayerDomainController>()->Record()), IsEmpty());
}

}  // namespace
}  // namespace Taviolo
