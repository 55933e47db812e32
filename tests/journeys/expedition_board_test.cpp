// The board of an expedition floor: its rooms, their reveal, the room info, the marks of a club's officers,
// the chests, and a board whose layout cannot be had.

#include <algorithm>
#include <set>
#include <tuple>

#include <google/protobuf/text_format.h>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "events/expedition/board/expedition_board_controller.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/board/expedition_board_scene.h"
#include "events/expedition/board/expedition_board_view.h"
#include "events/expedition/board/expedition_room_tile.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/expedition/rooms/deploy_room_controller.h"
#include "events/expedition/rooms/deploy_room_view.h"
#include "events/expedition/widgets/exp_unit_list_item.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "support/engine/ui_driver.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Not;
using Tile = ExpeditionRoomTile;

constexpr int EXPEDITIONS_LEVEL = 15;
constexpr const char* BOARD = "ExpeditionBoardView";
constexpr const char* ROOM_INFO = "ExpeditionFloorRoomInfoView";
constexpr const char* BATTLE_ROOM = "ExpeditionBattleRoomView";
constexpr const char* BOSS_ROOM = "ExpeditionBossRoomView";
constexpr const char* SQUAD = "ExpSquadSelectView";
constexpr const char* DEPLOY = "DeployRoomView";
/// How long the open rooms of a board take to rise from the dark.
constexpr float ROOMS_RISE_S = 4.0f;

std::string BattleRow(int index) {
    return Format("ExpeditionBattleRoomView.BattlesScrollRect/ExpBattleListItem[{0}]", index);
}
constexpr uint64_t LANTERN_CREST = 14101;

class ExpeditionBoard : public Journey {
protected:
    /// Unless the progress is the sandbox's own, the club's progress is whatever the test gives the
    /// expedition domain.
    explicit ExpeditionBoard(bool isProgressGiven = true) {
        SetLevel(EXPEDITIONS_LEVEL);
        if (isProgressGiven) {
            Server()
                .Override<Serverproto::ExpeditionProgressRequest, Serverproto::ExpeditionProgressResponse>(
                    "get_expedition_progress", [](Sandbox::World&, const auto&, auto&) {});
        }
    }

    /// A leader has set the club out at that difficulty, and the player is a member.
    void SetOut(uint32_t difficulty = 0) {
        JoinClub(Serverproto::LEADER_ROLE);
        Serverproto::StartExpeditionRequest start;
        start.set_difficulty(difficulty);
        Ask<Serverproto::StartExpeditionRequest, Serverproto::StartExpeditionResponse>("start_expedition",
                                                                                       start);
        JoinClub(Serverproto::MEMBER_ROLE);
    }

    void JoinClub(Serverproto::ClubRole role) {
        Server().Edit([role](Sandbox::World& world) {
            world.Player().set_club_id("club-lanterns");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(role);
        });
    }

    template <class Request, class Response>
    Response Ask(const std::string& rpc, const Request& request = {}) {
        Response response;
        Server().Edit([&](Sandbox::World& world) { Sandbox::Answer(world, rpc, request, response); });
        return response;
    }

    Ref<ExpeditionBoardGameState::Context> FloorContext(
        std::optional<ExpeditionBoardGameState::Context::RoomDeepLinkContext> deepLink = std::nullopt,
        uint32_t floor = 0) {
        const auto definition =
            Ask<Serverproto::ExpeditionDefinitionRequest, Serverproto::ExpeditionDefinitionResponse>(
                "get_expedition_definition");
        const auto status = Ask<Serverproto::ExpeditionStatusRequest, Serverproto::ExpeditionStatusResponse>(
            "get_expedition_status");
        return New<ExpeditionBoardGameState::Context>(
            floor, Share(definition.definition()), Share(status.status()), std::move(deepLink), false, false);
    }

    void OpenBoard(uint32_t floor = 0) {
        Enter<ExpeditionBoardGameState>(FloorContext(std::nullopt, floor));
        WaitForView(BOARD);
        WaitUntil([this] { return !Board()->Tiles().empty(); }, "the board to be laid out");
    }

    /// From home, the board, once its open rooms have risen from the dark.
    void OpenTheRisenBoard() {
        StartAtHome();
        OpenBoard();
        Wait(ROOMS_RISE_S);
    }

    /// On the risen board, the room at that place, and its view.
    void OpenTheRoom(int x, int y, std::string_view view) {
        Tap(TileAt(x, y)->TileSlot);
        WaitForView(view);
    }

    /// The floor's warden may be fought: the rooms before it have been cleared.
    void OpenTheWardensRoom(uint32_t floor = 0) {
        Server().Edit([floor](Sandbox::World& world) {
            Serverproto::ExpeditionFloorLayoutRequest request;
            request.set_level(floor);
            Serverproto::ExpeditionFloorLayoutResponse response;
            Sandbox::Answer(world, "get_floor_layout", request, response);
            for (auto& room :
                 *world.Record<Serverproto::ExpeditionFloorLayout>(Format("expedition.board.{0}", floor))
                      .mutable_rooms()) {
                if (room.type() == Serverproto::Boss) {
                    room.set_visibility(Serverproto::Unlocked);
                }
            }
        });
    }

    /// The chest at (4, 2) may be opened.
    void OpenTheFarChest() {
        Server().Edit([](Sandbox::World& world) {
            Serverproto::ExpeditionFloorLayoutRequest request;
            Serverproto::ExpeditionFloorLayoutResponse response;
            Sandbox::Answer(world, "get_floor_layout", request, response);
            for (auto& room :
                 *world.Record<Serverproto::ExpeditionFloorLayout>("expedition.board.0").mutable_rooms()) {
                if (room.x() == 4 && room.y() == 2) {
                    room.set_visibility(Serverproto::Unlocked);
                }
            }
        });
    }

    /// The shade altar at (1, 2) wants `missing` more points.
    void NearlyFillTheAltar(uint64_t missing) {
        Server().Edit([missing](Sandbox::World& world) {
            Serverproto::ExpeditionGetRoomInfoRequest request;
            request.set_x(1);
            request.set_y(2);
            Serverproto::ExpeditionGetRoomInfoResponse response;
            Sandbox::Answer(world, "get_room_info", request, response);
            auto& room = world.Record<Serverproto::ExpDeployRoom>("expedition.board.deploy.0.5");
            room.set_requirement(0);
            room.set_score(room.power_target() - missing);
        });
    }

    /// The board of the first floor, entered as a battle's end enters it: reading the run's status, which
    /// tells the client which units rest and until when.
    void EnterReadingTheStatus() {
        const auto floor = FloorContext();
        Enter<ExpeditionBoardGameState>(New<ExpeditionBoardGameState::Context>(
            0, floor->Definition, floor->Status, std::nullopt, true, false));
        WaitForView(BOARD);
        WaitUntil([this] { return !Board()->Tiles().empty(); }, "the board to be laid out");
        Wait(ROOMS_RISE_S);
    }

    /// The deploy room at that place, its first row sent, and the popup closed: the unit sent.
    uint64_t SendTheFirstRow(int x, int y) {
        OpenTheRoom(x, y, DEPLOY);
        Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[0]");
        const uint64_t sent = View<DeployRoomView>()->SelectedUnits().at(0)->definition_id();
        const long deploys = Asked("deploy_units");
        Tap("DeployRoomView.Deploy");
        WaitUntil([&] { return Asked("deploy_units") == deploys + 1; }, "the units to be deployed");
        Settle();
        EXPECT_EQ(View<DeployRoomView>()->SelectedUnits().size(), 0u) << "the deploy went through";
        PressBack();
        WaitUntilGone(DEPLOY);
        return sent;
    }

    Ref<ExpeditionBoardView> Board() const { return View<ExpeditionBoardView>(); }

    Ref<Tile> TileAt(int x, int y) const {
        for (const Ref<Tile>& tile : Board()->Tiles()) {
            if (tile->Data()->x() == x && tile->Data()->y() == y) {
                return tile;
            }
        }
        ADD_FAILURE() << "no room at " << x << ", " << y;
        return nullptr;
    }

