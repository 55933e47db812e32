// Where the finder's rows lead: each source takes the player to its own screen, and back to the finder; a
// source that cannot be entered yet says so and stays.

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/raid/select/raid_select_game_state.h"
#include "events/screen/scheduled_event_game_state.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/activities/player_activity_game_state.h"
#include "home/model/alert_text_actions.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/social/clubs.h"
#include "sandbox/units/sample_collection.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "store/item_find/item_find_game_state.h"
#include "store/widgets/item_find_list_item.h"
#include "support/action_log.h"
#include "support/engine/ui_driver.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr int LEVEL = 12;
constexpr const char* LIST = "ItemFindView.ItemFindScrollRect";
constexpr float TAP_GAP_S = 0.1f;
/// Later than a tap twice, sooner than the client gives up.
constexpr float LATE_S = 1.5f;
/// The level at which every feature that a source leads to is open, expeditions the last of them.
constexpr int EVERY_FEATURE_LEVEL = 16;
constexpr uint64_t THORNWOOD_RAID = 501;
constexpr uint64_t HEROES_CAMPAIGN = 10001;
constexpr int MAX_BACKS = 2;
/// The trophies that the first win of an event's last tier earns: the ember trial's, open now, and the
/// harbour dash's, which opens a few minutes after the schedule is made.
constexpr uint64_t EMBER_CREST = 80;
constexpr uint64_t TIDE_BELL = 82;

class ItemFindWays : public Journey {
protected:
    void TearDown() override {
        _alerts.Reset();
        Journey::TearDown();
    }

    void OpenFinder(uint64_t itemId, int level = LEVEL,
                    const std::function<void(Sandbox::World&)>& prepare = nullptr) {
        SetLevel(level);
        // The collection raises the player to the level that it was made for.
        if (level >= LEVEL) {
            Server().Edit(&Sandbox::GiveSampleCollection);
        }
        Server().Edit([](Sandbox::World& world) {
            Sandbox::Unlock(world, Gamedata::LockableFeature::DailyEvents);
            Sandbox::Unlock(world, Gamedata::LockableFeature::ScheduledEvents);
        });
        if (prepare) {
            Server().Edit(prepare);
        }
        StartAtHome();
        _alerts = New<ActionLog<DAlertTextAction>>();
        Get<DispatchSystem>()->Register(&*_alerts);
        Enter<ItemFindGameState>(New<ItemFindGameState::Context>(itemId));
        WaitForView("ItemFindView");
        Settle();
    }

    /// Brings the first row titled so into view. Its path, or empty when no row has that title.
    std::string RowTitled(std::string_view title) {
        const auto list = Cast<WrappedScrollRect>(Find(LIST));
        for (int at = 0; list && at < list->DataCount(); ++at) {
            list->GoToIndex(at);
            Wait(0.3f);
            // A path names a pooled row by its place among the rows, not by the entry that it shows.
            const auto rows = FindAll<ItemFindListItem>(LIST);
            for (size_t place = 0; place < rows.size(); ++place) {
                const std::string path =
                    std::string(LIST) + "/ItemFindListItem[" + std::to_string(place) + "]";
                if (rows[place]->ListItemDataIndex() == at && IsShowing(path) &&
                    Text(path + "._titleLabel") == title) {
                    return path;
                }
            }
        }
        return {};
    }

    std::vector<std::string> Alerts() const {
        return Lists::Transform(_alerts->All<DAlertTextAction>(),
                                [](const auto& alert) { return alert.Text; });
    }

    /// From now on the search answers, beside what the sandbox finds, the sources that its content gives no
    /// item to find by: the arena and its pack, the hill, the club dungeon, expeditions, a tier of the
    /// Thornwood raid, the daily and the season's activities and the completion reward of the heroes' road.
    void FindEverywhere(int32_t raidTier = 0) {
        Server().Override<serverproto::ItemFindRequest, serverproto::ItemFindResponse>(
            "item_find", [raidTier](Sandbox::World& world, const serverproto::ItemFindRequest& request,
                                    serverproto::ItemFindResponse& response) {
                Sandbox::Answer(world, "item_find", request, response);
                response.set_arena(true);
                response.set_koth(true);
                response.set_clubdungeon(true);
                response.set_expeditions(true);
                response.set_pvp_pack(true);
                response.set_pvp_pack_asset("store_art/hero_chest");
                serverproto::ItemFindRaid& raid = *response.add_raids();
                raid.mutable_raid_id()->set_raid_id(THORNWOOD_RAID);
                raid.mutable_raid_id()->set_tier_index(raidTier);
                raid.set_raid_name("RAID_THORNWOOD_NAME");
                response.add_player_activity_locations(serverproto::DAILY_PLAYER_ACTIVITY);
                response.add_player_activity_locations(serverproto::SEASONAL_PLAYER_ACTIVITY);
                response.add_campaigns_with_map_rewards(HEROES_CAMPAIGN);
            });
    }

