#include "support/background_work.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/daily/activities/daily_activity_controller.h"
#include "events/model/event_extensions.h"
#include "events/screen/event_view.h"
#include "events/season_pass/activities/passport_season_activities_controller.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/controls/button_confirmation.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "home/screen/home_controller.h"
#include "home/screen/home_game_state.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/tower/screen/tower_view.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/king_of_the_hill.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "store/model/store_data.h"
#include "store/screen/store_tab_view.h"
#include "store/shipments/shipment_controller.h"
#include "store/shipments/shipment_view.h"

namespace Taviolo {
namespace {

/// How late every answer comes while the screen is left: long enough for the back key to land before it.
constexpr TimeSpan LATE = TimeSpan::FromSeconds(4);
/// How far short of the moment the clock is moved at once; the rest passes by frames.
constexpr TimeSpan SHORT_OF_IT = TimeSpan::FromSeconds(2);
/// How far the game's reckoning of the server's time may stand from the server's, which tells it in whole
/// seconds.
constexpr TimeSpan A_SERVERS_SECOND = TimeSpan::FromSeconds(1);
/// The price of the first pack of the store's packs' tab, which asks for a second tap to confirm.
constexpr std::string_view FIRST_PACKS_BUY =
    "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithIngameCurrencyButton";
/// Time, past the moment, for the work's first request to go.
constexpr float WORK_PATIENCE_S = 20.0f;
/// Time for an alert to come in before its answer takes a tap.
constexpr float ALERT_COMES_IN_S = 0.5f;
/// How many back presses may take a popup off and then leave the screen.
constexpr int BACK_PRESSES = 3;

/// The seconds from now until a moment that the server keeps, as the sandbox's clock tells them.
TimeSpan SecondsUntil(Sandbox::Server& server, const std::function<int64_t(Sandbox::World&)>& moment) {
    int64_t at = 0;
    int64_t now = 0;
    server.Edit([&](Sandbox::World& world) {
        at = moment(world);
        now = static_cast<int64_t>(world.Now());
    });
    return TimeSpan::FromSeconds(static_cast<double>(std::max<int64_t>(at - now, 0)));
}

TimeSpan UntilTheDaysEnd(Sandbox::Server& server) {
    return SecondsUntil(server, [](Sandbox::World& world) { return static_cast<int64_t>(world.DayEnd()); });
}

/// Until the store restocks as its flash sale ends, by the game's own clock: the store drops an offer a grace
/// after its end, as it reckons the server's time, which the server tells in whole seconds. Counted from the
/// server's end alone, a choice made just short of the moment would come four to five seconds before the
/// restock, as long as a Buy waits for its Confirm, and whether it outlasted the settling after the restock
/// would hang on the fraction of a second at which the clock last heard from the server.
TimeSpan UntilTheStoreRestocks(Sandbox::Server& server) {
    int64_t ends = 0;
    server.Edit([&](Sandbox::World& world) { ends = world.Number("store.flash_sale_ends"); });
    const DateTime restock = Chronos::FromServerTimestampS(static_cast<uint64_t>(std::max<int64_t>(ends, 0)) +
                                                           StoreData::DEFAULT_EXPIRY_WINDOW_S);
    return std::max(restock - Chronos::SyncedRealTimeUtc(), TimeSpan{});
}

/// A battle of the heroes' campaign whose attempts are limited and come back at the day's end, with all of
/// them used, and another battle of its map.
constexpr DCampaignAddress LIMITED_BATTLE{10001, 0, 2, 0};
constexpr DCampaignAddress SECOND_BATTLE{10001, 0, 1, 0};
constexpr uint32_t LIMITED_ATTEMPTS = 3;
/// More donations than a day allows.
constexpr int64_t ALL_DONATIONS_GIVEN = 1000;

/// The standard tower's first map, whose run began anew some hours ago: its next may begin in an hour.
serverproto::TowerIdentifier FirstTowerMap() {
    serverproto::TowerIdentifier id;
    id.set_tower_id(Sandbox::STANDARD_TOWER_ID);
    id.set_map_id(0);
    return id;
}
constexpr uint64_t TOWER_RUN_LEFT_S = 60 * 60;

/// A hero of the limited-time arena's squad that has fought its free battles and rests until a little after
/// the arena has opened, with stamina enough to refresh it.
constexpr uint64_t RESTING_HERO = 1001;
constexpr uint64_t ARENA_STAMINA = 22;
constexpr int ARENA_LEVEL = 15;
constexpr uint64_t HEROS_REST_S = 30 * 60;
/// The level at which the season's pass opens.
constexpr int SEASON_PASS_LEVEL = 8;
std::string ArenaNumber(const std::string& what) {
    return "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + what;
}

Ref<LtaSquadSelectUnitSlot> RestingHerosSlot(const Ref<LtaSquadSelectView>& squad) {
    for (const auto& slot : squad ? squad->UnitSlots() : std::vector<Ref<SquadSelectUnitSlot>>{}) {
        if (slot->UnitId() == RESTING_HERO) {
            return Cast<LtaSquadSelectUnitSlot>(slot);
        }
    }
    return nullptr;
}

/// The club's second raid opens in an hour.
constexpr const char* SECOND_RAID_OPENS = "raids.bramble.opens";
constexpr int64_t SECOND_RAID_OPENS_IN_S = 60 * 60;
TimeSpan UntilTheSecondRaidOpens(Sandbox::Server& server) {
    return SecondsUntil(server, [](Sandbox::World& world) { return world.Number(SECOND_RAID_OPENS); });
}

/// Until the season of the expedition ends, as the server tells it.
TimeSpan UntilTheExpeditionsEnd(Sandbox::Server& server) {
    return SecondsUntil(server, [](Sandbox::World& world) {
        serverproto::ExpeditionDefinitionRequest request;
        serverproto::ExpeditionDefinitionResponse response;
        Sandbox::Answer(world, "get_expedition_definition", request, response);
        return static_cast<int64_t>(response.definition().end_time());
    });
}

/// What home opens of its own on a new day: the day's login rewards.
const std::set<std::string> NEW_DAYS_POPUPS{"DailyLoginAndRewardTabView", "DailyLoginView"};

}  // namespace

std::string BackgroundWork::ToggleOf(std::string_view path) const {
    const Ref<Component> found = Find(path);
    Ref<Toggle> toggle = Cast<Toggle>(found);
    if (!toggle) {
        const auto toggles = found->GetComponentsInChildren<Toggle>();
        toggle = toggles.empty() ? nullptr : toggles.front();
    }
    if (!toggle) {
        throw std::runtime_error("no toggle at " + std::string(path));
    }
    return toggle->IsOn() ? "on" : "off";
}

std::string BackgroundWork::ScrollOf(std::string_view path) const {
    const Ref<ScrollView> list = Cast<ScrollView>(Find(path));
    if (!list) {
        throw std::runtime_error("no list at " + std::string(path));
    }
    const Vector2 at = list->NormalizedPosition();
    return Format("{0:0.00},{1:0.00}", at.x, at.y);
}

std::string BackgroundWork::ShowsView(std::string_view viewName) const {
    return View(viewName) ? "shows" : "gone";
}

std::string BackgroundWork::ConfirmationOf(std::string_view path) const {
    const Ref<ButtonConfirmation> confirmation = Find(path)->GetComponent<ButtonConfirmation>();
    return confirmation && confirmation->WaitingForConfirmationPress() ? "asks to confirm" : "asks nothing";
}

void BackgroundWork::ScrollOn(std::string_view path) {
    const Rect rect = OnScreen(path);
    const Ref<ScrollView> list = Cast<ScrollView>(Find(path));
    // Against the way the list runs: a drag up brings its later rows, a drag left its later columns.
    const bool sideways = list && list->IsHorizontal();
    Drag(path, sideways ? Vector2{-rect.width * 0.6f, 0} : Vector2{0, rect.height * 0.6f});
    Settle();
}

const std::vector<BackgroundWork::Screen>& BackgroundWork::Screens() {
    static const std::vector<Screen> screens = MakeScreens();
    return screens;
}

void BackgroundWork::TapTheBattle(const DCampaignAddress& address) {
    const Ref<CampaignWorld> world = CampaignWorldShown();
    world->ScrollToAddress(address, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); },
              "the battle's tile");
    Wait(1);
    Tap(world->FindMarker(address)->BattleTile());
    WaitForView("CampaignNodeDetailsView");
    Settle();
}

