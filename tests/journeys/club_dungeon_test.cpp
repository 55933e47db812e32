// The club dungeon from the club hub: its state, count-down and attempts, and what a failed request leaves
// on the screen.

#include <functional>
#include <limits>
#include <map>

#include "battle/results/battle_results_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/assets/content_faults.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "framework/badges/badge.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/states/application_lifecycle_actions.h"
#include "framework/views/view.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_game_state.h"
#include "home/widgets/player_list_item.h"
#include "player/model/player_domain_controller.h"
#include "proto/club_records.h"
#include "pve/campaign/model/campaign_actions.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/daily_login.h"
#include "social/club/dungeon/battle_node_override_details_popup_controller.h"
#include "social/club/dungeon/club_dungeon_actions.h"
#include "social/club/dungeon/club_dungeon_battle_game_state.h"
#include "social/club/dungeon/club_dungeon_door_select_controller.h"
#include "social/club/dungeon/club_dungeon_door_select_game_state.h"
#include "social/club/dungeon/club_dungeon_door_select_view.h"
#include "social/club/dungeon/club_dungeon_door_widget.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_rewards_widget.h"
#include "social/club/dungeon/club_dungeon_view.h"
#include "social/club/leaderboards/club_leaderboard_view.h"
#include "social/club/widgets/club_dungeon_looper.h"
#include "social/hub/social_game_state.h"
#include "support/battle_journey.h"
#include "support/sample_gamedata.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

using testing::Contains;

class ClubDungeonJourney : public BattleJourney {
protected:
    static constexpr int DUNGEON_LEVEL = 12;

    void StartInClubHub() {
        SetLevel(DUNGEON_LEVEL);
        StartAtHome();
        JoinClubFromHome();
    }

    void OpenDungeon() {
        StartInClubHub();
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
    }

    /// The floor's widget on the map of that index, once the map has loaded.
    Ref<ClubDungeonNodeWidget> NodeAt(int map, size_t node) {
        const auto list = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
        const auto item = Cast<ClubDungeonMapListItem>(list->GetItem(map));
        EXPECT_TRUE(item && item->MapWidget()) << "map " << map << " is not shown";
        return item->MapWidget()->Nodes().at(node);
    }

    /// The sample player stands on the first map's third floor.
    void TapNode(size_t node) {
        Tap(NodeAt(0, node)->SelectButton());
        Settle();
    }

    /// From the dungeon, the battle of the player's floor begins.
    void FightTheFloor() {
        TapNode(2);
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<ClubDungeonBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
    }

    /// From the dungeon, the player's floor is fought and won, and the results lead to the doors.
    void WinTheFloor() {
        FightTheFloor();
        FightToTheEnd();
        WaitForView("BattleVictoryView");
        Tap("BattleVictoryView.ContinueButton");
        WaitForView("ClubDungeonDoorSelectView");
    }

    void TapDoor(size_t door) {
        Tap(View<ClubDungeonDoorSelectView>()->MapWidget()->Doors().at(door)->DoorButton());
    }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
};

TEST_F(ClubDungeonJourney, TheHubOpensTheDungeonWithItsStateAndAttempts) {
    StartInClubHub();
    Server().ClearCalls();
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    EXPECT_THAT(Server().Calls(), Contains("club_dungeon"));
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("get_club"))) << "the hub hands its club over";
    EXPECT_EQ(Server().LastRequest<serverproto::ClubDungeonRequest>("club_dungeon").dungeon_id(),
              "sunken-vaults");
    EXPECT_EQ(Text("ClubDungeonView.StateLabel"), Localize("CLUB_DUNGEON_EXPIRES_IN_LABEL"));
    EXPECT_TRUE(IsShowing("ClubDungeonView.StateEndTimerLabel"));
    EXPECT_TRUE(IsShowing("ClubDungeonView.AttemptContainer"));
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×3");
    EXPECT_FALSE(IsShowing("ClubDungeonView.BonusAttemptVideoButton"));
    EXPECT_FALSE(IsShowing("ClubDungeonView.NoAttemptsRemainingContainer"));
    EXPECT_TRUE(IsShowing("ClubDungeonView.EventDetailsContainer"));
    PhotographAtEveryShape("club_dungeon");

    // Each map brought to the top of the list shows all its floors clear of the chat strip, the attempts, the
    // VIP button and the count-down, whatever the shape of the screen.
    const auto list = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
    ASSERT_EQ(list->DataCount(), 2);
    AtEveryShape([&](const std::string& shape) {
        for (int map = 0; map < list->DataCount(); ++map) {
            list->GoToIndex(map);
            Wait(0.2f);
            Screenshot("club_dungeon_map" + std::to_string(map) + "_" + shape);
            const std::vector<std::pair<std::string, Rect>> covers{
                {"the chat", OnScreen("ChatPreviewView.ChatButton")},
                {"the attempts", OnScreen("ClubDungeonView.AttemptContainer")},
                {"the VIP button", OnScreen("ClubDungeonView.VIPButton")},
                {"the count-down", OnScreen("ClubDungeonView.StateEndTimerLabel")}};
            const auto& floors = Cast<ClubDungeonMapListItem>(list->GetItem(map))->MapWidget()->Nodes();
            ASSERT_EQ(floors.size(), 5u);
            for (size_t node = 0; node < floors.size(); ++node) {
                const Rect floor = OnScreen(floors[node]->SelectButton());
                for (const auto& [cover, rect] : covers) {
                    EXPECT_FALSE(floor.Overlaps(rect))
                        << shape << ": floor " << node << " of map " << map << " under " << cover;
                }
            }
        }
    });
    list->GoToIndex(0);

    Tap("ClubDungeonView.EventDetailsButton");
    WaitForView("BattleNodeOverrideDetailsPopupView");
    EXPECT_EQ(Text("BattleNodeOverrideDetailsPopupView.Title"), Localize("CLUB_DUNGEON_SAMPLE_BONUS_TITLE"));
    PhotographAtEveryShape("club_dungeon_bonus");
    PressBack();
    Settle();
    EXPECT_FALSE(IsShowing("BattleNodeOverrideDetailsPopupView"));
    // Asked for without a bonus to tell of, the popup closes at once and leaves the screen as it was.
    ExpectError("missing context for popup, closing");
    OpenPopup<BattleNodeOverrideDetailsPopupController>();
    EXPECT_FALSE(View("BattleNodeOverrideDetailsPopupView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());

    PressBack();
    WaitForView("ClubHubView");
}

TEST_F(ClubDungeonJourney, AVipWithoutAttemptsSeesNoneLeftAndADungeonWithoutMapsStillOpens) {
    // A VIP whose attempts are all spent, with the bonus attempt still to be had: fewer are left than the VIP
    // reserve.
    Server().Edit([](World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 86400); });
    Server().Override<serverproto::ClubDungeonStatusRequest, serverproto::ClubDungeonStatusResponse>(
        "club_dungeon_status", [](World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "club_dungeon_status", request, response);
            response.mutable_status()->set_limited_attempts_remaining(0);
            response.mutable_status()->set_claimed_bonus_attempt(false);
        });
    OpenDungeon();
    EXPECT_FALSE(IsShowing("ClubDungeonView.Attempts"));
    EXPECT_FALSE(IsShowing("ClubDungeonView.VipAttempts"));
    PhotographAtEveryShape("club_dungeon_vip_spent");

    // A dungeon that brings no maps binds none, and the screen opens all the same.
    Server().Override<serverproto::ClubDungeonRequest, serverproto::ClubDungeonResponse>(
        "club_dungeon", [](World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "club_dungeon", request, response);
            response.mutable_dungeon()->clear_maps();
        });
    PressBack();
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"))->DataCount(), 0);
    EXPECT_FALSE(View("LoadingScrimView"));
    Tap("ClubDungeonView.RewardsButton");
    Settle();
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
}

