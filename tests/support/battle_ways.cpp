/*
 * Plays the routes from home to the squad screen of the game's modes, by tapping widgets named by
 * path and waiting for the state or view that follows each step. Where a route needs a prepared
 * world, it edits the sandbox server's records first, then starts at home, so that the screens
 * open on what was set up. The `Open...Squad` routes that give a string stop one tap short of the
 * battle, and the caller taps the path they give. Smaller steps, such as opening a list or a map,
 * are shared between the routes and expect the screen before them to be standing already.
 */
#include "support/battle_ways.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/board/expedition_board_view.h"
#include "events/expedition/board/expedition_room_tile.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/expedition/floor_select/expedition_scroll_controller.h"
#include "events/model/event_domain_controller.h"
#include "events/raid/select/raid_select_list_item.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/states/game_state_machine.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/screen/tower_scene.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

constexpr int PLAYER_LEVEL = 30;
/// The sample war, in its battle phase.
constexpr uint64_t WAR_ID = 15001;
constexpr int64_t WAR_BATTLE_PHASE = 3;
/// The war's first rival base, three of whose defenders stand.
constexpr std::string_view RIVAL_BASE = "sunken_shrine";
constexpr uint64_t THORNWOOD_RAID = 501;
constexpr uint64_t LANTERN_CREST = 14101;
/// The rows of the co-op hub: the raids that are on, the expedition and the dungeon.
constexpr int HUB_ROWS = 6;
/// How long the open rooms of a board take to rise from the dark.
constexpr float ROOMS_RISE_S = 4.0f;
/// How often the schedule is dragged along in search of a group's row.
constexpr int SCHEDULE_DRAGS = 6;

}  // namespace

// A single look that does not wait. The machine may count as in battle while a versus screen still
// stands, so the views are asked for as well. Any further kind of versus screen has to be added
// here, or it would pass for fighting.
bool BattleWays::IsFighting() const {
    const Ref<GameStateMachine> machine = Get<GameStateMachine>();
    // The limited-time arena's versus screen is a view of its own.
    return !machine->IsTransitioning() && machine->IsInBattle() && !View("BattleStateTransitionView") &&
           !View("RemoteBattleStateTransitionView") && !View("LtaBattleStateTransitionView");
}

// The arena opens TIDE_DELAY_S after the schedule's start, so the start is moved back by that
// delay, the run and one more hour. The opening then lies 259200 + 3600 = 262800 seconds ago and
// the end 3600 seconds ago. RUN_S has to agree with the sample arena's own run, or the arena would
// not have ended an hour ago.
void BattleWays::EndTheArenaFoughtIn(Sandbox::World& world) {
    constexpr int64_t RUN_S = 3 * 24 * 60 * 60;
    constexpr int64_t SINCE_ITS_END_S = 60 * 60;
    // Both operands are made signed 64-bit numbers first, so that the subtraction is not carried
    // out in an unsigned type.
    world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                            static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - RUN_S -
                                            SINCE_ITS_END_S;
    world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
}

// Seasons the player itself, so its callers need not. The player holds the leader's role just for
// the length of the request and is left an ordinary member of the club.
void BattleWays::StartTheRaidsTier(uint32_t tierIndex) {
    BecomeSeasonedPlayer();
    JoinLanternKeepers(Serverproto::LEADER_ROLE);
    Server().Edit([tierIndex](Sandbox::World& world) {
        // The tickets are put in before the request is answered, in the same edit, so that the
        // club can pay for the start.
        world.Number("raids.club_tickets") = 5;
        auto request = Serverproto::StartRaidRequest();
        request.set_raid_id(THORNWOOD_RAID);
        request.set_tier_index(tierIndex);
        Serverproto::StartRaidResponse response;
        // The sandbox's handler is called directly, with no screen involved, so the raid is under
        // way before the game is started at home.
        Sandbox::Answer(world, "start_raid", request, response);
        world.Player().set_club_role(Serverproto::MEMBER_ROLE);
    });
}