    /// A source row, the item that it is found for and the screen that its Go button opens.
    struct Way {
        std::string_view Name;
        uint64_t Item;
        std::string_view Title;
        std::function<void(ItemFindWays&)> Arrive;
        std::function<void(Sandbox::World&)> Prepare = nullptr;
        /// The search answers every kind of source, at a level where each is open.
        bool Everywhere = false;
    };

    /// The world stays from one way to the next: those of a player in no club come before the club's.
    static std::vector<Way> Ways() {
        return {
            {"tower", Sample::ShardsOf(Sample::TOLLA), "Tower",
             [](ItemFindWays& journey) { journey.WaitForState<TowerSelectGameState>(); }},
            {"tower_event", Sample::ShardsOf(Sample::TOLLA), "Tower Event",
             [](ItemFindWays& journey) { journey.WaitForState<ScheduledEventGameState>(); }},
            {"scheduled_event", EMBER_CREST, "Trial of Embers",
             [](ItemFindWays& journey) { journey.WaitForState<ScheduledEventGameState>(); }},
            {"season_levels", Sample::TRAINING_TONIC, "Season Pass Levels",
             [](ItemFindWays& journey) { journey.WaitForState<PassportSeasonGameState>(); }},
            // A player in no club is shown the clubs to join.
            {"club_war_without_a_club", Sample::TRAINING_TONIC, "Club War",
             [](ItemFindWays& journey) { journey.WaitForState<SocialGameState>(); }},
            {"club_dungeon_without_a_club", Sample::TRAINING_TONIC, "Club Dungeon",
             [](ItemFindWays& journey) { journey.WaitForState<SocialGameState>(); }, nullptr, true},
            {"club_war", Sample::TRAINING_TONIC, "Club War",
             [](ItemFindWays& journey) { journey.WaitForState<ClubWarGameState>(); },
             &Sandbox::JoinFirstSampleClub},
            {"arena", Sample::TRAINING_TONIC, "Arena",
             [](ItemFindWays& journey) { journey.WaitForState<SquadSelectGameState>(); }, nullptr, true},
            {"arena_pack", Sample::TRAINING_TONIC, "Arena Pack",
             [](ItemFindWays& journey) { journey.WaitForState<SquadSelectGameState>(); }, nullptr, true},
            {"koth", Sample::TRAINING_TONIC, "King of the Hill",
             [](ItemFindWays& journey) { journey.WaitForState<KothLobbyGameState>(); }, nullptr, true},
            {"club_dungeon", Sample::TRAINING_TONIC, "Club Dungeon",
             [](ItemFindWays& journey) { journey.WaitForState<ClubDungeonGameState>(); },
             &Sandbox::JoinFirstSampleClub, true},
            {"expeditions", Sample::TRAINING_TONIC, "Expeditions",
             [](ItemFindWays& journey) { journey.WaitForState<ExpeditionFloorSelectGameState>(); },
             &Sandbox::JoinFirstSampleClub, true},
            {"raid", Sample::TRAINING_TONIC, "Tier 1",
             [](ItemFindWays& journey) { journey.WaitForState<RaidSelectGameState>(); },
             &Sandbox::JoinFirstSampleClub, true},
            {"daily_activities", Sample::TRAINING_TONIC, "Daily Activities",
             [](ItemFindWays& journey) { journey.WaitForState<PlayerActivityGameState>(); }, nullptr, true},
            {"season_activities", Sample::TRAINING_TONIC, "Season Pass Activities",
             [](ItemFindWays& journey) { journey.WaitForState<PassportSeasonGameState>(); }, nullptr, true},
            {"completion_reward", Sample::TRAINING_TONIC, "Completion reward of The Heroes' Road",
             [](ItemFindWays& journey) { journey.WaitForState<CampaignGameState>(); }, nullptr, true},
        };
    }