TEST_F(ClubDungeonJourney, AVipHasTheBonusAttemptsOnTopOfTheDaysAndSpendsThemLast) {
    // What the VIP offer promises: the attempts of the day, and the VIP's own on top of them.
    Server().Edit([](World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 30 * 86400); });
    OpenDungeon();
    const uint64_t bonus = Get<GamedataDomainController>()->GetVipPerks()->CavernCrawlBonusAttempts();
    ASSERT_GT(bonus, 0u);
    const std::string vipAttempts = "×" + std::to_string(bonus);
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×3");
    ASSERT_TRUE(IsShowing("ClubDungeonView.VipAttemptsCountLabel"));
    EXPECT_EQ(Text("ClubDungeonView.VipAttemptsCountLabel"), vipAttempts);

    // A battle spends one of the day's; the VIP's are kept for last.
    FightTheFloor();
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    Tap("DialogView.CancelButton");
    WaitForView("BattleDefeatView");
    Tap("BattleDefeatView.ContinueButton");
    WaitForView("ClubDungeonView");
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×2");
    EXPECT_EQ(Text("ClubDungeonView.VipAttemptsCountLabel"), vipAttempts);

    // The next day brings them all back.
    Skip(TimeSpan::FromHours(24));
    WaitForText(Localize("CLUB_DUNGEON_STATE_CHANING"));
    TapText(Localize("DIALOG_OK"));
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×3");
    EXPECT_EQ(Text("ClubDungeonView.VipAttemptsCountLabel"), vipAttempts);
}

TEST_F(ClubDungeonJourney, ABonusAttemptWhoseAnswerIsLostIsShownOnceTheAttemptsAreReadAgain) {
    OpenDungeon();
    // Every attempt of the day spent, with the video's bonus attempt still to be had.
    Server().Edit([](World& world) {
        Sandbox::Unlock(world, Gamedata::LockableFeature::ClubDungeonBonusAttempts);
        world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status").set_limited_attempts_remaining(0);
    });
    PressBack();
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    ASSERT_TRUE(IsShowing("ClubDungeonView.BonusAttemptVideoButton"));

    // The server grants the attempt, but its answer never comes: the client gives up after a minute.
    const size_t reads = Calls("club_dungeon_status");
    ExpectError("Failed to claim bonus club dungeon attempt");
    Server().LoseNextChangeOf("bonus_club_dungeon_attempt");
    Tap("ClubDungeonView.BonusAttemptVideoButton");
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return Calls("club_dungeon_status") == reads + 1; }, "the attempts read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the dungeon to settle");
    Settle();
    EXPECT_FALSE(IsShowing("ClubDungeonView.BonusAttemptVideoButton")) << "the bonus is had";
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×1");
    EXPECT_FALSE(Shows(Localize("REWARDED_INTERSTITIAL_SERVER_VALIDATION_ERROR")))
        << "the player is told that a reward the server granted went unconfirmed";
}

// The player's other device claims the video's bonus attempt while this one offers it: the claim is refused,
// and the dungeon shows the attempt as the other device left it.
TEST_F(ClubDungeonJourney, ABonusAttemptClaimedOnAnotherDeviceIsShownOnceRefused) {
    OpenDungeon();
    Server().Edit([](World& world) {
        Sandbox::Unlock(world, Gamedata::LockableFeature::ClubDungeonBonusAttempts);
        world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status").set_limited_attempts_remaining(0);
    });
    PressBack();
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    ASSERT_TRUE(IsShowing("ClubDungeonView.BonusAttemptVideoButton"));

    Server().Edit([](World& world) {
        auto& status = world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status");
        status.set_claimed_bonus_attempt(true);
        status.set_limited_attempts_remaining(1);
    });
    const size_t reads = Calls("club_dungeon_status");
    ExpectError("Failed to claim bonus club dungeon attempt");
    Tap("ClubDungeonView.BonusAttemptVideoButton");
    WaitUntil([&] { return Calls("club_dungeon_status") == reads + 1; }, "the attempts read again");
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the dungeon to settle");
    Settle();
    EXPECT_FALSE(IsShowing("ClubDungeonView.BonusAttemptVideoButton")) << "the bonus is had";
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×1");
}

