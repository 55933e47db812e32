// The season pass: its frame and level track, bought levels, the information popup and the upgrade preview.

#include <gmock/gmock.h>

#include "app/services/localization_extensions.h"
#include "engine/ui/button.h"
#include "events/season_pass/activities/passport_season_activities_view.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "home/model/hud_actions.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/store/store_catalogue.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/event_ways.h"
#include "support/fresh_look.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t SEASON_POINTS = 41;
constexpr uint64_t GEMS = 2;
constexpr uint64_t GOLD_ACTIVITY = 25303;
constexpr uint64_t WIN_BATTLES_ACTIVITY = 25301;
/// The account level that the sample season asks of a platinum pass.
constexpr int PLATINUM_LEVEL = 10;

class SeasonPass : public Journey {
protected:
    /// A player past the level that opens the season pass, with `xp` season points.
    void StartWithPoints(int64_t xp, int level = 8) {
        SetLevel(level);
        Give(SEASON_POINTS, xp);
        // The season's battles won, and its packs opened.
        Server().Edit([](Sandbox::World& world) {
            EventWays::DoActivity(world, WIN_BATTLES_ACTIVITY);
            EventWays::DoActivity(world, GOLD_ACTIVITY);
        });
        StartAtHome();
    }

    void OpenFromHome() {
        Tap("HomeView.PassportActivityButton");
        WaitForState<PassportSeasonGameState>();
        WaitForView("PassportSeasonLevelsView");
    }

    void OpenActivities() {
        OpenFromHome();
        Tap("PassportSeasonTabView.TabGroup/Tab[1]");
        WaitForView("PassportSeasonActivitiesView");
    }

    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }

    /// A pass of the store's season pass tab, and what its track gives for levels 2 to 4.
    struct StorePass {
        const char* Name;
        uint64_t StoreItem;
        int Tile;
        uint64_t PassItem;
        int64_t Price;
        const char* Button;
        const char* Lock;
        int64_t Gems;
        int64_t Tomes;
    };

    /// Buys the pass from its button on the pass, by the store, for a player with 350 points and the level of
    /// the platinum pass: it is held after, its track's rewards of the levels reached came with it, its track
    /// is open and it is not for sale again.
    void BuyThePassInTheStore(const StorePass& pass) {
        constexpr uint64_t TOMES = 44;
        Give(GEMS, 2000);
        StartWithPoints(350, PLATINUM_LEVEL);
        OpenFromHome();
        EXPECT_TRUE(IsShowing(pass.Lock));
        Tap(pass.Button);
        WaitForView("PassportSeasonUpgradePreviewView");
        Tap("PassportSeasonUpgradePreviewView.PurchaseButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Settle();
        PhotographAtEveryShape(std::string("season_pass_store_") + pass.Name);
        const int64_t gemsBefore = Count(GEMS);
        const int64_t tomesBefore = Count(TOMES);
        const std::string buy = Format(
            "StoreView.PassportStoreItemScrollRect/"
            "StoreItemWidget[{0}]._buyButtons._buyWithIngameCurrencyButton",
            pass.Tile);
        // Gems ask for a second tap, to confirm.
        Tap(buy);
        Tap(buy);
        WaitForView("PackOpeningView");
        EXPECT_EQ(Count(pass.PassItem), 1);
        EXPECT_EQ(Count(GEMS), gemsBefore - pass.Price + pass.Gems);
        EXPECT_EQ(Count(TOMES), tomesBefore + pass.Tomes);
        Server().Edit([&](Sandbox::World& world) {
            EXPECT_EQ(Sandbox::CountOf(world, pass.PassItem), 1);
            EXPECT_EQ(Sandbox::CountOf(world, GEMS), gemsBefore - pass.Price + pass.Gems);
        });
        // Past the pass's card, the rewards of the levels reached show under the title of a backfill.
        TurnEveryCard();
        Tap("PackOpeningView.ContinueButton");
        WaitForView("PassportSeasonLevelUpView");
        EXPECT_EQ(Text("PassportSeasonLevelUpView.TitleLabel"),
                  Localize("PASSPORT_SEASON_LEVEL_UP_BACKFILL_PREMIUM"));
        PhotographAtEveryShape(std::string("season_pass_backfill_") + pass.Name);

        Restart();
        OpenFromHome();
        EXPECT_FALSE(IsShowing(pass.Button));
        EXPECT_FALSE(IsShowing(pass.Lock));
        Server().Edit([&](Sandbox::World& world) {
            const auto store = Sandbox::StoreOf(world);
            const auto* item = Sandbox::FindStoreItem(store, pass.StoreItem);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->is_item_locked());
        });
    }

    /// Taps a platinum button that the player's level holds back: it says from which level, and stays.
    void ExpectPlatinumHeldBack(const std::string& button) {
        ASSERT_TRUE(IsShowing(button));
        EXPECT_FALSE(Cast<Button>(Find(button))->IsInteractable());
        const auto log = New<ActionLog<DAlertTextAction>>();
        Get<DispatchSystem>()->Register(log.Get());
        Tap(button);
        Settle();
        Get<DispatchSystem>()->Unregister(log.Get());
        ASSERT_EQ(log->All<DAlertTextAction>().size(), 1u);
        const DAlertTextAction alert = log->All<DAlertTextAction>()[0];
        EXPECT_EQ(alert.Text, Localize("PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT"));
        EXPECT_EQ(alert.Arg0, static_cast<float>(PLATINUM_LEVEL));
        EXPECT_EQ(alert.Config.AudioType, AlertTextAudioType::Negative);
        EXPECT_TRUE(IsShowing(button));
    }
};

