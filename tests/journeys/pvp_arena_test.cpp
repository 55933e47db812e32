// The ranked arena from home: the hub of the player-versus-player modes, its lobby over the squad screen, the
// league rewards, and a ranked battle there and back.

#include "battle/squad/squad_select_game_state.h"
#include "engine/assets/content_faults.h"
#include "engine/core/lists.h"
#include "engine/core/object.h"
#include "engine/device/application.h"
#include "engine/render/screen.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "framework/time/chronos.h"
#include "home/model/alert_text_actions.h"
#include "home/widgets/player_list_item.h"
#include "net/rpc_extensions.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/arena/pvp_mode_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/arena/pvp_mode_view.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_view.h"
#include "social/pvp/rewards/pvp_rank_reward_list_item.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/battle_journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using Sandbox::Fault;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Not;

constexpr uint64_t DAILY_PVP_TASK = 20001;
/// The key that the day's arena chest is bought with.
constexpr uint64_t ARENA_KEY = 10;

class PvpArena : public BattleJourney {
protected:
    /// Home's Battle button, then the arena's card.
    void OpenHub(int level = 30) {
        SetLevel(level);
        StartAtHome();
        OpenHubFromHome();
    }

    void OpenHubFromHome() {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.PvpButton");
        WaitForView("PvpModeView");
        Settle();
    }

    std::vector<Ref<PvpModeListItem>> Rows() const {
        return FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
    }

    /// The hub's ranked arena card, into the squad screen with the lobby over it.
    void OpenLobby() {
        OpenHub();
        EnterLobby();
    }

    void EnterLobby() {
        const auto rows = Rows();
        ASSERT_FALSE(rows.empty());
        Tap(rows.front()->PvpButton());
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby");
        Settle();
    }

    /// The lobby's Battle button, fought to the end and past a change of league: the result view shown.
    /// Without `tap`, the Battle button has been tapped already.
    std::string FightFromTheLobby(bool tap = true) {
        if (tap) {
            Tap("SquadSelectView.BattleButton");
        }
        WaitUntil(
            [this] {
                return IsIn<PvpBattleGameState>() && !View("BattleStateTransitionView") &&
                       !View("RemoteBattleStateTransitionView");
            },
            "the ranked battle");
        EXPECT_THAT(Server().Calls(), Contains("pvp_find_match"));
        FightToTheEnd();
        WaitForState<PvpBattleResultsGameState>();
        WaitUntil(
            [this] {
                return View("PvpBattleResultsVictoryView") || View("PvpBattleResultsDefeatView") ||
                       View("PvpBattleResultsRankView");
            },
            "the ranked results");
        if (IsShowing("PvpBattleResultsRankView")) {
            Tap("PvpBattleResultsRankView.ContinueButton");
        }
        const std::string result = View("PvpBattleResultsVictoryView") ? "PvpBattleResultsVictoryView"
                                                                       : "PvpBattleResultsDefeatView";
        WaitUntil([&] { return IsShowing(result); }, "the result");
        return result;
    }

    std::vector<Ref<PvpRankRewardListItem>> RewardRows() const {
        return Lists::Filter(FindAll<PvpRankRewardListItem>("PvpRankRewardsView.RewardsScrollRect"),
                             [](const auto& row) { return row->GetSceneObject()->IsActiveInHierarchy(); });
    }
};

TEST_F(PvpArena, TheHubListsTheRankedArenaFirstAndLeadsToItsSquad) {
    // A score within the silver league's: the league's card names it under its icon.
    constexpr uint64_t SILVER_SCORE = 700;
    Server().Edit(
        [](World& world) { world.Player().mutable_pvp_score()->set_current_season_score(SILVER_SCORE); });
    OpenHub();
    EXPECT_TRUE(IsIn<PvpModeGameState>());
    const auto view = View<PvpModeView>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Rows().size(), 2u);
    EXPECT_EQ(view->Rows().front().ModeDataType, PvpModeView::PvpModeData::DataType::PvpArena);
    EXPECT_EQ(view->Rows().back().ModeDataType, PvpModeView::PvpModeData::DataType::Lta);
    EXPECT_TRUE(IsShowing("PvpModeView.PvpNode"));
    EXPECT_EQ(Text("PvpModeView.RankNameLabel"), Localize("RANK_NAME_SILVER"));
    // Outside a club there is no club chat to open.
    EXPECT_FALSE(IsShowing("PvpModeView.ChatPreviewIconWidget"));
    EXPECT_TRUE(Shows(Localize("LTA_CINDER_ARENA_NAME")));
    EXPECT_THAT(Server().Calls(), Contains("get_current_limited_time_arenas"));
    PhotographAtEveryShape("pvp_mode_hub");

    const auto analytics = WatchAnalytics();
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    WaitForState<SquadSelectGameState>();
    const auto& events = analytics->All<DKelvoSdkLogEventAction>();
    const auto pressed =
        std::ranges::find_if(events, [](const auto& event) { return event.St2 == "BTN_ARENA"; });
    ASSERT_NE(pressed, events.end());
    EXPECT_EQ(pressed->St1, "PROG");
    EXPECT_EQ(pressed->St3, "UI");
}

