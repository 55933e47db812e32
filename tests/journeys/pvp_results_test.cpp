// The results of a ranked arena battle: the league, the score counting to its new value, and a change of
// league shown first.

#include "engine/core/lists.h"
#include "engine/ui/raw_image.h"
#include "framework/prefs/account_prefs.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "sandbox/core/world.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/widgets/pvp_battle_results_view.h"
#include "support/action_log.h"
#include "support/battle_journey.h"
#include "support/results_screens.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::Field;
using Ended = BattleUpdate::BattleEnded;
using Results = PvpBattleResultsGameState;

constexpr const char* VICTORY = "PvpBattleResultsVictoryView";
constexpr const char* DEFEAT = "PvpBattleResultsDefeatView";
constexpr const char* RANK = "PvpBattleResultsRankView";
/// The day's task of collecting the arena's stars, as the sandbox hands it out.
constexpr uint64_t DAILY_ARENA_STARS = 20001;

/// The level that opens the arena and the friendly challenges.
constexpr int ARENA_LEVEL = 7;

class PvpResults : public Journey {
protected:
    /// A player sees the arena's results only once they have reached the arena.
    PvpResults() { SetLevel(ARENA_LEVEL); }

    static Message<Serverproto::InventoryDelta> Loot() {
        const auto loot = NewMessage<Serverproto::InventoryDelta>();
        Serverproto::InventoryItem& gold = *loot->add_items();
        gold.set_id(Sample::GOLD);
        gold.set_count(120);
        return loot;
    }

    /// As the arena's end handler leaves the battle, with scores in the sample's leagues: copper from 200,
    /// silver from 600.
    void ShowResults(bool victory, uint64_t oldScore, uint64_t newScore,
                     Ended::Reason reason = Ended::Default,
                     Message<Serverproto::InventoryDelta> rewards = Loot(), uint64_t stars = 2) {
        const auto takeover = NewMessage<Serverproto::PvpTakeoverResultResponse>();
        Enter<Results>(New<Results::TransitionContext>(victory, reason, std::move(rewards), oldScore,
                                                       newScore, stars, std::nullopt, takeover));
    }

    /// Photographs the results at every shape, where the league's badge stands clear of the season line below
    /// it, and the season line clear of the battle's end reason.
    void PhotographTheLeague(const std::string& view, const std::string& name) {
        const auto bounds = [&](const char* field) {
            return Cast<RectTransform>(Find(view + "." + field)->GetTransform())->ScreenBounds();
        };
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(0.3f);
                Screenshot(name + "_" + shape);
                const Rect season = bounds("SeasonActiveContainer");
                EXPECT_FALSE(bounds("CurrentRankIcon").Overlaps(season)) << view << " at " << shape;
                if (!Text(view + ".EndReasonLabel").empty()) {
                    EXPECT_FALSE(bounds("EndReasonLabel").Overlaps(season)) << view << " at " << shape;
                }
            },
            900);
        Wait(0.3f);
    }

    /// The stars that show, of the three.
    int StarsShown(const std::string& view) const {
        const auto& stars = Cast<APvpBattleResultsView>(View(view))->Fields().Stars;
        return static_cast<int>(
            std::ranges::count_if(stars, [](const auto& star) { return star->IsActiveSelf(); }));
    }
};

