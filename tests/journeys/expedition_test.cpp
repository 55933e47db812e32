// Expeditions: a club leader chooses the difficulty of a run and sets the club out.

#include <algorithm>

#include "battle/squad/squad_select_game_state.h"
#include "engine/assets/content_faults.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_graphic.h"
#include "events/expedition/difficulty_select/expedition_difficulty_select_game_state.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/expedition/floor_select/expedition_floor_widget.h"
#include "events/expedition/squad/exp_squad_select_view.h"
#include "events/expedition/squad/exp_unit_list_controller.h"
#include "events/expedition/widgets/exp_leaderboard_list_item.h"
#include "events/expedition/widgets/exp_unit_list_item.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "events/raid/select/raid_select_game_state.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "support/battle_ways.h"
#include "support/far_numbers.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr int EXPEDITIONS_LEVEL = 15;
constexpr const char* VIEW = "ExpeditionDifficultySelectView";
constexpr const char* FLOORS = "ExpeditionFloorSelectView";
constexpr const char* HUB = "RaidSelectView";
constexpr const char* SQUAD = "ExpSquadSelectView";
/// The first hero of every new player.
constexpr uint64_t RESTING = 1001;
/// What the warden's room asks of its squad: units of at least this level.
constexpr uint64_t SEASONED_UNITS = 17103;
constexpr uint64_t SEASONED_LEVEL = 5;
constexpr uint64_t LANTERN_CREST = 14101;

std::string HubRow(int index) {
    return Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]", index);
}

std::string Row(int index) {
    return Format("ExpeditionDifficultySelectView.ScrollRect/DifficultySelectListItem[{0}]", index);
}

class Expeditions : public Journey {
protected:
    Expeditions() { SetLevel(EXPEDITIONS_LEVEL); }

    void JoinClub(Serverproto::ClubRole role) {
        Server().Edit([role](Sandbox::World& world) {
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(role);
        });
    }

    /// The sample expedition, as the server describes it.
    Message<Serverproto::ExpeditionDefinition> Orchard() {
        auto reply = NewMessage<Serverproto::ExpeditionDefinitionResponse>();
        Server().Edit([&reply](Sandbox::World& world) {
            Sandbox::Answer(world, "get_expedition_definition", Serverproto::ExpeditionDefinitionRequest(),
                            *reply);
        });
        return Share(reply->definition());
    }

    long Asked(const std::string& rpc) {
        const std::vector<std::string> calls = Server().Calls();
        return std::count(calls.begin(), calls.end(), rpc);
    }

    /// Home, its Club Battles button, and the expedition's row of the co-op hub.
    void OpenFloorSelectFromHome() {
        StartAtHome();
        RememberDoorSeen();
        Tap("HomeView.ClubDungeonButton");
        WaitForView(HUB);
        Tap(ExpeditionRow() + "._mainButton");
    }

    /// A member of a club set out on the first floor, who opened the chest room of its board and never
    /// claimed it, goes for the floor select from home: the chest's screen comes at once, before the floors
    /// have loaded.
    void OpenTheChestThatWaits() {
        JoinClub(Serverproto::MEMBER_ROLE);
        SetOut(0, true);
        Server().Edit([](Sandbox::World& world) {
            Serverproto::ExpeditionFloorLayoutRequest request;
            Serverproto::ExpeditionFloorLayoutResponse layout;
            Sandbox::Answer(world, "get_floor_layout", request, layout);
            for (auto& room :
                 *world.Record<Serverproto::ExpeditionFloorLayout>("expedition.board.0").mutable_rooms()) {
                if (room.type() == Serverproto::Chest && room.x() == 4 && room.y() == 2) {
                    room.set_visibility(Serverproto::Unlocked);
                }
            }
            Serverproto::ExpeditionClaimChestRoomRequest chest;
            chest.set_floor(0);
            chest.set_x(4);
            chest.set_y(2);
            chest.set_room_index(8);
            Serverproto::ExpeditionClaimChestRoomResponse opened;
            Sandbox::Answer(world, "claim_chest_room", chest, opened);
        });
        OpenFloorSelectFromHome();
        WaitForState<RaidRewardsGameState>();
        WaitForView("RaidRewardsView");
        Settle();
    }

    /// The hub's row of the expedition, which follows the raids that are on.
    std::string ExpeditionRow() {
        std::string found;
        WaitUntil(
            [this, &found] {
                for (int index = 0; index < 4; ++index) {
                    const std::string row = HubRow(index);
                    if (IsShowing(row + "._title") && Text(row + "._title") == "Club Expedition") {
                        found = row;
                        return true;
                    }
                }
                return false;
            },
            "the expedition's row");
        return found;
    }

    /// The club has set out at that difficulty, and the player has watched the door open.
    void SetOut(uint32_t difficulty, bool doorSeen) {
        Server().Edit([difficulty](Sandbox::World& world) {
            const Serverproto::ClubRole role = world.Player().club_role();
            world.Player().set_club_role(Serverproto::LEADER_ROLE);
            Serverproto::StartExpeditionRequest request;
            request.set_difficulty(difficulty);
            Serverproto::StartExpeditionResponse response;
            Sandbox::Answer(world, "start_expedition", request, response);
            world.Player().set_club_role(role);
        });
        _doorSeen = doorSeen;
    }