TEST_F(PvpArena, TheHubsChatIconOpensTheClubsChat) {
    Server().Edit([](World& world) {
        world.Player().set_club_id("sandbox-club-1");
        world.Player().set_club_name("Lantern Keepers");
        world.Player().set_club_avatar_id(14101);
        world.Player().set_club_role(Serverproto::MEMBER_ROLE);
    });
    OpenHub();
    ASSERT_TRUE(IsShowing("PvpModeView.ChatPreviewIconWidget"));
    PhotographAtEveryShape("pvp_mode_hub_club");
    Tap("PvpModeView.ChatPreviewIconWidget._button");
    WaitForView("ChatPopupView");
    EXPECT_TRUE(IsIn<PvpModeGameState>());
}

TEST_F(PvpArena, BelowTheArenasLevelTheHubShowsItLockedAndFetchesNoArenas) {
    SetLevel(3);
    StartAtHome();
    Enter<PvpModeGameState>(New<PvpModeGameState::TransitionContext>(nullptr, nullptr));
    WaitForView("PvpModeView");
    Settle();
    EXPECT_FALSE(IsShowing("PvpModeView.PvpNode"));
    ASSERT_EQ(View<PvpModeView>()->Rows().size(), 1u);
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    Settle();
    EXPECT_TRUE(IsIn<PvpModeGameState>());
    EXPECT_THAT(Server().Calls(), Not(Contains("get_current_limited_time_arenas")));
}

TEST_F(PvpArena, TheLobbyShowsTheSeasonAndTheLeagueRewards) {
    OpenHub();
    const auto offers = Watch<DKelvoSdkShowVgp>();
    EnterLobby();
    EXPECT_THAT(offers->All<DKelvoSdkShowVgp>(), Contains(Field(&DKelvoSdkShowVgp::Placement, "pvp_lobby")));
    EXPECT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_ENDS"));
    EXPECT_TRUE(IsShowing("PvpLobbyView.TimerParent"));
    EXPECT_TRUE(IsShowing("PvpLobbyView.WeeklyRewardsButton"));
    EXPECT_TRUE(IsShowing("PvpLobbyView.SeasonRewardsButton"));
    EXPECT_EQ(Text("PvpLobbyView.SeasonPvpScoreLabel"), Text("PvpLobbyView.WeeklyPvpScoreLabel"));
    PhotographAtEveryShape("pvp_lobby");
    // The lobby's panels stand above the chat strip at every shape.
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        const Rect chat = OnScreen("ChatPreviewView.ChatButton");
        for (const char* panel :
             {"PvpLobbyView.TimerParent", "PvpLobbyView.WeeklyRewardsButton",
              "PvpLobbyView.SeasonRewardsButton", "PvpLobbyView.LeftBanner", "PvpLobbyView.DailyPvpReward",
              "PvpLobbyView.RightBanner", "PvpLobbyView.LeaderboardButton", "PvpLobbyView.PassportButton"}) {
            EXPECT_FALSE(OnScreen(panel).Overlaps(chat)) << shape << ": " << panel << " under the chat";
        }
    });

    const auto analytics = WatchAnalytics();
    Tap("PvpLobbyView.SeasonRewardsButton");
    WaitForView("PvpRankRewardsView");
    Settle();
    EXPECT_EQ(Text("PvpRankRewardsView.HeaderLabel"), Localize("PVP_RANK_REWARDS_SEASON_TITLE"));
    EXPECT_TRUE(IsShowing("PvpRankRewardsView.PayoutCountdownContainer"));
    const auto& events = analytics->All<DKelvoSdkLogEventAction>();
    EXPECT_TRUE(
        std::ranges::any_of(events, [](const auto& event) { return event.St2 == "BTN_ARENA_REWARDS"; }));
    const auto rows = RewardRows();
    ASSERT_FALSE(rows.empty());
    PhotographAtEveryShape("pvp_rank_rewards_season");

    // A reward's slot opens the item's details.
    const auto slot = std::ranges::find_if(
        rows.front()->RewardSlots(), [](const auto& slot) { return slot->GetSceneObject()->IsActiveSelf(); });
    ASSERT_NE(slot, rows.front()->RewardSlots().end());
    Tap(*slot);
    WaitForView("InventoryItemDetailsView");
    PressBack();
    WaitUntilGone("InventoryItemDetailsView");
    PressBack();
    WaitUntilGone("PvpRankRewardsView");

    Tap("PvpLobbyView.WeeklyRewardsButton");
    WaitForView("PvpRankRewardsView");
    Settle();
    EXPECT_EQ(Text("PvpRankRewardsView.HeaderLabel"), Localize("PVP_RANK_REWARDS_TITLE"));
    PhotographAtEveryShape("pvp_rank_rewards_weekly");
}

