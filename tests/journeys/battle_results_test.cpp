// The victory and defeat screens.

#include "battle/results/battle_results_game_state.h"
#include "engine/core/format.h"
#include "engine/render/screen.h"
#include "engine/ui/selectable.h"
#include "framework/controls/cost_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "store/model/store_actions.h"
#include "support/journey.h"
#include "support/results_screens.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;
using Results = BattleResultsGameState;
using Ended = BattleUpdate::BattleEnded;

constexpr uint64_t CAMPAIGN = 12999;
/// A code that no text of the game names.
constexpr int CODE_WITHOUT_TEXT = 2999;

class BattleResults : public Journey {
protected:
    static Engine::Message<Serverproto::InventoryItem> Item(uint64_t id, int64_t count) {
        const auto item = NewMessage<Serverproto::InventoryItem>();
        item->set_id(id);
        item->set_count(count);
        return item;
    }

    static Engine::Message<Serverproto::InventoryDelta> Loot() {
        const auto loot = NewMessage<Serverproto::InventoryDelta>();
        *loot->add_items() = *Item(Sample::GOLD, 300);
        *loot->add_items() = *Item(Sample::ABILITY_PAGE, 2);
        return loot;
    }

    /// After the first of two battles, which cost 6 and 8 energy and may be fought three times a day.
    void ShowCampaignResults(bool victory) {
        StartAtHome();
        Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
            "{campaign: [{id: 12999, attempt_limit_type: Daily, attempt_limit_num: 3, maps: [{nodes: ["
            "{battles: [{entry_cost_id: 50, entry_cost_count: 6}]},"
            "{battles: [{entry_cost_id: 50, entry_cost_count: 8}]}]}]}]}"));
        const auto squad = NewMessage<Serverproto::BattleSquadSaveInfo>();
        squad->set_slot(CAMPAIGN);
        const auto selection = NewMessage<Serverproto::PlayerSquadSelection>();
        selection->set_slot(CAMPAIGN);
        selection->add_unit_ids(Sample::TOLLA);
        selection->set_leader_unit_id(Sample::TOLLA);
        Dispatch(DSquadSelectedAction{selection});
        Enter<Results>(New<Results::CampaignTransitionContext>(
            squad, DCampaignAddress{CAMPAIGN}, DCampaignAddress{CAMPAIGN, 0, 1}, victory,
            victory ? Ended::Default : Ended::TurnLimitReached, 2, Loot(), std::nullopt, true));
        Wait(2);
    }

    /// With less energy than either battle costs, each of `buttons` is greyed and a tap on it offers more.
    void ExpectTheGreyedBattlesOfferEnergy(const std::vector<std::string>& buttons) {
        const auto spent = NewMessage<Serverproto::InventoryDelta>();
        *spent->add_items() =
            *Item(Sample::PVE_ENERGY, 5 - Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY));
        Dispatch(DInventoryDeltaAction{spent});
        Settle();
        for (const std::string& button : buttons) {
            SCOPED_TRACE(button);
            EXPECT_FALSE(Cast<CostButton>(Find(button))->IsInteractable());
            Tap(button);
            WaitForView("EnergyRefreshView");
            PressBack();
            WaitUntilGone("EnergyRefreshView");
        }
        EXPECT_THAT(Server().Calls(), Not(Contains("pve_battle_start")));
    }

    Serverproto::PveBattleStartRequest StartRequest() {
        return Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start");
    }

    /// The buttons along the bottom lie on the screen, clear of one another, and as far from either edge; at
    /// each shape of the window, photographed.
    void ExpectBottomButtonsCentred(std::string_view viewName, const std::string& photo) {
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(0.3f);
                Screenshot(photo + "_" + shape);
                std::vector<Rect> buttons;
                const auto row = Find(std::string(viewName) + ".ContinueButton")->GetTransform()->Parent();
                for (const Engine::Ref<Transform>& child : row->Children()) {
                    const auto control = child->GetComponent<Selectable>();
                    if (control && UiDriver::CanReach(control)) {
                        buttons.push_back(control->GetRectTransform()->ScreenBounds());
                    }
                }
                ASSERT_FALSE(buttons.empty()) << shape;
                float left = buttons.front().x;
                float right = buttons.front().x + buttons.front().width;
                for (size_t i = 0; i < buttons.size(); ++i) {
                    left = std::min(left, buttons[i].x);
                    right = std::max(right, buttons[i].x + buttons[i].width);
                    for (size_t j = 0; j < i; ++j) {
                        EXPECT_LE(buttons[i].Intersection(buttons[j]).width, 1.0f) << shape;
                    }
                }
                EXPECT_GE(left, 0) << shape;
                EXPECT_LE(right, Screen::Size().x + 1) << shape;
                EXPECT_NEAR(left, Screen::Size().x - right, 2.0f) << shape;
            },
            900);
        Wait(0.3f);
    }
};