    template <class T>
    static Message<T> Parse(const std::string& text) {
        const auto message = NewMessage<T>();
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.Get()));
        return message;
    }

    long Asked(const std::string& rpc) {
        const std::vector<std::string> calls = Server().Calls();
        return std::count(calls.begin(), calls.end(), rpc);
    }

    /// The client counts the item as the server holds it.
    void ExpectCountedAsOnTheServer(uint64_t itemId) {
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, itemId); });
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), held) << "item " << itemId;
    }

    int CountTiles(Tile::VisibilityStates state) const {
        const auto& tiles = Board()->Tiles();
        return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [state](const Ref<Tile>& tile) {
            return tile->Visibility() == state;
        }));
    }
};

TEST_F(ExpeditionBoard, AFloorSeenForTheFirstTimeRevealsItsOpenRoomsOnceAndThenShowsThemAtOnce) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    Server().ClearCalls();
    OpenBoard();
    const std::vector<std::string> calls = Server().Calls();
    const auto first = [&calls](const char* rpc) {
        return std::find(calls.begin(), calls.end(), rpc) - calls.begin();
    };
    EXPECT_LT(first("get_floor_layout"), first("get_expedition_progress"));
    EXPECT_THAT(calls, Contains("get_marked_rooms"));
    EXPECT_EQ(Text("ExpeditionBoardView.Title"), "Floor 1");
    EXPECT_EQ(Board()->Tiles().size(), 14u);
    // Nothing was seen before: every open room waits hidden, then rises.
    EXPECT_EQ(CountTiles(Tile::VisibilityStates::TotallyVisible), 0);
    Wait(ROOMS_RISE_S);
    EXPECT_EQ(CountTiles(Tile::VisibilityStates::Invisible), 6);
    EXPECT_TRUE(TileAt(1, 1)->TileSlot->IsInteractive());
    EXPECT_FALSE(TileAt(2, 4)->TileSlot->IsInteractive());
    // A member may not mark rooms.
    EXPECT_FALSE(IsShowing("ExpeditionBoardView.MarkRoomButton"));
    PhotographAtEveryShape("expedition_board");

    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    OpenBoard();
    EXPECT_EQ(CountTiles(Tile::VisibilityStates::TotallyVisible), 8);
    EXPECT_FALSE(
        std::ranges::any_of(Board()->Tiles(), [](const Ref<Tile>& tile) { return tile->HasQueuedReveal(); }));
}

// A deep floor remembered from an earlier run is forgotten with the shallow ones once this run's first floor
// is seen: its open rooms rise from the dark as on any floor seen for the first time.
TEST_F(ExpeditionBoard, ADeepFloorSeenInAnEarlierRunRevealsItsRoomsAgainInTheNextOne) {
    constexpr int DEEP_FLOOR = 6;
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    const Ref<ExpeditionBoardGameState::Context> shallow = FloorContext();
    ASSERT_GT(shallow->Definition->floor_unlock_times_size(), DEEP_FLOOR);
    Serverproto::ExpeditionFloorLayoutRequest request;
    request.set_level(DEEP_FLOOR);
    const auto deep =
        Ask<Serverproto::ExpeditionFloorLayoutRequest, Serverproto::ExpeditionFloorLayoutResponse>(
            "get_floor_layout", request);
    // The earlier run saw the deep floor just as it stands now.
    const auto prefs = Get<AccountPrefs>();
    prefs->SetPlayerLong(PlayerPrefsKeys::EXPEDITION_TIMESTAMP,
                         static_cast<int64_t>(shallow->Definition->end_time()) - 14 * 24 * 3600);
    prefs->SetPlayerString(Format(PlayerPrefsKeys::EXPEDITION_SEEN_ROOMS, DEEP_FLOOR),
                           ExpeditionBoardControllerTypes::SeenRoomData::From(
                               ExpeditionBoardController::GetRoomStates(deep.layout()))
                               .ToJson());

    OpenBoard();
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    Enter<ExpeditionBoardGameState>(New<ExpeditionBoardGameState::Context>(
        DEEP_FLOOR, shallow->Definition, shallow->Status, std::nullopt, false, false));
    WaitForView(BOARD);
    WaitUntil([this] { return !Board()->Tiles().empty(); }, "the deep board to be laid out");
    // Nothing shows as seen: every open room waits hidden, then rises.
    EXPECT_EQ(CountTiles(Tile::VisibilityStates::TotallyVisible), 0);
    const int hidden = CountTiles(Tile::VisibilityStates::Invisible);
    Wait(ROOMS_RISE_S);
    EXPECT_LT(CountTiles(Tile::VisibilityStates::Invisible), hidden);
}

// A finger on a room's tile reaches that room, at every shape: the clear tap area over each tile follows
// the tile's place on the screen wherever the camera stands, and a tap on the tile opens its room.
TEST_F(ExpeditionBoard, ATapOnARoomsTileReachesThatRoomAtEveryShape) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    OpenBoard();
    Wait(4);
    Ref<ExpeditionBoardScene> scene;
    for (const Ref<Scene>& each : Scene::All()) {
        for (const Ref<SceneObject>& root : each->Roots()) {
            scene = scene ? scene : root->GetComponentInChildren<ExpeditionBoardScene>();
        }
    }
    ASSERT_TRUE(scene && scene->MainCamera());
    AlsoAtDesktopShapes();
    AtEveryShape([&](const std::string& shape) {
        Settle();
        int reached = 0;
        for (const Ref<Tile>& tile : Board()->Tiles()) {
            if (!tile->TileSlot->IsInteractive()) {
                continue;
            }
            const Vector3 place = scene->MainCamera()->WorldToScreenPoint(tile->GetTransform()->Position());
            if (place.x < 0 || place.y < 0 || place.x > Screen::Width() || place.y > Screen::Height()) {
                continue;
            }
            const Ref<SceneObject> hit = GraphicRaycaster::Raycast(place.XY());
            EXPECT_TRUE(hit && hit->GetTransform()->IsChildOf(*tile->TileSlot->GetTransform()))
                << shape << ": the room at " << tile->Data()->x() << ", " << tile->Data()->y() << " reaches "
                << (hit ? hit->Name() : "nothing");
            ++reached;
        }
        EXPECT_GT(reached, 0) << shape;
    });
    // A real tap on the battle room's tile opens it.
    Settle();
    const Vector3 battle = scene->MainCamera()->WorldToScreenPoint(TileAt(1, 1)->GetTransform()->Position());
    User().TapAt(battle.XY());
    WaitForView(BATTLE_ROOM);
}

TEST_F(ExpeditionBoard, AHiddenChestSaysThatSomethingIsThereAndAHiddenPassageSaysNothing) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    Tap(TileAt(4, 2)->TileSlot);
    WaitForText("Something waits in the dark here. Clear the rooms beside it to reach it.");
    // A hidden passage answers no tap: the tap lands on the board beneath, as one that misses every room.
    const Rect passage = Cast<RectTransform>(TileAt(0, 2)->TileSlot->GetTransform())->ScreenBounds();
    EXPECT_FALSE(UiDriver::IsReachable(TileAt(0, 2)->TileSlot));
    User().TapAt({passage.x + passage.width / 2, passage.y + passage.height / 2});
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("get_room_info")));
}

// Taps on a hidden passage miss every room: from the third, the board's open rooms pulse, to show where to
// tap.
TEST_F(ExpeditionBoard, ThreeTapsOnAHiddenPassageMakeTheOpenRoomsPulse) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    const Rect passage = Cast<RectTransform>(TileAt(0, 2)->TileSlot->GetTransform())->ScreenBounds();
    const Vector2 point{passage.x + passage.width / 2, passage.y + passage.height / 2};
    const Ref<Tile> open = TileAt(1, 1);
    const auto pulses = [&open] { return open->GetTransform()->LocalScale() != Vector3::One(); };
    for (int tap = 0; tap < 2; ++tap) {
        User().TapAt(point);
        Wait(1);
        EXPECT_FALSE(pulses()) << "tap " << tap + 1;
    }
    User().TapAt(point);
    WaitUntil(pulses, "the open rooms' pulse");
    EXPECT_THAT(Server().Calls(), Not(Contains("get_room_info")));
}

