/*
 * Plays a player's way into a place whose scene comes out of an asset bundle while that load is
 * held, cut, lost or slow, and checks what the screen shows meanwhile and where the player ends
 * up. A table describes the places: what to seed on the server, how to walk up to the last button,
 * and which bundles, scenes and game state belong to it. PlayHeld runs one case from that table,
 * and its order matters: seed, start the app, approach, set the faults, and only then tap.
 */
#include "support/held_scene.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>
#include <stdexcept>

#include "battle/squad/squad_select_game_state.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/content_faults.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/device/application.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "events/arena/preview/lta_preview_event_game_state.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/raid/details/raid_details_game_state.h"
#include "framework/http/http_service.h"
#include "framework/states/game_state_machine.h"
#include "home/screen/home_game_state.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/events/event_content.h"
#include "sandbox/units/sample_collection.h"
#include "sandbox/units/sample_upgrades.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "store/thaumar_stone/thaumar_stone_game_state.h"
#include "support/sample_gamedata.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {
namespace {

constexpr int STORE_LEVEL = 3;
constexpr int SHOWROOM_LEVEL = 11;
constexpr int CLUB_WAR_LEVEL = 12;
constexpr int64_t PACK_GOLD = 20000;
constexpr std::string_view PACK_GOLD_BUTTON =
    "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton";
constexpr uint32_t RAID_TIER = 1;
constexpr int64_t ARENA_OPENED_S = 60;
/// A first download and the client's own repeats of it, all lost.
constexpr int LOST_DOWNLOADS = 1 + HttpService::ASSET_BUNDLE_AUTO_RETRY_LIMIT;
// Keeps a dialog that returns after each answer from holding the test in a loop.
constexpr int MAX_DIALOGS = 3;
/// How long a cover takes to show all of itself.
constexpr float REVEALED_S = 1.0f;
/// How long the player is in another app while the load is held.
constexpr float AWAY_S = 2.0f;
constexpr std::string_view COVER = "LoadingScrimView";
constexpr std::string_view FIRST_ABILITY = "UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[0]";

/// The name under which a scene is read out of its bundle.
std::string SceneLoadOf(const std::string& bundle, const std::string& scene) {
    // For example "env_home_screen/home_screen". The fault is set and later asked after under this
    // same name, so both go through here.
    return bundle + "/" + scene;
}

}  // namespace

// Walks from home through the unit list to the details of one unit and returns the button there
// without tapping it. Returns null when no row shows the unit, which PlayHeld reports as having no
// way in.
Ref<Component> HeldScenes::UnitDetailsButton(HeldScenes& self, uint64_t unit, std::string_view button) {
    self.Tap("HomeView.InventoryButton");
    self.WaitForView("UnitInventoryView");
    for (const auto& row : self.FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
        if (row->UnitDefinitionId() == unit) {
            self.Tap(row);
            self.WaitForView("UnitDetailsView");
            self.Settle();
            return self.Find(button);
        }
    }
    return nullptr;
}

