#include "app/kit/components/leaves_room.h"
#include "app/kit/components/put_away.h"
#include "app/kit/pressed/pressed_popup_view.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/squad/squad_select_slots.h"
#include "battle/squad/squad_select_view.h"
#include "battle/stage/battle_unit.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/core/files.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/row_text_size.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_grid_layout_group.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/widgets/timer_label.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "home/toasts/player_collection_power_toast.h"
#include "home/widgets/home_passport_season_widget.h"
#include "home/widgets/title_view.h"
#include "player/level_up/player_level_up_controller.h"
#include "player/model/player_actions.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/units/sample_upgrades.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/club_war/map/club_war_view.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/inbox/screen/inbox_message_list_item.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/item_find/item_find_game_state.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/fitted_list.h"
#include "support/layout_findings.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/gear/unit_gear_view.h"
#include "units/presentation/unit_sub_object_ref_component.h"
#include "units/widgets/spell_inventory_list_item.h"

namespace Taviolo {

namespace {

// A rise of the collection power, such as new gear brings, shows a toast that tallies it: under the top bar,
// whose counts stay in sight, on the gear screen, which counts the most.
TEST_F(Layout, AToastKeepsClearOfTheTopBarAtEveryShape) {
    StartWithTheSampleUpgrades();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
    WaitForView("UnitGearView");
    uint64_t power = START_POWER;
    AtEveryShape(
        [&](const std::string& shape) {
            Dispatch(DPlayerCollectionPowerUpdatedAction(power, power + POWER_GAIN));
            power += POWER_GAIN;
            Wait(TOAST_IN_S);
            ASSERT_FALSE(FindAll<PlayerCollectionPowerToast>("ToastView.ToastContainer").empty())
                << "No toast shows. " << DescribeScreen();
            CheckShape(shape);
            // It passes over the unit, which stands in the middle of the screen, and not over the texts of
            // the panels beside it.
            for (const Ref<PlayerCollectionPowerToast>& toast :
                 FindAll<PlayerCollectionPowerToast>("ToastView.ToastContainer")) {
                const Rect over = Unmasked(toast, OnScreen(toast));
                for (const Ref<TextGraphic>& text : FindAll<TextGraphic>("UnitGearView")) {
                    if (ShownAlpha(text) > 0.05f && !Strings::Trim(text->PlainText()).empty()) {
                        EXPECT_FALSE(Overlap(Unmasked(text, GlyphBounds(text)), over))
                            << shape << ": " << PathOf(text);
                    }
                }
            }
            // The view hides once its last toast has gone.
            WaitUntilGone("ToastView");
        },
        SCREEN_HEIGHT);
    ExpectNoFindings();
}

// A toast that stands over a text for as long as it shows is named, as the tally of the collection power once
// stood over the training's title: the gear screen's toast moved across over the gear's name, at every shape.
TEST_F(Layout, AToastOverATextIsNamedAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    uint64_t power = START_POWER;
    AtEveryShape(
        [&](const std::string& shape) {
            Dispatch(DPlayerCollectionPowerUpdatedAction(power, power + POWER_GAIN));
            power += POWER_GAIN;
            Wait(TOAST_IN_S);
            const Ref<RectTransform> row =
                Cast<RectTransform>(Find("ToastView.ToastContainer")->GetTransform());
            row->SetAnchoredPosition(row->AnchoredPosition() + TOAST_OVER_THE_GEARS_NAME);
            CheckShape(shape);
            row->SetAnchoredPosition(row->AnchoredPosition() - TOAST_OVER_THE_GEARS_NAME);
            WaitUntilGone("ToastView");
        },
        SCREEN_HEIGHT);
    ExpectFoundAtEveryShape(findings, "passes over a text", "UnitGearView", "ToastView/");
}

// An alert's line stands where the screen beneath leaves it room; one that stands over a unit that the
// screen keeps in sight, or over the middle of a button, is named: the squad screen's refusal moved over the
// middle of the first unit and over the middle of the Battle button, at every shape.
TEST_F(Layout, AnAlertOverAUnitOrAButtonsMiddleIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenCampaignSquad(HEROES_FIRST_BATTLE);
    WaitForView("SquadSelectView");
    Settle();
    // The line's middle stands where its anchors put it: its rise moves it from there.
    const auto alertAt = [this](Vector2 middle) {
        Dispatch(DAlertTextAction{Localize("SQUAD_SELECT_EMPTY_SQUAD"), DAlertTextViewConfig::Negative});
        WaitUntil([this] { return IsShowing("AlertTextView.AlertRootRect"); }, "the alert");
        const Ref<RectTransform> line =
            Cast<RectTransform>(Find("AlertTextView.AlertRootRect")->GetTransform());
        const Vector2 anchor{middle.x / Screen::Size().x, middle.y / Screen::Size().y};
        line->SetAnchors(anchor, anchor);
    };
    AtEveryShape(
        [&](const std::string& shape) {
            Settle();
            alertAt(ModelsOnScreen(View<SquadSelectView>()->UnitSlots().front()->WorlSlotMarker()).Center());
            CheckShape(shape);
            alertAt(OnScreen("SquadSelectView.BattleButton").Center());
            CheckShape(shape);
            WaitUntilGone("AlertTextView");
        },
        SCREEN_HEIGHT);
    ExpectFoundAtEveryShape(findings, "passes over a unit", "SquadSelectView", "AlertTextView/");
    ExpectFoundAtEveryShape(findings, "passes over a button", "SquadSelectView", "AlertTextView/");
}

// A locked entry shows its lock and what opens it, and nothing of how its feature stands: the club's battles
// of a player below the club's level, in no club, showed "not in a club" under their lock. As home shows them
// now nothing is named; with their states shown under the lock by hand, the badge is, at every shape.
TEST_F(Layout, AStateUnderALockIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    Settle();
    ASSERT_TRUE(IsShowing("HomeView.ClubDungeonButton/Lock")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
    const Ref<SceneObject> states =
        Find("HomeView.ClubUnlockedNotInClub")->GetTransform()->Parent()->GetSceneObject();
    states->SetActive(true);
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    states->SetActive(false);
    ExpectFoundAtEveryShape(findings, "a state under a lock", "HomeView", "ClubUnlockedNotInClub");
}

// A locked entry shows none of the rewards that it shows off once open: the battle choice's arena card,
// locked for a new player, showed its showcase's pictures under its lock. As the popup shows them now nothing
// is named; with the showcase's row put back under the lock by hand, its slots are, at every shape.
TEST_F(Layout, ARewardShownOffUnderALockIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    ASSERT_TRUE(IsShowing("HomeBattleSelectionView.PvpButton/PvpLock")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
    const Ref<Transform> row = Find("HomeBattleSelectionView.PvpModeShowcaseItemsNode")->GetTransform();
    const Ref<Transform> states = row->Parent();
    row->SetParent(Find("HomeBattleSelectionView.PvpButton")->GetTransform(), Keep::Local);
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    row->SetParent(states, Keep::Local);
    ExpectFoundAtEveryShape(findings, "a state under a lock", "HomeBattleSelectionView",
                            "PvpModeShowcaseItems");
}

// The inbox once the player has claimed each message that brings items and deleted each of the others, by
// taps on its rows and in their popups: what is left is the notice that no message waits. The first message's
// popup is judged on the way.
TEST_F(Layout, AnInboxEmptiedByTapsSaysSoAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    const auto shownRow = [this]() -> Ref<InboxMessageListItem> {
        for (const Ref<InboxMessageListItem>& row :
             FindAll<InboxMessageListItem>("InboxView.MessageScrollRect")) {
            if (row->IsVisible()) {
                return row;
            }
        }
        return nullptr;
    };
    for (int left = INBOX_MESSAGES; left > 0; --left) {
        const Ref<InboxMessageListItem> row = shownRow();
        ASSERT_TRUE(row) << left << " messages are still to go: " << DescribeScreen();
        Tap(row);
        WaitForView("InboxMessagePopupView");
        Settle();
        if (left == INBOX_MESSAGES) {
            CheckEveryShape();
        }
        Tap(IsShowing("InboxMessagePopupView.ClaimButton") ? "InboxMessagePopupView.ClaimButton"
                                                           : "InboxMessagePopupView.DeleteButton");
        WaitUntilGone("InboxMessagePopupView");
        Settle();
    }
    EXPECT_FALSE(shownRow());
    ASSERT_TRUE(IsShowing("InboxView.EmptyLabel")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's panels stand as tall as what they hold: the slot's gear with three stats of the eleven
// that gear may give has its requirement and its button under its last stat, and not under an empty stretch
// kept for the stats it does not give; the slots stand over no empty half of their panel.
TEST_F(Layout, TheGearPanelsOfASlotWithFewStatsAreNotLeftEmptyAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    // The rows that show: the others stand inactive.
    const auto stats = FindAll<UnitGearStatLabels>("UnitGearView");
    ASSERT_GT(stats.size(), 0U);
    ASSERT_LT(stats.size(), 6U) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's strip scrolled to where a missing part can be found, as a player reaches it: its recipe's
// part made, the part chosen, its sources listed at the strip's end. No tour chooses a missing part, so the
// sources' list went unjudged: it showed the thin edge of a fourth source under the three that it holds, and
// squeezed each source so that its attempts stood over its battle button. The chosen part's find and request
// buttons in the tree stood over the part's tile, which its scale had moved off its highlight, under its
// tick, and too small for a finger; nothing else is found there.
TEST_F(Layout, TheGearsSourcesShowNoSliverOfANextSourceAndKeepTheirButtonsClearAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype._craftButton");
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
    WaitUntil(
        [this] {
            return IsShowing("UnitGearView.ItemFindContainer") &&
                   !IsShowing("UnitGearView.ItemFindLoadingSpinner");
        },
        "the sources");
    Wait(SCROLL_S);
    ASSERT_GT(Cast<WrappedScrollRect>(Find("UnitGearView.ItemFindScrollRect"))->DataCount(), 3)
        << DescribeScreen();
    CheckEveryShape();
    for (const std::string_view shape : LAYOUT_SHAPES) {
        EXPECT_FALSE(IsFound(findings, "a sliver of a row", "UnitGearView", shape)) << shape;
        EXPECT_FALSE(IsFound(findings, "over a button", "UnitGearView", shape, "/_limitedAttemptsRoot/"))
            << shape;
    }
    // The panel takes as many whole sources as the screen is tall enough for: at 4:3 it once held three, as
    // at 16:9, over a third of the screen's height of the stage alone.
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect panel = OnScreen("UnitGearView.ItemFindContainer");
            const Rect source = OnScreen("UnitGearView.ItemFindScrollRect/ItemFindListItem");
            EXPECT_LT(panel.y, source.height) << shape << ": the room under the sources";
        },
        SCREEN_HEIGHT);
    ExpectNoFindings();
}

// The gear's sources at the strip's end after a tier-up, where the tier's charm needs a charm of the tier
// before, whose part none holds: a trail of three, the tree's two columns beside the sources. The strip's end
// once cut the column before the last into the thin edge of its chosen row's find and help buttons at the
// screen's left, at 16:9 and 4:3, which the sliver rule missed, as it judged the strip's rows and the tree
// showed in good part; the sources' panel now takes as much more than its own width as lets that edge fall
// between two columns. A panel narrowed, or widened, so that the strip's end puts that edge back at every
// shape is named there.
TEST_F(Layout, TheGearsSourcesAfterATierUpShowNoEdgeOfTheTreesButtonsAtEveryShape) {
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleUpgrades(world);
        for (Serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            if (unit.definition_id() == Sample::BRINDLE) {
                unit.set_gear_tier(unit.gear_tier() + 1);
                for (int slot = 0; slot < unit.gear_slot_equipped_size(); ++slot) {
                    unit.set_gear_slot_equipped(slot, false);
                }
            }
        }
    });
    StartAtHome();
    OpenTheGear();
    const Ref<UnitGearView> view = View<UnitGearView>();
    WaitUntil(
        [this] {
            return IsShowing("UnitGearView.ItemFindContainer") &&
                   !IsShowing("UnitGearView.ItemFindLoadingSpinner");
        },
        "the sources");
    Wait(SCROLL_S);
    ASSERT_EQ(view->Trail().size(), 3u) << DescribeScreen();
    CheckEveryShape();
    for (const std::string_view shape : LAYOUT_SHAPES) {
        EXPECT_FALSE(IsFound(findings, "a sliver of a row's entry", "UnitGearView", shape)) << shape;
        EXPECT_FALSE(IsFound(findings, "a sliver of a row", "UnitGearView", shape)) << shape;
    }
    findings.clear();

    // The panel's width that puts the right edge of the tree's first column this far past the screen's left
    // edge, in UI units: its find and help buttons end 16 before it, so that the edge of them shows.
    constexpr float EDGE_OF_THE_BUTTONS = 28.0f;
    const Ref<RectTransform> column =
        Cast<RectTransform>(Find("UnitGearView.IngredientColumnArchetype")->GetTransform());
    const Ref<LayoutElement> panel = view->Fields().ItemFindContainer->GetComponent<LayoutElement>();
    ASSERT_TRUE(column && panel);
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect bounds = column->ScreenBounds();
            const float toPixels = bounds.width / column->GetRect().width;
            const float width = panel->Sizes(Axis::Horizontal).Preferred -
                                (EDGE_OF_THE_BUTTONS * toPixels - bounds.XMax()) / toPixels;
            panel->SetMinWidth(width);
            panel->SetPreferredWidth(width);
            Engine::Layout::ForceRebuild(*view->Fields().MainScrollRect->Content());
            view->Fields().MainScrollRect->StopMovement();
            view->Fields().MainScrollRect->SetHorizontalNormalizedPosition(1.0f);
            Wait(SETTLE_S);
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    ExpectFoundAtEveryShape(findings, "a sliver of a row's entry", "UnitGearView", "MainScrollRect");
}

// The gear screen opened at each shape, and at a desktop's window of 1600 by 900, on a slot whose gear is
// missing and has no recipe: the sources follow the slot's gear at the strip's end. Their panel once stood
// past the screen's right edge, "Where to find i" at 20:9 and "Wh" ("Wo" in German) at 16:9, which the
// sliver rule let pass, as what showed of the panel was more than a thin strip of the screen, and no tour
// opens the screen at a shape: a turn to another measures the strip again from its start. The panel now
// stands wholly past the edge until the strip scrolls to it. In English and in German, whose title is longer.
TEST_F(Layout, TheGearsSourcesStandWhollyPastTheEdgeOfAScreenOpenedAtEveryShapeAndSize) {
    static constexpr int FIRST_SLOT = 0;
    SetLevel(30);
    StartTheTourAtHome();
    AtEveryShapeAndSizeInTwoLanguages([this](const std::string& shape) {
        Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, FIRST_SLOT));
        WaitForView("UnitGearView");
        WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
        ASSERT_EQ(View<UnitGearView>()->Trail().size(), 1u) << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitGearView.ItemFindContainer")) << DescribeScreen();
        Wait(SCROLL_S);
        CheckShape(shape);
        Enter<HomeGameState>();
        WaitUntilGone("UnitGearView");
    });
    ExpectNoFindings();
}

// The gear screen, opened at each shape and at 1600 by 900, after a visit to a part's sources: the part
// chosen in the tree, its sources' screen opened from the part's find button, and back. The back history
// brings the trail again, and the strip glides to the sources at its end, which stand wholly on the screen
// with no edge of the tree beside them. In English and in German.
TEST_F(Layout, TheGearsSourcesStandWhollyOnAScreenComeBackToFromThemAtEveryShapeAndSize) {
    SetLevel(30);
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    StartTheTourAtHome();
    AtEveryShapeAndSizeInTwoLanguages([this](const std::string& shape) {
        // The spell whose pieces the upgrades give is offered once, over the screen.
        OpenTheGearsTree();
        Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
        // The strip glides to the sources; the player brings the part's find button back into sight.
        Wait(SCROLL_S);
        View<UnitGearView>()->Fields().MainScrollRect->SetHorizontalNormalizedPosition(0.0f);
        Settle();
        Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
        Settle();
        Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._findButton");
        WaitForView("ItemFindView");
        PressBack();
        WaitForView("UnitGearView");
        WaitUntil(
            [this] {
                return IsShowing("UnitGearView.ItemFindContainer") &&
                       !IsShowing("UnitGearView.ItemFindLoadingSpinner");
            },
            "the sources");
        ASSERT_EQ(View<UnitGearView>()->Trail().size(), 2u) << DescribeScreen();
        Wait(SCROLL_S);
        const Rect panel = OnScreen("UnitGearView.ItemFindContainer");
        EXPECT_GE(panel.x, -TOLERANCE) << shape;
        EXPECT_LE(panel.XMax(), Screen::Size().x + TOLERANCE) << shape;
        CheckShape(shape);
        Enter<HomeGameState>();
        WaitUntilGone("UnitGearView");
    });
    for (const std::string_view kind : {"a sliver of a row", "a sliver of a row's entry", "left empty"}) {
        EXPECT_FALSE(IsFound(findings, kind, "UnitGearView", "")) << kind << testing::PrintToString(findings);
    }
}

// The gear screen after a tier-up by taps: the last slot's charm crafted and put on, the tier raised, and
// then the next tier's charm and the charm of the tier before chosen in the tree, down to a part that none
// holds, whose sources end the strip. At each step the strip moves, and at every shape it shows no sliver of
// a panel, nor of the tree, and leaves no band of the stage alone.
TEST_F(Layout, TheGearScreenAfterATierUpByTapsShowsNoSliverAtEveryShape) {
    TierUpTheGearByTaps();
    ASSERT_FALSE(HasFatalFailure());
    const Ref<UnitGearView> view = View<UnitGearView>();
    const auto expectNoSliver = [&](std::string_view step) {
        CheckEveryShape();
        for (const std::string_view shape : LAYOUT_SHAPES) {
            for (const std::string_view kind : {"a sliver of a row", "a sliver of a row's entry",
                                                "left empty", "left empty at one shape"}) {
                EXPECT_FALSE(IsFound(findings, kind, "UnitGearView", shape))
                    << step << ", " << kind << " at " << shape << testing::PrintToString(findings);
            }
        }
        findings.clear();
    };
    expectNoSliver("after the tier-up");
    view->Fields().MainScrollRect->SetHorizontalNormalizedPosition(0.0f);
    Settle();
    Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
    Wait(SCROLL_S);
    ASSERT_EQ(view->Trail().size(), 2u) << DescribeScreen();
    expectNoSliver("with the charm of the tier before chosen");
    Tap("UnitGearView/UnitGearIngredientColumn[1]/UnitGearIngredientItem._clickHandler");
    WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
    Wait(SCROLL_S);
    ASSERT_EQ(view->Trail().size(), 3u) << DescribeScreen();
    expectNoSliver("with the part chosen");
}

// The gear screen after a tier-up, with the charm of the tier before chosen and the strip glided to its end,
// turned to a window so wide that the strip fits it whole, and then to each phone's shape: the strip stands
// at its end again, with the chosen charm's column in sight. It once came back at its start, where the column
// stood off the screen and no tap reached it.
TEST_F(Layout, TheGearStripKeepsItsEndThroughAShapeThatHoldsItWhole) {
    constexpr int WHOLE_WIDE = 32;
    constexpr int WHOLE_HIGH = 9;
    constexpr float AT_THE_END = 0.95f;
    constexpr std::string_view CHOSEN_COLUMN = "UnitGearView/UnitGearIngredientColumn[1]";
    TierUpTheGearByTaps();
    ASSERT_FALSE(HasFatalFailure());
    const Ref<UnitGearView> view = View<UnitGearView>();
    const Ref<ScrollView> strip = view->Fields().MainScrollRect;
    strip->SetHorizontalNormalizedPosition(0.0f);
    Settle();
    Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
    Settle();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
    Wait(SCROLL_S);
    ASSERT_EQ(view->Trail().size(), 2u) << DescribeScreen();
    ASSERT_GE(strip->HorizontalNormalizedPosition(), AT_THE_END) << "the strip did not glide to its end";
    const int width = Screen::NativeWidth();
    const int height = Screen::NativeHeight();
    for (const std::string_view shape : LAYOUT_SHAPES) {
        SCOPED_TRACE(shape);
        Screen::SetNativeSize(height * WHOLE_WIDE / WHOLE_HIGH, height);
        Wait(SETTLE_S);
        ASSERT_LE(strip->Content()->Width(), strip->GetRectTransform()->Width())
            << "the strip does not fit a window of 32:9 whole";
        TurnTheWindowTo(shape);
        Wait(SETTLE_S);
        EXPECT_GE(strip->HorizontalNormalizedPosition(), AT_THE_END);
        const Rect column = OnScreen(CHOSEN_COLUMN);
        EXPECT_GE(column.x, -TOLERANCE);
        EXPECT_LE(column.XMax(), Screen::Size().x + TOLERANCE);
    }
    Screen::SetNativeSize(width, height);
    Wait(SETTLE_S);
    Tap(std::string(CHOSEN_COLUMN) + "/UnitGearIngredientItem._clickHandler");
    Wait(SCROLL_S);
    EXPECT_EQ(view->Trail().size(), 3u) << DescribeScreen();
}

// What a tween moves of itself is judged where it comes to rest. Home's store button, slid off the screen and
// back, is judged back in its place and not off the screen; and a pulse of it that falls while the window
// changes shape, and leaves it larger, is no place left from another shape, as a battle's spell tray that
// slides in and out with the turns is none. Moved by no tween, it is named off the screen as it stands.
TEST_F(Layout, WhatMovesOfItselfIsJudgedAtRestAndNotComparedAcrossShapes) {
    constexpr float AWAY = 4000.0f;
    constexpr float SLIDE_S = 0.4f;
    // Grown rather than moved, as its row puts it back in its place at each change.
    constexpr float GROWN = 1.2f;
    SetLevel(30);
    StartAtHome();
    const auto button = Cast<RectTransform>(Find("HomeView.StoreButton")->GetTransform());
    ASSERT_TRUE(button);
    const Vector2 at = button->AnchoredPosition();
    const Ref<Tween> away = Tweens::AnchorPosX(button, at.x + AWAY, SLIDE_S)->SetLoops(2, LoopType::Yoyo);
    Step();
    CheckShape("16x9");
    EXPECT_FALSE(away->IsAlive()) << "judged before the slide came to rest";
    EXPECT_FALSE(IsFound(findings, "off the screen", "HomeView", "16x9", "StoreButton"))
        << testing::PrintToString(findings);

    judgesChangesOfShape = true;
    const Ref<Tween> aside = Tweens::Scale(button, GROWN, SLIDE_S)->SetDelay(2 * REST_S);
    CheckEveryShape();
    NoteStalePlaces();
    EXPECT_FALSE(aside->IsAlive()) << "the slide fell after the changes of shape";
    EXPECT_FALSE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("a place left from another shape: ") &&
               finding.find("StoreButton") != std::string::npos;
    })) << testing::PrintToString(findings);
    judgesChangesOfShape = false;

    button->SetAnchoredPosition({at.x + AWAY, at.y});
    CheckShape("16x9");
    EXPECT_TRUE(IsFound(findings, "off the screen", "HomeView", "16x9", "StoreButton"))
        << testing::PrintToString(findings);
}

