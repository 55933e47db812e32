// An attack on the hill: from the lobby through the squad screen to a battle on the battle server, its
// result and the climb up the ladder, and back to the lobby; the ways an attack fails; and the lobby's
// defence history and leaderboard.

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/profile/player_profile_game_state.h"
#include "home/profile/player_profile_view.h"
#include "home/widgets/player_list_item.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "social/pvp/koth/koth_battle_history_view.h"
#include "social/pvp/koth/koth_battle_results_game_state.h"
#include "social/pvp/koth/koth_battle_results_victory_view.h"
#include "social/pvp/koth/koth_challenge_battle_game_state.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "social/pvp/leaderboard/koth_leaderboard_view.h"
#include "support/battle_journey.h"
#include "support/engine/ui_driver.h"
#include "support/rows_shown_whole.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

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

    /// From home through the social area's friends to the first friend's profile.
    void OpenFirstFriendsProfile() {
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        const std::string row = "FriendsView.FriendsScrollRect/FriendListItem[0]._listItemButton";
        WaitUntil([&] { return IsShowing(row); }, "the friends");
        Tap(row);
        TapText("Profile");
        WaitForState<PlayerProfileGameState>();
        WaitForView("PlayerProfileView");
    }

    /// The challenge buttons that the profile's squads show.
    std::vector<std::string> ChallengeButtons() const {
        std::vector<std::string> buttons;
        const size_t rows = View<PlayerProfileView>()->Fields().Squads.size();
        for (size_t row = 0; row < rows; ++row) {
            const std::string button = Format("PlayerProfileView.Squads[{0}]._challengeButton", row);
            if (Find(button) && IsShowing(button)) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    /// The hill's day ends at the player's own payout time, before the game's day.
    void EndTheHillsDayEarly() {
        Server().Edit([](World& world) { world.Player().set_koth_payout_timestamp(world.Now() - 60); });
        const auto past = static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds() - 60);
        Dispatch(DPlayerKothPayoutTimeUpdatedAction{past});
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

TEST_F(KothBattle, AFriendsDefenceIsChallengedForPracticeAndTheResultsLeadBackToTheirProfile) {
    Server().Edit([](World& world) {
        for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            unit = Sandbox::MakeUnit(world, unit.definition_id(), 40);
        }
    });
    OpenFirstFriendsProfile();
    const std::string friendId = Text("PlayerProfileView.PlayerIDLabel");
    // Only the hill defence can be challenged.
    const std::vector<std::string> challenges = ChallengeButtons();
    ASSERT_EQ(challenges.size(), 1u) << DescribeScreen();
    // The challenge leaves the defence's cards in sight at every shape.
    const std::string row = challenges[0].substr(0, challenges[0].rfind('.'));
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        Screenshot("koth_challenge_profile_" + shape);
        const Rect challenge = OnScreen(challenges[0]);
        for (const auto& [cards, count] :
             {std::pair{"._unitListItems", 5}, std::pair{"._spellListItems", 2}}) {
            for (int card = 0; card < count; ++card) {
                const std::string path = Format("{0}{1}[{2}]", row, cards, card);
                EXPECT_FALSE(challenge.Overlaps(OnScreen(path))) << shape << ": " << path;
            }
        }
    });
    Tap(challenges[0]);
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
    const uint64_t rank = Get<PlayerDomainController>()->Record().koth_rank();
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<KothChallengeBattleGameState>() && !View("BattleStateTransitionView"); },
              "the challenge");
    EXPECT_THAT(Server().Calls(), Contains("koth_challenge_battle_start"));
    FightToTheEnd();
    WaitForView("BattleVictoryView");
    // A practice tells the server nothing and moves no place.
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("koth_battle_result")));
    EXPECT_EQ(Get<PlayerDomainController>()->Record().koth_rank(), rank);
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<PlayerProfileGameState>();
    WaitForView("PlayerProfileView");
    EXPECT_EQ(Text("PlayerProfileView.PlayerIDLabel"), friendId);
}

TEST_F(KothBattle, AChallengeOfAPlayerWhoIsGoneSaysSoAndLeadsBackToTheProfile) {
    Server().Inject("koth_challenge_battle_start", Fault::Fail(Serverproto::NotFound));
    OpenFirstFriendsProfile();
    ASSERT_FALSE(ChallengeButtons().empty());
    Tap(ChallengeButtons()[0]);
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
    Tap("SquadSelectView.BattleButton");
    WaitForView("DialogView");
    TapText("OK");
    WaitForState<PlayerProfileGameState>();
    WaitForView("PlayerProfileView");
}