// The sample player stands on the third floor (id 2) with three attempts.
TEST_F(ClubDungeonJourney, OnlyTheFloorThePlayerStandsOnCanBeFought) {
    OpenDungeon();
    TapNode(2);
    EXPECT_TRUE(NodeAt(0, 2)->IsSelected());
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_TRUE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton"));
    PhotographAtEveryShape("club_dungeon_node");

    TapNode(2);
    EXPECT_FALSE(NodeAt(0, 2)->IsSelected());
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView"));

    TapNode(4);
    EXPECT_TRUE(NodeAt(0, 4)->IsSelected());
    EXPECT_FALSE(NodeAt(0, 2)->IsSelected());
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_FALSE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton"));
    Dispatch(DCampaignNodeDetailsViewAction{DCampaignNodeDetailsViewAction::Type::SelectHeroesClicked});
    WaitForText(Localize("CLUB_DUNGEON_NODE_LOCKED"));

    TapNode(0);
    WaitForText(Localize("CLUB_DUNGEON_NODE_COMPLETED_ALERT"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
}

// The background closes a floor's details and the rewards panel, and takes a tap only while one of them
// shows: with nothing to close, a tap on it would do nothing.
TEST_F(ClubDungeonJourney, TheBackgroundTakesATapOnlyWhileItHasSomethingToClose) {
    OpenDungeon();
    const auto takes = [this] {
        return Cast<Selectable>(Find("ClubDungeonView.BackgroundButton"))->IsEnabled();
    };
    EXPECT_FALSE(takes());
    TapNode(2);
    ASSERT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_TRUE(takes());
    Tap("ClubDungeonView.BackgroundButton");
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_FALSE(NodeAt(0, 2)->IsSelected());
    EXPECT_FALSE(takes());

    Tap("ClubDungeonView.RewardsButton");
    ASSERT_TRUE(IsShowing("ClubDungeonView.RewardsWidget"));
    EXPECT_TRUE(takes());
    Tap("ClubDungeonView.BackgroundButton");
    EXPECT_FALSE(IsShowing("ClubDungeonView.RewardsWidget"));
    EXPECT_FALSE(takes());

    // A floor already won only says so: nothing stays for the background to close.
    TapNode(0);
    WaitForText(Localize("CLUB_DUNGEON_NODE_COMPLETED_ALERT"));
    EXPECT_FALSE(takes());
}

// The player's other device fights on while this one shows the floor: the start that this one then asks for
// is refused, and the dungeon read again tells the player why: the day's attempts are spent, or the floor is
// won and its doors wait.
TEST_F(ClubDungeonJourney, AStartThatAnotherDeviceForestalledSaysWhy) {
    const struct {
        const char* what;
        std::function<void(serverproto::ClubDungeonStatus&)> meanwhile;
        const char* shown;
    } cases[] = {
        {"the attempts spent",
         [](serverproto::ClubDungeonStatus& status) { status.set_limited_attempts_remaining(0); },
         "SquadSelectView"},
        {"the floor won",
         [](serverproto::ClubDungeonStatus& status) { status.set_has_pending_door_selection(true); },
         "ClubDungeonDoorSelectView"},
    };
    OpenDungeon();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TapNode(2);
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        Server().Edit([&test](World& world) {
            test.meanwhile(world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status"));
        });
        ExpectError("Club dungeon battle start request failed, code: 2005");
        Tap("SquadSelectView.BattleButton");
        WaitForView(test.shown);
        Settle();
        EXPECT_FALSE(IsIn<ClubDungeonBattleGameState>());
        if (std::string_view(test.shown) == "SquadSelectView") {
            WaitForText(Localize("CLUB_DUNGEON_NO_ATTEMPTS"));
            PhotographAtEveryShape("club_dungeon_attempts_spent_elsewhere");
            // Asked again, the screen knows: no second start goes out.
            const size_t starts = Calls("club_dungeon_battle_start");
            Wait(3.0f);
            Tap("SquadSelectView.BattleButton");
            Settle();
            EXPECT_EQ(Calls("club_dungeon_battle_start"), starts);
            PressBack();
            WaitForView("ClubDungeonView");
            Settle();
            EXPECT_FALSE(IsShowing("ClubDungeonView.Attempts")) << "the day's attempts are spent";
            // The next floor's fight is the next case's: attempts enough again.
            Server().Edit([](World& world) {
                world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status")
                    .set_limited_attempts_remaining(2);
            });
            PressBack();
            WaitForView("ClubHubView");
            Tap("ClubHubView.ClubDungeonButton");
            WaitForView("ClubDungeonView");
            Settle();
        }
    }
}

// The player is removed from the club while the floor's squad is being chosen: the start is refused, the
// player is told that they are in no club, and goes home.
TEST_F(ClubDungeonJourney, APlayerRemovedFromTheClubMeanwhileIsToldAndGoesHome) {
    OpenDungeon();
    TapNode(2);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    Server().Edit([](World& world) {
        serverproto::KickClubMemberRequest request;
        request.set_player_id(world.Player().id());
        serverproto::KickClubMemberResponse response;
        Sandbox::Answer(world, "kick_club_member", request, response);
    });
    ExpectError(Format("Club dungeon battle start request failed, code: {0}", int{Serverproto::NoClub}));
    Tap("SquadSelectView.BattleButton");
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(testing::HasSubstr(Localize("RPC_ERROR_NO_CLUB"))));
    PhotographAtEveryShape("club_dungeon_start_out_of_the_club");
    Tap("DialogView.ButtonOne");
    WaitForHome();
    EXPECT_FALSE(IsIn<ClubDungeonBattleGameState>());
}

// The hub's dungeon button tells of a dungeon that the player has not seen; once seen, with the day's
// attempts spent, it says no more.
TEST_F(ClubDungeonJourney, TheHubsDungeonButtonTellsOfADungeonNotYetSeen) {
    const auto badge = [this] {
        for (const Ref<Badge>& each :
             View("ClubHubView")->GetSceneObject()->GetComponentsInChildren<Badge>(Search::IncludeInactive)) {
            if (each->HasSource(BadgingSource::ClubDungeon)) {
                return each->Count();
            }
        }
        ADD_FAILURE() << "the hub has no badge of the dungeon";
        return -1;
    };
    StartInClubHub();
    Settle();
    EXPECT_EQ(badge(), 1) << "a dungeon not yet seen";
    PhotographAtEveryShape("club_hub_dungeon_unseen");

    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Server().Edit([](World& world) {
        world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status").set_limited_attempts_remaining(0);
    });
    PressBack();
    WaitForView("ClubHubView");
    Settle();
    EXPECT_EQ(badge(), 0) << "seen, and nothing left to fight today";
}

// Held, an enemy of a floor's details shows what it is; let go, it goes.
TEST_F(ClubDungeonJourney, AnEnemyOfAFloorShowsWhileHeld) {
    OpenDungeon();
    TapNode(3);
    const auto enemies = FindAll<UnitListItem>("CampaignNodeDetailsView.EnemiesScrollRect");
    ASSERT_FALSE(enemies.empty());
    User().Press(enemies.front());
    Wait(0.5f);
    WaitForView("MiniUnitDetailsView");
    EXPECT_FALSE(Text("MiniUnitDetailsView.NameLabel").empty());
    PhotographAtEveryShape("club_dungeon_enemy", 1080, 0.1f);
    User().Release();
    WaitUntilGone("MiniUnitDetailsView");
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
}

TEST_F(ClubDungeonJourney, AFloorWhoseIdIsThatOfTheEndOpensNoBattleForAPlayerPastTheEnd) {
    // The first map's last floor carries the id that positions past the end are given, and the server puts
    // the player on a floor that the first map does not have.
    Server().Override<Serverproto::ClubDungeonRequest, Serverproto::ClubDungeonResponse>(
        "club_dungeon", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "club_dungeon", request, response);
            response.mutable_dungeon()->mutable_maps(0)->mutable_nodes(4)->set_id(
                Serverproto::NODE_ID_PAST_THE_END);
        });
    Server().Override<Serverproto::ClubDungeonStatusRequest, Serverproto::ClubDungeonStatusResponse>(
        "club_dungeon_status", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "club_dungeon_status", request, response);
            response.mutable_status()->set_current_node(7);
        });
    OpenDungeon();
    TapNode(4);
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_FALSE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton"));
    Dispatch(DCampaignNodeDetailsViewAction{DCampaignNodeDetailsViewAction::Type::SelectHeroesClicked});
    Settle();
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("club_dungeon_battle_start")));
}