// The intro film, judged at every shape, a desktop's too, again and again all through its pages, is judged
// on a page at rest: a page that fades in or out at its ends is waited for until it has, where the check once
// judged one shape between two pages and read the room that a page leaves as a band left empty there alone.
TEST_F(Layout, TheIntroFilmIsJudgedOnAPageAndNotBetweenTwo) {
    // The pages show for the film's first 10.8 seconds; the board lands after them.
    constexpr float PAGES_S = 10.8f;
    SetLevel(30);
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.WatchIntroCinematicButton");
    WaitForView("TitleView");
    const Weak<TimelineDirector> film = View<TitleView>()->Fields().IntroCinematic;
    AlsoAtDesktopShapes();
    int looks = 0;
    // Each look takes a few seconds of the film: the last is begun short of the pages' end.
    constexpr float LOOK_S = 4.0f;
    while (IsShowing("TitleView") && film && film->IsPlaying() && film->TimeS() < PAGES_S - LOOK_S) {
        CheckEveryShape();
        ++looks;
    }
    EXPECT_GE(looks, 1) << "the film ended before it was judged";
    ExpectNoFindings();
}

// A player before item find opens, on a slot whose charm lacks its parts: the lock stands in the sources'
// place at the strip's end, widened to the screen. Its lock and its words stood at its top, over an empty
// band of more than half of it, at every shape; they now stand in its middle.
TEST_F(Layout, TheGearsLockedSourcesLeaveNoBandOfTheirPanelEmptyAtEveryShape) {
    constexpr int BEFORE_ITEM_FIND = 3;
    constexpr uint64_t CHARM_PART = 416;
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleUpgrades(world);
        world.Player().set_level(BEFORE_ITEM_FIND);
        Sandbox::SetCount(world, CHARM_PART, 0);
    });
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
    WaitForView("UnitGearView");
    Wait(SCROLL_S);
    CloseTheUnlockTracker();
    ASSERT_TRUE(IsShowing("UnitGearView.LockedItemFindContainer")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// What the screen lays over more than a quarter of what a scene shows off is named, over the clear area of
// home on which the world pans as over any other: home's teaser of the club's battles, put back where it once
// stood, behind the name of the club's battles, and then where it stands now.
TEST_F(Layout, AShowpieceThatTheScreenHidesIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    const std::vector<Ref<Transform>> showpieces = Showpieces();
    ASSERT_EQ(showpieces.size(), 1U);
    const Ref<Transform> teaser = showpieces.front();
    const Vector3 place = teaser->LocalPosition();
    teaser->SetLocalPosition(TEASER_BEHIND_ITS_NAME);
    CheckEveryShape();
    ExpectFoundAtEveryShape(
        findings, "hides the scene", "HomeView",
        "HomeView/WorldScrollRect/ClubDungeonIcon/ClubDungeonButton/Plate/Label | " + PathOf(teaser));
    findings.clear();
    teaser->SetLocalPosition(place);
    CheckEveryShape();
    ExpectNoFindings();
}

// The card that floats behind a unit in the showroom rises and falls by half a unit: at the top of its rise
// it stood under the top bar's counts, at 4:3 most, which the check let pass, as it judged the world under
// the screen only against what the screen lays over it. Judged there at every shape, in the unit's details
// and on its gear screen, whose showroom is framed otherwise.
TEST_F(Layout, TheShowroomsCardStandsClearOfTheTopBarAtTheTopOfItsRiseAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    // The card's height follows the sine of the scene's time, and the check reads it after its two pictures.
    const auto atTheTopOfItsRise = [&] {
        WaitUntil([] { return std::sin(Time::NowS() + SECOND_PICTURE_S) >= CARDS_TOP; }, "the card's top");
    };
    const auto checkTheShowroom = [&](std::string_view view) {
        WaitForView(view);
        Settle();
        ASSERT_EQ(Showpieces().size(), 1U) << DescribeScreen();
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                atTheTopOfItsRise();
                CheckShape(shape);
            },
            SCREEN_HEIGHT);
    };
    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::PASK));
    checkTheShowroom("UnitDetailsView");
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SLOT));
    checkTheShowroom("UnitGearView");
    ExpectNoFindings();
}