TEST_F(KothBattle, AWonAttackTakesTheOpponentsPlaceAndClimbsTheLadderBackToTheLobby) {
    // Seasoned fighters, well above the levels of the defenders, who fight at their players' levels.
    Server().Edit([](World& world) { RaiseAboveTheHillsRivals(world); });
    OpenLobby();
    const auto analytics = WatchAnalytics();
    const auto held = [this] {
        std::vector<std::pair<uint64_t, int64_t>> items;
        for (const Serverproto::InventoryItem& item :
             Get<PlayerDomainController>()->Record().item_inventory()) {
            items.emplace_back(item.id(), item.count());
        }
        return items;
    };
    const auto heldBefore = held();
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
    ExpectUnaskedAdEndsChangeNothing("the hill's victory");
    // The player held 18th place and beat the 17th. The results show the climb and no reward: the win pays
    // nothing, as the hill pays by its day's band.
    EXPECT_EQ(Get<PlayerDomainController>()->Record().koth_rank(), 17u);
    EXPECT_EQ(held(), heldBefore);
    EXPECT_EQ(Text("KothBattleResultsVictoryView.RankLabel"), "17");
    const DKelvoSdkLogEventAction completed = Completed(*analytics);
    EXPECT_EQ(completed.Data.at("BATTLE_OUTCOME").As<std::string>(), "Win");
    EXPECT_EQ(completed.Name, "17");
    EXPECT_EQ(completed.Val, 18);
    const auto view = View<KothBattleResultsVictoryView>();
    EXPECT_EQ(view->MinDisplayedRank(), 15u);
    EXPECT_EQ(view->MaxDisplayedRank(), 20u);
    // The places around the player's are held by no one the results know of: only the player's row shows an
    // avatar and a level badge.
    const auto rows =
        Lists::Filter(FindAll<PlayerListItem>("KothBattleResultsVictoryView.LeaderboardScrollRect"),
                      [](const auto& row) { return row->GetSceneObject()->IsActiveInHierarchy(); });
    ASSERT_GE(rows.size(), 4u);
    for (size_t index = 0; index < rows.size(); ++index) {
        const std::string row =
            Format("KothBattleResultsVictoryView.LeaderboardScrollRect/PlayerListItem[{0}]", index);
        const bool player = rows[index]->Data() && rows[index]->Data()->IsLocalPlayer;
        EXPECT_EQ(IsShowing(row + "/_levelBadge"), player) << row;
        EXPECT_EQ(IsShowing(row + "/_avatarContainer"), player) << row;
    }
    PhotographAtEveryShape("koth_results_victory_start");
    Wait(3.0f);
    PhotographAtEveryShape("koth_results_victory_landed");
    // Six places, and the ladder at rest shows each place that it shows whole: none cut to a strip without
    // its rank, at every shape.
    AtEveryShape([this](const std::string& shape) {
        EXPECT_THAT(RowsCutAcrossTheirWords(
                        Cast<ScrollView>(Find("KothBattleResultsVictoryView.LeaderboardScrollRect"))),
                    testing::IsEmpty())
            << shape;
    });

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
    FightToTheRefusedResult();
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

    // The day's attacks were used up elsewhere: the lobby on screen still offers one, and the server says no.
    Server().Edit([](World& world) {
        world.DailyNumber("koth.attacks_used") = world.Constants().KothNumDailyAttacks();
    });
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    Attack();
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(HasSubstr(Localize("RPC_ERROR_BAD_REQUEST"))));
    Tap("DialogView.ButtonOne");
    WaitForState<KothLobbyGameState>();
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