const BackgroundWork::Screen& BackgroundWork::ScreenNamed(std::string_view name) {
    for (const Screen& screen : Screens()) {
        if (screen.Name == name) {
            return screen;
        }
    }
    throw std::invalid_argument("no screen with work of its own named " + std::string(name));
}

std::vector<std::string> BackgroundWork::Names() {
    std::vector<std::string> names;
    for (const Screen& screen : Screens()) {
        names.push_back(screen.Name);
    }
    return names;
}

std::vector<BackgroundWork::Screen> BackgroundWork::MakeScreens() {
    std::vector<Screen> screens;

    // The store restocks once an offer of its own runs out: the flash sale, an hour after the player first
    // sees it.
    screens.push_back(Screen{
        .Name = "Store",
        .Seed = [](BackgroundWork& work) { work.StartAsCollector(); },
        .Open = [](BackgroundWork& work) { work.OpenTheStore(); },
        .Choices = {Choice{.What = "the packs' tab",
                           .Make = [](BackgroundWork& work) { work.ChooseTheStoreTab(1); },
                           .Read =
                               [](BackgroundWork& work) {
                                   return std::to_string(work.View<StoreTabView>()->SelectedTabId()) + " " +
                                          work.Text("StoreTabView.HeadingLabel");
                               }},
                    // The restock binds the shelves again, showing the pack as it was.
                    Choice{.What = "the first pack's Buy, waiting for its Confirm",
                           .Make = [](BackgroundWork& work) { work.Tap(FIRST_PACKS_BUY); },
                           .Read = [](BackgroundWork& work) { return work.ConfirmationOf(FIRST_PACKS_BUY); },
                           .AtTheMoment = true}},
        .Due = [](BackgroundWork& work) { return UntilTheStoreRestocks(work.Server()); },
        .Sends = {"store"}});

    // The war's map reads the war again every minute or so while it shows.
    screens.push_back(Screen{
        .Name = "ClubWar",
        .Seed = [](BackgroundWork& work) { work.SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_BATTLE); },
        .Open = [](BackgroundWork& work) { work.OpenTheWar(); },
        .Choices = {Choice{
            .What = "a base's popup",
            .Make = [](BackgroundWork& work) { work.OpenTheBase("frog_hollow"); },
            .Read = [](BackgroundWork& work) { return work.ShowsView("ClubWarNodePopupView"); }}},
        .Due =
            [](BackgroundWork& work) {
                return TimeSpan::FromSeconds(work.Get<ClubWarDomainController>()->RefreshWarRateS());
            },
        .ByFrames = true,
        .Sends = {"club_war"}});

    // The friends' list is read again once the day's gifts can be sent anew, at the day's end.
    screens.push_back(Screen{
        .Name = "Friends",
        .Seed = [](BackgroundWork& work) { work.SetLevel(30); },
        .Open = [](BackgroundWork& work) { work.OpenFriends(); },
        .Choices = {Choice{.What = "a search typed",
                           .Make =
                               [](BackgroundWork& work) { work.TypeInto("FriendsView.SearchInput", "Bram"); },
                           .Read = [](BackgroundWork& work) { return work.Text("FriendsView.SearchInput"); }},
                    Choice{.What = "the requests' tab",
                           .Make = [](BackgroundWork& work) { work.Tap("FriendsView.InvitesToggle"); },
                           .Read =
                               [](BackgroundWork& work) {
                                   // The tab, and what shows with it: the requests' two lists, not the gifts.
                                   std::string read = work.ToggleOf("FriendsView.InvitesToggle") + " " +
                                                      work.ToggleOf("FriendsView.FriendsToggle");
                                   for (const char* part :
                                        {"FriendsView.SendGiftToAll", "FriendsView.CollectGiftFromAll",
                                         "FriendsView.InviteSentToggle", "FriendsView.InvitePendingToggle",
                                         "FriendsView.FriendsCountLabel"}) {
                                       read += std::string(" ") + part + (work.IsShowing(part) ? "+" : "-");
                                   }
                                   return read;
                               }}},
        .Due = [](BackgroundWork& work) { return UntilTheDaysEnd(work.Server()); },
        .Sends = {"friends_list"},
        .ArrivalOpens = NEW_DAYS_POPUPS});

    // The shipments, once their day has turned, say so and open again on the shipment that showed.
    screens.push_back(Screen{
        .Name = "Shipments",
        .Seed = [](BackgroundWork& work) { work.StartAsCollector(); },
        .Open = [](BackgroundWork& work) { work.OpenTheShipments(); },
        .Choices = {Choice{.What = "the tower's shipment",
                           .Make = [](BackgroundWork& work) { work.Tap("ShipmentView.TabGroup/Tab[1]"); },
                           .Read =
                               [](BackgroundWork& work) {
                                   return std::to_string(
                                              work.View<ShipmentView>()->GetSelectedShipmentDefId()) +
                                          " " + work.Text("StoreTabView.HeadingLabel");
                               }}},
        .Due =
            [](BackgroundWork& work) {
                return UntilTheDaysEnd(work.Server()) +
                       TimeSpan::FromSeconds(static_cast<double>(ShipmentController::SHIPMENT_RESET_DELAY_S));
            },
        .Sends = {"store", "shipments"},
        .AsksFirst = true,
        .ArrivalOpens = NEW_DAYS_POPUPS});

    // The daily events read themselves again once the day's events have ended.
    screens.push_back(Screen{
        .Name = "DailyEvents",
        .Seed = [](BackgroundWork& work) { work.StartAsCollector(&EventWays::PlaySomeOfTheEvents); },
        .Open =
            [](BackgroundWork& work) {
                work.Tap("HomeView.DailyEventsButton");
                work.WaitForView("DailyEventView");
            },
        .Choices = {Choice{.What = "the second event's tiers",
                           .Make =
                               [](BackgroundWork& work) {
                                   work.Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
                                   work.WaitUntil(
                                       [&work] {
                                           return work.View<DailyEventView>()->ShownList() ==
                                                  AEventView::EventListType::EventTiers;
                                       },
                                       "the event's tiers");
                               },
                           .Read =
                               [](BackgroundWork& work) {
                                   const auto view = work.View<DailyEventView>();
                                   const auto event = view->SelectedEvent();
                                   return Format("{0} {1}", static_cast<int>(view->ShownList()),
                                                 event ? event->content_id() : 0);
                               }},
                    Choice{.What = "the rewards' toggle",
                           .Make = [](BackgroundWork& work) { work.Tap("DailyEventView.RewardsToggle"); },
                           .Read =
                               [](BackgroundWork& work) {
                                   return work.ToggleOf("DailyEventView.RewardsToggle");
                               }}},
        .Due =
            [](BackgroundWork& work) {
                return UntilTheDaysEnd(work.Server()) +
                       TimeSpan::FromSeconds(static_cast<double>(EventExtensions::DEFAULT_BUFFER_WINDOW_S));
            },
        .Sends = {"get_daily_events", "get_event_status"},
        .ArrivalOpens = NEW_DAYS_POPUPS});

    // The club's dungeon says so once its attempts come back, at the day's end, and builds itself afresh
    // at the player's answer, at the map where the player stands: nothing that they set is left to hold.
    screens.push_back(Screen{.Name = "ClubDungeon",
                             .Seed = [](BackgroundWork& work) { work.BecomeAClubMember(); },
                             .Open = [](BackgroundWork& work) { work.OpenTheDungeon(); },
                             .Due = [](BackgroundWork& work) { return UntilTheDaysEnd(work.Server()); },
                             .Sends = {"get_club", "club_dungeon", "club_dungeon_status"},
                             .AsksFirst = true,
                             .ArrivalOpens = NEW_DAYS_POPUPS});

    // The hill's lobby, resting after the day's attempts, offers its battles again once the rest is over.
    screens.push_back(Screen{
        .Name = "HillResting",
        .Seed =
            [](BackgroundWork& work) {
                work.BecomeSeasonedPlayer();
                // The hill is not offered to players yet: this player alone has it.
                work.Server().Edit([](Sandbox::World& world) {
                    Sandbox::Unlock(world, Gamedata::LockableFeature::Koth);
                    Sandbox::StartTheHillsCooldown(world);
                });
            },
        .Open = [](BackgroundWork& work) { work.OpenTheHill(); },
        .Choices = {Choice{.What = "the hill's rules",
                           .Make = [](BackgroundWork& work) { work.Tap("KothLobbyView.InfoButton"); },
                           .Read =
                               [](BackgroundWork& work) {
                                   return work.IsShowing("KothLobbyView.InfoContainer") ? "shown" : "hidden";
                               }}},
        .Due =
            [](BackgroundWork& work) {
                return SecondsUntil(work.Server(),
                                    [](Sandbox::World& world) { return world.Number("koth.cooldown_end"); });
            }});

    // The campaign's map counts a limited battle's attempts again once they come back, at the day's end,
    // while the details of another battle show.
    screens.push_back(Screen{
        .Name = "CampaignAttempts",
        .Seed =
            [](BackgroundWork& work) {
                work.Server().Edit([](Sandbox::World& world) {
                    serverproto::CampaignProgress& progress =
                        Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
                    progress.set_limited_attempt_count(LIMITED_ATTEMPTS);
                    progress.set_limited_attempt_reset_time(world.DayEnd());
                });
            },
        .Open =
            [](BackgroundWork& work) {
                work.OpenCampaignFromHome(LIMITED_BATTLE.CampaignId);
                work.WaitForView("CampaignNodeDetailsView");
            },
        .Choices = {Choice{
            .What = "the second battle's details",
            .Make = [](BackgroundWork& work) { work.TapTheBattle(SECOND_BATTLE); },
            .Read =
                [](BackgroundWork& work) { return work.Text("CampaignNodeDetailsView.MissionTitleLabel"); }}},
        .Due = [](BackgroundWork& work) { return UntilTheDaysEnd(work.Server()); },
        .ArrivalOpens = NEW_DAYS_POPUPS});

    // The club's activities, once the club's day has turned, build their tab afresh with the new day's
    // activities, the first of them chosen: nothing that the player set is left to hold.
    screens.push_back(
        Screen{.Name = "ClubActivities",
               .Seed = [](BackgroundWork& work) { work.BecomeAClubMember(); },
               .Open = [](BackgroundWork& work) { work.OpenTheActivities(ActivitiesTab::Club); },
               .Due = [](BackgroundWork& work) { return UntilTheDaysEnd(work.Server()); },
               .Sends = {"get_club", "club_activities"},
               .ArrivalOpens = NEW_DAYS_POPUPS});

    // The club's requests, with the day's donations all given, read the new day's once it has begun.
    screens.push_back(Screen{
        .Name = "ClubRequests",
        .Seed =
            [](BackgroundWork& work) {
                work.BecomeAClubMember();
                work.Server().Edit([](Sandbox::World& world) {
                    world.DailyNumber("clubs.donations") = ALL_DONATIONS_GIVEN;
                });
            },
        .Open =
            [](BackgroundWork& work) {
                work.OpenSocial();
                work.WaitForView("ClubHubView");
                work.Tap("SocialTabView.ClubRequestsTab");
                work.WaitForView("ClubItemDonateView");
            },
        .Choices = {Choice{
            .What = "the items' filter",
            .Make = [](BackgroundWork& work) { work.Tap("ClubItemDonateView.ItemsToggle"); },
            .Read = [](BackgroundWork& work) { return work.ToggleOf("ClubItemDonateView.ItemsToggle"); }}},
        .Due = [](BackgroundWork& work) { return UntilTheDaysEnd(work.Server()); },
        .Sends = {"home_club_donations"},
        .ArrivalOpens = NEW_DAYS_POPUPS});

    // Home turns its marquee to the next event, and asks the help desk for unread answers, every few
    // seconds while it shows.
    screens.push_back(Screen{
        .Name = "Home",
        .Seed = [](BackgroundWork& work) { work.StartAsCollector(&EventWays::PlaySomeOfTheEvents); },
        .Open = [](BackgroundWork& work) { work.WaitOutHomesEntrance(); },
        .Choices = {Choice{
            .What = "home's world scrolled",
            .Make = [](BackgroundWork& work) { work.ScrollOn("HomeView.WorldScrollRect"); },
            .Read = [](BackgroundWork& work) { return work.ScrollOf("HomeView.WorldScrollRect"); }}},
        .Due =
            [](BackgroundWork&) {
                return HomeController::MARQUEE_EVENTS_CYCLE_TIME + HomeController::MARQUEE_EVENTS_CYCLE_TIME;
            },
        .ByFrames = true});

    // The tower's map offers its run anew once the last run's timer has run out.
    screens.push_back(
        Screen{.Name = "TowerRefresh",
               .Seed =
                   [](BackgroundWork& work) {
                       work.BecomeSeasonedPlayer();
                       work.Server().Edit([](Sandbox::World& world) {
                           Sandbox::OpenTowerMap(world, FirstTowerMap())
                               .set_refresh_timestamp(world.Now() + TOWER_RUN_LEFT_S);
                       });
                   },
               .Open =
                   [](BackgroundWork& work) {
                       work.OpenTheTowers();
                       work.OpenTheFirstTowersMap();
                       work.WaitForTower();
                   },
               .Choices = {Choice{
                   .What = "the map's rewards",
                   .Make =
                       [](BackgroundWork& work) {
                           work.Tap("TowerView.InfoButton");
                           work.WaitForView("ItemRewardsPreviewView");
                       },
                   .Read = [](BackgroundWork& work) { return work.ShowsView("ItemRewardsPreviewView"); }}},
               .Due =
                   [](BackgroundWork& work) {
                       return SecondsUntil(work.Server(), [](Sandbox::World& world) {
                           return static_cast<int64_t>(
                               Sandbox::OpenTowerMap(world, FirstTowerMap()).refresh_timestamp());
                       });
                   },
               .HasLanded =
                   [](BackgroundWork& work) {
                       return work.View<TowerView>()->Fields().RefreshButton->Interactable();
                   }});

    // The limited-time arena's squad, once a hero's rest is over, counts the hero ready.
    screens.push_back(Screen{
        .Name = "ArenaResting",
        .Seed =
            [](BackgroundWork& work) {
                work.SetLevel(ARENA_LEVEL);
                work.Server().Edit([](Sandbox::World& world) {
                    world.Number(ArenaNumber("joined")) = 1;
                    world.Number(ArenaNumber(std::to_string(RESTING_HERO) + ".battled")) = 3;
                    world.Number(ArenaNumber(std::to_string(RESTING_HERO) + ".cooldown")) =
                        static_cast<int64_t>(world.Now() + Sandbox::TIDE_DELAY_S + HEROS_REST_S);
                });
                work.Give(ARENA_STAMINA, 30);
            },
        .Open = [](BackgroundWork& work) { work.OpenLimitedTimeArenaLobby(); },
        .Choices = {Choice{
            .What = "the resting hero's picker",
            .Make =
                [](BackgroundWork& work) {
                    const Ref<LtaSquadSelectUnitSlot> slot =
                        RestingHerosSlot(work.View<LtaSquadSelectView>());
                    if (!slot) {
                        throw std::runtime_error("the squad shows no resting hero");
                    }
                    ASSERT_TRUE(slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy())
                        << "the hero rests";
                    work.Tap(slot->Button());
                    work.WaitForView("LtaUnitListView");
                },
            .Read = [](BackgroundWork& work) { return work.ShowsView("LtaUnitListView"); }}},
        .Due =
            [](BackgroundWork& work) {
                return SecondsUntil(work.Server(), [](Sandbox::World& world) {
                    return world.Number(ArenaNumber(std::to_string(RESTING_HERO) + ".cooldown"));
                });
            },
        // A rested hero needs no refresh.
        .HasLanded =
            [](BackgroundWork& work) {
                const Ref<LtaSquadSelectUnitSlot> slot = RestingHerosSlot(work.View<LtaSquadSelectView>());
                return slot && !slot->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy();
            }});

    // The season's activities, once the next week has begun, enter their tab afresh with the player read
    // again, and with them the new week's: nothing that the player set is left to hold.
    screens.push_back(Screen{
        .Name = "SeasonWeek",
        .Seed = [](BackgroundWork& work) { work.SetLevel(SEASON_PASS_LEVEL); },
        .Open = [](BackgroundWork& work) { work.OpenTheSeasonsActivities(); },
        .Due =
            [](BackgroundWork& work) {
                const auto season = work.Get<PassportSeasonUtility>()->GetCurrentActivePassportSeason();
                const auto weekEnds = PassportSeasonUtility::GetNextWeekEndTimeOfSeason(season);
                if (!weekEnds) {
                    throw std::runtime_error("the season begins no further week");
                }
                return *weekEnds - Chronos::SyncedRealTimeUtc() +
                       TimeSpan::FromSeconds(static_cast<double>(
                           PassportSeasonActivitiesController::NEW_ACTIVITIES_REFRESH_DELAY_S));
            },
        .Sends = {"player"}});

    // The expedition's board, once the season has ended, reads the next season and leads to its floors.
    screens.push_back(
        Screen{.Name = "ExpeditionEnd",
               .Seed = [](BackgroundWork& work) { work.BecomeAnExpeditionsMember(); },
               .Open = [](BackgroundWork& work) { work.OpenExpeditionBoard(); },
               .Due = [](BackgroundWork& work) { return UntilTheExpeditionsEnd(work.Server()); },
               .Sends = {"get_expedition_definition"},
               .ArrivalOpens = NEW_DAYS_POPUPS,
               .LeadsTo = "ExpeditionFloorSelectGameState"});

    // The expedition's floors, once the season has ended, read the next season and are laid out anew for
    // it: nothing that the player set is left to hold.
    screens.push_back(
        Screen{.Name = "ExpeditionFloorsEnd",
               .Seed = [](BackgroundWork& work) { work.BecomeAnExpeditionsMember(); },
               .Open = [](BackgroundWork& work) { work.OpenExpeditionFloors(); },
               .Due = [](BackgroundWork& work) { return UntilTheExpeditionsEnd(work.Server()); },
               .Sends = {"get_expedition_definition"},
               .ArrivalOpens = NEW_DAYS_POPUPS});

    // The expedition's choice of how deep the club goes, left open by a leader past the season's end,
    // reads the next season and leads to its floors.
    screens.push_back(
        Screen{.Name = "ExpeditionGateEnd",
               .Seed =
                   [](BackgroundWork& work) {
                       work.BecomeSeasonedPlayer();
                       work.JoinLanternKeepers(Serverproto::LEADER_ROLE);
                   },
               .Open =
                   [](BackgroundWork& work) {
                       work.OpenExpeditionFloors();
                       work.Tap("ExpeditionFloorSelectView.SelectDifficulty");
                       work.WaitForView("ExpeditionDifficultySelectView");
                   },
               .Due = [](BackgroundWork& work) { return UntilTheExpeditionsEnd(work.Server()); },
               .Sends = {"get_expedition_definition"},
               .ArrivalOpens = NEW_DAYS_POPUPS,
               .LeadsTo = "ExpeditionFloorSelectGameState"});

    // The day's activities, once the day has turned, enter their tab afresh with the player read again, and
    // with them the new day's: nothing that the player set is left to hold.
    screens.push_back(
        Screen{.Name = "DailyActivities",
               .Open = [](BackgroundWork& work) { work.OpenTheActivities(ActivitiesTab::Daily); },
               .Due =
                   [](BackgroundWork& work) {
                       return UntilTheDaysEnd(work.Server()) +
                              TimeSpan::FromSeconds(
                                  static_cast<double>(DailyActivityController::DAY_END_REFRESH_DELAY_S));
                   },
               .Sends = {"player"},
               .ArrivalOpens = NEW_DAYS_POPUPS});

    // The club's second raid, shown before it opens, reads itself again once it has opened.
    screens.push_back(
        Screen{.Name = "RaidOpens",
               .Seed = [](BackgroundWork& work) { work.AwaitTheSecondRaid(); },
               .Open = [](BackgroundWork& work) { work.OpenTheSecondRaid(); },
               .Due = [](BackgroundWork& work) { return UntilTheSecondRaidOpens(work.Server()); },
               .Sends = {"get_raid_status"}});

    // A leader choosing the second raid's tier before it opens is led back to the raids once it has opened,
    // which offer it afresh.
    screens.push_back(
        Screen{.Name = "RaidTierOpens",
               .Seed = [](BackgroundWork& work) { work.AwaitTheSecondRaid(); },
               .Open =
                   [](BackgroundWork& work) {
                       work.OpenTheSecondRaid();
                       work.Tap("RaidDetailsSummaryView.StartRaidButton");
                       work.WaitForView("RaidTierSelectView");
                   },
               .Due = [](BackgroundWork& work) { return UntilTheSecondRaidOpens(work.Server()); },
               .LeadsTo = "RaidSelectGameState"});

    return screens;
}