// A badge's dot stands on a corner of a picture that fills its box, or off it: on a hero's card it stood on
// the portrait's right edge, over the unit's face, which the check let pass, as it judged a badge over texts
// and over icons drawn at their own shape, and a portrait fills its box. The collection's heroes, their
// badges put back where they stood, and then where they stand now, on the card's top-right corner.
TEST_F(Layout, ABadgeOverAPortraitsFaceIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InventoryButton");
    WaitForView("UnitInventoryView");
    Settle();
    const std::vector<Ref<Badge>> badges = FindAll<Badge>("UnitInventoryView.UnitListScrollRect");
    ASSERT_FALSE(badges.empty()) << DescribeScreen();
    std::vector<std::pair<Vector2, Vector2>> anchors;
    std::vector<Vector2> places;
    for (const Ref<Badge>& badge : badges) {
        const Ref<RectTransform> dot = Cast<RectTransform>(badge->GetTransform());
        anchors.emplace_back(dot->AnchorMin(), dot->AnchorMax());
        places.push_back(dot->AnchoredPosition());
        dot->SetAnchors(BADGE_ON_THE_FACE, BADGE_ON_THE_FACE);
        dot->SetAnchoredPosition(BADGE_OFF_THE_EDGE);
    }
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "badge over a face", "UnitInventoryView", "_unitImage");
    findings.clear();
    for (size_t index = 0; index < badges.size(); ++index) {
        const Ref<RectTransform> dot = Cast<RectTransform>(badges[index]->GetTransform());
        dot->SetAnchors(anchors[index].first, anchors[index].second);
        dot->SetAnchoredPosition(places[index]);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's stage framed as it once was, by a camera higher and further back that left the lower
// third of the screen to the floor under the unit's stand, is named at every shape; as it is framed now, the
// floor takes less than a fifth. Its models are measured as they are drawn: the workshop's floor, which runs
// on under the camera, from the screen's foot up to its horizon, and not past the screen.
TEST_F(Layout, AStageFramedOverAWideFloorIsNamedAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    Ref<MeshRenderer> floor;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<MeshRenderer>& model : root->GetComponentsInChildren<MeshRenderer>()) {
                floor = model->GetSceneObject()->Name() == "Floor" ? model : floor;
            }
        }
    }
    ASSERT_TRUE(floor) << "the workshop's floor";
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const std::optional<Rect> drawn = ModelOnScreen(floor);
        ASSERT_TRUE(drawn) << shape;
        EXPECT_FLOAT_EQ(drawn->x, 0.0f) << shape;
        EXPECT_FLOAT_EQ(drawn->y, 0.0f) << shape;
        EXPECT_FLOAT_EQ(drawn->width, Screen::Size().x) << shape;
        EXPECT_GT(drawn->height, Screen::Size().y / 4) << shape;
        EXPECT_LT(drawn->height, Screen::Size().y * 3 / 4) << shape;
    });
    const Ref<Transform> camera = View<UnitGearView>()->Fields().WorldCamera->GetTransform();
    const Vector3 place = camera->LocalPosition();
    const Quaternion turn = camera->LocalRotation();
    camera->SetLocalPosition(GEAR_CAMERA_ONCE);
    camera->SetLocalEulerAngles(GEAR_CAMERA_ONCE_TURN);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "UnitGearView",
                            "UnitGearView | the floor under its stage");
    findings.clear();
    camera->SetLocalPosition(place);
    camera->SetLocalRotation(turn);
    CheckEveryShape();
    ExpectNoFindings();
}

