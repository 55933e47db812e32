// The home screen's widgets and the popups that they open: the battle modes, item details and activities.

#include <regex>

#include "app/model/deep_link_actions.h"
#include "engine/core/enum.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/assets/asset_handle.h"
#include "framework/controls/label.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/sliced_filled_image.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_game_state.h"
#include "home/activities/player_activity_tab_view.h"
#include "home/battle_select/home_battle_selection_controller.h"
#include "home/battle_select/home_battle_selection_view.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "home/model/hud_actions.h"
#include "home/model/player_row_actions.h"
#include "home/widgets/home_card_promotion_button.h"
#include "home/widgets/home_daily_activity_button.h"
#include "home/widgets/home_passport_season_widget.h"
#include "home/widgets/player_activity_banner.h"
#include "home/widgets/player_activity_list_item.h"
#include "home/widgets/player_list_item.h"
#include "home/widgets/player_profile_list_item.h"
#include "player/item_buy/inventory_item_buy_controller.h"
#include "player/item_buy/inventory_item_buy_view.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/item_details/inventory_item_details_view.h"
#include "player/level_up/player_level_up_controller.h"
#include "player/level_up/player_level_up_view.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/activities.h"
#include "store/model/store_actions.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/engine/test_content.h"
#include "support/fixed_texts.h"
#include "support/hostile_gamedata.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/card_progress_trackers.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::Not;

/// Well past the level that opens the limited-time arenas.
constexpr int ARENA_LEVEL = 30;

/// What a caller of the item buy popup hands in and gets back.
struct PurchaseOfShards final : Object {};

// Plays the home screen's widgets and popups through a running game and checks what the player
// would see. A test starts at home, then either taps its way to a popup, opens one directly
// through its controller, or builds a single widget under HomeView and feeds it data, server
// pushes or dispatched actions. Widgets built this way belong to the test: it initializes them
// with home's own dependencies and queues their shutdown in `_shutdowns`, while `Build` notes
// their objects in `_built`. `TearDown` runs the shutdowns first and destroys the objects after,
// before the journey itself ends.
class HomeWidgets : public Journey {
protected:
    /// Home's Battle button, with the sections of the sandbox's home reply.
    void OpenBattleSelection() {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
    }

    /// A widget of the home screen, put on the home screen.
    template <class T>
    Ref<T> Build(std::string_view xml) {
        // The widget is parented to HomeView's transform, so home must be on the screen first:
        // call `StartAtHome` before any `Build`.
        const Ref<SceneObject> root =
            Engine::Testing::Instantiate(xml, View("HomeView")->GetSceneObject()->GetTransform());
        // Noted as soon as it exists, so that `TearDown` destroys the object even if the test
        // stops at a failed assertion further on.
        _built.push_back(root);
        // Inactive objects are searched too, since a template may start with the wanted component
        // switched off.
        return root->GetComponentInChildren<T>(Search::IncludeInactive);
    }

    // Read from the live HomeView at each call, so a widget built after a restart gets the
    // container of the view that stands now.
    Ref<WidgetDependencyContainer> Dependencies() const { return View("HomeView")->WidgetDependencies(); }

    /// The line of the daily activity preview that says what the activity asks.
    static Ref<Label> NameText(const Ref<HomeDailyActivityButton>& button) {
        // Labels are told apart by the name of their scene object, because the button holds
        // several of them. When none matches the result is null, which callers must assert on
        // before they use it.
        for (const auto& label : button->GetSceneObject()->GetComponentsInChildren<Label>()) {
            if (label->GetSceneObject()->Name() == "_nameText") {
                return label;
            }
        }
        return nullptr;
    }

    // The carousel comes back initialized but not yet filled by the test. A filling has a fixed
    // order: `ClearCarousel` drops what is there, `AddCustomItem` or `SetPassportSeason` adds
    // entries, and `AllItemsLoaded` ends it; the tests read `Items()` only after that. The queued
    // shutdown captures the carousel's Ref by value, which keeps the component referenced until
    // `TearDown` clears the list.
    Ref<HomePassportSeasonWidget> BuildCarousel() {
        const auto carousel = Build<HomePassportSeasonWidget>("<HomePassportSeasonWidget/>");
        carousel->Initialize(Dependencies(), nullptr);
        _shutdowns.push_back([carousel] { carousel->Shutdown(); });
        return carousel;
    }

    // The order matters: widgets shut down while their objects still exist, the objects are
    // destroyed next, and only then does the base class end the journey whose dispatcher and views
    // the widgets were given.
    void TearDown() override {
        for (const auto& shutdown : _shutdowns) {
            shutdown();
        }
        for (const auto& built : _built) {
            // The Weak is empty when the object has already gone, for instance together with the
            // home view that was its parent; such an object must not be destroyed twice.
            if (built) {
                built->Destroy();
            }
        }
        // Clearing the closures also lets go of the Refs that they captured.
        _shutdowns.clear();
        _built.clear();
        Journey::TearDown();
    }

    /// Plays that many seconds, ticking the carousel each frame as the home screen does.
    void Turn(const Ref<HomePassportSeasonWidget>& carousel, float seconds) {
        // The count of frames is rounded up: the loop goes on while the time played is below
        // `seconds`, so a span shorter than one frame still plays one, and 0 plays none. The test
        // made this carousel itself, so its tick is called here, ahead of the frame's step.
        for (float played = 0; played < seconds; played += FRAME_S) {
            carousel->TickUpdate();
            Step();
        }
    }

    // An entry that is valid as it stands: it has a picture and leads to the store, which needs no
    // sublocation. Tests that want a faulty entry take this one and overwrite or clear a single
    // field, so that the field under test is the one difference. A higher priority comes earlier
    // in the carousel, and `expiry` is in unix seconds, with 0 long past.
    static Serverproto::CarouselCustomItem Custom(const std::string& name, int32_t priority,
                                                  uint64_t expiry) {
        Serverproto::CarouselCustomItem item;
        item.set_name_key(name);
        item.set_image_path("ui_battle_modes/arena");
        item.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::Store));
        item.set_priority(priority);
        item.set_expiry(expiry);
        return item;
    }

    // Taken from the synced clock, as the carousel's entries carry absolute times. An hour is far
    // more than the seconds that a test plays, so an entry with this expiry outlives its test.
    static uint64_t InOneHourS() {
        return static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds()) + 3600;
    }

    // Run in the order in which the widgets were added. Each closure holds a Ref to its widget.
    std::vector<std::function<void()>> _shutdowns;
    // Weak, so that this list keeps no object alive that the game itself has destroyed.
    std::vector<Weak<SceneObject>> _built;
};

/// The mode popup stays open while the sample arena opens with its group, ten minutes after the schedule was
/// made, and while it closes a day later: its marker follows.
TEST_F(HomeWidgets, TheModePopupMarksAnArenaThatOpensOrClosesWhileItShows) {
    // The level is set before the game starts, so that the session begins with the arena already
    // unlocked and the marker depends on the schedule alone.
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    OpenBattleSelection();
    Settle();
    // Asserted rather than expected: if the marker showed already, its showing after the skip
    // would prove nothing.
    ASSERT_FALSE(IsShowing("HomeBattleSelectionView.LimitedTimeArenaActiveContainer"));
    // A minute past the opening, so that the check does not hang on the exact second.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    // One frame is enough: the open popup must notice the new time in its own update, with no
    // reply from the server and no reopening.
    Step();
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.LimitedTimeArenaActiveContainer"));
    EXPECT_EQ(Text("HomeBattleSelectionView.LimitedTimeArenaActiveLabel"), Localize("LTA_EVENT_ACTIVE"));
    // The clock already stands a minute past the opening, so adding the arena's whole run lands
    // past its close and not right on it.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::ARENA_CLOSES_AFTER_S)));
    Step();
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.LimitedTimeArenaActiveContainer"));
    // The popup itself must still be there, or the marker would be gone merely because its view
    // is.
    EXPECT_TRUE(View("HomeBattleSelectionView"));
}

// Two sittings in one test. The first plays at the starting level, where the arena is locked, and
// leaves through the campaign button; the second quits, raises the level and starts again, since
// the popup's open state needs a player who is past the lock.
TEST_F(HomeWidgets, TheModePopupShowsItsLocksBonusLootAndTheArenasRewards) {
    StartAtHome();
    OpenBattleSelection();
    Wait(0.5f);
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
    EXPECT_EQ(Text("HomeBattleSelectionView.GrandBonusLootLabel"), "Bonus Loot!");
    // The arena opens at level 7, and no limited-time arena runs. Its lock shows alone: none of the rewards
    // that the arena shows off once open.
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.PvpButton/PvpLock"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.LimitedTimeArenaActiveContainer"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[0]"));

    // A locked arena has no press feedback, and its tap goes nowhere.
    EXPECT_FALSE(View<HomeBattleSelectionView>()->Fields().PvpButtonUiInputSquish->IsEnabled());
    // The popup must survive this tap, as a tap that led somewhere would have closed it.
    Tap("HomeBattleSelectionView.PvpButton");
    EXPECT_TRUE(View("HomeBattleSelectionView"));

    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();

    // Once open, the arena's emblems stand clear of its picture, at every shape of the screen.
    Quit();
    // Set between `Quit` and `StartAtHome`, so that the new session loads the raised level.
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    OpenBattleSelection();
    AtEveryShape([&](const std::string& shape) {
        Wait(0.5f);
        Screenshot("home_battle_selection_" + shape);
        // Looks the object up and measures it at each call. Bounds kept from one shape would be
        // stale in the next, as the layout moves with the screen.
        const auto bounds = [this](std::string_view path) {
            return Cast<RectTransform>(Find(path)->GetTransform())->ScreenBounds();
        };
        // Two emblems against two covered parts make four pairs at each shape; the message names
        // the shape and the pair that collide.
        for (const char* slot : {"PvpModeShowcaseItems[0]", "PvpModeShowcaseItems[1]"}) {
            const Rect emblem = bounds(std::string("HomeBattleSelectionView.") + slot);
            for (const char* covered : {"PvpPanelView", "PvpButton/Swords"}) {
                EXPECT_FALSE(emblem.Overlaps(bounds(std::string("HomeBattleSelectionView.") + covered)))
                    << shape << ": " << slot << " over " << covered;
            }
        }
    });
    Wait(0.5f);
    // The arena's profile shows off two rewards; the other slots are hidden and the row is two slots wide.
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.PvpButton/PvpLock"));
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[0]"));
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[1]"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[2]"));
    // Fields belong to the view, so this reference holds only while the popup stays open.
    const auto& fields = View<HomeBattleSelectionView>()->Fields();
    // The row is exactly as wide as its visible slots, with nothing added between them: slots 100
    // wide give a row of 200. A hidden third slot that still took up room would make it 300.
    EXPECT_FLOAT_EQ(fields.PvpModeShowcaseItemsNode->Size().x, 2 * fields.PvpModeShowcaseItemSize->Size().x);
}