TEST_F(SeasonPass, TheTrackOpensFromHomeAtTheLevelReached) {
    StartWithPoints(350);
    OpenFromHome();
    EXPECT_EQ(Text("PassportSeasonTabView.SeasonNameLabel"), Localize("PASSPORT_SEASON_TIDES_NAME"));
    EXPECT_TRUE(Shows("Week 3"));
    EXPECT_TRUE(Shows("Level 4"));
    EXPECT_TRUE(Shows("50/100"));
    EXPECT_EQ(Text("PassportSeasonTabView.XpContainer._currentLevelLabel"), "4");
    EXPECT_TRUE(IsShowing("PassportSeasonTabView.UpgradeToGoldButton"));
    PhotographAtEveryShape("season_pass_levels");
}

TEST_F(SeasonPass, BuyingALevelPaysGemsAndCelebratesTheNewLevel) {
    StartWithPoints(350);
    OpenFromHome();
    const int64_t gems = Count(GEMS);
    Server().ClearCalls();
    TapText("Buy");
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_passport_season_level")));
    TapText(Localize("BUTTON_CONFIRM"));
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("buy_passport_season_level"));
    EXPECT_EQ(Count(SEASON_POINTS), 450);
    EXPECT_EQ(Count(GEMS), gems - 100);
}

TEST_F(SeasonPass, ABoughtLevelBringsItsRewardsInTheLevelUpPopup) {
    StartWithPoints(350);
    OpenFromHome();
    TapText("Buy");
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("PassportSeasonLevelUpView");
    EXPECT_EQ(Text("PassportSeasonLevelUpView.LevelLabel"), "Level 5");
    EXPECT_TRUE(IsShowing("PassportSeasonLevelUpView.MissingGoldRewardsParent"));
    EXPECT_FALSE(Get<PlayerDomainController>()->PendingPassportSeasonLevelUp());
    PhotographAtEveryShape("season_pass_level_up");
    Tap("PassportSeasonLevelUpView.GoldUpgradeButton");
    WaitForState<StoreGameState>();
}

TEST_F(SeasonPass, SeveralGoldRewardsOpenTheirOwnPopup) {
    StartWithPoints(350);
    OpenFromHome();
    Tap("PassportSeasonLevelsView.LevelsScrollRect/PassportSeasonLevelListItem[3]._premiumReward.Button");
    WaitForView("PassportSeasonLevelMultiRewardView");
    EXPECT_EQ(Text("PassportSeasonLevelMultiRewardView.CannotBuyLevelLabel"),
              Localize("PASSPORT_SEASON_MULTIREWARD_EARNED_TIER_NOT_PREMIUM"));
    PhotographAtEveryShape("season_pass_multi_reward");

    // The chosen reward shows beside the list already: its tile takes no tap until another is chosen.
    const std::string first = "PassportSeasonLevelMultiRewardView.RewardScrollList/InventoryItemListItem[0]";
    const std::string second = "PassportSeasonLevelMultiRewardView.RewardScrollList/InventoryItemListItem[1]";
    EXPECT_FALSE(IsInteractable(first + "._clickHandler"));
    EXPECT_TRUE(IsInteractable(second + "._clickHandler"));
    const std::string firstName = Text("PassportSeasonLevelMultiRewardView.ItemNameLabel");
    Tap(second + "._clickHandler");
    EXPECT_NE(Text("PassportSeasonLevelMultiRewardView.ItemNameLabel"), firstName);
    EXPECT_TRUE(IsInteractable(first + "._clickHandler"));
    EXPECT_FALSE(IsInteractable(second + "._clickHandler"));
}