TEST_F(BattleResults, RewardsIncludeThePointsOfTheStartAndTheHuntedItemIsMarked) {
    SetLevel(10);
    StartAtHome();
    auto& points = Get<LeaderboardChallengeDomainController>()->CachedBattleStartEarnedLCPoints();
    points[Sample::GOLD] = Item(Sample::GOLD, 50);
    points[Sample::GEMS] = Item(Sample::GEMS, 7);
    Dispatch(DCacheItemFindIdAction{Sample::ABILITY_PAGE, 40});
    Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, Loot(), std::nullopt, false));

    EXPECT_THAT(Texts("BattleVictoryView.RewardsScrollRect"),
                AllOf(IsSupersetOf({"350", "7"}), Contains("0 / 40")));
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(IsShowing("BattleVictoryView.StarsContainer"));
    EXPECT_FALSE(IsShowing("BattleVictoryView.SkipTutorialButton"));
    EXPECT_FALSE(UiDriver::CanReach(Find("BattleVictoryView.InventoryButton")));
    const auto view = View("BattleVictoryView");
    EXPECT_EQ(view->GetPointAtObject("*item:2")->GetComponent<InventoryItemListItem>()->ItemId(),
              Sample::GEMS);

    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();
}

TEST_F(BattleResults, ASquadThatTheNextBattleRefusesMayStillReplay) {
    ShowCampaignResults(true);
    Screenshot("campaign_victory");
    EXPECT_EQ(Text("BattleVictoryView.NextLimitedAttemptsLabel"), "3");

    ExpectError("Pve battle start request failed, code: 2056");
    Server().Inject("pve_battle_start", Fault::Fail(Serverproto::BattleRestrictionsFailedError));
    Tap("BattleVictoryView.NextBattleButton");
    EXPECT_EQ(StartRequest().campaign_identifier().node_index(), 1);
    EXPECT_THAT(StartRequest().units(), ElementsAre(Sample::TOLLA));
    EXPECT_TRUE(Shows("does not meet"));
    EXPECT_FALSE(Cast<CostButton>(Find("BattleVictoryView.NextBattleButton"))->IsInteractable());
    // A change of the purse (here, energy that came in) weighs the battles' costs again, and still leaves
    // the refused battle's button off.
    Dispatch(DInventoryDeltaProcessedAction{Loot()});
    Wait(1);
    EXPECT_FALSE(Cast<CostButton>(Find("BattleVictoryView.NextBattleButton"))->IsInteractable());
    EXPECT_TRUE(Cast<CostButton>(Find("BattleVictoryView.ReplayBattleButton"))->IsInteractable());
    // The greyed Next says again why, and asks the server nothing.
    WaitUntil([this] { return !Shows("does not meet"); }, "the alert gone");
    const size_t starts = std::ranges::count(Server().Calls(), "pve_battle_start");
    Tap("BattleVictoryView.NextBattleButton");
    EXPECT_TRUE(Shows("does not meet"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "pve_battle_start"), starts);

    ExpectError("Pve battle start request failed, code: 2001");
    Server().Inject("pve_battle_start", Fault::Fail(Serverproto::Error));
    Tap("BattleVictoryView.ReplayBattleButton");
    EXPECT_EQ(StartRequest().campaign_identifier().node_index(), 0);
    WaitForHome();
}