// Works on the preview that home built for itself, not on one made by the test, so it covers the
// whole path from the server's push through the player's stored activity to the widget.
TEST_F(HomeWidgets, APushedActivityMovesHomesPreview) {
    StartAtHome();
    const auto preview =
        View("HomeView")->GetSceneObject()->GetComponentInChildren<HomeDailyActivityButton>();
    ASSERT_TRUE(preview && preview->PlayerActivity());
    // A copy: the original is the record that the preview is showing, and changing it in place
    // would move the count without any push.
    serverproto::PlayerActivity pushed = *preview->PlayerActivity();
    // Leaves room for one more step that does not finish the task. With 3 of 5 the push makes 4;
    // with 4 of 5 it would complete the task and the preview would show a claim instead.
    ASSERT_LT(pushed.current_value() + 1, pushed.required_value());
    pushed.set_current_value(pushed.current_value() + 1);
    const std::string expected = fmt::format("{} / {}", pushed.current_value(), pushed.required_value());
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, pushed);
    Settle();
    EXPECT_EQ(Text("HomeView.HomeDailyActivityButton._progressText"), expected);
    const auto fill = preview->GetSceneObject()->GetComponentInChildren<SlicedFilledImage>()->FillAmount();
    // Both values are cast before dividing, as an integer division would give 0 for every
    // unfinished task. A push to 4 of 5 must fill 0.8 of the bar.
    EXPECT_FLOAT_EQ(fill,
                    static_cast<float>(pushed.current_value()) / static_cast<float>(pushed.required_value()));
}

TEST_F(HomeWidgets, HomeAndItsWidgetsFitWideAndSquareScreens) {
    StartAtHome();
    // Lets the layout settle for half a second at each shape before the picture is taken. The
    // lambda expects nothing itself; it leaves one screenshot for each shape, named after it.
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(0.5f);
            Screenshot("home_" + shape);
        },
        900);
}

TEST_F(HomeWidgets, TheModePopupAndTheWidgetsFitWideAndSquareScreens) {
    StartAtHome();
    OpenBattleSelection();
    const auto carousel = BuildCarousel();
    // Starts from no entries, so that the pictures show the two added below and not what the
    // carousel may have been given on its own.
    carousel->ClearCarousel();
    carousel->AddCustomItem(Custom("CAROUSEL_NEW_HEROES", 1, InOneHourS()));
    carousel->AddCustomItem(Custom("CAROUSEL_SPELL_SALE", 0, InOneHourS()));
    carousel->AllItemsLoaded();
    const auto button = Build<HomeDailyActivityButton>("<HomeDailyActivityButton/>");
    button->Initialize(Dependencies());
    _shutdowns.push_back([button] { button->Shutdown(); });
    // The player's stored record is handed over as it is, so the button shows the same data as it
    // would on home.
    button->SetData(Get<PlayerDomainController>()->GetActivity(9003));
    Turn(carousel, 1.0f);
    AtEveryShape(
        [&](const std::string& shape) {
            // `Turn` and not `Wait`, because the carousel moves only when it is ticked and this
            // one is ticked by the test.
            Turn(carousel, 0.2f);
            Screenshot("home_battle_selection_" + shape);
            // The popup's cards stay on the screen whatever its shape.
            for (const auto& card : View<HomeBattleSelectionView>()->Fields().Cards) {
                const Rect bounds = card->ScreenBounds();
                EXPECT_GE(bounds.x, 0) << shape;
                // One pixel of slack on the right, where a position and a width that were each
                // rounded may add up to just past the edge.
                EXPECT_LE(bounds.x + bounds.width, Screen::Size().x + 1) << shape;
            }
        },
        900);
}

TEST_F(HomeWidgets, ABattleSelectReplyWhileOpenMovesTheBonusLootMarker) {
    StartAtHome();
    // Opens the popup through its controller with an empty context instead of tapping Battle, so
    // that no home reply has set the marker before the test sends its own.
    OpenPopup<HomeBattleSelectionController>(New<HomeBattleSelectionController::Context>());
    WaitForView("HomeBattleSelectionView");
    // Before any home reply there is no marker.
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));

    const auto home = NewMessage<Serverproto::HomeBattleSelectResponse>();
    // The marker on the grand card follows the mode ids listed here; 10001 is the one that lights
    // it.
    home->add_bonus_loot_game_mode_ids(10001);
    // Dispatched straight to the client as a reply that has arrived, with no request to the
    // server, so the test decides what it holds and when it comes.
    Dispatch(DHomeBattleSelectResponse{home});
    Settle();
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));

    // A reply replaces the earlier one as a whole and is not added to it: one that lists no mode
    // takes the marker away.
    Dispatch(DHomeBattleSelectResponse{NewMessage<Serverproto::HomeBattleSelectResponse>()});
    Settle();
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
}

TEST_F(HomeWidgets, TheModePopupOpenedWithoutAContextShowsItsCardsAndLeadsToTheCampaigns) {
    // The arena's banner shows on its open card.
    SetLevel(30);
    StartAtHome();
    // No context at all, unlike the test above which passes an empty one. The controller must cope
    // with its absence both when it opens and when the reply below arrives.
    OpenPopup<HomeBattleSelectionController>();
    WaitForView("HomeBattleSelectionView");
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
    // The arena's banner is set up with both of its ribbons hidden, and ticks along with the popup.
    EXPECT_TRUE(View<HomeBattleSelectionView>()->Fields().LtaBanner->GetSceneObject()->IsActiveInHierarchy());
    // The two ribbons are checked apart from the banner: the banner's object is active while each
    // ribbon's root is hidden.
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.LtaBanner._labelBanner.Root"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.LtaBanner._timerBanner.Root"));
    // A second of play makes the popup update many times, so a banner that could not be ticked in
    // this state would fail here.
    Wait(1);
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[0]"));

    // The popup listens for replies even when it was opened without a context, so the marker
    // appears late but does appear.
    const auto home = NewMessage<Serverproto::HomeBattleSelectResponse>();
    home->add_bonus_loot_game_mode_ids(10001);
    Dispatch(DHomeBattleSelectResponse{home});
    Settle();
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
}

TEST_F(HomeWidgets, AnArenaPlayerSeesTheArenaOpenAndTheFriendlyCardLocked) {
    // Level 7 is the very first at which the arena is open, which makes this the boundary case: a
    // lock that asked for more than 7 instead of at least 7 would still show here, yet pass at
    // level 30.
    SetLevel(7);
    StartAtHome();
    OpenBattleSelection();
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.PvpButton/PvpLock"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.SocialPvpLockObject"));
    // The press feedback goes with the lock: it is off while the arena is locked and on once the
    // lock has gone.
    EXPECT_TRUE(View<HomeBattleSelectionView>()->Fields().PvpButtonUiInputSquish->IsEnabled());
}

TEST_F(HomeWidgets, WhenEveryCarouselEntryHasExpiredThePlaceholderShows) {
    StartAtHome();
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    // 0 has always passed; the other ends while the carousel turns.
    carousel->AddCustomItem(Custom("CAROUSEL_GEM_FESTIVAL", 3, 0));
    // Two seconds ahead, so this entry is still good when it is added and runs out during the 15
    // seconds played below. The pair covers an entry that was spent from the start and one that
    // expires on show.
    const uint64_t soon = static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds()) + 2;
    carousel->AddCustomItem(Custom("CAROUSEL_ARENA_WEEK", 1, soon));
    carousel->AllItemsLoaded();
    // Expired entries are still taken in when the carousel fills. They leave later, when the
    // turning reaches them, so both count here.
    EXPECT_EQ(carousel->Items().size(), 2u);

    // Long enough for the second entry to expire and for the carousel to come round to both and
    // drop them.
    Turn(carousel, 15.0f);
    EXPECT_TRUE(carousel->Items().empty());
    // With nothing left the index must return to 0; a leftover index would point past the end of
    // the empty list.
    EXPECT_EQ(HomePassportSeasonWidget::CarouselIndex(), 0);
    EXPECT_TRUE(carousel->IsShowingPlaceholder());
    // `CurrentItem` still answers when `Items()` is empty: the placeholder stands in as the
    // current item without being one of the entries.
    EXPECT_EQ(carousel->CurrentItem()->ItemType, HomePassportSeasonWidget::CarouselType::PassholderPreview);
    // It stays there, frame after frame.
    Turn(carousel, 12.0f);
    EXPECT_TRUE(carousel->IsShowingPlaceholder());
}