TEST_F(ExpeditionBoard, TheRoomInfoCountsTheFloorsRoomsAndKeepsOpenSectionsOpen) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    OpenBoard();
    Dispatch(DExpeditionProgressLoaded{{Parse<Serverproto::ExpFloorProgress>(R"(
        floor: 0
        rooms [{room_type: Battle visibility: Completed}, {room_type: Empty visibility: Completed},
               {room_type: Battle visibility: Unlocked}, {room_type: Battle requirement: 17101 visibility: Unlocked},
               {room_type: Deploy requirement: 17102 visibility: Unlocked}, {room_type: None}])")}});
    Tap("ExpeditionBoardView.InfoButton");
    WaitForView(ROOM_INFO);
    EXPECT_TRUE(Shows("Battle Rooms  1/3"));
    EXPECT_TRUE(Shows("Deploy Rooms  0/1"));
    EXPECT_FALSE(Shows("Chests  0/0"));
    const std::string battles = "ExpeditionFloorRoomInfoView.RoomInfoWidgeContainer/CollapsableWidget[0]";
    Tap(battles + "._titleButton");
    WaitForText("Open to any units: 1 of 2 cleared");
    EXPECT_TRUE(Shows("Heroes only 0 of 1 cleared"));
    PhotographAtEveryShape("expedition_board_room_info");
    PressBack();
    WaitUntilGone(ROOM_INFO);

    // The section that the player opened is open again.
    Tap("ExpeditionBoardView.InfoButton");
    WaitForView(ROOM_INFO);
    EXPECT_TRUE(Shows("Open to any units: 1 of 2 cleared"));
}

TEST_F(ExpeditionBoard, ALeaderMarksRoomsForTheClubAndACancelKeepsTheLastSavedMarks) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenTheRisenBoard();
    Tap("ExpeditionBoardView.MarkRoomButton");
    EXPECT_TRUE(IsShowing("ExpeditionBoardView.SubmitRoomMarkingButton"));
    Tap(TileAt(1, 1)->TileSlot);
    Tap(TileAt(3, 2)->TileSlot);
    EXPECT_TRUE(TileAt(1, 1)->IsMarkShown());
    const Rect save = OnScreen("ExpeditionBoardView.SubmitRoomMarkingButton");
    EXPECT_LE(save.x + save.width, Screen::Size().x) << "The save button stands whole on the screen";
    PhotographAtEveryShape("expedition_board_marking");
    Tap("ExpeditionBoardView.SubmitRoomMarkingButton");
    WaitUntil([this] { return Asked("mark_room") == 1; }, "the marks to be saved");
    Settle();
    const auto marks = Server().LastRequest<Serverproto::ExpeditionMarkRoomRequest>("mark_room");
    EXPECT_THAT(marks.x(), ElementsAre(1, 3));
    EXPECT_THAT(marks.y(), ElementsAre(1, 2));
    EXPECT_THAT(Server().Calls(), Not(Contains("get_room_info")));

    // Unmarking and cancelling brings the saved marks back.
    Tap("ExpeditionBoardView.MarkRoomButton");
    Tap(TileAt(1, 1)->TileSlot);
    EXPECT_FALSE(TileAt(1, 1)->IsMarkShown());
    Tap("ExpeditionBoardView.CancelRoomMarkingButton");
    EXPECT_TRUE(TileAt(1, 1)->IsMarkShown());
    EXPECT_TRUE(IsShowing("ExpeditionBoardView.MarkRoomButton"));

    // The marks are the club's: they are there when the board is opened again.
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    OpenBoard();
    WaitUntil([this] { return TileAt(3, 2)->IsMarkShown(); }, "the saved marks to show");
    EXPECT_FALSE(TileAt(1, 2)->IsMarkShown());
}

// Marks whose answer is lost: the server saves them, the club's marks are read again, and the board shows
// them as saved, so that a cancel of the next marking keeps them.
TEST_F(ExpeditionBoard, MarksWhoseAnswerIsLostShowAsSavedOnceTheyAreReadAgain) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenTheRisenBoard();
    Tap("ExpeditionBoardView.MarkRoomButton");
    Tap(TileAt(1, 1)->TileSlot);
    Tap(TileAt(3, 2)->TileSlot);
    ExpectError("Unable to mark rooms, error code 1001");
    const size_t marksRead = CallsOf("get_marked_rooms");
    LoseTheAnswer({.Call = "mark_room"}, [this] { Tap("ExpeditionBoardView.SubmitRoomMarkingButton"); });
    EXPECT_GT(CallsOf("get_marked_rooms"), marksRead) << "the club's marks read again";
    EXPECT_TRUE(TileAt(1, 1)->IsMarkShown());
    EXPECT_TRUE(TileAt(3, 2)->IsMarkShown());
    if (IsShowing("ExpeditionBoardView.CancelRoomMarkingButton")) {
        Tap("ExpeditionBoardView.CancelRoomMarkingButton");
    }
    Tap("ExpeditionBoardView.MarkRoomButton");
    Tap(TileAt(1, 1)->TileSlot);
    Tap("ExpeditionBoardView.CancelRoomMarkingButton");
    EXPECT_TRUE(TileAt(1, 1)->IsMarkShown()) << "the saved marks come back";
    EXPECT_TRUE(TileAt(3, 2)->IsMarkShown());
}

// Marks that the server refuses to save are not left standing as the club's: the board shows the saved ones
// again and says why, and the next save starts from those.
TEST_F(ExpeditionBoard, MarksThatTheServerRefusesGiveWayToTheSavedOnes) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenTheRisenBoard();
    Tap("ExpeditionBoardView.MarkRoomButton");
    Tap(TileAt(1, 1)->TileSlot);
    Server().Inject("mark_room", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Unable to mark rooms, error code 2001");
    Tap("ExpeditionBoardView.SubmitRoomMarkingButton");
    WaitUntil([this] { return Asked("mark_room") == 1; }, "the marks to be sent");
    Settle();
    EXPECT_TRUE(View("AlertTextView")) << "the refusal says why";
    EXPECT_FALSE(TileAt(1, 1)->IsMarkShown());
    EXPECT_TRUE(IsShowing("ExpeditionBoardView.MarkRoomButton"));
    Server().ClearFaults();

    Tap("ExpeditionBoardView.MarkRoomButton");
    Tap(TileAt(3, 2)->TileSlot);
    Tap("ExpeditionBoardView.SubmitRoomMarkingButton");
    WaitUntil([this] { return Asked("mark_room") == 2; }, "the marks to be saved");
    const auto marks = Server().LastRequest<Serverproto::ExpeditionMarkRoomRequest>("mark_room");
    EXPECT_THAT(marks.x(), ElementsAre(3));
    EXPECT_THAT(marks.y(), ElementsAre(2));
}

TEST_F(ExpeditionBoard, ABattleRoomListsItsBattlesAndLeadsToTheSquadOfTheOneThatCanBeJoined) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    OpenTheRoom(1, 1, BATTLE_ROOM);
    EXPECT_TRUE(Shows("Flooded Grove"));
    // The battle that can be joined comes first, then the busy one, then the one already won.
    EXPECT_TRUE(IsShowing(BattleRow(0) + "._battleButton"));
    EXPECT_TRUE(IsShowing(BattleRow(1) + "._battleBusyButton"));
    EXPECT_TRUE(IsShowing(BattleRow(2) + "._battleComplete"));
    EXPECT_EQ(Text(BattleRow(2) + "._completedPlayerLabel"), "Tamsin");
    EXPECT_FALSE(IsShowing(BattleRow(2) + "._battleBusyButton"));
    // Of the room's two mutators only the one with a description has a row.
    EXPECT_TRUE(Shows("Rising Tide"));
    EXPECT_FALSE(Shows("Silt"));
    PhotographAtEveryShape("expedition_battle_room");

    Tap(BattleRow(1) + "._battleBusyButton");
    WaitForText(Localize("EXP_BATTLE_BUSY_ALERT"));
    Tap("DialogView.ButtonOne");
    Settle();
    TapText("Rising Tide");
    WaitForView("ActiveMutatorPopUpView");
    EXPECT_TRUE(Shows("Every third turn the water rises: all units lose 5% of their speed."));
    PressBack();
    WaitUntilGone("ActiveMutatorPopUpView");

    const long asked = Asked("get_room_info");
    Tap("ExpeditionBattleRoomView.RefreshBattlesButton");
    WaitUntil([&] { return Asked("get_room_info") == asked + 1; }, "the room to be fetched again");
    Settle();
    EXPECT_TRUE(Shows("Rising Tide"));

    Tap(BattleRow(0) + "._battleButton");
    WaitForState<SquadSelectGameState>();
    WaitForView(SQUAD);
    EXPECT_THAT(Server().Calls(), Contains("get_expedition_status"));
}