// A reward's count is 32 bits unsigned in the game data: one past INT32_MAX shows whole, not below zero.
TEST_F(SeasonPass, ALargeRewardOfSeveralShowsItsWholeCount) {
    StartWithPoints(350);
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(R"({passport_season: [{id: 25101,
        level_rewards: [{}, {}, {}, {}, {}, {premium: [{item_id: 2, count: 3000000000}, {item_id: 42, count: 5}]}]}]})"));
    OpenFromHome();
    Tap("PassportSeasonLevelsView.LevelsScrollRect/PassportSeasonLevelListItem[3]._premiumReward.Button");
    WaitForView("PassportSeasonLevelMultiRewardView");
    EXPECT_THAT(Texts("PassportSeasonLevelMultiRewardView"), Contains("3,000,000,000"));
}

// A reward that names an item the game data lacks has no details to show: its box says so when tapped,
// rather than take the tap and show nothing.
TEST_F(SeasonPass, ARewardOfAnItemTheGameDataLacksSaysItIsNotAvailable) {
    StartWithPoints(350);
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(R"({passport_season: [{id: 25101,
        level_rewards: [{}, {}, {}, {}, {}, {free: [{item_id: 987654321987, count: 1}]}]}]})"));
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: 987654321987");
    ExpectError("Failed to find item with id 987654321987 for item details");
    OpenFromHome();
    const auto alerts = Watch<DAlertTextAction>();
    Tap("PassportSeasonLevelsView.LevelsScrollRect/PassportSeasonLevelListItem[3]._freeReward.Button");
    Wait(0.5f);
    ASSERT_EQ(alerts->All<DAlertTextAction>().size(), 1u);
    EXPECT_EQ(alerts->All<DAlertTextAction>()[0].Text, "This is not available right now.");
    EXPECT_FALSE(View("InventoryItemDetailsView"));
    EXPECT_TRUE(IsShowing("PassportSeasonLevelsView"));
}

// Of several rewards, one whose item the game data lacks has nothing to tell: its row only shows and takes no
// tap, while the others are chosen as ever.
TEST_F(SeasonPass, OfSeveralRewardsOneOfAnItemTheGameDataLacksOnlyShows) {
    StartWithPoints(350);
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(R"({passport_season: [{id: 25101,
        level_rewards: [{}, {}, {}, {}, {}, {premium: [{item_id: 2, count: 30}, {item_id: 987654321987, count: 1},
        {item_id: 42, count: 5}]}]}]})"));
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: 987654321987");
    OpenFromHome();
    Tap("PassportSeasonLevelsView.LevelsScrollRect/PassportSeasonLevelListItem[3]._premiumReward.Button");
    WaitForView("PassportSeasonLevelMultiRewardView");
    const std::string row =
        "PassportSeasonLevelMultiRewardView.RewardScrollList/InventoryItemListItem[{0}]._clickHandler";
    EXPECT_FALSE(IsInteractable(Format(row, 1)));
    ASSERT_TRUE(IsInteractable(Format(row, 2)));
    const std::string firstName = Text("PassportSeasonLevelMultiRewardView.ItemNameLabel");
    Tap(Format(row, 2));
    EXPECT_NE(Text("PassportSeasonLevelMultiRewardView.ItemNameLabel"), firstName);
    // Chosen away from, the first takes a tap again; the one of no item still does not.
    EXPECT_TRUE(IsInteractable(Format(row, 0)));
    EXPECT_FALSE(IsInteractable(Format(row, 1)));
}

// A level may give one item twice: the row tapped is the one chosen, not the first of its item.
TEST_F(SeasonPass, OfTwoRewardsOfOneItemTheTappedRowIsChosen) {
    StartWithPoints(350);
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(R"({passport_season: [{id: 25101,
        level_rewards: [{}, {}, {}, {}, {}, {premium: [{item_id: 2, count: 30}, {item_id: 2, count: 50}]}]}]})"));
    OpenFromHome();
    Tap("PassportSeasonLevelsView.LevelsScrollRect/PassportSeasonLevelListItem[3]._premiumReward.Button");
    WaitForView("PassportSeasonLevelMultiRewardView");
    const std::string row =
        "PassportSeasonLevelMultiRewardView.RewardScrollList/InventoryItemListItem[{0}]._clickHandler";
    ASSERT_TRUE(IsInteractable(Format(row, 1)));
    Tap(Format(row, 1));
    EXPECT_FALSE(IsInteractable(Format(row, 1)));
    EXPECT_TRUE(IsInteractable(Format(row, 0)));
    Tap(Format(row, 0));
    EXPECT_FALSE(IsInteractable(Format(row, 0)));
    EXPECT_TRUE(IsInteractable(Format(row, 1)));
}