    /// The squad screen of the first battle of a room on the first floor, free or fought by a club mate, with
    /// the player's first hero resting.
    void OpenRoomSquad(bool availableToJoin, bool boss = false) {
        if (boss) {
            // The warden's room takes seasoned units alone.
            Server().Edit([](Sandbox::World& world) {
                for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
                    unit.set_level(std::max<uint64_t>(unit.level(), SEASONED_LEVEL));
                }
            });
        }
        StartAtHome();
        auto status = NewMessage<Serverproto::ExpeditionStatus>();
        Server().Edit([&status](Sandbox::World& world) {
            status->set_difficulty(0);
            status->set_started(true);
            status->mutable_unitstatus()->add_consumed_units(RESTING);
            status->mutable_unitstatus()->set_refresh_time(world.Now() + 2 * 3600);
            *status->mutable_milestone_reward_table() =
                world.Record<Serverproto::ExpeditionStatus>("expedition.run").milestone_reward_table();
        });
        // Rooms of the first floor's board: a battle room open from the start, and the warden's room, which
        // is opened here.
        auto room = NewMessage<Serverproto::ExpRoomStub>();
        room->set_x(3);
        room->set_y(2);
        room->set_index(6);
        room->set_type(Serverproto::Battle);
        auto battles = NewMessage<Serverproto::ExpBattleRoom>();
        battles->add_battles()->set_available_to_join(availableToJoin);
        battles->set_energy_cost(6);
        if (boss) {
            Server().Edit(&BattleWays::OpenWardensRoomOfFirstFloor);
            room->set_x(2);
            room->set_y(4);
            room->set_index(12);
            room->set_type(Serverproto::Boss);
            auto bossRoom = NewMessage<Serverproto::ExpBossRoom>();
            bossRoom->set_available_to_join(availableToJoin);
            bossRoom->set_health_percent(0.8f);
            bossRoom->set_boss_unit_id(1104);
            bossRoom->set_battle_restriction(SEASONED_UNITS);
            Get<GameStateMachine>()->EnterState<SquadSelectGameState>(
                New<SquadSelectGameState::ExpBattleContext>(status, Orchard(), 0, 0u, room, bossRoom));
        } else {
            Get<GameStateMachine>()->EnterState<SquadSelectGameState>(
                New<SquadSelectGameState::ExpBattleContext>(status, Orchard(), 0, 0u, room, battles));
        }
        WaitForView(SQUAD);
        Settle();
    }

    /// The floors of the run are shown once the screen has finished its intro.
    void WaitForFloors() {
        WaitUntil([this] { return IsShowing(std::string(FLOORS) + ".EnterFloor"); }, "the floors");
        Settle();
    }

    void RememberDoorSeen() {
        const auto season = static_cast<int64_t>(Orchard()->end_time());
        if (_doorSeen) {
            Get<AccountPrefs>()->SetPlayerLong("EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID", season);
        }
        if (_floorsSeen) {
            Get<AccountPrefs>()->SetPlayerLong("LAST_FLOOR_SELECT_EXPEDITION_ID", season);
        }
    }

    bool _doorSeen = false;
    /// The player has flown over this season's floors before, when only the first was open.
    bool _floorsSeen = false;

    void OpenDifficultySelect(const Message<Serverproto::ExpeditionDefinition>& definition) {
        StartAtHome();
        Enter<ExpeditionDifficultySelectGameState>(
            New<ExpeditionDifficultySelectGameState::Context>(definition));
        WaitForView(VIEW);
    }
};

TEST_F(Expeditions, ALeaderChoosesTheThirdDifficultyAndTheRunStartsAtIt) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenDifficultySelect(Orchard());
    EXPECT_EQ(Text(Row(0) + "._title"), "Shallows");
    EXPECT_EQ(Text(Row(0) + "._recommended"), "For new clubs");
    EXPECT_EQ(Text(Row(1) + "._description"),
              "Five floors down to the drowned chapel. Tougher foes guard better rewards.");
    EXPECT_EQ(Text(Row(2) + "._select"), "Set Out");
    // The last level says nothing of whom it suits, and shows no line for it.
    EXPECT_FALSE(IsShowing(Row(2) + "._recommended"));
    EXPECT_TRUE(IsShowing(Row(2) + "._description"));
    PhotographAtEveryShape("expedition_difficulty_select");

    Tap(Row(2) + "._button");
    WaitUntil([this] { return Asked("start_expedition") == 1; }, "the run to start");
    WaitForState<ExpeditionFloorSelectGameState>();
    const auto asked = Server().LastRequest<Serverproto::StartExpeditionRequest>("start_expedition");
    EXPECT_EQ(asked.difficulty(), 2u);
}

TEST_F(Expeditions, AMemberIsToldThatOnlyALeaderStartsTheRun) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenDifficultySelect(Orchard());
    Tap(Row(0) + "._button");
    WaitForText("Only the club's leader or a co-leader can choose the difficulty and start the expedition.");
    EXPECT_THAT(Server().Calls(), Not(Contains("start_expedition")));
    PhotographAtEveryShape("expedition_difficulty_select_member");
}