// On a phone the ads end an interstitial that no one asked for, whenever one finishes loading or one of
// theirs fails. Such an end carries out no choice: the screen stays until a tap, and a tap goes once.
TEST_F(BattleResults, AnInterstitialThatEndsUnaskedChoosesNothing) {
    const auto unasked = [this] {
        Dispatch(DKelvoSdkShowInterstitialAction{InterstitialAdState::COMPLETE});
        Wait(1);
    };
    ShowCampaignResults(true);
    ExpectUnaskedAdEndsChangeNothing("the victory");
    EXPECT_THAT(Server().Calls(), Not(Contains("pve_battle_start")));

    // The start of a replay is asked for once, however many ends come while it is on its way; its refusal
    // leaves for home, as any but a squad's does.
    ExpectError("Pve battle start request failed, code: 2001");
    Server().Inject("pve_battle_start", Fault::Fail(Serverproto::Error));
    Tap("BattleVictoryView.ReplayBattleButton");
    unasked();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "pve_battle_start"), 1);
    WaitForHome();
    unasked();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "pve_battle_start"), 1);
}

TEST_F(BattleResults, ADefeatSaysWhyAndOffersAReplayWhileItCanBePaid) {
    ShowCampaignResults(false);
    ExpectUnaskedAdEndsChangeNothing("the defeat");
    Screenshot("campaign_defeat");
    EXPECT_EQ(Text("BattleDefeatView.EndReasonLabel"), "The last turn has been played.");
    const auto replay = Cast<CostButton>(Find("BattleDefeatView.ReplayBattleButton"));
    EXPECT_TRUE(replay->IsInteractable());

    const auto spent = NewMessage<Serverproto::InventoryDelta>();
    *spent->add_items() =
        *Item(Sample::PVE_ENERGY, 5 - Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY));
    Dispatch(DInventoryDeltaAction{spent});
    EXPECT_FALSE(replay->IsInteractable());
}

// A battle that the purse cannot pay for greys its button, and a tap on it offers the energy, as any price
// does that the player cannot pay, and starts nothing.
TEST_F(BattleResults, AGreyedReplayOrNextOffersTheEnergyItLacks) {
    ShowCampaignResults(true);
    ExpectTheGreyedBattlesOfferEnergy(
        {"BattleVictoryView.ReplayBattleButton", "BattleVictoryView.NextBattleButton"});
}

TEST_F(BattleResults, AGreyedReplayOfADefeatOffersTheEnergyItLacks) {
    ShowCampaignResults(false);
    ExpectTheGreyedBattlesOfferEnergy({"BattleDefeatView.ReplayBattleButton"});
}

TEST_F(BattleResults, TheTutorialCanBeSkipped) {
    StartAtHome();
    Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, 3, nullptr, std::nullopt, true));
    Tap("BattleVictoryView.SkipTutorialButton");
    TapText("Keep learning");
    EXPECT_THAT(Server().Calls(), Not(Contains("skip_tutorial")));

    // A refused skip says so, and the tutorial goes on until a skip is taken.
    ExpectError("Failed to skip tutorial");
    Server().Inject("skip_tutorial", Fault::Fail(Serverproto::Error));
    Tap("BattleVictoryView.SkipTutorialButton");
    TapText("Skip");
    WaitForView("DialogView");
    EXPECT_TRUE(Shows(Localize("RPC_ERROR_GENERIC")));
    Tap("DialogView.ButtonOne");
    WaitUntilGone("DialogView");
    EXPECT_TRUE(IsShowing("BattleVictoryView.SkipTutorialButton"));
    // A code without words of its own is shown as its number.
    Server().Inject("skip_tutorial", Fault::Fail(CODE_WITHOUT_TEXT));
    Tap("BattleVictoryView.SkipTutorialButton");
    TapText("Skip");
    WaitForView("DialogView");
    EXPECT_TRUE(Shows(Format("(Error {0})", CODE_WITHOUT_TEXT))) << DescribeScreen();
    Tap("DialogView.ButtonOne");
    WaitUntilGone("DialogView");
    Server().ClearFaults();
    Tap("BattleVictoryView.SkipTutorialButton");
    TapText("Skip");
    Server().ClearCalls();
    Tap("DialogView.ButtonOne");
    WaitForHome();
    EXPECT_THAT(Server().Calls(), Contains("player"));

    // A tutorial is skipped once: the next victory, at the same level, no longer offers it.
    Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, 3, nullptr, std::nullopt, true));
    WaitForView("BattleVictoryView");
    Wait(0.5f);
    EXPECT_FALSE(IsShowing("BattleVictoryView.SkipTutorialButton"));
    EXPECT_LE(Server().Player().level(), 3U);
}