TEST_F(SeasonPass, TheInformationAndTheGoldPreviewLeadToTheStore) {
    StartWithPoints(350);
    OpenFromHome();
    Tap("PassportSeasonTabView.InfoButton");
    WaitForView("PassportSeasonInfoView");
    PhotographAtEveryShape("season_pass_info");
    PressBack();
    WaitUntilGone("PassportSeasonInfoView");
    Tap("PassportSeasonTabView.UpgradeToGoldButton");
    WaitForView("PassportSeasonUpgradePreviewView");
    PhotographAtEveryShape("season_pass_gold_preview");
    Tap("PassportSeasonUpgradePreviewView.PurchaseButton");
    WaitForState<StoreGameState>();
}

// Each of the store's passes is the season's own: bought from its button on the pass, it opens its track,
// brings that track's rewards of the levels reached already, which the track then shows as had, and is not
// sold again. 350 points reach levels 2 to 4.
TEST_F(SeasonPass, TheGoldPassBoughtInTheStoreOpensItsTrackWithWhatItsLevelsGave) {
    BuyThePassInTheStore({.Name = "gold",
                          .StoreItem = 31070,
                          .Tile = 0,
                          .PassItem = 25001,
                          .Price = 950,
                          .Button = "PassportSeasonTabView.UpgradeToGoldButton",
                          .Lock = "PassportSeasonLevelsView.PremiumPassportIconLock",
                          .Gems = 60,
                          .Tomes = 0});
}

TEST_F(SeasonPass, ThePlatinumPassBoughtInTheStoreOpensItsTrackWithWhatItsLevelsGave) {
    BuyThePassInTheStore({.Name = "platinum",
                          .StoreItem = 31071,
                          .Tile = 1,
                          .PassItem = 25002,
                          .Price = 1900,
                          .Button = "PassportSeasonTabView.UpgradeToPlatinumButton",
                          .Lock = "PassportSeasonLevelsView.PlatinumPassportIconLock",
                          .Gems = 80,
                          .Tomes = 1});
}

// Below the level that the season asks of it, the platinum pass is in the store but cannot be bought.
TEST_F(SeasonPass, BelowItsLevelTheStoresPlatinumPassIsLocked) {
    StartWithPoints(350, PLATINUM_LEVEL - 1);
    Server().Edit([](Sandbox::World& world) {
        const auto store = Sandbox::StoreOf(world);
        EXPECT_TRUE(Sandbox::FindStoreItem(store, 31071)->is_item_locked());
        EXPECT_FALSE(Sandbox::FindStoreItem(store, 31070)->is_item_locked());
    });
}

TEST_F(SeasonPass, TheSeasonsDatesAreWrittenInThePlayersLanguage) {
    StartWithPoints(350);
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    TapText("Deutsch");
    WaitForHome();
    OpenFromHome();
    Tap("PassportSeasonTabView.UpgradeToGoldButton");
    WaitForView("PassportSeasonUpgradePreviewView");
    // The day before the month, as in "3. März - 14. April".
    EXPECT_THAT(Text("PassportSeasonUpgradePreviewView.SeasonDatesLabel"),
                testing::MatchesRegex("[0-9]+\\. [^ 0-9]+ - [0-9]+\\. [^ 0-9]+"));
}

TEST_F(SeasonPass, AFailedPurchaseLeavesTheTrackAsItWas) {
    StartWithPoints(350);
    OpenFromHome();
    Server().Inject("buy_passport_season_level", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to purchase passport season level");
    TapText("Buy");
    TapText(Localize("BUTTON_CONFIRM"));
    // The player is told the purchase did not go through.
    WaitForText(LocalizationExtensions::LocalizeError(*Get<LocalizationManager>(), Serverproto::BadRequest,
                                                      "PASSPORT_SEASON_BUY_LEVEL_FAILED"));
    Settle();
    EXPECT_TRUE(IsIn<PassportSeasonGameState>());
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Count(SEASON_POINTS), 350);
    EXPECT_TRUE(Shows("50/100"));
}

TEST_F(SeasonPass, ALevelWhoseAnswerIsLostIsShownBoughtBeforeTheNextIsOffered) {
    StartWithPoints(350);
    OpenFromHome();
    const int64_t gems = Count(GEMS);
    TapText("Buy");
    ExpectError("Failed to purchase passport season level");
    LoseTheAnswer({.Call = "buy_passport_season_level"}, [this] { TapText(Localize("BUTTON_CONFIRM")); });
    // The server sold the level although its answer never came: the track shows it, and what it cost.
    int64_t serverPoints = 0;
    Server().Edit([&](Sandbox::World& world) { serverPoints = Sandbox::CountOf(world, SEASON_POINTS); });
    EXPECT_EQ(serverPoints, 450);
    EXPECT_EQ(Count(SEASON_POINTS), 450);
    EXPECT_EQ(Count(GEMS), gems - 100);
    EXPECT_EQ(Text("PassportSeasonTabView.XpContainer._currentLevelLabel"), "5");

    // The next purchase buys the level that the track now offers, once.
    TapText("Buy");
    TapText(Localize("BUTTON_CONFIRM"));
    Settle();
    EXPECT_EQ(CallsOf("buy_passport_season_level"), 2u);
    EXPECT_EQ(Count(SEASON_POINTS), 550);
    EXPECT_EQ(Count(GEMS), gems - 200);
}