// A custom entry whose tap would lead nowhere (a place that no screen answers, one without the id that it
// needs, or one whose id names a spell that the game data lacks) is skipped, as an offer that the store does
// not hold is.
TEST_F(HomeWidgets, TheCarouselSkipsAnEntryThatLeadsNowhere) {
    StartAtHome();
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    // The one entry that leads somewhere. The faulty ones get priorities 9, 1 and 2, so they would
    // stand both before and after it if they were kept.
    carousel->AddCustomItem(Custom("CAROUSEL_NEW_HEROES", 5, InOneHourS()));
    Serverproto::CarouselCustomItem nowhere = Custom("CAROUSEL_GEM_FESTIVAL", 9, InOneHourS());
    nowhere.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::ThaumarTome));
    carousel->AddCustomItem(nowhere);
    // UnitDetails is a place that a screen does answer, but it needs a unit's id and this entry
    // gives no sublocation.
    Serverproto::CarouselCustomItem noUnit = Custom("CAROUSEL_SPELL_SALE", 1, InOneHourS());
    noUnit.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::UnitDetails));
    carousel->AddCustomItem(noUnit);
    Serverproto::CarouselCustomItem noSpell = Custom("CAROUSEL_SPELL_SALE", 2, InOneHourS());
    noSpell.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::SpellUpgrade));
    // Well formed as an id, but the game data holds no such spell, so a check that merely looked
    // for a number would let it through.
    noSpell.set_deep_link_sublocation("987654");
    carousel->AddCustomItem(noSpell);
    carousel->AllItemsLoaded();
    // Checked before any turn: faulty entries are left out while the carousel fills, unlike
    // expired ones, which stay until they are reached. The assertion also guards the index used
    // below.
    ASSERT_EQ(carousel->Items().size(), 1u);
    EXPECT_EQ(carousel->Items()[0]->Name, "New Heroes Arrive");
}

// A custom entry with neither a name nor a picture would be a blank page; one that has its picture shows it
// without a name.
TEST_F(HomeWidgets, TheCarouselSkipsAnEntryWithNeitherANameNorAPicture) {
    StartAtHome();
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    // The empty name alone is not enough, since `Custom` fills in a picture; that is cleared next
    // to make the entry truly blank.
    Serverproto::CarouselCustomItem blank = Custom("", 9, InOneHourS());
    blank.clear_image_path();
    carousel->AddCustomItem(blank);
    carousel->AddCustomItem(Custom("", 5, InOneHourS()));
    carousel->AllItemsLoaded();
    // Of the two nameless entries the one with priority 9 is gone and the one with 5 remains, so
    // what decides is the picture and not the name.
    ASSERT_EQ(carousel->Items().size(), 1u);
    EXPECT_EQ(carousel->Items()[0]->ImagePath, "ui_battle_modes/arena");
    EXPECT_EQ(carousel->Items()[0]->Name, "");
}

// The arena's stamina on the top bar opens its details where its link leads somewhere, and otherwise the
// shipment that sells it: a link to a unit that the game data does not hold is no link.
TEST_F(HomeWidgets, TheTopBarsStaminaOpensItsDetailsOnlyWhereItsLinkLeads) {
    constexpr uint64_t LTA_STAMINA = 22;
    SetLevel(20);
    StartAtHome();
    // Unit 1001 is in the sample data and 987654 is not. The links differ in nothing else, so the
    // outcome depends on whether the id can be found.
    for (const auto& [sub, details] : {std::pair{"1001", true}, {"987654", false}}) {
        SCOPED_TRACE(sub);
        // Swaps the game data of the running session, changing just this item's link. The JSON is
        // put together around `sub`, which gives a sublocation of "1001" in the first round and
        // "987654" in the second.
        Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
            "{inventory_item: [{id: " + std::to_string(LTA_STAMINA) +
            R"(, deep_link_location: "UnitDetails", deep_link_sublocation: ")" + sub + R"("}]})"));
        // The action that the top bar sends for its stamina, dispatched directly so that the test
        // does not depend on the bar showing that item.
        Dispatch(DHudItemComponentAction{LTA_STAMINA, Gamedata::InventoryItemType::LimitedTimeArenaStamina});
        Settle();
        // The two expectations are opposites: with a working link the details show and the store
        // stays shut, without one it is the other way round. Opening both, or neither, fails.
        EXPECT_EQ(IsShowing("InventoryItemDetailsView"), details);
        EXPECT_EQ(IsIn<StoreGameState>(), !details);
        // Each outcome needs its own way back, since the details are a popup over home and the
        // store is a state of its own. The next round must begin at home.
        if (details) {
            PressBack();
            WaitUntilGone("InventoryItemDetailsView");
        } else {
            Tap("HudView.HomeButton");
            WaitForView("HomeView");
        }
        Settle();
    }
}

TEST_F(HomeWidgets, TheCarouselTurnsAwayFromAnExpiredEntryAndDropsIt) {
    StartAtHome();
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    // Added in the order 5, 9, -1 and expected as 9, 5, -1, so the checks on the first and third
    // entries also prove that the filling sorts by priority and accepts a negative one.
    carousel->AddCustomItem(Custom("CAROUSEL_NEW_HEROES", 5, InOneHourS()));
    carousel->AddCustomItem(Custom("CAROUSEL_GEM_FESTIVAL", 9, 0));
    carousel->AddCustomItem(Custom("CAROUSEL_SPELL_SALE", -1, InOneHourS()));
    carousel->AllItemsLoaded();
    ASSERT_EQ(carousel->Items().size(), 3u);
    EXPECT_EQ(carousel->Items()[0]->Name, "Gem Festival");
    EXPECT_EQ(carousel->Items()[2]->Name, "Spell Sale");

    // The carousel starts on the spent entry and moves on from it without waiting out its usual
    // time.
    Turn(carousel, 2.0f);
    Screenshot("home_carousel_entry");
    EXPECT_EQ(carousel->CurrentItem()->Name, "New Heroes Arrive");
    // Turning away does not remove the entry yet. It is dropped when the carousel next arrives at
    // it.
    EXPECT_EQ(carousel->Items().size(), 3u);
    // A drag of 260 to the left is long enough to turn to the next entry, even though no swipe was
    // recognized.
    carousel->DragEnded(DragHandler::Swipe::None, {-260, 0});
    Turn(carousel, 2.0f);
    EXPECT_EQ(carousel->CurrentItem()->Name, "Spell Sale");
    // Reached again by the turn, the spent offer goes.
    Turn(carousel, 12.0f);
    // From Spell Sale, the last of three, the turn wraps round to the expired first entry, removes
    // it and goes on to New Heroes Arrive, which leaves two.
    EXPECT_EQ(carousel->Items().size(), 2u);
    EXPECT_EQ(carousel->CurrentItem()->Name, "New Heroes Arrive");
}

// The carousel's entries share one picture: an entry without a picture of its own shows none, where it went
// on showing the picture of the entry before it.
TEST_F(HomeWidgets, ACarouselEntryWithoutAPictureShowsNoneOfTheEntryBefore) {
    StartAtHome();
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    carousel->AddCustomItem(Custom("CAROUSEL_NEW_HEROES", 5, InOneHourS()));
    Serverproto::CarouselCustomItem bare = Custom("CAROUSEL_SPELL_SALE", 1, InOneHourS());
    bare.clear_image_path();
    carousel->AddCustomItem(bare);
    carousel->AllItemsLoaded();
    // Fetched once and kept for the whole test: since the entries share this one component, what
    // it shows after a turn is what the player sees for the new entry.
    const auto picture = carousel->GetTransform()
                             ->FindDescendant("_storeItemShowcaseImage")
                             ->GetSceneObject()
                             ->GetComponent<RawImage>();
    ASSERT_TRUE(picture);
    Turn(carousel, 2.0f);
    ASSERT_EQ(carousel->CurrentItem()->Name, "New Heroes Arrive");
    // The texture is checked along with the alpha, as an opaque image without a texture would not
    // be the entry's picture.
    ASSERT_TRUE(picture->GetTexture());
    EXPECT_GT(picture->GetColor().a, 0.9f);

    carousel->DragEnded(DragHandler::Swipe::None, {-260, 0});
    Turn(carousel, 2.0f);
    ASSERT_EQ(carousel->CurrentItem()->Name, "Spell Sale");
    // The picture is hidden through its alpha, so that is what is measured and not its texture.
    // The small tolerance allows for the end of a fade.
    EXPECT_LT(picture->GetColor().a, 0.05f);

    // With two entries, a second drag to the left wraps round to the first. The picture must come
    // back to full alpha after having been hidden.
    carousel->DragEnded(DragHandler::Swipe::None, {-260, 0});
    Turn(carousel, 2.0f);
    ASSERT_EQ(carousel->CurrentItem()->Name, "New Heroes Arrive");
    EXPECT_GT(picture->GetColor().a, 0.9f);
}

// Each picture is held once while an entry lists it: a turn back to its entry loads it no second time, nor
// does a filling again that lists it still; one that no entry lists any more is let go once the panel has
// turned away from it.
TEST_F(HomeWidgets, TheCarouselHoldsEachPictureOnceWhileAnEntryListsIt) {
    constexpr const char* ARENA = "ui_battle_modes/arena";
    constexpr const char* CAMPAIGNS = "ui_battle_modes/campaigns";
    StartAtHome();
    // Counts the live handles for one asset path. A path that nobody holds has no entry in the
    // map, which reads as 0.
    const auto held = [](const char* picture) {
        const auto counts = AssetHandle::LiveCountsByAsset();
        const auto found = counts.find(picture);
        return found == counts.end() ? 0 : found->second;
    };
    // The counts are compared with these baselines and not with fixed numbers, because other parts
    // of home may hold the same pictures. Both are read before the carousel exists.
    const int arenaBefore = held(ARENA);
    const int campaignsBefore = held(CAMPAIGNS);
    const auto carousel = BuildCarousel();
    // Fills the carousel anew with two entries. `Custom` gives each the arena's picture, so
    // without campaigns both entries list the same one, and with it each has its own.
    const auto fill = [&](bool withCampaigns) {
        carousel->ClearCarousel();
        carousel->AddCustomItem(Custom("CAROUSEL_NEW_HEROES", 5, InOneHourS()));
        Serverproto::CarouselCustomItem other = Custom("CAROUSEL_SPELL_SALE", 1, InOneHourS());
        if (withCampaigns) {
            other.set_image_path(CAMPAIGNS);
        }
        carousel->AddCustomItem(other);
        carousel->AllItemsLoaded();
    };
    fill(true);
    // Four turns over two entries bring each of them back twice. If a turn loaded the picture
    // again without letting go of the first handle, the counts would exceed the baseline by more
    // than one.
    for (int turn = 0; turn < 4; ++turn) {
        carousel->DragEnded(DragHandler::Swipe::None, {-260, 0});
        Turn(carousel, 2.0f);
    }
    EXPECT_EQ(held(ARENA), arenaBefore + 1);
    EXPECT_EQ(held(CAMPAIGNS), campaignsBefore + 1);

    // The campaigns' picture is no longer listed, while the arena's is now listed twice. It must
    // still be held just once.
    fill(false);
    Turn(carousel, 2.0f);
    EXPECT_EQ(held(ARENA), arenaBefore + 1) << "a filling again takes up the picture it holds";
    // One full round, so that the panel has turned away from whatever it was showing when the list
    // changed; a picture still on show may not be released before that.
    for (int turn = 0; turn < 2; ++turn) {
        carousel->DragEnded(DragHandler::Swipe::None, {-260, 0});
        Turn(carousel, 2.0f);
    }
    EXPECT_EQ(held(ARENA), arenaBefore + 1);
    EXPECT_EQ(held(CAMPAIGNS), campaignsBefore) << "a picture that no entry lists goes";
}