// A skip whose answer is lost: the server skips the tutorial, the record is read again, and the skip is told
// done and leads home, as after its answer, and is not offered to be made again.
TEST_F(BattleResults, ATutorialSkipWhoseAnswerIsLostIsToldDoneOnceTheRecordIsReadAgain) {
    StartAtHome();
    Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, 3, nullptr, std::nullopt, true));
    Tap("BattleVictoryView.SkipTutorialButton");
    ExpectError("Failed to skip tutorial");
    LoseTheAnswer({.Call = "skip_tutorial"}, [this] { TapText("Skip"); });
    WaitForView("DialogView");
    EXPECT_TRUE(Shows(Localize("SKIP_TUTORIAL_COMPLETED"))) << DescribeScreen();
    Tap("DialogView.ButtonOne");
    WaitForHome();
    EXPECT_EQ(CallsOf("skip_tutorial"), 1u);
    Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, 3, nullptr, std::nullopt, true));
    WaitForView("BattleVictoryView");
    Wait(0.5f);
    EXPECT_FALSE(IsShowing("BattleVictoryView.SkipTutorialButton"));
}

// The game data lets the tutorial be skipped up to level 3: a victory offers it at levels 1 to 3, not after.
TEST_F(BattleResults, TheSkipIsOfferedUpToTheLastLevelOfTheTutorial) {
    for (const auto& [level, offered] : {std::pair(1, true), {2, true}, {3, true}, {4, false}}) {
        SetLevel(level);
        StartAtHome();
        Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, 3, nullptr, std::nullopt, true));
        WaitForView("BattleVictoryView");
        Wait(0.5f);
        EXPECT_EQ(IsShowing("BattleVictoryView.SkipTutorialButton"), offered) << "at level " << level;
        Tap("BattleVictoryView.ContinueButton");
        WaitForHome();
        Quit();
    }
}

// What each mode's end hands over when the battle gave nothing: no delta at all (a raid's quit, the hill's
// challenge), an empty one, or one that only spends. The rewards' box goes with its caption; with something
// to show, it stands.
TEST_F(BattleResults, NothingGivenShowsNoRewardsBox) {
    const auto empty = NewMessage<Serverproto::InventoryDelta>();
    const auto spentOnly = NewMessage<Serverproto::InventoryDelta>();
    *spentOnly->add_items() = *Item(Sample::GOLD, -40);
    struct Case {
        std::string Name;
        bool Victory;
        Ended::Reason Reason;
        Engine::Message<Serverproto::InventoryDelta> Rewards;
        bool Shown;
    };
    const std::vector<Case> cases{
        {"a retreat without a delta", false, Ended::Forfeit, nullptr, false},
        {"a loss with an empty delta", false, Ended::AllyDied, empty, false},
        {"a loss that only spent", false, Ended::TurnLimitReached, spentOnly, false},
        {"a loss with loot", false, Ended::Default, Loot(), true},
        {"a victory without a delta", true, Ended::Default, nullptr, false},
        {"a victory with an empty delta", true, Ended::Default, empty, false},
        {"a victory that only spent", true, Ended::Default, spentOnly, false},
        {"a victory with loot", true, Ended::Default, Loot(), true},
    };
    StartAtHome();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const std::string view = test.Victory ? "BattleVictoryView" : "BattleDefeatView";
        if (test.Victory) {
            Enter<Results>(
                New<Results::TransitionContext>(true, test.Reason, 3, test.Rewards, std::nullopt, true));
        } else {
            Enter<Results>(
                New<Results::TransitionContext>(false, test.Reason, test.Rewards, std::nullopt, true));
        }
        WaitForView(view);
        Wait(0.5f);
        EXPECT_THAT(ResultsScreens::EmptyCaptionedBoxes(View(view)), IsEmpty());
        EXPECT_EQ(IsShowing(view + ".RewardsScrollRect"), test.Shown);
        if (!test.Shown) {
            Screenshot("results_nothing_given_" + std::string(test.Victory ? "victory" : "defeat"));
        }
        Tap(view + ".ContinueButton");
        WaitForHome();
    }
}