// An Approach stops one tap short of the load and returns the button for that tap, because
// PlayHeld sets its faults between the two. A Seed runs before the app starts and so may only
// prepare the server, not touch the screen.
std::vector<HeldScenes::Place> HeldScenes::MakePlaces() {
    using Self = HeldScenes;
    const auto seasoned = [](Self& self) { self.BecomeSeasonedPlayer(); };
    // A player far enough on for the gear and the stones, with things to fit.
    const auto upgraded = [](Self& self) {
        self.SetLevel(SHOWROOM_LEVEL);
        self.Server().Edit(&Sandbox::GiveSampleUpgrades);
    };
    return {
        {.Name = "Home",
         .Bundles = {"env_home_screen"},
         .Scenes = {"home_screen"},
         .Into = TypeOf<HomeGameState>(),
         .Seed = [](Self& self) { self.SetLevel(STORE_LEVEL); },
         .Approach = [](Self& self) -> Ref<Component> {
             // The app starts at home, so the player has to leave first; the way in is then the
             // button that leads back.
             self.Tap("HomeView.StoreButton");
             self.WaitForState<StoreGameState>();
             return self.Find("HudView.HomeButton");
         }},
        {.Name = "Showroom",
         .Bundles = {"env_unit_details_view"},
         .Scenes = {"unit_details_view"},
         .Into = TypeOf<UnitDetailsGameState>(),
         .Seed =
             [](Self& self) {
                 self.SetLevel(SHOWROOM_LEVEL);
                 self.Server().Edit(&Sandbox::GiveSampleCollection);
             },
         .Approach = [](Self& self) -> Ref<Component> {
             self.Tap("HomeView.InventoryButton");
             self.WaitForView("UnitInventoryView");
             // Any unit will do here, so the first row is taken. An empty list gives null, and the
             // case ends there with a message.
             const auto rows = self.FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
             return rows.empty() ? nullptr : Ref<Component>(rows.front());
         }},
        {.Name = "CampaignMap",
         .Bundles = {"env_campaign_hero"},
         .Scenes = {"hero"},
         .Into = TypeOf<CampaignGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> { return self.HeroesCampaignRow(); }},
        {.Name = "SquadScreen",
         .Bundles = {"env_squad_select"},
         .Scenes = {"squad_select"},
         .Into = TypeOf<SquadSelectGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> {
             self.OpenCampaignBattleDetails({Self::HERO_CAMPAIGN, 0, 1, 0});
             return self.Find("CampaignNodeDetailsView.SelectHeroesButton");
         }},
        {.Name = "ArenaSquad",
         .Bundles = {"env_squad_select"},
         .Scenes = {"squad_select"},
         .Into = TypeOf<SquadSelectGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> {
             // The arena's squad asks for its lobby's scene first, and falls back to the squads' own.
             const auto rows = self.OpenPvpModes();
             return rows.empty() ? nullptr : rows.front()->PvpButton();
         }},
        {.Name = "BattleStage",
         .Bundles = {"env_meadow", "env_cavern"},
         .Scenes = {"meadow", "cavern"},
         .Into = TypeOf<PveBattleGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> {
             // Passes through the squad screen, whose own load is undisturbed because no fault is
             // set until the approach has returned. The place lists two stages, and the later
             // check accepts either of them, but not both at once.
             self.OpenCampaignBattleDetails({Self::HERO_CAMPAIGN, 0, 1, 0});
             self.Tap("CampaignNodeDetailsView.SelectHeroesButton");
             self.WaitForState<SquadSelectGameState>();
             return self.Find("SquadSelectView.BattleButton");
         }},
        {.Name = "Tower",
         .Bundles = {"env_tower_13001_0", "env_tower_13001_1", "env_tower_13001_2", "env_tower_7014_0"},
         .Scenes = {"tower"},
         .Into = TypeOf<TowerGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> {
             // The place's four bundles share one scene name, so the checks find the tower's scene
             // whichever bundle it came from.
             self.Tap("HomeView.TowerButton");
             self.WaitForState<TowerSelectGameState>();
             self.WaitForView("TowerSelectView");
             const auto rows = self.FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect");
             return rows.empty() ? nullptr : Ref<Component>(rows.front());
         }},
        {.Name = "ExpeditionFloors",
         .Bundles = {"env_expedition_floors"},
         .Scenes = {"floors"},
         .Into = TypeOf<ExpeditionFloorSelectGameState>(),
         .Seed =
             [](Self& self) {
                 self.BecomeSeasonedPlayer();
                 // This place and ExpeditionGate use the same button and end in the same game
                 // state. What tells them apart is the seed: here the expedition is already under
                 // way, there the player has only joined a club as its leader.
                 self.SetOutOnTheExpedition();
             },
         .Approach = [](Self& self) -> Ref<Component> {
             self.Tap("HomeView.ClubDungeonButton");
             return self.Find(self.ExpeditionRow() + "._mainButton");
         }},
        {.Name = "ExpeditionGate",
         .Bundles = {"env_expedition_gate"},
         .Scenes = {"gate"},
         .Into = TypeOf<ExpeditionFloorSelectGameState>(),
         .Seed =
             [](Self& self) {
                 self.BecomeSeasonedPlayer();
                 self.JoinLanternKeepers(Serverproto::LEADER_ROLE);
             },
         .Approach = [](Self& self) -> Ref<Component> {
             self.Tap("HomeView.ClubDungeonButton");
             return self.Find(self.ExpeditionRow() + "._mainButton");
         }},
        {.Name = "ClubWar",
         .Bundles = {"env_club_war_fenlands"},
         .Scenes = {"fenlands"},
         .Into = TypeOf<ClubWarGameState>(),
         .Seed = [](Self& self) { self.SetLevel(CLUB_WAR_LEVEL); },
         .Approach = [](Self& self) -> Ref<Component> {
             self.JoinClubFromHome();
             return self.Find("ClubHubView.ClubWarButton");
         }},
        {.Name = "Gear",
         .Bundles = {"env_unit_gear_view"},
         .Scenes = {"unit_gear_view"},
         .Into = TypeOf<UnitGearGameState>(),
         .Seed = upgraded,
         .Approach = [](Self& self) -> Ref<Component> {
             return UnitDetailsButton(self, Sample::BRINDLE, "UnitDetailsView.GearSlots[5]");
         }},
        {.Name = "ThaumarStone",
         .Bundles = {"env_thaumar_stone_view"},
         .Scenes = {"thaumar_stone_view"},
         .Into = TypeOf<ThaumarStoneGameState>(),
         .Seed = upgraded,
         .Approach = [](Self& self) -> Ref<Component> {
             return UnitDetailsButton(self, Sample::BRINDLE, "UnitDetailsView.ThaumarStoneButton");
         }},
        {.Name = "AbilityUpgrade",
         .Bundles = {"env_ability_upgrade_view"},
         .Scenes = {"ability_upgrade_view"},
         .Into = TypeOf<UnitAbilityUpgradeGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> {
             return UnitDetailsButton(self, Sample::TOLLA, FIRST_ABILITY);
         }},
        {.Name = "PackOpening",
         .Bundles = {"env_pack_opening_view"},
         .Scenes = {"pack_opening_view"},
         .Into = TypeOf<PackOpeningGameState>(),
         .Seed =
             [](Self& self) {
                 self.SetLevel(STORE_LEVEL);
                 self.Give(Sample::GOLD, PACK_GOLD);
             },
         .Approach = [](Self& self) -> Ref<Component> {
             self.Tap("HomeView.StoreButton");
             self.WaitForState<StoreGameState>();
             self.WaitForView("StoreView");
             self.Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
             // Gold asks for a second tap, to confirm, which leads to the pack.
             self.Tap(std::string(PACK_GOLD_BUTTON));
             return self.Find(PACK_GOLD_BUTTON);
         }},
        {.Name = "ExpeditionBoard",
         .Bundles = {"expedition_board"},
         .Scenes = {"Board"},
         .Into = TypeOf<ExpeditionBoardGameState>(),
         .Seed =
             [](Self& self) {
                 self.BecomeSeasonedPlayer();
                 self.SetOutOnTheExpedition();
             },
         .Approach = [](Self& self) -> Ref<Component> {
             self.OpenExpeditionFloors();
             return self.Find("ExpeditionFloorSelectView.EnterFloor");
         }},
        {.Name = "Raid",
         .Bundles = {"env_raid_thornwood_0"},
         .Scenes = {"showcase"},
         .Into = TypeOf<RaidDetailsGameState>(),
         .Seed = [](Self& self) { self.StartTheRaidsTier(RAID_TIER); },
         .Approach = [](Self& self) -> Ref<Component> {
             self.Tap("HomeView.ClubDungeonButton");
             self.WaitForView("RaidSelectView");
             // The view can show before its rows do, and a button looked up too early would not be
             // found.
             self.WaitUntil(
                 [&self] { return self.IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                 "the hub's rows");
             return self.Find("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
         }},
        {.Name = "ArenaPodium",
         .Bundles = {"env_limited_time_arena"},
         .Scenes = {"limited_pvp_bg"},
         .Into = TypeOf<LtaCelebrateEventGameState>(),
         .Seed =
             [](Self& self) {
                 self.BecomeSeasonedPlayer();
                 // The three limited-time arena places share bundle, scene and button; the arena's
                 // stage decides which state the button leads to. Here it has ended, in
                 // ArenaPreview it is left as seeded, and in ArenaLobby time is skipped to 60 s
                 // past its opening.
                 self.Server().Edit(&BattleWays::EndTheArenaFoughtIn);
             },
         .Approach = [](Self& self) -> Ref<Component> { return self.LimitedTimeArenaButton(); }},
        {.Name = "ArenaPreview",
         .Bundles = {"env_limited_time_arena"},
         .Scenes = {"limited_pvp_bg"},
         .Into = TypeOf<LtaPreviewEventGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> { return self.LimitedTimeArenaButton(); }},
        {.Name = "ArenaLobby",
         .Bundles = {"env_limited_time_arena"},
         .Scenes = {"limited_pvp_bg"},
         .Into = TypeOf<SquadSelectGameState>(),
         .Seed = seasoned,
         .Approach = [](Self& self) -> Ref<Component> {
             // The sample arena opens a little after the day's schedule was made.
             self.Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + ARENA_OPENED_S)));
             return self.LimitedTimeArenaButton();
         }},
    };
}

