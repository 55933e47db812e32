// The energy refill popup of the top bar: a refill bought with gems, the two videos, and what is refused.

#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "framework/controls/cost_button.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_actions.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr int LEVEL = 10;
/// What one refill grants, and its first price in gems, as the sample energy has them.
constexpr int64_t REFILL = 120;
constexpr int64_t FIRST_PRICE = 50;
constexpr int64_t VIDEO_ENERGY = 20;

class EnergyRefresh : public Journey {
protected:
    void SetUp() override {
        SetLevel(LEVEL);
        Give(Sample::GEMS, 500);
        Server().Edit([](Sandbox::World& world) {
            Sandbox::Unlock(world, Gamedata::LockableFeature::AdRewardedEnergy);
            Sandbox::Unlock(world, Gamedata::LockableFeature::BonusGenerateEnergy);
        });
    }

    /// Home, and a tap on the top bar's energy.
    void OpenFromTheTopBar() {
        StartAtHome();
        Dispatch(DHudShowAction{DHudConfig::Default()});
        Settle();
        const auto slot = Lists::FindOrDefault(FindAll<HudItemComponent>("HudView"), [](const auto& each) {
            return each->ItemContentId() == Sample::PVE_ENERGY;
        });
        ASSERT_TRUE(slot);
        Tap(slot);
        WaitForView("EnergyRefreshView");
    }

    static constexpr int64_t LOW_ENERGY = 10;
    /// The sample's price of the day's third refill.
    static constexpr int64_t THIRD_PRICE = 100;

    void TapTheTopBarsEnergy() {
        const auto slot = Lists::FindOrDefault(FindAll<HudItemComponent>("HudView"), [](const auto& each) {
            return each->ItemContentId() == Sample::PVE_ENERGY;
        });
        ASSERT_TRUE(slot);
        Tap(slot);
        WaitForView("EnergyRefreshView");
        Settle();
    }

    /// Buys `refills` from the popup, which closes after each, and opens it again.
    void BuyRefillsAndReopen(int refills) {
        for (int refill = 0; refill < refills; ++refill) {
            Tap("EnergyRefreshView.PurchaseButton");
            WaitUntilGone("EnergyRefreshView");
            Settle();
            TapTheTopBarsEnergy();
        }
    }

    int64_t ShownPrice() {
        const auto price = Cast<CostButton>(Find("EnergyRefreshView.PurchaseButton"));
        return price ? static_cast<int64_t>(price->CostAmount) : -1;
    }

    void PassTheDaysEnd() {
        const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
        Skip(TimeSpan::FromSeconds(static_cast<double>(dayEnd - Clock::UtcNow().ToUnixSeconds() + 60)));
    }

    int64_t PassABonusIn(int steps);

    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }
    size_t CallsOf(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
    bool ScrimShows() { return IsShowing("LoadingScrimView"); }
};

// An energy whose refills the game data does not tell has no popup to open: its count on the top bar says so
// when tapped, rather than take the tap and show nothing.
TEST_F(EnergyRefresh, AnEnergyWithoutItsRefillsSaysItIsNotAvailable) {
    StartAtHome();
    Get<GamedataDomainController>()->SetGamedata(
        SampleGamedataWith(R"({energy_constants: [{id: 150, inventory_item: 987654321987}]})"));
    ExpectError("Could not find Gamedata.EnergyConstants with ContentId: 50");
    ExpectError("Failed to initialize energy refresh controller. EnergyItemId: 50");
    Dispatch(DHudShowAction{DHudConfig::Default()});
    Settle();
    const auto slot = Lists::FindOrDefault(FindAll<HudItemComponent>("HudView"), [](const auto& each) {
        return each->ItemContentId() == Sample::PVE_ENERGY;
    });
    ASSERT_TRUE(slot);
    const auto alerts = Watch<DAlertTextAction>();
    Tap(slot);
    Wait(0.5f);
    ASSERT_EQ(alerts->All<DAlertTextAction>().size(), 1u);
    EXPECT_EQ(alerts->All<DAlertTextAction>()[0].Text, "This is not available right now.");
    EXPECT_FALSE(View("EnergyRefreshView"));
}