TEST_F(PvpResults, AWinInTheSameLeagueCountsTheScoreUpAndContinueWaitsForTheAd) {
    StartAtHome();
    const auto ads = Watch<DKelvoSdkShowInterstitialAction>();
    ShowResults(true, 250, 280);
    EXPECT_TRUE(View("PvpBattleResultsBackdropView"));
    EXPECT_TRUE(IsShowing("PvpBattleResultsBackdropView.Victory"));
    EXPECT_FALSE(IsShowing("PvpBattleResultsBackdropView.Defeat"));
    EXPECT_FALSE(View(RANK));
    EXPECT_THAT(Server().Calls(), testing::Contains("pvp_rank_reward_preview"));

    WaitUntil([this] { return Text("PvpBattleResultsVictoryView.ScoreLabel") == "280"; }, "the new score");
    EXPECT_EQ(StarsShown(VICTORY), 2);
    const auto rows =
        Lists::Filter(FindAll<InventoryItemListItem>("PvpBattleResultsVictoryView.RewardsScrollRect"),
                      [](const auto& row) { return UiDriver::CanReach(row); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->ItemId(), Sample::GOLD);
    // The box keeps the width its caption needs, and its one reward stands in the middle of it.
    Wait(0.5f);
    EXPECT_NEAR(OnScreen(rows.front()).Center().x,
                OnScreen("PvpBattleResultsVictoryView/RewardsPanel").Center().x, 2.0f);
    EXPECT_TRUE(IsShowing("PvpBattleResultsVictoryView.SeasonActiveContainer"));
    EXPECT_FALSE(IsShowing("PvpBattleResultsVictoryView.SeasonInactiveContainer"));
    EXPECT_EQ(Text("PvpBattleResultsVictoryView.EndReasonLabel"), "");
    PhotographTheLeague(VICTORY, "pvp_results_victory");

    Tap("PvpBattleResultsVictoryView.ContinueButton");
    // The stand-in for the ads answers at once, inside the offer.
    EXPECT_THAT(ads->All<DKelvoSdkShowInterstitialAction>(),
                testing::UnorderedElementsAre(
                    Field(&DKelvoSdkShowInterstitialAction::State, InterstitialAdState::START),
                    Field(&DKelvoSdkShowInterstitialAction::State, InterstitialAdState::COMPLETE)));
    WaitForHome();
}

// The ads also end an interstitial that no one asked for, when one finishes loading or fails: no view takes
// that for its Continue, neither the change of league in front nor the result behind it.
TEST_F(PvpResults, AnInterstitialThatEndsUnaskedContinuesNothing) {
    StartAtHome();
    ShowResults(false, 620, 580);
    WaitForView(RANK);
    ExpectUnaskedAdEndsChangeNothing("the new league");
    Tap(std::string(RANK) + ".ContinueButton");
    WaitForView(DEFEAT);
    ExpectUnaskedAdEndsChangeNothing("the defeat");
    Tap(std::string(DEFEAT) + ".ContinueButton");
    WaitForHome();
}

TEST_F(PvpResults, ADemotionShowsTheLowerLeagueFirstAndThenTheDefeat) {
    StartAtHome();
    const auto offers = Watch<DKelvoSdkShowVgp>();
    ShowResults(false, 610, 590, Ended::Forfeit);
    EXPECT_TRUE(IsShowing("PvpBattleResultsBackdropView.Defeat"));
    EXPECT_THAT(offers->All<DKelvoSdkShowVgp>(),
                ElementsAre(Field(&DKelvoSdkShowVgp::Placement, "pvp_defeat")));
    ASSERT_TRUE(View(RANK));
    EXPECT_FALSE(IsShowing(DEFEAT));
    EXPECT_EQ(Text("PvpBattleResultsRankView.NewLeagueLabel"), "Copper League");
    WaitUntil([this] { return Text("PvpBattleResultsRankView.ScoreTallyLabel") == "590"; }, "the score down");
    PhotographAtEveryShape("pvp_results_new_league");

    Tap("PvpBattleResultsRankView.ContinueButton");
    EXPECT_FALSE(IsShowing(RANK));
    EXPECT_TRUE(IsShowing(DEFEAT));
    EXPECT_EQ(Text("PvpBattleResultsDefeatView.ScoreLabel"), "590");
    EXPECT_EQ(Text("PvpBattleResultsDefeatView.EndReasonLabel"), "The battle was forfeited.");
    EXPECT_EQ(StarsShown(DEFEAT), 2);
    PhotographTheLeague(DEFEAT, "pvp_results_defeat");

    Tap("PvpBattleResultsDefeatView.ContinueButton");
    WaitForHome();
}

TEST_F(PvpResults, ADefeatWithoutRewardsOrStarsShowsNone) {
    StartAtHome();
    ShowResults(false, 50, 35, Ended::TurnLimitReached, NewMessage<Serverproto::InventoryDelta>(), 0);
    WaitUntil([this] { return Text("PvpBattleResultsDefeatView.ScoreLabel") == "35"; }, "the new score");
    EXPECT_FALSE(View(RANK));
    EXPECT_EQ(StarsShown(DEFEAT), 0);
    EXPECT_TRUE(Lists::Filter(FindAll<InventoryItemListItem>("PvpBattleResultsDefeatView.RewardsScrollRect"),
                              [](const auto& row) { return UiDriver::CanReach(row); })
                    .empty());
    EXPECT_THAT(ResultsScreens::EmptyCaptionedBoxes(View(DEFEAT)), testing::IsEmpty());
    EXPECT_EQ(Text("PvpBattleResultsDefeatView.EndReasonLabel"),
              Localize("BATTLE_END_REASON_TURN_LIMIT_REACHED"));
}

TEST_F(PvpResults, WithoutTheSeasonTheResultsStillShow) {
    Server().Inject("pvp_rank_reward_preview", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to get pvp rank reward previews");
    StartAtHome();
    ShowResults(true, 700, 730);
    WaitUntil([this] { return Text("PvpBattleResultsVictoryView.ScoreLabel") == "730"; }, "the new score");
    // The template's own season state.
    EXPECT_TRUE(IsShowing("PvpBattleResultsVictoryView.SeasonActiveContainer"));
    Tap("PvpBattleResultsVictoryView.ContinueButton");
    WaitForHome();
}

TEST_F(PvpResults, TheSeasonTheStarsAndTheFriendlyFormShowWhatTheyAreGiven) {
    StartAtHome();
    ShowResults(true, 250, 280);
    const auto view = Cast<APvpBattleResultsView>(View(VICTORY));
    ASSERT_TRUE(view);
    const APvpBattleResultsView::SerializedFields& fields = view->Fields();

    // Season times are server seconds around now.
    uint64_t now = 0;
    Server().Edit([&now](World& world) { now = world.Now(); });
    constexpr uint64_t DAY = 86400;
    const struct {
        uint64_t start, end, next;
        bool active, inactive;
    } seasons[] = {{now - DAY, now + DAY, 0, true, false},
                   {now - 2 * DAY, now - DAY, now + DAY, false, true},
                   {now - 2 * DAY, now - DAY, 0, false, false},
                   {now + DAY, now + 2 * DAY, now + DAY, false, true}};
    for (const auto& season : seasons) {
        Serverproto::PvpRankRewardPreviewResponse reply;
        reply.set_season_start_time(season.start);
        reply.set_season_end_time(season.end);
        reply.set_next_season_start_time(season.next);
        view->SetPvpSeasonData(reply);
        EXPECT_EQ(fields.SeasonActiveContainer->IsActiveSelf(), season.active) << season.start;
        EXPECT_EQ(fields.SeasonInactiveContainer->IsActiveSelf(), season.inactive) << season.start;
    }
    Step();
    EXPECT_NE(Text("PvpBattleResultsVictoryView.NextSeasonTimerLabel"), "");

    // Friendly results have no league, score or season.
    view->SetData(Loot(), 3, "Over", nullptr);
    EXPECT_EQ(StarsShown(VICTORY), 3);
    EXPECT_EQ(Text("PvpBattleResultsVictoryView.EndReasonLabel"), "Over");
    for (const char* hidden : {"CurrentRankIcon", "ScoreLabel", "SeasonActiveContainer",
                               "SeasonInactiveContainer", "NextSeasonTimerLabel"}) {
        EXPECT_FALSE(IsShowing(std::string("PvpBattleResultsVictoryView.") + hidden)) << hidden;
    }
}

/// Battles of the ranked arena, fought on the battle server and ended by its end handler.
class RankedBattles : public BattleJourney {
protected:
    void SetScore(uint64_t score) {
        Server().Edit(
            [score](World& world) { world.Player().mutable_pvp_score()->set_current_season_score(score); });
    }
};

TEST_F(RankedBattles, AWinIntoTheNextLeagueIsReportedAndShown) {
    SetScore(190);
    StartBattle({.IsRanked = true});
    // The start is kept, so that the battle can be rejoined if the app is lost, until the battle ends.
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerString("LAST_MP_TYPE"), "mpp");
    const auto analytics = WatchAnalytics();
    FightToTheEnd();
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerString("LAST_MP_TYPE"), "");
    WaitForView(RANK);
    EXPECT_THAT(Server().Calls(), testing::Contains("multiplayer_battle_result"));
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_EQ(completed.Data.at("BATTLE_OUTCOME").As<std::string>(), "Win");
    EXPECT_EQ(completed.Data.at("MATCH_ID").As<std::string>(), RANKED_MATCH_ID);
    EXPECT_EQ(completed.Val, 220);

    // Pebble counts 30 points a win, which crosses into copper at 200.
    EXPECT_EQ(Text("PvpBattleResultsRankView.NewLeagueLabel"), "Copper League");
    Tap("PvpBattleResultsRankView.ContinueButton");
    EXPECT_EQ(Text("PvpBattleResultsVictoryView.ScoreLabel"), "220");
    // Continue goes back to the arena's squad select, with its lobby standing over it.
    Tap("PvpBattleResultsVictoryView.ContinueButton");
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby");
}