// A refresh that fails says so, and keeps the battles shown.
TEST_F(ExpeditionBoard, ARefreshThatFailsKeepsTheBattlesShown) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    OpenTheRoom(3, 2, BATTLE_ROOM);
    EXPECT_TRUE(Shows("Drowned Hall"));
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error getting expedition room info, error code");
    Tap("ExpeditionBattleRoomView.RefreshBattlesButton");
    WaitForText(Localize("EXPEDITION_DEPLOY_ROOM_LOAD_ERROR"));
    Settle();
    EXPECT_TRUE(IsShowing(BattleRow(0) + "._battleButton"));
    // The scrim is gone: the room can still be used.
    Tap(BattleRow(1) + "._battleBusyButton");
    WaitForText(Localize("EXP_BATTLE_BUSY_ALERT"));
}

// A board that cannot be read says so, shows no rows, and is asked again as its tab is chosen again; an empty
// board read afresh shows none of the rows that the last read brought.
TEST_F(ExpeditionBoard, TheWardensBoardSaysWhenItCannotBeReadAndShowsNoRowsOfAnEarlierRead) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheWardensRoom();
    OpenTheRisenBoard();
    OpenTheRoom(2, 4, BOSS_ROOM);
    const std::string leaderboard = "ExpeditionBossRoomView.LeftPanelTabGroup/Tab[1]";
    const std::string other = "ExpeditionBossRoomView.LeftPanelTabGroup/Tab[2]";
    const auto rowsShown = [this] {
        return Cast<WrappedScrollRect>(Find("ExpeditionBossRoomView.LeaderboardScrollRect"))->DataCount();
    };
    const auto alerts = Watch<DAlertTextAction>();
    Server().Inject("get_expedition_boss_leaderboard", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error getting boss leaderboard");
    Tap(leaderboard);
    Settle();
    EXPECT_THAT(alerts->All<DAlertTextAction>(),
                ElementsAre(Field(&DAlertTextAction::Text, Localize("EXP_BOSS_ROOM_LEADERBOARD_ERROR"))));
    EXPECT_FALSE(IsShowing("ExpeditionBossRoomView.EmptyLeaderboardNode")) << "the board is not known empty";
    EXPECT_EQ(rowsShown(), 0);
    EXPECT_FALSE(Shows("Marlowe"));
    EXPECT_FALSE(View("LoadingScrimView"));

    Tap(other);
    Tap(leaderboard);
    WaitForText("Marlowe");
    EXPECT_GT(rowsShown(), 0);

    // The floor is read afresh, and meanwhile the club's board has been emptied.
    Server()
        .Override<Serverproto::GetExpeditionBossLeaderboardRequest,
                  Serverproto::GetExpeditionBossLeaderboardResponse>(
            "get_expedition_boss_leaderboard", [](Sandbox::World&, const auto&, auto&) {});
    const auto floor =
        Ask<Serverproto::ExpeditionFloorLayoutRequest, Serverproto::ExpeditionFloorLayoutResponse>(
            "get_floor_layout");
    Dispatch(DExpeditionBoardLayoutLoadedAction{Share(floor.layout())});
    Tap(other);
    Tap(leaderboard);
    Settle();
    EXPECT_TRUE(IsShowing("ExpeditionBossRoomView.EmptyLeaderboardNode"));
    EXPECT_EQ(rowsShown(), 0);
    EXPECT_FALSE(Shows("Marlowe"));
}

TEST_F(ExpeditionBoard, TheWardensRoomShowsItsHealthTheClubsDamageAndTheUnitsThatFightItBest) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheWardensRoom();
    OpenTheRisenBoard();
    OpenTheRoom(2, 4, BOSS_ROOM);
    EXPECT_TRUE(Shows("The Warden's Den"));
    EXPECT_TRUE(Shows("Tide Ward"));
    EXPECT_TRUE(IsShowing("ExpeditionBossRoomView.RestrictionLabels.UnitLevelLabel"));
    EXPECT_FALSE(IsShowing("ExpeditionBossRoomView.NoRestrictionsLabel"));
    PhotographAtEveryShape("expedition_boss_room");

    Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[1]");
    WaitForText("Marlowe");
    PhotographAtEveryShape("expedition_boss_room_leaderboard");
    Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[2]");
    WaitForText("Heroes fight well here:");
    PhotographAtEveryShape("expedition_boss_room_recommended");
    // The club's damage is asked for once.
    Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[1]");
    WaitForText("Marlowe");
    EXPECT_EQ(Asked("get_expedition_boss_leaderboard"), 1);

    Tap("ExpeditionBossRoomView.BattleButton");
    WaitForState<SquadSelectGameState>();
    WaitForView(SQUAD);
}

// A hero that the warden's room recommends opens its details, as a raid tier's heroes do, and the way back
// leads to the board.
TEST_F(ExpeditionBoard, AHeroTheWardensRoomRecommendsOpensItsDetails) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheWardensRoom();
    OpenTheRisenBoard();
    OpenTheRoom(2, 4, BOSS_ROOM);
    Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[2]");
    WaitForText("Heroes fight well here:");
    const auto rows = FindAll<UnitListItem>("ExpeditionBossRoomView.RecommendedUnitsScrollRect");
    ASSERT_FALSE(rows.empty());
    Tap(rows.front());
    WaitForState<UnitDetailsGameState>();
    Tap("HudView.BackButton");
    WaitForState<ExpeditionBoardGameState>();
}

TEST_F(ExpeditionBoard, UnitsDeployedToARoomRaiseItsScoreAndRestAfterwards) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    OpenTheRoom(3, 1, DEPLOY);
    EXPECT_TRUE(Shows("The tide crystal drinks in the strength of the units sent to it."));
    EXPECT_FALSE(IsShowing("DeployRoomView.Restriction"));
    EXPECT_EQ(Text("DeployRoomView.UnitCountLabel"), "Units sent: 2 of 4");
    EXPECT_EQ(Text("DeployRoomView.ProgressLabel"), "300 / 1200");
    EXPECT_FALSE(Cast<Selectable>(Find("DeployRoomView.Deploy"))->Interactable());

    // The room takes two more units: auto-fill picks no more than that.
    Tap("DeployRoomView.AutoFill");
    EXPECT_EQ(Text("DeployRoomView.UnitCountLabel"), "Units sent: 4 of 4");
    const auto view = View<DeployRoomView>();
    const std::vector<Message<Serverproto::Unit>> chosen = view->SelectedUnits();
    ASSERT_EQ(chosen.size(), 2u);
    PhotographAtEveryShape("expedition_deploy_room");
    Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[5]");
    WaitForText("This room takes no more units.");
    // Auto-fill with no room left for a unit says so too.
    const auto alerts = Watch<DAlertTextAction>();
    Tap("DeployRoomView.AutoFill");
    EXPECT_THAT(alerts->All<DAlertTextAction>(),
                ElementsAre(Field(&DAlertTextAction::Text, "This room takes no more units.")));
    EXPECT_EQ(view->SelectedUnits().size(), 2u);

    Tap("DeployRoomView.Deploy");
    WaitUntil([this] { return Asked("deploy_units") == 1; }, "the units to be deployed");
    Settle();
    const auto request = Server().LastRequest<Serverproto::ExpeditionDeployUnitsRequest>("deploy_units");
    EXPECT_THAT(request.units(), ElementsAre(chosen[0]->definition_id(), chosen[1]->definition_id()));
    EXPECT_EQ(request.x(), 3);
    EXPECT_EQ(request.y(), 1);
    EXPECT_EQ(view->PreviouslyDeployedUnitCount(), 4);
    EXPECT_TRUE(view->SelectedUnits().empty());
    EXPECT_THAT(Get<ExpeditionDomainController>()->GetConsumedUnits(), Contains(chosen[0]->definition_id()));
    PhotographAtEveryShape("expedition_deploy_room_sent");
}