TEST_F(EnergyRefresh, ARefillIsBoughtWithGemsFromTheTopBar) {
    OpenFromTheTopBar();
    PhotographAtEveryShape("energy_refresh");
    EXPECT_THAT(Text("EnergyRefreshView.PurchasePromptLabel"), testing::HasSubstr(std::to_string(REFILL)));
    const int64_t energy = Count(Sample::PVE_ENERGY);
    const int64_t gems = Count(Sample::GEMS);

    Tap("EnergyRefreshView.PurchaseButton");
    WaitUntilGone("EnergyRefreshView");
    Settle();
    EXPECT_EQ(CallsOf("energy_refresh"), 1u);
    EXPECT_EQ(Count(Sample::PVE_ENERGY), energy + REFILL);
    EXPECT_EQ(Count(Sample::GEMS), gems - FIRST_PRICE);
    EXPECT_EQ(Get<PlayerDomainController>()
                  ->GetPlayerEnergyTracker(Sample::PVE_ENERGY)
                  ->daily_refreshes_purchased(),
              1u);
    EXPECT_FALSE(ScrimShows());
}

TEST_F(EnergyRefresh, ARefusedRefillLeavesThePopupOpenAndTheEnergyAsItWas) {
    OpenFromTheTopBar();
    const int64_t energy = Count(Sample::PVE_ENERGY);
    Server().Inject("energy_refresh", Sandbox::Fault::Fail(Serverproto::Error));
    Tap("EnergyRefreshView.PurchaseButton");
    Settle();
    EXPECT_EQ(CallsOf("energy_refresh"), 1u);
    EXPECT_TRUE(IsShowing("EnergyRefreshView"));
    EXPECT_EQ(Count(Sample::PVE_ENERGY), energy);
    EXPECT_FALSE(ScrimShows());
}

// A refill and then the hour's bonus, each with its answer lost: the server makes them and the record is read
// again. The refill's popup closes, as after its answer, and opened again it counts the refill bought; the
// bonus's stays open, as after its answer, tells of the bonus and offers no second one.
TEST_F(EnergyRefresh, ARefillAndABonusWhoseAnswersAreLostShowAsTheServerMadeThem) {
    HoldTheGainsToWhatIsKept();
    OpenFromTheTopBar();
    const int64_t energy = Count(Sample::PVE_ENERGY);
    const int64_t gems = Count(Sample::GEMS);
    LoseTheAnswer({.Call = "energy_refresh"}, [this] { Tap("EnergyRefreshView.PurchaseButton"); });
    EXPECT_EQ(Count(Sample::PVE_ENERGY), energy + REFILL);
    EXPECT_EQ(Count(Sample::GEMS), gems - FIRST_PRICE);
    WaitUntilGone("EnergyRefreshView");
    EXPECT_EQ(Get<PlayerDomainController>()
                  ->GetPlayerEnergyTracker(Sample::PVE_ENERGY)
                  ->daily_refreshes_purchased(),
              1u);
    TapTheTopBarsEnergy();

    ExpectError("Failed bonus energy generate for energy");
    LoseTheAnswer({.Call = "generate_bonus_energy"},
                  [this] { Tap("EnergyRefreshView.BonusGenerateButton"); });
    EXPECT_FALSE(Shows(Localize("REWARDED_INTERSTITIAL_SERVER_VALIDATION_ERROR")))
        << "the player is told that a reward the server granted went unconfirmed";
    // The hour began as the server took the call, the minute that the client waited for its answer ago.
    WaitForView("AdRewardView");
    EXPECT_TRUE(Shows("for 59 minutes")) << DescribeScreen();
    Tap("AdRewardView.CloseHandlers[0]");
    WaitUntilGone("AdRewardView");
    ASSERT_TRUE(IsShowing("EnergyRefreshView")) << "a video's reward leaves the popup open";
    EXPECT_FALSE(IsShowing("EnergyRefreshView.BonusGenerateButton")) << "the bonus runs";
    EXPECT_THAT(Text("EnergyRefreshView.EnergyGenerateLabel"), testing::HasSubstr("bonus"));
    EXPECT_EQ(CallsOf("generate_bonus_energy"), 1u);
}