// A player's record holds no score until the server has one to give: the first ranked battle still ends on
// its results, counted up from nothing.
TEST_F(RankedBattles, APlayerWithNoScoreYetSeesTheFirstResults) {
    Server().ChangeAnswers([](const std::string& rpcName, google::protobuf::Message& answer) {
        auto* const reply = dynamic_cast<Serverproto::PlayerResponse*>(&answer);
        if (rpcName != "player" || reply == nullptr) {
            return false;
        }
        reply->mutable_player()->clear_pvp_score();
        return true;
    });
    StartBattle({.IsRanked = true});
    ASSERT_FALSE(Get<PlayerDomainController>()->Record().has_pvp_score());
    FightToTheEnd();
    WaitForView(VICTORY);
    EXPECT_EQ(Text("PvpBattleResultsVictoryView.ScoreLabel"), "30");
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerString("LAST_MP_TYPE"), "");
}

TEST_F(RankedBattles, TheStarsOfAWinFillTheDaysArenaChest) {
    SetScore(400);
    const auto arenaStars = [this] {
        const serverproto::Player player = Server().Player();
        for (const Serverproto::PlayerActivity& activity : player.activities()) {
            if (activity.definition_id() == DAILY_ARENA_STARS) {
                return activity.current_value();
            }
        }
        return uint64_t{0};
    };
    const uint64_t before = arenaStars();
    ASSERT_LT(before, 5u);
    StartBattle({.IsRanked = true});
    FightToTheEnd();
    WaitForView(VICTORY);
    const auto& stars = Cast<APvpBattleResultsView>(View(VICTORY))->Fields().Stars;
    const auto won = static_cast<uint64_t>(
        std::ranges::count_if(stars, [](const auto& star) { return star->IsActiveSelf(); }));
    ASSERT_GT(won, 0u);
    const uint64_t after = std::min<uint64_t>(before + won, 5);
    EXPECT_EQ(arenaStars(), after);
    // The client hears of it with the result, and the chest on the results shows the day's count.
    const std::string chest = std::string(VICTORY) + "/DailyPvpRewardWidget.";
    if (after < 5) {
        EXPECT_EQ(Text(chest + "_starsLabel"), std::to_string(after) + "/5");
    } else {
        EXPECT_TRUE(IsShowing(chest + "_claimLabel"));
    }
}

