// The badges that the other journeys find on some of the screens that show them and not on all: a pin newly
// won, on its tab and its cell of the book; the shipments just opened, on the lobbies of the arena and the
// hill as on home; what the collection can upgrade, on the campaign map's button of the collection and on a
// won or lost battle's and a war's attack's, and the day's tasks done, on the won battle's and attack's
// button of them; an event's milestone, on its tower, and the expedition's, on its floors; a friend's gift
// and the requests to join the club, on the social area's tabs; a task of the day or of the season, on its
// tab of the activities. Each journey makes it wait through the sandbox, finds it counted on every badge that
// shows it, by taps, and no longer once it has been looked at or taken.

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/results/battle_results_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/enum.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_source.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "social/club_war/battle/club_war_battle_game_state.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"
#include "social/pins/book/pin_page_item_component.h"
#include "social/pins/model/pin_page_item_data.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/badge_counts.h"
#include "support/badge_journeys.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;

/// Above the pins' unlock.
constexpr int PINS_LEVEL = 5;
/// The achievement of twelve units recruited, and the pin that the book says it earns.
constexpr uint64_t COLLECTOR_TASK = 9203;
constexpr uint64_t SHARP_EYE_PIN = 21202;
constexpr int PINS_TAB = 3;
/// The level that opens the shipments, and one that opens the arena and the hill too.
constexpr int SHIPMENTS_LEVEL = 5;
constexpr int LOBBIES_LEVEL = 15;
constexpr int EVENTS_LEVEL = 9;
constexpr int SOCIAL_LEVEL = 8;
/// A task of the day and a task of the season, each done by a look or a win.
constexpr uint64_t SHOP_TASK = 9101;
constexpr uint64_t SEASON_WIN_BATTLES = 25301;
/// The tonic that trains units, and a unit of the collector's below the player's level.
constexpr uint64_t TONIC = 42;

/// Each registered case, as "Suite.Test": an instantiation's prefix and a case's parameters left out.
std::set<std::string> RegisteredCases() {
    std::set<std::string> names;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        std::string_view suiteName = suite.name();
        suiteName =
            suiteName.substr(suiteName.find('/') == std::string_view::npos ? 0 : suiteName.find('/') + 1);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const std::string_view name = suite.GetTestInfo(j)->name();
            names.insert(std::string(suiteName) + "." + std::string(name.substr(0, name.find('/'))));
        }
    }
    return names;
}

class MoreBadges : public BadgeCounts {
protected:
    /// The cell of the pin in the pin book, as it shows.
    Ref<PinPageItemComponent> PinsCell(uint64_t pinId) {
        for (const auto& cell : FindAll<PinPageItemComponent>("PinCollectionView.PinListScrollRect")) {
            if (cell->IsVisible() && cell->Data() && cell->Data()->PinId() == pinId) {
                return cell;
            }
        }
        ADD_FAILURE() << "the pin book shows no " << pinId;
        return nullptr;
    }