// The counts are set, not added to: calling this again puts each energy back to 5000, whatever
// battles have taken meanwhile. Anything that needs other amounts or stronger heroes has to be
// edited after this call, as OpenKothSquad does.
void BattleWays::BecomeSeasonedPlayer() {
    SetLevel(PLAYER_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        RaiseToWinning(world);
        Sandbox::SetCount(world, Sample::PVE_ENERGY, PLENTY);
        Sandbox::SetCount(world, Sample::GRAND_ENERGY, PLENTY);
        Sandbox::SetCount(world, TOWER_ENERGY, PLENTY);
    });
}

void BattleWays::OpenHeroesCampaign() {
    Tap(HeroesCampaignRow());
    WaitForView("CampaignNodeDetailsView");
}

// Leaves the list of campaigns open with the row untapped, so that a caller can look at the row
// before going in.
Ref<Component> BattleWays::HeroesCampaignRow() {
    OpenCampaignsFromHome();
    return CampaignRow(HERO_CAMPAIGN);
}

// Stands alone: it prepares the player and starts at home by itself, whereas
// OpenCampaignBattleDetails has to be called with home already showing.
void BattleWays::OpenCampaignSquad(const DCampaignAddress& address) {
    BecomeSeasonedPlayer();
    StartAtHome();
    OpenCampaignBattleDetails(address);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
}

// The campaign's map opens with the details of a battle of its own choosing, so the way to a given
// battle leads on over the map to its tile. The address must be one that this map has a marker
// for, since the marker is used without a check.
void BattleWays::OpenCampaignBattleDetails(const DCampaignAddress& address) {
    OpenHeroesCampaign();
    WaitForState<CampaignGameState>();
    const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
    if (!world) {
        throw std::runtime_error("the campaign's map shows no world: " + DescribeScreen());
    }
    // The scroll comes before the wait, because a marker can be without a tile until the map has
    // been brought to it.
    world->ScrollToAddress(address, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); },
              "the battle's tile");
    // The tile can be there before the map has come to rest, and a tap on a moving tile could miss
    // it.
    Wait(1);
    Tap(world->FindMarker(address)->BattleTile());
    WaitForView("CampaignNodeDetailsView");
}

// Waits from the outside in: the state, its view, then the scene's intro. It taps nothing, so it
// can be called again on a tower that already stands, where the waits pass quickly.
void BattleWays::WaitForTower() {
    WaitForState<TowerGameState>();
    WaitForView("TowerView");
    WaitUntil(
        [] {
            // A scene that is not there yet counts as an intro still to be played, so the wait
            // cannot end too early.
            const auto scene = InScenes<TowerScene>();
            return scene && !scene->IsPlayingIntroAnimation();
        },
        "the intro");
    Settle();
}

// Begins with a tower that is already opening and does not go there from home; OpenTowerFloorSquad
// is the whole way.
void BattleWays::OpenFloorSquad() {
    WaitForTower();
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SelectHeroesButton"); }, "the floor");
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
}

// Writes the membership straight into the player's record, without the club's screens. The
// leader's role is for callers that go on to send a request in the leader's name, and they set the
// member's role afterwards.
void BattleWays::JoinLanternKeepers(Serverproto::ClubRole role) {
    Server().Edit([role](Sandbox::World& world) {
        world.Player().set_club_id("sandbox-club-1");
        world.Player().set_club_name("Lantern Keepers");
        world.Player().set_club_avatar_id(LANTERN_CREST);
        world.Player().set_club_role(role);
    });
}

// Gives the rows in the order in which they are found, and callers pick a mode by its place: the
// first is the ranked arena, the second the limited-time one. The result may be empty, which
// callers check before they index it.
std::vector<Ref<PvpModeListItem>> BattleWays::OpenPvpModes() {
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Settle();
    return FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
}

// Enters the state directly instead of fighting a battle up to the top. The arena's definition has
// to be known to the game by then. The fatal assertion returns from this function alone, and it is
// the reason why the function gives nothing back.
void BattleWays::EnterTheTopPlacesPodium() {
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena) << "no arena to celebrate";
    Enter<LtaCelebrateEventGameState>(New<LtaCelebrateEventGameState::Context>(arena, true));
    WaitForView("LtaCelebrateEventView");
    WaitForView("LtaPvpLobbyView");
    Settle();
}

void BattleWays::TapTheLimitedTimeArenaRow() {
    Tap(LimitedTimeArenaButton());
}