    Engine::Ref<ActionLog<DAlertTextAction>> _alerts;
};

// Each Go is tapped twice, as a careless player does: the source opens once, and back comes to the finder.
TEST_F(ItemFindWays, EachSourceLeadsToItsScreenAndBackToTheFinder) {
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.Name);
        if (way.Everywhere) {
            FindEverywhere();
        }
        OpenFinder(way.Item, way.Everywhere ? EVERY_FEATURE_LEVEL : LEVEL, way.Prepare);
        ASSERT_FALSE(RowTitled(way.Title).empty()) << "no row of the " << way.Name;
        PhotographAtEveryShape("item_find_" + std::string(way.Name));
        // Each shape lays the list out anew.
        const Vector2 go = UiDriver::PointOn(Find(RowTitled(way.Title) + "._goButton"));
        User().TapAt(go);
        Wait(TAP_GAP_S);
        User().TapAt(go);
        way.Arrive(*this);
        // A panel that the source opens on its screen, as a battle's details, closes first.
        for (int back = 0; back < MAX_BACKS && !IsIn<ItemFindGameState>(); ++back) {
            PressBack();
        }
        WaitForState<ItemFindGameState>();
        WaitForView("ItemFindView");
        Settle();
        EXPECT_FALSE(RowTitled(way.Title).empty())
            << "the finder, searched again, still lists the " << way.Name;
        ComeBackHome();
    }
}

// Whatever kinds of activity a search lists, each row of activities names the screen that its Go opens:
// one row for each screen, and none for a kind that no screen lists, such as the arena's stars of the day or
// a campaign map's choice of reward.
TEST_F(ItemFindWays, EachRowOfActivitiesNamesTheScreenThatItsGoOpens) {
    Server().Override<serverproto::ItemFindRequest, serverproto::ItemFindResponse>(
        "item_find", [](Sandbox::World& world, const serverproto::ItemFindRequest& request,
                        serverproto::ItemFindResponse& response) {
            Sandbox::Answer(world, "item_find", request, response);
            response.clear_player_activity_locations();
            for (int kind = serverproto::PlayerActivityType_MIN; kind <= serverproto::PlayerActivityType_MAX;
                 ++kind) {
                response.add_player_activity_locations(static_cast<serverproto::PlayerActivityType>(kind));
            }
        });
    OpenFinder(Sample::GOLD, EVERY_FEATURE_LEVEL);
    std::vector<std::string> titles;
    const auto list = Cast<WrappedScrollRect>(Find(LIST));
    for (int at = 0; at < list->DataCount(); ++at) {
        list->GoToIndex(at);
        Wait(0.3f);
        const auto rows = FindAll<ItemFindListItem>(LIST);
        for (size_t place = 0; place < rows.size(); ++place) {
            const std::string path = std::string(LIST) + "/ItemFindListItem[" + std::to_string(place) + "]";
            if (rows[place]->ListItemDataIndex() == at && IsShowing(path + "._playerActivitiesContainer")) {
                titles.push_back(Text(path + "._titleLabel"));
            }
        }
    }
    EXPECT_THAT(titles, UnorderedElementsAre("Daily Activities", "Season Pass Activities", "Achievements"));
}

TEST_F(ItemFindWays, AnEventThatHasNotBegunSaysSoAndOpensWhenItsCountdownEnds) {
    OpenFinder(TIDE_BELL);
    const std::string row = RowTitled("Harbour Dash");
    ASSERT_FALSE(row.empty());
    EXPECT_TRUE(IsShowing(row + "._eventAvailableInLabel")) << "the row says when the event opens";
    EXPECT_FALSE(IsInteractable(row + "._goButton"));
    Tap(row + "._goButton");
    Settle();
    EXPECT_THAT(Alerts(), Contains("This event has not begun yet"));
    EXPECT_TRUE(IsIn<ItemFindGameState>());
    PhotographAtEveryShape("item_find_event_to_come");
    ASSERT_EQ(RowTitled("Harbour Dash"), row);

    // The list may reuse the row for another source, as it does when it scrolls: that one's Go takes taps,
    // and the event's countdown is gone from it.
    Find(row)->GetSceneObject()->GetComponent<ItemFindListItem>()->SetArenaData();
    Step();
    EXPECT_TRUE(IsInteractable(row + "._goButton"));
    EXPECT_FALSE(IsShowing(row + "._eventAvailableInLabel"));
    Cast<WrappedScrollRect>(Find(LIST))->BindAllListItemData();
    Step();
    ASSERT_TRUE(IsShowing(row + "._eventAvailableInLabel"));

    // The dash opens a few minutes after the schedule was made.
    Skip(TimeSpan::FromMinutes(11));
    Wait(1.0f);
    EXPECT_FALSE(IsShowing(row + "._eventAvailableInLabel"));
    EXPECT_TRUE(IsInteractable(row + "._goButton"));
    Tap(row + "._goButton");
    WaitForState<ScheduledEventGameState>();
}