    static int CellsBadge(const Ref<PinPageItemComponent>& cell) {
        return cell ? cell->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive)->Count()
                    : -1;
    }

    int PinsTabBadge() { return TabBadges("InventoryTabView.TabGroup").at(PINS_TAB); }

    /// A collector with all that training takes, at home.
    void StartAsCollectorWhoCanTrain() {
        StartAsCollector([](Sandbox::World& world) {
            constexpr int64_t plenty = 1000000;
            Sandbox::SetCount(world, TONIC, plenty);
            Sandbox::SetCount(world, Sample::GOLD, plenty);
        });
    }

    /// From home, the heroes' campaign: its map, with no battle's details over it.
    void OpenTheHeroesMap() {
        Tap(HeroesCampaignRow());
        WaitForState<CampaignGameState>();
        WaitForView("CampaignView");
        Settle();
        if (View("CampaignNodeDetailsView")) {
            PressBack();
            WaitUntilGone("CampaignNodeDetailsView");
            Settle();
        }
    }

    /// On the campaign's map, the first battle's details and its squad, and the battle begun.
    void StartTheFirstBattle() {
        const DCampaignAddress first{HERO_CAMPAIGN, 0, 0, 0};
        const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
        ASSERT_TRUE(world);
        world->ScrollToAddress(first, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(first)->BattleTile()); }, "the tile");
        Wait(1);
        Tap(world->FindMarker(first)->BattleTile());
        WaitForView("CampaignNodeDetailsView");
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return !View("BattleStateTransitionView") && !IsIn<SquadSelectGameState>(); },
                  "the battle");
    }

    /// On the campaign's map, the first battle fought and won: its results.
    void WinTheFirstBattle() {
        StartTheFirstBattle();
        FightToTheEnd();
        WaitForState<BattleResultsGameState>();
        WaitForView("BattleVictoryView");
        Settle();
    }

    /// From the start, a seasoned member's attack on a rival's base in the war fought to its end: the results
    /// that `view` shows, and their badges counted.
    void AttackInTheWar(const std::string& view) {
        Tap(OpenClubWarSquad());
        WaitUntil(
            [this] {
                return IsIn<ClubWarBattleGameState>() && !View("BattleStateTransitionView") &&
                       !View("RemoteBattleStateTransitionView");
            },
            "the attack");
        FightToTheEnd();
        WaitForState<ClubWarBattleResultsGameState>();
        WaitForView(view);
        Settle();
        ExpectEveryBadgeCounted(view);
    }

    /// From the war's results, on to the war's map, where the base's popup comes back, and home.
    void GoHomeFromTheWarsResults(const std::string& view) {
        Tap(view + ".ContinueButton");
        WaitForView("ClubWarView");
        WaitForView("ClubWarNodePopupView");
        PressBack();
        WaitUntilGone("ClubWarNodePopupView");
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
    }

    /// From home, the arena's lobby by the first of the modes: what its shipments button counts.
    int ArenasLobbysShipments() {
        const std::vector<Ref<PvpModeListItem>> modes = OpenPvpModes();
        if (modes.empty()) {
            ADD_FAILURE() << "no mode against other players shows";
            return -1;
        }
        Tap(modes.front()->PvpButton());
        WaitForState<SquadSelectGameState>();
        WaitUntil([this] { return IsShowing("PvpLobbyView.ShipmentsButton"); }, "the arena's lobby");
        Settle();
        ExpectEveryBadgeCounted("the arena's lobby");
        return Counted("PvpLobbyView.ShipmentsButton");
    }

    /// In the collection, the unit trained up to the player's level, and back to the collection.
    void TrainTheUnit(uint64_t unitId) {
        OpenTheUnit(unitId);
        OpenTheTraining();
        Tap("UnitTrainingView.TrainButton");
        Settle();
        ASSERT_THAT(Server().Calls(), Contains("train_unit"));
        PressBack();
        WaitForView("UnitDetailsView");
        PressBack();
        WaitForView("UnitInventoryView");
        Settle();
    }
};

// Every source of either set is followed by journeys that find it counted wherever it shows, and no longer
// once taken: a source added with none, an entry for a source that is gone, or a journey renamed is told.
TEST_F(MoreBadges, EverySourceOfTheBadgesIsFollowedByAJourney) {
    const std::set<std::string> cases = RegisteredCases();
    std::map<std::string, int> entries;
    std::vector<std::string> findings;
    for (const BadgeSourceJourneys& entry : JourneysOfEachBadgeSource()) {
        const std::string source(entry.Source);
        ++entries[source];
        if (!ParseEnum<BadgingSource>(source, false) && !ParseEnum<BadgingSource2>(source, false)) {
            findings.push_back(source + " is no source");
        }
        if (entry.Journeys.empty()) {
            findings.push_back(source + " names no journey");
        }
        for (const std::string_view journey : entry.Journeys) {
            if (!cases.contains(std::string(journey))) {
                findings.push_back(source + ": no case " + std::string(journey));
            }
        }
    }
    const auto expectEachFollowed = [&]<class Set>(Set) {
        for (const Set source : EnumValues<Set>()) {
            if (source == Set::None || source == Set::All) {
                continue;
            }
            const std::string name(EnumName(source));
            if (entries[name] != 1) {
                findings.push_back(name + " has " + std::to_string(entries[name]) + " entries");
            }
        }
    };
    expectEachFollowed(BadgingSource::None);
    expectEachFollowed(BadgingSource2::None);
    EXPECT_THAT(findings, testing::IsEmpty());
}