// A season whose pass is still locked shows the lock over its own picture, with its name under it.
TEST_F(HomeWidgets, ALockedSeasonShowsItsLockOverItsNameAndPicture) {
    StartAtHome();
    const auto* season = Get<PassportSeasonUtility>()->GetCurrentActivePassportSeason();
    // The raw pointer is null when no season is active, and the locked state can then not be
    // tested.
    ASSERT_NE(season, nullptr);
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    // The second argument marks the pass as locked.
    carousel->SetPassportSeason(season, true);
    carousel->AllItemsLoaded();
    Turn(carousel, 1.0f);
    const auto part = [&](std::string_view name) {
        // Looks a part up by its name at each call. There is no null check, so a name that the
        // template lacks stops the test here.
        return carousel->GetTransform()->FindDescendant(name)->GetSceneObject();
    };
    EXPECT_TRUE(part("_lockedPanel")->IsActiveInHierarchy());
    EXPECT_FALSE(part("_unlockedPanel")->IsActiveInHierarchy());
    const auto name = part("_passportNameLabel");
    EXPECT_TRUE(name->IsActiveInHierarchy());
    EXPECT_EQ(name->GetComponent<Label>()->Text(), carousel->CurrentItem()->Name);
    // Keeps the comparison before it from passing on two empty names.
    EXPECT_FALSE(carousel->CurrentItem()->Name.empty());
    const auto picture = part("_passportHomeShowcaseImage");
    EXPECT_TRUE(picture->IsActiveInHierarchy());
    const Ref<Texture> texture = picture->GetComponent<RawImage>()->GetTexture();
    ASSERT_TRUE(texture);
    // The texture's own name tells the season's picture apart from a default one, which would
    // satisfy a plain check for a texture.
    EXPECT_EQ(texture->Name(), "tides_preview") << "the season's own picture";
    EXPECT_GT(picture->GetComponent<RawImage>()->GetColor().a, 0.9f);
}

TEST_F(HomeWidgets, ATapOnACarouselEntryFollowsItsLink) {
    StartAtHome();
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    carousel->AddCustomItem(Custom("CAROUSEL_SPELL_SALE", 0, InOneHourS()));
    carousel->AllItemsLoaded();
    // Plays on until the entry has settled, so that the tap below does not fall into a transition.
    Turn(carousel, 1.5f);
    // Collects the two kinds of action that a tap could send; neither needs to have any effect for
    // the test to see it.
    const auto links = New<ActionLog<DDeepLinkAction, DStoreItemAction>>();
    Get<DispatchSystem>()->Register(links.Get());
    // A custom entry sells nothing: its buy tap does nothing.
    carousel->BuyClicked();
    EXPECT_TRUE(links->All<DStoreItemAction>().empty());

    // Taps the button component itself, so the press goes the way of the player's and not through
    // a direct call as the buy tap above does.
    Tap(carousel->GetTransform()->FindDescendant("_button")->GetSceneObject()->GetComponent<Button>());
    const auto followed = links->All<DDeepLinkAction>();
    ASSERT_EQ(followed.size(), 1u);
    EXPECT_EQ(followed[0].Location, Gamedata::DeepLinkLocation::Store);
    // The link asks for a message if its target is locked, so that the player's tap is answered in
    // that case too.
    EXPECT_TRUE(followed[0].ShowLockedMessage);
    // The dispatcher was given the log through `Get()`, so it is taken off the list before the
    // last Ref goes at the end of the test.
    Get<DispatchSystem>()->Unregister(links.Get());
}

TEST_F(HomeWidgets, OnlyALongDragOrASwipeTurnsTheCarousel) {
    StartAtHome();
    const auto carousel = BuildCarousel();
    carousel->ClearCarousel();
    // Three live entries of equal priority. With three, a step back and a step forward end on
    // different entries, which two could not show.
    for (const char* name : {"CAROUSEL_GEM_FESTIVAL", "CAROUSEL_ARENA_WEEK", "CAROUSEL_SPELL_SALE"}) {
        carousel->AddCustomItem(Custom(name, 0, InOneHourS()));
    }
    carousel->AllItemsLoaded();
    Turn(carousel, 2.0f);
    // The index is static, shared by carousels and not held by this one, so the test takes it as
    // it finds it and does not assume 0.
    const int start = HomePassportSeasonWidget::CarouselIndex();

    // `Step` is the expected move of the index: 1 for the next entry, -1 for the one before and 0
    // for a drag that turns nothing.
    struct Case {
        DragHandler::Swipe Swipe;
        float DragX;
        int Step;
    };
    // Distance counts first: 200 to the left is too short without a swipe, while 260 turns in
    // either direction, even when the swipe seen was vertical. A horizontal swipe turns at any of
    // the lengths tried, down to 10, and the sign of the drag gives the direction. The steps 0, 1,
    // -1, -1 and 1 add up to 0, which the last check of the test relies on.
    for (const Case& drag :
         {Case{DragHandler::Swipe::None, -200, 0}, Case{DragHandler::Swipe::YSwipe, -260, 1},
          Case{DragHandler::Swipe::None, 260, -1}, Case{DragHandler::Swipe::XSwipe, 40, -1},
          Case{DragHandler::Swipe::XSwipe, -10, 1}}) {
        const int before = HomePassportSeasonWidget::CarouselIndex();
        carousel->DragEnded(drag.Swipe, {drag.DragX, 0});
        // Adding 3 keeps the sum from going negative before the remainder is taken: from index 0 a
        // step of -1 gives 2 % 3 = 2, where -1 % 3 would be -1 in C++.
        EXPECT_EQ(HomePassportSeasonWidget::CarouselIndex(), (before + drag.Step + 3) % 3) << drag.DragX;
        if (drag.Step != 0) {
            // A drag during the fade is ignored.
            carousel->DragEnded(DragHandler::Swipe::XSwipe, {-400, 0});
            EXPECT_EQ(HomePassportSeasonWidget::CarouselIndex(), (before + drag.Step + 3) % 3);
        }
        // Long enough for the fade to finish, so that the next drag is heard, and short enough
        // that the carousel does not move on by itself; a turn of its own would upset the final
        // comparison with `start`.
        Turn(carousel, 1.5f);
    }
    EXPECT_EQ(HomePassportSeasonWidget::CarouselIndex(), start);
}

TEST_F(HomeWidgets, APushedActivityMovesTheDailyPreviewsCountAndBar) {
    StartAtHome();
    const auto button = Build<HomeDailyActivityButton>("<HomeDailyActivityButton/>");
    button->Initialize(Dependencies());
    _shutdowns.push_back([button] { button->Shutdown(); });
    // Gathers the texts of the active labels, so the test can look for a count without knowing
    // which label shows it.
    const auto labels = [button] {
        std::vector<std::string> texts;
        for (const auto& label : button->GetSceneObject()->GetComponentsInChildren<Label>()) {
            texts.push_back(label->Text());
        }
        return texts;
    };
    const auto fill = [button] {
        return button->GetSceneObject()->GetComponentInChildren<SlicedFilledImage>()->FillAmount();
    };
    // The last of the day's tasks, which a day starts at nothing done, is a step short of done.
    serverproto::PlayerActivity shortOfDone = *Get<PlayerDomainController>()->GetActivity(9003);
    // 4 of the 5 required, which gives the bar's 0.8 below.
    shortOfDone.set_current_value(4);
    // Pushed before `SetData`, so that the stored record already stands at 4 when the button
    // receives it.
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, shortOfDone);
    Settle();
    button->SetData(Get<PlayerDomainController>()->GetActivity(9003));
    Settle();
    EXPECT_THAT(labels(), Contains("4 / 5"));
    EXPECT_FLOAT_EQ(fill(), 0.8f);
    // Go and Claim exclude each other. An unfinished task offers the way to its battles, a
    // finished one its reward, and both buttons are checked at each stage.
    EXPECT_TRUE(button->GoButtonRectTransform()->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(button->ClaimButtonRectTransform()->GetSceneObject()->IsActiveSelf());

    // Copied afresh from the store, so the push differs from the current record in its value
    // alone.
    serverproto::PlayerActivity done = *Get<PlayerDomainController>()->GetActivity(9003);
    done.set_current_value(5);
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, done);
    Settle();
    EXPECT_THAT(labels(), Contains("5 / 5"));
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    // The button was not given data again after the push: it follows the change on its own while
    // it is initialized.
    EXPECT_TRUE(button->ClaimButtonRectTransform()->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(button->GoButtonRectTransform()->GetSceneObject()->IsActiveSelf());
    // The preview shows the record that the push put in, not the one it was given.
    EXPECT_EQ(button->PlayerActivity(), Get<PlayerDomainController>()->GetActivity(9003));

    // A task whose place leads nowhere offers no Go that would do nothing.
    serverproto::PlayerActivity nowhere = shortOfDone;
    // Built from the unfinished record, because a finished one would hide Go whatever its link
    // was. Only the place is changed.
    nowhere.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::ThaumarTome));
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, nowhere);
    Settle();
    EXPECT_FALSE(button->GoButtonRectTransform()->GetSceneObject()->IsActiveSelf());
    // Nor does one whose place names a campaign that the game data lacks.
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, shortOfDone);
    Settle();
    // Go has to be back before the next case. Otherwise it could still be hidden from the push
    // before and the last check would pass without testing anything.
    ASSERT_TRUE(button->GoButtonRectTransform()->GetSceneObject()->IsActiveSelf());
    serverproto::PlayerActivity noCampaign = shortOfDone;
    noCampaign.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::Campaign));
    // The campaign's id comes before the colon. The sublocation has the expected form, so it is
    // the lookup of the campaign that fails and not the reading of the text.
    noCampaign.set_deep_link_sublocation("987654:0");
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, noCampaign);
    Settle();
    EXPECT_FALSE(button->GoButtonRectTransform()->GetSceneObject()->IsActiveSelf());
}