// Iron Acorn's two members stand on the player's floor; a third, listed by the server, is no longer in the
// club.
class ClubDungeonMatesJourney : public ClubDungeonJourney {
protected:
    Ref<PlayerListItem> OpenMatesOfTheFloor() {
        OpenDungeon();
        EXPECT_FALSE(NodeAt(0, 3)->PlayerCountButton()->GetSceneObject()->IsActiveInHierarchy());
        const auto mates = NodeAt(0, 2)->PlayerCountButton();
        EXPECT_EQ(mates->GetLabel()->Text(), "2");
        Tap(mates);
        WaitForView("ClubDungeonPlayersPopupView");
        return Find("ClubDungeonPlayersPopupView.PlayersScrollRect/PlayerListItem[0]")
            ->GetComponent<PlayerListItem>();
    }
};

TEST_F(ClubDungeonMatesJourney, AClubMateOnAFloorOpensTheirProfileAndBackReturnsToTheDungeon) {
    const Ref<PlayerListItem> row = OpenMatesOfTheFloor();
    EXPECT_EQ(Text("ClubDungeonPlayersPopupView.HeaderLabel"),
              Format(Localize("CLUB_DUNGEON_NODE_PLAYERS_TITLE"), 2));
    PhotographAtEveryShape("club_dungeon_players");

    const std::string tapped = row->Data()->Id();
    const std::string name = row->Data()->Username();
    EXPECT_TRUE(tapped.starts_with("C0")) << tapped;
    Tap(row);
    WaitForView("PlayerProfileView");
    Settle();
    const auto request = Server().LastRequest<serverproto::PlayerProfileRequest>("player_profile");
    EXPECT_EQ(request.id(), tapped);
    EXPECT_TRUE(request.include_player());
    EXPECT_TRUE(Shows(name));
    EXPECT_TRUE(Shows("Iron Acorn"));
    EXPECT_FALSE(IsShowing("PlayerProfileView.UsernameAvatarEditIcon"));
    PhotographAtEveryShape("club_dungeon_mate_profile");

    PressBack();
    WaitForView("ClubDungeonView");
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
    EXPECT_FALSE(View("PlayerProfileView"));
}

TEST_F(ClubDungeonMatesJourney, ARefusedProfileOfAClubMateGoesHome) {
    const Ref<PlayerListItem> row = OpenMatesOfTheFloor();
    ExpectError("request player profile failed");
    Server().Inject("player_profile", Fault::Fail(Serverproto::Error));
    Tap(row);
    WaitForHome();
    EXPECT_FALSE(View("PlayerProfileView"));
}

TEST_F(ClubDungeonJourney, TheRewardsOpenAtTheClubsFurthestFloor) {
    OpenDungeon();
    EXPECT_FALSE(IsShowing("ClubDungeonView.RewardsWidget"));
    Tap("ClubDungeonView.RewardsButton");
    EXPECT_TRUE(IsShowing("ClubDungeonView.RewardsWidget"));
    const auto& groups = View<ClubDungeonView>()->Fields().RewardsWidget->RewardGroups();
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_TRUE(groups[0].IsCurrent);
    EXPECT_FALSE(groups[1].IsCurrent);
    EXPECT_EQ(groups[1].Name, Format(Localize("CLUB_DUNGEON_REWARD_GROUP_NAME"), 6, 10));
    PhotographAtEveryShape("club_dungeon_rewards");

    Tap("ClubDungeonView.RewardsWidget/ClubDungeonRewardGroupListItem[0]/InventoryItemListItem[0]");
    WaitForView("InventoryItemDetailsView");
    PressBack();
    Settle();

    Tap("ClubDungeonView.RewardsButton");
    EXPECT_FALSE(IsShowing("ClubDungeonView.RewardsWidget"));
}

TEST_F(ClubDungeonJourney, TheScreenReloadsOnceWhenTheAttemptsComeBack) {
    OpenDungeon();
    const size_t before = Calls("club_dungeon_status");
    Skip(TimeSpan::FromHours(24));
    WaitForText(Localize("CLUB_DUNGEON_STATE_CHANING"));
    Settle();
    EXPECT_EQ(Calls("club_dungeon_status"), before);
    TapText(Localize("DIALOG_OK"));
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_EQ(Calls("club_dungeon_status"), before + 1);
    EXPECT_FALSE(Shows(Localize("CLUB_DUNGEON_STATE_CHANING")));
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×3");
}