void BackgroundWork::BecomeAnExpeditionsMember() {
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
}

void BackgroundWork::AwaitTheSecondRaid() {
    BecomeSeasonedPlayer();
    JoinLanternKeepers(Serverproto::LEADER_ROLE);
    Server().Edit([](Sandbox::World& world) {
        world.Number("raids.bramble_court") = 1;
        world.Number(SECOND_RAID_OPENS) = static_cast<int64_t>(world.Now()) + SECOND_RAID_OPENS_IN_S;
    });
}

void BackgroundWork::OpenTheSecondRaid() {
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[1]"); },
              "the second raid");
    Tap("RaidSelectView.RaidList/RaidSelectListItem[1]._enterButton");
    WaitForView("RaidDetailsSummaryView");
    Settle();
}

void BackgroundWork::Reach(const Screen& screen) {
    if (screen.Seed) {
        screen.Seed(*this);
    }
    if (!IsLaunched()) {
        StartAtHome();
    }
    screen.Open(*this);
    Settle();
}

void BackgroundWork::MakeChoices(const Screen& screen, bool atTheMoment, std::vector<std::string>& set) {
    const auto isNow = [atTheMoment](const Choice& choice) { return choice.AtTheMoment == atTheMoment; };
    if (atTheMoment && std::ranges::none_of(screen.Choices, isNow)) {
        return;
    }
    for (const Choice& choice : screen.Choices) {
        if (isNow(choice)) {
            choice.Make(*this);
        }
    }
    Settle();
    for (size_t index = 0; index < screen.Choices.size(); ++index) {
        if (isNow(screen.Choices[index])) {
            set[index] = screen.Choices[index].Read(*this);
        }
    }
}