// The arena's day ends while its lobby is open: the day's stars are gone, and only the dialog's button leads
// on, home. Neither a tap beside the dialog nor the back key closes it.
TEST_F(PvpArena, TheArenaDayEndingInTheLobbyLeadsHomeByTheDialogsButtonAlone) {
    // Without the day's stars the lobby's daily reward counts down to the day's end.
    Server().Edit([](Sandbox::World& world) {
        auto& activities = *world.Player().mutable_activities();
        for (int i = activities.size() - 1; i >= 0; --i) {
            if (activities.Get(i).definition_id() == DAILY_PVP_TASK) {
                activities.DeleteSubrange(i, 1);
            }
        }
    });
    OpenLobby();
    ASSERT_TRUE(IsShowing("PvpLobbyView.DailyPvpReward"));
    const uint64_t dayEnd = Get<PlayerDomainController>()->Record().day_end_timestamp();
    Skip(Chronos::FromServerTimestampS(dayEnd) - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(1));
    WaitForView("DialogView");
    Settle();
    EXPECT_TRUE(Shows(Localize("ARENA_DAY_EXPIRED_TEXT")));
    EXPECT_FALSE(IsShowing("PvpLobbyView.DailyPvpReward"));
    PhotographAtEveryShape("pvp_lobby_day_over");

    // Beside the dialog's window, on the scrim, once the dialog takes input: the scrim is no way out.
    EXPECT_FALSE(Cast<Selectable>(Find("DialogView.Scrim"))->IsInteractable());
    Wait(1.0f);
    User().TapAt(Vector2{0.05f, 0.5f} * Screen::Size());
    Settle();
    EXPECT_TRUE(IsShowing("DialogView")) << "a tap beside it";
    PressBack();
    Settle();
    EXPECT_TRUE(IsShowing("DialogView"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    Tap("DialogView.ButtonOne");
    WaitForHome();
}

TEST_F(PvpArena, TheLeaderboardRanksByPlaceMarksThePlayerAndTriesAgainFromItsTabs) {
    OpenLobby();
    Tap("PvpLobbyView.LeaderboardButton");
    WaitForView("PvpLeaderboardPopupView");
    Settle();
    const auto view = View<PvpLeaderboardPopupView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(Server().LastRequest<Serverproto::PlayerLeaderboardRequest>("leaderboard").type(),
              Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_GLOBAL);
    EXPECT_EQ(Text("PvpLeaderboardPopupView.HeadingLabel"), Localize("PVP_LEADERBOARD_GLOBAL_HEADING"));
    const auto& rows = view->Rows();
    ASSERT_FALSE(rows.empty());
    for (size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index]->Rank, static_cast<int>(index) + 1);
    }
    EXPECT_EQ(std::ranges::count_if(rows, [](const auto& row) { return row->IsLocalPlayer; }), 1);
    EXPECT_FALSE(IsShowing("PvpLeaderboardPopupView.LoadingScrim"));
    PhotographAtEveryShape("pvp_leaderboard_global");

    Tap("PvpLeaderboardPopupView.LocalTab");
    Settle();
    EXPECT_EQ(Server().LastRequest<Serverproto::PlayerLeaderboardRequest>("leaderboard").type(),
              Serverproto::PLAYER_LEADERBOARD_TYPE_PVP_LOCAL);
    EXPECT_EQ(Text("PvpLeaderboardPopupView.HeadingLabel"), Localize("PVP_LEADERBOARD_LOCAL_HEADING"));

    Server().Inject("leaderboard", Fault::Fail(Serverproto::Error));
    Tap("PvpLeaderboardPopupView.GlobalTab");
    Settle();
    EXPECT_TRUE(IsShowing("PvpLeaderboardPopupView.ErrorLabel"));
    EXPECT_FALSE(IsShowing("PvpLeaderboardPopupView.ScrollRect"));
    PhotographAtEveryShape("pvp_leaderboard_error");
    Tap("PvpLeaderboardPopupView.LocalTab");
    Settle();
    EXPECT_FALSE(IsShowing("PvpLeaderboardPopupView.ErrorLabel"));
    EXPECT_TRUE(IsShowing("PvpLeaderboardPopupView.ScrollRect"));
}