TEST_F(Expeditions, AStartThatFailsLeavesTheChoiceOpen) {
    JoinClub(Serverproto::CO_LEADER_ROLE);
    OpenDifficultySelect(Orchard());
    Server().Inject("start_expedition", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error code:");
    Tap(Row(1) + "._button");
    WaitUntil([this] { return Asked("start_expedition") == 1; }, "the start to be asked for");
    Settle();
    EXPECT_TRUE(IsIn<ExpeditionDifficultySelectGameState>());
    // The scrim has gone, so the player may choose again.
    Server().Inject("start_expedition", Sandbox::Fault::Fail(Serverproto::BadRequest));
    Tap(Row(0) + "._button");
    Settle();
    EXPECT_EQ(Asked("start_expedition"), 2);
}

TEST_F(Expeditions, AStartWhoseAnswerIsLostShowsTheFloorsOnceTheRunIsReadAgainAndIsNotStartedAfresh) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenDifficultySelect(Orchard());
    // The server sets the club out, but its answer never comes.
    ExpectError("Error code:");
    LoseTheAnswer({.Call = "start_expedition", .Reads = {"player", "get_expedition_status"}},
                  [this] { Tap(Row(2) + "._button"); });
    WaitForState<ExpeditionFloorSelectGameState>();
    EXPECT_EQ(Asked("start_expedition"), 1) << "a second start would set the club out afresh";
}

TEST_F(Expeditions, ARunThatEndsWhileTheChoiceIsOpenFetchesTheNextOnceAndGoesHomeWhenItCannot) {
    JoinClub(Serverproto::LEADER_ROLE);
    auto ending = Orchard();
    Server().Edit([&ending](Sandbox::World& world) { ending->set_end_time(world.Now() + 60); });
    OpenDifficultySelect(ending);
    const long fetchedBefore = Asked("get_expedition_definition");
    Server().Inject("get_expedition_definition", Sandbox::Fault::Fail(Serverproto::BadRequest));
    Skip(TimeSpan::FromSeconds(300));
    WaitForHome();
    EXPECT_EQ(Asked("get_expedition_definition"), fetchedBefore + 1);
}

TEST_F(Expeditions, AStartAnsweredAfterThePlayerHasGoneHomeOpensNothing) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenDifficultySelect(Orchard());
    Server().Inject("start_expedition", Sandbox::Fault::Delay(TimeSpan::FromSeconds(5)));
    Tap(Row(0) + "._button");
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    // A late answer would try to open the floors: the journey fails on the error that this logs.
    Wait(8);
    EXPECT_EQ(Asked("start_expedition"), 1);
    EXPECT_TRUE(IsIn<HomeGameState>());
}

TEST_F(Expeditions, ALeaderReachesTheFloorsFromHomeSetsOutAndWatchesTheDoorOpen) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenFloorSelectFromHome();
    WaitForView(FLOORS);
    for (const char* rpc :
         {"get_expedition_status", "get_expedition_progress", "get_expedition_leaderboard", "get_club"}) {
        EXPECT_THAT(Server().Calls(), Contains(rpc));
    }
    // Nobody has set out: the gate, and the way to choose how deep the club goes.
    EXPECT_TRUE(IsShowing(std::string(FLOORS) + ".UnstartedElements"));
    EXPECT_FALSE(IsShowing(std::string(FLOORS) + ".StartedElements"));
    EXPECT_EQ(Text(std::string(FLOORS) + ".Title"), "Club Expedition");
    EXPECT_TRUE(IsShowing(std::string(FLOORS) + ".LeaderboardNode"));
    EXPECT_TRUE(Shows("Wren of the Reeds"));
    // The player stands among the club's explorers, with nothing earned yet.
    EXPECT_THAT(Texts(std::string(FLOORS) + ".LeaderboardNode"), Contains(Server().Player().username()));
    PhotographAtEveryShape("expedition_floor_select_gate");

    Tap(std::string(FLOORS) + ".InfoButton");
    WaitForView("ExpeditionInfoPopupView");
    EXPECT_EQ(Text("ExpeditionInfoPopupView.Title"), "The Club Expedition");
    EXPECT_THAT(Text("ExpeditionInfoPopupView.InfoText"), Not(testing::HasSubstr("\\n")))
        << "Its lines are broken, not escaped";
    PhotographAtEveryShape("expedition_floor_select_info");
    PressBack();
    WaitUntilGone("ExpeditionInfoPopupView");

    Tap(std::string(FLOORS) + ".SelectDifficulty");
    WaitForView(VIEW);
    Tap(Row(1) + "._button");
    WaitUntil([this] { return Asked("start_expedition") == 1; }, "the run to start");
    // The door opens once, and then the screen comes again with the floors.
    WaitForFloors();
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerLong("EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID"),
              static_cast<int64_t>(Orchard()->end_time()));
    EXPECT_EQ(Text(std::string(FLOORS) + ".Title"), "Club Expedition: Depths");
    EXPECT_EQ(Text(std::string(FLOORS) + ".FloorProgressLabel"), "0% explored");
    EXPECT_FALSE(IsShowing(std::string(FLOORS) + ".UnstartedElements"));
    // The first visit of the season flies over the floors and comes back to the first.
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerLong("LAST_FLOOR_SELECT_EXPEDITION_ID"),
              static_cast<int64_t>(Orchard()->end_time()));
    Wait(5);
    EXPECT_TRUE(Cast<Selectable>(Find(std::string(FLOORS) + ".EnterFloor"))->Interactable());
    PhotographAtEveryShape("expedition_floor_select");
}