// The attempts come back while the dungeon's leaderboard stands open: the word that the dungeon has moved on
// comes over it, and its answer reloads the dungeon without the board.
TEST_F(ClubDungeonJourney, AResetUnderAnOpenPopupIsToldOverIt) {
    OpenDungeon();
    Tap("ClubDungeonView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    Skip(TimeSpan::FromHours(24));
    WaitForText(Localize("CLUB_DUNGEON_STATE_CHANING"));
    PhotographAtEveryShape("club_dungeon_reset_under_a_popup");
    TapText(Localize("DIALOG_OK"));
    WaitUntil(
        [this] {
            return IsIn<ClubDungeonGameState>() && View("ClubDungeonView") && !View("ClubLeaderboardView");
        },
        "the dungeon reloaded");
    Settle();
    EXPECT_FALSE(Shows(Localize("CLUB_DUNGEON_STATE_CHANING")));
}

// The right door of the third floor is the third.
TEST_F(ClubDungeonJourney, AWonFloorOpensTheDoorsAndTheRightDoorLeadsOn) {
    OpenDungeon();
    const auto analytics = WatchAnalytics();
    WinTheFloor();
    EXPECT_TRUE(
        Server().LastRequest<serverproto::ClubDungeonBattleEndRequest>("club_dungeon_battle_end").win());
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_EQ(completed.St3, "CLUB_CRAWL");
    EXPECT_EQ(completed.Val, 0);
    EXPECT_EQ(Lists::ValueOr(completed.Data, "BATTLE_OUTCOME").As<std::string>(), "Win");
    EXPECT_THAT(Server().Calls(), Contains("club_dungeon_doors"));
    EXPECT_FALSE(IsShowing("ClubDungeonDoorSelectView.ContinueButton"));
    PhotographAtEveryShape("club_dungeon_doors");

    PressBack();
    EXPECT_TRUE(IsIn<ClubDungeonDoorSelectGameState>());
    TapDoor(2);
    WaitUntil([this] { return IsShowing("ClubDungeonDoorSelectView.ContinueButton"); }, "the door's answer");
    EXPECT_EQ(Server()
                  .LastRequest<serverproto::SelectClubDungeonDoorRequest>("select_club_dungeon_door")
                  .selected_door(),
              2U);
    // The door's answer is told in words, not only by how the door moves.
    EXPECT_TRUE(IsShowing("ClubDungeonDoorSelectView.ResultLabel"));
    EXPECT_EQ(Text("ClubDungeonDoorSelectView.ResultLabel"), Localize("CLUB_DUNGEON_DOOR_RIGHT"));
    // The doors not picked fade out of the interface as a door in the world would burn away.
    for (const Ref<ClubDungeonDoorWidget>& door :
         FindAll<ClubDungeonDoorWidget>("ClubDungeonDoorSelectView")) {
        const auto fade = door->Door()->GetComponent<CanvasGroup>();
        EXPECT_FLOAT_EQ(fade ? fade->Alpha() : 1.0f, door->DoorIndex() == 2 ? 1.0f : 0.0f)
            << door->DoorIndex();
    }
    PhotographAtEveryShape("club_dungeon_door_opened");

    Tap("ClubDungeonDoorSelectView.ContinueButton");
    WaitForView("ClubDungeonView");
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×2");
    EXPECT_FALSE(NodeAt(0, 3)->IsCompleted());
    EXPECT_TRUE(NodeAt(0, 2)->IsCompleted());

    // The battle and its doors behind, the way back from the dungeon still leads to the club it was entered
    // from.
    PressBack();
    WaitUntil([this] { return !IsIn<ClubDungeonGameState>(); }, "the way back");
    Settle();
    EXPECT_TRUE(IsIn<SocialGameState>()) << DescribeScreen();
    EXPECT_TRUE(IsShowing("ClubHubView"));
}

// The right door picked with the answer lost: the server leads the player on, and once the client gives up
// it goes back to the dungeon, which it reads again, and shows the floor won and no door left to pick.
TEST_F(ClubDungeonJourney, ADoorPickedWhoseAnswerIsLostShowsTheDungeonAsTheServerHasIt) {
    OpenDungeon();
    WinTheFloor();
    ExpectError("request select dungeon door failed");
    LoseTheAnswer({.Call = "select_club_dungeon_door", .Reads = {"player", "club_dungeon_status"}},
                  [this] { TapDoor(2); });
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_FALSE(View("SystemDialogView"));
    EXPECT_FALSE(IsIn<ClubDungeonDoorSelectGameState>()) << "the server holds no door to pick";
    EXPECT_TRUE(NodeAt(0, 2)->IsCompleted());
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×2");
}

// What the floor's details list as sure, a win pays, each within the range shown, with the first win's bonus;
// a chance may pay or not.
TEST_F(ClubDungeonJourney, AWonFloorPaysWhatItsDetailsPromise) {
    OpenDungeon();
    const serverproto::BattleNode promised = NodeAt(0, 2)->Node()->battle_data();
    std::map<uint64_t, int64_t> least;
    std::map<uint64_t, int64_t> most;
    for (const serverproto::ItemCountRange& range : promised.possible_reward_ranges()) {
        least[range.item_id()] += range.guaranteed() ? static_cast<int64_t>(range.count_min()) : 0;
        most[range.item_id()] += static_cast<int64_t>(range.count_max());
    }
    ASSERT_FALSE(least.empty());
    const auto owned = [this, &least] {
        std::map<uint64_t, int64_t> counts;
        Server().Edit([&](World& world) {
            for (const auto& [item, count] : least) {
                counts[item] = Sandbox::CountOf(world, item);
            }
        });
        return counts;
    };
    const std::map<uint64_t, int64_t> before = owned();
    WinTheFloor();
    const std::map<uint64_t, int64_t> after = owned();
    for (const auto& [item, count] : least) {
        EXPECT_GE(after.at(item) - before.at(item), count) << "item " << item;
        EXPECT_LE(after.at(item) - before.at(item), most.at(item)) << "item " << item;
    }
}

// A retreat has no end reason of the battle's own, so the results name none.
TEST_F(ClubDungeonJourney, ARetreatIsALossThatLeadsBackToTheDungeon) {
    OpenDungeon();
    FightTheFloor();
    const auto analytics = WatchAnalytics();
    const auto reasons = std::make_shared<std::vector<BattleResultsGameState::EndReason>>();
    Get<GameStateMachine>()->StateEntering.Add(
        {Unowned, [reasons](const Ref<AGameState>&, const Ref<ITransitionContext>& context) {
             if (const auto results = Cast<BattleResultsGameState::TransitionContext>(context)) {
                 reasons->push_back(results->Reason);
             }
         }});
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    Tap("DialogView.CancelButton");
    WaitForTheEnd();
    const auto ended =
        Server().LastRequest<serverproto::ClubDungeonBattleEndRequest>("club_dungeon_battle_end");
    EXPECT_FALSE(ended.win());
    EXPECT_THAT(ended.activity_results(), testing::IsEmpty());
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_EQ(Lists::ValueOr(completed.Data, "BATTLE_OUTCOME").As<std::string>(), "Forfeit");
    WaitForView("BattleDefeatView");
    EXPECT_THAT(*reasons, testing::ElementsAre(BattleUpdate::BattleEnded::INVALID));
    EXPECT_EQ(Text("BattleDefeatView.EndReasonLabel"), "");
    Tap("BattleDefeatView.ContinueButton");
    WaitForView("ClubDungeonView");
    EXPECT_FALSE(IsIn<ClubDungeonDoorSelectGameState>());
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×2");
}

// The trying goes on while the answer is on its way; back leaves it, and the late answer changes nothing.
// The boss of the last map ends the dungeon: once beaten, its floor shows it.
TEST_F(ClubDungeonJourney, TheLastFloorWonShowsTheDungeonBeaten) {
    OpenDungeon();
    EXPECT_FALSE(NodeAt(0, 4)->ShowsFinalNodeBeaten());
    Server().Edit([](World& world) {
        auto& status = world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status");
        status.set_current_map(1);
        status.set_current_node(4);
    });
    PressBack();
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
    const auto last = NodeAt(1, 4);
    EXPECT_FALSE(last->ShowsFinalNodeBeaten());
    Tap(last->SelectButton());
    Settle();
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<ClubDungeonBattleGameState>() && !View("BattleStateTransitionView"); },
              "the battle");
    FightToTheEnd();
    WaitForView("BattleVictoryView");
    Tap("BattleVictoryView.ContinueButton");
    WaitForView("ClubDungeonDoorSelectView");
    // The right door of the tenth floor is the first.
    TapDoor(0);
    WaitUntil([this] { return IsShowing("ClubDungeonDoorSelectView.ContinueButton"); }, "the door's answer");
    Tap("ClubDungeonDoorSelectView.ContinueButton");
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_TRUE(NodeAt(1, 4)->ShowsFinalNodeBeaten());
    EXPECT_TRUE(NodeAt(1, 4)->IsCompleted());
    PhotographAtEveryShape("club_dungeon_beaten");
}

TEST_F(ClubDungeonJourney, TheDoorIsTriedUntilTheAnswerComesAndBackLeavesItBehind) {
    OpenDungeon();
    WinTheFloor();
    Server().Inject("select_club_dungeon_door", Fault::Delay(TimeSpan::FromSeconds(6)));
    TapDoor(2);
    Wait(4.0f);
    EXPECT_FALSE(IsShowing("ClubDungeonDoorSelectView.ContinueButton"));
    EXPECT_TRUE(IsIn<ClubDungeonDoorSelectGameState>());
    PressBack();
    WaitForView("ClubDungeonView");
    Wait(4.0f);
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
    EXPECT_EQ(Calls("select_club_dungeon_door"), 1U);
}