// The preview's line at four lengths: one that fits its window stands still at its full size; one that
// fits once shrunk stands still, smaller; one that takes the second line of its room stands still too; one
// that even two lines at its smallest size cannot hold, as a text that a server sends, rests at its start,
// scrolls left by exactly what it takes past its window, rests at its end, and starts again from the left.
// The template keeps the timings' defaults: 2.5 s of rest at each end and 7 s of scroll.
TEST_F(HomeWidgets, ThePreviewsLineFitsShrinksOrScrollsByWhatItTakesPastItsWindow) {
    constexpr float REST_S = 2.5f;
    constexpr float SCROLL_S = 7.0f;
    // Checks are made this far before or after a change of phase, so that frame times cannot tip
    // them to the wrong side.
    constexpr float MARGIN_S = 0.3f;
    StartAtHome();
    const auto button = Build<HomeDailyActivityButton>("<HomeDailyActivityButton/>");
    button->Initialize(Dependencies());
    _shutdowns.push_back([button] { button->Shutdown(); });
    const Ref<Label> line = NameText(button);
    ASSERT_TRUE(line);
    const Ref<RectTransform> rect = line->GetRectTransform();
    // The window is the parent of the line's rect. The line moves inside it, so its own width
    // cannot serve as the measure.
    const float window = rect->ParentRect()->Width();
    // The horizontal offset tells where the line stands: 0 is its start, and values below 0 mean
    // that it has moved left.
    const auto at = [&] { return rect->AnchoredPosition().x; };
    struct Length {
        std::string_view key;
        bool shrinks;
        bool scrolls;
    };
    // The first text fits at full size, the second once shrunk, the third also takes a second
    // line, and the fourth is too long for all of that. `shrinks` is true for the last as well,
    // because the text is made smaller before it is allowed to scroll.
    for (const Length& each : {Length{"DAILY_ACTIVITY_WIN_BATTLES_DESC", false, false},
                               Length{"DAILY_ACTIVITY_PVP_STARS_DESC", true, false},
                               Length{"DAILY_ACTIVITY_SPEND_ENERGY_DESC", true, false},
                               Length{"SOCIAL_PVP_MODE_INFO", true, true}}) {
        SCOPED_TRACE(each.key);
        const auto activity = NewMessage<Serverproto::PlayerActivity>();
        // Every case uses the same definition and count. The description alone changes, so the
        // text is the one thing that affects the layout.
        activity->set_definition_id(Sandbox::WIN_BATTLES_TASK_ID);
        activity->set_description(std::string(each.key));
        activity->set_required_value(3);
        // The same button is used for all four lengths, so each new text must also bring the line
        // back to its start, whatever the one before had been doing.
        button->SetData(activity);
        EXPECT_EQ(line->Text(), Localize(each.key));
        EXPECT_EQ(at(), 0.0f);
        EXPECT_EQ(line->CurrentLayout().FittedSize() < line->FontSize(), each.shrinks);
        // Holds for the scrolling line too: its rect grows to hold the text, and it is the window
        // that is too small.
        EXPECT_FALSE(line->CurrentLayout().IsOverflowing());
        if (!each.scrolls) {
            EXPECT_FLOAT_EQ(rect->Width(), window);
            // 2.5 + 7 + 0.3 = 9.8 s, by which time a line that scrolled would be standing at its
            // far end. Still being at 0 shows that it never set off.
            Wait(REST_S + SCROLL_S + MARGIN_S);
            EXPECT_EQ(at(), 0.0f);
            continue;
        }
        // The offset at which the line's end meets the window's end. A line of 420 in a window of
        // 300 gives -120; it is negative because the line moves left.
        const float overflow = window - rect->Width();
        ASSERT_LT(overflow, 0.0f);
        // 2.2 s after the text was set, 0.3 s before the first rest ends.
        Wait(REST_S - MARGIN_S);
        EXPECT_EQ(at(), 0.0f) << "rests at its start";
        // Now 6.0 s in: the scroll began at 2.5 s and is half done, so the offset must lie
        // strictly between both ends.
        Wait(MARGIN_S + SCROLL_S / 2);
        EXPECT_LT(at(), 0.0f);
        EXPECT_GT(at(), overflow);
        // Now 9.8 s in, 0.3 s after the scroll ended at 9.5 s. The line rests at its end until
        // 12.0 s.
        Wait(SCROLL_S / 2 + MARGIN_S);
        EXPECT_FLOAT_EQ(at(), overflow) << "its end at the window's";
        // Now 12.3 s in. The end rest is over and the line is back at its start at once, without
        // scrolling to the right.
        Wait(REST_S);
        EXPECT_EQ(at(), 0.0f) << "starts again from the left";
        // Adds 1.9 s, which makes 14.2 s. The second rest at the start runs from 12.0 to 14.5 s,
        // so the line must not have moved yet.
        Wait(REST_S - 2 * MARGIN_S);
        EXPECT_EQ(at(), 0.0f) << "after a rest";
        // At 17.7 s the second scroll, from 14.5 to 21.5 s, is under way, which shows that the
        // cycle repeats.
        Wait(SCROLL_S / 2);
        EXPECT_LT(at(), 0.0f);
    }
}

// Every daily activity that home may preview says its line whole in its window in every language, shrunk at
// most to its least size, so that none of the game's own has to scroll: "Spend 5 campaign energy in battles
// across the realm today" once scrolled in English, and so cut at its start or its end wherever it stood.
TEST_F(HomeWidgets, EveryDailyActivityThatHomePreviewsFitsItsLineInEveryLanguage) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    // Matched against the whole key, so a longer key that merely contains this pattern is left
    // out.
    const std::regex daily("DAILY_ACTIVITY_[A-Z_]+_DESC");
    std::vector<std::string> keys;
    // The keys come from the game's own texts and not from a list in this test, so a daily
    // activity that is added later is checked without a change here.
    std::ranges::copy_if(FixedTexts::KeysOf(TAVIOLO_BUILD_DIR), std::back_inserter(keys),
                         [&](const std::string& key) { return std::regex_match(key, daily); });
    // A pattern or a path that found nothing would leave the loops below without work, and the
    // test would pass having checked no text.
    ASSERT_GE(keys.size(), 3u);
    // Walks the enum by number from 0, so it relies on the values being without gaps and on
    // PortugueseBrazilian being the last. A language added after it is not visited until this
    // bound is moved.
    for (int each = 0; each <= static_cast<int>(GameLanguage::PortugueseBrazilian); ++each) {
        const auto language = static_cast<GameLanguage>(each);
        // The game starts in English, so the first texts can be measured without a visit to the
        // settings. Other languages are chosen as a player would choose them.
        if (language != GameLanguage::English) {
            Tap("HudView.SettingsButton");
            WaitForView("SettingsView");
            Tap("SettingsView.LanguageButton");
            WaitForView("LanguageSelectView");
            TapText(GameLanguageUtility::GetLanguageNameText(language));
            WaitForHome();
        }
        ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
        // Looked up again in each round: choosing a language leads back through home, and a button
        // kept from the round before may belong to a view that is gone.
        const auto button = Cast<HomeDailyActivityButton>(Find("HomeView.HomeDailyActivityButton"));
        ASSERT_TRUE(button);
        const Ref<Label> line = NameText(button);
        ASSERT_TRUE(line);
        const Ref<RectTransform> rect = line->GetRectTransform();
        const float window = rect->ParentRect()->Width();
        for (const std::string& key : keys) {
            const auto activity = NewMessage<Serverproto::PlayerActivity>();
            activity->set_definition_id(Sandbox::WIN_BATTLES_TASK_ID);
            activity->set_description(key);
            activity->set_required_value(3);
            button->SetData(activity);
            // A line that would have to scroll is wider than its window, so this width check is
            // what rules scrolling out. The message gives the text and both widths, enough to
            // shorten a translation by.
            EXPECT_LE(rect->Width(), window) << EnumToString(language) << " " << key << ": \"" << line->Text()
                                             << "\" takes " << rect->Width() << " of " << window;
            // The width alone is not enough, as a text can keep to its window and still spill out
            // of its own box.
            EXPECT_FALSE(line->CurrentLayout().IsOverflowing()) << EnumToString(language) << " " << key;
        }
    }
}

TEST_F(HomeWidgets, AShowcaseSlotOpensTheItemsDetails) {
    SetLevel(ARENA_LEVEL);
    StartAtHome();
    OpenBattleSelection();
    Tap("HomeBattleSelectionView.PvpModeShowcaseItems[0]");
    WaitForView("InventoryItemDetailsView");
    Screenshot("home_item_details");
    // The details open over the mode popup and do not replace it, so closing them leaves the
    // player where the tap was made.
    EXPECT_TRUE(View("HomeBattleSelectionView"));
    EXPECT_EQ(Text("InventoryItemDetailsView.ItemNameLabel"), Localize("ITEM_NAME_ARENA_COINS"));
}