TEST_F(KothBattle, TheDefenceHistoryListsTheAttacksOnThePlayersDefenceAndOpensAnAttackersProfile) {
    // An account of some days, whose defence has been attacked meanwhile.
    Server().Edit([](World& world) { world.Player().set_creation_timestamp(world.Now() - 2 * 86400); });
    OpenLobby();
    Tap("KothLobbyView.BattleHistoryButton");
    WaitForView("KothBattleHistoryView");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("koth_battle_history"));
    const auto rows = FindAll<KothBattleHistoryOpponentWidget>("KothBattleHistoryView");
    ASSERT_GE(rows.size(), 4u);
    EXPECT_FALSE(IsShowing("KothBattleHistoryView.NoHistoryContainer"));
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
    // The attackers' squads are shown to be weighed up: their cards take no tap.
    int cards = 0;
    for (const auto& row : rows) {
        for (const auto& card : row->GetComponentsInChildren<Selectable>()) {
            if (card->GetComponentInParent<UnitListItem>() || card->GetComponentInParent<SpellListItem>()) {
                ++cards;
                EXPECT_FALSE(UiDriver::IsReachable(card)) << card->GetSceneObject()->Path();
            }
        }
    }
    EXPECT_GT(cards, 0);
    PhotographAtEveryShape("koth_defence_history");

    Tap("KothBattleHistoryView.DefenseHistoryScrollRect/KothBattleHistoryOpponentWidget[0]/_profileButton");
    WaitForState<PlayerProfileGameState>();
}