// More than a getter: it walks from home to the list of modes and leaves that list open. The row
// is taken by its place, so a list of one row throws and a list of two gives the row at index 1.
Ref<Component> BattleWays::LimitedTimeArenaButton() {
    const std::vector<Ref<PvpModeListItem>> rows = OpenPvpModes();
    if (rows.size() < 2) {
        throw std::runtime_error("the limited-time arena is not listed: " + DescribeScreen());
    }
    return rows[1]->LtaButton();
}

// Moves the clock 60 seconds beyond the arena's opening, so that the row is already open when the
// list of modes is built. Home has to be showing.
void BattleWays::OpenLimitedTimeArenaLobby() {
    // The sample arena opens a little after the day's schedule was made.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    TapTheLimitedTimeArenaRow();
    WaitForState<SquadSelectGameState>();
    WaitForView("LtaSquadSelectView");
    // The lobby lies over the squad view, so both are waited for before a caller taps either.
    WaitForView("LtaPvpLobbyView");
}

std::string BattleWays::OpenTowerFloorSquad() {
    BecomeSeasonedPlayer();
    StartAtHome();
    OpenTheFirstTowersFloor();
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    return "SquadSelectView.BattleButton";
}

void BattleWays::OpenTheTowers() {
    Tap("HomeView.TowerButton");
    WaitForView("TowerSelectView");
    Settle();
}

// Hidden rows and rows without a map are passed over: from a hidden row, a row without a map and a
// visible row with one, the third is tapped.
void BattleWays::OpenTheFirstTowersMap() {
    const auto rows = Lists::Filter(
        FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect"),
        [](const Ref<TowerSelectListItem>& row) { return row->IsVisible() && row->TowerMap(); });
    ASSERT_FALSE(rows.empty()) << DescribeScreen();
    Tap(Cast<Component>(rows.front()));
    WaitForView("TowerView");
    // The view can be there while the machine is still changing states, when taps may not be taken
    // yet.
    WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
    Settle();
}

void BattleWays::OpenTheFirstTowersFloor() {
    OpenTheTowers();
    // A fatal assertion ends just the function it stands in. The wrapper ends this one too, which
    // would otherwise go on to wait for a tower that was never tapped.
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstTowersMap());
    WaitForTower();
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SelectHeroesButton"); }, "the floor");
}

std::string BattleWays::OpenRaidSquad() {
    constexpr uint32_t ELDER_TIER = 1;
    return OpenRaidSquadOfTier(ELDER_TIER);
}

// Goes by the first row of the hub, which has to be the raid just started; the expedition's row
// comes after the raids and is looked up by ExpeditionRow instead.
std::string BattleWays::OpenRaidSquadOfTier(uint32_t tierIndex) {
    StartTheRaidsTier(tierIndex);
    StartAtHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    // The view appears before its list is filled, so the row itself is waited for.
    WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
              "the hub's rows");
    Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
    WaitForView("RaidDetailsSummaryView");
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("SquadSelectView");
    Settle();
    return "SquadSelectView.BattleButton";
}