TEST_F(RankedBattles, WithoutTheResultThePlayerGoesHome) {
    SetScore(400);
    StartBattle({.IsRanked = true});
    Server().Inject("multiplayer_battle_result", Fault::Fail(Serverproto::Error));
    ExpectError("Request battle results call failed, code: 2001");
    ExpectError("Failed to retrieve results for pvp battle");
    FightToTheRefusedResult();
    EXPECT_FALSE(View(VICTORY));
    EXPECT_FALSE(View(DEFEAT));
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerString("LAST_MP_TYPE"), "")
        << "a refused result is not asked again";
}

// The app ended while the battle's result is on its way keeps the battle: the next start rejoins it, asks
// for the result again and shows it.
TEST_F(RankedBattles, AnAppEndedBeforeTheResultIsAnsweredGetsItOnItsNextStart) {
    SetScore(400);
    StartBattle({.IsRanked = true});
    Server().Inject("multiplayer_battle_result", Fault::Delay(TimeSpan::FromSeconds(60)));
    PlayUntilTheEndIsReportedBy("multiplayer_battle_result");
    // The call on its way ends with the app, unanswered; the battle, which still stands, asks again, and the
    // app ends before that is sent.
    ExpectError("Request battle results call failed, code: 1001");
    Quit();
    Server().ClearFaults();
    Server().ClearCalls();
    Launch();
    WaitUntil([this] { return IsIn<PvpBattleGameState>(); }, "the battle rejoined");
    FightToTheEnd();
    WaitForView(VICTORY);
    EXPECT_THAT(Server().Calls(), testing::Contains("multiplayer_battle_result"));
    EXPECT_EQ(Text(std::string(VICTORY) + ".ScoreLabel"), "430");
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerString("LAST_MP_TYPE"), "") << "forgotten once answered";
}

TEST_F(RankedBattles, AResultThatArrivesAfterThePlayerHasGoneHomeIsReportedButLeadsNowhere) {
    SetScore(400);
    StartBattle({.IsRanked = true});
    const auto analytics = WatchAnalytics();
    LeaveWhileTheEndIsReported("multiplayer_battle_result", 5.0f);
    EXPECT_FALSE(View(RANK));
    EXPECT_FALSE(View(VICTORY));
    EXPECT_FALSE(View(DEFEAT));
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_TRUE(completed.Data.contains("PLAY_SPEED"));
}

}  // namespace
}  // namespace Taviolo