// The gear screen's unit framed as no stage frames it, at each shape: moved aside on its stand until it
// stands in the middle of the panel of its slots, which hides most of it; raised until the top of its head
// stands a twelfth of the unit under the top bar's counts, which hide too little of the unit to name it whole
// and too much of its head; and wholly past the right edge. Each is named, by the unit and what hides it, and
// the unit as it is framed now is not. Its stand stays where the screen puts it, in the middle of the gap
// that the stage shows through, so only the model moves.
TEST_F(Layout, AStagesUnitHiddenByTheScreenIsNamedAtEveryShape) {
    StartWithTheSampleUpgrades();
    OpenTheGear();
    const Ref<Transform> stand = View<UnitGearView>()->Fields().UnitModelMarker;
    const Ref<UnitSubObjectRefComponent> unit =
        stand->GetSceneObject()->GetComponentInChildren<UnitSubObjectRefComponent>();
    ASSERT_TRUE(unit) << "the gear screen's unit";
    const Ref<Transform> model = unit->GetTransform();
    const Vector3 place = model->LocalPosition();
    // Where the model stands on the screen as it is moved along one of the stand's axes: a line parallel to
    // the camera's picture projects along a line, so two readings tell where it reaches a point of the
    // screen.
    const auto moveAlong = [&](Vector3 axis, const std::function<float()>& reading, float wanted) {
        model->SetLocalPosition(place);
        const float at = reading();
        model->SetLocalPosition(place + axis);
        const float further = reading();
        ASSERT_NE(further, at) << "the unit does not move on the screen";
        model->SetLocalPosition(place + axis * ((wanted - at) / (further - at)));
    };
    const auto box = [&] { return ModelsPastTheScreen(model).value_or(Rect{}); };
    struct Framing {
        std::string_view name;
        std::function<void()> frame;
        std::string_view kind;
        std::string_view hider;
    };
    const Framing framings[] = {
        {"in the middle of the slots' panel",
         [&] {
             moveAlong(
                 {1.0f, 0.0f, 0.0f}, [&] { return box().Center().x; },
                 OnScreen("UnitGearView/SlotsPanel").Center().x);
         },
         "unit hidden", "/SlotsPanel"},
        {"with the top of its head under the top bar's counts",
         [&] {
             const float height = box().height;
             moveAlong(
                 {0.0f, 1.0f, 0.0f}, [&] { return box().YMax(); },
                 OnScreen("HudView/Items").y + height / 12.0f);
         },
         "unit's head hidden", "HudView/"},
        {"wholly past the right edge",
         [&] {
             const float width = box().width;
             moveAlong({1.0f, 0.0f, 0.0f}, [&] { return box().x; }, Screen::Size().x + width);
         },
         "unit hidden", "the screen's edge"},
    };
    for (const Framing& framing : framings) {
        SCOPED_TRACE(framing.name);
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                framing.frame();
                CheckShape(shape);
            },
            SCREEN_HEIGHT);
        model->SetLocalPosition(place);
        ExpectFoundAtEveryShape(findings, framing.kind, "UnitGearView", PathOf(model) + " | ");
        ExpectFoundAtEveryShape(findings, framing.kind, "UnitGearView", framing.hider);
        findings.clear();
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// Home's battle button pushed out of its corner at the bottom right: wholly past the right edge, where a
// player can neither see nor tap it, then half past it, then wholly past it again as though its template put
// it away there on purpose, which passes, and half past it so, which is named as well, as a player sees it
// cut.
TEST_F(Layout, AButtonPastAnEdgeOfTheScreenIsNamedUnlessItsTemplatePutsItAwayThere) {
    SetLevel(30);
    StartAtHome();
    const Ref<RectTransform> button = Cast<RectTransform>(Find("HomeView.BattleButton")->GetTransform());
    const Vector2 place = button->AnchoredPosition();
    const auto offScreenAtEveryShape = [&] {
        return std::ranges::all_of(LAYOUT_SHAPES, [&](std::string_view shape) {
            return IsFound(findings, "off the screen", "HomeView", shape, "/BattleButton");
        });
    };
    const auto namedOffScreen = [&] {
        return std::ranges::any_of(findings, [](const std::string& finding) {
            return finding.starts_with("off the screen: ") &&
                   finding.find("/BattleButton") != std::string::npos;
        });
    };
    const struct {
        Vector2 shift;
        bool isPutAway;
        bool isNamed;
    } cases[] = {
        {WHOLLY_PAST_THE_RIGHT_EDGE, false, true},
        {HALF_PAST_THE_RIGHT_EDGE, false, true},
        {WHOLLY_PAST_THE_RIGHT_EDGE, true, false},
        {HALF_PAST_THE_RIGHT_EDGE, true, true},
    };
    for (const auto& [shift, isPutAway, isNamed] : cases) {
        SCOPED_TRACE(Format("shifted {0}, put away: {1}", shift.x, isPutAway));
        if (isPutAway) {
            button->GetSceneObject()->GetOrAddComponent<PutAway>();
        }
        button->SetAnchoredPosition(place + shift);
        CheckEveryShape();
        if (isNamed) {
            EXPECT_TRUE(offScreenAtEveryShape()) << testing::PrintToString(findings);
        } else {
            EXPECT_FALSE(namedOffScreen()) << testing::PrintToString(findings);
        }
        findings.clear();
    }
    button->SetAnchoredPosition(place);
    CheckEveryShape();
    ExpectNoFindings();
}

// The pictures of two entries that a row lines up, which overlap, are named, whatever kind of image draws
// them: the rewards that the battle choice's arena card shows off, each item's picture as wide again as its
// slot, as they once were, and then as they are now.
TEST_F(Layout, ThePicturesOfTwoEntriesOfARowThatOverlapAreNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    std::vector<Ref<RectTransform>> pictures;
    for (const Ref<InventoryItemIconWidget>& picture :
         FindAll<InventoryItemIconWidget>("HomeBattleSelectionView.PvpModeShowcaseItemsNode")) {
        if (picture->GetSceneObject()->IsActiveInHierarchy()) {
            pictures.push_back(Cast<RectTransform>(picture->GetTransform()));
        }
    }
    ASSERT_GE(pictures.size(), 2U) << "The arena card shows off fewer than two rewards. " << DescribeScreen();
    const Vector2 size = pictures.front()->SizeDelta();
    for (const Ref<RectTransform>& picture : pictures) {
        picture->SetSizeDelta(WIDE_PICTURE);
    }
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "icons overlap", "HomeBattleSelectionView");
    findings.clear();
    for (const Ref<RectTransform>& picture : pictures) {
        picture->SetSizeDelta(size);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// The battle choice's cards in Spanish, whose "Combates amistosos" shrank to fit its card beside "Campaña"
// and "Arena" at their full size: their titles read at one size. Set at a size that the short ones keep, and
// left to fit each on its own, the long one is named.
TEST_F(Layout, TheTitlesOfARowOfCardsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Spanish));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    std::vector<Ref<TextGraphic>> titles;
    for (const Ref<RowTextSize>& title :
         View("HomeBattleSelectionView")->GetSceneObject()->GetComponentsInChildren<RowTextSize>()) {
        if (title->Kind().empty()) {
            titles.push_back(title->GetComponent<TextGraphic>());
        }
    }
    ASSERT_EQ(titles.size(), 3U) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    for (const Ref<TextGraphic>& title : titles) {
        title->GetComponent<RowTextSize>()->SetEnabled(false);
        title->SetFontSize(title->FontSize() * 1.4f);
    }
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "HomeBattleSelectionView");
}

// The battle choice's cards in German, whose campaign's line, "Kämpfe dich durch die Karten der Geschichte",
// shrank to fit two lines of its card under the arena's and the friendly battles' lines at their full size:
// the three lines under the titles read at one size.
TEST_F(Layout, TheLinesUnderTheTitlesOfARowOfCardsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::German));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    std::vector<Ref<TextGraphic>> lines;
    for (const Ref<TextGraphic>& text :
         View("HomeBattleSelectionView")->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (text->PlainText() == Localize("HOME_BATTLE_SELECTION_CAMPAIGN_INFO") ||
            text->PlainText() == Localize("HOME_BATTLE_SELECTION_ARENA_INFO") ||
            text->PlainText() == Localize("HOME_BATTLE_SELECTION_FRIENDLY_INFO")) {
            lines.push_back(text);
        }
    }
    ASSERT_EQ(lines.size(), 3U) << DescribeScreen();
    ExpectOneSizeAtEveryShape(lines);
    CheckEveryShape();
    ExpectNoFindings();
}

// The campaigns' cards in German, whose villains' name, "Der Schachzug der Schurken", shrank to fit its
// header beside the heroes' name at its full size: the names of the row read at one size.
TEST_F(Layout, TheNamesOfTheCampaignsReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::German));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForView("CampaignSelectorView");
    Settle();
    std::vector<Ref<TextGraphic>> names;
    for (const Ref<TextGraphic>& text :
         View("CampaignSelectorView")->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (text->GetSceneObject()->Name() == "_name" && text->IsActiveAndEnabled() &&
            ShownAlpha(text) > 0.05f && !Strings::Trim(text->PlainText()).empty()) {
            names.push_back(text);
        }
    }
    ASSERT_EQ(names.size(), 2U) << testing::PrintToString(Lists::Transform(
        names, [](const auto& name) { return PathOf(name->GetTransform()) + " " + name->PlainText(); }));
    ExpectOneSizeAtEveryShape(names);
    CheckEveryShape();
    ExpectNoFindings();
}

// The battle choice's cards as they once were: the arena's picture cut from the middle band of a larger one,
// its corners square beside its neighbours' rounded ones, and the campaign's bonus written in ink on its gold
// banner, where the theme writes light words outlined in ink. Each is named, and then neither as they are
// now.
TEST_F(Layout, ASquareCornerAmongRoundedOnesAndInkOnGoldAreNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    const auto picture = Cast<RawImage>(Find("HomeBattleSelectionView.PvpPanelView"));
    const auto bonus = Cast<TextGraphic>(Find("HomeBattleSelectionView.GrandBonusLootLabel"));
    ASSERT_TRUE(picture && bonus);
    ASSERT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootLabel")) << DescribeScreen();
    const Rect uv = picture->UvRect();
    const Color color = bonus->GetColor();
    picture->SetUvRect(MIDDLE_BAND);
    bonus->SetColor(INK);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "corners differ", "HomeBattleSelectionView",
                            "HomeBattleSelectionView/Window/Rect/Body/BackgroundGroup/Cards/PvpPanelView | ");
    ExpectFoundAtEveryShape(findings, "dark on a bright face", "HomeBattleSelectionView",
                            "HomeBattleSelectionView/Window/Rect/Body/BackgroundGroup/Cards/"
                            "GrandBonusLootContainer/GrandBonusLootLabel | ");
    findings.clear();
    picture->SetUvRect(uv);
    bonus->SetColor(color);
    CheckEveryShape();
    ExpectNoFindings();
    // Nor is the arena's picture narrower than its neighbours', as it once was.
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const float arena = OnScreen(picture).width;
            const Ref<RawImage> campaign = Find("HomeBattleSelectionView.GrandButton")
                                               ->GetSceneObject()
                                               ->GetComponentInChildren<RawImage>();
            ASSERT_TRUE(campaign);
            EXPECT_NEAR(OnScreen(campaign).width, arena, TOLERANCE) << shape << ": the campaign's";
            EXPECT_NEAR(OnScreen("HomeBattleSelectionView.SocialPvpPanelView").width, arena, TOLERANCE)
                << shape << ": the friendly battles'";
        },
        SCREEN_HEIGHT);
}