// A pin won by an achievement claimed: the collection's tab of the pins counts it, and so does its cell of
// the book; once its details have been looked at, neither does, also after a new start. A claim that the
// server refuses brings none to count.
TEST_F(MoreBadges, APinWonIsCountedOnItsTabAndCellUntilItsDetailsAreLookedAt) {
    SetLevel(PINS_LEVEL);
    // The goal of twelve units reached, whose claim brings the pin of the sharp eye.
    Server().Edit([](Sandbox::World& world) { DoActivity(world, COLLECTOR_TASK); });
    StartAtHome();
    const auto claimTheAchievement = [this] {
        OpenTheActivities(ActivitiesTab::Achievements);
        TapText(Localize("ACHIEVEMENT_COLLECTOR"));
        Tap("AchievementsView.ClaimButton");
        Settle();
        AnswerTheAlerts();
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
    };
    // A claim that the server refuses brings no pin.
    Server().Inject("claim_activity", Fault::Fail(Serverproto::BadRequest));
    claimTheAchievement();
    ASSERT_THAT(Server().Calls(), Contains("claim_activity"));
    OpenTheCollection();
    EXPECT_EQ(PinsTabBadge(), 0) << "refused";
    Tap("HudView.HomeButton");
    WaitForHome();

    claimTheAchievement();
    ASSERT_EQ(Get<PlayerDomainController>()->GetItemCount(SHARP_EYE_PIN), 1);

    OpenTheCollection();
    ExpectEveryBadgeCounted("the collection with a pin won");
    EXPECT_EQ(PinsTabBadge(), 1);
    OpenThePinBook();
    ExpectEveryBadgeCounted("the pin book with a pin won");
    EXPECT_EQ(CellsBadge(PinsCell(SHARP_EYE_PIN)), 1);
    PhotographAtEveryShape("badges_new_pin");
    Tap(PinsCell(SHARP_EYE_PIN));
    WaitForView("PinPageItemDetailsView");
    Settle();
    PressBack();
    WaitUntilGone("PinPageItemDetailsView");
    Settle();
    EXPECT_EQ(CellsBadge(PinsCell(SHARP_EYE_PIN)), 0);
    EXPECT_EQ(PinsTabBadge(), 0);

    Restart();
    OpenTheCollection();
    EXPECT_EQ(PinsTabBadge(), 0);
}

// The collection's grids keep tiles hidden that show no row, more of them at one shape than at another: none
// of them holds a badge that counts, where its empty context would count the whole grid's, while the tiles
// that show count what they stand for.
TEST_F(MoreBadges, TheCollectionsHiddenTilesCountNothingAtEveryShape) {
    SetLevel(PINS_LEVEL);
    Server().Edit([](Sandbox::World& world) { ClaimActivity(world, COLLECTOR_TASK); });
    StartAtHome();
    int hidden = 0;
    const auto expectNoHiddenTileCounted = [&](const std::string& view) {
        AtEveryShape([&](const std::string& shape) {
            Settle();
            hidden += HiddenRows(view);
            EXPECT_THAT(HiddenRowsCounted(view), testing::IsEmpty()) << view << " at " << shape;
            ExpectEveryBadgeCounted(view + " at " + shape);
        });
    };
    OpenTheCollection();
    expectNoHiddenTileCounted("UnitInventoryView");
    OpenThePinBook();
    expectNoHiddenTileCounted("PinCollectionView");
    EXPECT_GT(hidden, 0) << "no grid kept a tile hidden";
}