TEST_F(SeasonPass, ALevelBoughtOnTheActivitiesWithItsAnswerLostShowsOnTheSeasonsCard) {
    StartWithPoints(350);
    OpenActivities();
    ExpectError("Failed to purchase passport season level");
    LoseTheAnswer({.Call = "buy_passport_season_level"}, [this] {
        Tap("PassportSeasonActivitiesView.BuyLevelButton");
        TapText(Localize("BUTTON_CONFIRM"));
    });
    EXPECT_EQ(Count(SEASON_POINTS), 450);
    EXPECT_EQ(Text("PassportSeasonTabView.XpContainer._currentLevelLabel"), "5");
}

TEST_F(SeasonPass, ClaimingAnActivityFillsTheBarAndCelebratesItsLevels) {
    StartWithPoints(350);
    OpenActivities();
    PhotographAtEveryShape("season_pass_activities");
    EXPECT_TRUE(Shows(Localize("SEASON_ACTIVITY_WIN_BATTLES")));
    EXPECT_TRUE(Shows("50 / 100"));
    TapText(Localize("SEASON_ACTIVITY_WIN_BATTLES"));
    Server().ClearCalls();
    Tap("PassportSeasonActivitiesView.ClaimButton");
    WaitForView("PassportSeasonLevelUpView");
    EXPECT_THAT(Server().Calls(), Contains("claim_activity"));
    EXPECT_EQ(Count(SEASON_POINTS), 500);
    EXPECT_EQ(Text("PassportSeasonLevelUpView.LevelLabel"), "Level 6");
    EXPECT_FALSE(Shows(Localize("SEASON_ACTIVITY_WIN_BATTLES")));
    // The season's card follows the points as they arrive.
    EXPECT_EQ(Text("PassportSeasonTabView.XpContainer._currentLevelLabel"), "6");
}

TEST_F(SeasonPass, APopupThatOpensWhileAnActivitysClaimIsOnItsWayLeavesItsScrimUp) {
    StartWithPoints(350);
    OpenActivities();
    TapText(Localize("SEASON_ACTIVITY_WIN_BATTLES"));
    const std::string claim = "PassportSeasonActivitiesView.ClaimButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "claim_activity"}, [&] { Tap(claim); }, UiDriver::PointOn(Find(claim)));
    EXPECT_EQ(Count(SEASON_POINTS), 500) << "claimed once";
}

TEST_F(SeasonPass, AGoldActivityWaitsForTheGoldPass) {
    StartWithPoints(350);
    OpenActivities();
    // Without the gold pass, the gold activities come last.
    Drag("PassportSeasonActivitiesView.ActivityScrollRect", {0, 900});
    TapText(Localize("SEASON_ACTIVITY_OPEN_PACKS"));
    EXPECT_FALSE(Cast<Button>(Find("PassportSeasonActivitiesView.ClaimButton"))->IsInteractable());
    // A tap on the greyed claim says what it waits for.
    Server().ClearCalls();
    Tap("PassportSeasonActivitiesView.ClaimButton");
    WaitForText(Localize("PASSPORT_SEASON_ACTIVITY_PREMIUM_CLAIM_FAIL"));
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_activity")));
    WaitUntilGone("AlertTextView");
    // A claim that reaches the tab all the same is turned down there.
    Dispatch(DPlayerActivityClaimAction{GOLD_ACTIVITY, 0});
    WaitForText(Localize("PASSPORT_SEASON_ACTIVITY_PREMIUM_CLAIM_FAIL"));
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_activity")));
    EXPECT_EQ(Count(SEASON_POINTS), 350);
}

TEST_F(SeasonPass, ARefusedClaimLeavesTheActivityToClaim) {
    StartWithPoints(350);
    OpenActivities();
    TapText(Localize("SEASON_ACTIVITY_WIN_BATTLES"));
    Server().Inject("claim_activity", Sandbox::Fault::Fail(Serverproto::BadRequest));
    AllowErrors();
    Tap("PassportSeasonActivitiesView.ClaimButton");
    WaitForText(LocalizationExtensions::LocalizeError(*Get<LocalizationManager>(), Serverproto::BadRequest,
                                                      "PASSPORT_SEASON_CLAIM_FAILED"));
    Settle();
    EXPECT_TRUE(IsIn<PassportSeasonGameState>());
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_FALSE(View("PassportSeasonLevelUpView"));
    EXPECT_EQ(Count(SEASON_POINTS), 350);
    EXPECT_TRUE(Shows(Localize("SEASON_ACTIVITY_WIN_BATTLES")));
}