const std::vector<HeldScenes::Place>& HeldScenes::Places() {
    // Built at the first call and kept until the program ends, so references to a place stay
    // valid, those from PlaceNamed included.
    static const std::vector<Place> places = MakePlaces();
    return places;
}

// The name has to match exactly. An unknown one throws, so a misspelt case fails loudly instead of
// playing nothing.
const HeldScenes::Place& HeldScenes::PlaceNamed(std::string_view name) {
    for (const Place& place : Places()) {
        if (place.Name == name) {
            return place;
        }
    }
    throw std::invalid_argument(Format("No place is named {0}", name));
}

// Goes by name and counts only scenes that have finished loading. The result is therefore empty
// while the load is held, and holds two entries when a scene has been loaded twice.
std::vector<Ref<Scene>> HeldScenes::ScenesOf(const Place& place) {
    return Lists::Filter(Scene::All(), [&](const Ref<Scene>& scene) {
        return scene && scene->IsLoaded() && Lists::Contains(place.Scenes, scene->Name());
    });
}

// A transition still running counts as not there yet, even if the place's state is already
// current. The watch on the cover relies on this: it goes on until the transition is over.
bool HeldScenes::IsThere(const Place& place) const {
    const Ref<AGameState> current = Get<GameStateMachine>()->Current();
    return current && current->As(place.Into) != nullptr && !Get<GameStateMachine>()->IsTransitioning();
}