// The shipments just opened and not yet looked at: home's shipments button counts them, and so do the
// shipments buttons of the arena's lobby and of the hill's, reached levels later; once the shipments have
// been opened from the hill, none of them does.
TEST_F(MoreBadges, TheShipmentsJustOpenedAreCountedOnEveryLobbyUntilOpened) {
    SetLevel(SHIPMENTS_LEVEL - 1);
    StartAtHome();
    Server().Edit([](Sandbox::World& world) { Sandbox::PutAtLevel(world, SHIPMENTS_LEVEL); });
    Settle();
    Server().Edit([](Sandbox::World& world) {
        Sandbox::PutAtLevel(world, LOBBIES_LEVEL);
        Sandbox::Unlock(world, Gamedata::LockableFeature::Koth);
    });
    Settle();
    // Home shows what has opened once it is come back to.
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ShipmentsButton"), 1);

    EXPECT_EQ(ArenasLobbysShipments(), 1);
    Tap("HudView.HomeButton");
    WaitForHome();

    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    Settle();
    ExpectEveryBadgeCounted("the hill's lobby with the shipments new");
    EXPECT_EQ(Counted("KothLobbyView.ShipmentButton"), 1);
    Tap("KothLobbyView.ShipmentButton");
    WaitForView("ShipmentView");
    Settle();
    PressBack();
    WaitForView("KothLobbyView");
    Settle();
    EXPECT_EQ(Counted("KothLobbyView.ShipmentButton"), 0);

    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ShipmentsButton"), 0);
    EXPECT_EQ(ArenasLobbysShipments(), 0) << "the shipments opened";
}

// What the collection can upgrade: the campaign map's button of the collection counts what home's does, but
// the skins, which no map counts; the collection opened from it, a unit trained there, and back on the map,
// the button counts one fewer.
TEST_F(MoreBadges, TheCampaignMapsCollectionButtonCountsWhatTheCollectionCanUpgrade) {
    StartAsCollectorWhoCanTrain();
    const int atHome = Counted("HomeView.InventoryButton");
    ASSERT_GT(atHome, 0);
    OpenTheHeroesMap();
    ExpectEveryBadgeCounted("the campaign's map");
    const int onTheMap = Counted("CampaignView.InventoryButton");
    EXPECT_EQ(onTheMap, atHome) << "no skin is new";
    PhotographAtEveryShape("badges_campaign_map");
    Tap("CampaignView.InventoryButton");
    WaitForView("UnitInventoryView");
    Settle();
    TrainTheUnit(Sample::PASK);
    PressBack();
    WaitForState<CampaignGameState>();
    WaitForView("CampaignView");
    Settle();
    EXPECT_EQ(Counted("CampaignView.InventoryButton"), onTheMap - 1);
    CloseTheUnlockTracker();
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.InventoryButton"), atHome - 1);
}

// A campaign battle won: the results' button of the collection counts what the collection can upgrade, and
// the button of the day's tasks counts those that the win has done and the gifts open; one taken through it,
// home counts one fewer.
TEST_F(MoreBadges, AWonBattlesResultsCountTheCollectionAndTheDaysTasks) {
    StartAsCollectorWhoCanTrain();
    const int collection = Counted("HomeView.InventoryButton");
    ASSERT_GT(collection, 0);
    OpenTheHeroesMap();
    WinTheFirstBattle();
    ExpectEveryBadgeCounted("a won battle's results");
    EXPECT_EQ(Counted("BattleVictoryView.InventoryButton"), collection);
    const int days = Counted("BattleVictoryView.DailyActivitiesButton");
    EXPECT_GT(days, 0);
    PhotographAtEveryShape("badges_won_battle");

    Tap("BattleVictoryView.DailyActivitiesButton");
    WaitForView("DailyActivityView");
    Settle();
    CloseTheUnlockTracker();
    ExpectEveryBadgeCounted("the day's tasks from a won battle");
    // What the list chose first waits to be taken.
    Tap("DailyActivityView.ClaimButton");
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), testing::AnyOf(Contains("claim_activity"), Contains("claim_energy_gift")));
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(HomesDailyBadge(), days - 1);
    EXPECT_EQ(Counted("HomeView.InventoryButton"), collection);
}