// The versus modes' results list what the battle gave: what it spent is no reward, and is not shown as one,
// neither as its negative nor wrapped into a huge count.
TEST_F(BattleResults, TheVersusResultsListOnlyWhatWasGained) {
    const auto mixed = NewMessage<Serverproto::InventoryDelta>();
    *mixed->add_items() = *Item(Sample::GOLD, -40);
    *mixed->add_items() = *Item(Sample::ABILITY_PAGE, 2);
    const auto spentOnly = NewMessage<Serverproto::InventoryDelta>();
    *spentOnly->add_items() = *Item(Sample::GOLD, -40);
    const auto opponent = NewMessage<Serverproto::PlayerProfileSimple>();
    opponent->set_id("player-rival");
    opponent->set_username("Maribel Quillfeather");
    // The arena and the friendly challenges open at level 7.
    SetLevel(7);
    StartAtHome();
    for (const bool arena : {true, false}) {
        for (const auto& [rewards, shown] : {std::pair{mixed, 1}, std::pair{spentOnly, 0}}) {
            SCOPED_TRACE(std::string(arena ? "ranked" : "friendly") +
                         (shown != 0 ? ", mixed" : ", spent only"));
            std::string view;
            if (arena) {
                Enter<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
                    true, Ended::Default, rewards, 250, 280, 2, std::nullopt,
                    NewMessage<Serverproto::PvpTakeoverResultResponse>()));
                view = "PvpBattleResultsVictoryView";
            } else {
                Enter<SocialPvpBattleResultsGameState>(
                    New<SocialPvpBattleResultsGameState::TransitionContext>(
                        true, Ended::Default, rewards, 3, std::nullopt,
                        NewMessage<Serverproto::PvpTakeoverResultResponse>(), opponent));
                view = "SocialPvpBattleResultsVictoryView";
            }
            WaitForView(view);
            Wait(0.5f);
            const auto list = Cast<WrappedScrollRect>(Find(view + ".RewardsScrollRect"));
            ASSERT_TRUE(list);
            EXPECT_EQ(list->DataCount(), shown);
            EXPECT_EQ(IsShowing(view + ".RewardsScrollRect"), shown != 0);
            for (const std::string& text : Texts(view + ".RewardsScrollRect")) {
                EXPECT_THAT(text, Not(HasSubstr("40"))) << "a spent count is listed";
                EXPECT_LT(text.size(), 8u) << "a wrapped count: " << text;
            }
        }
    }
}

TEST_F(BattleResults, TheVictoryButtonsStayCentredWhicheverShow) {
    ShowCampaignResults(true);
    ExpectBottomButtonsCentred("BattleVictoryView", "victory_all_buttons");
    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();

    // Without a node to replay or to go on to; then without the way to the heroes and the daily tasks too.
    Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, 3, Loot(), std::nullopt, true));
    WaitForView("BattleVictoryView");
    ExpectBottomButtonsCentred("BattleVictoryView", "victory_no_campaign");
    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();
    Enter<Results>(New<Results::TransitionContext>(true, Ended::Default, 3, Loot(), std::nullopt, false));
    WaitForView("BattleVictoryView");
    ExpectBottomButtonsCentred("BattleVictoryView", "victory_continue_only");
    EXPECT_FALSE(UiDriver::CanReach(Find("BattleVictoryView.DailyActivitiesButton")));
    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();
}

TEST_F(BattleResults, TheDefeatButtonsStayCentredWhicheverShow) {
    ShowCampaignResults(false);
    ExpectBottomButtonsCentred("BattleDefeatView", "defeat_replay");
    Tap("BattleDefeatView.ContinueButton");
    WaitForHome();
    Enter<Results>(New<Results::TransitionContext>(false, Ended::Default, Loot(), std::nullopt, true));
    WaitForView("BattleDefeatView");
    ExpectBottomButtonsCentred("BattleDefeatView", "defeat_no_campaign");
}

}  // namespace
}  // namespace Taviolo