// A tab that grows past the height of a row that scrolls sideways is named, as the list cuts off what no
// scroll brings into sight: the store's first tab, grown by half again, and then as it is.
TEST_F(Layout, ATabThatItsRowCutsAcrossIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreTabView");
    Settle();
    // The chosen tab takes no tap, and is judged as a text only.
    const auto tabs = FindAll<Button>("StoreTabView.TabScrollRect");
    const auto tab = std::ranges::find_if(tabs, [](const Ref<Button>& each) {
        return each->IsInteractable() && each->GetSceneObject()->IsActiveInHierarchy();
    });
    ASSERT_NE(tab, tabs.end()) << DescribeScreen();
    const Ref<Transform> place = (*tab)->GetTransform();
    const Vector3 scale = place->LocalScale();
    place->SetLocalScale(scale * GROWN_TAB);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "clipped by its list", "", "StoreTabView/");
    findings.clear();
    place->SetLocalScale(scale);
    CheckEveryShape();
    ExpectNoFindings();
}

// A word that has no room on one line of its label even at the smallest size the label may shrink to goes
// on over the next, as the hill's "Ansehen" once went as "Ansehe" and "n": it fits its box, so it does not
// overflow, and it is named all the same. The profile's note of an empty showcase, given one long word.
TEST_F(Layout, AWordSplitAcrossTheLinesOfItsLabelIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Settle();
    const auto note =
        Find("PlayerProfileView.ShowcaseEmptyLabel")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(note && note->GetSceneObject()->IsActiveInHierarchy()) << DescribeScreen();
    const std::string text = note->Text();
    note->SetText(
        "Trophäensammlungsvitrinenbeschriftungsentwurfsvorlagenverwaltungsverordnungsnachtragsentwurf");
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "splits a word", "PlayerProfileView");
    findings.clear();
    note->SetText(text);
    CheckEveryShape();
    ExpectNoFindings();
}

// Two buttons that a player can tap at once and that say the same thing leave the player to guess which does
// what: home's inbox sign given the store's words is named, beside the store's own, at every shape; the
// entries of a list or a row, each of which says what it is for, as two cards' "Buy", are not.
TEST_F(Layout, TwoButtonsWithTheSameWordsAreNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Settle();
    const auto label = [this](std::string_view button) {
        return Find(button)->GetSceneObject()->GetComponentInChildren<TextGraphic>();
    };
    const Ref<TextGraphic> inbox = label("HomeView.InboxButton");
    const Ref<TextGraphic> store = label("HomeView.StoreButton");
    ASSERT_TRUE(inbox && store) << DescribeScreen();
    ASSERT_NE(inbox->PlainText(), store->PlainText());
    const std::string text = inbox->Text();
    inbox->SetText(store->Text());
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "two buttons with the same words", "HomeView", "InboxButton");
    findings.clear();
    inbox->SetText(text);
    CheckEveryShape();
    ExpectNoFindings();
}

// A label whose template ends it in an ellipsis may cut short what data fill it, as a club's name, whose
// length its founder chose; a fixed label of the game's own texts, as a title or "Level 40", is never cut,
// and is named when it is. The two are told apart by what the label shows: the profile's club, given each in
// turn.
TEST_F(Layout, AFixedLabelCutShortIsNamedAndANameIsNotAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Settle();
    const auto club = Find("PlayerProfileView.ClubName")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(club && club->GetSceneObject()->IsActiveInHierarchy()) << DescribeScreen();
    ASSERT_TRUE(EndsInAnEllipsis(*club));
    const std::string text = club->Text();
    // Names past the longest that the rules allow, which the box shrinks as far as it must.
    const std::string longName = LongestNames::OwnName() + LongestNames::OwnName();
    namesAtTheirLongest = true;
    const struct {
        std::string shown;
        bool isFixed;
    } cases[] = {
        {Localize("ABILITY_DETAILS_GAME_MODE_EXCLUSION"), true},
        {Format(Localize("RAID_LEVEL_N"), "1234567890123456789012345678901234567890"), true},
        {longName, false},
        {Format(Localize("CHAT_BLOCK_PLAYER"), longName), false},
    };
    for (const auto& [shown, isFixed] : cases) {
        SCOPED_TRACE(shown);
        club->SetText(shown);
        CheckEveryShape();
        Settle();
        ASSERT_TRUE(club->CurrentLayout().IsOverflowing()) << "the case has room";
        for (const std::string_view shape : LAYOUT_SHAPES) {
            EXPECT_EQ(IsFound(findings, "cut short", "PlayerProfileView", shape, "/ClubName | "), isFixed)
                << shape << ": " << testing::PrintToString(findings);
        }
        if (!isFixed) {
            ExpectNoFindings();
        }
        findings.clear();
    }
    club->SetText(text);
    CheckEveryShape();
    ExpectNoFindings();
}

// A text of data names what it is drawn for alone: the grant's row of a friend's gift of gems, given the
// gems' name and a season pass's side by side, as a row built from two entries would show them, is named;
// with the gems' own name it is not.
TEST_F(Layout, ATextThatNamesTwoItemsSideBySideIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("SocialTabView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    const std::string gift = "FriendsView.FriendsScrollRect/FriendListItem[0]._utilityButton";
    WaitUntil([&] { return IsShowing(gift); }, "the friends' rows");
    Tap(gift);
    WaitForView("StoreItemDetailsView");
    Settle();
    const auto name =
        Find("StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[0]._descriptionLabel")
            ->GetSceneObject()
            ->GetComponent<TextGraphic>();
    ASSERT_TRUE(name && name->GetSceneObject()->IsActiveInHierarchy()) << DescribeScreen();
    ASSERT_EQ(name->Text(), Localize("ITEM_NAME_GEMS"));
    name->SetText(Localize("ITEM_NAME_GEMS") + " " + Localize("ITEM_NAME_TIDES_PASS_PLATINUM"));
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "names two", "StoreItemDetailsView", "/_descriptionLabel");
    findings.clear();
    name->SetText(Localize("ITEM_NAME_GEMS"));
    CheckEveryShape();
    ExpectNoFindings();
}

// A list that shows only a thin edge of a row at its end is named: the day's activities, scrolled to their
// second row and then two units back, as a gap narrower than the room above the first row once left them.
TEST_F(Layout, AThinEdgeOfARowAtAListsEndIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("DailyActivityView.ActivityScrollRect"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->DataCount(), 4) << DescribeScreen();
    list->GoToIndex(1);
    const Ref<RectTransform> content = list->Content();
    content->SetAnchoredPosition(content->AnchoredPosition() - Vector2(0.0f, 2.0f));
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "a sliver of a row", "DailyActivityView");
    findings.clear();
    list->GoToIndex(1);
    CheckEveryShape();
    ExpectNoFindings();
}

// The lists of the filter and sort popup end in a good part of a choice, its tick box and its name, at every
// shape; scrolled so that the end of one shows a third of a choice's row, below its name and over no more
// than the edge of its tick box, that edge is named, though the row's box shows more than a quarter.
TEST_F(Layout, TheThinEdgeOfATickBoxAtAListsEndIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.InventoryButton");
    WaitForView("UnitInventoryView");
    Tap("UnitInventoryView.FilterSortButton");
    WaitForView("FilterSortView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto list = Cast<WrappedScrollRect>(Find("FilterSortView.FilterScrollRect"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->DataCount(), 2) << DescribeScreen();
    list->GoToIndex(1);
    const Ref<RectTransform> content = list->Content();
    content->SetAnchoredPosition(content->AnchoredPosition() - Vector2(0.0f, EDGE_OF_A_TICK_BOX));
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "a sliver of a row", "FilterSortView", "FilterScrollRect");
}

// A screen that fills its room at 16:9 and 20:9 and leaves a band of it empty at 4:3 alone is named there,
// and only there: the day's activities, their block given back the fixed height that it once had, made for a
// screen 1080 high, at the top of the 1440 of 4:3, whose lower quarter then stood empty. The store's shelves
// and the arena's hub stood so too; each now takes the height that the screen leaves, at every shape.
TEST_F(Layout, AScreenLeftEmptyAtOneShapeAloneIsNamedThere) {
    SetLevel(30);
    StartAtHome();
    const auto expectNoneLeftEmptyAtOneShape = [this](std::string_view where) {
        for (const std::string_view shape : LAYOUT_SHAPES) {
            for (const std::string_view kind : {"left empty at one shape", "left empty"}) {
                EXPECT_FALSE(IsFound(findings, kind, "", shape))
                    << where << " at " << shape << ": " << testing::PrintToString(findings);
            }
        }
        findings.clear();
    };
    // Every shelf of the store, whose offers, and the VIP's card beside its offers, take the height.
    constexpr int STORE_TABS = 9;
    constexpr int FIRST_TAB_PAST_THE_END = 6;
    constexpr Vector2 TO_THE_LAST_TABS{-600.0f, 0.0f};
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    for (int tab = 0; tab < STORE_TABS; ++tab) {
        // Each shape of the screen brings the tabs back to their start.
        if (tab >= FIRST_TAB_PAST_THE_END) {
            Drag("StoreTabView.TabScrollRect", TO_THE_LAST_TABS);
            Settle();
        }
        Tap(Format("StoreTabView.TabScrollRect/StoreUiTab[{0}]", tab));
        Settle();
        CheckEveryShape();
        expectNoneLeftEmptyAtOneShape(Format("the store's tab {0}", tab));
    }
    ComeHome("HomeView/StoreButton");
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Settle();
    CheckEveryShape();
    expectNoneLeftEmptyAtOneShape("the arena's hub");
    ComeHome("HomeView/BattleButton");

    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    Settle();
    CheckEveryShape();
    expectNoneLeftEmptyAtOneShape("the day's activities");
    // The block as it once stood: 850 high under the top, for a screen of 1080.
    constexpr float ONCE_HIGH = 850.0f;
    constexpr float ONCE_BELOW_THE_TOP = 210.0f;
    const Ref<RectTransform> block =
        Cast<RectTransform>(Find("DailyActivityView.DailyActivityRootTrnsfrm")->GetTransform());
    ASSERT_TRUE(block);
    block->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    block->SetPivot({0.5f, 1.0f});
    block->SetSizeDelta({block->SizeDelta().x, ONCE_HIGH});
    block->SetAnchoredPosition({block->AnchoredPosition().x, -ONCE_BELOW_THE_TOP});
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "left empty at one shape", "", "4x3")) << testing::PrintToString(findings);
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "", "16x9"));
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "", "20x9"));
}

// The daily login's tabs start each name at one gap past its icon, whatever its length; a name set in the
// middle of the room past its icon, as each once was, stands further from it than its neighbours' and is
// named at every shape.
TEST_F(Layout, ATabsNameAtAnotherGapFromItsIconThanItsNeighboursIsNamedAtEveryShape) {
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginAndRewardTabView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto tabs = Lists::Filter(
        FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView.TabScrollRect"),
        [](const auto& tab) { return tab->GetSceneObject()->IsActiveInHierarchy() && tab->IsVisible(); });
    ASSERT_GE(tabs.size(), 3U) << DescribeScreen();
    const Ref<TextGraphic> name = tabs[1]->GetComponentInChildren<TextGraphic>();
    ASSERT_TRUE(name);
    name->SetAlignment(Alignment::MiddleCenter);
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "gaps beside icons differ", "DailyLoginView", "TabScrollRect");
}