TEST_F(ExpeditionBoard, UnitsSentLaterInARestComeBackWithTheFirstAndMayBeSentAgain) {
    SetOut();
    NearlyFillTheAltar(800);
    StartAtHome();
    EnterReadingTheStatus();
    const uint64_t first = SendTheFirstRow(3, 1);

    // An hour on, the status says that the first unit rests until its refresh; a second unit sent now rests
    // with it, until that same refresh.
    Skip(TimeSpan::FromHours(1));
    EnterReadingTheStatus();
    const uint64_t second = SendTheFirstRow(3, 1);
    EXPECT_NE(first, second);

    // Once the refresh that the status told has passed, the board offers both units again, and sends them.
    Skip(TimeSpan::FromHours(3) + TimeSpan::FromMinutes(1));
    OpenTheRoom(1, 2, DEPLOY);
    EXPECT_TRUE(Get<ExpeditionDomainController>()->GetConsumedUnits().empty());
    std::set<uint64_t> offered;
    for (const auto& row : FindAll<ExpUnitListItem>("DeployRoomView.UnitScrollRect")) {
        if (row->GetSceneObject()->IsActiveInHierarchy() && !row->ShowsCooldown()) {
            offered.insert(row->UnitDefinitionId());
        }
    }
    EXPECT_TRUE(offered.contains(first));
    Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[0]");
    ASSERT_EQ(View<DeployRoomView>()->SelectedUnits().size(), 1u);
    EXPECT_EQ(View<DeployRoomView>()->SelectedUnits()[0]->definition_id(), first);
    Tap("DeployRoomView.Deploy");
    WaitUntil([&] { return Asked("deploy_units") == 3; }, "the units to be deployed");
    Settle();
    EXPECT_TRUE(View<DeployRoomView>()->SelectedUnits().empty()) << "the server took the rested unit";
    EXPECT_EQ(View<DeployRoomView>()->PreviouslyDeployedUnitCount(), 2);
}

TEST_F(ExpeditionBoard, AUnitSentAfterARestHasEndedIsNotOfferedAgain) {
    SetOut();
    NearlyFillTheAltar(800);
    StartAtHome();
    EnterReadingTheStatus();
    SendTheFirstRow(3, 1);
    // The status tells the first unit's refresh, which passes while the room is open; a unit sent then
    // begins a rest of its own.
    EnterReadingTheStatus();
    OpenTheRoom(3, 1, DEPLOY);
    Skip(TimeSpan::FromHours(4) + TimeSpan::FromMinutes(1));
    Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[0]");
    const uint64_t sent = View<DeployRoomView>()->SelectedUnits().at(0)->definition_id();
    Tap("DeployRoomView.Deploy");
    WaitUntil([&] { return Asked("deploy_units") == 2; }, "the units to be deployed");
    Settle();
    PressBack();
    WaitUntilGone(DEPLOY);

    // The unit rests in a rest of its own: the altar does not offer it.
    OpenTheRoom(1, 2, DEPLOY);
    EXPECT_THAT(Get<ExpeditionDomainController>()->GetConsumedUnits(), Contains(sent));
    const auto rows = FindAll<ExpUnitListItem>("DeployRoomView.UnitScrollRect");
    const auto row = std::ranges::find_if(rows, [sent](const Ref<ExpUnitListItem>& each) {
        return each->GetSceneObject()->IsActiveInHierarchy() && each->UnitDefinitionId() == sent;
    });
    ASSERT_NE(row, rows.end());
    Tap(*row);
    EXPECT_TRUE(View<DeployRoomView>()->SelectedUnits().empty());
    WaitForText("This unit is resting and cannot be sent until its rest is over.");
    EXPECT_EQ(Asked("deploy_units"), 2);
}

// A unit that a room's restriction keeps out says so when tapped, and auto-fill says why it adds nothing once
// the units chosen fill the room.
TEST_F(ExpeditionBoard, AUnitARoomKeepsOutAndAFillWithNothingToAddSayWhy) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    OpenTheRoom(1, 2, DEPLOY);
    ASSERT_TRUE(Shows("Only villains may kneel at the shade altar. Send them to fill it."));
    const auto view = View<DeployRoomView>();
    const auto alerts = Watch<DAlertTextAction>();
    bool keptOut = false;
    for (const Ref<ExpUnitListItem>& row : FindAll<ExpUnitListItem>("DeployRoomView.UnitScrollRect")) {
        if (!row->GetSceneObject()->IsActiveInHierarchy() || row->ShowsCooldown() ||
            !UiDriver::IsReachable(row)) {
            continue;
        }
        Tap(row);
        if (!view->SelectedUnits().empty()) {
            Tap(row);
            continue;
        }
        ASSERT_FALSE(alerts->All<DAlertTextAction>().empty()) << "a unit kept out, tapped, says nothing";
        EXPECT_EQ(alerts->All<DAlertTextAction>().back().Text, "This room does not take this unit.");
        keptOut = true;
        break;
    }
    EXPECT_TRUE(keptOut) << "the altar keeps out every unit but its villains";
    PressBack();
    WaitUntilGone(DEPLOY);

    NearlyFillTheAltar(1);
    OpenTheRoom(1, 2, DEPLOY);
    Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[0]");
    ASSERT_EQ(View<DeployRoomView>()->SelectedUnits().size(), 1u);
    Tap("DeployRoomView.AutoFill");
    WaitForText("The units chosen already fill this room.");
    EXPECT_EQ(View<DeployRoomView>()->SelectedUnits().size(), 1u);
}

TEST_F(ExpeditionBoard, APopupThatOpensWhileADeployIsOnItsWayLeavesItsScrimUp) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    OpenTheRoom(3, 1, DEPLOY);
    Tap("DeployRoomView.AutoFill");
    const std::string deploy = "DeployRoomView.Deploy";
    OpenAPopupUnderALateAnswer(
        {.Call = "deploy_units"}, [&] { Tap(deploy); }, UiDriver::PointOn(Find(deploy)));
    EXPECT_EQ(Asked("deploy_units"), 1);
    EXPECT_EQ(Text("DeployRoomView.UnitCountLabel"), "Units sent: 4 of 4");
}

TEST_F(ExpeditionBoard, ADeployWhoseAnswerIsLostLeavesTheUnitsRestingOnceTheBoardIsReadAgain) {
    // The club has set out, so that the run's status tells which units rest.
    JoinClub(Serverproto::LEADER_ROLE);
    Serverproto::StartExpeditionRequest start;
    Ask<Serverproto::StartExpeditionRequest, Serverproto::StartExpeditionResponse>("start_expedition", start);
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    OpenTheRoom(3, 1, DEPLOY);
    Tap("DeployRoomView.AutoFill");
    const std::vector<Message<Serverproto::Unit>> chosen = View<DeployRoomView>()->SelectedUnits();
    ASSERT_EQ(chosen.size(), 2u);

    // The server adds the units to the room, but its answer never comes.
    ExpectError("Error deploying units");
    LoseTheAnswer({.Call = "deploy_units", .Reads = {"player", "get_floor_layout", "get_expedition_status"}},
                  [this] { Tap("DeployRoomView.Deploy"); });
    EXPECT_FALSE(View(DEPLOY)) << "the units are not offered to deploy again";
    EXPECT_THAT(Get<ExpeditionDomainController>()->GetConsumedUnits(), Contains(chosen[0]->definition_id()));
    Wait(ROOMS_RISE_S);
    OpenTheRoom(3, 1, DEPLOY);
    EXPECT_EQ(Text("DeployRoomView.UnitCountLabel"), "Units sent: 4 of 4");
    EXPECT_EQ(Asked("deploy_units"), 1);
}