// Setting out does not season the player, so both calls are needed, and both come before home is
// started. The room's coordinates belong to the sample board and have to change with it.
std::string BattleWays::OpenExpeditionSquad() {
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    StartAtHome();
    OpenExpeditionBoard();
    // A battle room that any unit may fight, and its battle that can be joined, which the room lists first.
    TapExpeditionRoom(3, 2);
    WaitForView("ExpeditionBattleRoomView");
    Settle();
    Tap("ExpeditionBattleRoomView.BattlesScrollRect/ExpBattleListItem[0]._battleButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("ExpSquadSelectView");
    Settle();
    return "ExpSquadSelectView.BattleButton";
}

// The role changes around the request, as in StartTheRaidsTier: leader while the start is
// answered, member from then on. The heroes and energies are left as they were.
void BattleWays::SetOutOnTheExpedition() {
    JoinLanternKeepers(Serverproto::LEADER_ROLE);
    Server().Edit([](Sandbox::World& world) {
        Serverproto::StartExpeditionRequest request;
        request.set_difficulty(0);
        Serverproto::StartExpeditionResponse response;
        Sandbox::Answer(world, "start_expedition", request, response);
        world.Player().set_club_role(Serverproto::MEMBER_ROLE);
    });
}

// Static and taking just the world, so that it can be handed to an edit of the server as it is.
// The expedition has to be under way.
void BattleWays::OpenWardensRoomOfFirstFloor(Sandbox::World& world) {
    Serverproto::ExpeditionFloorLayoutRequest request;
    Serverproto::ExpeditionFloorLayoutResponse response;
    // The response is not read. The layout is asked for so that the floor's record is laid out
    // before its rooms are changed below.
    Sandbox::Answer(world, "get_floor_layout", request, response);
    for (auto& room :
         *world.Record<Serverproto::ExpeditionFloorLayout>("expedition.board.0").mutable_rooms()) {
        // Just the visibility of the boss's room changes; the rooms before it keep their state and
        // are not marked as cleared.
        if (room.type() == Serverproto::Boss) {
            room.set_visibility(Serverproto::Unlocked);
        }
    }
}

// Ends on either of two screens, the gate or the floors, and does not tell which. A caller that
// goes on to enter a floor, as OpenExpeditionBoard does, needs the club to have set out
// beforehand.
void BattleWays::OpenExpeditionFloors() {
    Tap("HomeView.ClubDungeonButton");
    // No wait is needed between the two taps, because ExpeditionRow waits for the hub's view
    // itself.
    Tap(ExpeditionRow() + "._mainButton");
    WaitForState<ExpeditionFloorSelectGameState>();
    WaitForView("ExpeditionFloorSelectView");
    // The gate's door, or the flight over the floors of a first visit, plays before the buttons stand.
    WaitUntil(
        [this] {
            const bool gate = IsShowing("ExpeditionFloorSelectView.SelectDifficulty");
            // The button can show while it cannot be pressed yet, so both are asked. Showing is
            // asked first, so that the button is looked up only when it is there.
            const bool floors =
                IsShowing("ExpeditionFloorSelectView.EnterFloor") &&
                Cast<Selectable>(Find("ExpeditionFloorSelectView.EnterFloor"))->Interactable();
            const auto camera = InScenes<ExpeditionScrollController>();
            // A camera that cannot be dragged is still being moved by the intro, so the buttons
            // alone do not prove that the screen is ready.
            return (gate || floors) && !Get<GameStateMachine>()->IsTransitioning() && camera &&
                   camera->CanDrag();
        },
        "the floors");
    Settle();
}

// The row's index depends on how many raids are on, so the rows are told apart by their content.
// With two raids on, indices 0 and 1 hold other content and the path ending in [2] is given. Raise
// HUB_ROWS when the hub can hold more than six rows, or the last ones are not looked at.
std::string BattleWays::ExpeditionRow() {
    WaitForView("RaidSelectView");
    // The expedition's row follows the raids that are on.
    std::string row;
    // Each round tries the rows from the top again, as the list may still be filling. The path is
    // written to the outer string, which holds the matching row when the round succeeds.
    WaitUntil(
        [&] {
            for (int index = 0; index < HUB_ROWS; ++index) {
                row = Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]", index);
                // Indices past the end of the list do not show and are skipped without being
                // looked up.
                const auto item = IsShowing(row)
                                      ? Find(row)->GetSceneObject()->GetComponent<RaidSelectListItem>()
                                      : nullptr;
                if (item && Cast<RaidSelectExpeditionItem>(item->Content())) {
                    return true;
                }
            }
            return false;
        },
        "the expedition's row");
    return row;
}

void BattleWays::OpenExpeditionBoard() {
    OpenExpeditionFloors();
    Tap("ExpeditionFloorSelectView.EnterFloor");
    WaitForState<ExpeditionBoardGameState>();
    WaitForView("ExpeditionBoardView");
    // The view comes before its tiles, and a search for a room in an empty board would throw.
    WaitUntil([this] { return !View<ExpeditionBoardView>()->Tiles().empty(); }, "the board to be laid out");
    // The open rooms rise from the dark.
    Wait(ROOMS_RISE_S);
    Settle();
}