// The hub of a club that the player founds, as its leader sees it, with the picture on the button of the
// club's settings, which a member does not see, and the pictures of the buttons of the club's battles: each
// name stands in the middle of the room that its picture leaves it, and the settings' name, once its picture
// is hidden, in the middle of its face. The dungeon's name set in the middle of the whole face again, as the
// settings' once was, stands nearer its picture than the face's far edge, and is named at every shape.
TEST_F(Layout, AButtonsNameStandsInTheMiddleOfTheRoomBesideItsIconAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    OpenTheClubsFounding();
    TypeInto("ClubCreateView.NameInput", "Amber Owls");
    TypeInto("ClubCreateView.DescriptionInput", "Night owls who raid at dawn.");
    Tap("ClubCreateView.CreateButton");
    WaitForView("ClubHubView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubHubView.SettingsIcon")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();

    const Ref<Component> settings = Find("ClubHubView.SettingsButton");
    const Ref<TextGraphic> settingsName = settings->GetSceneObject()->GetComponentInChildren<TextGraphic>();
    Find("ClubHubView.SettingsIcon")->GetSceneObject()->SetActive(false);
    Settle();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            EXPECT_NEAR(GlyphBounds(settingsName).Center().x, OnScreen(settings).Center().x, NAME_OFF_MIDDLE)
                << shape;
        },
        SCREEN_HEIGHT);
    Find("ClubHubView.SettingsIcon")->GetSceneObject()->SetActive(true);

    const Ref<RectTransform> dungeonName = Cast<RectTransform>(Find("ClubHubView.ClubDungeonButton")
                                                                   ->GetSceneObject()
                                                                   ->GetComponentInChildren<TextGraphic>()
                                                                   ->GetTransform());
    const Ref<Component> room = dungeonName->GetSceneObject()->GetComponent<NameBesideIcon>();
    ASSERT_TRUE(room);
    room->SetEnabled(false);
    dungeonName->SetOffsets({-dungeonName->OffsetMax().x, dungeonName->OffsetMin().y},
                            dungeonName->OffsetMax());
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, BESIDE_ITS_ICON, "ClubHubView",
                            "DungeonAndWarButtonsContainer/UiLockableFeatures/Label");
}

// The names of a row of buttons are judged at the size they are drawn: a long one that its button fits to
// its box, set at its neighbours' size and drawn smaller, as one of the settings' account buttons, is named
// beside them at every shape, where the size that they were set at reads alike.
TEST_F(Layout, AButtonsNameFittedSmallerThanItsRowsIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const auto name = [this](std::string_view button) {
        return Find(Format("SettingsView.{0}", button))
            ->GetSceneObject()
            ->GetComponentInChildren<TextGraphic>();
    };
    const Ref<TextGraphic> privacy = name("PrivacyPolicyButton");
    ASSERT_TRUE(privacy && name("CreditsButton")) << DescribeScreen();
    // Left to fit its box on its own, as it was before its row set the names at one size.
    privacy->GetComponent<RowTextSize>()->SetEnabled(false);
    privacy->SetFontSize(name("CreditsButton")->FontSize());
    privacy->SetText("Privacy and data policy");
    Settle();
    ASSERT_EQ(privacy->FontSize(), name("CreditsButton")->FontSize());
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "SettingsView", "/PrivacyPolicyButton/");
}

// A button that cannot be used shows the kit's disabled look: the settings' Credits switched off is not
// named. With its words left as bright on its dimmed face as on its usable one, it reads as usable, and is
// named at every shape.
TEST_F(Layout, ADisabledButtonDrawnAsUsableIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    const auto credits = Cast<Tessark::UI::LabelButton>(Find("SettingsView.CreditsButton"));
    ASSERT_TRUE(credits) << DescribeScreen();
    credits->SetInteractable(false);
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    Require(FindField(*credits, "_disabledLabelColor").value().value.As<Color>()) = Color::White();
    credits->SetInteractable(true);
    credits->SetInteractable(false);
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "looks usable", "SettingsView", "/CreditsButton");
}

// A fixed label that its box shrinks far below its size reads small beside its neighbours: the settings'
// Credits, left to fit its box on its own, with a name three times as long, is named at every shape.
TEST_F(Layout, AFixedLabelShrunkFarBelowItsSizeIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    const auto credits = Cast<Tessark::UI::LabelButton>(Find("SettingsView.CreditsButton"));
    ASSERT_TRUE(credits) << DescribeScreen();
    const Ref<Tessark::UI::Label> name = credits->GetLabel();
    name->GetComponent<RowTextSize>()->SetEnabled(false);
    name->SetText(Format("{0} {0} {0}", name->PlainText()));
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "shrunk far", "SettingsView", "/CreditsButton/");
}

// The names of a row of buttons of two heights are judged too: a raid under way shows its forfeit, 96 high,
// beside its battle, 100 high, both set at one size. A long forfeit's name that its button shrinks to fit
// beside the battle's at its full size is named at every shape, though the heights of the two differ.
TEST_F(Layout, AButtonsNameFittedSmallerThanItsTallerNeighboursIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    JoinSampleClub();
    OpenTheRaid();
    Settle();
    Find("RaidDetailsSummaryView.StartRaidButton")->GetSceneObject()->SetActive(false);
    const Ref<Component> forfeit = Find("RaidDetailsSummaryView.ForfeitRaidButton");
    forfeit->GetSceneObject()->SetActive(true);
    Find("RaidDetailsSummaryView.BattleButton")->GetSceneObject()->SetActive(true);
    Settle();
    ASSERT_NE(OnScreen(forfeit).height, OnScreen("RaidDetailsSummaryView.BattleButton").height);
    onlyShapes = {"16x9"};
    CheckEveryShape();
    onlyShapes.clear();
    EXPECT_FALSE(IsFound(findings, "words at other sizes", "RaidDetailsSummaryView", "16x9"))
        << testing::PrintToString(findings);
    findings.clear();
    forfeit->GetSceneObject()->GetComponentInChildren<TextGraphic>()->SetText("Forfeit the raid for good");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "RaidDetailsSummaryView",
                            "/ForfeitRaidButton/");
}

// The captions of a column of switches read at one size, as the names of a row of tabs do: the settings'
// friendly battles and friends online in Spanish, whose "Combates amistosos" shrank to fit its box where
// "Amigos conectados" kept its size. A caption left to fit its box on its own again is named at every shape.
TEST_F(Layout, TheCaptionsOfAColumnOfSwitchesReadAtOneSizeAtEveryShape) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Spanish));
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    const Ref<TextGraphic> caption = Find("SettingsView.SocialPvpOffline")
                                         ->GetTransform()
                                         ->FindDescendant("Label")
                                         ->GetSceneObject()
                                         ->GetComponent<TextGraphic>();
    ASSERT_TRUE(caption) << DescribeScreen();
    const Ref<RowTextSize> row = caption->GetComponent<RowTextSize>();
    ASSERT_TRUE(row);
    const float given = row->OwnSize();
    row->SetEnabled(false);
    caption->SetFontSize(given);
    caption->SetText("Combates amistosos del club");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, CHOICE_SIZES, "SettingsView", "/SocialPvpOffline/Label");
}

// A framed box whose contents leave a band of nothing across it is named at every shape, and not once it is
// full again, nor while its template says that it leaves room on purpose: the settings' panel of sounds with
// its switches put away, so that it holds its heading alone above an empty stretch. Room kept for rows is
// judged as though they were there: kept for the whole panel, it is meant; kept for one switch, it is not.
TEST_F(Layout, APanelLeftEmptyUnderItsOneLineIsNamedAtEveryShapeUnlessItLeavesRoom) {
    SetLevel(30);
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Settle();
    const Ref<Transform> panel = Find("SettingsView.MusicToggle")->GetTransform()->Parent();
    ASSERT_TRUE(panel && panel->ChildCount() > 2) << DescribeScreen();
    std::vector<Ref<SceneObject>> hidden;
    for (const Ref<Transform>& child : panel->Children()) {
        if (child->GetSceneObject()->IsActiveInHierarchy() && child->SiblingIndex() > 1) {
            hidden.push_back(child->GetSceneObject());
            child->GetSceneObject()->SetActive(false);
        }
    }
    ASSERT_GT(hidden.size(), 3U);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "SettingsView", "a band across it");
    findings.clear();
    const Ref<LeavesRoom> room = panel->GetSceneObject()->AddComponent<LeavesRoom>();
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    // Kept for a part as large as the stretch that it leaves, its room is meant; kept for one switch, which
    // would leave the stretch empty even when it shows, it is not.
    room->KeepFor(panel->GetSceneObject()->GetComponent<RectTransform>());
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    room->KeepFor(hidden.front()->GetComponent<RectTransform>());
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "left empty", "SettingsView", "a band across it");
    findings.clear();
    room->DestroyComponentNow();
    for (const Ref<SceneObject>& object : hidden) {
        object->SetActive(true);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// The chat's block list shows each blocked player as the lists of players do, with their level; a row whose
// record comes without a level, reading 0, is named at every shape.
TEST_F(Layout, TheChatsBlockListShowsItsPlayersLevelsAndALevelNeverFilledIsNamed) {
    SetLevel(3);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Tap("ChatView.FeedScrollRect/ChatMessageListItem[2]._avatarButton");
    WaitForView("GenericActionPopupView");
    TapText("Block");
    TapText("Confirm");
    WaitForText("You will no longer see messages from Mossbeard.");
    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    CheckEveryShape();
    ExpectNoFindings();

    PressBack();
    WaitUntilGone("ChatSettingsPopupView");
    Server().Edit([](Sandbox::World& world) {
        for (auto& blocked :
             *world.Record<serverproto::GetBlockedChatUsersResponse>("chat.blocked").mutable_players()) {
            blocked.clear_level();
        }
    });
    Tap("ChatView.ChatSettingsPopupButton");
    WaitForView("ChatSettingsPopupView");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "a level never filled", "ChatSettingsPopupView");
    findings.clear();
}

// A channel where nothing has been said says so in the middle of its feed, in the tab and in the popup.
TEST_F(Layout, AChatChannelWhereNothingWasSaidSaysSoAtEveryShape) {
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    TapText(Localize("SOCIAL_PVP_OPEN_CHALLENGE_CHANEL_DISPLAY_NAME"));
    ASSERT_TRUE(IsShowing("ChatView.EmptyFeedLabel"));
    CheckEveryShape();
    OpenPopup<ChatPopupController>(
        New<ChatPopupController::Context>(Serverproto::SocialChallengesChannel, true));
    WaitForView("ChatPopupView");
    ASSERT_TRUE(IsShowing("ChatPopupView.EmptyFeedLabel"));
    CheckEveryShape();
    ExpectNoFindings();
}