// Doors whose map cannot be loaded offer nothing to pick, and the dungeon would only hand the player back to
// them while the choice is pending: the back key leaves for home.
TEST_F(ClubDungeonJourney, DoorsWhoseMapDoesNotLoadLetTheBackKeyLeaveForHome) {
    OpenDungeon();
    ContentFaults::Inject("club_dungeon/flooded_halls", ContentFaults::Kind::Missing);
    ExpectError("Failed to load asset with id [club_dungeon/flooded_halls]");
    WinTheFloor();
    Settle();
    ASSERT_TRUE(ContentFaults::HasStruck("club_dungeon/flooded_halls"));
    EXPECT_FALSE(View<ClubDungeonDoorSelectView>()->MapWidget());
    PressBack();
    WaitForState<HomeGameState>();
    EXPECT_EQ(Calls("select_club_dungeon_door"), 0U);
}

// A wrong door is marked the next time. A refused pick leaves the door still to be chosen: the dungeon hands
// the player straight back to the doors, and the right one leads on.
TEST_F(ClubDungeonJourney, AWrongDoorIsMarkedAndAFailedPickSaysWhyAndComesBackToTheDoors) {
    OpenDungeon();
    WinTheFloor();
    EXPECT_FALSE(IsShowing("ClubDungeonDoorSelectView.ResultLabel")) << "no answer before a door is picked";
    TapDoor(0);
    WaitUntil([this] { return IsShowing("ClubDungeonDoorSelectView.ContinueButton"); }, "the door's answer");
    EXPECT_EQ(Text("ClubDungeonDoorSelectView.ResultLabel"), Localize("CLUB_DUNGEON_DOOR_WRONG"));
    PhotographAtEveryShape("club_dungeon_door_wrong");
    PressBack();
    WaitForView("ClubDungeonView");

    WinTheFloor();
    const auto& doors = View<ClubDungeonDoorSelectView>()->MapWidget()->Doors();
    EXPECT_TRUE(doors.at(0)->IsFailed());
    EXPECT_FALSE(doors.at(1)->IsFailed());
    TapDoor(0);
    WaitForText(Localize("CLUB_DUNGEON_DOOR_ALREADY_TRIED_ALERT"));
    Server().Inject("select_club_dungeon_door", Fault::Fail(Serverproto::Error));
    ExpectError("request select dungeon door failed, code: 2001");
    const size_t statuses = Calls("club_dungeon_status");
    TapDoor(1);
    // The refusal says why; its OK leads by way of the dungeon, which finds the door still to be chosen.
    WaitForText(Localize("RPC_ERROR_GENERIC"));
    Tap("SystemDialogView.ButtonOne");
    WaitUntil(
        [&] { return Calls("club_dungeon_status") > statuses && IsIn<ClubDungeonDoorSelectGameState>(); },
        "the doors again");
    WaitForView("ClubDungeonDoorSelectView");
    EXPECT_FALSE(IsShowing("ClubDungeonView")) << "the map is not shown while a door is to be chosen";
    EXPECT_TRUE(View<ClubDungeonDoorSelectView>()->MapWidget()->Doors().at(0)->IsFailed());
    TapDoor(2);
    WaitUntil([this] { return IsShowing("ClubDungeonDoorSelectView.ContinueButton"); }, "the door's answer");
    Tap("ClubDungeonDoorSelectView.ContinueButton");
    WaitForView("ClubDungeonView");
    EXPECT_TRUE(NodeAt(0, 2)->IsCompleted());
}

// The app closed at the doors: the next visit to the dungeon goes to them before any floor can be fought.
TEST_F(ClubDungeonJourney, DoorsLeftWhenTheAppClosedAreTakenUpOnTheNextVisit) {
    OpenDungeon();
    WinTheFloor();
    Restart();
    WaitForHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonDoorSelectView");
    EXPECT_TRUE(IsIn<ClubDungeonDoorSelectGameState>());
    TapDoor(2);
    WaitUntil([this] { return IsShowing("ClubDungeonDoorSelectView.ContinueButton"); }, "the door's answer");
    Tap("ClubDungeonDoorSelectView.ContinueButton");
    WaitForView("ClubDungeonView");
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×2");
}

// The vaults open again while a won floor's doors stand open: the floor belonged to the dungeon that closed,
// and the pick is refused as time's doing, not the device's. The player is told, and comes back to the new
// dungeon's first floor.
TEST_F(ClubDungeonJourney, DoorsLeftOpenUntilTheVaultsOpenAgainLeadToTheNewDungeon) {
    OpenDungeon();
    WinTheFloor();
    Skip(TimeSpan::FromDays(5));
    ExpectError("request select dungeon door failed, code: 2005");
    TapDoor(2);
    // The refusal says why before the player is led on.
    WaitForText(Localize("RPC_ERROR_BAD_REQUEST"));
    Tap("SystemDialogView.ButtonOne");
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
    EXPECT_FALSE(NodeAt(0, 0)->IsCompleted()) << "a new dungeon starts at its first floor";
}

// Home's club battle teaser shows the sample raid, a single item that stays put.
TEST_F(ClubDungeonJourney, HomeTeasesTheClubsRaid) {
    StartInClubHub();
    PressBack();
    WaitForHome();
    WaitUntil([this] { return Text("HomeView.ClubBattleTitleLabel") == Localize("RAID_THORNWOOD_NAME"); },
              "the raid teaser");
    EXPECT_EQ(Text("HomeView.ClubDungeonAttemptsLabel"), Localize("HOME_CLUB_DUNGEON"));
    Skip(TimeSpan::FromSeconds(25));
    Settle();
    EXPECT_EQ(Text("HomeView.ClubBattleTitleLabel"), Localize("RAID_THORNWOOD_NAME"));
    PhotographAtEveryShape("club_battle_teaser");
}

// The second raid's court closes while home stands open: home's next answer no longer lists it, and the
// teaser leaves it at once, for good, though it was on display.
TEST_F(ClubDungeonJourney, ARaidThatHomesNextAnswerNoLongerListsLeavesTheTeaser) {
    Server().Edit([](Sandbox::World& world) { world.Number("raids.bramble_court") = 1; });
    StartInClubHub();
    PressBack();
    WaitForHome();
    const auto title = [this] { return Text("HomeView.ClubBattleTitleLabel"); };
    WaitUntil([&] { return title() == Localize("RAID_THORNWOOD_NAME"); }, "the first raid");
    Wait(ClubDungeonLooper::ANIMATION_PERIOD + ClubDungeonLooper::CHANGE_ANIMATION_DURATION + 0.5f);
    ASSERT_EQ(title(), Localize("RAID_BRAMBLE_NAME"));

    Server().Edit([](Sandbox::World& world) { world.Number("raids.bramble_court") = 0; });
    Server().ClearCalls();
    Dispatch(DApplicationFocusAction{.Focus = true});
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("home"));
    EXPECT_EQ(title(), Localize("RAID_THORNWOOD_NAME"));
    Wait(2 * ClubDungeonLooper::ANIMATION_PERIOD);
    EXPECT_EQ(title(), Localize("RAID_THORNWOOD_NAME")) << "the teaser no longer turns";
}