// A campaign battle given up by its menu: the defeat's button of the collection counts what the collection
// can upgrade; the collection opened from it, a unit trained, and home counts one fewer.
TEST_F(MoreBadges, ALostBattlesResultsCountTheCollection) {
    StartAsCollectorWhoCanTrain();
    const int collection = Counted("HomeView.InventoryButton");
    ASSERT_GT(collection, 0);
    OpenTheHeroesMap();
    StartTheFirstBattle();
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    Tap("DialogView.CancelButton");
    WaitForTheEnd();
    WaitForView("BattleDefeatView");
    Settle();
    ExpectEveryBadgeCounted("a lost battle's results");
    EXPECT_EQ(Counted("BattleDefeatView.InventoryButton"), collection);
    PhotographAtEveryShape("badges_lost_battle");
    Tap("BattleDefeatView.InventoryButton");
    WaitForView("UnitInventoryView");
    Settle();
    TrainTheUnit(Sample::PASK);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.InventoryButton"), collection - 1);
}

// An attack of the war won: its results' button of the collection counts what the collection can upgrade,
// and the button of the day's tasks counts them, each as home's then does.
TEST_F(MoreBadges, AWonAttackOfTheWarCountsTheCollectionAndTheDaysTasks) {
    const std::string results = "ClubWarBattleResultsVictoryView";
    AttackInTheWar(results);
    const int collection = Counted(results + ".InventoryButton");
    const int days = Counted(results + ".DailyActivitiesButton");
    EXPECT_GT(collection, 0);
    EXPECT_GT(days, 0);
    GoHomeFromTheWarsResults(results);
    EXPECT_EQ(Counted("HomeView.InventoryButton"), collection);
    EXPECT_EQ(HomesDailyBadge(), days);
}

// An attack of the war lost to a stronger defence: its results' button of the collection counts what the
// collection can upgrade, as home's then does.
TEST_F(MoreBadges, ALostAttackOfTheWarCountsTheCollection) {
    constexpr int64_t STRONGER = 60;
    Server().Edit([](Sandbox::World& world) { world.Number("club_war.defender_level") = STRONGER; });
    const std::string results = "ClubWarBattleResultsDefeatView";
    AttackInTheWar(results);
    const int collection = Counted(results + ".InventoryButton");
    EXPECT_GT(collection, 0);
    GoHomeFromTheWarsResults(results);
    EXPECT_EQ(Counted("HomeView.InventoryButton"), collection);
}

// The expedition's milestones that the player's points reach: the floors' milestones widget counts them, as
// the board's does; one claimed from the floors, the widget counts one fewer.
TEST_F(MoreBadges, AnExpeditionsMilestoneReachedIsCountedOnItsFloorsUntilClaimed) {
    constexpr int64_t EVERY_MILESTONE = 100000;
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    Server().Edit([](Sandbox::World& world) {
        Sandbox::SetCount(world,
                          world.Record<Serverproto::ExpeditionStatus>("expedition.run")
                              .milestone_reward_table()
                              .milestone_point_item_id(),
                          EVERY_MILESTONE);
    });
    StartAtHome();
    OpenExpeditionFloors();
    Settle();
    ExpectEveryBadgeCounted("the expedition's floors with milestones reached");
    const int onTheFloors = Counted("ExpeditionFloorSelectView.Milestones");
    EXPECT_GT(onTheFloors, 0);
    Tap("ExpeditionFloorSelectView.Milestones");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    ASSERT_NO_FATAL_FAILURE(ClaimPersonalRung(0));
    PressBack();
    WaitForView("ExpeditionFloorSelectView");
    Settle();
    EXPECT_EQ(Counted("ExpeditionFloorSelectView.Milestones"), onTheFloors - 1);
}