// The chosen tab of a group, which the group makes untappable, shows its own colour at full strength, not a
// button's dimming of what cannot be tapped, which sank it into the ground and made the others look chosen.
TEST_F(Layout, TheChosenTabShowsItsOwnColourAndNotADisabledButtons) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.DailyActivityButton");
    WaitForView("PlayerActivityTabView");
    Settle();
    const auto tabs = FindAll<Tessark::UI::Tab>("PlayerActivityTabView");
    ASSERT_GT(tabs.size(), 1U) << DescribeScreen();
    int chosen = 0;
    for (const Ref<Tessark::UI::Tab>& tab : tabs) {
        const Ref<Image> face = tab->GetSceneObject()->GetComponent<Image>();
        if (!tab->GetSceneObject()->IsActiveInHierarchy() || !face || !tab->GetButton()) {
            continue;
        }
        chosen += tab->GetButton()->IsInteractable() ? 0 : 1;
        const Color tint = face->Tint();
        EXPECT_EQ(tint.r, 1.0f) << PathOf(tab);
        EXPECT_EQ(tint.a, 1.0f) << PathOf(tab);
    }
    EXPECT_EQ(chosen, 1);
}

// The choices of a row, tabs or toggles, say their names at one size: a daily event's panels, a raid's tabs
// and the panels of its tiers, whose "Belohnungen" and "Incantesimi" shrank to fit their boxes where their
// neighbours kept their size. What else the check finds on these screens in these languages is left to their
// own cases.
TEST_F(Layout, TheChoicesOfARowSayTheirNamesAtOneSizeAtEveryShape) {
    StartInTheSampleClub();
    for (const GameLanguage language : {GameLanguage::German, GameLanguage::Italian}) {
        SCOPED_TRACE(GameLanguageUtility::GetLanguageNameText(language));
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
        Wait(1.0f);
        CheckEveryShape();
        ComeHome("HomeView/DailyEventsButton");
        OpenTheRaid();
        CheckEveryShape();
        Tap("RaidDetailsSummaryView.StartRaidButton");
        WaitForView("RaidTierSelectView");
        Settle();
        CheckEveryShape();
        ComeHome("HomeView/ClubDungeonButton");
    }
    ExpectNoFindings();
}

// The toggles that tick boxes side by side, whose longer names ran to their ends: each name stands nearer
// its own box than the next one's, on a raid's units page ("Unidades", "Einheiten") and among a daily
// event tier's panels.
TEST_F(Layout, AToggleNameStandsNearerItsOwnBoxThanTheNextAtEveryShape) {
    StartInTheSampleClub();
    for (const GameLanguage language : {GameLanguage::Spanish, GameLanguage::German, GameLanguage::Russian}) {
        SCOPED_TRACE(GameLanguageUtility::GetLanguageNameText(language));
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        OpenTheRaid();
        TapText(Localize("RAID_TAB_UNITS"));
        WaitForView("RaidDetailsUnitsView");
        Settle();
        ASSERT_TRUE(IsShowing("RaidDetailsUnitsView.UnitsToggle"));
        CheckEveryShape();
        ComeHome("HomeView/ClubDungeonButton");
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
        Wait(1.0f);
        CheckEveryShape();
        ComeHome("HomeView/DailyEventsButton");
    }
    ExpectNoFindings();
}

// A red dot on a row that scrolls sideways shows whole or not at all: the third of a festival's events once
// stood cut by the row's end at 16:9 and 4:3, its red dot sliced with it. The cards now leave the third well
// short of its corner, dot and all, at every shape; scrolled so that the row's end slices the third's dot, as
// its end once sliced it, the dot is named, where the row is long enough to scroll.
TEST_F(LongestNamesLayout, ARedDotThatARowsEndSlicesIsNamedAtEveryShape) {
    OpenTheFirstGroupOfEvents();
    WaitUntil([this] { return IsShowing("ScheduledEventView.EventList/EventListItem[2]._enterButton"); },
              "the group's three events");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    const auto list = Cast<WrappedScrollRect>(Find("ScheduledEventView.EventList"));
    ASSERT_TRUE(list && list->Content() && list->Viewport());
    const Ref<RectTransform> content = list->Content();
    int sliced = 0;
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect row = OnScreen(list->Viewport());
            const Rect third = OnScreen(Find("ScheduledEventView.EventList/EventListItem[2]._enterButton"));
            if (third.XMax() <= row.XMax()) {
                return;
            }
            // The third card a few points past the row's end, its dot across it.
            constexpr float PAST_THE_END = 4.0f;
            const float toLocal = content->Width() / OnScreen(content).width;
            const Vector2 place = content->AnchoredPosition();
            content->SetAnchoredPosition(place -
                                         Vector2{(third.XMax() - row.XMax() - PAST_THE_END) * toLocal, 0.0f});
            Wait(SETTLE_S);
            CheckShape(shape);
            EXPECT_TRUE(IsFound(findings, "cut by its list", "ScheduledEventView", shape, "_badge"))
                << shape << ": " << testing::PrintToString(findings);
            content->SetAnchoredPosition(place);
            ++sliced;
        },
        SCREEN_HEIGHT);
    EXPECT_GE(sliced, 2) << "at 16:9 and 4:3 the three events are wider than their row";
}

// A raid's showcase beside its tiers, which only the raid's rewards tab shows: the prize's name in a title's
// one line above its subtitle.
TEST_F(LongestNamesLayout, ARaidsShowcaseFitsItsNameAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    GiveLongestNames();
    StartAtHome();
    OpenTheRaidsRewards();
    CheckEveryShape();
    ExpectNoFindings();
}

// The tiers of the sample raid, with each of their panels: the units and spells that a tier allows stand in
// a grid that its card's bottom cuts, which scrolls. A tier's four spells stand as large as its panel lets
// them and take most of its height at every shape, as a tall tier at 4:3 gives them room to, or most of its
// width where it is narrower, rather than at their own size in the middle of a stretch of nothing.
TEST_F(Layout, ARaidsTiersAndTheirPanelsFitThemAtEveryShape) {
    constexpr float SPELLS_SHARE = 0.66f;
    StartInTheSampleClub();
    OpenTheRaid();
    Tap("RaidDetailsSummaryView.StartRaidButton");
    WaitForView("RaidTierSelectView");
    Settle();
    CheckEveryShape();
    for (const char* panel : {"RaidTierSelectView.UnitsToggle", "RaidTierSelectView.SpellsToggle",
                              "RaidTierSelectView.RewardsToggle"}) {
        Tap(panel);
        Wait(1.0f);
        CheckEveryShape();
        if (std::string_view(panel) != "RaidTierSelectView.SpellsToggle") {
            continue;
        }
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                int tiers = 0;
                for (const Ref<WrappedScrollRect>& spells :
                     View("RaidTierSelectView")
                         ->GetSceneObject()
                         ->GetComponentsInChildren<WrappedScrollRect>()) {
                    // The tiers that the row of tiers keeps spare show nothing.
                    const Ref<WrappedScrollRectListItem> tier =
                        spells->GetSceneObject()->GetComponentInParent<WrappedScrollRectListItem>();
                    if (spells->GetSceneObject()->Name() != "_spellsScrollRect" ||
                        !spells->GetSceneObject()->IsActiveInHierarchy() || !tier || !tier->IsVisible()) {
                        continue;
                    }
                    ++tiers;
                    const Rect room = OnScreen(spells);
                    std::optional<Rect> held;
                    spells->ForEachItem([&](const Ref<WrappedScrollRectListItem>& spell) {
                        if (spell->IsVisible()) {
                            held = held ? held->Union(OnScreen(spell)) : OnScreen(spell);
                        }
                    });
                    ASSERT_TRUE(held) << shape;
                    // A panel narrower than it is tall, as a desktop's 5:4 window makes it, gives them its
                    // width instead.
                    EXPECT_TRUE(held->height >= SPELLS_SHARE * room.height ||
                                held->width >= SPELLS_SHARE * room.width)
                        << shape << ": " << held->height << " of " << room.height << " high, " << held->width
                        << " of " << room.width << " wide";
                    const Rect within = held->Intersection(room);
                    EXPECT_TRUE(within.width >= held->width - TOLERANCE &&
                                within.height >= held->height - TOLERANCE)
                        << shape << ": the spells reach past their panel";
                }
                EXPECT_GT(tiers, 0) << shape;
            },
            SCREEN_HEIGHT);
    }
    ExpectNoFindings();
}

// A card that fills its room at 16:9 and 20:9 and leaves a band of it empty at 4:3 alone is named there, and
// only there: a raid's tiers, their rewards and chest held at the top of each tier at the height that 16:9
// gives them, under which a tier as tall as 4:3 makes it then stands empty; and at no shape as they stand
// now, taking the tier's height.
TEST_F(Layout, ACardLeftEmptyAtOneShapeAloneIsNamedThere) {
    StartInTheSampleClub();
    OpenTheRaid();
    Tap("RaidDetailsSummaryView.StartRaidButton");
    WaitForView("RaidTierSelectView");
    Tap("RaidTierSelectView.RewardsToggle");
    Wait(1.0f);
    CheckEveryShape();
    ExpectNoFindings();
    findings.clear();
    constexpr float HIGH_AT_16X9 = 450.0f;
    std::vector<Ref<RectTransform>> panels;
    for (const Ref<RectTransform>& rect :
         View("RaidTierSelectView")->GetSceneObject()->GetComponentsInChildren<RectTransform>()) {
        if (rect->GetSceneObject()->Name() == "_rewardsPanel" &&
            rect->GetSceneObject()->IsActiveInHierarchy()) {
            rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect->SetPivot({0.5f, 1.0f});
            rect->SetSizeDelta({0.0f, HIGH_AT_16X9});
            rect->SetAnchoredPosition({0.0f, 0.0f});
            panels.push_back(rect);
        }
    }
    ASSERT_FALSE(panels.empty()) << DescribeScreen();
    Settle();
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "left empty at one shape", "RaidTierSelectView", "4x3", "_coloredPanel"))
        << testing::PrintToString(findings);
    for (const std::string_view shape : {"16x9", "20x9"}) {
        EXPECT_FALSE(IsFound(findings, "left empty at one shape", "", shape)) << shape;
    }
}