// Goes by the coordinates in the room's data, not by the tile's place in the list or on the
// screen. It looks once and does not wait, so the board has to be laid out already.
void BattleWays::TapExpeditionRoom(int x, int y) {
    for (const Ref<ExpeditionRoomTile>& tile : View<ExpeditionBoardView>()->Tiles()) {
        if (tile->Data()->x() == x && tile->Data()->y() == y) {
            Tap(tile->TileSlot);
            return;
        }
    }
    throw std::runtime_error(Format("no room of the board at {0}, {1}", x, y));
}

// The club is joined from home through the game's screens, after the start, unlike the routes that
// write the membership with JoinLanternKeepers beforehand.
std::string BattleWays::OpenClubDungeonSquad() {
    BecomeSeasonedPlayer();
    StartAtHome();
    JoinClubFromHome();
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    const auto list = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
    // The list can exist before its first item, and the item before its map, so both are checked
    // on each round.
    WaitUntil(
        [&] {
            const auto item = Cast<ClubDungeonMapListItem>(list->GetItem(0));
            return item && item->MapWidget();
        },
        "the dungeon's first map");
    Tap(Cast<ClubDungeonMapListItem>(list->GetItem(0))->MapWidget()->Nodes().at(2)->SelectButton());
    Settle();
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    WaitForView("SquadSelectView");
    Settle();
    return "SquadSelectView.BattleButton";
}

// Three things are put in the world before the start: the phase, the war's definition and the
// player's own id among those registered. The id is read from the same world, so it matches
// whichever player the sandbox holds.
std::string BattleWays::OpenClubWarSquad() {
    BecomeSeasonedPlayer();
    Server().Edit([](Sandbox::World& world) {
        world.Number("club_war.phase") = WAR_BATTLE_PHASE;
        auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
        war.set_definition_id(WAR_ID);
        war.add_registered_player_ids(world.Player().id());
    });
    StartAtHome();
    JoinClubFromHome();
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    WaitUntil([this] { return !View<ClubWarView>()->NodeOverlays().empty(); }, "the war's bases");
    // The overlays are kept in a local, because the search gives an iterator that has to outlive
    // the call and is compared with the end of the same container.
    const auto overlays = View<ClubWarView>()->NodeOverlays();
    const auto base = std::ranges::find_if(
        overlays, [](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == RIVAL_BASE; });
    if (base == overlays.end()) {
        throw std::runtime_error("the war's map shows no rival base");
    }
    Tap((*base)->NodeButton());
    WaitForView("ClubWarNodePopupView");
    const std::string defence =
        "ClubWarNodePopupView.DefensesScrollRect/ClubWarSquadListItem[0]._battleButton";
    // The popup comes up before its list of defences, and the first defence's button is the one
    // tapped.
    WaitUntil([this, &defence] { return IsShowing(defence); }, "the base's defences");
    Tap(defence);
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
    Settle();
    return "SquadSelectView.BattleButton";
}