TEST_F(ExpeditionBoard, AFilledRoomOpensTheChestBesideItWhichHandsOutItsReward) {
    JoinClub(Serverproto::MEMBER_ROLE);
    NearlyFillTheAltar(1);
    OpenTheRisenBoard();
    EXPECT_EQ(Text("ExpeditionBoardView.Title"), "Floor 1");
    Tap(TileAt(1, 2)->TileSlot);
    WaitForView(DEPLOY);
    Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[0]");
    Tap("DeployRoomView.Deploy");
    WaitUntil([this] { return Asked("deploy_units") == 1; }, "the units to be deployed");
    Settle();
    // A filled room hides what could fill it further.
    EXPECT_FALSE(IsShowing("DeployRoomView.Deploy"));
    EXPECT_FALSE(IsShowing("DeployRoomView.AutoFill"));
    PressBack();
    WaitUntilGone(DEPLOY);
    // The chest beside the altar opens as the popup closes.
    Wait(3);
    EXPECT_EQ(TileAt(1, 3)->Data()->visibility(), Serverproto::Unlocked);
    EXPECT_EQ(TileAt(1, 3)->Visibility(), Tile::VisibilityStates::BecomeVisible);
    EXPECT_EQ(Board()->Tiles().size(), 14u);
    PhotographAtEveryShape("expedition_board_chest_opened");

    Tap(TileAt(1, 3)->TileSlot);
    WaitUntil([this] { return Asked("claim_reward") == 1; }, "the chest's reward to be claimed");
    WaitForState<PackOpeningGameState>();
    // Its Continue returns to the board.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<ExpeditionBoardGameState>());
    const auto chest = Server().LastRequest<Serverproto::ExpeditionClaimChestRoomRequest>("claim_chest_room");
    EXPECT_EQ(chest.x(), 1);
    EXPECT_EQ(chest.y(), 3);
}

// A deploy that the server refuses says why, keeps the chosen units and may be sent again.
TEST_F(ExpeditionBoard, ADeployThatFailsSaysWhyAndKeepsTheChosenUnits) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    OpenTheRoom(3, 1, DEPLOY);
    Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[0]");
    Server().Inject("deploy_units", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error deploying units, errCode");
    const auto alerts = Watch<DAlertTextAction>();
    Tap("DeployRoomView.Deploy");
    Settle();
    EXPECT_THAT(alerts->All<DAlertTextAction>(),
                ElementsAre(Field(&DAlertTextAction::Text, Localize("RPC_ERROR_BAD_REQUEST"))));
    EXPECT_EQ(View<DeployRoomView>()->SelectedUnits().size(), 1u);
    EXPECT_TRUE(Cast<Selectable>(Find("DeployRoomView.Deploy"))->Interactable());
    EXPECT_TRUE(Get<ExpeditionDomainController>()->GetConsumedUnits().empty());
    Tap("DeployRoomView.Deploy");
    WaitUntil([this] { return Asked("deploy_units") == 2; }, "the units to be deployed again");
    Settle();
    EXPECT_TRUE(View<DeployRoomView>()->SelectedUnits().empty()) << "the second deploy went through";
}

// A club mate fills the room, and another device of the player's sends a unit, while the popup stands open:
// the deploy is refused, as any client that had not seen the change would earn, and says why.
TEST_F(ExpeditionBoard, ADeployThatAnotherPlayerForestalledSaysWhy) {
    SetOut();
    OpenTheRisenBoard();
    OpenTheRoom(3, 1, DEPLOY);
    Tap("DeployRoomView.AutoFill");
    const std::vector<Message<Serverproto::Unit>> chosen = View<DeployRoomView>()->SelectedUnits();
    ASSERT_EQ(chosen.size(), 2u);
    Server().Edit([](Sandbox::World& world) {
        Serverproto::ExpeditionGetRoomInfoRequest request;
        request.set_x(3);
        request.set_y(1);
        Serverproto::ExpeditionGetRoomInfoResponse response;
        Sandbox::Answer(world, "get_room_info", request, response);
        auto& room = world.Record<Serverproto::ExpDeployRoom>(
            Format("expedition.board.deploy.0.{0}", response.deploy_room().index()));
        room.set_num_previously_deployed_units(room.max_units());
    });
    ExpectError("Error deploying units, errCode");
    const auto alerts = Watch<DAlertTextAction>();
    Tap("DeployRoomView.Deploy");
    Settle();
    EXPECT_THAT(alerts->All<DAlertTextAction>(),
                ElementsAre(Field(&DAlertTextAction::Text, Localize("RPC_ERROR_BAD_REQUEST"))));
    EXPECT_THAT(ClientFaults(), testing::IsEmpty());
    EXPECT_FALSE(View("LoadingScrimView"));
}

TEST_F(ExpeditionBoard, ARestoredDeployRoomFetchesItsRoomAndClosesWhenThereIsNone) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    const auto floor = FloorContext();
    const auto restored = [&floor] {
        return New<DeployRoomController::Context>(nullptr, floor->Definition, floor->Status, 3, 1, 0);
    };
    // From the history the popup comes without its room, which it fetches before showing.
    OpenPopup<DeployRoomController>(restored());
    WaitForView(DEPLOY);
    const auto asked = Server().LastRequest<Serverproto::ExpeditionGetRoomInfoRequest>("get_room_info");
    EXPECT_EQ(asked.x(), 3);
    EXPECT_EQ(asked.y(), 1);
    EXPECT_EQ(asked.level(), 0u);
    PressBack();
    WaitUntilGone(DEPLOY);
    const long fetched = Asked("get_room_info");

    // A room that cannot be fetched, or a reply without one, shows no room, says so, and leaves the board as
    // it was.
    const auto alerts = Watch<DAlertTextAction>();
    Server().Inject("get_room_info", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error loading updated deploy room info: 2001");
    OpenPopup<DeployRoomController>(restored());
    Server().Inject("get_room_info", Sandbox::Fault::Empty());
    OpenPopup<DeployRoomController>(restored());
    Wait(1);
    EXPECT_EQ(Asked("get_room_info"), fetched + 2);
    const auto told = Field(&DAlertTextAction::Text, Localize("EXPEDITION_DEPLOY_ROOM_LOAD_ERROR"));
    EXPECT_THAT(alerts->All<DAlertTextAction>(), ElementsAre(told, told));
    EXPECT_FALSE(View(DEPLOY));
    EXPECT_FALSE(View("LoadingScrimView"));
    Tap(TileAt(3, 1)->TileSlot);
    WaitForView(DEPLOY);
}

TEST_F(ExpeditionBoard, AChestWhoseRewardCannotBeClaimedSaysSoAndCanBeOpenedAgain) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheFarChest();
    OpenTheRisenBoard();
    Server().Inject("claim_chest_room", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error opening chest room");
    Tap(TileAt(4, 2)->TileSlot);
    WaitUntil([this] { return Asked("claim_chest_room") == 1; }, "the chest to be opened");
    Settle();
    // The room is still open to the player, shown closed and remembered so, who taps it again; now its reward
    // cannot be had.
    EXPECT_TRUE(TileAt(4, 2)->TileSlot->IsInteractive());
    EXPECT_EQ(TileAt(4, 2)->Visibility(), Tile::VisibilityStates::TotallyVisible);
    const auto seen =
        ExpeditionBoardControllerTypes::SeenRoomData::FromJson(
            Get<AccountPrefs>()->GetPlayerString(Format(PlayerPrefsKeys::EXPEDITION_SEEN_ROOMS, 0)))
            .ToStates();
    EXPECT_EQ(Lists::ValueOr(seen, ExpGridPosition{4, 2}), Serverproto::Unlocked);
    Server().Inject("claim_reward", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error claiming the pending expedition reward");
    Tap(TileAt(4, 2)->TileSlot);
    WaitForText(Localize("RAID_CLAIM_REWARDS_ERR_RETRY"));
    PhotographAtEveryShape("expedition_board_chest_failed");
    Tap("DialogView.ButtonOne");
    Settle();
    EXPECT_TRUE(IsIn<ExpeditionBoardGameState>());
}

TEST_F(ExpeditionBoard, ARoomTappedTwiceWhileItsInfoComesOpensOnePopup) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheRisenBoard();
    for (const auto& [x, y, view] : {std::tuple{1, 1, BATTLE_ROOM}, std::tuple{3, 1, DEPLOY}}) {
        SCOPED_TRACE(view);
        const long asked = Asked("get_room_info");
        Server().Inject("get_room_info", Sandbox::Fault::Delay(TimeSpan::FromSeconds(1)));
        // The second tap lands where the first did, on whatever stands there by then.
        const Vector2 room = UiDriver::PointOn(TileAt(x, y)->TileSlot);
        User().TapAt(room);
        Wait(0.1f);
        User().TapAt(room);
        WaitForView(view);
        Settle();
        EXPECT_EQ(Asked("get_room_info"), asked + 1);
        const auto& views = Get<ViewController>()->Views();
        EXPECT_EQ(std::ranges::count_if(views,
                                        [&](const Ref<AView>& shown) {
                                            return shown && shown->IsShowing() && shown->TypeName() == view;
                                        }),
                  1);
        PressBack();
        WaitUntilGone(view);
    }
}