/// The leaderboard counts down to the week's payout that the weekly rewards promise: one time on both.
TEST_F(PvpArena, TheLeaderboardCountsDownToTheArenasOwnWeeklyPayout) {
    OpenLobby();
    Tap("PvpLobbyView.WeeklyRewardsButton");
    WaitForView("PvpRankRewardsView");
    Settle();
    ASSERT_TRUE(IsShowing("PvpRankRewardsView.PayoutCountdownContainer"));
    const std::string weekly = Text("PvpRankRewardsView.PayoutCountdown");
    PressBack();
    WaitUntilGone("PvpRankRewardsView");

    Tap("PvpLobbyView.LeaderboardButton");
    WaitForView("PvpLeaderboardPopupView");
    Settle();
    EXPECT_TRUE(IsShowing("PvpLeaderboardPopupView.PayoutCountdownContainer"));
    EXPECT_EQ(Text("PvpLeaderboardPopupView.PayoutCountdown"), weekly);
    PressBack();
    WaitUntilGone("PvpLeaderboardPopupView");

    // Without the payout's time the board shows no countdown, and its list all the same.
    Server().Inject("pvp_rank_reward_preview", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to get the arena's next payout");
    Tap("PvpLobbyView.LeaderboardButton");
    WaitForView("PvpLeaderboardPopupView");
    Settle();
    EXPECT_FALSE(IsShowing("PvpLeaderboardPopupView.PayoutCountdownContainer"));
    EXPECT_TRUE(IsShowing("PvpLeaderboardPopupView.ScrollRect"));
    EXPECT_FALSE(IsShowing("PvpLeaderboardPopupView.ErrorLabel"));
}

TEST_F(PvpArena, ARankedBattleFromTheLobbyComesBackToIt) {
    OpenLobby();
    const std::string result = FightFromTheLobby();
    Tap(result + ".ContinueButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby again");
}

// The player goes to another app and back while the battle loads behind the versus screen: the battle is
// fought to its results, and neither the versus screen nor the loading screen stays.
TEST_F(PvpArena, AnAppPutAwayOnTheWayIntoABattleComesBackToIt) {
    OpenLobby();
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<PvpBattleGameState>(); }, "the battle behind the versus screen");
    ASSERT_TRUE(View("RemoteBattleStateTransitionView"));
    // No frame runs while the app is away; the battle server waits meanwhile.
    Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, true); });
    Engine::Application::SetFocus(false);
    Engine::Application::SetPaused(true);
    GameClock().Suspend(TimeSpan::FromSeconds(30));
    Engine::Application::SetPaused(false);
    Engine::Application::SetFocus(true);
    Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, false); });
    // A battle put away opens its menu; the player comes back to the fight.
    Wait(1);
    if (IsShowing("BattleMenuView")) {
        Tap("BattleMenuView.ResumeButton");
    }
    const std::string result = FightFromTheLobby(false);
    Tap(result + ".ContinueButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby again");
    Settle();
    EXPECT_FALSE(View("RemoteBattleStateTransitionView"));
    EXPECT_FALSE(View("BattleStateTransitionView"));
}

