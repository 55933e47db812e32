// The badges that the other journeys find on some of the screens that show them and not on all: a pin newly
// won, on its tab and its cell of the book; the shipments just opened, on the lobbies of the arena and the
// hill as on home. Each journey makes it wait through the sandbox, finds it counted on every badge that shows
// it, by taps, and no longer once it has been looked at or taken.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "framework/badges/badge.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "social/pins/book/pin_page_item_component.h"
#include "social/pins/model/pin_page_item_data.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/badge_counts.h"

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
};

// A pin won by an achievement claimed: the collection's tab of the pins counts it, and so does its cell of
// the book; once its details have been looked at, neither does, also after a new start.
TEST_F(MoreBadges, APinWonIsCountedOnItsTabAndCellUntilItsDetailsAreLookedAt) {
    SetLevel(PINS_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        DoActivity(world, COLLECTOR_TASK);
        for (auto& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == COLLECTOR_TASK) {
                auto& pin = *activity.add_rewards();
                pin.set_id(SHARP_EYE_PIN);
                pin.set_count(1);
            }
        }
    });
    StartAtHome();
    OpenTheCollection();
    EXPECT_EQ(PinsTabBadge(), 0);
    Tap("HudView.HomeButton");
    WaitForHome();

    OpenTheActivities(ActivitiesTab::Achievements);
    TapText(Localize("ACHIEVEMENT_COLLECTOR"));
    Tap("AchievementsView.ClaimButton");
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), Contains("claim_activity"));
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();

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

    const std::vector<Ref<PvpModeListItem>> modes = OpenPvpModes();
    ASSERT_FALSE(modes.empty());
    Tap(modes.front()->PvpButton());
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView.ShipmentsButton"); }, "the arena's lobby");
    Settle();
    ExpectEveryBadgeCounted("the arena's lobby with the shipments new");
    EXPECT_EQ(Counted("PvpLobbyView.ShipmentsButton"), 1);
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
    const std::vector<Ref<PvpModeListItem>> again = OpenPvpModes();
    ASSERT_FALSE(again.empty());
    Tap(again.front()->PvpButton());
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView.ShipmentsButton"); }, "the arena's lobby");
    Settle();
    EXPECT_EQ(Counted("PvpLobbyView.ShipmentsButton"), 0);
}

}  // namespace
}  // namespace Taviolo