bool HeldScenes::IsAsking() const {
    return View("DialogView") || View("SystemDialogView");
}

// Steps frame by frame until a dialog asks, the player can act again, or PATIENCE_S has passed.
// Running out of patience is not reported here, so callers have to check where the player stands
// afterwards.
void HeldScenes::WaitForTheWayOn() {
    const auto isAtRest = [this] {
        // All three are needed: the scrim can outlast the transition, and input can still be
        // blocked once the scrim is gone.
        return !Get<GameStateMachine>()->IsTransitioning() && !View(COVER) && CanTapAnything();
    };
    for (float waitedS = 0; waitedS < PATIENCE_S && !IsAsking() && !isAtRest(); waitedS += FRAME_S) {
        Step();
    }
    Settle();
}

// Answers up to three dialogs in a row, each by its first reachable button, and returns whether
// there was one at all. An answer may start the load again, so the way on is waited for before
// looking for the next dialog.
bool HeldScenes::AnswerTheDialogs(const std::string& where) {
    // Taken before the first answer, since an answer may restart the game and put another state in
    // its place.
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    bool hasAsked = false;
    for (int dialog = 0; dialog < MAX_DIALOGS && IsAsking(); ++dialog) {
        hasAsked = true;
        std::cout << "The held load ends on a dialog: " << DescribeScreen() << "\n";
        const auto buttons = Reachable();
        // Without this check, front() would be called on an empty list.
        if (buttons.empty()) {
            ADD_FAILURE() << where << "a dialog that cannot be answered. " << DescribeScreen();
            return hasAsked;
        }
        User().Tap(buttons.front());
        Settle();
        WaitForTheWayOn();
    }
    WaitOutARestartFrom(before);
    return hasAsked;
}