// A milestone of the ember festival reached: the festival's tower, which shares its milestones, counts it on
// its milestones button; claimed from there, the button counts it no longer.
TEST_F(MoreBadges, AnEventsMilestoneReachedIsCountedOnItsTowerUntilClaimed) {
    SetLevel(EVENTS_LEVEL);
    Server().Edit(&PlaySomeOfTheEvents);
    OpenTheEmberGroup();
    TapEntry(Sandbox::EMBER_TOWER_ID);
    WaitForState<TowerGameState>();
    WaitForView("TowerView");
    Settle();
    ExpectEveryBadgeCounted("the festival's tower with a milestone reached");
    EXPECT_EQ(Counted("TowerView.MilestoneRewardButton"), 1);
    Tap("TowerView.MilestoneRewardButton");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    ASSERT_NO_FATAL_FAILURE(ClaimPersonalRung(0));
    PressBack();
    WaitForState<TowerGameState>();
    WaitForView("TowerView");
    Settle();
    EXPECT_EQ(Counted("TowerView.MilestoneRewardButton"), 0);
}

// A friend's gift waiting: the social area's tab of the friends counts it while another tab shows, besides
// the friend's request that waits there too; a collection that the server refuses leaves it counted, and
// collected, the tab counts it no longer.
TEST_F(MoreBadges, AFriendsGiftIsCountedOnTheFriendsTabUntilCollected) {
    const auto giveGifts = [this](int32_t gifts) {
        Server().Edit([gifts](Sandbox::World& world) {
            auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
            bool given = false;
            for (auto& entry : *friends.mutable_friends()) {
                const bool gives = !given && entry.status() == Serverproto::FRIEND_STATUS_FRIEND;
                entry.mutable_socialinfo()->set_countofitemstoclaim(gives ? gifts : 0);
                given = given || gives;
            }
        });
    };
    const auto friendsTabFromHome = [this] {
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Settle();
        return Counted("SocialTabView.FriendsTab");
    };
    SetLevel(SOCIAL_LEVEL);
    giveGifts(0);
    StartAtHome();
    const int without = friendsTabFromHome();
    Quit();

    giveGifts(1);
    StartAtHome();
    EXPECT_EQ(friendsTabFromHome(), without + 1);
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Settle();
    // A collection that the server refuses brings nothing, and the gift still waits.
    Server().Inject("social_grant_item", Fault::Fail(Serverproto::BadRequest));
    Tap("FriendsView.CollectGiftFromAll");
    Settle();
    AnswerTheAlerts();
    EXPECT_EQ(Get<PlayerDomainController>()->GetSocialGiftCount(), 1);
    Tap("SocialTabView.ClubTab");
    WaitForView("ClubListView");
    Settle();
    EXPECT_EQ(Counted("SocialTabView.FriendsTab"), without + 1) << "refused";
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Settle();
    Tap("FriendsView.CollectGiftFromAll");
    Settle();
    AnswerTheAlerts();
    ASSERT_EQ(Get<PlayerDomainController>()->GetSocialGiftCount(), 0);
    Tap("SocialTabView.ClubTab");
    WaitForView("ClubListView");
    Settle();
    EXPECT_EQ(Counted("SocialTabView.FriendsTab"), without);
}