// The battle's socket fails as it connects, behind the versus screen: the battle is given up, the lobby comes
// back, and neither the versus screen nor the loading screen stays over it. Then a battle is fought as ever.
TEST_F(PvpArena, ABattleWhoseSocketFailsAsItLoadsLeadsBackToTheLobby) {
    OpenLobby();
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<PvpBattleGameState>(); }, "the battle behind the versus screen");
    ASSERT_TRUE(View("RemoteBattleStateTransitionView"));
    ExpectError("Network error");
    ExpectError("Failed to init battle lib");
    Server().Edit(&Sandbox::DropBattleSockets);
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby again");
    WaitUntilGone("RemoteBattleStateTransitionView");
    WaitUntilGone("BattleStateTransitionView");
    EXPECT_TRUE(IsInteractable("SquadSelectView.BattleButton"));

    const std::string result = FightFromTheLobby();
    EXPECT_TRUE(IsShowing(result));
}

// The versus screen could not be had: the battle, which the server has begun, is entered without it and
// fought to its results, and no cover stays over the lobby after.
TEST_F(PvpArena, ABattleWhoseVersusScreenCannotBeHadIsFoughtWithoutIt) {
    using Engine::ContentFaults;
    OpenLobby();
    ExpectError("Failed to load asset with id");
    ExpectError("could not be loaded");
    ContentFaults::InjectEvery("ui_view_remotebattlestatetransitionview/RemoteBattleStateTransitionView",
                               ContentFaults::Kind::Missing);
    const std::string result = FightFromTheLobby();
    ContentFaults::Clear();
    Tap(result + ".ContinueButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby again");
    Settle();
    EXPECT_FALSE(View("BattleStateTransitionView"));
    EXPECT_TRUE(IsInteractable("SquadSelectView.BattleButton"));
}

// On a slow network the player taps Cancel while the found match is on its way: the battle is fought, and
// the cancel, which came after its search was settled, stops no later search.
TEST_F(PvpArena, ACancelThatCameAfterItsMatchWasFoundStopsNoLaterSearch) {
    OpenLobby();
    Server().Inject("pvp_find_match", Fault::Delay(TimeSpan::FromSeconds(2)));
    Tap("SquadSelectView.BattleButton");
    WaitForView("MatchmakingPopupView");
    Tap("MatchmakingPopupView.CancelButton");
    const std::string result = FightFromTheLobby(false);
    EXPECT_THAT(Server().Calls(), Contains("cancel_matchmaking"));
    Tap(result + ".ContinueButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby again");
    Settle();
    Server().ClearCalls();
    FightFromTheLobby();
    EXPECT_FALSE(Shows(Localize("PVP_CANCELED_FIND_MATCH")));
}

TEST_F(PvpArena, TheDaysChestOpenedFromAWinLeavesItsRevealForTheLobby) {
    Server().Edit([](World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == DAILY_PVP_TASK) {
                activity.set_current_value(activity.required_value() - 1);
            }
        }
    });
    OpenLobby();
    const std::string result = FightFromTheLobby();
    ASSERT_EQ(result, "PvpBattleResultsVictoryView");
    const std::string chest = result + "/DailyPvpRewardWidget.";
    ASSERT_TRUE(IsShowing(chest + "_claimLabel"));
    Tap(chest + "_button");
    // The store only spends the key that the claim gave on the day's chest: its reveal follows at once.
    WaitForView("PackOpeningView");
    EXPECT_THAT(Server().Calls(), Contains("buy_store_item"));
    // Continue leaves the reveal for the arena the player fought from, not for the chest's store tab, whose
    // Buy would ask for the key just spent.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby again");
    EXPECT_FALSE(View("StoreView"));
}