TEST_F(HomeWidgets, AnItemWithoutADefinitionClosesItsDetails) {
    StartAtHome();
    // Both errors belong to this path: the lookup reports the missing definition, then the popup
    // reports that it cannot show the item. Each is announced beforehand so that the journey does
    // not count it as a failure.
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: 424242");
    ExpectError("Failed to find item with id 424242 for item details.");
    OpenPopup<InventoryItemDetailsController>(New<InventoryItemDetailsController::Context>(424242, true));
    Settle();
    // The controller closes its own popup when it has nothing to show, so no empty card is left
    // for the player to dismiss.
    EXPECT_FALSE(View("InventoryItemDetailsView"));
}

TEST_F(HomeWidgets, TheLevelUpPopupTellsTheNewEnergyCapAndClosingItClearsTheLevelUp) {
    StartAtHome();
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(2);
    // A reward of 500 of item 1, which gives the card's rewards section something to show; the
    // section is checked further down.
    auto* gold = levelUp->mutable_inventory_delta()->add_items();
    gold->set_id(1);
    gold->set_count(500);
    // Stored before the popup opens, because the controller takes no argument here and reads the
    // pending level-up from the player's data.
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    OpenPopup<PlayerLevelUpController>();
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    Screenshot("player_level_up");
    EXPECT_EQ(Text("PlayerLevelUpView.LevelLabel"), "2");
    // The campaign energy's cap rises from 60 at level 1 to 62 at level 2.
    EXPECT_TRUE(Shows("Campaign energy cap raised to 62 (+2)"));
    // A feature that opens has its line; one without a name has none.
    using Feature = Gamedata::LockableFeature;
    using Line = std::pair<PlayerLevelUpView::LevelUpRewardType, std::string>;
    // Asks for the lines of the step from level 1 to level 2, new level first, so the result can
    // be compared without reading labels from the card.
    const auto lines =
        View<PlayerLevelUpView>()->BuildFeatureLines(2, 1, {Feature::Store, Feature::BonusLootUI});
    EXPECT_THAT(lines,
                Contains(Line{PlayerLevelUpView::LevelUpRewardType::Unlock, Localize("LOCK_NAME_STORE")}));
    // One line for the energy cap and one for the store. The nameless feature must add none, not
    // even an empty one.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(IsShowing("PlayerLevelUpView.RewardsContent"));

    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    // Closing clears the stored level-up; if it stayed, a later activity push would open the same
    // card again.
    EXPECT_FALSE(Get<PlayerDomainController>()->PendingPlayerLevelUp());
}

// Game data whose energy caps fall with the level tells no increase, rather than one of near 4.3 billion.
TEST_F(HomeWidgets, ALevelUpWhoseEnergyCapFallsTellsNoIncrease) {
    // Must come before `StartAtHome`, as the client loads its game data while it starts.
    Server().ServeOtherGamedata(SampleGamedataWithFallingColumns());
    ShowsLessThanIsKept();
    AllowErrors();
    StartAtHome();
    const auto levels = List(Get<GamedataDomainController>()->GetPveEnergyConstants()->LevelConstants());
    // Makes sure that the served data really falls from level 1 to level 2, without which the
    // empty result below would say nothing.
    ASSERT_GT(levels[1]->GeneratedCap(), levels[2]->GeneratedCap());
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(2);
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    OpenPopup<PlayerLevelUpController>();
    WaitForView("PlayerLevelUpView");

    // No features are passed, so the cap's line is the only one that could appear. In unsigned
    // 32-bit arithmetic a cap that fell from 60 to 58 would seem to rise by 58 - 60 = 4294967294.
    const auto lines = View<PlayerLevelUpView>()->BuildFeatureLines(2, 1, {});
    EXPECT_THAT(lines, testing::IsEmpty());
}

TEST_F(HomeWidgets, ActivityPushesDuringALevelUpOpenItsCardOnce) {
    StartAtHome();
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(2);
    // Only stored here and no popup is opened: the card has to come from the activity pushes
    // below.
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    // Counts the open cards of this type, since finding a view by name would not reveal a second
    // one behind it.
    const auto cards = [this] {
        return std::ranges::count_if(Get<ViewController>()->Views(),
                                     [](const Ref<AView>& view) { return Is<PlayerLevelUpView>(view); });
    };
    // One reply may bring the progress of several activities with the level-up that they led to.
    serverproto::PlayerActivity first = *Get<PlayerDomainController>()->GetActivity(9003);
    first.set_current_value(first.current_value() + 1);
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, first);
    // Sent right after the first push, before any wait, so both are on their way when the card
    // opens. The second must find that the card is already coming.
    Server().Push(serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, first);
    WaitForView("PlayerLevelUpView");
    Settle();
    EXPECT_EQ(cards(), 1);

    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    // Counted again after closing, so a second card that had waited behind the first would be
    // caught here.
    EXPECT_EQ(cards(), 0);
    EXPECT_FALSE(Get<PlayerDomainController>()->PendingPlayerLevelUp());
}

TEST_F(HomeWidgets, WithoutALevelUpTheLevelUpPopupClosesAtOnce) {
    StartAtHome();
    // Opening the popup with nothing pending is reported as an error and closes it at once, rather
    // than showing a card without a level.
    ExpectError("PlayerLevelUp was triggered but there was no cached PlayerLevelUpData");
    OpenPopup<PlayerLevelUpController>();
    Settle();
    EXPECT_FALSE(View("PlayerLevelUpView"));
}

TEST_F(HomeWidgets, TheItemBuyPopupHandsTheCallersPurchaseBack) {
    StartAtHome();
    const auto log = New<ActionLog<DInventoryItemBuyAction>>();
    Get<DispatchSystem>()->Register(log.Get());
    // The class has no members because just its identity matters: the popup carries it along
    // unread and the caller recognizes its own purchase by it.
    const auto purchase = New<PurchaseOfShards>();
    // Ten shards of the first unit for 200 gold.
    OpenPopup<InventoryItemBuyController>(
        New<InventoryItemBuyController::Context>(2001, 10, 1, 200, purchase));
    WaitForView("InventoryItemBuyView");
    Screenshot("item_buy");
    EXPECT_EQ(Text("InventoryItemBuyView.ItemCountLabel"), "10");

    Tap("InventoryItemBuyView.BuyButton");
    WaitUntilGone("InventoryItemBuyView");
    ASSERT_EQ(log->All<DInventoryItemBuyAction>().size(), 1u);
    // Compares the Refs, so it must be the very object that was handed in and not an equal one.
    EXPECT_EQ(log->All<DInventoryItemBuyAction>()[0].BuyContext, purchase);
    Get<DispatchSystem>()->Unregister(log.Get());
}

TEST_F(HomeWidgets, ShardsAUnitCanNoLongerUseAreNotSoldForShardShopCoins) {
    constexpr uint64_t SHARDS = 2001;
    StartAtHome();
    const uint64_t shardCoins = Get<GamedataDomainController>()->CurrencyIds().ShardShop();
    const uint64_t gold = 1;
    // Finds the unit that these shards promote. The result is empty for shards of no unit, hence
    // the assertion before it is dereferenced.
    const auto unitId = Get<GamedataDomainController>()->TryGetUnitDefIdFromPromotionMaterial(SHARDS);
    ASSERT_TRUE(unitId);
    // Made signed because the amount given below is a difference, which may be negative if the
    // player already holds more than wanted.
    const auto required =
        static_cast<int64_t>(Get<InventoryUtility>()->GetPromotionMaterialRequiredForMaxCount(*unitId));
    ASSERT_GT(required, 0);
    // Held one short of all the unit can still use, then exactly that.
    Give(SHARDS, required - 1 - Get<PlayerDomainController>()->GetItemCount(SHARDS));
    struct Case {
        int64_t give;
        uint64_t cost;
        bool bought;
    };
    // Suppose the unit can still use 100 shards. The first case holds 99 and may buy with shard
    // shop coins, the second is given the last one and is refused at 100, and the third buys at
    // the same count because it pays in gold. The steps build on one another, so their order
    // matters.
    for (const Case& c : {Case{0, shardCoins, true}, Case{1, shardCoins, false}, Case{0, gold, true}}) {
        // The last case holds the full count too: priced in gold, that is no bar.
        SCOPED_TRACE(testing::Message() << "cost " << c.cost << ", bought " << c.bought);
        if (c.give != 0) {
            Give(SHARDS, c.give);
        }
        // A new session for each case, so the client loads the shards just given and no popup is
        // left from the case before. The log and the watch are set up after it, on the new
        // session's dispatcher.
        Restart();
        const auto log = New<ActionLog<DInventoryItemBuyAction>>();
        Get<DispatchSystem>()->Register(log.Get());
        const auto alerts = Watch<DAlertTextAction>();
        OpenPopup<InventoryItemBuyController>(
            New<InventoryItemBuyController::Context>(SHARDS, 10, c.cost, 1, New<PurchaseOfShards>()));
        WaitForView("InventoryItemBuyView");
        // Sends the view's buy action directly, so the refusal is tested in the controller and
        // does not depend on how the button looks.
        Dispatch(DInventoryItemBuyViewAction{SHARDS, DInventoryItemBuyViewAction::Type::Buy});
        Settle();
        EXPECT_EQ(log->All<DInventoryItemBuyAction>().size(), c.bought ? 1u : 0u);
        // A refused purchase leaves the popup open under its message, while an accepted one closes
        // it.
        EXPECT_EQ(static_cast<bool>(View("InventoryItemBuyView")), !c.bought);
        if (c.bought) {
            EXPECT_TRUE(alerts->All<DAlertTextAction>().empty());
        } else {
            ASSERT_EQ(alerts->All<DAlertTextAction>().size(), 1u);
            EXPECT_EQ(alerts->All<DAlertTextAction>()[0].Text,
                      "You already hold all that this unit can use.");
        }
        Get<DispatchSystem>()->Unregister(log.Get());
    }
}