// Requests to join the club that the player leads: the social area's tab of the club counts them while
// another tab shows; answered from the hub, it counts them no longer.
TEST_F(MoreBadges, RequestsToJoinTheClubAreCountedOnTheClubsTabUntilAnswered) {
    SetLevel(SOCIAL_LEVEL);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("ClubListView.CreateClubButton");
    WaitForView("ClubCreateView");
    TypeInto("ClubCreateView.NameInput", "Amber Owls");
    TypeInto("ClubCreateView.DescriptionInput", "Night owls who raid at dawn.");
    Tap("ClubCreateView.CreateButton");
    WaitForView("ClubHubView");
    Settle();
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Settle();
    ExpectEveryBadgeCounted("the friends, with requests to join the club");
    // Marigold and Thistle ask to join.
    EXPECT_EQ(Counted("SocialTabView.ClubTab"), 2);
    Tap("SocialTabView.ClubTab");
    WaitForView("ClubHubView");
    Settle();
    Tap("ClubHubView.InvitesButton");
    WaitForView("ClubInviteManagementPopupView");
    Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._approveButton");
    Settle();
    Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._rejectButton");
    WaitForText(Localize("CLUB_INVITES_MANAGEMENT_EMPTY"));
    PressBack();
    WaitUntilGone("ClubInviteManagementPopupView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Settle();
    EXPECT_EQ(Counted("SocialTabView.ClubTab"), 0);
}

// A task of the day, and one of the season, done: its tab among the activities counts it while another tab
// shows; claimed, the tab counts as it did before it was done. The season's tab leads to the season pass's
// own tab of its tasks.
TEST_F(MoreBadges, ATaskDoneIsCountedOnItsTabOfTheActivitiesUntilClaimed) {
    const struct {
        uint64_t Task;
        ActivitiesTab ShownFirst;
        int Tab;
        std::string View;
        std::string TitleKey;
    } cases[] = {
        {SHOP_TASK, ActivitiesTab::Achievements, 1, "DailyActivityView", "DAILY_ACTIVITY_VISIT_SHOP"},
        {SEASON_WIN_BATTLES, ActivitiesTab::Daily, 0, "PassportSeasonActivitiesView",
         "SEASON_ACTIVITY_WIN_BATTLES"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.View);
        SetLevel(SOCIAL_LEVEL);
        Server().Edit([&](Sandbox::World& world) { DoActivity(world, each.Task, 0); });
        StartAtHome();
        OpenTheActivities(each.ShownFirst);
        const int without = TabBadges("PlayerActivityTabView.TabGroup").at(each.Tab);
        Quit();

        Server().Edit([&](Sandbox::World& world) { DoActivity(world, each.Task); });
        StartAtHome();
        OpenTheActivities(each.ShownFirst);
        ExpectEveryBadgeCounted("the activities with a task done");
        EXPECT_EQ(TabBadges("PlayerActivityTabView.TabGroup").at(each.Tab), without + 1);
        Tap("PlayerActivityTabView.TabGroup/Tab[" + std::to_string(each.Tab) + "]");
        // The season's tab leads to the season pass, on its levels.
        if (each.View == "PassportSeasonActivitiesView") {
            WaitForView("PassportSeasonLevelsView");
            Tap("PassportSeasonTabView.TabGroup/Tab[1]");
        }
        WaitForView(each.View);
        Settle();
        TapText(Localize(each.TitleKey));
        Tap(each.View + ".ClaimButton");
        Settle();
        AnswerTheAlerts();
        ASSERT_THAT(Server().Calls(), Contains("claim_activity"));
        // The season's level that the task's points reached.
        if (View("PassportSeasonLevelUpView")) {
            PressBack();
            WaitUntilGone("PassportSeasonLevelUpView");
        }
        Tap("HudView.HomeButton");
        WaitForHome();
        OpenTheActivities(each.ShownFirst);
        EXPECT_EQ(TabBadges("PlayerActivityTabView.TabGroup").at(each.Tab), without);
        Quit();
    }
}

}  // namespace
}  // namespace Taviolo
