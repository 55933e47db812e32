// Where the finder's rows lead: each source takes the player to its own screen, and back to the finder; a
// source that cannot be entered yet says so and stays.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lists.h"
#include "events/screen/scheduled_event_game_state.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/model/alert_text_actions.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/social/clubs.h"
#include "sandbox/units/sample_collection.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/hub/social_game_state.h"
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

    /// A source row, the item that it is found for and the screen that its Go button opens.
    struct Way {
        std::string_view Name;
        uint64_t Item;
        std::string_view Title;
        std::function<void(ItemFindWays&)> Arrive;
        std::function<void(Sandbox::World&)> Prepare = nullptr;
    };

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
            {"club_war", Sample::TRAINING_TONIC, "Club War",
             [](ItemFindWays& journey) { journey.WaitForState<ClubWarGameState>(); },
             &Sandbox::JoinFirstSampleClub},
        };
    }

    Engine::Ref<ActionLog<DAlertTextAction>> _alerts;
};

// Each Go is tapped twice, as a careless player does: the source opens once, and back comes to the finder.
TEST_F(ItemFindWays, EachSourceLeadsToItsScreenAndBackToTheFinder) {
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.Name);
        OpenFinder(way.Item, LEVEL, way.Prepare);
        ASSERT_FALSE(RowTitled(way.Title).empty()) << "no row of the " << way.Name;
        PhotographAtEveryShape("item_find_" + std::string(way.Name));
        // Each shape lays the list out anew.
        const Vector2 go = UiDriver::PointOn(Find(RowTitled(way.Title) + "._goButton"));
        User().TapAt(go);
        Wait(TAP_GAP_S);
        User().TapAt(go);
        way.Arrive(*this);
        PressBack();
        WaitForState<ItemFindGameState>();
        WaitForView("ItemFindView");
        Settle();
        EXPECT_FALSE(RowTitled(way.Title).empty())
            << "the finder, searched again, still lists the " << way.Name;
        ComeBackHome();
    }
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
        {"Club War", Sample::TRAINING_TONIC, 10, "LOCK_LEVEL_12"},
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

}  // namespace
}  // namespace Taviolo