void BackgroundWork::PassTheMoment(const Screen& screen, TimeSpan shortOf) {
    const TimeSpan due = screen.Due(*this);
    if (screen.ByFrames) {
        Wait(static_cast<float>(std::max(due - shortOf, TimeSpan{}).TotalSeconds()));
        return;
    }
    if (due > shortOf) {
        Skip(due - shortOf);
    }
}

void BackgroundWork::WaitForTheWork(const Screen& screen, size_t callsBefore) {
    float waited = 0;
    const auto playOn = [&](const std::function<bool()>& until) {
        while (!until() && waited < WORK_PATIENCE_S) {
            Step();
            waited += Chronos::UnscaledDeltaTimeS();
        }
    };
    if (screen.Sends.empty()) {
        // A work of the screen's own view: the moment passed is the work.
        Wait(static_cast<float>(SHORT_OF_IT.TotalSeconds()) + ANSWER_PATIENCE_S);
        return;
    }
    const auto sent = [&] { return WorksCalls(screen) > callsBefore; };
    playOn([&] { return sent() || (screen.AsksFirst && AlertsAnswer()); });
    if (!sent() && screen.AsksFirst) {
        // Once the alert has come in and takes a tap.
        Wait(ALERT_COMES_IN_S);
        const Ref<Selectable> answer = AlertsAnswer();
        ASSERT_TRUE(answer) << screen.Name << "'s alert takes no one answer. " << DescribeScreen();
        User().Tap(answer);
        playOn(sent);
    }
    ASSERT_TRUE(sent()) << screen.Name << "'s work never ran. " << DescribeScreen();
}