TEST_F(ExpeditionBoard, AChestTappedTwiceWhileItOpensIsOpenedAndClaimedOnce) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheFarChest();
    OpenTheRisenBoard();
    Server().Inject("claim_chest_room", Sandbox::Fault::Delay(TimeSpan::FromSeconds(1)));
    const Ref<ExpeditionRoomTileSlot> chest = TileAt(4, 2)->TileSlot;
    User().Tap(chest);
    Wait(0.1f);
    User().Tap(chest);
    WaitUntil([this] { return Asked("claim_reward") == 1; }, "the chest's reward to be claimed");
    WaitForState<PackOpeningGameState>();
    EXPECT_EQ(Asked("claim_chest_room"), 1);
    EXPECT_EQ(Asked("claim_reward"), 1);
}

TEST_F(ExpeditionBoard, AChestWhoseOpeningAnswerIsLostIsCountedAndClaimedOnceTheBoardIsReadAgain) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheFarChest();
    OpenTheRisenBoard();
    // The server opens the chest and pays its gold, but its answer never comes: the client gives up on it.
    ExpectError("Error opening chest room");
    LoseTheAnswer({.Call = "claim_chest_room", .Reads = {"player", "get_floor_layout"}},
                  [this] { Tap(TileAt(4, 2)->TileSlot); });
    WaitUntil([&] { return View(BOARD) && !Board()->Tiles().empty(); }, "the board laid out again");
    Settle();
    ExpectCountedAsOnTheServer(Sample::GOLD);

    // The chest waits with its reward set aside, which one tap now hands out.
    Tap(TileAt(4, 2)->TileSlot);
    WaitUntil([this] { return Asked("claim_reward") == 1; }, "the chest's reward to be claimed");
    WaitForState<PackOpeningGameState>();
    ExpectCountedAsOnTheServer(Sample::GEMS);
    ExpectCountedAsOnTheServer(Sample::GOLD);
}

TEST_F(ExpeditionBoard, AChestRewardWhoseAnswerIsLostIsCountedOnceTheRecordIsReadAgain) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTheFarChest();
    OpenTheRisenBoard();
    const long reads = Asked("player");
    // The chest's gems are granted, but that answer comes after the client has given up on it.
    Server().Inject("claim_reward", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Error claiming the pending expedition reward");
    Tap(TileAt(4, 2)->TileSlot);
    WaitUntil([&] { return Asked("player") > reads; }, "the record read again");
    Settle();
    EXPECT_FALSE(Shows(Localize("RAID_CLAIM_REWARDS_ERR_RETRY")))
        << "a chest that the server opened is told as not";
    EXPECT_TRUE(IsIn<ExpeditionBoardGameState>());
    ExpectCountedAsOnTheServer(Sample::GEMS);
    ExpectCountedAsOnTheServer(Sample::GOLD);
}

TEST_F(ExpeditionBoard, ASeasonThatEndsUnderARoomsPopupLeadsOnceToTheNextSeasonsFloors) {
    SetOut();
    StartAtHome();
    const auto floor = FloorContext();
    Server().Edit([&floor](Sandbox::World& world) { floor->Definition->set_end_time(world.Now() + 60); });
    Enter<ExpeditionBoardGameState>(floor);
    WaitForView(BOARD);
    WaitUntil([this] { return !Board()->Tiles().empty(); }, "the board to be laid out");
    Wait(ROOMS_RISE_S);
    OpenTheRoom(3, 1, DEPLOY);
    const long fetched = Asked("get_expedition_definition");
    Skip(TimeSpan::FromSeconds(300));
    WaitForState<ExpeditionFloorSelectGameState>();
    Settle();
    EXPECT_FALSE(View(DEPLOY));
    EXPECT_EQ(Asked("get_expedition_definition"), fetched + 1);
    EXPECT_EQ(Asked("deploy_units"), 0);
}

TEST_F(ExpeditionBoard, ABoardEnteredForARoomThatABattleCompletedShowsItDoneAndOpensNoPopup) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    auto room = NewMessage<Serverproto::ExpRoomStub>();
    room->set_x(1);
    room->set_y(1);
    room->set_type(Serverproto::Battle);
    Enter<ExpeditionBoardGameState>(
        FloorContext(ExpeditionBoardGameState::Context::RoomDeepLinkContext{room, 0, true}));
    WaitForView(BOARD);
    WaitUntil([this] { return !Board()->Tiles().empty(); }, "the board to be laid out");
    Settle();
    EXPECT_FALSE(IsShowing(BATTLE_ROOM));
    EXPECT_EQ(TileAt(1, 1)->Visibility(), Tile::VisibilityStates::TotallyVisible);
}

// Back from a battle that cleared a room, the rooms rise from that room outwards: its neighbour first, a room
// across the board later.
TEST_F(ExpeditionBoard, RoomsRiseOutwardsFromTheRoomABattleCompleted) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    auto room = NewMessage<Serverproto::ExpRoomStub>();
    room->set_x(3);
    room->set_y(2);
    room->set_type(Serverproto::Battle);
    Enter<ExpeditionBoardGameState>(
        FloorContext(ExpeditionBoardGameState::Context::RoomDeepLinkContext{room, 0, true}));
    WaitForView(BOARD);
    WaitUntil([this] { return !Board()->Tiles().empty(); }, "the board to be laid out");
    const Ref<Tile> beside = TileAt(3, 1);
    const Ref<Tile> across = TileAt(1, 1);
    ASSERT_EQ(beside->Visibility(), Tile::VisibilityStates::Invisible);
    ASSERT_EQ(across->Visibility(), Tile::VisibilityStates::Invisible);
    WaitUntil([&] { return beside->Visibility() != Tile::VisibilityStates::Invisible; },
              "the room beside the cleared one to rise");
    EXPECT_EQ(across->Visibility(), Tile::VisibilityStates::Invisible);
    WaitUntil([&] { return across->Visibility() != Tile::VisibilityStates::Invisible; },
              "the room across the board to rise");
}

// A battle won in a room clears that room on the board, for the player and every later visit.
TEST_F(ExpeditionBoard, ABattleWonInARoomShowsTheRoomClearedWhenTheBoardIsOpenedAgain) {
    JoinClub(Serverproto::LEADER_ROLE);
    Ask<Serverproto::StartExpeditionRequest, Serverproto::StartExpeditionResponse>("start_expedition", {});
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    OpenBoard();
    ASSERT_EQ(TileAt(1, 1)->Data()->visibility(), Serverproto::Unlocked);
    Serverproto::ClubExpeditionBattleStartRequest start;
    start.set_room_x(1);
    start.set_room_y(1);
    // The battle of that room is under way, as its start left it.
    Server().Edit([&start](Sandbox::World& world) {
        world.Keep<Serverproto::ClubExpeditionBattleStartRequest>("expedition.battle") = start;
    });
    Serverproto::ClubExpeditionBattleEndRequest end;
    end.set_win(true);
    const auto ended =
        Ask<Serverproto::ClubExpeditionBattleEndRequest, Serverproto::ClubExpeditionBattleEndResponse>(
            "club_expedition_battle_end", end);
    ASSERT_TRUE(ended.room_completed());

    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    OpenBoard();
    EXPECT_EQ(TileAt(1, 1)->Data()->visibility(), Serverproto::Completed);
}

TEST_F(ExpeditionBoard, AFloorWhoseLayoutCannotBeHadGoesHome) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    Server().Inject("get_floor_layout", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Didn't get a layout");
    Get<GameStateMachine>()->EnterState<ExpeditionBoardGameState>(FloorContext());
    WaitForHome();
    EXPECT_TRUE(IsIn<HomeGameState>());
}

/// The board with the progress that the sandbox keeps for the club.
class ExpeditionBoardAsKept : public ExpeditionBoard {
protected:
    ExpeditionBoardAsKept() : ExpeditionBoard(false) {}