// On a slow network the floors read the run, its progress, the leaderboard and the club before they show: the
// way from the hub stays covered until they have, whatever the player taps meanwhile.
TEST_F(Expeditions, TheFloorsReachedOnASlowNetworkStayCoveredUntilTheyHaveStarted) {
    JoinClub(Serverproto::LEADER_ROLE);
    StartAtHome();
    RememberDoorSeen();
    Tap("HomeView.ClubDungeonButton");
    WaitForView(HUB);
    const Vector2 row = UiDriver::PointOn(Find(ExpeditionRow() + "._mainButton"));
    ChangeScreenOnASlowNetwork(
        {.What = "the expedition's floors", .Into = TypeOf<ExpeditionFloorSelectGameState>(), .LateS = 2},
        [&] { User().TapAt(row); }, row);
    EXPECT_TRUE(IsShowing(std::string(FLOORS) + ".UnstartedElements"));
}

TEST_F(Expeditions, AFloorReachedSinceTheLastVisitOpensBeforeThePlayersEyesAndLeadsIn) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(2, true);
    Server().Edit([](Sandbox::World& world) {
        auto& run = world.Record<Serverproto::ExpeditionStatus>("expedition.run");
        run.set_floor_progress(0, 1.0f);
        run.set_floor_progress(1, 0.4f);
        run.set_highest_unlocked_floor(1);
    });
    _floorsSeen = true;
    OpenFloorSelectFromHome();
    WaitForView(FLOORS);
    WaitForFloors();
    EXPECT_EQ(Text(std::string(FLOORS) + ".Title"), "Club Expedition: Abyss");
    // Seven floors, two of them begun: (1 + 0.4) / 7.
    EXPECT_EQ(Text(std::string(FLOORS) + ".FloorProgressLabel"), "20% explored");
    EXPECT_TRUE(IsShowing(std::string(FLOORS) + ".Milestones"));
    // The second floor has been seen opening; the player's last floor is where the camera went.
    WaitUntil([this] { return Get<AccountPrefs>()->GetPlayerInt("EXPEDITION_HIGHEST_UNLOCKED_FLOOR") == 1; },
              "the new floor to be seen");
    Wait(0.6f);
    PhotographAtEveryShape("expedition_floor_unlock");
    Wait(3);
    EXPECT_TRUE(Cast<Selectable>(Find(std::string(FLOORS) + ".EnterFloor"))->Interactable());
    PhotographAtEveryShape("expedition_floor_select_progress");

    Tap(std::string(FLOORS) + ".EnterFloor");
    WaitUntil([this] { return Get<AccountPrefs>()->GetPlayerInt("EXPEDITION_LAST_VISITED_FLOOR") == 1; },
              "the floor to be entered");
    WaitForView("ExpeditionBoardView");
    EXPECT_EQ(Text("ExpeditionBoardView.Title"), "Floor 2");
}

TEST_F(Expeditions, AKnownLeaderboardDoesNotOpenTheFloorsBeforeTheClubHasAnsweredAndTheFreshOneShows) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenFloorSelectFromHome();
    WaitForView(FLOORS);
    EXPECT_TRUE(Shows("Wren of the Reeds"));
    PressBack();
    WaitForView(HUB);

    // The leaderboard is known from the first visit and handed over at once; the club takes its time, and the
    // fresh leaderboard has a newcomer at its head.
    Server()
        .Override<Serverproto::GetExpeditionLeaderboardRequest,
                  Serverproto::GetExpeditionLeaderboardResponse>(
            "get_expedition_leaderboard", [](Sandbox::World& world, const auto& request, auto& response) {
                Sandbox::Answer(world, "get_expedition_leaderboard", request, response);
                Serverproto::PlayerLeaderboardEntry& newcomer = *response.mutable_leaderboard(0);
                newcomer.mutable_player()->set_id("explorer-sedge");
                newcomer.mutable_player()->set_username("Sedge Underbank");
            });
    Server().Inject("get_club", Sandbox::Fault::Delay(TimeSpan::FromSeconds(3)));
    const long clubs = Asked("get_club");
    Tap(ExpeditionRow() + "._mainButton");
    WaitUntil([&] { return Asked("get_club") == clubs + 1; }, "the club to be asked for");
    Wait(1.5f);
    EXPECT_FALSE(View(FLOORS));
    WaitForView(FLOORS);
    EXPECT_TRUE(Shows("Sedge Underbank"));
    EXPECT_FALSE(Shows("Wren of the Reeds"));
}