TEST_F(SeasonPass, AClaimThatTheServerDoesNotValidateCelebratesNothing) {
    StartWithPoints(350);
    OpenActivities();
    TapText(Localize("SEASON_ACTIVITY_WIN_BATTLES"));
    // The server turns the claim down without an error; whatever else the reply holds was not granted.
    Server().Override<Serverproto::ClaimActivityRequest, Serverproto::ClaimActivityResponse>(
        "claim_activity", [](Sandbox::World&, const auto& request, auto& response) {
            response.set_definition_id(request.definition_id());
            Serverproto::InventoryItem& points = *response.mutable_inventory_delta()->add_items();
            points.set_id(SEASON_POINTS);
            points.set_count(150);
        });
    const auto flyups = Watch<DHudFlyupAction>();
    Tap("PassportSeasonActivitiesView.ClaimButton");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("claim_activity"));
    EXPECT_TRUE(flyups->All<DHudFlyupAction>().empty());
    EXPECT_FALSE(View("PassportSeasonLevelUpView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Count(SEASON_POINTS), 350);
    EXPECT_TRUE(Shows(Localize("SEASON_ACTIVITY_WIN_BATTLES")));
}

TEST_F(SeasonPass, NearTheEndTheUpsellShowsWhatThePassesWouldHaveGivenOnce) {
    StartWithPoints(600);
    // The upsell runs in the season's last week only.
    Skip(TimeSpan::FromDays(39));
    Restart();
    Tap("HomeView.PassportActivityButton");
    WaitForView("PassportSeasonUpsellView");
    EXPECT_TRUE(IsShowing("PassportSeasonUpsellView.MissingGoldRewardsParent"));
    EXPECT_TRUE(IsShowing("PassportSeasonUpsellView.MissingPlatinumRewardsParent"));
    PhotographAtEveryShape("season_pass_upsell");
    ExpectPlatinumHeldBack("PassportSeasonUpsellView.PlatinumUpgradeButton");
    PressBack();
    WaitUntilGone("PassportSeasonUpsellView");
    PressBack();
    WaitForHome();
    Tap("HomeView.PassportActivityButton");
    WaitForView("PassportSeasonLevelsView");
    Settle();
    EXPECT_FALSE(View("PassportSeasonUpsellView"));
}

TEST_F(SeasonPass, BetweenSeasonsThePassShowsTheNextSeasonsCountdown) {
    StartWithPoints(350);
    // The sample season has ended, and the next one is a week away.
    Skip(TimeSpan::FromDays(48));
    Restart();
    Tap("HomeView.DailyActivityButton");
    Tap("PlayerActivityTabView.TabGroup/Tab[0]");
    WaitForView("PassportSeasonPreviewView");
    EXPECT_FALSE(View("PassportSeasonTabView"));
    EXPECT_TRUE(IsShowing("PassportSeasonPreviewView.NoPreviewContainer"));
    EXPECT_FALSE(IsShowing("PassportSeasonPreviewView.ActivePreviewContainer"));
    EXPECT_EQ(Text("PassportSeasonPreviewView.NoPreviewHeading"), Localize("PASSPORT_SEASON_EMBERS_HEADING"));
    EXPECT_TRUE(IsShowing("PassportSeasonPreviewView.NoPreviewCountdown"));
    EXPECT_EQ(Text("PassportSeasonPreviewView.ComingSoonTimerLabel"), "7d 11h");
    PhotographAtEveryShape("season_pass_next_season");
}

// The preview left open between seasons counts down to the next, and once that season begins shows it as the
// tab entered then does, rather than an empty countdown over "coming soon".
TEST_F(SeasonPass, ThePreviewLeftOpenAsTheNextSeasonBeginsShowsThatSeason) {
    StartWithPoints(350);
    Skip(TimeSpan::FromDays(48));
    Restart();
    Tap("HomeView.DailyActivityButton");
    Tap("PlayerActivityTabView.TabGroup/Tab[0]");
    WaitForView("PassportSeasonPreviewView");
    const auto next = Get<PassportSeasonUtility>()->GetNextUpcomingPassportSeason();
    ASSERT_TRUE(next);
    constexpr double BEFORE_IT_BEGINS_S = 20;
    constexpr float PAST_ITS_BEGINNING_S = 40;
    Skip(TimeSpan::FromSeconds(
        (PassportSeasonUtility::GetStartTimeUtc(next) - Chronos::SyncedRealTimeUtc()).TotalSeconds() -
        BEFORE_IT_BEGINS_S));
    Wait(PAST_ITS_BEGINNING_S);
    WaitForView("PassportSeasonTabView");
    EXPECT_FALSE(View("PassportSeasonPreviewView"));
    const std::string state = Get<GameStateMachine>()->Current()->GetType().Name();
    // Entered afresh, by the same taps, the tab shows the season the same way.
    Restart();
    Tap("HomeView.DailyActivityButton");
    Tap("PlayerActivityTabView.TabGroup/Tab[0]");
    WaitForView("PassportSeasonTabView");
    EXPECT_EQ(Get<GameStateMachine>()->Current()->GetType().Name(), state);
}

TEST_F(SeasonPass, AfterTheLastSeasonThePassWaitsForOneWithNoCountdown) {
    StartWithPoints(350);
    // The sample's second and last season has ended too.
    Skip(TimeSpan::FromDays(130));
    Restart();
    Tap("HomeView.DailyActivityButton");
    Tap("PlayerActivityTabView.TabGroup/Tab[0]");
    WaitForView("PassportSeasonPreviewView");
    EXPECT_TRUE(IsShowing("PassportSeasonPreviewView.NoPreviewContainer"));
    EXPECT_EQ(Text("PassportSeasonPreviewView.NoPreviewHeading"),
              Localize("PASSPORT_SEASON_NO_SEASON_HEADING"));
    EXPECT_FALSE(IsShowing("PassportSeasonPreviewView.NoPreviewCountdown"));
    EXPECT_FALSE(IsShowing("PassportSeasonPreviewView.ComingSoonTimerLabel"));
}

TEST_F(SeasonPass, AWeekThatEndsWhileTheTrackIsOpenGivesItsLabelTheNextWeek) {
    StartWithPoints(350);
    OpenFromHome();
    ASSERT_EQ(Text("PassportSeasonTabView.WeekNameLabel"), "Week 3");
    Skip(TimeSpan::FromDays(7));
    Step();
    EXPECT_EQ(Text("PassportSeasonTabView.WeekNameLabel"), "Week 4");
}

TEST_F(SeasonPass, TheSeasonsEndWhileTheTrackIsOpenLeadsHome) {
    StartWithPoints(350);
    OpenFromHome();
    Skip(TimeSpan::FromDays(42));
    WaitForText(Localize("PASSPORT_SEASON_ACTIVITY_EXPIRED_DIALOG"));
    TapText(Localize("DIALOG_OK"));
    WaitForHome();
}

TEST_F(SeasonPass, ASeasonedPlayerPreviewsThePlatinumPass) {
    StartWithPoints(350, 12);
    OpenFromHome();
    Tap("PassportSeasonTabView.UpgradeToPlatinumButton");
    WaitForView("PassportSeasonUpgradePreviewView");
    EXPECT_TRUE(IsShowing("PassportSeasonUpgradePreviewView.PurchaseButton"));
    EXPECT_FALSE(IsShowing("PassportSeasonUpgradePreviewView.PlatinumLevelRequirementLabel"));
    PhotographAtEveryShape("season_pass_platinum_preview");
    Tap("PassportSeasonUpgradePreviewView.PurchaseButton");
    WaitForState<StoreGameState>();
}

TEST_F(SeasonPass, BelowItsLevelThePlatinumButtonsSayWhichLevelOpensThePass) {
    StartWithPoints(350);
    OpenFromHome();
    ExpectPlatinumHeldBack("PassportSeasonTabView.UpgradeToPlatinumButton");
    EXPECT_FALSE(View("PassportSeasonUpgradePreviewView"));

    TapText("Buy");
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("PassportSeasonLevelUpView");
    ExpectPlatinumHeldBack("PassportSeasonLevelUpView.PlatinumUpgradeButton");
    EXPECT_TRUE(IsIn<PassportSeasonGameState>());
}

TEST_F(SeasonPass, ALevelBoughtJustBeforeLeavingIsStillCounted) {
    StartWithPoints(350);
    OpenFromHome();
    Server().Inject("buy_passport_season_level", Sandbox::Fault::Delay(TimeSpan::FromSeconds(2)));
    TapText("Buy");
    TapText(Localize("BUTTON_CONFIRM"));
    // The reply comes after the screen has gone.
    Enter<HomeGameState>();
    Wait(3);
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_EQ(Count(SEASON_POINTS), 450);
    EXPECT_TRUE(Exceptions().empty());
}

// A level bought in the season's last second is answered once the season has ended: there is no season to
// celebrate it in, and its level-up is not kept for the next season's screen to show as its own.
TEST_F(SeasonPass, ALevelBoughtInTheSeasonsLastSecondIsNotCelebratedInTheNextSeason) {
    StartWithPoints(350);
    OpenFromHome();
    const auto utility = Get<PassportSeasonUtility>();
    const PassportSeasonUtility::Season season = utility->GetCurrentActivePassportSeason();
    ASSERT_NE(season, nullptr);
    TapText("Buy");
    Server().Inject("buy_passport_season_level", Sandbox::Fault::Delay(TimeSpan::FromSeconds(4)));
    Skip(PassportSeasonUtility::GetEndTimeUtc(season) - Chronos::SyncedRealTimeUtc() -
         TimeSpan::FromSeconds(2));
    ExpectError("No valid passport season for level up");
    TapText(Localize("BUTTON_CONFIRM"));
    Wait(5);
    ASSERT_EQ(utility->GetCurrentActivePassportSeason(), nullptr);
    EXPECT_EQ(Count(SEASON_POINTS), 450);
    EXPECT_FALSE(View("PassportSeasonLevelUpView"));
    EXPECT_FALSE(Get<PlayerDomainController>()->PendingPassportSeasonLevelUp())
        << "the ended season's level-up waits for the next season";
    EXPECT_TRUE(Exceptions().empty());
}

class SeasonPassStanding : public FreshLook {};

// A level bought on the activities with its answer lost: the record read again, the page shows the level
// that the server sold, its xp and the Buy of the next level, as the page entered afresh does, and that Buy
// is taken by the server.
TEST_F(SeasonPassStanding, TheActivitiesAfterALevelBoughtWithItsAnswerLostLookAsEnteredAfresh) {
    SetLevel(8);
    Give(SEASON_POINTS, 350);
    Give(Sample::GEMS, 1000);
    StartAtHome();
    const std::vector<std::string> way{"HomeView.PassportActivityButton",
                                       "PassportSeasonTabView.TabGroup/Tab[1]"};
    ASSERT_TRUE(ByTheWay(way)());
    WaitForView("PassportSeasonActivitiesView");
    ExpectError("Failed to purchase passport season level");
    LoseTheAnswer({.Call = "buy_passport_season_level"}, [this] {
        Tap("PassportSeasonActivitiesView.BuyLevelButton");
        TapText(Localize("BUTTON_CONFIRM"));
    });
    ExpectAsAfresh("the activities after a level bought with its answer lost", ByTheWay(way));

    Tap("PassportSeasonActivitiesView.BuyLevelButton");
    TapText(Localize("BUTTON_CONFIRM"));
    Settle();
    EXPECT_EQ(CallsOf("buy_passport_season_level"), 2u);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(SEASON_POINTS), 550);
}