// Judges either outcome. A player who is in the place has to see exactly one scene of it; one who
// is elsewhere must not have any of its scenes left standing, as could happen when a load finishes
// after the player has turned back.
void HeldScenes::ExpectOneSceneWhereThePlayerIs(const Place& place, const std::string& where) {
    EXPECT_FALSE(View(COVER)) << where << "a scrim stays up. " << DescribeScreen();
    EXPECT_TRUE(CanTapAnything()) << where << "nothing can be tapped. " << DescribeScreen();
    const std::vector<Ref<Scene>> scenes = ScenesOf(place);
    if (!IsThere(place)) {
        EXPECT_THAT(Lists::Transform(scenes, &Scene::Name), testing::IsEmpty())
            << where << "the place's scene stands where the player is not in the place. " << DescribeScreen();
        return;
    }
    // Two scenes would mean that the load ran twice. It is an assertion, not an expectation,
    // because front() below needs an element; it leaves only this method, and PlayHeld goes on.
    ASSERT_EQ(scenes.size(), 1U) << where << "the place shows " << scenes.size() << " scenes: "
                                 << testing::PrintToString(Lists::Transform(scenes, &Scene::Name))
                                 << "; of all scenes "
                                 << testing::PrintToString(Lists::Transform(Scene::All(), &Scene::Name));
    // A scene can be loaded with all its roots switched off, which would look empty to the player.
    // One active root is enough.
    EXPECT_TRUE(Lists::Any(scenes.front()->Roots(), &SceneObject::IsActiveInHierarchy))
        << where << "the place's scene is loaded but does not show. " << DescribeScreen();
}

void HeldScenes::PlayTheWay(Way way, Vector2 wayIn, const std::optional<Vector2>& other) {
    switch (way) {
        case Way::TapsTwice:
            // Taps the point rather than the button, as a finger does: whatever lies on top gets
            // the tap, and the button itself may be gone by now.
            User().TapAt(wayIn);
            break;
        case Way::PressesBack:
            User().PressBack();
            break;
        case Way::TapsAnotherButton:
            // Without a point nothing is tapped. PlayHeld has already made sure that there is one
            // for this way.
            if (other) {
                User().TapAt(*other);
            }
            break;
        case Way::TurnsTheWindow:
            // Multiplies before dividing, since these are whole numbers: a height of 1080 gives
            // 21600 / 9 = 2400, while 20 / 9 worked out first would be 2 and give 2160. The
            // clean-up in PlayHeld restores the size.
            Screen::SetNativeSize(Screen::NativeHeight() * 20 / 9, Screen::NativeHeight());
            break;
        case Way::LeavesTheApp:
            // To another app and back, as a player does who is kept waiting.
            Application::MoveToBackground();
            // Time goes on while the app is in the background, so these two seconds come out of
            // the hold.
            Wait(AWAY_S);
            Application::SetPaused(false);
            Application::SetFocus(true);
            break;
    }
}