// Ranks count from 1: an explorer the board places at none, or below, shows no place, not a number of 0 or
// less.
TEST_F(Expeditions, AnExplorerOfNoRankShowsNoPlaceOnTheBoard) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server()
        .Override<Serverproto::GetExpeditionLeaderboardRequest,
                  Serverproto::GetExpeditionLeaderboardResponse>(
            "get_expedition_leaderboard", [](Sandbox::World& world, const auto& request, auto& response) {
                Sandbox::Answer(world, "get_expedition_leaderboard", request, response);
                // The first two rows, in view as the board opens.
                const int32_t ranks[] = {0, -2};
                for (int row = 0; row < 2 && row < response.leaderboard_size(); ++row) {
                    Serverproto::PlayerLeaderboardEntry& unranked = *response.mutable_leaderboard(row);
                    unranked.mutable_player()->set_username(Format("Unplaced {0}", row + 1));
                    unranked.set_rank(ranks[row]);
                }
            });
    OpenFloorSelectFromHome();
    WaitForView(FLOORS);
    Settle();
    const auto rows = FindAll<ExpLeaderboardListItem>(std::string(FLOORS) + ".LeaderboardScrollRect");
    int unplaced = 0;
    for (const auto& row : rows) {
        std::vector<std::string> shown;
        for (const auto& label : row->GetComponentsInChildren<TextGraphic>()) {
            if (label->GetSceneObject()->IsActiveInHierarchy() && !label->Text().empty()) {
                shown.push_back(label->Text());
            }
        }
        if (!Lists::Any(shown, [](const std::string& text) { return Strings::Contains(text, "Unplaced"); })) {
            continue;
        }
        ++unplaced;
        EXPECT_THAT(shown, Not(Contains("0")));
        EXPECT_THAT(NumbersBelowZero(shown), IsEmpty());
    }
    EXPECT_EQ(unplaced, 2) << testing::PrintToString(Texts(std::string(FLOORS) + ".LeaderboardNode"));
}

TEST_F(Expeditions, AClubThatCannotBeFoundIsSaidSoAndThePlayerGoesBack) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView(HUB);
    const std::string row = ExpeditionRow();
    Server().Inject("get_club", Sandbox::Fault::Fail(Serverproto::NotFound));
    Tap(row + "._mainButton");
    // The app's own dialog, which stands above the loading scrims.
    WaitForView("SystemDialogView");
    WaitForText("You are not in a club.");
    PhotographAtEveryShape("expedition_floor_select_no_club");
    Tap("SystemDialogView.ButtonOne");
    WaitForState<RaidSelectGameState>();
    WaitForView(HUB);
}

// The floors stand over their scene, which the screen cannot do without: a scene that does not come says so
// over the screen's entry, and the answer leads back to the hub, with nothing left in the player's way.
TEST_F(Expeditions, FloorsWhoseSceneDoesNotLoadSayItAndLeadBackToTheHub) {
    JoinClub(Serverproto::MEMBER_ROLE);
    _doorSeen = true;
    _floorsSeen = true;
    StartAtHome();
    RememberDoorSeen();
    Tap("HomeView.ClubDungeonButton");
    WaitForView(HUB);
    const std::string row = ExpeditionRow();
    struct Case {
        /// As the screen's template names it, and as its load is known.
        const char* Asset;
        const char* Scene;
        bool Started;
    };
    // Before the club has set out, the gate; after, the floors.
    for (const Case& sceneCase :
         {Case{"env_expedition_gate/Gate", "env_expedition_gate/gate", false},
          Case{"env_expedition_floors/Floors", "env_expedition_floors/floors", true}}) {
        SCOPED_TRACE(sceneCase.Scene);
        if (sceneCase.Started) {
            SetOut(0, true);
        }
        for (const ContentFaults::Kind kind : {ContentFaults::Kind::Missing, ContentFaults::Kind::Corrupt}) {
            ContentFaults::Inject(sceneCase.Scene, kind);
            ExpectError(sceneCase.Scene);
            ExpectError(Format("Failed to load asset with id [{0}]", sceneCase.Asset));
            ExpectError(Format("The scene [{0}] could not be loaded", sceneCase.Asset));
            Tap(row + "._mainButton");
            WaitForView("SystemDialogView");
            ASSERT_TRUE(ContentFaults::HasStruck(sceneCase.Scene));
            EXPECT_TRUE(IsIn<ExpeditionFloorSelectGameState>());
            WaitForText(Localize("RPC_ERROR_GENERIC"));
            Tap("SystemDialogView.ButtonOne");
            WaitForState<RaidSelectGameState>();
            WaitForView(HUB);
            Settle();
            EXPECT_FALSE(View("LoadingScrimView")) << "A scrim stays up";
        }
    }
    // Once the scene is whole again, the floors open.
    Tap(row + "._mainButton");
    WaitForView(FLOORS);
    Settle();
    EXPECT_FALSE(View("LoadingScrimView"));
}

// A floor's board stands over its scene as well: one that does not come says so, and the answer leads back to
// the floors, which can be entered again.
TEST_F(Expeditions, ABoardWhoseSceneDoesNotLoadSaysItAndLeadsBackToTheFloors) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(0, true);
    _floorsSeen = true;
    OpenFloorSelectFromHome();
    WaitForView(FLOORS);
    WaitForFloors();
    Wait(5);
    ContentFaults::Inject("expedition_board/Board", ContentFaults::Kind::Missing);
    ExpectError("There is no scene expedition_board/Board");
    ExpectError("Failed to load asset with id [expedition_board/Board]");
    ExpectError("The scene [expedition_board/Board] could not be loaded");
    Tap(std::string(FLOORS) + ".EnterFloor");
    WaitForView("SystemDialogView");
    ASSERT_TRUE(ContentFaults::HasStruck("expedition_board/Board"));
    WaitForText(Localize("RPC_ERROR_GENERIC"));
    Tap("SystemDialogView.ButtonOne");
    WaitForState<ExpeditionFloorSelectGameState>();
    WaitForFloors();
    Wait(5);
    EXPECT_FALSE(View("LoadingScrimView")) << "A scrim stays up";
    Tap(std::string(FLOORS) + ".EnterFloor");
    WaitForView("ExpeditionBoardView");
}