// The teaser's line beside the sign names the raid's kind, not the sign's words again, in every language.
TEST_F(ClubDungeonJourney, HomesRaidTeaserSaysOtherWordsThanItsSignInEveryLanguage) {
    StartInClubHub();
    PressBack();
    WaitForHome();
    for (int value = static_cast<int>(GameLanguage::English);
         value <= static_cast<int>(GameLanguage::PortugueseBrazilian); ++value) {
        const auto language = static_cast<GameLanguage>(value);
        if (language != Get<GameLanguageManager>()->Language()) {
            Tap("HudView.SettingsButton");
            Tap("SettingsView.LanguageButton");
            WaitForView("LanguageSelectView");
            TapText(GameLanguageUtility::GetLanguageNameText(language));
            WaitForHome();
        }
        ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
        WaitUntil([this] { return !Text("HomeView.ClubDungeonAttemptsLabel").empty(); }, "the raid teaser");
        EXPECT_NE(Strings::ToLower(Text("HomeView.ClubDungeonAttemptsLabel")),
                  Strings::ToLower(Text("HomeView.ClubDungeonButton/Label")))
            << GameLanguageUtility::GetLanguageNameText(language);
    }
}

// The dungeon's board has no tab of its own; the sample raid's two boards do.
TEST_F(ClubDungeonJourney, TheLeaderboardRanksClubsAndOpensTheirPages) {
    OpenDungeon();
    Tap("ClubDungeonView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("club_leaderboard"));
    const auto view = View<ClubLeaderboardView>();
    ASSERT_EQ(view->Tabs().size(), 2U);
    EXPECT_EQ(view->SelectedTabIndex(), -1);
    ASSERT_FALSE(view->ClubRows().empty());
    EXPECT_EQ(view->ClubRows().front().Rank, 1);
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.TimerResetContainer"));
    // The top club's details load at once.
    EXPECT_EQ(Server().LastRequest<serverproto::ClubRequest>("get_club").id(),
              view->ClubRows().front().Entry->id());
    EXPECT_EQ(Text("ClubLeaderboardView.ClubNameLabel"), view->ClubRows().front().Entry->name());
    // The first places show their medals alone; the others, their numbers.
    constexpr std::string_view ROW = "ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem";
    ASSERT_GT(view->ClubRows().size(), 3U);
    EXPECT_TRUE(IsShowing(Format("{0}[0]/_rankImage", ROW)));
    EXPECT_FALSE(IsShowing(Format("{0}[0]/_rankLabel", ROW)));
    EXPECT_FALSE(IsShowing(Format("{0}[3]/_rankImage", ROW)));
    EXPECT_EQ(Text(Format("{0}[3]/_rankLabel", ROW)), "4");
    PhotographAtEveryShape("club_leaderboard_dungeon");

    Tap("ClubLeaderboardView.TabList/ClubLeaderboardTabListItem[1]");
    Settle();
    EXPECT_EQ(view->SelectedTabIndex(), 1);
    EXPECT_TRUE(
        Server().LastRequest<serverproto::GetRaidLeaderboardRequest>("get_raid_leaderboard").regional());
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.TimerResetContainer"));
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.MyClubButton"));
    PhotographAtEveryShape("club_leaderboard_raid");

    Tap("ClubLeaderboardView.MyClubButton");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("get_club_raid_leaderboard_rank"));
    EXPECT_EQ(view->SelectedClub()->id(), Server().LastRequest<serverproto::ClubRequest>("get_club").id());
    EXPECT_EQ(Text("ClubLeaderboardView.ClubRaidRankLabel"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));

    Tap("ClubLeaderboardView.ClubButton");
    WaitForState<SocialGameState>();
}