// The heroes are raised twice: first by BecomeSeasonedPlayer, then above the hill's opponents, so
// the higher raise has to come second. The feature is unlocked in the same edit, before home with
// its button is opened.
std::string BattleWays::OpenKothSquad() {
    BecomeSeasonedPlayer();
    Server().Edit([](Sandbox::World& world) {
        Sandbox::Unlock(world, Gamedata::LockableFeature::Koth);
        // The hill's opponents defend at their own levels, above a seasoned player's: a player who attacks
        // there has raised a collection that wins.
        RaiseAboveTheHillsRivals(world);
    });
    StartAtHome();
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    Tap("KothLobbyView.OpponentWidgets[0]._battleButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
    Settle();
    return "SquadSelectView.BattleButton";
}

std::string BattleWays::OpenArenaSquad() {
    BecomeSeasonedPlayer();
    StartAtHome();
    const std::vector<Ref<PvpModeListItem>> rows = OpenPvpModes();
    // Taking the front of an empty vector is undefined, so an empty list throws first.
    if (rows.empty()) {
        throw std::runtime_error("no modes against other players");
    }
    Tap(rows.front()->PvpButton());
    WaitForState<SquadSelectGameState>();
    WaitForView("SquadSelectView");
    // The lobby comes up over the squad view after it, and the battle button is not given out
    // until both are there.
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby");
    Settle();
    return "SquadSelectView.BattleButton";
}

// The same button is tapped twice in all. The first tap, made here, brings the popup for joining;
// the second, left to the caller, starts the battle.
std::string BattleWays::OpenLimitedTimeArenaSquad() {
    BecomeSeasonedPlayer();
    StartAtHome();
    OpenLimitedTimeArenaLobby();
    Wait(1);
    Tap(LTA_BATTLE_BUTTON);
    WaitForView("LtaJoinPopUpView");
    Tap("LtaJoinPopUpView.JoinButton");
    // The popup has to be gone before the path is given, or it would still lie over the button.
    WaitUntilGone("LtaJoinPopUpView");
    Settle();
    return LTA_BATTLE_BUTTON;
}

// The friend's row has to offer a challenge, which is why its button is waited for and not just
// the list.
std::string BattleWays::OpenFriendlyChallengeSquad() {
    BecomeSeasonedPlayer();
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.SocialPvpButton");
    WaitForView("SocialPvpModeView");
    Tap("SocialPvpModeView.EnterSocialPvp");
    WaitForView("FriendsView");
    const std::string challenge = "FriendsView.FriendsScrollRect/FriendListItem[0]._challengeFriendButton";
    WaitUntil([&] { return IsShowing(challenge); }, "the challenge buttons");
    Tap(challenge);
    WaitForView("SocialPvpLobbyView");
    // The lobby opens while the friend has yet to answer; this button marks that they have taken
    // the challenge up.
    WaitUntil([this] { return IsShowing("SocialPvpLobbyView.BolsterButton"); }, "the friend's answer");
    Wait(1);
    return "SquadSelectView.BattleButton";
}

// Unlike most routes here, it neither seasons the player nor starts at home, so the caller does
// both beforehand. It counts as the first visit to the schedule, so the schedule must not have
// been opened before it.
std::string BattleWays::OpenTheLanternsCoopSquad() {
    Tap(OpenTheLanternsTiers(true));
    WaitForState<SquadSelectGameState>();
    WaitForView("SquadSelectView");
    Wait(1);
    return "SquadSelectView.BattleButton";
}

// The flag has to match what the schedule will do. With true, the rewards' view is waited for, and
// on a later visit it would not come; with false on a first visit, that view would be left
// standing over the schedule.
std::string BattleWays::OpenTheLanternsTiers(bool isFirstVisit) {
    // The events and their tiers are lists of one view, so a change of list is told by ShownList
    // and not by a new view. The view is checked first, as it may not be there yet.
    const auto waitForList = [this](AEventView::EventListType list) {
        WaitUntil(
            [this, list] {
                return View<ScheduledEventView>() && View<ScheduledEventView>()->ShownList() == list;
            },
            "the list");
    };
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    if (isFirstVisit) {
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
    } else {
        Settle();
    }
    // The schedule is dragged until the group's row is in view.
    const auto enterGroup = [this] {
        // Taps the button as soon as it finds it, so a true result means that the group has been
        // entered. The row must be visible and its button active in the scene, as a row outside
        // the view or without an active button cannot be entered.
        for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
            const auto enter = row->GetTransform()->FindDescendant("_enterButtonSmall");
            if (row->IsVisible() && row->EventGroupId() == Sandbox::LANTERN_GROUP_ID && enter &&
                enter->GetSceneObject()->IsActiveInHierarchy()) {
                Tap(enter->GetSceneObject()->GetComponent<Button>());
                return true;
            }
        }
        return false;
    };
    // The row is looked for before the first drag and after each one: with six drags allowed, that
    // makes seven looks, and the seventh failure throws.
    for (int drags = 0; !enterGroup(); ++drags) {
        if (drags == SCHEDULE_DRAGS) {
            throw std::runtime_error("the lantern group's row never came into view");
        }
        // Drags to the left, which brings later rows in; the half second lets the list slow down
        // before the next look.
        Drag("ScheduledEventView.EventGroupList", {-600, 0});
        Wait(0.5f);
    }
    waitForList(AEventView::EventListType::Events);
    Tap("ScheduledEventView.EventList/EventListItem[0]._enterButton");
    waitForList(AEventView::EventListType::EventTiers);
    // Brings the list of tiers back to its start, so that the path given below, which names item
    // 0, leads to a tier in view.
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    return "ScheduledEventView.EventTierList/EventTierListItem[0]._enterBattleButton";
}

}  // namespace Taviolo
