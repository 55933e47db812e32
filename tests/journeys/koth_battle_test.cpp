// An attack on the hill: from the lobby through the squad screen to a battle on the battle server, its
// result and the climb up the ladder, and back to the lobby; the ways an attack fails; and the lobby's
// defence history and leaderboard.

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "home/profile/player_profile_game_state.h"
#include "home/widgets/player_list_item.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "social/pvp/koth/koth_battle_history_view.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_victory_view.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "social/pvp/leaderboard/koth_leaderboard_view.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using Sandbox::Fault;
using Sandbox::World;
using testing::Contains;
using testing::HasSubstr;

class KothBattle : public BattleJourney {
protected:
    void SetUp() override {
        SetLevel(12);
        Server().Edit([](World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
    }

    void OpenLobby() {
        Tap("HomeView.KothButton");
        WaitForView("KothLobbyView");
        WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
                  "the opponents");
    }

    /// From the lobby's first opponent to the squad screen's battle button.
    void Attack() {
        Tap("KothLobbyView.OpponentWidgets[0]._battleButton");
        WaitForState<SquadSelectGameState>();
        WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
        Tap("SquadSelectView.BattleButton");
    }

    /// The hill reports no rewards of its own after the completed battle.
    static DKelvoSdkLogEventAction Completed(const AnalyticsLog& log) {
        for (const std::any& action : log.Actions) {
            const auto* event = std::any_cast<DKelvoSdkLogEventAction>(&action);
            if (event != nullptr && event->St2 == "BATTLE_COMPLETED") {
                return *event;
            }
        }
        throw std::runtime_error("No record of a completed battle");
    }
};

TEST_F(KothBattle, AWonAttackTakesTheOpponentsPlaceAndClimbsTheLadderBackToTheLobby) {
    // Seasoned fighters, who beat the resting defenders.
    Server().Edit([](World& world) {
        for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            unit = Sandbox::MakeUnit(world, unit.definition_id(), 40);
        }
    });
    OpenLobby();
    const auto analytics = WatchAnalytics();
    Attack();
    WaitUntil(
        [this] {
            return IsIn<KothBattleGameState>() && !View("BattleStateTransitionView") &&
                   !View("RemoteBattleStateTransitionView");
        },
        "the attack");
    EXPECT_THAT(Server().Calls(), Contains("koth_battle_start"));
    // The start is kept, so that the attack can be rejoined if the app is lost.
    EXPECT_NE(Get<AccountPrefs>()->GetPlayerString("LAST_MP_TYPE"), "");
    FightToTheEnd();
    WaitForState<KothBattleResultsGameState>();
    EXPECT_THAT(Server().Calls(), Contains("koth_battle_result"));
    WaitForView("KothBattleResultsVictoryView");
    // The player held 18th place and beat the 17th.
    EXPECT_EQ(Get<PlayerDomainController>()->Record().koth_rank(), 17u);
    EXPECT_EQ(Text("KothBattleResultsVictoryView.RankLabel"), "17");
    const DKelvoSdkLogEventAction completed = Completed(*analytics);
    EXPECT_EQ(completed.Data.at("BATTLE_OUTCOME").As<std::string>(), "Win");
    EXPECT_EQ(completed.Name, "17");
    EXPECT_EQ(completed.Val, 18);
    const auto view = View<KothBattleResultsVictoryView>();
    EXPECT_EQ(view->MinDisplayedRank(), 15u);
    EXPECT_EQ(view->MaxDisplayedRank(), 20u);
    PhotographAtEveryShape("koth_results_victory_start");
    Wait(3.0f);
    PhotographAtEveryShape("koth_results_victory_landed");

    Tap("KothBattleResultsVictoryView.ContinueButton");
    WaitForView("KothLobbyView");
    EXPECT_TRUE(IsIn<KothLobbyGameState>());
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); }, "the lobby");
    EXPECT_EQ(Text("KothLobbyView.PlayerRankLabel"), Format(Localize("KOTH_LOBBY_PLAYER_RANK"), 17));
}