// The store refuses the chest that the claim's key was to open: the player stands on the chest's tab, key in
// hand, and Back from there still leads to the arena they came from.
TEST_F(PvpArena, ADaysChestThatTheStoreRefusesLeavesTheKeyAndBackLeadsToTheLobby) {
    Server().Edit([](World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == DAILY_PVP_TASK) {
                activity.set_current_value(activity.required_value() - 1);
            }
        }
    });
    OpenLobby();
    const std::string result = FightFromTheLobby();
    ASSERT_EQ(result, "PvpBattleResultsVictoryView");
    Server().Inject("buy_store_item", Fault::Fail(Serverproto::BadRequest));
    ExpectError("buy store item failed, code: ");
    Tap(result + "/DailyPvpRewardWidget._button");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    EXPECT_FALSE(View("PackOpeningView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(ARENA_KEY), 1);
    // The refusal says why; its OK leaves the player on the chest's tab.
    const std::string key = RpcExtensions::GetLocalizationKey(Serverproto::BadRequest);
    EXPECT_TRUE(
        Shows(key.empty() ? "(Error " + std::to_string(Serverproto::BadRequest) + ")" : Localize(key)));
    TapText("OK");
    Settle();
    EXPECT_TRUE(IsShowing("StoreView"));
    PressBack();
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby again");
}

// A season fought to its end: its break counts down to the next, the inbox holds what the league pays for the
// last week and for the season, and the next season starts the score again.
TEST_F(PvpArena, ASeasonsEndPaysItsLeagueThroughTheInboxAndTheNextStartsTheScoreAgain) {
    Server().Edit([](World& world) {
        world.Player().mutable_pvp_score()->set_current_season_score(650);
        world.Player().mutable_pvp_score()->set_current_season_high_score(650);
    });
    OpenLobby();
    ASSERT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_ENDS"));
    EXPECT_EQ(Text("PvpLobbyView.SeasonPvpScoreLabel"), "650");

    // The season ends eleven days after the day of the first look, and a day's break follows.
    Skip(TimeSpan::FromDays(11));
    Restart();
    OpenHubFromHome();
    EnterLobby();
    EXPECT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_BEGINS"));
    EXPECT_TRUE(IsShowing("PvpLobbyView.TimerParent"));
    EXPECT_FALSE(IsShowing("PvpLobbyView.WeeklyRewardsButton"));
    EXPECT_FALSE(IsShowing("PvpLobbyView.SeasonRewardsButton"));
    EXPECT_EQ(Text("PvpLobbyView.SeasonPvpScoreLabel"), "0");
    Restart();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    EXPECT_TRUE(Shows(Localize("INBOX_SUBJECT_ARENA_WEEKLY")));
    PhotographAtEveryShape("inbox_arena_payouts");
    TapText(Localize("INBOX_SUBJECT_ARENA_SEASON"));
    WaitForView("InboxMessagePopupView");
    Settle();
    EXPECT_TRUE(Shows(Format(Localize("INBOX_BODY_ARENA_SEASON"), "650")));
    // Silver, the third league, pays three times the lowest's 50 gems.
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems + 150);
    Skip(TimeSpan::FromDays(1));
    Restart();
    OpenHubFromHome();
    EnterLobby();
    EXPECT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_ENDS"));
    EXPECT_TRUE(IsShowing("PvpLobbyView.SeasonRewardsButton"));
}

TEST_F(PvpArena, BetweenSeasonsTheLobbyCountsToTheNextAndOffersNoRewards) {
    const struct {
        int64_t nextSeasonInS;
        bool countsDown;
    } cases[] = {{3 * 86400, true}, {0, false}};
    for (const auto& c : cases) {
        Server()
            .Override<Serverproto::PvpRankRewardPreviewRequest, Serverproto::PvpRankRewardPreviewResponse>(
                "pvp_rank_reward_preview", [c](Sandbox::World& world, const auto&, auto& response) {
                    response.set_season_end_time(world.Now() - 3600);
                    response.set_next_season_start_time(c.nextSeasonInS > 0 ? world.Now() + c.nextSeasonInS
                                                                            : 0);
                    response.add_rank_reward_previews()->set_pvp_rank_id(301);
                });
        // The server dresses the lobby: a blank text key leaves the template's own text.
        Server().Override<Serverproto::PvpLobbyRequest, Serverproto::PvpLobbyResponse>(
            "pvp_lobby", [](Sandbox::World&, const auto&, auto& response) {
                response.set_leftbannertext("PVP_LOBBY_RIGHT_BANNER");
                response.set_rightbannertext("  ");
            });
        OpenLobby();
        EXPECT_EQ(IsShowing("PvpLobbyView.TimerParent"), c.countsDown);
        if (c.countsDown) {
            EXPECT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_BEGINS"));
            PhotographAtEveryShape("pvp_lobby_between_seasons");
        }
        EXPECT_FALSE(IsShowing("PvpLobbyView.WeeklyRewardsButton"));
        EXPECT_FALSE(IsShowing("PvpLobbyView.SeasonRewardsButton"));
        EXPECT_EQ(Text("PvpLobbyView.LeftBannerText"), Localize("PVP_LOBBY_RIGHT_BANNER"));
        EXPECT_EQ(Text("PvpLobbyView.RightBannerText"), Localize("PVP_LOBBY_RIGHT_BANNER"));
        Quit();
    }
}