TEST_F(Expeditions, AStatusThatCannotBeHadLeavesTheScreenAsItWasEntered) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(0, true);
    StartAtHome();
    RememberDoorSeen();
    Server().Inject("get_expedition_status", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition status");
    Enter<ExpeditionFloorSelectGameState>(New<ExpeditionFloorSelectGameState::Context>(Orchard(), nullptr));
    WaitForView(FLOORS);
    Settle();
    EXPECT_TRUE(IsShowing(std::string(FLOORS) + ".UnstartedElements"));
}

// A floor whose time comes while the floors are open stops counting down to it: the floors are laid out
// again, and that floor no longer says when it unlocks.
TEST_F(Expeditions, AFloorWhoseTimeComesWhileTheFloorsAreOpenNoLongerCountsDownToIt) {
    // The first hour of a season, whose later floors open day by day.
    GameClock().SetUtcNow(Chronos::FromServerTimestampS(Orchard()->end_time()) + TimeSpan::FromHours(1));
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(2, true);
    _floorsSeen = true;
    OpenFloorSelectFromHome();
    WaitForView(FLOORS);
    WaitForFloors();
    const auto waiting = [] {
        std::vector<int> floors;
        for (const Ref<Scene>& scene : Scene::All()) {
            for (const Ref<SceneObject>& root : scene->Roots()) {
                for (const auto& widget : root->GetComponentsInChildren<ExpeditionFloorWidget>()) {
                    const Ref<Transform> countdown =
                        widget->GetTransform()->FindDescendant("_unlocksInContainer");
                    if (countdown && countdown->GetSceneObject()->IsActiveInHierarchy()) {
                        floors.push_back(widget->FloorDepth());
                    }
                }
            }
        }
        std::ranges::sort(floors);
        return floors;
    };
    const std::vector<int> before = waiting();
    ASSERT_FALSE(before.empty()) << "no floor waits for its time";
    const auto definition = Orchard();
    const int next = before.front();
    ASSERT_LT(next, definition->floor_unlock_times_size());
    Skip(Chronos::FromServerTimestampS(definition->floor_unlock_times(next)) - Chronos::SyncedRealTimeUtc() +
         TimeSpan::FromSeconds(1));
    WaitUntil([&] { return !waiting().empty() && waiting().front() != next; }, "the floor's countdown to go");
    WaitForFloors();
    EXPECT_THAT(waiting(), testing::Not(testing::Contains(next)));
    EXPECT_EQ(waiting().size(), before.size() - 1);
}

TEST_F(Expeditions, ASeasonThatEndsWhileTheFloorsAreOpenFetchesTheNextOnceOrGoesHome) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(0, true);
    auto ending = Orchard();
    Server().Edit([&ending](Sandbox::World& world) { ending->set_end_time(world.Now() + 60); });
    StartAtHome();
    RememberDoorSeen();
    Enter<ExpeditionFloorSelectGameState>(New<ExpeditionFloorSelectGameState::Context>(ending, nullptr));
    WaitForView(FLOORS);
    Settle();
    const long fetchedBefore = Asked("get_expedition_definition");
    Server().Inject("get_expedition_definition", Sandbox::Fault::Fail(Serverproto::BadRequest));
    Skip(TimeSpan::FromSeconds(300));
    WaitForHome();
    EXPECT_EQ(Asked("get_expedition_definition"), fetchedBefore + 1);
}

TEST_F(Expeditions, AStatusAnsweredAfterThePlayerHasGoneHomeChangesNothing) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(1, true);
    StartAtHome();
    Server().Inject("get_expedition_status", Sandbox::Fault::Delay(TimeSpan::FromSeconds(5)));
    Get<GameStateMachine>()->EnterState<ExpeditionFloorSelectGameState>(
        New<ExpeditionFloorSelectGameState::Context>(Orchard(), nullptr));
    Step(3);
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    Wait(8);
    EXPECT_TRUE(IsIn<HomeGameState>());
}

// A chest that the player opened on a floor's board and never claimed, as when the app was closed on its way,
// waits in the run's status: the floor select opens it first, and it is claimed once.
TEST_F(Expeditions, ChestsThatWaitForThePlayerAreOpenedBeforeTheFloors) {
    OpenTheChestThatWaits();
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    Tap("RaidRewardsView.ClaimButton");
    WaitUntil([this] { return Asked("claim_reward") == 1; }, "the chest's reward to be claimed");
    WaitForState<PackOpeningGameState>();
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems);
    EXPECT_EQ(Server().LastRequest<Serverproto::ExpeditionClaimRewardRequest>("claim_reward").id(),
              "exp-chest-0-8");

    // Claimed, it waits no more.
    Server().Edit([](Sandbox::World& world) {
        Serverproto::ExpeditionStatusResponse status;
        Sandbox::Answer(world, "get_expedition_status", Serverproto::ExpeditionStatusRequest(), status);
        EXPECT_THAT(status.status().pending_rewards(), testing::IsEmpty());
    });
}