TEST_F(EnergyRefresh, AVideoGrantsEnergyAndAnotherRaisesTheRefillForTheWholeHour) {
    OpenFromTheTopBar();
    const int64_t energy = Count(Sample::PVE_ENERGY);

    Tap("EnergyRefreshView.BonusButton");
    WaitForView("AdRewardView");
    EXPECT_FALSE(Plugins().Ads->CallsOf("show").empty());
    EXPECT_EQ(CallsOf("ad_rewarded_energy"), 1u);
    EXPECT_EQ(Count(Sample::PVE_ENERGY), energy + VIDEO_ENERGY);
    EXPECT_EQ(
        Get<PlayerDomainController>()->GetPlayerEnergyTracker(Sample::PVE_ENERGY)->daily_ad_reward_count(),
        1u);
    PhotographAtEveryShape("ad_reward_items");
    // A granted item's row opens that item's details, and closing them goes back to the reward.
    Tap("AdRewardView.RewardsScrollRect/InventoryItemListItem[0]");
    WaitForView("InventoryItemDetailsView");
    PressBack();
    WaitUntilGone("InventoryItemDetailsView");
    EXPECT_TRUE(IsShowing("AdRewardView"));
    Tap("AdRewardView.CloseHandlers[0]");
    WaitUntilGone("AdRewardView");

    // Twelve periods of five minutes: the text tells the whole hour, not the minutes past it.
    Tap("EnergyRefreshView.BonusGenerateButton");
    WaitForView("AdRewardView");
    EXPECT_EQ(CallsOf("generate_bonus_energy"), 1u);
    EXPECT_TRUE(Shows("for 60 minutes")) << DescribeScreen();
    PhotographAtEveryShape("ad_reward_text");
    Tap("AdRewardView.CloseHandlers[0]");
    WaitUntilGone("AdRewardView");

    // While the bonus runs it is not offered again, and the refill reads its bonus form.
    EXPECT_FALSE(IsShowing("EnergyRefreshView.BonusGenerateButton"));
    EXPECT_THAT(Text("EnergyRefreshView.EnergyGenerateLabel"), testing::HasSubstr("bonus"));
    EXPECT_FALSE(ScrimShows());
}

TEST_F(EnergyRefresh, TheVideosOfTheDayUsedUpAreRefusedWithAnAlert) {
    OpenFromTheTopBar();
    constexpr int VIDEOS_A_DAY = 3;
    for (int video = 0; video < VIDEOS_A_DAY; ++video) {
        Tap("EnergyRefreshView.BonusButton");
        WaitForView("AdRewardView");
        Tap("AdRewardView.CloseHandlers[0]");
        WaitUntilGone("AdRewardView");
    }
    EXPECT_EQ(CallsOf("ad_rewarded_energy"), 3u);
    const size_t shown = Plugins().Ads->CallsOf("show").size();
    const auto alerts = Watch<DAlertTextAction>();

    Tap("EnergyRefreshView.BonusButton");
    Settle();
    EXPECT_EQ(CallsOf("ad_rewarded_energy"), 3u);
    EXPECT_EQ(Plugins().Ads->CallsOf("show").size(), shown);
    ASSERT_FALSE(alerts->All<DAlertTextAction>().empty());
    EXPECT_EQ(alerts->All<DAlertTextAction>().back().Text, Localize("ENERGY_AD_REWARD_MAXED"));
    EXPECT_FALSE(ScrimShows());
}

// Refills bought up to the day's end: the next day's popup offers the day's first price again, as the server
// asks it, though the player has not left home meanwhile.
TEST_F(EnergyRefresh, ANewDayOffersTheFirstPriceAgainWithoutLeavingHome) {
    OpenFromTheTopBar();
    BuyRefillsAndReopen(2);
    EXPECT_EQ(ShownPrice(), THIRD_PRICE);
    PressBack();
    WaitUntilGone("EnergyRefreshView");

    PassTheDaysEnd();
    const int64_t gems = Count(Sample::GEMS);
    TapTheTopBarsEnergy();
    EXPECT_EQ(ShownPrice(), FIRST_PRICE) << "the price shown";
    Tap("EnergyRefreshView.PurchaseButton");
    WaitUntilGone("EnergyRefreshView");
    Settle();
    EXPECT_EQ(Count(Sample::GEMS), gems - FIRST_PRICE) << "the price taken";
}

// A day that ends while the popup is open: a tap soon after buys at the new day's price. The popup reads the
// new day within a second by itself; a tap that comes before that buys nothing and shows the new day's price,
// which the next tap buys.
TEST_F(EnergyRefresh, ADayThatEndsWhileThePopupIsOpenSellsAtTheNewPrice) {
    OpenFromTheTopBar();
    BuyRefillsAndReopen(2);
    PassTheDaysEnd();
    const int64_t gems = Count(Sample::GEMS);
    Tap("EnergyRefreshView.PurchaseButton");
    Settle();
    if (CallsOf("energy_refresh") == 2u) {
        EXPECT_TRUE(IsShowing("EnergyRefreshView"));
        EXPECT_FALSE(ScrimShows());
        EXPECT_EQ(ShownPrice(), FIRST_PRICE);
        Tap("EnergyRefreshView.PurchaseButton");
    }
    WaitUntilGone("EnergyRefreshView");
    Settle();
    EXPECT_EQ(CallsOf("energy_refresh"), 3u);
    EXPECT_EQ(Count(Sample::GEMS), gems - FIRST_PRICE);
}