// A season under way whose leagues' rewards are not set yet says so when its rewards are asked for, rather
// than open nothing.
TEST_F(PvpArena, RewardsOfASeasonWithoutRanksSaySoRatherThanOpenNothing) {
    Server().Override<Serverproto::PvpRankRewardPreviewRequest, Serverproto::PvpRankRewardPreviewResponse>(
        "pvp_rank_reward_preview", [](Sandbox::World& world, const auto&, auto& response) {
            response.set_season_end_time(world.Now() + 3 * 86400);
            response.set_next_payout_time(world.Now() + 86400);
        });
    OpenLobby();
    const auto alerts = Watch<DAlertTextAction>();
    for (const char* button : {"PvpLobbyView.WeeklyRewardsButton", "PvpLobbyView.SeasonRewardsButton"}) {
        alerts->Clear();
        Tap(button);
        Settle();
        EXPECT_THAT(alerts->All<DAlertTextAction>(),
                    ElementsAre(Field(&DAlertTextAction::Text, Localize("PVP_RANK_REWARDS_EMPTY"))))
            << button;
        EXPECT_FALSE(View("PvpRankRewardsView")) << button;
    }
}

// A lobby left open across its season's end reads the season again as its countdown runs out: it counts down
// to the next season and offers none of the ended season's rewards, as a lobby entered then does, and its
// Battle, which the break refuses, says why rather than asking to try again.
TEST_F(PvpArena, ALobbyLeftOpenAcrossItsSeasonsEndShowsTheBreakAsEnteredThen) {
    constexpr int64_t SEASON_ENDS_IN_S = 600;
    constexpr int64_t SEASON_S = 14 * 86400;
    constexpr float BEFORE_THE_END_S = 20;
    constexpr float PAST_THE_END_S = 40;
    int64_t seasonEnd = 0;
    Server().Edit([&](World& world) {
        seasonEnd = static_cast<int64_t>(world.Now()) + SEASON_ENDS_IN_S;
        world.Number("pvp.seasons.first_start") = seasonEnd - SEASON_S;
    });
    OpenLobby();
    ASSERT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_ENDS"));
    ASSERT_TRUE(IsShowing("PvpLobbyView.SeasonRewardsButton"));
    int64_t now = 0;
    Server().Edit([&](World& world) { now = static_cast<int64_t>(world.Now()); });
    Skip(TimeSpan::FromSeconds(static_cast<double>(seasonEnd - now) - BEFORE_THE_END_S));
    Wait(PAST_THE_END_S);
    EXPECT_EQ(Text("PvpLobbyView.TimerPrefixLabel"), Localize("PVP_LOBBY_SEASON_BEGINS"));
    EXPECT_THAT(Text("PvpLobbyView.TimerLabel"), testing::StartsWith("23h"));
    EXPECT_FALSE(IsShowing("PvpLobbyView.WeeklyRewardsButton"));
    EXPECT_FALSE(IsShowing("PvpLobbyView.SeasonRewardsButton"));

    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("RPC_ERROR_BAD_REQUEST"));
    EXPECT_FALSE(Shows(Localize("PVP_FAILED_TO_FIND_MATCH")));
}

TEST_F(PvpArena, WithoutItsSeasonTheLobbySaysSoAndGoesHome) {
    ExpectError("Failed to get pvp rank reward previews");
    Server().Inject("pvp_rank_reward_preview", Fault::Fail(Serverproto::Error));
    OpenHub();
    Tap(Rows().front()->PvpButton());
    WaitForText(Localize("PVP_LOBBY_SEASON_ERROR"));
    PhotographAtEveryShape("pvp_lobby_season_error");
    Tap("DialogView.ButtonOne");
    WaitForHome();
}

TEST_F(PvpArena, ALobbyLeftWithItsSeasonAlertStillUpLeavesNothingOfItBehind) {
    ExpectError("Failed to get pvp rank reward previews");
    Server().Inject("pvp_rank_reward_preview", Fault::Fail(Serverproto::Error));
    OpenHub();
    Tap(Rows().front()->PvpButton());
    WaitForText(Localize("PVP_LOBBY_SEASON_ERROR"));
    Quit();
    Engine::CollectGarbage();
    const std::map<std::string, int> live = Engine::LiveObjectCounts();
    EXPECT_FALSE(live.contains("Taviolo::PvpLobbyController"));
    EXPECT_FALSE(live.contains("Taviolo::DialogManager"));
}

}  // namespace
}  // namespace Taviolo