// The same chest with its claim's answer lost: the server hands out its reward, the record is read again, and
// the chest is counted once and not offered again.
TEST_F(Expeditions, AWaitingChestWhoseClaimAnswerIsLostIsCountedAndNotOfferedAgain) {
    HoldTheGainsToWhatIsKept();
    OpenTheChestThatWaits();
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    ExpectError("Error claiming the pending expedition reward");
    LoseTheAnswer({.Call = "claim_reward"}, [this] { Tap("RaidRewardsView.ClaimButton"); });
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems) << "the reward is counted";
    if (IsShowing("DialogView.ButtonOne")) {
        Tap("DialogView.ButtonOne");
    }
    Settle();
    EXPECT_FALSE(View("RaidRewardsView")) << "what was claimed is not offered again";
    EXPECT_EQ(CallsOf("claim_reward"), 1u);
    EXPECT_THAT(ClientFaults(), testing::IsEmpty());
}

TEST_F(Expeditions, ARestingHeroCannotJoinTheSquadAndShowsWhenItMayAgain) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition room info, error code");
    OpenRoomSquad(true);
    EXPECT_THAT(Server().Calls(), Contains("get_room_info"));
    const auto view = View<ExpSquadSelectView>();
    ASSERT_TRUE(view);
    // The room as the board saw it: free to fight.
    EXPECT_TRUE(IsShowing(std::string(SQUAD) + ".BattleButton"));
    EXPECT_FALSE(IsShowing(std::string(SQUAD) + ".BattleBusyButton"));
    for (const auto& slot : view->UnitSlots()) {
        EXPECT_NE(slot->UnitId(), RESTING) << "a resting hero is left out of the saved squad";
    }
    PhotographAtEveryShape("expedition_squad");

    Tap(view->UnitSlots().front()->Button());
    WaitForView("ExpUnitListView");
    Settle();
    const auto rows = FindAll<ExpUnitListItem>("ExpUnitListView.ScrollRect");
    int resting = 0;
    for (const auto& row : rows) {
        if (row->GetSceneObject()->IsActiveInHierarchy() && row->UnitDefinitionId() == RESTING) {
            ++resting;
            EXPECT_TRUE(row->ShowsCooldown());
        } else if (row->GetSceneObject()->IsActiveInHierarchy()) {
            EXPECT_FALSE(row->ShowsCooldown());
        }
    }
    EXPECT_EQ(resting, 1) << "listed once, among those that cannot fight";
    PhotographAtEveryShape("expedition_squad_picker");

    // A row that last held a hero the squad could no longer take shows none of its marks once it holds the
    // resting hero.
    const auto restingRow = std::ranges::find_if(
        rows, [](const Ref<ExpUnitListItem>& row) { return row->UnitDefinitionId() == RESTING; });
    ASSERT_NE(restingRow, rows.end());
    const std::string row =
        Format("ExpUnitListView.ScrollRect/ExpUnitListItem[{0}]", restingRow - rows.begin());
    (*restingRow)->SetEligible(false);
    (*restingRow)->SetUnitIsNoLongerEligible(true);
    ASSERT_TRUE(IsShowing(row + "._noLongerEligibleContainer"));
    auto status = NewMessage<Serverproto::ExpeditionStatus>();
    Server().Edit([&status](Sandbox::World& world) {
        status->mutable_unitstatus()->add_consumed_units(RESTING);
        status->mutable_unitstatus()->set_refresh_time(world.Now() + 3600);
    });
    View<ExpUnitListView>()->SetData(status);
    EXPECT_TRUE((*restingRow)->ShowsCooldown());
    EXPECT_FALSE(IsShowing(row + "._ineligibleContainer"));
    EXPECT_FALSE(IsShowing(row + "._noLongerEligibleContainer"));
}

TEST_F(Expeditions, ABattleThatAClubMateFightsLeadsBackToTheBoard) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition room info, error code");
    OpenRoomSquad(false);
    EXPECT_FALSE(IsShowing(std::string(SQUAD) + ".BattleButton"));
    Tap(std::string(SQUAD) + ".BattleBusyButton");
    WaitForText(Localize("EXP_BATTLE_BUSY_ALERT"));
    PhotographAtEveryShape("expedition_squad_busy");
    Tap("DialogView.ButtonOne");
    WaitForView("ExpeditionBoardView");
    EXPECT_THAT(Server().Calls(), Not(Contains("club_expedition_battle_start")));
}