size_t BackgroundWork::WorksCalls(const Screen& screen) const {
    size_t count = 0;
    for (const std::string& call : screen.Sends) {
        count += CallsOf(call);
    }
    return count;
}

std::vector<std::string> BackgroundWork::WorksCallsSince(const Screen& screen, size_t from) {
    const std::vector<std::string> calls = Server().Calls();
    std::vector<std::string> works;
    for (size_t index = from; index < calls.size(); ++index) {
        if (std::ranges::find(screen.Sends, calls[index]) != screen.Sends.end()) {
            works.push_back(calls[index]);
        }
    }
    return works;
}

void BackgroundWork::PlayKept(const Screen& screen) {
    const std::string where = screen.Name + ", its work kept from what the player set: ";
    Reach(screen);
    std::vector<std::string> set(screen.Choices.size());
    MakeChoices(screen, false, set);
    const Findings before = FindingsSoFar();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    const std::string state = Get<GameStateMachine>()->Current()->GetType().Name();
    const size_t callsBefore = WorksCalls(screen);

    PassTheMoment(screen, SHORT_OF_IT);
    const TimeSpan chosenAt = Clock::Elapsed();
    MakeChoices(screen, true, set);
    WaitForTheWork(screen, callsBefore);
    if (std::ranges::any_of(screen.Choices, &Choice::AtTheMoment)) {
        // What lasts only seconds outlasts the work only if the work comes when its moment says.
        EXPECT_LE((Clock::Elapsed() - chosenAt).TotalSeconds(),
                  (SHORT_OF_IT + A_SERVERS_SECOND).TotalSeconds())
            << where << "the work came so long after the choices made just short of its moment that they may "
            << "not last till then: the screen's moment is not the one at which the game does the work";
    }
    Settle();
    WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the screen built again");
    Settle();

    EXPECT_EQ(Get<GameStateMachine>()->Current()->GetType().Name(),
              screen.LeadsTo.empty() ? state : screen.LeadsTo)
        << where << (screen.LeadsTo.empty() ? "the screen was left. " : "the work led elsewhere. ")
        << DescribeScreen();
    for (size_t index = 0; index < screen.Choices.size(); ++index) {
        EXPECT_EQ(screen.Choices[index].Read(*this), set[index])
            << where << screen.Choices[index].What << " was undone. " << DescribeScreen();
    }
    for (const Ref<AView>& popup : PopupsSince(popupsBefore)) {
        ADD_FAILURE() << where << "the work opened " << popup->TypeName();
    }
    if (screen.HasLanded) {
        EXPECT_TRUE(screen.HasLanded(*this)) << where << "the work never landed. " << DescribeScreen();
    }
    ExpectNoNewFaults(where, before);
    ExpectUsable(where);
}