// Left open over the day's end, the popup shows the new day's price without a tap.
TEST_F(EnergyRefresh, APopupLeftOpenOverTheDaysEndShowsTheNewPrice) {
    OpenFromTheTopBar();
    BuyRefillsAndReopen(2);
    ASSERT_EQ(ShownPrice(), THIRD_PRICE);
    PassTheDaysEnd();
    Wait(2);
    Settle();
    EXPECT_EQ(ShownPrice(), FIRST_PRICE);
    EXPECT_FALSE(ScrimShows());
    EXPECT_EQ(CallsOf("energy_refresh"), 2u);
}

// The record cannot be read when the day ends with the popup open: the popup stays usable with no scrim left
// up, and is not asked again every second; the next tap reads it again, and the one after buys at the new
// day's price.
TEST_F(EnergyRefresh, ANewDayThatCannotBeReadIsReadAgainByTheNextTap) {
    OpenFromTheTopBar();
    BuyRefillsAndReopen(2);
    const size_t reads = CallsOf("player");
    Server().Inject("player", Sandbox::Fault::Fail(Serverproto::Error));
    PassTheDaysEnd();
    Wait(3);
    Settle();
    EXPECT_EQ(CallsOf("player"), reads + 1) << "one read, not one a second";
    EXPECT_FALSE(ScrimShows());
    EXPECT_EQ(ShownPrice(), THIRD_PRICE) << "what it had";
    EXPECT_EQ(CallsOf("energy_refresh"), 2u);

    const int64_t gems = Count(Sample::GEMS);
    Tap("EnergyRefreshView.PurchaseButton");
    Settle();
    EXPECT_EQ(CallsOf("player"), reads + 2);
    EXPECT_EQ(CallsOf("energy_refresh"), 2u) << "nothing sold on the day before's price";
    EXPECT_EQ(ShownPrice(), FIRST_PRICE);
    Tap("EnergyRefreshView.PurchaseButton");
    WaitUntilGone("EnergyRefreshView");
    Settle();
    EXPECT_EQ(Count(Sample::GEMS), gems - FIRST_PRICE);
}

/// A bonus claimed early in a period, so that it ends early in the period of its last instant; then every
/// instant of the bonus and the two after it pass, in `steps` moves of the clock (one: the game was asleep).
/// Gives what the server holds then.
int64_t EnergyRefresh::PassABonusIn(int steps) {
    constexpr int64_t PERIOD_S = 300;
    constexpr int PERIODS = 14;
    StartAtHome();
    const int64_t intoPeriodS = Clock::UtcNow().ToUnixSeconds() % PERIOD_S;
    Skip(TimeSpan::FromSeconds((PERIOD_S - intoPeriodS + PERIOD_S / 10) % PERIOD_S));
    OpenFromTheTopBar();
    Tap("EnergyRefreshView.BonusGenerateButton");
    WaitForView("AdRewardView");
    Tap("AdRewardView.CloseHandlers[0]");
    WaitUntilGone("AdRewardView");
    Tap("EnergyRefreshView.CloseHandlers[0]");
    WaitUntilGone("EnergyRefreshView");
    for (int step = 0; step < steps; ++step) {
        Skip(TimeSpan::FromSeconds(static_cast<double>(PERIOD_S * PERIODS) / steps));
    }
    int64_t onTheServer = 0;
    Server().Edit([&](Sandbox::World& world) {
        Sandbox::CatchUp(world);
        onTheServer = Sandbox::CountOf(world, Sample::PVE_ENERGY);
    });
    EXPECT_GT(onTheServer, LOW_ENERGY + PERIODS);
    return onTheServer;
}

TEST_F(EnergyRefresh, EnergyGeneratedWhileABonusRunsIsCountedAsTheServerCountsIt) {
    constexpr int WHILE_PLAYING = 70;
    constexpr int ASLEEP = 1;
    for (const int steps : {WHILE_PLAYING, ASLEEP}) {
        Server().Edit(
            [](Sandbox::World& world) { Sandbox::SetCount(world, Sample::PVE_ENERGY, LOW_ENERGY); });
        const int64_t onTheServer = PassABonusIn(steps);
        EXPECT_EQ(Count(Sample::PVE_ENERGY), onTheServer) << steps << " steps";
        Quit();
    }
}

}  // namespace
}  // namespace Taviolo