// On a slow network the expeditions' Go waits for the expedition's definition under a scrim, and a second
// tap asks for it no second time: the floors open once, and back comes to the finder.
TEST_F(ItemFindWays, TheExpeditionsAskedForOnASlowNetworkOpenOnce) {
    FindEverywhere();
    OpenFinder(Sample::TRAINING_TONIC, EVERY_FEATURE_LEVEL, &Sandbox::JoinFirstSampleClub);
    const std::string row = RowTitled("Expeditions");
    ASSERT_FALSE(row.empty());
    Server().ClearCalls();
    Server().Inject("get_expedition_definition", Sandbox::Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    const Vector2 go = UiDriver::PointOn(Find(row + "._goButton"));
    User().TapAt(go);
    Wait(TAP_GAP_S);
    EXPECT_TRUE(IsShowing("LoadingScrimView")) << "the wait shows";
    User().TapAt(go);
    WaitForState<ExpeditionFloorSelectGameState>();
    Wait(LATE_S);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "get_expedition_definition"), 1);
    PressBack();
    WaitForState<ItemFindGameState>();
}

// The server switches a source's feature off for a player long past its level: the source's Go says that it
// is not available, and the finder stays.
TEST_F(ItemFindWays, ASwitchedOffSourceSaysSoAndStays) {
    struct Off {
        std::string_view Title;
        uint64_t Item;
        Gamedata::LockableFeature Feature;
    };
    using Feature = Gamedata::LockableFeature;
    const std::vector<Off> sources{
        {"Season Pass Levels", Sample::TRAINING_TONIC, Feature::PassportSeason},
        {"Arena", Sample::TRAINING_TONIC, Feature::Pvp},
        {"King of the Hill", Sample::TRAINING_TONIC, Feature::Koth},
        {"Expeditions", Sample::TRAINING_TONIC, Feature::Expeditions},
        {"Tower Event", Sample::ShardsOf(Sample::TOLLA), Feature::ScheduledEvents},
        {"Tower", Sample::ShardsOf(Sample::TOLLA), Feature::Tower},
    };
    FindEverywhere();
    for (const Off& source : sources) {
        SCOPED_TRACE(source.Title);
        const auto off = static_cast<uint64_t>(source.Feature);
        OpenFinder(source.Item, EVERY_FEATURE_LEVEL, [off](Sandbox::World& world) {
            Sandbox::JoinFirstSampleClub(world);
            world.Player().add_disabled_features(off);
        });
        const std::string row = RowTitled(source.Title);
        ASSERT_FALSE(row.empty());
        Server().ClearCalls();
        Tap(row + "._goButton");
        WaitForText(Localize("FEATURE_LOCKED_GENERIC"));
        TapText("OK");
        WaitUntilGone("SystemDialogView");
        EXPECT_TRUE(IsIn<ItemFindGameState>()) << DescribeScreen();
        EXPECT_THAT(Server().Calls(), Not(Contains("get_expedition_definition")));
        ComeBackHome();
    }
}

// A server that numbers a raid's tier at the end of the range is read as far as it goes: the tier is named
// by the number after it.
TEST_F(ItemFindWays, ARaidTierAtTheEndOfTheRangeIsNamedByTheNumberAfterIt) {
    FindEverywhere(std::numeric_limits<int32_t>::max());
    OpenFinder(Sample::TRAINING_TONIC, EVERY_FEATURE_LEVEL);
    EXPECT_FALSE(RowTitled("Tier 2147483648").empty());
}