TEST_F(HomeWidgets, AnItemBuyWithoutDefinitionsClosesAndTakesNoMoreActions) {
    StartAtHome();
    const auto log = New<ActionLog<DInventoryItemBuyAction>>();
    Get<DispatchSystem>()->Register(log.Get());
    // The item for sale exists and the item that would pay for it does not, so this takes the path
    // of the missing cost. A price that cannot be shown closes the popup.
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: 777777");
    ExpectError("Failed to find cost item with id 777777 for item buy.");
    OpenPopup<InventoryItemBuyController>(
        New<InventoryItemBuyController::Context>(2001, 10, 777777, 200, nullptr));
    Settle();
    EXPECT_FALSE(View("InventoryItemBuyView"));
    // A closed popup is gone: a buy tap that comes after it reaches no one.
    Dispatch(DInventoryItemBuyViewAction{2001, DInventoryItemBuyViewAction::Type::Buy});
    Settle();
    EXPECT_TRUE(log->All<DInventoryItemBuyAction>().empty());
    Get<DispatchSystem>()->Unregister(log.Get());
}

TEST_F(HomeWidgets, TheActivitiesOpenOnTheDailyTabAndALockedClubTabGoesBack) {
    StartAtHome();
    Tap("HomeView.DailyActivityButton");
    WaitForState<PlayerActivityGameState>();
    WaitForView("PlayerActivityTabView");
    WaitForView("DailyActivityView");
    Screenshot("player_activity_tabs");
    const auto tabs = View<PlayerActivityTabView>()->GetTabGroup();
    // The tabs are compared by index, so the order of the Tab enum and the order of the tab
    // buttons must agree.
    EXPECT_EQ(tabs->SelectedIndex(), static_cast<int>(PlayerActivityGameState::Tab::Daily));

    // Clubs open at level 6.
    Tap("PlayerActivityTabView.TabGroup/Tab[2]");
    // The starting level is below 6, so the club tab is locked. The group returns to the tab it
    // came from instead of keeping an empty one selected.
    EXPECT_EQ(tabs->SelectedIndex(), static_cast<int>(PlayerActivityGameState::Tab::Daily));
    EXPECT_TRUE(IsIn<PlayerActivityGameState>());
}

TEST_F(HomeWidgets, TwoListsOfProfileRowsKeepTheirOwnSelection) {
    StartAtHome();
    // These two objects serve merely as the identity of a list; rows that share one share a
    // selection. Their type plays no part.
    const auto firstList = New<PurchaseOfShards>();
    const auto secondList = New<PurchaseOfShards>();
    std::vector<Ref<PlayerProfileSelectableListItem>> rows;
    for (int i = 0; i < 4; ++i) {
        const auto row = Build<PlayerProfileSelectableListItem>("<PlayerProfileSelectableListItem/>");
        // One under another, so that each can be tapped.
        row->GetRectTransform()->SetAnchoredPosition({0.0f, 240.0f - 130.0f * static_cast<float>(i)});
        // Rows 0 and 1 belong to the first list, rows 2 and 3 to the second.
        row->Initialize(Dependencies(), i < 2 ? Ref<Object>(firstList) : Ref<Object>(secondList));
        // The data indexes run 0, 1, 0, 1, so each index appears in both lists. A selection kept
        // by index alone would mark two rows at one tap.
        row->SetListItemDataIndex(i % 2);
        const auto profile = NewMessage<Serverproto::PlayerProfileSimple>();
        profile->set_username("Rowan");
        row->SetData(profile);
        _shutdowns.push_back([row] { row->Shutdown(); });
        rows.push_back(row);
    }
    // Nothing is marked before the first click, and a profile without a club is a member.
    for (const auto& row : rows) {
        EXPECT_FALSE(row->IsMarked());
    }
    EXPECT_THAT(rows[0]->GetSceneObject()->GetComponentsInChildren<Label>().back()->Text(), "Member");

    Tap(rows[1]);
    EXPECT_FALSE(rows[0]->IsMarked());
    EXPECT_TRUE(rows[1]->IsMarked());
    EXPECT_FALSE(rows[2]->IsMarked());
    // This row has the same data index as the tapped one but belongs to the other list, so it
    // stays unmarked.
    EXPECT_FALSE(rows[3]->IsMarked());
    // A row that the list binds to the chosen data index shows the mark.
    rows[0]->SetListItemDataIndex(1);
    // Lists reuse their rows for other entries as they scroll. The mark is therefore worked out
    // anew when data is set, from the row's current index, and does not stay with the row that was
    // tapped.
    rows[0]->SetData(NewMessage<Serverproto::PlayerProfileSimple>());
    EXPECT_TRUE(rows[0]->IsMarked());

    Tap(rows[2]);
    // The second list's choice leaves the first list's alone.
    EXPECT_TRUE(rows[1]->IsMarked());
    EXPECT_TRUE(rows[2]->IsMarked());
}

TEST_F(HomeWidgets, APlayersRowShowsItsClubRankAndItsMove) {
    StartAtHome();
    const auto row = Build<PlayerListItem>("<PlayerListItem/>");
    row->Initialize(Dependencies(), nullptr);
    _shutdowns.push_back([row] { row->Shutdown(); });
    // Reads the part's own active flag, not that of its parents, since the row decides on each
    // part by itself. A name that is not found counts as hidden.
    const auto shown = [row](std::string_view name) {
        const auto found = row->GetTransform()->FindDescendant(name);
        return found && found->GetSceneObject()->IsActiveSelf();
    };

    Serverproto::PlayerLeaderboardEntry entry;
    entry.mutable_player()->set_username("Quill");
    entry.mutable_player()->set_club_name("Owls");
    entry.mutable_player()->set_club_role(Serverproto::CO_LEADER_ROLE);
    entry.set_rank(9);
    // A negative delta is a climb, as a smaller rank is a better one: -3 shows the upward arrow,
    // and its label reads "3" without the sign.
    entry.set_rank_delta(-3);
    entry.set_current_score(1234);
    // The 4 is the rank to show, deliberately different from the entry's own 9, so the test can
    // tell which of the two the row uses.
    row->SetData(New<PlayerListItemData>(entry, 4, false), 0);
    EXPECT_TRUE(shown("_clubNameContainer"));
    // The icon is for the leader; a co-leader does not get it.
    EXPECT_FALSE(shown("_clubLeaderIcon"));
    EXPECT_TRUE(shown("_rankDeltaPositiveArrow"));
    EXPECT_FALSE(shown("_rankDeltaNegativeArrow"));
    std::vector<std::string> texts;
    for (const auto& label : row->GetSceneObject()->GetComponentsInChildren<Label>()) {
        texts.push_back(label->Text());
    }
    // The screen's rank stands, not the entry's.
    EXPECT_THAT(texts, Contains("4"));
    EXPECT_THAT(texts, Contains("3"));
    // Scores are grouped by thousands.
    EXPECT_THAT(texts, Contains("1,234"));

    struct Move {
        int Delta;
        bool Up;
        bool Down;
        bool Label;
    };
    // One case for each sign: 2 places lost shows the downward arrow, 0 hides both arrows and the
    // label, and 1 gained shows the upward arrow. The same row is used throughout, so each call
    // must also switch off what the last one showed.
    for (const Move move :
         {Move{2, false, true, true}, Move{0, false, false, false}, Move{-1, true, false, true}}) {
        row->SetRankDelta(move.Delta);
        EXPECT_EQ(shown("_rankDeltaPositiveArrow"), move.Up) << move.Delta;
        EXPECT_EQ(shown("_rankDeltaNegativeArrow"), move.Down) << move.Delta;
        EXPECT_EQ(shown("_rankDeltaLabel"), move.Label) << move.Delta;
    }

    const auto clicks = New<ActionLog<DPlayerListItemClickedAction>>();
    Get<DispatchSystem>()->Register(clicks.Get());
    // The same row now gets a plain profile without a club. What the leaderboard entry before it
    // had switched on must be hidden again.
    row->SetData(New<PlayerListItemData>(NewMessage<Serverproto::PlayerProfileSimple>(), false), 1);
    EXPECT_FALSE(shown("_clubNameContainer"));
    Tap(row);
    ASSERT_EQ(clicks->All<DPlayerListItemClickedAction>().size(), 1u);
    // The action carries the row that was tapped, which lets a listener with many rows tell them
    // apart.
    EXPECT_EQ(clicks->All<DPlayerListItemClickedAction>()[0].Item, row);
    Get<DispatchSystem>()->Unregister(clicks.Get());
}

TEST_F(HomeWidgets, ASearchRowOffersToAskOnlyAStranger) {
    StartAtHome();
    const auto row = Build<PlayerSearchListItem>("<PlayerSearchListItem/>");
    row->Initialize(Dependencies(), nullptr);
    _shutdowns.push_back([row] { row->Shutdown(); });
    const auto found = NewMessage<Serverproto::FindPlayerProfile>();
    found->mutable_profile()->set_id("p-stranger");
    found->mutable_profile()->set_username("Wren");
    row->SetData(New<PlayerSearchListItemData>(found), 0);

    const auto asks = New<ActionLog<DPlayerListItemUtilityAction>>();
    Get<DispatchSystem>()->Register(asks.Get());
    // The status of a player with whom there is no friendship yet, which is the one that offers a
    // request.
    row->SetStatus(Serverproto::FRIEND_STATUS_INVALID);
    Settle();
    Tap(row->GetTransform()->FindDescendant("_utilityButton")->GetSceneObject()->GetComponent<LabelButton>());
    ASSERT_EQ(asks->All<DPlayerListItemUtilityAction>().size(), 1u);
    const auto ask = asks->All<DPlayerListItemUtilityAction>()[0];
    EXPECT_EQ(ask.ActionType, DPlayerListItemUtilityAction::Type::SendFriendRequest);
    // The id comes from the profile in the row's data, so the request reaches the player shown
    // even though the button itself knows nothing of them.
    EXPECT_EQ(ask.FriendId, "p-stranger");
    EXPECT_EQ(ask.Username, "");

    // Changing the status updates the row at once, without setting its data again.
    row->SetStatus(Serverproto::FRIEND_STATUS_FRIEND);
    EXPECT_FALSE(row->GetTransform()->FindDescendant("_utilityButton")->GetSceneObject()->IsActiveSelf());
    Get<DispatchSystem>()->Unregister(asks.Get());
}