TEST_F(Expeditions, ABattleOfARoomIsFoughtAndARetreatIsReportedToTheClubsRun) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(0, true);
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition room info, error code");
    OpenRoomSquad(true);
    const auto analytics = Watch<DKelvoSdkLogEventAction>();
    Tap(std::string(SQUAD) + ".BattleButton");
    WaitForView("BattleAutoBattleView");
    const auto started =
        Server().LastRequest<Serverproto::ClubExpeditionBattleStartRequest>("club_expedition_battle_start");
    EXPECT_EQ(started.room_x(), 3);
    EXPECT_EQ(started.room_y(), 2);
    EXPECT_FALSE(started.is_boss());
    EXPECT_THAT(started.units(), Not(Contains(RESTING)));
    // A room's battle shows no boss auras.
    EXPECT_FALSE(View("ExpeditionBattleView"));
    Screenshot("expedition_battle");

    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    Tap("DialogView.CancelButton");
    WaitUntil([this] { return Asked("club_expedition_battle_end") == 1; }, "the battle's end to be told");
    const auto ended =
        Server().LastRequest<Serverproto::ClubExpeditionBattleEndRequest>("club_expedition_battle_end");
    EXPECT_TRUE(ended.quit());
    EXPECT_FALSE(ended.win());
    WaitForView("BattleDefeatView");
    // The speed goes to the analytics by its number, as the battle's settings keep it.
    const auto events = analytics->All<DKelvoSdkLogEventAction>();
    const auto completed =
        std::ranges::find_if(events, [](const auto& event) { return event.St2 == "BATTLE_COMPLETED"; });
    ASSERT_NE(completed, events.end());
    EXPECT_EQ(completed->Data.at("PLAY_SPEED").TryAs<int32_t>(), 0);
    EXPECT_EQ(completed->Data.at("BATTLE_OUTCOME").TryAs<std::string>(), "Forfeit");
    PhotographAtEveryShape("expedition_battle_retreat");
    // The squad rests now, in the club's run.
    Server().Edit([](Sandbox::World& world) {
        EXPECT_FALSE(world.Record<Serverproto::ExpeditionStatus>("expedition.run")
                         .unitstatus()
                         .consumed_units()
                         .empty());
    });
    // And the player is back at the room, on the board of its floor.
    Tap("BattleDefeatView.ContinueButton");
    WaitForView("ExpeditionBoardView");
}

TEST_F(Expeditions, ABossBattleShowsTheRoomsAurasOverTheTopBar) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(0, true);
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition room info, error code");
    OpenRoomSquad(true, true);
    Tap(std::string(SQUAD) + ".BattleButton");
    WaitForView("ExpeditionBattleView");
    const auto started =
        Server().LastRequest<Serverproto::ClubExpeditionBattleStartRequest>("club_expedition_battle_start");
    EXPECT_TRUE(started.is_boss());
    // The row shows with the battle's top bar, once the boss's entrance has played.
    WaitUntil([this] { return IsShowing("ExpeditionBattleView.ImportantMutatorsWidget"); },
              "the boss's auras");
    PhotographAtEveryShape("expedition_boss_battle");
}

TEST_F(Expeditions, ABeatenBossOfTheDeepestFloorOpensTheNextAndLeadsThereThroughTheResults) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(0, true);
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition room info, error code");
    OpenRoomSquad(true, true);
    Tap(std::string(SQUAD) + ".BattleButton");
    WaitForView("BattleAutoBattleView");
    Tap("BattleAutoBattleView.PlayToggle");
    for (int waited = 0; waited < 30 && Asked("club_expedition_battle_end") == 0; ++waited) {
        Wait(10);
    }
    ASSERT_EQ(Asked("club_expedition_battle_end"), 1) << "the battle to end";
    const auto ended =
        Server().LastRequest<Serverproto::ClubExpeditionBattleEndRequest>("club_expedition_battle_end");
    ASSERT_TRUE(ended.win()) << "the orchard's boss is beaten by a new player's squad";
    EXPECT_TRUE(ended.is_boss());
    // The boss of the deepest open floor opens the next: the results lead to the floors, which announce it.
    WaitForView("BattleVictoryView");
    PhotographAtEveryShape("expedition_boss_victory");
    Tap("BattleVictoryView.ContinueButton");
    WaitForView(FLOORS);
    EXPECT_TRUE(IsIn<ExpeditionFloorSelectGameState>());
}

TEST_F(Expeditions, ABossBeatenAgainShowsItsFallOnTheProgressScreenAndLeadsBackToTheBoard) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetOut(0, true);
    Server().Edit([](Sandbox::World& world) {
        world.Record<Serverproto::ExpeditionStatus>("expedition.run").set_highest_unlocked_floor(1);
    });
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition room info, error code");
    OpenRoomSquad(true, true);
    Tap(std::string(SQUAD) + ".BattleButton");
    WaitForView("BattleAutoBattleView");
    Tap("BattleAutoBattleView.PlayToggle");
    for (int waited = 0; waited < 30 && Asked("club_expedition_battle_end") == 0; ++waited) {
        Wait(10);
    }
    ASSERT_EQ(Asked("club_expedition_battle_end"), 1) << "the battle to end";
    ASSERT_TRUE(Server()
                    .LastRequest<Serverproto::ClubExpeditionBattleEndRequest>("club_expedition_battle_end")
                    .win());
    WaitForView("RaidBattleProgressView");
    PhotographAtEveryShape("expedition_boss_progress");
    Tap("RaidBattleProgressView.ContinueButton");
    WaitForView("ExpeditionBoardView");
}

}  // namespace
}  // namespace Taviolo