void BackgroundWork::PlayLeft(const Screen& screen) {
    const std::string where = screen.Name + ", left while its work runs: ";
    Reach(screen);
    std::vector<std::string> set(screen.Choices.size());
    MakeChoices(screen, false, set);
    const Findings before = FindingsSoFar();
    const Ref<AGameState> state = Get<GameStateMachine>()->Current();
    const size_t callsBefore = WorksCalls(screen);

    PassTheMoment(screen, SHORT_OF_IT);
    MakeChoices(screen, true, set);
    Server().DelayReplies(LATE);
    WaitForTheWork(screen, callsBefore);
    // Out by the back key while the answer is on its way: a popup that the player opened goes first.
    const Ref<GameStateMachine> machine = Get<GameStateMachine>();
    const auto hasLeft = [&] { return machine->IsTransitioning() || machine->Current() != state; };
    for (int press = 0; press < BACK_PRESSES && !hasLeft(); ++press) {
        User().PressBack();
        Step(2);
    }
    if (!hasLeft()) {
        // The work holds the screen under its cover, which the back key does not pass: the screen is left as
        // a message that leads elsewhere leaves it.
        Get<DispatchSystem>()->Dispatch(DEnterGameStateAction{.State = TypeOf<HomeGameState>(),
                                                              .Context = New<HomeGameState::Context>(),
                                                              .ForceReenterIfCurrentStateExists = true});
        Step(2);
    }
    ASSERT_TRUE(hasLeft()) << where << "the screen could not be left";
    const std::vector<Ref<AView>> popupsLeft = PopupsShowing();
    Server().DelayReplies({});
    Wait(static_cast<float>(LATE.TotalSeconds()) + ANSWER_PATIENCE_S);
    Settle();
    const Ref<AGameState> arrived = Get<GameStateMachine>()->Current();
    for (const Ref<AView>& popup : PopupsSince(popupsLeft)) {
        if (screen.ArrivalOpens.contains(popup->TypeName())) {
            continue;
        }
        ADD_FAILURE() << where << "the work's late answer opened " << popup->TypeName();
    }
    const size_t callsArrived = Server().CallCount();

    // The moment is past: a work still running would go again at once, or, counting the frames, once it
    // has counted as long again.
    Wait(screen.ByFrames ? static_cast<float>(screen.Due(*this).TotalSeconds()) + WORK_PATIENCE_S
                         : WORK_PATIENCE_S);
    Settle();
    for (const std::string& call : WorksCallsSince(screen, callsArrived)) {
        ADD_FAILURE() << where << call << " was sent after the screen had been left";
    }
    EXPECT_EQ(Get<GameStateMachine>()->Current(), arrived)
        << where << "the work took the player elsewhere. " << DescribeScreen();
    ExpectNoNewFaults(where, before);
    ExpectUsable(where);
}

}  // namespace Taviolo