// The activities' list scrolled to its end, and the record read again behind a lost level purchase with
// `kept` of the season's activities left, the others done and claimed elsewhere meanwhile (all of them where
// none is given): the list shows those left from its first row, as the page entered afresh does.
class SeasonPassReadAgain : public FreshLook, public testing::WithParamInterface<std::optional<int>> {};

TEST_P(SeasonPassReadAgain, TheActivitiesLookAsEnteredAfresh) {
    const std::optional<int> kept = GetParam();
    SetLevel(8);
    Give(SEASON_POINTS, 350);
    Give(Sample::GEMS, 1000);
    StartAtHome();
    const std::vector<std::string> way{"HomeView.PassportActivityButton",
                                       "PassportSeasonTabView.TabGroup/Tab[1]"};
    ASSERT_TRUE(ByTheWay(way)());
    WaitForView("PassportSeasonActivitiesView");
    const size_t listed = View<PassportSeasonActivitiesView>()->Activities().size();
    ScrollEveryListToItsEnd();
    if (kept) {
        Server().Edit([kept](Sandbox::World& world) {
            std::vector<uint64_t> done;
            for (const serverproto::PlayerActivity& activity : world.Player().activities()) {
                if (activity.type() == serverproto::SEASONAL_PLAYER_ACTIVITY ||
                    activity.type() == serverproto::SEASONAL_FREE_PLAYER_ACTIVITY) {
                    done.push_back(activity.definition_id());
                }
            }
            for (size_t i = *kept; i < done.size(); ++i) {
                EventWays::ClaimActivity(world, done[i]);
            }
        });
    }
    ExpectError("Failed to purchase passport season level");
    LoseTheAnswer({.Call = "buy_passport_season_level"}, [this] {
        Tap("PassportSeasonActivitiesView.BuyLevelButton");
        TapText(Localize("BUTTON_CONFIRM"));
    });
    ASSERT_EQ(View<PassportSeasonActivitiesView>()->Activities().size(),
              kept ? static_cast<size_t>(*kept) : listed);
    ExpectAsAfresh("the activities read again", ByTheWay(way));
}

INSTANTIATE_TEST_SUITE_P(With, SeasonPassReadAgain, testing::Values(std::nullopt, 3, 1),
                         [](const testing::TestParamInfo<std::optional<int>>& info) {
                             return info.param ? std::to_string(*info.param) + "Left" : std::string("All");
                         });

}  // namespace
}  // namespace Taviolo