TEST_F(HomeWidgets, NewShardsBringTheCollectionHintUpToDate) {
    // Given before the start, so the player's own count agrees with the 40 that the tracker below
    // is told.
    Give(2001, 40);
    StartAtHome();
    const auto hint = Build<HomeCardPromotionButton>("<HomeCardPromotionButton/>");
    hint->Initialize(Dependencies());
    _shutdowns.push_back([hint] { hint->Shutdown(); });
    const auto texts = [hint] {
        std::vector<std::string> shown;
        for (const auto& label : hint->GetSceneObject()->GetComponentsInChildren<Label>()) {
            shown.push_back(label->Text());
        }
        return shown;
    };
    const auto shows = [hint](std::string_view name) {
        const auto found = hint->GetTransform()->FindDescendant(name);
        return found && found->GetSceneObject()->IsActiveSelf();
    };
    // Brindle takes 50 shards to unlock, and the player holds 40.
    const auto tracker = New<UnitCardPromoteProgressTracker>();
    tracker->UnitDef = Get<GamedataDomainController>()->GetUnitDefinition(1001);
    tracker->TokensOwned = 40;
    tracker->TokenCost = 50;
    tracker->TokensRequired = 10;
    tracker->UnlocksUnit = true;
    hint->SetData(tracker);
    Settle();
    EXPECT_THAT(texts(), Contains("10 more shards to unlock"));
    EXPECT_THAT(texts(), Contains("40 / 50"));
    // Find leads to where missing shards can be had and Go to the unlock, so one of the two shows
    // depending on whether any are missing.
    EXPECT_TRUE(shows("_findButton"));
    EXPECT_FALSE(shows("_goButton"));

    // A delta without the shards changes nothing.
    const auto gold = NewMessage<Serverproto::InventoryDelta>();
    auto* coins = gold->add_items();
    coins->set_id(1);
    coins->set_count(10);
    Dispatch(DInventoryDeltaAction{gold});
    // The hint reacts to inventory changes in general, so a change of gold alone must leave its
    // count as it was.
    EXPECT_THAT(texts(), Contains("40 / 50"));

    const auto shards = NewMessage<Serverproto::InventoryDelta>();
    auto* more = shards->add_items();
    more->set_id(2001);
    // 40 held and 12 more make 52, two above the 50 needed. Going past the cost, not just up to
    // it, is what tests the lower limit of the missing count.
    more->set_count(12);
    Dispatch(DInventoryDeltaAction{shards});
    Settle();
    // The counts are the player's own now, and what is missing never goes below none.
    EXPECT_THAT(texts(), Contains("52 / 50"));
    EXPECT_THAT(texts(), Contains("Unlock Brindle now!"));
    // Read from the tracker that the test passed in: the hint keeps that object and updates it in
    // place. 50 - 52 would be -2, and it is held at 0.
    EXPECT_EQ(tracker->TokensRequired, 0);
    EXPECT_FALSE(shows("_findButton"));
    EXPECT_TRUE(shows("_goButton"));
}

TEST_F(HomeWidgets, AnActivityRowShowsItsProgressOrItsCheckMark) {
    StartAtHome();
    const auto row = Build<PlayerActivityListItem>("<PlayerActivityListItem/>");
    row->Initialize(Dependencies(), nullptr);
    _shutdowns.push_back([row] { row->Shutdown(); });
    const auto shows = [row](std::string_view name) {
        const auto found = row->GetTransform()->FindDescendant(name);
        return found && found->GetSceneObject()->IsActiveSelf();
    };
    // Each case says which of the three parts must show for a type of activity at a given
    // progress.
    struct Case {
        const char* What;
        Serverproto::PlayerActivityType Type;
        uint64_t Current;
        uint64_t Required;
        bool Progress;
        bool Check;
        bool AdIcon;
    };
    // An ordinary task swaps its count for the check mark once it is done, even when the value has
    // run past the goal as 7 of 5 does. A video task keeps its count at 5 of 5 and carries the ad
    // icon in place of a check mark.
    const Case cases[] = {
        {"under way", Serverproto::DAILY_PLAYER_ACTIVITY, 2, 5, true, false, false},
        {"beyond done", Serverproto::DAILY_PLAYER_ACTIVITY, 7, 5, false, true, false},
        {"a video at any progress", Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY, 5, 5, true, false, true},
    };
    for (const Case& test : cases) {
        const auto activity = NewMessage<Serverproto::PlayerActivity>();
        activity->set_name("DAILY_ACTIVITY_TRAIN_UNIT");
        activity->set_description("DAILY_ACTIVITY_TRAIN_UNIT_DESC");
        activity->set_type(test.Type);
        activity->set_current_value(test.Current);
        activity->set_required_value(test.Required);
        // One row serves all the cases, so each must also undo what the case before it had shown.
        row->SetData(activity);
        EXPECT_EQ(shows("_progressLabel"), test.Progress) << test.What;
        EXPECT_EQ(shows("_completeCheckmark"), test.Check) << test.What;
        EXPECT_EQ(shows("_adIcon"), test.AdIcon) << test.What;
        EXPECT_FALSE(shows("_energyGiftExpireTimerContainer")) << test.What;
    }
    // Capped at what is required.
    EXPECT_EQ(
        Cast<Label>(
            row->GetTransform()->FindDescendant("_progressLabel")->GetSceneObject()->GetComponent<Label>())
            ->Text(),
        "5 / 5");
}

TEST_F(HomeWidgets, TheCompleteAllBannerOffersItsClaimOnlyWhenAllIsDone) {
    StartAtHome();
    const auto banner = Build<PlayerActivityBanner>("<PlayerActivityBanner/>");
    banner->Initialize(Dependencies(), nullptr);
    _shutdowns.push_back([banner] { banner->Shutdown(); });
    const auto shows = [banner](std::string_view name) {
        const auto found = banner->GetTransform()->FindDescendant(name);
        return found && found->GetSceneObject()->IsActiveSelf();
    };
    // Without an activity there is nothing left to claim, and the banner takes that as completed.
    banner->SetData(nullptr, 0);
    EXPECT_TRUE(shows("Completed"));
    EXPECT_FALSE(shows("Incomplete"));
    EXPECT_FALSE(shows("Claim"));

    const auto all = NewMessage<Serverproto::PlayerActivity>();
    all->set_name("DAILY_ACTIVITY_WIN_BATTLES");
    all->set_description("DAILY_ACTIVITY_WIN_BATTLES_DESC");
    all->set_type(Serverproto::DAILY_COMPLETE_ALL);
    all->set_required_value(1);
    auto* shards = all->add_rewards();
    shards->set_id(2001);
    shards->set_count(5);
    // Not done: the value is 0 of 1 and the second argument is 2. The banner shows its progress
    // and withholds the claim.
    banner->SetData(all, 2);
    EXPECT_TRUE(shows("Incomplete"));
    EXPECT_FALSE(shows("Claim"));
    EXPECT_TRUE(shows("Progress"));
    // The shards' unit, which the player does not own, is shown from its definition.
    EXPECT_TRUE(shows("HighlightedUnit"));

    // Changes the very object that the banner was given, so `SetData` has to be called again for
    // it to be read.
    all->set_current_value(1);
    banner->SetData(all, 0);
    EXPECT_TRUE(shows("Claim"));
    EXPECT_FALSE(shows("Progress"));
}

// Shards that no unit of the game data is raised by lead nowhere: their picture takes no tap.
TEST_F(HomeWidgets, ShardsOfNoUnitLeadNowhere) {
    StartAtHome();
    // Moves Brindle's promotion material from 2001 to 2999, which leaves shards 2001 in the item
    // data with no unit that uses them. It is done before the popup opens, because the check
    // follows what the game data says at that moment.
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        "{unit: [{id: " + std::to_string(Sample::BRINDLE) + ", promotion_material: 2999}]}"));
    OpenPopup<InventoryItemDetailsController>(New<InventoryItemDetailsController::Context>(2001, true));
    WaitForView("InventoryItemDetailsView");
    Settle();
    // The item still has a definition, so the popup opens as usual; just the way on to a unit is
    // missing.
    EXPECT_FALSE(View<InventoryItemDetailsView>()->Fields().ItemButton->IsInteractable());
}

TEST_F(HomeWidgets, WithItemFindLockedTheFindButtonShowsButCannotBePressed) {
    StartAtHome();
    OpenPopup<InventoryItemDetailsController>(New<InventoryItemDetailsController::Context>(2001, true));
    WaitForView("InventoryItemDetailsView");
    const auto& fields = View<InventoryItemDetailsView>()->Fields();
    EXPECT_TRUE(IsShowing("InventoryItemDetailsView.FindButton"));
    // The button stays visible with its lock so that the player learns of the feature, but it
    // takes no press.
    EXPECT_FALSE(fields.FindButton->IsInteractable());
    EXPECT_TRUE(fields.ItemFindLock->IsActiveSelf());
    EXPECT_FALSE(IsShowing("InventoryItemDetailsView.DeepLinkButton"));
    // Shards lead to their unit's details.
    EXPECT_TRUE(fields.ItemButton->IsInteractable());
    // The locked find does not affect the picture, which is a separate way on to the unit that
    // these shards promote.
    Tap("InventoryItemDetailsView.ItemButton");
    WaitForState<UnitDetailsGameState>();
}

}  // namespace
}  // namespace Taviolo