// Ranks count from 1: a club that the raid's board places below 1 is unranked on its page, not at a place
// below zero.
TEST_F(ClubDungeonJourney, AClubPlacedBelowTheFirstRankIsUnrankedOnItsPage) {
    OpenDungeon();
    const std::string clubId = Get<PlayerDomainController>()->Record().club_id();
    ASSERT_FALSE(clubId.empty());
    Server()
        .Override<serverproto::GetClubRaidLeaderboardRankRequest,
                  serverproto::GetClubRaidLeaderboardRankResponse>(
            "get_club_raid_leaderboard_rank",
            [clubId](Sandbox::World& world, const auto& request, auto& response) {
                Sandbox::Answer(world, "get_club_raid_leaderboard_rank", request, response);
                serverproto::ClubLeaderboardEntry& own = *response.mutable_club_leaderboard_entry();
                own.set_id(clubId);
                own.set_rank(-3);
            });
    Tap("ClubDungeonView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    Tap("ClubLeaderboardView.TabList/ClubLeaderboardTabListItem[1]");
    Settle();
    Tap("ClubLeaderboardView.MyClubButton");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("get_club_raid_leaderboard_rank"));
    EXPECT_EQ(Text("ClubLeaderboardView.ClubRaidRankLabel"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
}

// A player who moves to another club while the dungeon runs has joined that club's dungeon after it began:
// they see its floors, and fight none of them until the vaults open again.
TEST_F(ClubDungeonJourney, APlayerWhoMovedToAnotherClubFightsNoneOfItsDungeonUntilItOpensAgain) {
    OpenDungeon();
    PressBack();
    WaitForView("ClubHubView");
    Tap("ClubHubView.LeaveClubButton");
    TapText(Localize("DIALOG_OK"));
    WaitForView("ClubListView");
    SearchClubs("mossback");
    Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
    TapText(Localize("CLUB_JOIN_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("ClubHubView");
    ASSERT_EQ(Text("ClubHubView.HeadingLabel"), "Mossback Guild");
    Settle();
    EXPECT_FALSE(IsShowing("ClubHubView.ClubDungeonAttemptsContainer"));

    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_FALSE(NodeAt(0, 0)->IsCompleted());
    TapNode(0);
    ASSERT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_FALSE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton"));
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    EXPECT_TRUE(Shows(Localize("CLUB_DUNGEON_PLAYER_JOINED_AFTER_START")));
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("club_dungeon_battle_start")));
}

// The player's own club stands on the board by the floor that its dungeon shows it has reached.
TEST_F(ClubDungeonJourney, TheBoardRanksThePlayersClubByTheFloorItReached) {
    SetLevel(DUNGEON_LEVEL);
    StartAtHome();
    JoinClubFromHome("lantern");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Tap("ClubDungeonView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    const auto& rows = View<ClubLeaderboardView>()->ClubRows();
    const auto own = std::ranges::find_if(rows, [](const auto& row) { return row.IsLocalPlayersClub; });
    ASSERT_NE(own, rows.end());
    // A club mate stands on the fourth floor, ahead of the player.
    EXPECT_EQ(own->Entry->current_score(), 4u);
    const int index = static_cast<int>(own - rows.begin());
    EXPECT_EQ(Text(Format("ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem[{0}]/_scoreLabel",
                          index)),
              "4");
    for (size_t place = 1; place < rows.size(); ++place) {
        EXPECT_GE(rows[place - 1].Entry->current_score(), rows[place].Entry->current_score()) << place;
        EXPECT_EQ(rows[place].Rank, static_cast<int>(place) + 1);
    }
}

TEST_F(ClubDungeonJourney, ARowsRankChangeShowsItsSizeWhateverTheServerSends) {
    OpenDungeon();
    Tap("ClubDungeonView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    const auto view = View<ClubLeaderboardView>();
    ASSERT_FALSE(view->ClubRows().empty());
    constexpr std::string_view ROW = "ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem[0]";
    const std::pair<int32_t, std::string> cases[] = {
        {-3, "3"}, {2, "2"}, {std::numeric_limits<int32_t>::min(), "2,147,483,648"}};
    for (const auto& [delta, shown] : cases) {
        ClubLeaderboardListItemData row = view->ClubRows().front();
        const auto entry = NewMessage<Serverproto::ClubLeaderboardEntry>();
        entry->CopyFrom(*row.Entry);
        entry->set_rank_delta(delta);
        row.Entry = entry;
        view->SetClubData({row});
        Settle();
        EXPECT_EQ(Text(Format("{0}/_rankDeltaLabel", ROW)), shown) << delta;
        EXPECT_EQ(IsShowing(Format("{0}/_rankDeltaPositiveArrow", ROW)), delta < 0) << delta;
        EXPECT_EQ(IsShowing(Format("{0}/_rankDeltaNegativeArrow", ROW)), delta > 0) << delta;
    }
}

TEST_F(ClubDungeonJourney, AClubWithoutAKnownCrestShowsNoneAfterOneThatHasIt) {
    OpenDungeon();
    Tap("ClubDungeonView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    const auto view = View<ClubLeaderboardView>();
    ASSERT_GT(view->ClubRows().size(), 1U);
    const auto crest = [this] {
        return Cast<RawImage>(Find("ClubLeaderboardView.AvatarImage"))->GetTexture();
    };
    WaitUntil([&] { return crest() != nullptr; }, "the top club's crest");
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.AvatarImage"));

    const std::string crestless = view->ClubRows().at(1).Entry->id();
    Server().Override<serverproto::ClubRequest, serverproto::ClubResponse>(
        "get_club", [crestless](World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "get_club", request, response);
            if (request.id() == crestless) {
                response.mutable_club()->mutable_settings()->set_avatar_id(0);
            }
        });
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: 0");
    Tap("ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem[1]");
    Settle();
    ASSERT_EQ(view->SelectedClub()->id(), crestless);
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.AvatarImage"));
    EXPECT_EQ(crest(), nullptr);

    Tap("ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem[0]");
    Settle();
    WaitUntil([&] { return crest() != nullptr; }, "the top club's crest again");
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.AvatarImage"));
}

TEST_F(ClubDungeonJourney, AFailedLeaderboardLeavesTheOtherBoardsToChoose) {
    OpenDungeon();
    Server().Inject("club_leaderboard", Fault::Fail(Serverproto::Error));
    ExpectError("error 2001 getting leaderboard");
    Tap("ClubDungeonView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.ErrorLabel"));
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.ClubLeaderboardList"));
    PhotographAtEveryShape("club_leaderboard_error");

    Tap("ClubLeaderboardView.TabList/ClubLeaderboardTabListItem[0]");
    Settle();
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.ErrorLabel"));
    EXPECT_FALSE(View<ClubLeaderboardView>()->ClubRows().empty());
}

// The floors that the club reached pay what the rewards panel promised, once the battles are over; when the
// collecting is over too, the vaults open again from the first floor.
TEST_F(ClubDungeonJourney, TheClubsRewardComesWhenTheBattlesEndAndTheVaultsOpenAgain) {
    OpenDungeon();
    // A club mate stands on the fourth floor, in the first map's group.
    PressBack();
    WaitForView("ClubHubView");
    Tap("HudView.HomeButton");
    WaitForHome();

    Skip(TimeSpan::FromDays(3));
    Server().Edit(&Sandbox::ClaimTodaysLogins);
    Restart();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    const std::string subject = Localize("INBOX_SUBJECT_CLUB_DUNGEON_REWARDS");
    ASSERT_TRUE(Shows(subject)) << DescribeScreen();
    TapText(subject);
    WaitForView("InboxMessagePopupView");
    Settle();
    EXPECT_TRUE(Shows(Format(Localize("INBOX_BODY_CLUB_DUNGEON_REWARDS"), 4)));
    PhotographAtEveryShape("club_dungeon_reward_message");
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), gold + 500);
    Tap("HudView.BackButton");
    WaitForHome();

    Skip(TimeSpan::FromDays(2));
    Server().Edit(&Sandbox::ClaimTodaysLogins);
    Restart();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_EQ(Text("ClubDungeonView.StateLabel"), Localize("CLUB_DUNGEON_EXPIRES_IN_LABEL"));
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×3");
    EXPECT_NE(Server().LastRequest<serverproto::ClubDungeonRequest>("club_dungeon").dungeon_id(),
              "sunken-vaults");
    EXPECT_FALSE(NodeAt(0, 0)->IsCompleted()) << "a new dungeon starts at its first floor";
    TapNode(0);
    EXPECT_TRUE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton"));
}

TEST_F(ClubDungeonJourney, AFailedStatusRequestReturnsHome) {
    StartInClubHub();
    Server().Inject("club_dungeon_status", Fault::Fail(Serverproto::Error));
    ExpectError("request dungeon status failed, code: 2001");
    ExpectError("Club Dungeon Initialize failed");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForHome();
}

TEST_F(ClubDungeonJourney, APlayerFarPastTheLastMapIsShownTheLastMap) {
    OpenDungeon();
    // Cut to 32 bits, a map 2^32 past the first read as the first.
    for (const uint64_t map :
         {uint64_t{1}, uint64_t{2}, uint64_t{1} << 32, (uint64_t{1} << 32) + 1, UINT64_MAX}) {
        Server().Edit([map](World& world) {
            world.Record<serverproto::ClubDungeonStatus>("club_dungeon.status").set_current_map(map);
        });
        PressBack();
        WaitForView("ClubHubView");
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        Settle();
        EXPECT_EQ(View<ClubDungeonView>()->CurrentMap(), 1) << map;
    }
}

}  // namespace
}  // namespace Taviolo