// One cover showing is enough. The caller supplies the test for a single view, so this depends on
// the list of covers alone.
bool HeldScenes::IsCovered(const std::function<bool(std::string_view)>& isShowing) {
    return std::ranges::any_of(COVERS, isShowing);
}

std::vector<std::string> HeldScenes::SceneBundles() {
    // Starts with two bundles that no place in the table uses. The rest are added in the table's
    // order and each once: "env_limited_time_arena" stands in three places but is listed a single
    // time.
    std::vector<std::string> bundles = {"env_campaign_villain", "env_raid_bramble_0"};
    for (const Place& place : Places()) {
        for (const std::string& bundle : place.Bundles) {
            if (!Lists::Contains(bundles, bundle)) {
                bundles.push_back(bundle);
            }
        }
    }
    return bundles;
}

// Plays one case from seed to final state. A failed assertion in here ends the case early, which
// is why everything it changes outside itself is undone by a guard and not by code at the end.
void HeldScenes::PlayHeld(const Place& place, Way way, End end) {
    const std::string where = Format("{0}, {1}, the download {2}: ", place.Name, NameOf(way), NameOf(end));
    std::cout << "Case: " << where << std::endl;
    // A download that fails logs its errors.
    AllowErrors();
    // Before the app starts, so that the client meets the seeded player from its first request on.
    if (place.Seed) {
        place.Seed(*this);
    }
    StartAtHome();
    const Ref<Component> wayIn = place.Approach(*this);
    ASSERT_TRUE(wayIn) << where << "no way in. " << DescribeScreen();
    Settle();
    // Worked out while the button is surely on the screen; the tap on it and the second tap both
    // use this point.
    const Vector2 wayInPoint = UiDriver::PointOn(wayIn);
    // Another button of the screen that the player leaves, which a tap under the cover must not reach.
    Ref<Selectable> other;
    for (const Ref<Selectable>& button : Reachable()) {
        // Leaves out the way in itself, what lies inside it and what contains it, since a tap on
        // any of those could count as a tap on the way in.
        if (button->GetSceneObject() != wayIn->GetSceneObject() &&
            !button->GetTransform()->IsChildOf(*wayIn->GetTransform()) &&
            !wayIn->GetTransform()->IsChildOf(*button->GetTransform())) {
            other = button;
            break;
        }
    }
    // Only the way that taps another button needs one; the others go on without.
    ASSERT_TRUE(other || way != Way::TapsAnotherButton) << where << "no other button. " << DescribeScreen();
    const std::optional<Vector2> otherPoint = other ? std::optional(UiDriver::PointOn(other)) : std::nullopt;

    // How long one download or scene load is kept waiting, by the kind of end. A lost download
    // waits this long each time it is tried, which the long wait further down multiplies.
    const float waitS = end == End::IsLost       ? static_cast<float>(Fault::STALL_S)
                        : end == End::LoadIsSlow ? static_cast<float>(ContentFaults::SLOW_S)
                                                 : HOLD_S;
    const TimeSpan wait = TimeSpan::FromSeconds(waitS);
    for (const std::string& bundle : place.Bundles) {
        // The bundle may be cached from the start or from the approach, as home's is. Unless it is
        // removed, the tap would not lead to a download that can be held.
        BundleCache::Default().Remove(bundle);
        switch (end) {
            case End::Finishes:
                Server().Inject(bundle, Fault::Hold(HELD_BYTES, wait));
                break;
            case End::IsCut:
                // Only one download is cut, so the client's own repeat gets through. That makes
                // two requests, the number checked below.
                Server().Inject(bundle, Fault::Cut(HELD_BYTES, wait));
                break;
            case End::IsLost:
                // Covers the first download and all of the client's automatic repeats. The faults
                // are then used up, so a retry by the player succeeds.
                Server().Inject(bundle, Fault::Cut(HELD_BYTES, wait), LOST_DOWNLOADS);
                break;
            case End::LoadIsSlow:
                // The bundle comes at once; the scene takes its time to be read out of it.
                for (const std::string& scene : place.Scenes) {
                    // Set for each pairing of bundle and scene. The battle's two bundles and two
                    // scenes give four names, of which "env_meadow/cavern" matches no real load
                    // and simply does not strike.
                    ContentFaults::Inject(SceneLoadOf(bundle, scene), ContentFaults::Kind::Slow);
                }
                break;
        }
    }
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    // A shared_ptr runs its deleter even when it holds null, so this serves as a guard: the
    // clean-up happens on each way out, a failed assertion included. The size is captured by
    // value, as it was before the window is turned.
    const std::shared_ptr<void> cleanUp(nullptr, [this, nativeWidth, nativeHeight](void*) {
        StopWatchingTheWait();
        Server().ClearFaults();
        ContentFaults::Clear();
        Screen::SetNativeSize(nativeWidth, nativeHeight);
        Application::SetPaused(false);
        Application::SetFocus(true);
    });
    const size_t downloadsBefore = Server().Downloads().size();
    // How often the place's bundles have been asked for since the way in was tapped.
    const auto placeDownloads = [&] {
        const std::vector<std::string> downloads = Server().Downloads();
        // Keeps subspan within the list when nothing new has been asked for. The literal is a long
        // because both returns of the lambda must have the same type.
        if (downloads.size() <= downloadsBefore) {
            return 0L;
        }
        return static_cast<long>(std::ranges::count_if(
            std::span(downloads).subspan(downloadsBefore),
            [&](const std::string& name) { return Lists::Contains(place.Bundles, name); }));
    };
    // A slow load may need no download at all, so there the struck fault is the sign; in the other
    // cases it is the first request for one of the bundles.
    const auto isHeld = [&] {
        if (end != End::LoadIsSlow) {
            return placeDownloads() > 0;
        }
        return Lists::Any(place.Bundles, [&](const std::string& bundle) {
            return Lists::Any(place.Scenes, [&](const std::string& scene) {
                return ContentFaults::HasStruck(SceneLoadOf(bundle, scene));
            });
        });
    };

    User().TapAt(wayInPoint);
    // From the first frame that shows the cover, every frame shows it until the place has begun or a dialog
    // asks the player.
    WatchTheWait(place.Name, [this, &place] { return IsAsking() || IsThere(place); }, where);
    // The way in may ask the server first, as a battle's start does: the player taps once the download is
    // on its way.
    WaitUntil(isHeld, where + "the load of " + testing::PrintToString(place.Bundles));
    Wait(TAP_GAP_S);
    // The hold is still on, so a finished scene here would have come from somewhere other than the
    // held load.
    EXPECT_THAT(Lists::Transform(ScenesOf(place), &Scene::Name), testing::IsEmpty())
        << where << "the scene stands before its download has come. " << DescribeScreen();
    const auto isCovered = [this] {
        return IsCovered([this](std::string_view view) { return IsShowing(view); });
    };
    EXPECT_TRUE(isCovered()) << where << "nothing shows that the place is on its way. " << DescribeScreen();
    // What the player sees while the load is held, at each shape, for a person to look at: only when asked,
    // since the turns of the window take time out of the hold.
    if (std::getenv("SCREENSHOTS") != nullptr) {
        // The scrim shows its spinner a little after it has gone up.
        Wait(REVEALED_S);
        PhotographAtEveryShape(Format("held_{0}_{1}", place.Name, NameOf(end)), Screen::NativeHeight());
    }
    // Checks only while a cover is up and the button still exists. If the screen beneath has
    // already been taken down, there is nothing left for a tap to reach.
    const auto expectCovered = [&](const Ref<Component>& button, std::string_view what) {
        if (isCovered() && button && button->GetSceneObject()) {
            EXPECT_FALSE(UiDriver::IsReachable(button))
                << where << "a tap under the cover reaches " << what << ". " << DescribeScreen();
        }
    };
    if (way == Way::TapsTwice) {
        expectCovered(wayIn, "the way in");
    } else if (way == Way::TapsAnotherButton) {
        expectCovered(other, "another button");
    }
    PlayTheWay(way, wayInPoint, otherPoint);
    Wait(TAP_GAP_S);

    // The hold, or each of the downloads that are lost, and what the client does then.
    const int downloads = end == End::IsLost ? LOST_DOWNLOADS : 1;
    // Waits the full time again although part of it has passed, so that the faults have run out
    // before the result is judged. With a retry limit of 2, say, a lost load takes three waits.
    Wait(waitS * static_cast<float>(downloads));
    WaitForTheWayOn();
    // The watch ends before any dialog is answered, because the retry that may follow is not part
    // of the wait it judges.
    StopWatchingTheWait();
    if (end != End::IsLost) {
        // The client repeats a cut download by itself: the player arrives as on a network that held.
        EXPECT_FALSE(IsAsking()) << where << "a dialog asks. " << DescribeScreen();
        // However often the player tapped, the bundle is asked for once, and once more where it was cut;
        // where only the scene's load was slow, once at most, as it may have been on the device already.
        const long asked = placeDownloads();
        const std::vector<std::string> downloads = Server().Downloads();
        // The number is a sum over all the place's bundles. For the tower, which lists four, a
        // held download that finishes must still come to 1: only the bundle that is needed may be
        // fetched.
        EXPECT_TRUE(end == End::LoadIsSlow ? asked <= 1 : asked == (end == End::IsCut ? 2 : 1))
            << where << "the place's bundle is asked for " << asked << " times: "
            << testing::PrintToString(std::vector(
                   downloads.begin() + static_cast<std::ptrdiff_t>(downloadsBefore), downloads.end()));
    }
    if (IsAsking() && std::getenv("SCREENSHOTS") != nullptr) {
        PhotographAtEveryShape(Format("held_{0}_{1}_dialog", place.Name, NameOf(end)),
                               Screen::NativeHeight());
    }
    // Runs for every end. Where no dialog was expected, its presence has already been noted as a
    // failure, and answering it lets the remaining checks say something useful.
    const bool hasAsked = AnswerTheDialogs(where);
    ExpectOneSceneWhereThePlayerIs(place, where);
    if (end == End::IsLost) {
        EXPECT_TRUE(hasAsked || IsIn<HomeGameState>())
            << where << "a lost load ends neither on a dialog nor at home. " << DescribeScreen();
        // An answered dialog may already have led into the place, and then this is skipped. The
        // approach starts from home's buttons, so it is walked again only when the player is
        // there.
        if (!IsThere(place) && IsIn<HomeGameState>()) {
            // The way in taken again from home brings the player there.
            const Ref<Component> again = place.Approach(*this);
            ASSERT_TRUE(again) << where << "no way in once more. " << DescribeScreen();
            Tap(again);
            WaitForTheWayOn();
            ExpectOneSceneWhereThePlayerIs(place, where + "once more: ");
        }
        EXPECT_TRUE(IsThere(place)) << where << "the retry does not bring the player into the place. "
                                    << DescribeScreen();
    } else if (way != Way::PressesBack) {
        // Arrival is not demanded of a player who pressed back, who may rightly be in either
        // place; the scene check above has judged both outcomes.
        EXPECT_TRUE(IsThere(place)) << where << "the player did not arrive. " << DescribeScreen();
    }
    // Comes last so that it also covers the dialogs and the second try.
    EXPECT_THAT(Exceptions(), testing::IsEmpty()) << where;
}

}  // namespace Taviolo