// A fixed text is a key's, in any case and without its markup, one whose placeholders hold numbers, times and
// other texts of the table, those of one word or more and those with placeholders of their own, or such texts
// and numbers alone, or lines of fixed texts; a name of data, a key's words around what a player wrote, and
// what holds no words of a key are data.
TEST(LayoutFixedTexts, TellsTheGamesOwnTextsFromWhatDataFill) {
    const std::map<std::string, std::string, std::less<>> table = {
        {"SAMPLE_CONTINUE", "Continue"},
        {"SAMPLE_LEVEL", "Level {0}"},
        {"SAMPLE_ENDS_IN", "Ends in {0}"},
        {"SAMPLE_CLAIM", "<b>Claim</b> {0:N0}"},
        {"SAMPLE_BLOCK", "You will no longer see messages from {0}."},
        {"SAMPLE_PAIR", "{0}: {1}"},
        {"SAMPLE_GOLD", "Gold"},
        {"TIME_SUFFIX_DAY", "d"},
        {"TIME_SUFFIX_HOUR", "h"},
        {"RAID_SAMPLE_EMBER_NAME", "Ember Raid"},
        {"SAMPLE_CLUB_WAR", "Club War"},
        {"SAMPLE_LEVEL_UP", "Level up!"},
        {"SAMPLE_PM", "{0} PM"},
        {"SAMPLE_RANK", "{0}: #{1}"},
        {"SAMPLE_AT_LEAST", "<color=#ffd45e>At least {0}: </color>"},
    };
    std::vector<std::string> keys;
    for (const auto& [key, text] : table) {
        keys.push_back(key);
    }
    const FixedTexts fixed(keys, LongestNames::Of(TAVIOLO_BUILD_DIR), [&](std::string_view key) {
        const auto found = table.find(key);
        return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    const struct {
        std::string_view text;
        bool isFixed;
    } cases[] = {
        {"Continue", true},
        {"CONTINUE", true},
        {"Level 40", true},
        {"Level 1,234", true},
        {"Ends in 2d 5h", true},
        {"Ends in Gold", true},
        {"Claim 5", true},
        {"Continue later", false},
        {"Ends in WMWMWMWM", false},
        {"You will no longer see messages from WMWMWMWM.", false},
        {"Ember Raid", false},
        {"Gold: 40", true},
        {"Gold WMWMWMWM", false},
        {"40: 12", false},
        {"WMWMWMWM", false},
        // Texts of the table of more than one word, with numbers or one after another.
        {"Club War: 40", true},
        {"Club War Gold", true},
        {"Level up", true},
        {"War: 40", false},
        {"Club Gold", false},
        {"Club War WMWMWMWM", false},
        // A text of the table with a placeholder of its own in another's.
        {"Ends in 9 PM", true},
        {"Ends in 9 PM WMWMWMWM", false},
        {"Claim 9 PM", true},
        {"Ember Raid PM", false},
        // Lines one under another, each fixed or not.
        {"Gold: #3<br>Club War: #5", true},
        {"Gold: #3\nClub War: #5", true},
        {"Gold: #3<br>WMWMWMWM: #5", false},
        {"Level 40<br>Ember Raid", false},
        // White space at the ends of a text of the table.
        {"At least 3: ", true},
        {"At least 3:", true},
        {"At least WMWMWMWM: ", false},
    };
    for (const auto& [text, isFixed] : cases) {
        EXPECT_EQ(fixed.IsFixed(text), isFixed) << text;
    }
}

// Each text of each language's table that names no data, with numbers in its placeholders, is a fixed text,
// whatever markup and white space it holds; one that holds no letters then is what fills it.
TEST(LayoutFixedTexts, TakesEachTextOfEachTableWithNumbersInItForFixed) {
    const LongestNames& names = LongestNames::Of(TAVIOLO_BUILD_DIR);
    const std::vector<std::string> keys = FixedTexts::KeysOf(TAVIOLO_BUILD_DIR);
    static const std::regex placeholder(R"(\{[^}]*\})");
    static const std::regex markup("<[^>]*>");
    int languages = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(TAVIOLO_BUILD_DIR) /
                                                                "content/localization")) {
        SCOPED_TRACE(file.path().filename().string());
        std::map<std::string, std::string, std::less<>> table;
        for (const std::string& line : Strings::SplitLines(Files::Read(file.path()))) {
            if (const size_t bar = line.find('|'); bar != std::string::npos) {
                table[line.substr(0, bar)] = line.substr(bar + 1);
            }
        }
        const FixedTexts fixed(keys, names, [&](std::string_view key) {
            const auto found = table.find(key);
            return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        int judged = 0;
        for (const auto& [key, text] : table) {
            const std::string filled =
                text.find('{') == std::string::npos ? text : std::regex_replace(text, placeholder, "12");
            const std::u32string shown = Strings::ToCodePoints(
                filled.find('<') == std::string::npos ? filled : std::regex_replace(filled, markup, ""));
            if (names.KindOf(key).empty() && std::ranges::any_of(shown, Unicode::IsLetter)) {
                ++judged;
                EXPECT_TRUE(fixed.IsFixed(filled)) << key << " | " << text;
            }
        }
        EXPECT_GT(judged, 1000);
        ++languages;
    }
    EXPECT_GE(languages, 11);
}

/// Strokes of a text's face, each with an outline of its own, on a plain ground, as a label draws them.
Bitmap PictureOfStrokes(Color32 ground, Color32 face, std::optional<Color32> outline, int stroke) {
    constexpr int PITCH = 14;
    constexpr int OUTLINE = 2;
    Bitmap picture(200, 100, ground);
    for (int y = 30; y < 70; ++y) {
        for (int x = 40; x < 160; ++x) {
            const int along = (x - 40) % PITCH;
            if (along >= OUTLINE && along < OUTLINE + stroke) {
                picture.SetPixel(x, y, face);
            } else if (outline && along < 2 * OUTLINE + stroke) {
                picture.SetPixel(x, y, *outline);
            }
        }
    }
    return picture;
}

TEST(LayoutContrast, JudgesATextByTheInkThatStandsOutMostFromItsGround) {
    const Color32 white{255, 255, 255, 255};
    const Color32 ink{11, 13, 31, 255};
    const Color32 gold{238, 138, 18, 255};
    const Color32 night{17, 20, 43, 255};
    const Color32 muted{169, 177, 222, 255};
    const Color32 edge{93, 105, 184, 255};
    const Rect text{40, 30, 120, 40};
    struct Case {
        std::string_view what;
        Color32 ground;
        Color32 face;
        std::optional<Color32> outline;
        int stroke;
        /// Whether the quick reading, and the close one, find it clear.
        bool isQuicklyClear;
        bool isClear;
    };
    const Case cases[] = {
        {"white on gold", gold, white, std::nullopt, 6, false, false},
        // The outline lies nearer the gold in luminance than the white does, but further from it in contrast.
        {"white outlined in ink on gold", gold, white, ink, 6, true, true},
        {"ink on gold", gold, ink, std::nullopt, 6, true, true},
        {"white on night", night, white, std::nullopt, 6, true, true},
        {"white outlined in night on night", night, white, night, 6, true, true},
        {"night outlined in ink on night", night, night, ink, 6, false, false},
        {"muted on edge", edge, muted, std::nullopt, 6, false, false},
        // Hairlines cover too little of the line box for the quick reading, not for the close one.
        {"white hairlines on night", night, white, std::nullopt, 1, false, true},
        {"night on night", night, night, std::nullopt, 6, false, false},
        // An outline that hardly shows on the ground does not dim the fill it goes round.
        {"a gold hairline outlined in ink on night", night, gold, ink, 1, false, true},
    };
    for (const Case& each : cases) {
        const Bitmap picture = PictureOfStrokes(each.ground, each.face, each.outline, each.stroke);
        const std::optional<float> quick = ContrastOf(picture, text, 1);
        ASSERT_TRUE(quick) << each.what;
        EXPECT_EQ(*quick >= MIN_CONTRAST, each.isQuicklyClear) << each.what << ": " << *quick;
        const float close = ContrastUnder(picture, Bitmap(200, 100, each.ground), text, 1);
        EXPECT_EQ(close >= MIN_CONTRAST, each.isClear) << each.what << ": " << close;
    }
    // A text whose ground cannot be read all round is not read quickly.
    EXPECT_FALSE(ContrastOf(PictureOfStrokes(gold, white, ink, 6), {1, 30, 120, 40}, 1));
    EXPECT_FALSE(ContrastOf(PictureOfStrokes(gold, white, ink, 6), text, 2));
    // One that draws nothing has none; one that stands at the picture's edge is read where it shows.
    EXPECT_EQ(ContrastUnder(Bitmap(200, 100, gold), Bitmap(200, 100, gold), text, 1), 1);
    EXPECT_GE(ContrastUnder(PictureOfStrokes(night, white, std::nullopt, 6), Bitmap(200, 100, night),
                            {40, 30, 200, 100}, 1),
              MIN_CONTRAST);
}

// What the check once missed, planted again: a battle's row of possible rewards brought to a stop half across
// a tile, as the row once stopped at its end, cutting the tile's "Chance" to "hance". Its list means its ends
// to fall between tiles, so the word that its end cuts is named at every shape.
TEST_F(Layout, AWordThatASidewaysListsEndCutsIsNamedAtEveryShape) {
    constexpr float HALF_A_TILE = 90.0f;
    StartAsCollector();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(HERO_BATTLE);
    ChooseOnMap(world, HERO_BATTLE);
    const auto content =
        Cast<RectTransform>(Find("CampaignNodeDetailsView.RewardsScrollRect/Content")->GetTransform());
    ASSERT_TRUE(content) << DescribeScreen();
    AtEveryShape([&](const std::string& shape) {
        Settle();
        content->SetAnchoredPosition(content->AnchoredPosition() - Vector2{HALF_A_TILE, 0.0f});
        CheckShape(shape);
        content->SetAnchoredPosition(content->AnchoredPosition() + Vector2{HALF_A_TILE, 0.0f});
    });
    ExpectFoundAtEveryShape(findings, "a label cut by its list", "CampaignNodeDetailsView", "_chanceIcon");
}

// The friendly challenges share the friends' tabs, with the invitations' tab put away: no badge of the
// invitations waiting floats where that tab stood, and the challenges' tab stands beside the friends'.
TEST_F(Layout, TheChallengesTabsStandTogetherWithNoBadgeOfTheInvitationsAtEveryShape) {
    SetLevel(10);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("SocialTabView");
    Tap("SocialTabView.SocialPvpTab");
    WaitForView("FriendsView");
    ASSERT_TRUE(IsShowing("FriendsView.SocialPvpToggle")) << DescribeScreen();
    AtEveryShape([&](const std::string& shape) {
        Settle();
        EXPECT_FALSE(IsShowing("FriendsView.InvitesToggle")) << shape;
        EXPECT_FALSE(IsShowing("FriendsView.InviteBadge")) << shape << ": the invitations' badge with no tab";
        const Rect friends = OnScreen("FriendsView.FriendsToggle");
        const Rect challenges = OnScreen("FriendsView.SocialPvpToggle");
        EXPECT_LT(challenges.x - (friends.x + friends.width), 0.05f * friends.width)
            << shape << ": the challenges' tab stands apart from the friends'";
    });
}

}  // namespace
}  // namespace Taviolo