// A source whose feature the player has not reached yet says which level opens it, and the finder stays.
TEST_F(ItemFindWays, ALockedSourceSaysSoAndStays) {
    struct Locked {
        std::string_view Title;
        uint64_t Item;
        int Level;
        std::string_view LockKey;
    };
    // By level: the player keeps what a level opened.
    const std::vector<Locked> sources{
        {"Season Pass Levels", Sample::TRAINING_TONIC, 5, "LOCK_LEVEL_6"},
        {"Tower", Sample::ShardsOf(Sample::TOLLA), 6, "LOCK_LEVEL_8"},
        {"Club War", Sample::TRAINING_TONIC, 6, "LOCK_LEVEL_7"},
    };
    for (const Locked& source : sources) {
        SCOPED_TRACE(source.Title);
        OpenFinder(source.Item, source.Level);
        const std::string row = RowTitled(source.Title);
        ASSERT_FALSE(row.empty());
        Tap(row + "._goButton");
        WaitForText(Localize(source.LockKey));
        TapText("OK");
        WaitUntilGone("SystemDialogView");
        EXPECT_TRUE(IsIn<ItemFindGameState>()) << DescribeScreen();
        ComeBackHome();
    }
}

// The offer that the search leads to points at the grant that holds the item. The grants' list scrolled to
// its start and back, the marker stands on that grant's row again, whichever of the list's rows serves it.
TEST_F(ItemFindWays, TheGrantPointedAtKeepsItsMarkerOnceItsListHasScrolledAwayAndBack) {
    constexpr int GRANTS_BEFORE = 12;
    Server().Override<serverproto::StoreItemRequest, serverproto::StoreItemResponse>(
        "store_item", [](Sandbox::World& world, const serverproto::StoreItemRequest& request,
                         serverproto::StoreItemResponse& response) {
            Sandbox::Answer(world, "store_item", request, response);
            auto& grants = *response.mutable_grants();
            const int own = grants.size();
            for (int each = 0; each < GRANTS_BEFORE; ++each) {
                serverproto::StoreItemGrant& grant = *grants.Add();
                grant.set_percent_chance(1.0f);
                serverproto::StoreItemGrantOption& option = *grant.add_options();
                option.mutable_item()->set_item_id(Sample::GOLD);
                option.mutable_item()->set_count_min(100 + each);
                option.mutable_item()->set_count_max(100 + each);
                option.set_percent_chance(1.0f);
            }
            std::rotate(grants.begin(), grants.begin() + own, grants.end());
        });
    OpenFinder(Sample::ShardsOf(Sample::BRINDLE));
    const auto finder = Cast<WrappedScrollRect>(Find(LIST));
    std::string info;
    for (int at = 0; info.empty() && at < finder->DataCount(); ++at) {
        finder->GoToIndex(at);
        Settle();
        const auto rows = FindAll<ItemFindListItem>(LIST);
        for (size_t place = 0; info.empty() && place < rows.size(); ++place) {
            const std::string path = std::string(LIST) + "/ItemFindListItem[" + std::to_string(place) + "]";
            if (IsShowing(path + "._storeContainer") && IsShowing(path + "._storeInfoButton")) {
                info = path + "._storeInfoButton";
            }
        }
    }
    ASSERT_FALSE(info.empty()) << DescribeScreen();
    Tap(info);
    WaitForView("StoreItemDetailsView");
    WaitUntil([this] { return IsShowing("StoreItemDetailsView.PingItemImage"); }, "the grant pointed at");
    const auto grants = Cast<WrappedScrollRect>(Find("StoreItemDetailsView.GrantsScrollRect"));
    const auto marker = Find("StoreItemDetailsView.PingItemImage")->GetTransform();
    int pinged = -1;
    for (int at = 0; at < grants->DataCount(); ++at) {
        if (grants->GetItem(at) && marker->IsChildOf(*grants->GetItem(at)->GetTransform())) {
            pinged = at;
        }
    }
    ASSERT_GT(pinged, grants->ItemCountAlongScrollAxis() + 1);

    grants->GoToIndex(0);
    Settle();
    EXPECT_FALSE(IsShowing("StoreItemDetailsView.PingItemImage"));
    grants->GoToIndex(pinged);
    Settle();
    ASSERT_TRUE(grants->GetItem(pinged));
    EXPECT_TRUE(IsShowing("StoreItemDetailsView.PingItemImage"));
    EXPECT_TRUE(marker->IsChildOf(*grants->GetItem(pinged)->GetTransform()));
}

}  // namespace
}  // namespace Taviolo