    /// The battle of the room at that place of the floor, ended as the client ends it.
    Serverproto::ClubExpeditionBattleEndResponse EndABattle(
        const Serverproto::ClubExpeditionBattleStartRequest& start,
        const Serverproto::ClubExpeditionBattleEndRequest& end) {
        Server().Edit([&start](Sandbox::World& world) {
            world.Keep<Serverproto::ClubExpeditionBattleStartRequest>("expedition.battle") = start;
        });
        return Ask<Serverproto::ClubExpeditionBattleEndRequest, Serverproto::ClubExpeditionBattleEndResponse>(
            "club_expedition_battle_end", end);
    }

    float WardensFill() const {
        return Cast<Image>(Find("ExpeditionBossRoomView.BossHealthBar"))->FillAmount();
    }
};

// The room info counts the rooms of the board that the player sees, each with what it asks of the units, and
// counts a room once a battle has cleared it.
TEST_F(ExpeditionBoardAsKept, TheRoomInfoCountsTheRoomsOfTheBoardAsTheClubClearsThem) {
    SetOut();
    StartAtHome();
    OpenBoard();
    const auto count = [this](Serverproto::ExpRoomTypes type) {
        return std::ranges::count_if(Board()->Tiles(),
                                     [type](const Ref<Tile>& tile) { return tile->Data()->type() == type; });
    };
    ASSERT_EQ(count(Serverproto::Battle), 3);
    Tap("ExpeditionBoardView.InfoButton");
    WaitForView(ROOM_INFO);
    EXPECT_TRUE(Shows("Battle Rooms  0/3"));
    EXPECT_TRUE(Shows(Format("Deploy Rooms  0/{0}", count(Serverproto::Deploy))));
    EXPECT_TRUE(Shows(Format("Chests  0/{0}", count(Serverproto::Chest))));
    EXPECT_TRUE(Shows("The Warden  0/1"));
    PressBack();
    WaitUntilGone(ROOM_INFO);

    Serverproto::ClubExpeditionBattleStartRequest start;
    start.set_room_x(1);
    start.set_room_y(1);
    Serverproto::ClubExpeditionBattleEndRequest won;
    won.set_win(true);
    ASSERT_TRUE(EndABattle(start, won).room_completed());
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    OpenBoard();
    Tap("ExpeditionBoardView.InfoButton");
    WaitForView(ROOM_INFO);
    EXPECT_TRUE(Shows("Battle Rooms  1/3"));
    Tap("ExpeditionFloorRoomInfoView.RoomInfoWidgeContainer/CollapsableWidget[0]._titleButton");
    WaitForText("Heroes only 1 of 1 cleared");
    EXPECT_TRUE(Shows("Open to any units: 0 of 2 cleared"));
    // The run's share of the floor is the board's too.
    Server().Edit([](Sandbox::World& world) {
        EXPECT_FLOAT_EQ(world.Record<Serverproto::ExpeditionStatus>("expedition.run").floor_progress(0),
                        1.0f / 8);
    });
}

// A warden that wins keeps the damage that the player's squad did: the progress screen shows what it has
// left, and so does its room afterwards.
TEST_F(ExpeditionBoardAsKept, TheRoomInfoCountsARoomThatThePlayerFillsOnTheBoard) {
    SetOut();
    NearlyFillTheAltar(1);
    StartAtHome();
    OpenBoard();
    Wait(ROOMS_RISE_S);
    OpenTheRoom(1, 2, DEPLOY);
    Tap("DeployRoomView.UnitScrollRect/ExpUnitListItem[0]");
    Tap("DeployRoomView.Deploy");
    WaitUntil([this] { return Asked("deploy_units") == 1; }, "the units to be deployed");
    Settle();
    PressBack();
    WaitUntilGone(DEPLOY);
    ASSERT_EQ(TileAt(1, 2)->Data()->visibility(), Serverproto::Completed);
    // The room shows filled on the board, and the room info counts it, without the board entered again.
    Tap("ExpeditionBoardView.InfoButton");
    WaitForView(ROOM_INFO);
    EXPECT_TRUE(Shows("Deploy Rooms  1/2"));
    EXPECT_TRUE(Shows("Battle Rooms  0/3"));
}

TEST_F(ExpeditionBoardAsKept, AWardenThatBeatsTheSquadKeepsTheDamageItTook) {
    constexpr uint32_t DEEPEST = 6;
    SetOut(2);
    Server().Edit([](Sandbox::World& world) {
        world.Record<Serverproto::ExpeditionStatus>("expedition.run").set_highest_unlocked_floor(DEEPEST);
    });
    OpenTheWardensRoom(DEEPEST);
    // The warden lets in units of level 5 and above: the player has one, which fights it alone.
    Server().Edit([](Sandbox::World& world) {
        const Serverproto::Unit first = world.Player().unit_inventory(0);
        Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, first.definition_id(), 5, first.rarity()));
    });
    StartAtHome();
    OpenBoard(DEEPEST);
    Wait(ROOMS_RISE_S);
    OpenTheRoom(2, 4, BOSS_ROOM);
    const float before = WardensFill();
    // The battle costs the energy that the room shows.
    Serverproto::ExpeditionGetRoomInfoRequest room;
    room.set_level(DEEPEST);
    room.set_x(2);
    room.set_y(4);
    const auto shown =
        Ask<Serverproto::ExpeditionGetRoomInfoRequest, Serverproto::ExpeditionGetRoomInfoResponse>(
            "get_room_info", room);
    const uint64_t energy = shown.boss_room().energy_item();
    ASSERT_NE(energy, 0u);
    const int64_t energyBefore = Get<PlayerDomainController>()->GetItemCount(energy);
    Tap("ExpeditionBossRoomView.BattleButton");
    WaitForView(SQUAD);
    Tap(std::string(SQUAD) + ".BattleButton");
    WaitForView("BattleAutoBattleView");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(energy),
              energyBefore - shown.boss_room().energy_cost());
    ExpectCountedAsOnTheServer(energy);
    Tap("BattleAutoBattleView.PlayToggle");
    for (int waited = 0; waited < 60 && Asked("club_expedition_battle_end") == 0; ++waited) {
        Wait(10);
    }
    ASSERT_EQ(Asked("club_expedition_battle_end"), 1) << "the battle to end";
    const auto ended =
        Server().LastRequest<Serverproto::ClubExpeditionBattleEndRequest>("club_expedition_battle_end");
    ASSERT_FALSE(ended.win()) << "the deepest warden beats a single unit";
    const auto warden =
        std::ranges::find_if(ended.units(), [](const auto& unit) { return unit.persistent_id() == 901; });
    ASSERT_NE(warden, ended.units().end()) << "the warden's own result tells what it has left";
    const float left = warden->health_percent();
    EXPECT_LT(left, before) << "the unit has hurt it";

    WaitForView("RaidBattleProgressView");
    Wait(3);
    EXPECT_FLOAT_EQ(Cast<Image>(Find("RaidBattleProgressView.ProgressHealthBar._fill"))->FillAmount(), left);
    // A defeat earns no milestone points: the row shows none, and no blank icon.
    EXPECT_EQ(Text("RaidBattleProgressView.XPEarntNumLabel"), "0");
    EXPECT_FALSE(IsShowing("RaidBattleProgressView.XPImage"));
    const std::string reported = Text("RaidBattleProgressView.TotalDamageNumLabel");
    PhotographAtEveryShape("expedition_warden_progress_after_a_defeat");
    // Back on the board, the room that was fought opens again, and the club's damage counts the player's.
    Tap("RaidBattleProgressView.ContinueButton");
    WaitForView(BOSS_ROOM);
    EXPECT_FLOAT_EQ(WardensFill(), left);
    Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[1]");
    WaitForText(Server().Player().username());
    // What the player dealt the warden is a part of what the report counted, in the same units.
    const auto number = [](std::string text) {
        std::erase(text, ',');
        return std::stoll(text);
    };
    const std::vector<std::string> texts = Texts("ExpeditionBossRoomView");
    const auto own = std::ranges::find(texts, Server().Player().username());
    ASSERT_TRUE(own != texts.end() && own + 1 != texts.end());
    EXPECT_GT(number(*(own + 1)), 0);
    EXPECT_LE(number(*(own + 1)), number(reported));
    PhotographAtEveryShape("expedition_boss_room_leaderboard_with_the_player");
}

}  // namespace
}  // namespace Taviolo