TEST_F(KothBattle, WithoutTheResultThePlayerGoesHome) {
    OpenLobby();
    Attack();
    WaitUntil([this] { return IsIn<KothBattleGameState>() && !View("RemoteBattleStateTransitionView"); },
              "the attack");
    Server().Inject("koth_battle_result", Fault::Fail(Serverproto::Error));
    ExpectError("Request koth battle results call failed, code: 2001");
    FightToTheEnd();
    WaitForHome();
    EXPECT_EQ(Get<PlayerDomainController>()->Record().koth_rank(), 18u);
}

TEST_F(KothBattle, ARefusedStartExplainsItselfAndGoesBackToTheLobby) {
    OpenLobby();
    Server().Inject("koth_battle_start", Fault::Fail(Serverproto::Error));
    Attack();
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(HasSubstr(Localize("RPC_ERROR_GENERIC"))));
    PhotographAtEveryShape("koth_start_refused");
    Tap("DialogView.ButtonOne");
    WaitForState<KothLobbyGameState>();
    WaitForView("KothLobbyView");
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

TEST_F(KothBattle, TheDefenceHistoryListsTheAttacksOnThePlayersDefenceAndOpensAnAttackersProfile) {
    OpenLobby();
    Tap("KothLobbyView.BattleHistoryButton");
    WaitForView("KothBattleHistoryView");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("koth_battle_history"));
    const auto rows = FindAll<KothBattleHistoryOpponentWidget>("KothBattleHistoryView");
    ASSERT_GE(rows.size(), 4u);
    // The newest attack was 12 minutes ago, and the defence held.
    EXPECT_EQ(
        Text(
            "KothBattleHistoryView.DefenseHistoryScrollRect/KothBattleHistoryOpponentWidget[0]/_timeElapsed"),
        Format(Localize("KOTH_BATTLE_HISTORY_CHAT_TIME_AGO"), "12m"));
    EXPECT_TRUE(IsShowing(
        "KothBattleHistoryView.DefenseHistoryScrollRect/KothBattleHistoryOpponentWidget[0]/_victoryIcon"));
    EXPECT_TRUE(IsShowing(
        "KothBattleHistoryView.DefenseHistoryScrollRect/KothBattleHistoryOpponentWidget[1]/_defeatIcon"));
    EXPECT_EQ(
        Text("KothBattleHistoryView.DefenseHistoryScrollRect/KothBattleHistoryOpponentWidget[0]/_rankLabel"),
        Format(Localize("KOTH_LOBBY_OPPONENT_RANK"), 18));
    PhotographAtEveryShape("koth_defence_history");

    Tap("KothBattleHistoryView.DefenseHistoryScrollRect/KothBattleHistoryOpponentWidget[0]/_profileButton");
    WaitForState<PlayerProfileGameState>();
}

TEST_F(KothBattle, AFailedDefenceHistoryClosesItsPopupAndLeavesTheLobbyUsable) {
    OpenLobby();
    Server().Inject("koth_battle_history", Fault::Fail(Serverproto::Error));
    ExpectError("request koth battle history failed, code: 2001");
    Tap("KothLobbyView.BattleHistoryButton");
    Settle();
    EXPECT_FALSE(View("KothBattleHistoryView"));
    EXPECT_FALSE(View("LoadingScrimView"));
    Tap("KothLobbyView.InfoButton");
    EXPECT_TRUE(IsShowing("KothLobbyView.InfoContainer"));
}

TEST_F(KothBattle, TheLobbysLeaderboardShowsTheHillsRanksWithThePlayerMarked) {
    OpenLobby();
    Tap("KothLobbyView.LeaderboardButton");
    WaitForView("KothLeaderboardView");
    WaitUntil([this] { return !IsShowing("KothLeaderboardView.LoadingScrim"); }, "the ranks");
    EXPECT_THAT(Server().Calls(), Contains("leaderboard"));
    EXPECT_FALSE(IsShowing("KothLeaderboardView.ErrorLabel"));
    EXPECT_TRUE(IsShowing("KothLeaderboardView.PayoutCountdownContainer"));
    const auto view = View<KothLeaderboardView>();
    EXPECT_TRUE(std::ranges::any_of(view->Rows(), [](const auto& row) { return row->IsLocalPlayer; }));
    PhotographAtEveryShape("koth_leaderboard");
}

}  // namespace
}  // namespace Taviolo