TEST_F(KothBattle, AFailedDefenceHistoryClosesItsPopupAndLeavesTheLobbyUsable) {
    OpenLobby();
    Server().Inject("koth_battle_history", Fault::Fail(Serverproto::Error));
    ExpectError("request koth battle history failed, code: 2001");
    Tap("KothLobbyView.BattleHistoryButton");
    WaitForText(Localize("KOTH_BATTLE_HISTORY_ERROR"));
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

namespace Taviolo {
namespace {

/// The hill's results, entered as the end of an attack would enter them.
class KothResults : public Journey {
protected:
    void SetUp() override {
        SetLevel(12);
        Server().Edit([](World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
    }

    void ShowResults(bool victory, BattleUpdate::BattleEnded::Reason reason, uint64_t newRank,
                     uint64_t rankDelta) {
        Get<GameStateMachine>()->EnterState<KothBattleResultsGameState>(
            New<KothBattleResultsGameState::TransitionContext>(victory, reason, newRank, rankDelta));
        WaitForView(victory ? "KothBattleResultsVictoryView" : "KothBattleResultsDefeatView");
    }
};

TEST_F(KothResults, TheClimbShowsTheLadderFromTheNewPlaceToBelowTheOldOne) {
    const struct {
        uint64_t newRank, rankDelta, minRank, maxRank;
        int from, to;
        float scrollS;
    } cases[] = {{1, 4, 1, 7, 4, 0, 0.16f},
                 {50, 10, 48, 62, 12, 2, 0.4f},
                 {30, 200, 28, 232, 202, 2, 4.0f},
                 {2, 0, 1, 4, 1, 1, 0.0f}};
    for (const auto& c : cases) {
        ShowResults(true, BattleUpdate::BattleEnded::Default, c.newRank, c.rankDelta);
        const auto view = View<KothBattleResultsVictoryView>();
        EXPECT_EQ(view->MinDisplayedRank(), c.minRank) << c.newRank;
        EXPECT_EQ(view->MaxDisplayedRank(), c.maxRank) << c.newRank;
        EXPECT_EQ(view->LocalPlayerFromIndex(), c.from) << c.newRank;
        EXPECT_EQ(view->LocalPlayerToIndex(), c.to) << c.newRank;
        EXPECT_FLOAT_EQ(view->AutoScrollDuration(), c.scrollS) << c.newRank;
        EXPECT_EQ(Text("KothBattleResultsVictoryView.RankLabel"), std::to_string(c.newRank));
        // An ordinary end gives no reason.
        EXPECT_EQ(Text("KothBattleResultsVictoryView.EndReasonLabel"), "");
    }
}

TEST_F(KothResults, TheClimbingRowCountsItsRankDownAndLandsInTheNewPlace) {
    const auto sounds = Watch<DAudioEventPlayAction>();
    ShowResults(true, BattleUpdate::BattleEnded::Default, 50, 10);
    const auto view = View<KothBattleResultsVictoryView>();
    ASSERT_TRUE(view->LocalPlayerRow());
    EXPECT_FALSE(IsShowing("KothBattleResultsVictoryView.RowAnimationContainer"));
    // The fireworks start before the row moves.
    Wait(1.0f);
    EXPECT_FALSE(sounds->Actions.empty());
    Wait(1.3f);
    EXPECT_TRUE(IsShowing("KothBattleResultsVictoryView.RowAnimationContainer"));
    // The climbing row only shows the climb: it takes no tap, as the board's rows do not.
    EXPECT_FALSE(
        Cast<Selectable>(
            Find("KothBattleResultsVictoryView.RowAnimationContainer/PlayerListItem._listItemButton"))
            ->IsEnabled());
    Wait(1.0f);
    std::vector<std::string> texts;
    for (const auto& label : view->LocalPlayerRow()->GetSceneObject()->GetComponentsInChildren<Label>()) {
        texts.push_back(label->Text());
    }
    EXPECT_THAT(texts, Contains("50"));
    // The climbing row stands in the new place; the board's own row there stays hidden under it.
    const auto landed = Lists::Filter(
        FindAll<PlayerListItem>("KothBattleResultsVictoryView.LeaderboardScrollRect"),
        [&](const auto& row) { return row->ListItemDataIndex() == view->LocalPlayerToIndex(); });
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_FALSE(landed.front()->IsVisible());
    PhotographAtEveryShape("koth_results_climbed");
}

// The climbing row passes places without a medal of their own and lands on one that has its medal: the medal
// shows there, as on the board's own rows.
TEST_F(KothResults, ARowThatClimbsFromFifthToFirstLandsWithTheFirstPlacesMedal) {
    ShowResults(true, BattleUpdate::BattleEnded::Default, 1, 4);
    const auto view = View<KothBattleResultsVictoryView>();
    ASSERT_TRUE(view->LocalPlayerRow());
    const std::string icon = "KothBattleResultsVictoryView.RowAnimationContainer/PlayerListItem._rankIcon";
    Wait(1.5f);
    EXPECT_FALSE(IsShowing(icon)) << "fifth place has no medal";
    Wait(3.0f);
    ASSERT_TRUE(IsShowing(icon)) << "first place has its medal";
    EXPECT_TRUE(Find(icon)->GetComponent<Image>()->GetSprite());
}

TEST_F(KothResults, AWinThatMovesNothingPlaysNoClimbAndNoFireworks) {
    const auto sounds = Watch<DAudioEventPlayAction>();
    ShowResults(true, BattleUpdate::BattleEnded::Default, 5, 0);
    Wait(3.0f);
    EXPECT_TRUE(sounds->Actions.empty());
    EXPECT_FALSE(IsShowing("KothBattleResultsVictoryView.RowAnimationContainer"));
}

TEST_F(KothResults, ADefeatSaysWhyOffersTheVideoAndContinuesToTheLobby) {
    const auto videos = Watch<DKelvoSdkShowVgp>();
    ShowResults(false, BattleUpdate::BattleEnded::Forfeit, 18, 0);
    EXPECT_EQ(Text("KothBattleResultsDefeatView.EndReasonLabel"), Localize("BATTLE_END_REASON_FORFEIT"));
    EXPECT_EQ(Text("KothBattleResultsDefeatView.RankLabel"), "18");
    ASSERT_EQ(videos->Actions.size(), 1u);
    EXPECT_EQ(std::any_cast<DKelvoSdkShowVgp>(videos->Actions.front()).Placement, "koth_defeat");
    PhotographAtEveryShape("koth_results_defeat");
    Tap("KothBattleResultsDefeatView.LeaderboardButton");
    WaitForView("KothLeaderboardView");
    PressBack();
    Tap("KothBattleResultsDefeatView.ContinueButton");
    WaitForState<KothLobbyGameState>();
}

TEST_F(KothResults, AVictoryOffersNoVideo) {
    const auto videos = Watch<DKelvoSdkShowVgp>();
    ShowResults(true, BattleUpdate::BattleEnded::Default, 10, 3);
    EXPECT_TRUE(videos->Actions.empty());
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

TEST_F(KothBattle, WhenOnlyTheHillsDayHasEndedLeavingAScreenAsksForThePayout) {
    EndTheHillsDayEarly();
    Server().ClearCalls();
    OpenLobby();
    EXPECT_THAT(Server().Calls(), Contains("koth_send_payout"));
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("player")));
    EXPECT_FALSE(Get<PlayerDomainController>()->HasKothDayEnded());
}

// The day's band pays what the lobby showed, as a message in the inbox that the player claims: the payout's
// own answer tells only when the next one falls.
TEST_F(KothBattle, TheDaysPayoutArrivesInTheInboxAndPaysWhatTheLobbyShowed) {
    std::vector<std::pair<uint64_t, int64_t>> shown;
    Server().Edit([&shown](World& world) {
        serverproto::KothRankRewardPreviewResponse preview;
        Sandbox::Answer(world, "koth_rank_reward_preview", serverproto::KothRankRewardPreviewRequest(),
                        preview);
        const uint64_t rank = world.Player().koth_rank() == 0 ? 18 : world.Player().koth_rank();
        for (const serverproto::KothRankRewardPreview& band : preview.rank_reward_previews()) {
            if (band.koth_min_rank() <= rank && rank <= band.koth_max_rank()) {
                for (const serverproto::ItemCount& item : band.daily_payout()) {
                    shown.emplace_back(item.item_id(), static_cast<int64_t>(item.count()));
                }
            }
        }
    });
    ASSERT_FALSE(shown.empty());
    EndTheHillsDayEarly();
    OpenLobby();
    const auto* player = Get<PlayerDomainController>().Get();
    std::map<uint64_t, int64_t> before;
    for (const auto& [id, count] : shown) {
        before[id] = player->GetItemCount(id);
    }
    Tap("HudView.BackButton");
    WaitForHome();
    for (const auto& [id, count] : shown) {
        EXPECT_EQ(player->GetItemCount(id), before[id]) << "item " << id << " is paid only when claimed";
    }

    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    TapText("Your day on the hill");
    WaitForView("InboxMessagePopupView");
    Settle();
    EXPECT_TRUE(Shows("The hill's day has ended with you in place 18. Here is what your band pays."));
    PhotographAtEveryShape("koth_payout_message");
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    for (const auto& [id, count] : shown) {
        EXPECT_EQ(player->GetItemCount(id), before[id] + count) << "item " << id;
    }
}

// The hill's day ends at the hour that the time settings show a player who has chosen none: the game's own.
TEST_F(KothBattle, TheHillsDayEndsAtTheHourThatTheTimeSettingsShow) {
    constexpr uint64_t DAY_S = 86400;
    const uint64_t payout = Get<PlayerDomainController>()->Record().koth_payout_timestamp();
    const uint64_t now = static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds());
    ASSERT_GT(payout, now);
    EXPECT_LE(payout, now + DAY_S);
    EXPECT_EQ(payout % DAY_S, Get<GamedataDomainController>()->GetConstants()->KothLocalDayEndTimeSeconds());
}

// A player away when the hill's day ended, and back on a later game day, is still paid for it once.
TEST_F(KothBattle, ADayThatEndedWhileThePlayerWasAwayIsPaidOnTheirReturn) {
    EndTheHillsDayEarly();
    Skip(TimeSpan::FromDays(1));
    Server().ClearCalls();
    // Home's exit fetches the new day's record first, which still says that the hill's day has ended: the
    // lobby says so, and its reload asks for the payout.
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(HasSubstr(Localize("KOTH_LOBBY_DAY_EXPIRED_TEXT"))));
    Wait(1.0f);
    Tap("DialogView.ButtonOne");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the new day's lobby");
    EXPECT_EQ(std::ranges::count(Server().Calls(), "koth_send_payout"), 1);
    EXPECT_FALSE(Get<PlayerDomainController>()->HasKothDayEnded());
    Tap("HudView.BackButton");
    WaitForHome();
    // The new day's login rewards greet the player first.
    WaitForView("DailyLoginAndRewardTabView");
    Tap("DailyLoginAndRewardTabView.CloseHandlers[1]");
    WaitUntilGone("DailyLoginAndRewardTabView");
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    EXPECT_TRUE(Shows("Your day on the hill"));
}

TEST_F(KothBattle, APayoutWhoseAnswerIsLostIsAskedForOnceThePlayHasStartedAgain) {
    EndTheHillsDayEarly();
    // The server pays out, but its answer never comes: play ends, and starts again from a fresh record.
    Server().LoseNextChangeOf("koth_send_payout");
    ExpectError("koth send payout request, code: 1001");
    Tap("HomeView.KothButton");
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitForView("SystemDialogView");
    Server().ClearCalls();
    Tap("SystemDialogView.ButtonOne");
    WaitForHome();
    EXPECT_FALSE(Get<PlayerDomainController>()->HasKothDayEnded());
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("koth_send_payout"))) << "the day's payout is had";
}

TEST_F(KothBattle, APayoutThatFailsEndsPlay) {
    EndTheHillsDayEarly();
    Server().Inject("koth_send_payout", Fault::Fail(Serverproto::Error));
    ExpectError("koth send payout request, code: 2001");
    Tap("HomeView.KothButton");
    WaitForView("SystemDialogView");
    EXPECT_FALSE(View("KothLobbyView"));
}

}  // namespace
}  // namespace Taviolo
