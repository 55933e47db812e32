#include "app/services/splash_screen.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/stage/battle_unit.h"
#include "battle/widgets/battle_restriction_unit_list_item.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/row_text_size.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/viewport_fit.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_grid_layout_group.h"
#include "framework/lists/wrapped_layout_group.h"
#include "framework/lists/wrapped_linear_layout_group.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab_group.h"
#include "framework/widgets/timer_label.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/profile/player_profile_game_state.h"
#include "home/profile/player_profile_trophy_list_item.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/home_passport_season_widget.h"
#include "player/level_up/player_level_up_controller.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "pve/tower/screen/tower_scene.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/club_war.h"
#include "sandbox/social/clubs.h"
#include "social/chat/widgets/chat_preview_view.h"
#include "social/club/dungeon/club_dungeon_door_select_view.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_scene_node.h"
#include "social/club_war/map/club_war_view.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/lobby/pvp_lobby_view.h"
#include "store/details/store_item_details_view.h"
#include "store/item_find/item_find_game_state.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/engine/ui_driver.h"
#include "support/fitted_list.h"
#include "support/layout_findings.h"
#include "support/layout_fixture.h"
#include "support/rows_shown_whole.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/gear/unit_gear_view.h"
#include "units/widgets/spell_inventory_list_item.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

namespace {

// A login streak past its first week shows its calendar in the room that its page keeps for it, in place of
// the hint of what opens it, and the selected day's reward and its claim beside it: no box of the page stands
// empty at any shape, the calendar's room counting as full, as a month's calendar would fill it. The claimed
// week's veil once stood dark over its days, taking their taps and dimming their days and counts under 3:1,
// with its words over their pictures; which no case saw, as this one judged only the room. Now nothing of the
// page is found at any shape, in English and in Russian, and a tap on a day of the week shows its reward.
class StreakPastItsFirstWeekLayout : public Layout, public testing::WithParamInterface<GameLanguage> {};

TEST_P(StreakPastItsFirstWeekLayout, ShowsTheWeeksDaysClearAndTappableAtEveryShape) {
    // On the eighth day of the streak, with the first seven claimed.
    constexpr int CLAIMED_DAYS = 7;
    constexpr int TAPPED_DAY = 2;
    Server().Edit([&](Sandbox::World& world) {
        Serverproto::StreakReward& streak =
            *world.Player().mutable_daily_login_status()->mutable_streak_rewards(0);
        ASSERT_GT(streak.rewards_claim_status_size(), CLAIMED_DAYS);
        for (int day = 0; day < CLAIMED_DAYS; ++day) {
            streak.set_rewards_claim_status(day, Serverproto::STREAK_REWARD_CLAIMED);
        }
        streak.set_rewards_claim_status(CLAIMED_DAYS, Serverproto::STREAK_REWARD_UNLOCKED);
        streak.set_current_streak(CLAIMED_DAYS + 1);
    });
    SetTheDeviceTo(GetParam());
    LeaveTodaysLoginsOpen();
    StartAtHome();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    OpenTheStreakShownAtHome();
    ASSERT_TRUE(IsShowing("StreakRewardView.MonthlyCalendarRoot")) << DescribeScreen();
    ASSERT_TRUE(IsShowing("StreakRewardView.MaskSevenDay"));
    EXPECT_FALSE(IsShowing("StreakRewardView.MonthlyLockedHint"));
    EXPECT_TRUE(IsShowing("StreakRewardView.ClaimButton"));
    CheckEveryShape();
    ExpectNoFindings();

    // A claimed day of the week, tapped where it shows, shows its reward, with nothing to claim.
    const std::vector<Ref<DailyLoginListItem>> days = FindAll<DailyLoginListItem>("StreakRewardView");
    const auto day = std::ranges::find_if(days, [](const Ref<DailyLoginListItem>& each) {
        return each->GetSceneObject()->IsActiveInHierarchy() && each->Index() == TAPPED_DAY;
    });
    ASSERT_NE(day, days.end());
    Tap((*day)->GetButton());
    Settle();
    const Gamedata::StreakReward* calendar = Get<GamedataDomainController>()->GetStreakReward(
        Get<PlayerDomainController>()->Record().daily_login_status().streak_rewards(0).definition_id());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(Text("StreakRewardView.DetailsRewardCount"),
              Format("x{0}", List(calendar->Rewards())[TAPPED_DAY]->Count()));
    EXPECT_FALSE(IsShowing("StreakRewardView.ClaimButton"));
}

INSTANTIATE_TEST_SUITE_P(Language, StreakPastItsFirstWeekLayout,
                         testing::Values(GameLanguage::English, GameLanguage::Russian),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

// Home's daily activity preview shows its line whole in its window, in every language: a line too long for
// it shrinks, as far as a size that reads, before it scrolls sideways, as one caught in the middle of its
// scroll shows neither its start nor its end. The day's first task in Russian, "Выиграйте 3 боя кампании",
// once scrolled at every shape, cut at both ends; so did a task of the arena's stars, in English too, and
// "Spend 5 campaign energy in battles across the realm today" even shrunk, until the line had two of room.
class HomeActivityPreviewLayout
    : public Layout,
      public testing::WithParamInterface<std::pair<GameLanguage, std::string_view>> {};

TEST_P(HomeActivityPreviewLayout, ShowsItsLineWholeAtEveryShape) {
    const auto& [language, description] = GetParam();
    if (!description.empty()) {
        Server().Edit([&](Sandbox::World& world) {
            for (Serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
                if (activity.definition_id() == Sandbox::WIN_BATTLES_TASK_ID) {
                    activity.set_description(std::string(description));
                }
            }
        });
    }
    AllowErrors();
    SetLevel(30);
    SetTheDeviceTo(language);
    StartAtHome();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
    ASSERT_TRUE(IsShowing("HomeView.HomeDailyActivityButton")) << DescribeScreen();
    EXPECT_EQ(Text("HomeView.HomeDailyActivityButton._nameText"),
              Localize(description.empty() ? "DAILY_ACTIVITY_WIN_BATTLES_DESC" : description));
    CheckEveryShape();
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(
    Line, HomeActivityPreviewLayout,
    testing::Values(std::pair{GameLanguage::English, std::string_view()},
                    std::pair{GameLanguage::Russian, std::string_view()},
                    std::pair{GameLanguage::English, std::string_view("DAILY_ACTIVITY_PVP_STARS_DESC")},
                    std::pair{GameLanguage::Russian, std::string_view("DAILY_ACTIVITY_PVP_STARS_DESC")},
                    std::pair{GameLanguage::English, std::string_view("DAILY_ACTIVITY_SPEND_ENERGY_DESC")},
                    std::pair{GameLanguage::German, std::string_view("DAILY_ACTIVITY_SPEND_ENERGY_DESC")}),
    [](const testing::TestParamInfo<std::pair<GameLanguage, std::string_view>>& info) {
        const std::string_view key = info.param.second;
        return EnumToString(info.param.first) + (key.empty()                              ? "_TheDaysOwn"
                                                 : key == "DAILY_ACTIVITY_PVP_STARS_DESC" ? "_ArenaStars"
                                                                                          : "_SpentEnergy");
    });

// The season pass's activities hold the selected one's rewards in a card as tall as they are, beside the
// list: a lone reward once stood in the middle of a card as tall as the screen left, over half of it empty
// at 4:3, which the rule of empty bands let pass, as the card's middle split its emptiness in two bands,
// each under the share that names one. In English and Russian, at every shape.
class PassActivitiesLayout : public Layout, public testing::WithParamInterface<GameLanguage> {};

TEST_P(PassActivitiesLayout, HoldTheRewardsInACardOfTheirSizeAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    SetTheDeviceTo(GetParam());
    StartAtHome();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    Tap("HomeView.PassportActivityButton");
    WaitForView("PassportSeasonLevelsView");
    Tap("PassportSeasonTabView.TabGroup/Tab[1]");
    WaitForView("PassportSeasonActivitiesView");
    Settle();
    ASSERT_TRUE(IsShowing("PassportSeasonActivitiesView.RewardsScrollRect"));
    CheckEveryShape();
    ExpectNoFindings();

    // Stretched again to the height of its room, the card is named at 4:3 alone, where what the taller screen
    // gives it goes to nothing.
    findings.clear();
    // The card is the column that holds the rewards' viewport, under the row beside the list.
    Ref<Transform> card = Find("PassportSeasonActivitiesView.RewardsScrollRect")->GetTransform();
    while (card->Parent() && !card->Parent()->GetSceneObject()->GetComponent<RowLayout>()) {
        card = card->Parent();
    }
    ASSERT_TRUE(card->Parent());
    card->GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetFlexibleHeight(1.0f);
    Settle();
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "left empty at one shape", "PassportSeasonActivitiesView", "4x3",
                        "PlayerActivityRewardsPanel"))
        << testing::PrintToString(findings);
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "PassportSeasonActivitiesView", "16x9",
                         "PlayerActivityRewardsPanel"));
    EXPECT_FALSE(IsFound(findings, "left empty at one shape", "PassportSeasonActivitiesView", "20x9",
                         "PlayerActivityRewardsPanel"));
}

INSTANTIATE_TEST_SUITE_P(Language, PassActivitiesLayout,
                         testing::Values(GameLanguage::English, GameLanguage::Russian),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

TEST_F(Layout, ACampaignItsBattleAndTheResultsLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (const uint64_t unit : HEROES) {
            Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unit, HERO_LEVEL));
        }
    });
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    CheckOnce();
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
    CheckOnce();
    TapText("The Heroes' Road");
    WaitForState<CampaignGameState>();
    CheckOnce();

    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "lost" : "won");
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(HERO_BATTLE, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(HERO_BATTLE)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        Tap(world->FindMarker(HERO_BATTLE)->BattleTile());
        WaitForView("CampaignNodeDetailsView");
        CheckOnce();
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        CheckOnce();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        WaitUntil([this] { return IsShowing("BattleAutoBattleView.PlayToggle"); }, "the first turn");
        // The hand and the bars slide in as the turn begins.
        Wait(HUD_SLIDE_S);
        CheckOnce();
        if (quits) {
            Tap("BattleAutoBattleView.MenuButton");
            CheckOnce();
            Tap("BattleMenuView.QuitButton");
            CheckOnce();
            Tap("DialogView.CancelButton");
        } else {
            Tap("BattleAutoBattleView.PlayToggle");
        }
        for (float waitedS = 0; !View("BattleVictoryView") && !View("BattleDefeatView"); waitedS += FRAME_S) {
            ASSERT_LT(waitedS, BATTLE_PATIENCE_S) << "The battle has not ended. " << DescribeScreen();
            Step();
        }
        if (View("PlayerLevelUpView")) {
            WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); },
                      "the card's animation to end");
            CheckOnce();
            Tap("PlayerLevelUpView.CloseHandlers[0]");
        }
        CheckOnce();
        Tap(quits ? "BattleDefeatView.ContinueButton" : "BattleVictoryView.ContinueButton");
        WaitForState<CampaignGameState>();
    }
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// The heroes' map with no battle chosen: at rest, and scrolled to its first reward, once that is ready to
// claim. The map is a scene's own canvas, under the campaign's buttons.
TEST_F(Layout, ACampaignsMapAndAClaimableRewardLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == FIRST_MAP_REWARD_ACTIVITY) {
                activity.set_current_value(activity.required_value());
            }
        }
    });
    StartAtHome();
    OpenTheHeroesMap();
    CheckEveryShape();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    world->ScrollToAddress(FIRST_MAP_REWARD, true);
    Wait(SCROLL_S);
    const auto tile = world->GetComponentInChildren<CampaignRewardTile>();
    ASSERT_TRUE(tile && tile->Claimable());
    CheckEveryShape();
    ExpectNoFindings();
}

// The heroes' map at rest reaches down a window taller than a phone's: its paths spread down it, so that no
// broad band of bare ground lies between the lowest battle and the screen's foot, as one did at 4:3 and 5:4
// while the battles kept their places under the top.
TEST_F(Layout, TheCampaignMapReachesDownATallWindow) {
    // The share of the window's height, at most, from the foot of the lowest battle down to the screen's
    // foot (the buttons' bar included): a sixth at 16:9, under a third at 4:3 and 5:4.
    constexpr float MOST_BELOW = 0.33f;
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenTheHeroesMap();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    AlsoAtDesktopShapes();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SCROLL_S);
            float lowest = Screen::Size().y;
            for (const Ref<CampaignBattleTile>& tile : world->GetComponentsInChildren<CampaignBattleTile>()) {
                const Rect drawn = OnScreen(tile);
                if (drawn.XMax() > 0.0f && drawn.x < Screen::Size().x) {
                    lowest = std::min(lowest, drawn.y);
                }
            }
            EXPECT_LE(lowest / Screen::Size().y, MOST_BELOW) << shape;
        },
        SCREEN_HEIGHT);
}

// What a scene places freely stands clear of its neighbours: a battle of the heroes' map put back under the
// one above it, as their column once stood, so near that its bonus's pill touches the name above and then so
// near that its loot's picture stands over that name's end, is named each time, and then where it stands now.
TEST_F(Layout, PlatesThatTouchAndAnIconOverAPlateOfAMapAreNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(UPPER_OF_A_COLUMN);
    const Ref<RectTransform> upper =
        Cast<RectTransform>(world->FindMarker(UPPER_OF_A_COLUMN)->GetTransform());
    const Ref<RectTransform> lower =
        Cast<RectTransform>(world->FindMarker(LOWER_OF_A_COLUMN)->GetTransform());
    // The places spread down a tall window by their anchors: the lower one takes the upper's, so that it
    // stays as near it at every shape.
    const Vector2 anchorMin = lower->AnchorMin();
    const Vector2 anchorMax = lower->AnchorMax();
    const Vector2 place = lower->AnchoredPosition();
    lower->SetAnchors(upper->AnchorMin(), upper->AnchorMax());
    struct Case {
        float below;
        std::string_view kind;
        std::string_view over;
    };
    for (const Case& each : {Case{COLUMN_ONCE, "plates touch", "/N0_2_1/BattleTile/_bonusLootContainer"},
                             Case{COLUMN_CROWDED, "icon over a plate",
                                  "/N0_2_1/BattleTile/_lootPreviewContainer/_lootPreviewIcon"}}) {
        SCOPED_TRACE(each.kind);
        lower->SetAnchoredPosition(upper->AnchoredPosition() - Vector2(0.0f, each.below));
        CheckEveryShape();
        for (const std::string_view shape : LAYOUT_SHAPES) {
            const std::string named = Format("{0}: CampaignView at {1}: ", each.kind, shape);
            EXPECT_TRUE(std::ranges::any_of(findings,
                                            [&](const std::string& finding) {
                                                return finding.starts_with(named) &&
                                                       finding.find(each.over) != std::string::npos &&
                                                       finding.find("/N0_2_0/BattleTile/Panel") !=
                                                           std::string::npos;
                                            }))
                << shape << ": " << testing::PrintToString(findings);
        }
        findings.clear();
    }
    lower->SetAnchors(anchorMin, anchorMax);
    lower->SetAnchoredPosition(place);
    CheckEveryShape();
    ExpectNoFindings();
}

// A hard battle's name, longer than its neighbours' by its "(Hard)", takes a second line of its plate at
// their size. One that its plate shrinks to fit on one line instead reads smaller than theirs, and is named.
TEST_F(Layout, ANameThatItsPlateShrinksBesideItsNeighboursIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(FIRST_MAP_REWARD);
    const Ref<TextGraphic> name = Lists::FindOrDefault(
        world->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
        [&](const Ref<TextGraphic>& text) { return text->PlainText() == Localize(LONGEST_HARD_NAME); });
    ASSERT_TRUE(name);
    EXPECT_EQ(name->CurrentLayout().LineCount(), 2) << name->PlainText();
    // Its template keeps it at its neighbours' size; on one line, and let shrink, it reads smaller than
    // theirs: as the Italian name does, the longest that ships, which the plate holds on two lines alone.
    name->SetText(ITALIAN_HARD_NAME);
    name->SetWrap(false);
    name->SetMinFontSize(name->FontSize() / 2);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words at other sizes", "CampaignView", PathOf(name) + " | ");
    findings.clear();
    name->SetWrap(true);
    name->SetMinFontSize(name->FontSize());
    CheckEveryShape();
    ExpectNoFindings();
}

// A battle's name comes from the texts of whatever language the player reads, so it may run to any length:
// one that takes a second line, one that needs a third and one longer still, put on the battle above the
// column's lower one, whose bonus's pill stands under it, stay within two lines of their plate, smaller where
// they must, clear of the pill.
TEST_F(Layout, ALongNameOnTheMapStaysClearOfTheBonusUnderItAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(UPPER_OF_A_COLUMN);
    const Ref<CampaignBattleTile> upper = world->FindMarker(UPPER_OF_A_COLUMN)->BattleTile();
    ASSERT_TRUE(upper);
    const Ref<TextGraphic> name = Lists::FindOrDefault(
        upper->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
        [](const Ref<TextGraphic>& text) { return PathOf(text->GetTransform()).ends_with("_titleLabel"); });
    ASSERT_TRUE(name);
    for (const std::string_view longer : {"Marches de Cendre", "Пепельные ступени (сложно)",
                                          "Antre du Dragon de Pénombre des Monts Calcinés (difficile)"}) {
        SCOPED_TRACE(longer);
        name->SetText(longer);
        CheckEveryShape();
        ExpectNoFindings();
        findings.clear();
        EXPECT_LE(name->CurrentLayout().LineCount(), 2);
    }
}

// A new player's store at level 2, as a player first opens it after the first battle: fewer offers than the
// tour's player has, a lone card with the week's bundle, and the row of tabs scrolled to its start. Under the
// bundle the card once ran past the room's bottom at 16:9 and 20:9, "Rune Sack" cut in half: where the room
// is wide and low, the card stands whole beside the bundle. The packs tab's free marker once lay over the
// top of its icon, which is all that a tab shows of what it holds: it hangs from the tab's foot, clear of it.
TEST_F(Layout, ANewPlayersStoreLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const auto list = Cast<WrappedScrollRect>(Find("StoreView.SpecialOfferStoreItemScrollRect"));
            ASSERT_TRUE(list);
            ASSERT_EQ(list->DataCount(), 1) << shape;
            const Rect room = OnScreen(list->Viewport());
            const Rect card = OnScreen("StoreView.SpecialOfferStoreItemScrollRect/StoreItemTile");
            const Rect bundle = OnScreen("StoreView.SpecialOfferWidget");
            EXPECT_EQ(room.Intersection(card), card) << shape << ": the card cut by its room";
            EXPECT_EQ(room.Intersection(bundle), bundle) << shape << ": the bundle cut by its room";
            EXPECT_FALSE(Overlap(card, bundle)) << shape;
            const std::string packs = "StoreTabView.TabScrollRect/StoreUiTab[1]";
            ASSERT_TRUE(IsShowing(packs + "._freeIndicator")) << shape;
            const Rect marker = OnScreen(packs + "._freeIndicator");
            EXPECT_FALSE(Overlap(marker, OnScreen(packs + "._icon")))
                << shape << ": the free marker on the icon";
            const Rect bar = OnScreen(Cast<ScrollView>(Find("StoreTabView.TabScrollRect"))->Viewport());
            EXPECT_EQ(bar.Intersection(marker), marker) << shape << ": the free marker cut by the bar";
        },
        SCREEN_HEIGHT);
}

// A card that its list cuts while the list holds its content whole, so that no drag shows the rest of it: the
// new player's lone card under the week's bundle at 4:3, which the room holds whole, moved down past the
// room's bottom. The same card at rest is not found.
TEST_F(Layout, FindsARowCutWhereNothingScrolls) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("StoreView.SpecialOfferStoreItemScrollRect"));
    ASSERT_TRUE(list);
    AtEveryShape(
        [&](const std::string& shape) {
            if (shape != "4x3") {
                return;
            }
            Wait(SETTLE_S);
            CheckShape(shape);
            EXPECT_FALSE(IsFound(findings, "cut where nothing scrolls", "StampsView", shape));
            const Ref<RectTransform> card =
                Cast<RectTransform>(Find("StoreView.SpecialOfferStoreItemScrollRect/StoreItemTile"));
            ASSERT_TRUE(card);
            card->SetAnchoredPosition(card->AnchoredPosition() - Vector2{0, card->Size().y / 3});
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    EXPECT_TRUE(IsFound(findings, "cut where nothing scrolls", "StampsView", "4x3",
                        "SpecialOfferStoreItemScrollRect"));
}

// Every battle's name on the heroes' map, normal and hard, reads whole on its plate in each language, within
// the plate's two lines at the size of its neighbours' names, as "Guarida de la Sierpe Sombría (difícil)"
// once ended in an ellipsis at the map's end in Spanish.
TEST_F(Layout, EveryBattlesNameOnTheMapReadsWholeInEachLanguage) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    for (int each = 0; each <= static_cast<int>(GameLanguage::PortugueseBrazilian); ++each) {
        const auto language = static_cast<GameLanguage>(each);
        SCOPED_TRACE(GameLanguageUtility::GetCultureInfoName(language));
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        const Ref<CampaignWorld> world = OpenTheHeroesMapAt(HEROES_BATTLES[0]);
        for (const DCampaignAddress& battle : HEROES_BATTLES) {
            world->ScrollToAddress(battle, true);
            WaitUntil([&] { return static_cast<bool>(world->FindMarker(battle)->BattleTile()); },
                      "the battle's tile");
            Wait(SETTLE_S);
            const Ref<Transform> label =
                world->FindMarker(battle)->BattleTile()->GetTransform()->FindDescendant("_titleLabel");
            ASSERT_TRUE(label);
            const Ref<TextGraphic> name = label->GetSceneObject()->GetComponent<TextGraphic>();
            ASSERT_TRUE(name);
            EXPECT_FALSE(name->CurrentLayout().IsOverflowing()) << "\"" << name->PlainText() << "\"";
        }
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

// A new player's home, whose features are still locked, and the battle choice, whose arena and friendly
// battles are: a lock darkens what it locks, and leaves its words to read.
// The level-up's rewards follow its last line closely, with no empty band between them, however few lines
// the level brings.
TEST_F(Layout, TheLevelUpsRewardsFollowItsLastLineAtEveryShape) {
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(2);
    auto* gems = levelUp->mutable_inventory_delta()->add_items();
    gems->set_id(1);
    gems->set_count(500);
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    OpenPopup<PlayerLevelUpController>();
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    const auto list = Cast<WrappedScrollRect>(Find("PlayerLevelUpView.UnlockedFeaturesScrollRect"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->DataCount(), 1) << DescribeScreen();
    const Ref<WrappedScrollRectListItem> line = list->GetItem(0);
    ASSERT_TRUE(line);
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const float band = OnScreen(line).y - OnScreen("PlayerLevelUpView.RewardsContent").YMax();
        EXPECT_GE(band, 0.0f) << shape;
        EXPECT_LT(band, 40.0f) << shape << ": the band between the last line and the rewards";
    });
    CheckEveryShape();
    ExpectNoFindings();
}

/// Words whose box was once too small for them in a language, each with the tap of home that opens its
/// screen.
struct WordsGivenRoom {
    std::string_view tap;
    std::string_view view;
    std::string_view key;
};

// Each text that a template gives room for its words reads at its size, within what one button's words may
// differ from its neighbour's, in English and in the longest languages, at every shape: a box too small for
// them in one language shrinks them towards the theme's least size, and still passes every other rule.
// Found so: the settings' word on when the game calls, in a box one line high (every language, half the
// size of the words around it), the collection's "Filtern & Sortieren" in a button made for "Filter", the
// settings' "Freundschaftskämpfe" beside its switch, under "Freunde online" at its full size, and a
// shipment's "Neue Angebote" beside the price of new offers, at two thirds of "Club fragen" beside it.
constexpr WordsGivenRoom WORDS_GIVEN_ROOM[] = {
    {"HudView.SettingsButton", "SettingsView", "SETTINGS_NOTIFICATIONS_HINT"},
    {"HomeView.InventoryButton", "UnitInventoryView", "UNIT_INVENTORY_FILTER_SORT"},
    {"HudView.SettingsButton", "SettingsView", "SETTINGS_FRIENDLY_BATTLES"},
    {"HomeView.ShipmentsButton", "ShipmentView", "SHIPMENT_REFRESH_BUTTON"},
};

TEST_F(Layout, WordsGivenRoomReadAtTheirSizeInEachLanguageAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    std::vector<GameLanguage> languages{GameLanguage::English};
    std::ranges::copy(LongestLanguages(), std::back_inserter(languages));
    for (const GameLanguage language : languages) {
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        for (const WordsGivenRoom& words : WORDS_GIVEN_ROOM) {
            Tap(words.tap);
            WaitForView(words.view);
            Settle();
            const std::vector<Ref<TextGraphic>> shown = ShownLabels();
            const auto found = std::ranges::find(
                shown, Localize(words.key), [](const Ref<TextGraphic>& label) { return label->PlainText(); });
            ASSERT_NE(found, shown.end()) << words.key << "\n" << DescribeScreen();
            const Ref<TextGraphic> text = *found;
            // A name that its row sizes with its neighbours' is judged by the size that it was given.
            const Ref<RowTextSize> row = text->GetComponent<RowTextSize>();
            AtEveryShape([&](const std::string& shape) {
                Wait(SETTLE_S);
                EXPECT_GE(WORDS_ALIKE * text->CurrentLayout().FittedSize(),
                          row ? row->OwnSize() : text->FontSize())
                    << EnumToString(language) << " " << shape << " " << words.key << ": drawn at "
                    << text->CurrentLayout().FittedSize();
            });
            CheckEveryShape();
            PressBack();
            WaitForHome();
        }
    }
    ExpectNoFindings();
}

// The languages to choose from, each named in its own words whatever language the game shows: their buttons
// read their names at one size at every shape, and the longest, "Português (Brasil)", shrank to two thirds
// of the others' in a button made for "Deutsch".
TEST_F(Layout, TheLanguagesToChooseFromReadTheirNamesAtOneSizeAtEveryShape) {
    StartAtHome();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    Settle();
    const auto names = Lists::Filter(FindAll<TextGraphic>("LanguageSelectView.LanguageButtonParent"),
                                     [](const Ref<TextGraphic>& name) { return name->IsActiveAndEnabled(); });
    ASSERT_GE(names.size(), 11U) << DescribeScreen();
    EXPECT_TRUE(std::ranges::any_of(names, [](const Ref<TextGraphic>& name) {
        return name->PlainText() ==
               GameLanguageUtility::GetLanguageNameText(GameLanguage::PortugueseBrazilian);
    }));
    CheckEveryShape();
    ExpectNoFindings();
}

// The squad's power beside its spells, whose plate once held "Squad power: 2,023" at three quarters of its
// size and "Potenza squadra: 2.023" at three fifths, reads at its size at every shape: on an expedition's
// squad screen, which shares the footer, and on a campaign's in English, in the longest languages and in
// Italian, whose words for it run longest.
TEST_F(Layout, TheSquadsPowerReadsAtItsSizeInEachLanguageAtEveryShape) {
    AllowErrors();
    const auto expectAtItsSize = [&](const std::string& path) {
        const Ref<TextGraphic> power = Cast<TextGraphic>(Find(path));
        ASSERT_TRUE(power) << path;
        ASSERT_THAT(power->PlainText(),
                    testing::HasSubstr(Localize("SQUAD_SELECT_SQUAD_POWER").substr(0, 4)));
        AtEveryShape([&](const std::string& shape) {
            Wait(SETTLE_S);
            EXPECT_GE(WORDS_ALIKE * DrawnSize(power), power->FontSize())
                << path << " at " << shape << ": \"" << power->PlainText() << "\" drawn at "
                << DrawnSize(power);
        });
    };
    OpenExpeditionSquad();
    expectAtItsSize("ExpSquadSelectView.SquadPowerLabel");
    ComeHome("HomeView/BattleButton");
    std::vector<GameLanguage> languages{GameLanguage::English, GameLanguage::Italian};
    std::ranges::copy(LongestLanguages(), std::back_inserter(languages));
    for (const GameLanguage language : languages) {
        SCOPED_TRACE(GameLanguageUtility::GetLanguageNameText(language));
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        OpenHeroesCampaign();
        ChooseOnMap(CampaignWorldShown(), HERO_BATTLE);
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForView("SquadSelectView");
        Settle();
        expectAtItsSize("SquadSelectView.SquadPowerLabel");
        ComeHome("HomeView/BattleButton");
    }
}

// A unit's ability details stand in a window as tall as its cards and the chosen one's description, with no
// empty stretch under the description at any shape, and the window holds still from card to card.
TEST_F(Layout, AUnitsAbilityDetailsFitTheirWindowAndHoldStillFromCardToCardAtEveryShape) {
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    OpenPopup<MiniAbilityDetailsController>(New<MiniAbilityDetailsController::UnitContext>(
        Sample::BRINDLE, Gamedata::GameMode::GAME_MODE_CAMPAIGN));
    WaitForView("MiniAbilityDetailsView");
    Settle();
    const auto cards = FindAll<MiniAbilityDetailsListItem>("MiniAbilityDetailsView");
    ASSERT_GE(cards.size(), 2U) << DescribeScreen();
    const float height = OnScreen("MiniAbilityDetailsView/Window").height;
    for (const Ref<MiniAbilityDetailsListItem>& card : cards) {
        Tap(card);
        Settle();
        EXPECT_FLOAT_EQ(OnScreen("MiniAbilityDetailsView/Window").height, height)
            << Text("MiniAbilityDetailsView.AbilityNameLabel");
    }
    Tap(cards.front());
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

TEST_F(Layout, ANewPlayersLockedFeaturesLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    CheckOnce();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    ASSERT_TRUE(IsShowing("HomeBattleSelectionView.SocialPvpLockObject")) << DescribeScreen();
    // Each locked card says what opens it, the level of its feature's short lock text ("Level 7").
    const auto& gamedata = *Get<GamedataDomainController>();
    for (const auto& [label, feature] :
         {std::pair{"HomeBattleSelectionView.PvpLockRequirementLabel", Gamedata::LockableFeature::Pvp},
          std::pair{"HomeBattleSelectionView.SocialPvpLockRequirementLabel",
                    Gamedata::LockableFeature::SocialPvp}}) {
        const std::string_view key = gamedata.GetLockableFeatureShortDescriptionKey(feature);
        ASSERT_FALSE(key.empty()) << label;
        EXPECT_TRUE(IsShowing(label)) << label;
        EXPECT_EQ(Text(label), Localize(key)) << label;
    }
    if (std::getenv("LAYOUT_LANGUAGE") == nullptr) {
        EXPECT_THAT(Text("HomeBattleSelectionView.PvpLockRequirementLabel"), testing::StartsWith("Level "));
    }
    // A lock darkens its picture to the picture's own rounded corners: just inside a top corner, where the
    // card shows through the picture, it reads as the card does beside the picture, with no dark corner of
    // the lock around the picture's.
    constexpr float CORNER_PX = 3.0f;
    constexpr float BESIDE_PX = 5.0f;
    constexpr float ALIKE = 1.3f;
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Bitmap drawn = TakeScreenshot();
        const float toPixels = drawn.Width() / Screen::Size().x;
        const auto at = [&](float x, float y) {
            return Luminance(drawn.Pixel(static_cast<int>(x), static_cast<int>(y)));
        };
        for (const char* path :
             {"HomeBattleSelectionView.PvpPanelView", "HomeBattleSelectionView.SocialPvpPanelView"}) {
            const Rect picture = OnScreen(path);
            const float left = picture.x * toPixels;
            const float right = picture.XMax() * toPixels;
            const float top = picture.YMax() * toPixels - CORNER_PX;
            EXPECT_LT(Contrast(at(left + CORNER_PX, top), at(left - BESIDE_PX, top)), ALIKE)
                << shape << ": a dark corner round the left of " << path;
            EXPECT_LT(Contrast(at(right - CORNER_PX, top), at(right + BESIDE_PX, top)), ALIKE)
                << shape << ": a dark corner round the right of " << path;
        }
        // A locked arena shows no rewards: its picture leaves no empty strip under it for them, but stands as
        // tall as its neighbour's, and its lock darkens the picture and nothing else.
        const Rect arena = OnScreen("HomeBattleSelectionView.PvpPanelView");
        const Rect friendly = OnScreen("HomeBattleSelectionView.SocialPvpPanelView");
        const Rect lock = OnScreen("HomeBattleSelectionView.PvpButton/PvpLock");
        EXPECT_NEAR(arena.height, friendly.height, 1.0f) << shape << ": the locked arena's picture";
        EXPECT_NEAR(arena.y, lock.y, 1.0f) << shape << ": the bottom of the locked arena's picture";
        EXPECT_NEAR(arena.height, lock.height, 1.0f)
            << shape << ": the locked arena's picture under its lock";
        // Drawn at that shape, not stretched from the shorter one.
        const Ref<Texture> picture =
            Cast<RawImage>(Find("HomeBattleSelectionView.PvpPanelView"))->GetTexture();
        ASSERT_TRUE(picture);
        EXPECT_NEAR(static_cast<float>(picture->Width()) / static_cast<float>(picture->Height()),
                    arena.width / arena.height, 0.03f)
            << shape << ": the locked arena's picture is stretched";
    });
    CheckOnce();
    ExpectNoFindings();
}

// The download overlay: a new player's first downloads as large as a live server's, held part way while the
// title waits for them.
TEST_F(Layout, ANewPlayersLargeFirstDownloadShowsItsProgressAtEveryShape) {
    constexpr size_t BUNDLE_BYTES = 5u << 20;
    constexpr size_t ARRIVED_BYTES = 2u << 20;
    constexpr std::string_view BUNDLE = "icons_units";
    Server().EnlargeBundle(std::string(BUNDLE), BUNDLE_BYTES);
    Server().Inject(std::string(BUNDLE), Fault::Stall(ARRIVED_BYTES), Fault::ALWAYS);
    Launch();
    WaitUntil(
        [this] {
            return IsShowing("DownloadOverlayView.ProgressLabel") &&
                   Text("DownloadOverlayView.ProgressLabel").starts_with("2.0 of ");
        },
        "two megabytes of the download");
    EXPECT_EQ(Text("DownloadOverlayView.ProgressLabel"), "2.0 of 5.0 MB");
    // The intro's film plays first, the overlay kept out of its way; once it has ended, the title's case
    // stands under the overlay while the download waits.
    WaitUntil(
        [this] { return !IsShowing("TitleView/Stage/Film") && IsShowing("TitleView.FinalTimelineBoard"); },
        "the end of the intro's film");
    CheckOnce();
    ExpectNoFindings();
}

// What a new player meets first, which no tour of home reaches: the sign-in over the title, the first battle,
// its level-up and results, the name, and the first day's login rewards, each of their tabs before and after
// its claim.
TEST_F(Layout, ANewPlayersFirstStartLooksFinishedAtEveryShape) {
    AllowErrors();
    // Each hint of the first battle and each tip of home after it, as it shows.
    checksSteps = true;
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    WaitForText("Play as guest");
    WaitUntil([] { return !SplashScreen::Instance(); }, "the logos to make way");
    CheckOnce();
    TapText("Play as guest");
    WaitForText("Tap to continue");
    CheckOnce();
    Tap("TitleView.TapToContinueButton");
    // The first battle, fought card by card: the first of the squad's abilities, each time the hand has
    // been dealt for a while.
    const auto abilities = [this] {
        if (!View("BattlePlayerHandView")) {
            return std::vector<Ref<BattleAbilityCardWidget>>{};
        }
        auto cards =
            Lists::Filter(FindAll<BattleAbilityCardWidget>("BattlePlayerHandView"), [](const auto& card) {
                const Ref<BattleAbilityCardData>& data = card->AbilityCardData();
                return data && data->BattleAbilityId.SourceType != AbilitySourceType::Player &&
                       data->Ability()->activated() && UiDriver::CanReach(card);
            });
        Lists::SortBy(cards,
                      [](const auto& card) { return card->AbilityCardData()->BattleAbilityId.AbilityId; });
        return cards;
    };
    constexpr int DEALT_FRAMES = 12;
    bool checkedTheTurn = false;
    int dealtFrames = 0;
    for (float waitedS = 0; Get<GameStateMachine>()->IsInBattle() || waitedS < 1; waitedS += FRAME_S) {
        ASSERT_LT(waitedS, BATTLE_PATIENCE_S) << "The battle has not ended. " << DescribeScreen();
        Step();
        // The battle's guidance is followed as it comes; it holds the battle until then.
        if (Get<GameStateMachine>()->IsInBattle() && TakeHint()) {
            dealtFrames = 0;
            continue;
        }
        const auto cards = abilities();
        dealtFrames = cards.empty() || View("BattleStateTransitionView") ? 0 : dealtFrames + 1;
        if (dealtFrames < DEALT_FRAMES) {
            continue;
        }
        if (!checkedTheTurn) {
            CheckOnce();
            checkedTheTurn = true;
        }
        User().Tap(cards.front());
        dealtFrames = 0;
    }
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    CheckOnce();
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitForView("BattleVictoryView");
    CheckOnce();
    Tap("BattleVictoryView.ContinueButton");
    WaitForView("AgeGateNameView");
    CheckOnce();
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    // The tips of level 2 come first: the day's login rewards wait for the next arrival.
    TakeTips();
    ComeBackHome();
    WaitForView("DailyLoginAndRewardTabView");
    const auto tabs = [this] {
        return Lists::Filter(
            FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView.TabScrollRect"),
            [](const auto& tab) { return UiDriver::CanReach(tab); });
    };
    for (size_t tab = 0; tab < tabs().size(); ++tab) {
        SCOPED_TRACE(tab);
        // The page of the tab that the popup opens on shows already.
        if (tab > 0) {
            Wait(SCROLL_S);
            Tap(At(tabs(), tab));
        }
        Wait(SCROLL_S);
        CheckEveryShape();
        // A tab's badge on its corner shows whole beside the next tab, which is drawn over it.
        const auto shown = tabs();
        for (size_t each = 0; each + 1 < shown.size(); ++each) {
            for (const Ref<Badge>& badge : shown[each]->GetComponentsInChildren<Badge>()) {
                for (const Ref<Image>& image : badge->GetComponentsInChildren<Image>()) {
                    if (ShownAlpha(image) > 0.05f) {
                        EXPECT_FALSE(Overlap(OnScreen(image), OnScreen(shown[each + 1])))
                            << "the badge of tab " << each << " under the next";
                    }
                }
            }
        }
        // The frame of a reward to claim stands out around its box, clear of the day above it.
        for (const char* track : {"DailyRewardView", "DailyRewardGridView"}) {
            if (!View(track)) {
                continue;
            }
            for (const Ref<Image>& frame : FindAll<Image>(track)) {
                if (frame->GetSceneObject()->Name() != "_canClaimState" ||
                    !frame->GetSceneObject()->IsActiveInHierarchy()) {
                    continue;
                }
                const Ref<SceneObject> entry = frame->GetTransform()->Parent()->Parent()->GetSceneObject();
                for (const Ref<TextGraphic>& day : entry->GetComponentsInChildren<TextGraphic>()) {
                    if (day->GetSceneObject()->Name() == "_dayLabel") {
                        EXPECT_FALSE(frame->GetRectTransform()->ScreenBounds().Overlaps(
                            day->GetRectTransform()->ScreenBounds()))
                            << track << ": " << day->PlainText();
                    }
                }
            }
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

// The chosen tab of the daily login popup grows by its squish's selected scale about its middle, and its
// frame stands out around it: both, at the first tab and at the last, show whole in the strip, clear of the
// page that stands over the popup below the strip.
TEST_F(Layout, TheChosenTabsFrameShowsWholeInTheDailyLoginStripAtEveryShape) {
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginAndRewardTabView");
    const auto list = Cast<ScrollView>(Find("DailyLoginAndRewardTabView.TabScrollRect"));
    const auto tabs = [this] {
        return Lists::Filter(
            FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView.TabScrollRect"),
            [](const auto& tab) { return tab->GetSceneObject()->IsActiveInHierarchy() && tab->IsVisible(); });
    };
    ASSERT_GE(tabs().size(), 2U);
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last tab" : "the first tab");
        if (last) {
            Tap(tabs().back());
        }
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SCROLL_S);
                Screenshot(Format("daily_login_{0}_tab_{1}", last ? "last" : "first", shape));
                const auto chosen = Lists::Filter(tabs(), [](const auto& tab) { return tab->IsSelected(); });
                ASSERT_EQ(chosen.size(), 1U) << shape;
                EXPECT_EQ(chosen.front()->ListItemDataIndex(),
                          last ? Cast<WrappedScrollRect>(list)->DataCount() - 1 : 0);
                const Rect clip = *ListClip(list);
                std::vector<Rect> pages;
                for (const Ref<AView>& view : Views()) {
                    if (view->TypeName() == "DailyLoginAndRewardTabView") {
                        continue;
                    }
                    for (const Ref<Transform>& part :
                         view->GetSceneObject()->GetComponentsInChildren<Transform>()) {
                        if (part->GetSceneObject()->Name() == "Window") {
                            pages.push_back(OnScreen(part));
                        }
                    }
                }
                ASSERT_FALSE(pages.empty()) << shape << ": no page under the strip";
                std::vector<Ref<Image>> drawn = chosen.front()->GetComponentsInChildren<Image>();
                drawn =
                    Lists::Filter(drawn, [](const Ref<Image>& image) { return ShownAlpha(image) > 0.05f; });
                ASSERT_TRUE(std::ranges::any_of(
                    drawn,
                    [](const Ref<Image>& image) { return image->GetSceneObject()->Name() == "_glow"; }))
                    << shape << ": the chosen tab shows no frame";
                for (const Ref<Image>& image : drawn) {
                    const Rect bounds = OnScreen(image);
                    const Rect shown = bounds.Intersection(clip);
                    EXPECT_TRUE(shown.width >= bounds.width - 0.5f && shown.height >= bounds.height - 0.5f)
                        << shape << ": " << image->GetSceneObject()->Name() << " stands past the strip by "
                        << std::max(clip.x - bounds.x, bounds.Max().x - clip.Max().x) << " across and "
                        << std::max(clip.y - bounds.y, bounds.Max().y - clip.Max().y) << " up or down";
                    for (const Rect& page : pages) {
                        EXPECT_FALSE(Overlap(bounds, page))
                            << shape << ": " << image->GetSceneObject()->Name() << " under the page";
                    }
                }
            },
            SCREEN_HEIGHT);
    }
    // The check names the chosen tab and its frame where no scroll brings them into sight, as they stood with
    // the strip giving them no room at the left and the bottom.
    Tap(tabs().front());
    Wait(SCROLL_S);
    const Ref<LayoutGroup> rows = list->Content()->GetComponent<LayoutGroup>();
    const Padding room = rows->GetPadding();
    rows->SetPadding({.Left = 0.0f, .Right = room.Right, .Top = room.Top, .Bottom = 0.0f});
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "cut by its list", "DailyLoginView", "/_glow | ");
    findings.clear();
    rows->SetPadding(room);
    CheckEveryShape();
    ExpectNoFindings();
}

// A tab whose name the strip's end cuts to its first letters is named, as the daily login's last once showed
// "S" of its name beside the close button: the strip's tabs pushed along by two-thirds of a tab, and then as
// they stand, each whole.
TEST_F(Layout, ATabWhoseNameItsStripCutsIsNamedAtEveryShape) {
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginAndRewardTabView");
    Wait(SCROLL_S);
    const auto list = Cast<ScrollView>(Find("DailyLoginAndRewardTabView.TabScrollRect"));
    const Ref<LayoutGroup> rows = list->Content()->GetComponent<LayoutGroup>();
    const Padding room = rows->GetPadding();
    rows->SetPadding(
        {.Left = room.Left + PUSHED_TABS, .Right = room.Right, .Top = room.Top, .Bottom = room.Bottom});
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "word cut off", "DailyLoginView", "DailyLoginAndRewardTabView/");
    findings.clear();
    rows->SetPadding(room);
    CheckEveryShape();
    ExpectNoFindings();
}

// What each feature shows when a new player first opens it, with little to show yet: the whole tour at the
// level by which a player has met most of them, with nothing but a new account's.
TEST_F(Layout, EveryScreenANewPlayerOpensLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(FIRST_FEATURES_LEVEL);
    StartAtHome();
    CheckEveryShape();
    PlayRound([&](const std::string&) { CheckEveryShape(); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoFindings();
}

/// The account level below which home shows only the store, locked, of its dock's features beside the
/// collection.
constexpr int FIRST_LEVEL = 1;

// A player's very first home, before the store opens at level 2: every feature of the dock but the collection
// stands locked under its veil, and each locked button's name and lock still read at every shape. The store's
// name once read at 2.5:1 under its veil, whose ink lay over its bright face; no case began at level 1.
TEST_F(Layout, ANewPlayersFirstHomeLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(FIRST_LEVEL);
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ASSERT_TRUE(IsShowing("HomeView.StoreButton/Lock")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The name popup's refusal of a space, "A name can't have spaces, angle brackets or backslashes.", stood over
// its Accept button, where the player reads neither: at every shape the line stands clear of the popup's
// buttons and words while it shows.
TEST_F(Layout, TheNamePopupsRefusalStandsClearOfItsButtonsAtEveryShape) {
    AllowErrors();
    SetLevel(3);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_age_gate_status(Serverproto::NEEDS_TO_SEE_AGE_GATE);
    });
    BecomeReturningPlayer();
    Launch();
    WaitForView("AgeGateNameView");
    const std::string refusal = Localize("INPUT_REFUSED_NAME_CHARACTER");
    AtEveryShape(
        [&](const std::string& shape) {
            Settle();
            User().Type(Find("AgeGateNameView.UsernameInput"), " ");
            WaitUntil([&] { return Shows(refusal); }, "the refusal of a space");
            CheckShape(shape);
            const Rect line = OnScreen("AlertTextView.AlertRootRect");
            EXPECT_FALSE(line.Overlaps(OnScreen("AgeGateNameView.AcceptButton"))) << shape;
            WaitUntilGone("AlertTextView");
        },
        SCREEN_HEIGHT);
    ExpectNoFindings();
}

// The village's board, while nothing runs, stood in the middle of the square as a blank dark face among
// signs that each say what they are: it shows the events' own sign there, at every shape.
TEST_F(Layout, TheVillagesBoardWithNothingRunningShowsTheEventsSignAtEveryShape) {
    AllowErrors();
    SetLevel(FIRST_LEVEL);
    StartAtHome();
    Settle();
    Ref<Transform> board;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<Transform>& each : root->GetComponentsInChildren<Transform>()) {
                if (each->GetSceneObject()->Name() == "NoEvent" &&
                    each->GetSceneObject()->IsActiveInHierarchy()) {
                    board = each;
                }
            }
        }
    }
    ASSERT_TRUE(board) << "with no marquee the board shows its face for no event";
    for (const std::string& shape : {"16x9", "20x9", "4x3"}) {
        TurnTheWindowTo(shape);
        Settle();
        const Bitmap picture = TakeScreenshot();
        const float toPixels = picture.Width() / Screen::Size().x;
        const Rect face = ModelsOnScreen(board);
        ASSERT_GT(face.width, 0.0f) << shape;
        // The middle of the face, read against the face about it: a sign stands out of it, a blank face
        // does not.
        const Rect middle{face.x + face.width / 3, face.y + face.height / 4, face.width / 3, face.height / 2};
        const std::optional<float> contrast = ContrastOf(picture, middle, toPixels);
        ASSERT_TRUE(contrast) << shape;
        EXPECT_GE(*contrast, MIN_CONTRAST) << "the board's middle at " << shape;
    }
}

// The special offers' cards as they once stood, a lone one at the left of its row under its group's banner
// in the middle, are named, and not where the grid centres them.
TEST_F(Layout, ALoneCardBesideAnEmptyRowOfACentredGridIsNamed) {
    SetLevel(NEW_PLAYERS_LEVEL);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreTabView");
    Settle();
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    Screen::SetNativeSize(SCREEN_HEIGHT * 16 / 9, SCREEN_HEIGHT);
    Wait(SETTLE_S);
    const auto list = Cast<WrappedScrollRect>(Find("StoreView.SpecialOfferStoreItemScrollRect"));
    ASSERT_TRUE(list && list->Content());
    std::vector<Ref<Transform>> cards;
    for (const Ref<Transform>& card : list->Content()->Children()) {
        if (card->GetSceneObject()->IsActiveInHierarchy() && CanvasGroup::EffectOn(*card).alpha > 0.05f) {
            cards.push_back(card);
        }
    }
    ASSERT_EQ(cards.size(), 1U) << DescribeScreen();
    const Vector3 place = cards.front()->LocalPosition();
    cards.front()->SetLocalPosition(place - Vector3(LONE_CARD_SHIFT, 0.0f, 0.0f));
    CheckShape("16x9");
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("a lone card: ") &&
               finding.find(" at 16x9: StoreView/Rect/Shelves/SpecialOfferRoot/") != std::string::npos;
    })) << testing::PrintToString(findings);
    findings.clear();
    cards.front()->SetLocalPosition(place);
    CheckShape("16x9");
    Screen::SetNativeSize(nativeWidth, nativeHeight);
    ExpectNoFindings();
}

// The store's tab bar starts on a quarter of a tab, which tells that more follow; brought to its end, by a
// drag or by choosing one of its last tabs, it ends between two tabs, where it once showed a thin edge of the
// tab before the first one whole at its left.
// The VIP tab: the perks beside the month's tile, whose gems paid at once, each day and in all stand where
// the contents of other tiles do.
TEST_F(Layout, TheStoresVipTabLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(12);
    StartAtHome();
    Tap("HomeView.VipButton");
    WaitForView("StoreView");
    const std::string tile = "StoreView.VipStoreItemScrollRect/StoreItemWidget[0]";
    WaitUntil([&] { return IsShowing(tile); }, "the VIP month");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const Rect card = OnScreen(tile);
            for (const char* fields : {"._vipInitialGems", "._vipDailyGems", "._vipTotalGems"}) {
                ASSERT_TRUE(IsShowing(tile + fields + ".GemCountLabel")) << shape << fields;
                const Rect count = OnScreen(tile + fields + ".GemCountLabel");
                EXPECT_EQ(card.Intersection(count), count) << shape << fields << ": the gems cut by the tile";
                EXPECT_FALSE(Overlap(count, OnScreen(tile + "._buyButtons"))) << shape << fields;
            }
        },
        SCREEN_HEIGHT);
}

TEST_F(Layout, TheStoresTabBarEndsBetweenTwoTabsAtEveryShape) {
    // A player of this level sees every tab of the store.
    constexpr int EVERY_TAB_LEVEL = 30;
    SetLevel(EVERY_TAB_LEVEL);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreTabView");
    Settle();
    CheckTheBarOfTabsEndsBetweenTabs("StoreTabView.TabScrollRect", "store_tab_bar");
    ExpectNoFindings();
}

// The store's two packs of gems and the arena's two modes stand in the middle of their rows at every shape;
// at one end, where they once stood, they left half of the store and a third of the arena empty at 20:9.
TEST_F(Layout, AFewCardsStandInTheMiddleOfAWideRowAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    ChooseTourLanguage();
    ASSERT_FALSE(HasFatalFailure());
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[2]");
    Settle();
    ASSERT_TRUE(IsShowing("StoreView.ThinStoreItemScrollRect") ||
                IsShowing("StoreView.MediumStoreItemScrollRect") ||
                IsShowing("StoreView.WideStoreItemScrollRect"))
        << DescribeScreen();
    CheckEveryShape();
    // Of the store, only its rows of packs: its strip of tabs, scrolled to the tab chosen, is the tour's.
    EXPECT_THAT(findings, testing::Not(testing::Contains(testing::StartsWith("a short row to one side: "))));
    findings.clear();
    PressBack();
    WaitForView("HomeView");
    ASSERT_FALSE(OpenPvpModes().empty());
    CheckEveryShape();
    ExpectNoFindings();

    const auto list = Cast<WrappedScrollRect>(Find("PvpModeView.PvpModeScrollRect"));
    ASSERT_TRUE(list && list->Content());
    const auto row = list->Content()->GetComponent<WrappedHorizontalLayoutGroup>();
    ASSERT_TRUE(row);
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    Screen::SetNativeSize(SCREEN_HEIGHT * 20 / 9, SCREEN_HEIGHT);
    Wait(SETTLE_S);
    ASSERT_GT(row->LeadingSpace(), 0.0f) << "the modes leave the row no room at 20:9";
    row->SetLeadingSpace(0.0f);
    row->SetLayout(Axis::Horizontal);
    Settle();
    CheckShape("20x9");
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("a short row to one side: PvpModeView at 20x9: ") &&
               finding.ends_with("| PvpModeView/PvpModeScrollRect");
    })) << testing::PrintToString(findings);
    Screen::SetNativeSize(nativeWidth, nativeHeight);
}

// A text that runs onto the plate of another is named, though neither text overlaps the other: the store's
// wide offer with its description's box as wide as it once was, over the column of its count's pill ("You
// have 0/15"), and words that fill it, as the Spanish ones did.
constexpr float DESCRIPTION_ONCE_REACHED = 0.8f;
TEST_F(Layout, AWideOffersDescriptionOverItsCountsPlateIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Settle();
    ASSERT_TRUE(IsShowing("StoreView/_bottomLabel")) << "no offer shows its count";
    const Ref<Component> description = Find("StoreView/SpecialOfferWidget/_packSubtitleLabel");
    const Ref<RectTransform> box = description->GetSceneObject()->GetComponent<RectTransform>();
    box->SetAnchorMax({DESCRIPTION_ONCE_REACHED, box->AnchorMax().y});
    description->GetSceneObject()->GetComponent<TextGraphic>()->SetText(
        "Fragmentos y tónico a precio de fin de semana");
    Settle();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "runs onto a plate", "StampsView", "_packSubtitleLabel | ");
    findings.clear();
}

// The special offer that a first purchase earns, in Italian, whose title and whose word for the odds run
// long: the title keeps clear of the close button by a good margin, as "Un'offerta speciale per te" once ran
// up to it, and the odds' band across a content's icon is no wider than the icon.
TEST_F(Layout, ASpecialOfferInItalianKeepsItsTitleAndOddsInTheirRoomAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    Give(Sample::GOLD, 20000);
    StartAtHome();
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(GameLanguage::Italian));
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    CheckEveryShape();
    // Every content of the sample store's offers comes with its purchase, so no tile wears the odds' band of
    // a content given by chance: each tile's band shows here as such a content's would.
    ExpectOddsWithinTheirIcons("StoreView", true);
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    const std::string buy =
        "StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton";
    Tap(buy);
    Tap(buy);
    TurnEveryCard();
    Tap("PackOpeningView.ContinueButton");
    WaitForView("StoreView");
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    if (View("CardUnlockTrackerView")) {
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");
    }
    Tap("HomeView.DailyActivityButton");
    WaitForView("SpecialOfferPopupView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    const Ref<TextGraphic> title =
        Find("SpecialOfferPopupView/Window/Header/Title")->GetSceneObject()->GetComponent<TextGraphic>();
    ASSERT_TRUE(title);
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Rect close = OnScreen("SpecialOfferPopupView/Window/Close");
        EXPECT_GE(close.x - GlyphBounds(title).XMax(), TITLE_MARGIN * close.width)
            << shape << ": \"" << title->PlainText() << "\"";
    });
}

// A text nearer a button beside it than the rows' least gap is named, as the special offer's title once stood
// 4 pixels from its close button in Italian: the battle choice's close button planted that near its title's
// last letter, and then a fair margin off it, which is not named.
TEST_F(Layout, ATextNearerAButtonBesideItThanAMarginIsNamedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    const Ref<TextGraphic> title =
        Find("HomeBattleSelectionView/Window/Header/Title")->GetSceneObject()->GetComponent<TextGraphic>();
    const Ref<RectTransform> close =
        Cast<RectTransform>(Find("HomeBattleSelectionView/Window/Close")->GetTransform());
    ASSERT_TRUE(title && close);
    struct Case {
        float Gap;
        bool Named;
    };
    for (const Case& planted : {Case{NEAR_GAP, true}, Case{CLEAR_GAP, false}}) {
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                const Vector2 at = close->AnchoredPosition();
                const float scale = close->GetCanvas()->RootCanvas()->ScaleFactor();
                const float shift =
                    (GlyphBounds(title).XMax() + planted.Gap * scale - OnScreen(close).x) / scale;
                close->SetAnchoredPosition(at + Vector2{shift, 0.0f});
                CheckShape(shape);
                close->SetAnchoredPosition(at);
                EXPECT_EQ(IsFound(findings, "too near a button", "HomeBattleSelectionView", shape,
                                  "Header/Title | HomeBattleSelectionView/Window/Close at"),
                          planted.Named)
                    << shape << ", " << planted.Gap << " px: " << testing::PrintToString(findings);
            },
            SCREEN_HEIGHT);
        findings.clear();
    }
}

// An offer's details with its bonus draw open: the draw's few options stand in the middle of their grid, as
// every grid that centres its cards does with fewer than a row.
TEST_F(Layout, AnOffersBonusDrawWithFewOptionsLooksFinishedAtEveryShape) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
    WaitForView("StoreItemDetailsView");
    Settle();
    const auto view = View<StoreItemDetailsView>();
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->Grants().empty());
    // The first grant in view that draws among options opens them.
    for (size_t grant = 0; grant < view->Grants().size(); ++grant) {
        const std::string row =
            "StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[" + std::to_string(grant) + "]";
        if (!IsShowing(row)) {
            break;
        }
        Tap(row);
        Settle();
        if (IsShowing("StoreItemDetailsView.GrantOptionsRoot")) {
            break;
        }
    }
    ASSERT_TRUE(IsShowing("StoreItemDetailsView.GrantOptionsRoot")) << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

class DraggedMapsLayout;

/// A map that a finger drags over its scene, how a player reaches it, and the drags that take it to each of
/// its ends: where the finger presses and how far it moves, as shares of the screen.
struct DraggedMap {
    std::string_view Name;
    void (DraggedMapsLayout::*Open)();
    Vector2 From;
    std::vector<Vector2> Drags;
    /// How many times each drag is made before the map is judged: enough to reach an end, or once, for a
    /// map walked by short drags.
    int DragsEach = DRAGS_TO_AN_END;
};

/// A failing case names its map, not the bytes of its table's entry.
void PrintTo(const DraggedMap& map, std::ostream* out) {
    *out << map.Name;
}

/// To the map's start by long drags, and then back along it by short ones, to its end.
std::vector<Vector2> WalkedAcross() {
    constexpr int TO_THE_START = 2;
    constexpr int STEPS = 10;
    constexpr float STEP = 0.1f;
    std::vector<Vector2> drags(TO_THE_START, Vector2{0.45f, 0.0f});
    drags.insert(drags.end(), STEPS, Vector2{-STEP, 0.0f});
    return drags;
}

class DraggedMapsLayout : public Layout, public testing::WithParamInterface<DraggedMap> {
public:
    static const std::vector<DraggedMap>& Maps() {
        // Across the map, or up and down it, to each of its ends.
        static const std::vector<DraggedMap> maps = {
            // Home's world, panned under its signs to each of its ends: each sign stands clear of the top
            // bar, the chat strip and home's own buttons wherever a drag leaves it.
            {"Home", &DraggedMapsLayout::OpenHome, {0.5f, 0.5f}, {{-0.35f, 0.0f}, {0.35f, 0.0f}}},
            {"TheHeroesCampaign",
             &DraggedMapsLayout::OpenTheCampaign,
             {0.5f, 0.45f},
             {{-0.35f, 0.0f}, {0.35f, 0.0f}}},
            // With a battle's details and its squad rules open, the map shows only a part of itself between
            // them: walked along, each node, its stars and its loot stand clear in that part at some stop. So
            // walked, the zoomed map at 4:3 and 5:4 showed the first map's chest touching the bonus's pill of
            // the battle under it.
            {"TheHeroesCampaignBesideASquadsRules",
             &DraggedMapsLayout::OpenTheCampaignAtASquadsRules,
             {0.5f, 0.45f},
             WalkedAcross(),
             1},
            {"TheFirstTower",
             &DraggedMapsLayout::OpenTheTower,
             {0.5f, 0.5f},
             {{0.0f, -0.45f}, {0.0f, 0.45f}}},
            {"TheExpeditionsFloors",
             &DraggedMapsLayout::OpenTheFloors,
             {0.5f, 0.45f},
             {{-0.35f, 0.0f}, {0.35f, 0.0f}}},
            {"TheClubWarsMap",
             &DraggedMapsLayout::OpenTheWarsMap,
             {0.5f, 0.5f},
             {{0.3f, 0.3f}, {-0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}}},
            {"TheClubWarsMapInItsBattle",
             &DraggedMapsLayout::OpenTheWarsMapInItsBattle,
             {0.5f, 0.5f},
             {{0.3f, 0.3f}, {-0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}}},
        };
        return maps;
    }

protected:
    void OpenHome() {
        SetLevel(30);
        StartAtHome();
    }

    void OpenTheCampaign() {
        SetLevel(30);
        StartAtHome();
        OpenTheHeroesMap();
    }

    void OpenTheCampaignAtASquadsRules() {
        SetLevel(2);
        StartAtHome();
        OpenHeroesCampaign();
        Wait(SCROLL_S);
        ChooseOnMap(CampaignWorldShown(), MOSS_BRIDGE);
    }

    void OpenTheTower() {
        SetLevel(30);
        StartAtHome();
        OpenTheTowers();
        OpenTheFirstTowersMap();
    }

    void OpenTheWarsMap() {
        SetLevel(30);
        StartAtHome();
        JoinSampleClub();
        OpenTheWar();
    }

    /// Signed up, with no base marked for the club: the map turns to the club's home base.
    void OpenTheWarsMapInItsBattle() {
        SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_BATTLE);
        Server().Edit([](Sandbox::World& world) { Sandbox::LeaveNoBaseMarked(world); });
        StartAtHome();
        OpenTheWar();
    }

    void OpenTheFloors() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        StartAtHome();
        OpenExpeditionFloors();
    }
};

// Each map that a finger drags over its scene, dragged to each of its ends at every shape and at the
// desktops' too: every marker that it lays over its scene, a floor, a node or a base, stands clear of the
// screen's titles, panels and bars where the map opens or where some drag leaves it, and none stays out of
// reach.
TEST_P(DraggedMapsLayout, EachMarkerStandsClearWhereADragLeavesItAtEveryShape) {
    AllowErrors();
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().Open)());
    Wait(SCROLL_S);
    CheckEveryShapeAtEachEnd(GetParam().From, GetParam().Drags, GetParam().DragsEach);
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Each, DraggedMapsLayout, testing::ValuesIn(DraggedMapsLayout::Maps()),
                         [](const testing::TestParamInfo<DraggedMap>& info) {
                             return std::string(info.param.Name);
                         });

// The list of towers, and each of its towers' maps as a player who is not a VIP sees it, the VIP's instant
// win offered beside its battles.
TEST_F(Layout, TheTowersAndTheirMapsLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartTheTourAtHome();
    OpenTheTowers();
    CheckEveryShape();
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstTowersMap());
    Wait(SCROLL_S);
    CheckEveryShape();
    ExpectNoFindings();
}

// The first tower's map in Russian, its title "Моховой шпиль" wider than the English one, once the sweep
// down the tower has ended on the first floor: the second floor's banner stood under the title's end at
// every shape whose window is 1920 units wide (16:9, 4:3 and 5:4), the floors at the very top of the screen.
// The frame of the floors, and the camera's picture with it, stand a little below the screen's top.
TEST_F(Layout, ATowersFloorsStandClearOfALongTitleAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(GameLanguage::Russian));
    OpenTheTowers();
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstTowersMap());
    WaitForTower();
    AlsoAtDesktopShapes();
    CheckEveryShape();
    ExpectNoFindings();
}

// A floor's marker that the map's title or its Restart button stands over reads as covered, though only the
// button takes a tap: at 4:3 the camera once showed the tower as at 16:9 with more sky above, and the third
// floor stood under both. Framed as it was there, the floor is named; as the map frames it now, nothing is.
TEST_F(Layout, ATowersFloorUnderItsMapsTitleIsNamedAt4x3) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenTheTowers();
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstTowersMap());
    TurnTheWindowTo("4x3");
    Wait(SCROLL_S);
    Ref<TowerScene> tower;
    Ref<RectTransform> scroll;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            if (const Ref<TowerScene> found = root->GetComponentInChildren<TowerScene>()) {
                tower = found;
                for (const Ref<SceneObject>& other : scene->Roots()) {
                    for (const Ref<ScrollView>& list : other->GetComponentsInChildren<ScrollView>()) {
                        if (list->GetSceneObject()->Name() == "Scroll") {
                            scroll = list->Viewport();
                        }
                    }
                }
            }
        }
    }
    ASSERT_TRUE(tower && tower->SceneCamera() && scroll) << DescribeScreen();
    const Vector2 anchorMin = scroll->AnchorMin();
    const Vector2 anchorMax = scroll->AnchorMax();
    const Vector2 offsetMin = scroll->OffsetMin();
    const Vector2 offsetMax = scroll->OffsetMax();
    const Vector2 shift = tower->SceneCamera()->Lens.Shift;
    EXPECT_LT(shift.y, 0.0f) << "at 4:3 the camera looks below the lens's frame";
    scroll->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scroll->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    tower->SceneCamera()->Lens.Shift = Vector2::Zero();
    Wait(SCROLL_S);
    CheckShape("4x3");
    const auto underTheTitle = std::ranges::count_if(findings, [](const std::string& finding) {
        return finding.starts_with("a marker under the screen: ") &&
               finding.find(" at 4x3: ") != std::string::npos &&
               finding.find("/Markers/Node2/") != std::string::npos &&
               finding.ends_with("| TowerView/Column/TitleLabel");
    });
    EXPECT_GT(underTheTitle, 0) << Strings::Join({findings.begin(), findings.end()}, "\n");
    findings.clear();
    scroll->SetAnchors(anchorMin, anchorMax);
    scroll->SetOffsets(offsetMin, offsetMax);
    tower->SceneCamera()->Lens.Shift = shift;
    Wait(SCROLL_S);
    CheckShape("4x3");
    ExpectNoFindings();
}

// A base of the war's map that a screen's panel stands over reads as covered, as a floor of a tower under
// its map's title: the bases are placed over their buildings, and judged as a scene's markers are. Named
// with the phase's panel laid over the first base that takes a tap, and not once it is back in its place.
TEST_F(Layout, AWarsBaseUnderAPanelOfItsScreenIsNamed) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    JoinSampleClub();
    OpenTheWar();
    const std::vector<Ref<ClubWarNodeOverlay>>& bases = View<ClubWarView>()->NodeOverlays();
    const auto tapped = std::ranges::find_if(
        bases, [](const Ref<ClubWarNodeOverlay>& each) { return each->NodeButton()->IsInteractable(); });
    ASSERT_NE(tapped, bases.end());
    const Ref<Transform> panel = Find("ClubWarView/SafeArea/Panel")->GetTransform();
    const Vector3 place = panel->Position();
    panel->SetPosition((*tapped)->NodeButton()->GetTransform()->Position());
    Settle();
    CheckOnce();
    const std::string base = PathOf((*tapped)->NodeButton());
    EXPECT_TRUE(
        std::ranges::any_of(findings,
                            [&](const std::string& finding) {
                                return finding.starts_with("a marker under the screen: ClubWarView") &&
                                       finding.find(base.substr(base.find('/') + 1)) != std::string::npos;
                            }))
        << base << "\n"
        << testing::PrintToString(findings);
    findings.clear();
    panel->SetPosition(place);
    Settle();
    CheckOnce();
    ExpectNoFindings();
}

// Dragged to its corners, the war's map carries its bases under its panels and off the screen, and each is
// judged by whether some stop shows it clear. A base whose building stood far off the map is on the screen at
// none of them: it is named as out of reach, by its node, and the rest stand clear.
TEST_F(Layout, AWarsBaseThatNoDragBringsOntoTheScreenIsOutOfReach) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    JoinSampleClub();
    OpenTheWar();
    Ref<ClubWarSceneNode> building;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<ClubWarSceneNode>& node : root->GetComponentsInChildren<ClubWarSceneNode>()) {
                if (node->GetSceneObject()->Name() == "reedhold") {
                    building = node;
                }
            }
        }
    }
    ASSERT_TRUE(building) << DescribeScreen();
    building->GetTransform()->SetPosition({-500.0f, 0.0f, 6.4f});
    Settle();
    onlyShapes = {"16x9"};
    CheckEveryShapeAtEachEnd({0.25f, 0.4f}, {{0.3f, 0.3f}, {-0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}});
    EXPECT_TRUE(IsFound(findings, "out of reach", "ClubWarView", "16x9", "Overlays/reedhold | every drag"))
        << testing::PrintToString(findings);
    EXPECT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
}

// The war's map in its battle opens turned to the club's home base: there, at every shape and at a desktop's
// windows, the club's own bases, their names and their plates stand clear of the screen's panels, and so
// does every other base that shows.
TEST_F(Layout, TheWarsMapOpensInItsBattleWithTheClubsBasesClearAtEveryShape) {
    AllowErrors();
    SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_BATTLE);
    StartAtHome();
    OpenTheWar();
    AlsoAtDesktopShapes();
    CheckEveryShape();
    ExpectNoFindings();
}

// With no base marked by the club's leaders, the battle's map opens turned to the club's home base, at the
// map's side: there the club's own bases, their names and their plates stand clear at every shape. The
// rivals' bases at the far side may pass under the screen's buttons there: a drag brings them clear (the
// dragged maps' case of the battle).
TEST_F(Layout, TheWarsMapOpensInItsBattleTurnedToTheHomeBaseWithTheClubsBasesClearAtEveryShape) {
    AllowErrors();
    SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_BATTLE);
    Server().Edit([](Sandbox::World& world) { Sandbox::LeaveNoBaseMarked(world); });
    StartAtHome();
    OpenTheWar();
    const Ref<ClubWarDomainController> war = Get<ClubWarDomainController>();
    ASSERT_EQ(war->GetNodeTarget(), "");
    std::vector<std::string> own;
    for (const Ref<ClubWarNodeOverlay>& base : View<ClubWarView>()->NodeOverlays()) {
        const auto summary = war->GetNodeSummary(base->Id());
        if (summary && summary->owner_team_id() == static_cast<uint64_t>(war->LocalPlayerTeam())) {
            own.push_back("/Overlays/" + base->Id() + "/");
        }
    }
    ASSERT_GE(own.size(), 4u) << testing::PrintToString(own);
    const auto ofOwnBases = [&] {
        std::vector<std::string> found;
        std::ranges::copy_if(findings, std::back_inserter(found), [&](const std::string& finding) {
            return std::ranges::any_of(
                own, [&](const std::string& base) { return finding.find(base) != std::string::npos; });
        });
        findings.clear();
        return found;
    };
    AlsoAtDesktopShapes();
    CheckEveryShape();
    EXPECT_THAT(ofOwnBases(), testing::IsEmpty());

    // The phase's panel laid over one of them is found.
    const Ref<Transform> panel = Find("ClubWarView/SafeArea/Panel")->GetTransform();
    const Ref<ClubWarNodeOverlay> first = View<ClubWarView>()->NodeOverlays().front();
    panel->SetPosition(first->NodeButton()->GetTransform()->Position());
    Settle();
    CheckOnce();
    EXPECT_THAT(ofOwnBases(), testing::Not(testing::IsEmpty())) << first->Id();
}

// The war's map at a desktop's windows, the window turned to each shape with it open: at 5:4, narrower than
// 4:3, a camera that kept its height showed less of the map's width and left a side base's name under the
// captions of the buttons at the screen's side.
TEST_F(Layout, TheWarsMapKeepsItsSideBasesClearOfItsButtonsAtADesktopsWindows) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    JoinSampleClub();
    OpenTheWar();
    AlsoAtDesktopShapes();
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// The shipment of the first tower, opened from its map, where one offer is locked: the lock darkens the
// offer's picture, and its count, name and price read as the others' do.
TEST_F(Layout, ATowersShipmentWithALockedOfferLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenTheTowers();
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstTowersMap());
    Tap("TowerView.ShipmentButton");
    WaitForView("ShipmentView");
    Settle();
    const auto locks = FindAll<Transform>("ShipmentView.ItemsScrollRect");
    ASSERT_TRUE(std::ranges::any_of(locks,
                                    [](const Ref<Transform>& at) {
                                        return at->GetSceneObject()->Name() == "_lockedContainer" &&
                                               at->GetSceneObject()->IsActiveInHierarchy();
                                    }))
        << "No offer shows locked. " << DescribeScreen();
    CheckEveryShape();
    ExpectNoFindings();
}

// The villains' campaign: its lock, the explanation of a first visit, its map at rest, and each of its
// battles chosen in turn.
TEST_F(Layout, TheVillainsCampaignMapLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
    // The sandbox keeps the villains locked until the day is over, whatever the player has done: their lock
    // names what they ask for, and then their map is opened as a player who has met it opens it.
    Server().Edit([](Sandbox::World& world) {
        for (const DCampaignAddress& battle : VILLAINS_BATTLES) {
            Sandbox::ProgressAt(world, battle.ToProto());
        }
    });
    TapText("The Villains' Gambit");
    WaitForView("CampaignEntryRequirementsPopupView");
    CheckOnce();
    PressBack();
    WaitUntilGone("CampaignEntryRequirementsPopupView");
    Enter<CampaignGameState>(
        New<CampaignGameState::Context>(VILLAINS_BATTLES[0], CampaignGameState::Context::ViewMode::Map));
    WaitForState<CampaignGameState>();
    // A first visit explains the campaign first.
    WaitForView("CampaignInfoPopupView");
    CheckOnce();
    Tap("CampaignInfoPopupView.CloseHandlers[0]");
    WaitUntilGone("CampaignInfoPopupView");
    Wait(SCROLL_S);
    CheckEveryShape();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    // The map is narrower than a desktop's widest window: it reaches the window's right edge all the same,
    // so that a tap on the ground there is a tap on the map (which closes a battle's details), and its
    // battles do not stand crowded at the left.
    AlsoAtDesktopShapes();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SCROLL_S);
            const Ref<SceneObject> hit =
                GraphicRaycaster::Raycast({Screen::Size().x * 0.97f, Screen::Size().y * 0.6f});
            EXPECT_TRUE(hit && hit->Name() == "InputCatcher")
                << shape << ": " << (hit ? PathOf(hit->GetTransform()) : "nothing");
        },
        SCREEN_HEIGHT);
    for (const DCampaignAddress& battle : VILLAINS_BATTLES) {
        SCOPED_TRACE(battle.ToString());
        ChooseOnMap(world, battle);
        CheckEveryShape();
    }
    ExpectNoFindings();
}

// A new player's first look at the heroes' map, as it frames the battle that is next, and then with the
// second battle and the third chosen in turn: the map pans each to the middle of what the details leave. At
// a desktop's windows too: at 5:4 and 4:3 the details stop short of the window's foot, and the hard path,
// standing on the map's bottom, ran across their lower edge, its loot and crowns cut by it; the map's places
// now count down from its top, as the panels' do.
TEST_F(Layout, ANewPlayersCampaignMapWithABattleChosenLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    AlsoAtDesktopShapes();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    CheckEveryShape();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    for (const DCampaignAddress& battle : NEW_PLAYERS_BATTLES) {
        SCOPED_TRACE(battle.ToString());
        ChooseOnMap(world, battle);
        CheckEveryShape();
        // The battle chosen stands in sight beside its details, and beside its squad rules where it has
        // them, as Moss Bridge once stood under its own: a tap on its middle reaches it.
        const Ref<CampaignBattleTile> tile = world->FindMarker(battle)->BattleTile();
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SCROLL_S);
                ASSERT_TRUE(tile);
                const Ref<SceneObject> hit = GraphicRaycaster::Raycast(OnScreen(tile).Center());
                EXPECT_TRUE(hit && hit->GetTransform()->IsChildOf(*tile->GetTransform()))
                    << shape << ": " << (hit ? PathOf(hit->GetTransform()) : "nothing");
            },
            SCREEN_HEIGHT);
    }
    ExpectNoFindings();
}

// A battle chosen at each edge of the heroes' map, brought into sight as a player drags the map to that edge
// and tapped there, at every shape: the map frames it clear of its details, and of its squad rules where it
// has them, node, stars and name, as the details once covered a battle chosen at the map's end in Italian.
TEST_F(Layout, ABattleChosenAtEachEdgeOfTheMapStandsClearOfItsDetailsAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (const DCampaignAddress& battle : HEROES_BATTLES) {
            Sandbox::ProgressAt(world, battle.ToProto()).set_star_level(3);
        }
    });
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(EDGE_BATTLES[0]);
    AtEveryShape(
        [&](const std::string& shape) {
            for (const DCampaignAddress& battle : EDGE_BATTLES) {
                SCOPED_TRACE(shape + ": " + battle.ToString());
                world->ScrollToAddress(battle, false);
                Wait(SCROLL_S);
                const Ref<CampaignBattleTile> tile = world->FindMarker(battle)->BattleTile();
                ASSERT_TRUE(tile) << "out of sight at its edge";
                // With no battle's details open, as a player has put them away to look over the map.
                Tap(tile);
                WaitUntil(
                    [&] {
                        return IsShowing("CampaignNodeDetailsView.MissionTitleLabel") &&
                               Text("CampaignNodeDetailsView.MissionTitleLabel") == tile->Model().BattleName;
                    },
                    "the battle's details");
                Wait(SCROLL_S);
                Screenshot(Format("campaign_edge_{0}_{1}_{2}_{3}_{4}", battle.CampaignId, battle.MapIndex,
                                  battle.NodeIndex, battle.BattleIndex, shape));
                std::vector<Rect> panels{OnScreen("CampaignNodeDetailsView.Root")};
                if (IsShowing("CampaignNodeDetailsView.BattleRestrictionRoot")) {
                    panels.push_back(OnScreen("CampaignNodeDetailsView.BattleRestrictionRoot"));
                }
                for (const std::string_view part : {"_nodeImage", "_starsRoot", "_titleLabel"}) {
                    const Ref<Transform> shown = tile->GetTransform()->FindDescendant(part);
                    ASSERT_TRUE(shown && shown->GetSceneObject()->IsActiveInHierarchy()) << part;
                    const Rect bounds = OnScreen(shown);
                    for (const Rect& panel : panels) {
                        EXPECT_FALSE(Overlap(bounds, panel)) << part << " under the details";
                    }
                    EXPECT_TRUE(bounds.x >= -TOLERANCE && bounds.XMax() <= Screen::Size().x + TOLERANCE)
                        << part << " off the screen";
                }
                PressBack();
                WaitUntilGone("CampaignNodeDetailsView");
            }
        },
        SCREEN_HEIGHT);
}

// Moss Bridge chosen straight from a new player's first look at the map, as a player who looks ahead does:
// the map frames it beside its details and its squad rules, whose description is as tall as its lines and
// whose heroes get the whole rows that the room left holds. The battles that the rules stand over pass wholly
// under them, the pills of their bonuses included, as Cinder Gate's once stood across their top edge. At 32:9
// the map framed Moss Bridge with First Steps' loot under the squad rules' edge: it took a battle to be as
// wide as its node, where its name's plate, and the player's flag beside it, reach further.
TEST_F(Layout, ABattleWithSquadRulesChosenAtTheMapsOpeningLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    AlsoAtDesktopShapes();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    ChooseOnMap(CampaignWorldShown(), MOSS_BRIDGE);
    CheckEveryShape();
    ExpectNoFindings();
    // Its description as tall as its one line and its rule's one line leave the room of two rows of three
    // heroes at the wide shapes, and of all four at 4:3, whose height holds every hero; and the map keeps a
    // fair share of the screen between the two panels, at 4:3 too.
    const Ref<Component> list = Find("CampaignNodeDetailsView.AllowedUnitsScrollRect");
    const Ref<Component> rules = Find("CampaignNodeDetailsView.BattleRestrictionRoot");
    const Ref<Component> details = Find("CampaignNodeDetailsView.Root");
    const Ref<CampaignWorld> world = CampaignWorldShown();
    // A desktop's wide windows hold two rows, as the wide phones; a 5:4 window's height holds four, as 4:3.
    const std::map<std::string, size_t> rows{{"16x9", 2},  {"20x9", 2}, {"4x3", 4},
                                             {"64x27", 2}, {"32x9", 2}, {"5x4", 4}};
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SCROLL_S);
            const Rect panel = OnScreen(rules);
            EXPECT_GE(OnScreen(details).x - panel.XMax(), MAP_SHARE_BETWEEN_PANELS * Screen::Size().x)
                << shape;
            for (const Ref<CampaignBattleTile>& tile : world->GetComponentsInChildren<CampaignBattleTile>()) {
                for (const Ref<Transform>& part :
                     tile->GetSceneObject()->GetComponentsInChildren<Transform>()) {
                    if (part->GetSceneObject()->Name() != "_bonusLootContainer") {
                        continue;
                    }
                    // What the zoomed map's mask hides shows nowhere.
                    const Rect pill = Unmasked(part, OnScreen(part));
                    if (pill.IsEmpty()) {
                        continue;
                    }
                    const Rect under = pill.Intersection(panel);
                    const bool isCut =
                        under.width > TOLERANCE && under.height > TOLERANCE &&
                        (under.width < pill.width - TOLERANCE || under.height < pill.height - TOLERANCE);
                    EXPECT_FALSE(isCut) << shape << ": " << PathOf(part);
                }
            }
            const Rect shown = OnScreen(list);
            std::set<int> whole;
            for (const Ref<BattleRestrictionUnitListItem>& row :
                 list->GetSceneObject()->GetComponentsInChildren<BattleRestrictionUnitListItem>()) {
                const Rect card = OnScreen(row);
                if (row->GetSceneObject()->IsActiveInHierarchy() && shown.Contains(card.Min()) &&
                    shown.Contains(card.Max())) {
                    whole.insert(static_cast<int>(std::lround(card.y)));
                }
            }
            EXPECT_EQ(whole.size(), rows.at(shape)) << shape;
        },
        SCREEN_HEIGHT);
}

// What the check missed on the squad rules of Moss Bridge, planted again: the text area at its full height
// above heroes whose rows it cuts, and the "Required" ribbon raised past the list's top.
TEST_F(Layout, RowsCutBesideRoomAndARibbonCutByItsListAreNamed) {
    AllowErrors();
    SetLevel(2);
    StartAtHome();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    ChooseOnMap(CampaignWorldShown(), MOSS_BRIDGE);
    const Ref<Transform> details = Find("CampaignNodeDetailsView.Root")->GetTransform()->Parent();
    // The panel fits itself again at each shape; these stand as planted.
    details->Parent()->GetSceneObject()->GetComponent<CampaignNodeDetailsViewComponent>()->Resized.Clear();
    const Ref<LayoutElement> textArea = Find("CampaignNodeDetailsView.RestrictionsLabelScrollRect")
                                            ->GetSceneObject()
                                            ->GetComponent<LayoutElement>();
    ASSERT_TRUE(textArea);
    textArea->SetMinHeight(FULL_TEXT_AREA);
    textArea->SetPreferredHeight(FULL_TEXT_AREA);
    int ribbons = 0;
    for (const Ref<BattleRestrictionUnitListItem>& row :
         Find("CampaignNodeDetailsView.AllowedUnitsScrollRect")
             ->GetSceneObject()
             ->GetComponentsInChildren<BattleRestrictionUnitListItem>()) {
        for (const Ref<TextGraphic>& label : row->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (label->GetSceneObject()->Name() == "_requiredLabel" && label->IsActiveAndEnabled()) {
                // Where the ribbon once stood, at the card's top between its badges, and raised from there.
                const Ref<RectTransform> ribbon = Cast<RectTransform>(label->GetTransform()->Parent());
                ribbon->SetAnchorMin({0.5f, 1.0f});
                ribbon->SetAnchorMax({0.5f, 1.0f});
                ribbon->SetPivot({0.5f, 1.0f});
                ribbon->SetSizeDelta(ONCE_RIBBON_SIZE);
                ribbon->SetAnchoredPosition(ONCE_RIBBON_PLACE + Vector2{0.0f, RAISED_RIBBON});
                ++ribbons;
            }
        }
    }
    ASSERT_GT(ribbons, 0);
    CheckEveryShape();
    const auto found = [&](std::string_view kind, std::string_view shape, std::string_view part) {
        return IsFound(findings, kind, "CampaignNodeDetailsView", shape, part);
    };
    for (const std::string_view shape : {"16x9", "20x9"}) {
        EXPECT_TRUE(found("rows cut beside room", shape, "AllowedUnitsScrollRect"))
            << shape << ": " << testing::PrintToString(findings);
    }
    // Where the squad rules leave the first row whole, its ribbon stands past the list's top.
    EXPECT_TRUE(found("cut by its list", "4x3", "_requiredLabel")) << testing::PrintToString(findings);
}

// What the check once missed beside a battle's details, planted again: the details stand a few units in from
// the screen's right edge, and a battle of the map beyond them stands under their edge, so that its card's
// edge shows in the strip between the details and the screen's edge, though its texts and icons do not.
TEST_F(Layout, ASliverOfTheMapBesideABattlesDetailsIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenHeroesCampaign();
    Wait(SCROLL_S);
    const Ref<RectTransform> details =
        Cast<RectTransform>(Find("CampaignNodeDetailsView.Root")->GetTransform()->Parent());
    ASSERT_TRUE(details);
    details->SetAnchoredPosition(details->AnchoredPosition() - Vector2{SLIVER_INSET, 0.0f});
    const Ref<CampaignWorld> world = CampaignWorldShown();
    const Ref<Transform> beyond = world->FindMarker(BEYOND_THE_DETAILS)->GetTransform();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            // The map frames the battle chosen so that no tile stands across the details' edges, which at
            // some shapes leaves this one out of sight: bring it into sight first.
            if (!world->FindMarker(BEYOND_THE_DETAILS)->BattleTile()) {
                world->ScrollToAddress(BEYOND_THE_DETAILS, true);
                Wait(SCROLL_S);
            }
            const Ref<CampaignBattleTile> tile = world->FindMarker(BEYOND_THE_DETAILS)->BattleTile();
            ASSERT_TRUE(tile) << shape;
            // The card's right edge a little into the strip, short of the energy's icon at its right.
            const Rect card = OnScreen(tile);
            const float perUnit = card.width / Cast<RectTransform>(tile->GetTransform())->GetRect().width;
            const float edge = Screen::Size().x - SLIVER_INSET * perUnit * EDGE_SHARE_IN_THE_STRIP;
            beyond->SetLocalPosition(beyond->LocalPosition() +
                                     Vector3((edge - card.XMax()) / perUnit, 0.0f, 0.0f));
            Wait(SETTLE_S);
            CheckShape(shape);
            const std::string named =
                Format("a sliver beside a panel: CampaignNodeDetailsView at {0}: ", shape);
            EXPECT_TRUE(std::ranges::any_of(
                findings,
                [&](const std::string& finding) {
                    return finding.starts_with(named) &&
                           finding.find("/BattleTile/Panel |") != std::string::npos &&
                           finding.find("CampaignNodeDetailsView/Rect/Root") != std::string::npos;
                }))
                << shape << ": " << testing::PrintToString(findings);
        },
        SCREEN_HEIGHT);
}

// What the check once missed, planted again: a button smaller than a finger, as the stamp card's info button
// once was, and the badge of an activity's row that its list cut at the top, as the season's activities once
// did theirs.
TEST_F(Layout, AButtonTooSmallToTapAndABadgeCutByItsListAreNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<Transform> inbox = Find("HomeView.InboxButton")->GetTransform();
    inbox->SetLocalScale(SHRUNK_BUTTON);
    CheckEveryShape();
    inbox->SetLocalScale(Vector3::One());
    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    Settle();
    int badges = 0;
    for (const Ref<PlayerActivityListItem>& row :
         FindAll<PlayerActivityListItem>("DailyActivityView.ActivityScrollRect")) {
        const Ref<Transform> badge = row->GetTransform()->FindDescendant("_badge");
        if (badge && badge->GetSceneObject()->IsActiveInHierarchy()) {
            const Ref<RectTransform> rect = Cast<RectTransform>(badge);
            rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2{0.0f, RAISED_BADGE});
            ++badges;
        }
    }
    ASSERT_GT(badges, 0);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "too small to tap", "HomeView", "InboxButton");
    ExpectFoundAtEveryShape(findings, "cut by its list", "DailyActivityView", "_badge");
}

// A member of a club whose mate has answered the request for more tries of the heroes' battle that may be
// tried only so often, once its tries are used up: the club's help beside the refresh, on the battle's
// details and on the battle's row of the finder of a unit's shards.
TEST_F(Layout, TheClubsHelpBesideAUsedUpBattleLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_BATTLE.ToProto());
        progress.set_limited_attempt_count(3);
        progress.set_limited_attempt_reset_time(world.DayEnd());
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);
    });
    StartAtHome();
    OpenHeroesCampaign();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    ChooseOnMap(world, LIMITED_BATTLE);
    ASSERT_TRUE(IsShowing("CampaignNodeDetailsView.ClubSupportRequestButton"));
    ASSERT_TRUE(IsShowing("CampaignNodeDetailsView.ClubSupportRequestButton._timeLabel"));
    CheckEveryShape();

    OpenWhereToFindThePromotionMaterial(Sample::BRINDLE);
    const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
    ASSERT_TRUE(list);
    const auto helpedRow = [&]() -> Ref<ItemFindListItem> {
        for (const Ref<ItemFindListItem>& row :
             FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect")) {
            if (row->IsVisible() && row->ListItemDataIndex() >= 0 && row->CampaignIdentifier() &&
                DCampaignAddress::FromProto(*row->CampaignIdentifier()) == LIMITED_BATTLE) {
                return row;
            }
        }
        return nullptr;
    };
    for (int at = 0; at < list->DataCount() && !helpedRow(); ++at) {
        list->GoToIndex(at);
        Wait(SECOND_PICTURE_S);
    }
    const Ref<ItemFindListItem> row = helpedRow();
    ASSERT_TRUE(row) << "the battle is not listed";
    list->GoToIndex(row->ListItemDataIndex());
    Settle();
    const auto helps = FindAll<ClubSupportRequestButton>("ItemFindView.ItemFindScrollRect");
    ASSERT_TRUE(std::ranges::any_of(helps, [](const Ref<ClubSupportRequestButton>& help) {
        return help->GetSceneObject()->IsActiveInHierarchy();
    })) << "no row shows the club's help";
    CheckEveryShape();
    ExpectNoFindings();

    // The attempts' panels as narrow as they once were, too narrow for their words beside their clocks.
    findings.clear();
    for (const Ref<ItemFindListItem>& each : FindAll<ItemFindListItem>("ItemFindView.ItemFindScrollRect")) {
        const Ref<RectTransform> attempts =
            Cast<RectTransform>(each->GetTransform()->FindDescendant("_limitedAttemptsRoot"));
        attempts->SetSizeDelta(attempts->SizeDelta() - ATTEMPTS_ONCE_NARROWER);
    }
    onlyShapes = {"16x9"};
    CheckEveryShape();
    onlyShapes.clear();
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("squeezed by its row: ItemFindView") &&
               finding.find("_limitedAttemptLabel |") != std::string::npos;
    })) << testing::PrintToString(findings);
    findings.clear();
}

// The finder of Tolla's shards in Russian, whose offers' "Buy" shrinks to fill the room left of a price in
// gems: it stands clear of the gem at every shape. With the gem put back where it once stood, flush with the
// room of the words, the words touch it.
TEST_F(Layout, ACostButtonsWordsStandClearOfItsCostAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    ChooseLanguage(GameLanguage::Russian);
    ASSERT_FALSE(HasFatalFailure());
    OpenWhereToFindThePromotionMaterial(Sample::TOLLA);
    const auto buttons = FindAll<Tessark::UI::CostButton>("ItemFindView.ItemFindScrollRect");
    ASSERT_TRUE(std::ranges::any_of(buttons, [](const Ref<Tessark::UI::CostButton>& button) {
        return button->IsActiveAndEnabled() && button->CostImage()->IsActiveAndEnabled();
    })) << "no offer shows its price";
    CheckEveryShape();
    // The battles, whose instant wins are priced too, at the list's end.
    const auto list = Cast<WrappedScrollRect>(Find("ItemFindView.ItemFindScrollRect"));
    ASSERT_TRUE(list);
    list->GoToIndex(list->DataCount() - 1);
    Settle();
    CheckEveryShape();
    ExpectNoFindings();

    findings.clear();
    const Padding margin = buttons.front()->CostLabel()->Margin();
    const float at = buttons.front()->CostImage()->GetRectTransform()->AnchoredPosition().x;
    // Flush, the words are set against the end of their room, as the longest words fill it: a button wider
    // than its words would leave them short of the gem wherever the gem stood.
    const auto placeIcons = [&](float left, float iconAt, bool flush) {
        for (const Ref<Tessark::UI::CostButton>& button : buttons) {
            const Ref<RectTransform> icon = button->CostImage()->GetRectTransform();
            Padding placed = margin;
            placed.Left = left;
            button->CostLabel()->SetMargin(placed);
            icon->SetAnchoredPosition({iconAt, icon->AnchoredPosition().y});
            button->OnRectResized();
            if (flush) {
                button->GetLabel()->SetAlignment(Alignment::MiddleRight);
            }
        }
        Settle();
    };
    list->GoToIndex(0);
    placeIcons(buttons.front()->CostImage()->GetRectTransform()->Width(), 0.0f, true);
    CheckEveryShape();
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("words touch their cost: ItemFindView") &&
               finding.find("CostImage") != std::string::npos;
    })) << testing::PrintToString(findings);
    findings.clear();
    placeIcons(margin.Left, at, false);
    CheckEveryShape();
    ExpectNoFindings();
}

// The dungeon's maps, in the list that scrolls them between the title and the attempts: their floors stand
// clear of the title, the buttons at the right and the attempts, where the list opens and scrolled to each
// of its ends, at every shape and at the desktops' too.
/// How much shorter than it is the list's window is made, to be shorter than a map.
constexpr float SHORTER_WINDOW = 250.0f;

TEST_F(Layout, TheDungeonsFloorsStandClearOfTheScreenAtEachEndOfItsMaps) {
    StartInTheSampleClub();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
    const auto maps = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
    ASSERT_TRUE(maps);
    const auto first = Cast<ClubDungeonMapListItem>(maps->GetItem(0));
    ASSERT_TRUE(first && first->MapWidget() && !first->MapWidget()->Nodes().empty()) << DescribeScreen();
    // A finger on the left of the maps, clear of the buttons at the right, up to the last map and back.
    CheckEveryShapeAtEachEnd({0.3f, 0.5f}, {{0.0f, 0.35f}, {0.0f, -0.35f}});
    ExpectNoFindings();

    // With the list's window shorter than a map, as the maps once were taller than the window at 16:9, the
    // list opens on the first map with its lower floors cut off.
    const Ref<RectTransform> window = maps->GetRectTransform();
    window->SetOffsets(window->OffsetMin(), window->OffsetMax() - Vector2{0.0f, SHORTER_WINDOW});
    maps->SetNormalizedPosition(1.0f);
    onlyShapes = {"16x9"};
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "cut at its list's end", "ClubDungeonView", "16x9", "(floor 2)"))
        << testing::PrintToString(findings);
}

// A member of a club in the dungeon with the floor that they stand on chosen: its details stand at the right,
// over the attempts, and clear of the VIP button. Where that button stood once, the details covered all but
// its left third, though a tap in its middle still reached it. The shipments, the leaderboard, the rewards
// and the bonus event stay a tap away beside the details at every shape: they once stood at the right, under
// the details, where a tap reached the details instead.
TEST_F(Layout, TheDungeonsChosenFloorLeavesItsButtonsWholeAtEveryShape) {
    StartInTheSampleClub();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
    const auto maps = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
    ASSERT_TRUE(maps);
    const auto map = Cast<ClubDungeonMapListItem>(maps->GetItem(0));
    ASSERT_TRUE(map && map->MapWidget()) << "the first map is not shown";
    // The sample player stands on the first map's third floor.
    Tap(map->MapWidget()->Nodes().at(PLAYERS_FLOOR)->SelectButton());
    WaitForView("CampaignNodeDetailsView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
    // The floor's possible rewards show whole where the row begins, as a campaign battle's do: the dungeon's
    // narrower details once cut the fourth across its "Chance".
    AtEveryShape([this](const std::string& shape) {
        EXPECT_THAT(
            RowsCutAcrossTheirWords(Cast<ScrollView>(Find("CampaignNodeDetailsView.RewardsScrollRect"))),
            testing::IsEmpty())
            << shape;
    });
    ASSERT_TRUE(IsShowing("ClubDungeonView.EventDetailsButton")) << "the sample dungeon has no bonus event";
    for (const auto& [height, shape] : ShapesOfAWindow(SCREEN_HEIGHT)) {
        TurnTheWindowTo(shape);
        Settle();
        for (const char* button : {"ClubDungeonView.ShipmentButton", "ClubDungeonView.LeaderboardButton",
                                   "ClubDungeonView.RewardsButton", "ClubDungeonView.EventDetailsButton",
                                   "ClubDungeonView.VIPButton"}) {
            EXPECT_TRUE(UiDriver::IsReachable(Find(button))) << button << " is covered at " << shape;
        }
    }

    findings.clear();
    const Ref<RectTransform> vip = Cast<RectTransform>(Find("ClubDungeonView.VIPButton")->GetTransform());
    vip->SetAnchoredPosition(vip->AnchoredPosition() + VIP_ONCE_FURTHER_RIGHT);
    onlyShapes = {"16x9"};
    CheckEveryShape();
    EXPECT_TRUE(std::ranges::any_of(findings, [](const std::string& finding) {
        return (finding.starts_with("partly covered: ") || finding.starts_with("covered: ")) &&
               finding.find("VIPButton |") != std::string::npos &&
               finding.find("CampaignNodeDetailsView") != std::string::npos;
    })) << testing::PrintToString(findings);
}

// The founding of a club, whose first crest is a square picture on a round disc, a limited-time arena's
// lobby, whose Units and Rewards buttons stand side by side, and the arena's join. Each looks finished at
// every shape; with the crest grown back to the size it once had, its corners stand past the disc, with
// Rewards set as large as a primary button's words, they stand out beside Units, and with the join's window
// held as short as it was, its last button hangs past the window's bottom.
TEST_F(Layout, ACrestPastItsDiscOddWordsAndAButtonPastItsWindowAreNamed) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenTheClubsFounding();
    CheckOnce();
    ExpectNoFindings();
    const Ref<RectTransform> crest = Cast<RectTransform>(Find("ClubCreateView.AvatarImage")->GetTransform());
    crest->SetOffsets(crest->OffsetMin() - CREST_ONCE_LARGER, crest->OffsetMax() + CREST_ONCE_LARGER);
    onlyShapes = {"16x9"};
    CheckEveryShape();
    onlyShapes.clear();
    const auto found = [&](std::string_view kind, std::string_view part) {
        return std::ranges::any_of(findings, [&](const std::string& finding) {
            return finding.starts_with(kind) && finding.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(found("corner past its face: ClubCreateView", "AvatarImage"))
        << testing::PrintToString(findings);
    findings.clear();
    PressBack();
    WaitUntilGone("ClubCreateView");
    ComeHome(SOCIAL_STOP);

    // The sample limited-time arena opens a little after the day's schedule was made.
    Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
    const auto rows = OpenPvpModes();
    ASSERT_GE(rows.size(), 2U);
    // The hub with the limited-time arena's card, and the badge at its corner.
    CheckOnce();
    Tap(rows[1]->LtaButton());
    WaitForView("LtaPvpLobbyView");
    CheckOnce();
    ExpectNoFindings();
    findings.clear();
    for (const char* words : {"LtaPvpLobbyView.RewardsRoot", "LtaPvpLobbyView.LeaderBoardRoot"}) {
        Find(words)->GetSceneObject()->GetComponent<TextGraphic>()->SetFontSize(PRIMARY_WORDS);
    }
    onlyShapes = {"16x9"};
    CheckEveryShape();
    EXPECT_TRUE(found("words at other sizes: ", "LtaPvpLobbyView/Rect/AllElements/UnitsButton"))
        << testing::PrintToString(findings);

    // The arena's join, as tall as what it holds; then held shorter, as its fixed window once was, with its
    // body left unclipped.
    findings.clear();
    onlyShapes.clear();
    Tap("LtaSquadSelectView.FooterView._battleButton");
    WaitForView("LtaJoinPopUpView");
    CheckOnce();
    ExpectNoFindings();
    const Ref<Component> body = Find("LtaJoinPopUpView/Window/BodyView");
    const Ref<ViewportFit> fit = body->GetSceneObject()->GetComponent<ViewportFit>();
    ASSERT_TRUE(fit) << "the join is as tall as what it holds";
    fit->SetMost(Cast<RectTransform>(body->GetTransform())->Height() - JOIN_ONCE_SHORTER);
    body->GetSceneObject()->GetComponent<RectMask>()->SetEnabled(false);
    Settle();
    onlyShapes = {"16x9"};
    CheckEveryShape();
    EXPECT_TRUE(found("past its window: LtaJoinPopUpView", "EventInfoButton"))
        << testing::PrintToString(findings);
}

// The hill's lobby, whose paid skip of the rest once stood 254 units wide beside the video's and broke its
// name over two lines beside its price: put back so, with its words let to break, it is named at every shape.
TEST_F(Layout, AButtonsNameBrokenOverTwoLinesIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const auto [skip, name] = OpenTheHillsSkip();
    ASSERT_TRUE(skip && name);
    const float width = skip->GetRectTransform()->Size().x;
    const auto setWidth = [&](float units) {
        skip->SetMinWidth(units);
        skip->SetPreferredWidth(units);
    };
    setWidth(SKIP_ONCE_WIDE);
    name->SetWrap(true);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words on two lines", "KothLobbyView", "RefreshCooldownButton/Label");
    findings.clear();
    setWidth(width);
    name->SetWrap(false);
    CheckEveryShape();
    ExpectNoFindings();
}

// The arena hub's card in Japanese, whose account of the arena,
// "ほかのプレイヤーの部隊と戦ってリーグを駆け上がろう。", has no spaces and was taken for a button's name of
// one word broken over two lines: it wraps as the sentence it is at every shape, and the hill's paid skip,
// "今すぐ攻撃" (attack now), let to break in a button too narrow for it, is named in Japanese as its English
// name is.
TEST_F(Layout, InJapaneseACardsSentenceWrapsAndAButtonsNameBrokenOverTwoLinesIsNamed) {
    ASSERT_NO_FATAL_FAILURE(StartAtHomeIn(GameLanguage::Japanese));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Settle();
    const auto texts = FindAll<TextGraphic>("PvpModeView.PvpModeScrollRect");
    const auto sentence = std::ranges::find(texts, Localize("PVP_MODE_ARENA_INFO"), &TextGraphic::PlainText);
    ASSERT_NE(sentence, texts.end()) << DescribeScreen();
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            EXPECT_GT((*sentence)->CurrentLayout().LineCount(), 1) << shape;
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    EXPECT_FALSE(std::ranges::any_of(findings, [](const std::string& finding) {
        return finding.starts_with("words on two lines");
    })) << testing::PrintToString(findings);
    ExpectNoFindings();

    ComeHome("HomeView/BattleButton");
    const auto [skip, name] = OpenTheHillsSkip();
    ASSERT_TRUE(skip && name);
    ASSERT_EQ(name->PlainText(), Localize("KOTH_LOBBY_CLEAR_COOLDOWN"));
    skip->SetMinWidth(SKIP_ONCE_WIDE);
    skip->SetPreferredWidth(SKIP_ONCE_WIDE);
    name->SetWrap(true);
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "words on two lines", "KothLobbyView", "RefreshCooldownButton/Label");
}

// The hill's lobby, whose opponents' small unit cards once cut their level word short, "Le… 40": the words
// held at twice their size, which their share of the card's foot has no room for at any shape, however large
// the room of a taller screen lets the cards stand, are named at every shape as cut short, for all that their
// template ends them in an ellipsis, and then, as they are, shrunk to fit.
TEST_F(Layout, AWordThatItsEllipsisCutsShortIsNamedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    struct Held {
        Ref<TextGraphic> label;
        float size;
        float smallest;
    };
    std::vector<Held> words;
    const Ref<Transform> opponents = Find("KothLobbyView.OpponentWidgets[0]")->GetTransform()->Parent();
    for (const Ref<TextGraphic>& label :
         opponents->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (label->GetSceneObject()->Name() == "_levelLabel" &&
            label->PlainText() == Localize("UNIT_LEVEL") && label->IsActiveAndEnabled()) {
            const std::optional<Field> smallest = FindField(*label, "_minFontSize");
            ASSERT_TRUE(smallest && smallest->value.As<float>());
            words.push_back({label, label->FontSize(), *smallest->value.As<float>()});
            label->SetFontSize(2.0f * label->FontSize());
            label->SetMinFontSize(label->FontSize());
        }
    }
    ASSERT_FALSE(words.empty()) << DescribeScreen();
    CheckEveryShape();
    ExpectFoundAtEveryShape(findings, "cut short", "KothLobbyView", "/_levelLabel | ");
    findings.clear();
    for (const Held& word : words) {
        word.label->SetFontSize(word.size);
        word.label->SetMinFontSize(word.smallest);
    }
    CheckEveryShape();
    ExpectNoFindings();
}

// A word that its box shrinks below what a player reads is named where it is drawn so, and only there: the
// hill's opponents' squads, their cards held as small as they once stood, 72 units wide in one line of five,
// whose "Level" shrinks to 14 units, 14 pixels of a screen 1080 high at 16:9 and 20:9 and 10.6 at 4:3, whose
// canvas stands 1440 high; and at no shape as the squads stand now, in lines of larger cards.
TEST_F(Layout, AWordShrunkPastReadingIsNamedWhereItIsDrawnSo) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    Settle();
    constexpr Vector2 ONCE_SMALL{72.0f, 100.0f};
    const Ref<GridLayout> squad = Find("KothLobbyView.OpponentWidgets[0]._unitListItems[0]")
                                      ->GetTransform()
                                      ->Parent()
                                      ->GetSceneObject()
                                      ->GetComponent<GridLayout>();
    ASSERT_TRUE(squad && squad->FitsCells()) << DescribeScreen();
    const Vector2 shape = squad->CellSize();
    squad->SetCellSize(ONCE_SMALL);
    squad->SetMostCellSize(ONCE_SMALL);
    Settle();
    CheckEveryShape();
    EXPECT_TRUE(IsFound(findings, "too small to read", "KothLobbyView", "4x3", "/_levelLabel | \"Level\""))
        << testing::PrintToString(findings);
    for (const std::string_view shape : {"16x9", "20x9"}) {
        EXPECT_FALSE(IsFound(findings, "too small to read", "KothLobbyView", shape))
            << shape << ": " << testing::PrintToString(findings);
    }
    findings.clear();
    squad->SetCellSize(shape);
    squad->SetMostCellSize(2.0f * shape);
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// The arena's hub, and its ranked arena's lobby over the squad screen, with the chat beside them: the chat's
// strip full, as three lines of a busy channel fill it.
TEST_F(Layout, TheArenasLobbyOverItsSquadLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenPvpModes();
    CheckOnce();
    const auto rows = FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->PvpButton());
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby");
    FillTheChatsStrip();
    CheckOnce();
    ExpectNoFindings();
}

// The war's map of a club whose members talk: the chat's strip, full, keeps clear of the map's bases and the
// screen's buttons.
TEST_F(Layout, TheWarsMapWithTheClubsChatLooksFinishedAtEveryShape) {
    AllowErrors();
    SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_BATTLE);
    StartAtHome();
    OpenTheWar();
    FillTheChatsStrip();
    CheckOnceAndFindNothing("ClubWarView");
}

// The daily challenges, from home's button, and the hunt's tiers, whose rows and chest outgrow a wide screen,
// at the tier that the list turns to, at each end of it, and with each panel of the rows.
TEST_F(Layout, TheDailyChallengesAndTheHuntsTiersLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForView("DailyEventView");
    CheckOnceAndFindNothing("DailyEventView");
    Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
    WaitUntil([this] { return IsShowing("DailyEventView.EventTierList"); }, "the tiers");
    Settle();
    CheckEveryShape();
    const Ref<ScrollView> list = Cast<ScrollView>(Find("DailyEventView.EventTierList"));
    for (const float end : {1.0f, 0.0f}) {
        list->SetVerticalNormalizedPosition(end);
        Settle();
        CheckEveryShape();
    }
    for (const char* toggle : {"DailyEventView.UnitsToggle", "DailyEventView.RewardsToggle"}) {
        Tap(toggle);
        Settle();
        CheckEveryShape();
    }
    ExpectNoFindings();
}

// A member of a club: the club's hub, its war and its dungeon, from home, and what each of their buttons
// opens.
// What the tours below home's widgets reach and a case of its own did not: the squad's pickers of units and
// of spells, its saved squads with a slot still for VIPs, a unit's training that the player can pay only so
// far, and the season's activities with claims waiting.
TEST_F(Layout, TheSquadsPickersATrainingAndTheSeasonsActivitiesLookFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    OpenHeroesCampaign();
    ChooseOnMap(CampaignWorldShown(), HERO_BATTLE);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    for (const auto& [button, picker] :
         {std::pair{"SquadSelectView/UnitSlot0/Tap", "UnitListView"},
          std::pair{"SquadSelectView.SpellSlots[0]._button", "SpellListView"},
          std::pair{"SquadSelectView.SavedSquadsButton", "SavedSquadsPopupView"}}) {
        SCOPED_TRACE(picker);
        Tap(button);
        WaitForView(picker);
        CheckOnce();
        PressBack();
        WaitUntilGone(picker);
    }

    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::PASK));
    WaitForView("UnitDetailsView");
    CheckOnce();
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, Sample::GOLD, TRAINING_GOLD); });
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    ASSERT_TRUE(IsShowing("UnitTrainingView.CappedByCurrencyButton"));
    CheckOnce();
    PressBack();
    WaitUntilGone("UnitTrainingView");
    ComeHome("HomeView/Rect/Extras/PassportActivityButton");

    Tap("HomeView.PassportActivityButton");
    WaitForView("PassportSeasonLevelsView");
    Tap("PassportSeasonTabView.TabGroup/Tab[1]");
    WaitForView("PassportSeasonActivitiesView");
    CheckOnce();
    ExpectNoFindings();
}

// A club war's chests once a war has ended, which no tour sees, as the sample club's war is still to come:
// the chests under the club's place, one of them opened by a club mate, and what that one held.
TEST_F(Layout, AClubWarsChestsLookFinishedAtEveryShape) {
    // The registration of the war after one that has ended.
    constexpr int64_t WAR_ENDED = 7;
    AllowErrors();
    SetLevel(30);
    Server().Edit([](World& world) { world.Number("club_war.phase") = WAR_ENDED; });
    StartAtHome();
    JoinClubFromHome(CLUB_SEARCH);
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.RewardsButton");
    WaitForView("ClubWarRewardsPopupView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubWarRewardsPopupView.SecondPlaceRoot"));
    CheckEveryShape();
    const auto chests = Cast<WrappedScrollRect>(Find("ClubWarRewardsPopupView.Rewards"));
    const auto opened = Cast<ClubWarRewardsChestListItem>(chests->GetItem(0));
    ASSERT_TRUE(opened && opened->IsOpen());
    Tap(opened->ClickHandler());
    WaitForView("ClubWarRewardChestPopupView");
    Settle();
    CheckEveryShape();
    ExpectNoFindings();
}

// A club war's rewards before any war has ended for the club, as the tours see them: no chest and no place,
// the one line that says so in a window of its size, and not in the window of a row of chests, three
// quarters of the screen's height, which stood empty round it.
TEST_F(Layout, AClubWarsRewardsWithNoChestStandInAWindowOfTheirSizeAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    JoinClubFromHome(CLUB_SEARCH);
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.RewardsButton");
    WaitForView("ClubWarRewardsPopupView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubWarRewardsPopupView.NoRewardsContainer")) << DescribeScreen();
    EXPECT_FALSE(IsShowing("ClubWarRewardsPopupView.Rewards"));
    CheckEveryShape();
    AtEveryShape(
        [&](const std::string& shape) {
            Settle();
            EXPECT_LT(OnScreen("ClubWarRewardsPopupView.WindowRoot").height, Screen::Size().y / 2)
                << "at " << shape;
        },
        SCREEN_HEIGHT);
    ExpectNoFindings();
}

TEST_F(Layout, WhatAClubsScreensOpenLooksFinishedAtEveryShape) {
    StartInTheSampleClub();
    const std::vector<std::string> stops = Lists::Filter(ScreenTour::Stops(), IsClubStop);
    for (const std::string& stop : stops) {
        PlayDeeper(stop, true);
        ASSERT_FALSE(HasFatalFailure());
    }
    ExpectNoFindings();
}

// The club search as a player in no club browses it: its whole first page, two clubs to a line, its filter
// and sort popup, the choices of a club of the right-hand column, and a search that finds one club; then as
// a member looks for others.
// LAYOUT_LANGUAGE takes them in that language.
TEST_F(Layout, TheClubSearchLooksFinishedWithAWholePageAndWithOneClubAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_page");
    // Its filter and sort popup, whose orders do without the default one: the place that the popup keeps for
    // it above them is no room that their list leaves empty.
    Tap("ClubListView.ClubFilterButton");
    WaitForView("FilterSortView");
    Settle();
    CheckEveryShape();
    Tap("FilterSortView.CloseButtons[1]");
    Settle();
    // A club of the right-hand column offers its choices beside it, within the list.
    Tap("ClubListView.ClubsScrollRect/ClubListItem[1]");
    WaitForView("GenericActionPopupView");
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_choices");
    PressBack();
    WaitUntilGone("GenericActionPopupView");
    SearchClubs(CLUB_SEARCH);
    ASSERT_EQ(std::ranges::count_if(FindAll<ClubListItem>("ClubListView.ClubsScrollRect"),
                                    [](const Ref<ClubListItem>& row) { return row->IsVisible(); }),
              1)
        << DescribeScreen();
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_one");
    SearchClubs(CLUB_SEARCH_NONE);
    ASSERT_TRUE(IsShowing("ClubListView.NoClubsFoundLabel")) << DescribeScreen();
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_none");
    ComeHome(SOCIAL_STOP);

    // A member looks for other clubs from their own: the button back to it, and their club's star.
    JoinSampleClub();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.FindClubsButton");
    WaitForView("ClubListView");
    Settle();
    EXPECT_TRUE(IsShowing("ClubListView.PlayerClubButton"));
    EXPECT_TRUE(std::ranges::any_of(
        FindAll<ClubListItem>("ClubListView.ClubsScrollRect"),
        [](const Ref<ClubListItem>& row) {
            const Ref<Transform> star = row->GetTransform()->FindDescendant("_memberIndicator");
            return row->IsVisible() && star && star->GetSceneObject()->IsActiveInHierarchy();
        }))
        << DescribeScreen();
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_member");
    ExpectNoFindings();
}

// A player who has just left a club browses the search while they may not join another: the lock's
// countdown stands beside the search, and the founding waits out its own cooldown.
TEST_F(Layout, TheClubSearchWhileJoiningIsLockedLooksFinishedAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_left_club_timestamp(world.Now());
        world.Player().set_join_club_lock_level(1);
        world.Player().set_create_club_timestamp(world.Now());
    });
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Settle();
    ASSERT_TRUE(IsShowing("ClubListView.CooldownArea")) << DescribeScreen();
    EXPECT_FALSE(IsInteractable("ClubListView.CreateClubButton"));
    CheckEveryShape();
    PhotographAtEveryShape("layout_club_search_locked");
    ExpectNoFindings();
}

// The profile as each kind of player sees it: of a player in no club with squads, trophies, VIP and the
// season pass (the tour sees it with nothing saved), with squads and no trophy, once in a club, a club
// mate's, who may be challenged, and another player's profile. LAYOUT_LANGUAGE takes them in that language.
TEST_F(Layout, TheProfileLooksFinishedWithAndWithoutAClubAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        serverproto::Player& player = world.Player();
        player.mutable_pvp_score()->set_current_season_score(PROFILE_PVP_SCORE);
        player.set_koth_rank(PROFILE_KOTH_RANK);
        player.set_vip_expire_timestamp(world.Now() + PROFILE_VIP_S);
        SaveSquadsForTheProfile(player);
        for (const uint64_t trophy : PROFILE_TROPHIES) {
            Sandbox::SetCount(world, trophy, 1);
        }
        const Gamedata::PassportSeason* season = Sandbox::ActivePassportSeason(world);
        ASSERT_NE(season, nullptr);
        Sandbox::SetCount(world, season->PassportItem(), 1);
    });
    ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
    const auto checkProfile = [this](const std::string& photo) {
        WaitForView("PlayerProfileView");
        Settle();
        CheckEveryShape();
        PhotographAtEveryShape(photo);
    };
    Tap("HomeView.PlayerXpContainer");
    checkProfile("layout_profile_no_club");
    EXPECT_TRUE(IsShowing("PlayerProfileView.TrophyRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.Squads[1]"));
    EXPECT_FALSE(IsShowing("PlayerProfileView.ShowcaseEmptyRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.VIPBadgeButton"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.PassportBadgeButton"));
    ComeHome(SOCIAL_STOP);

    Server().Edit([](Sandbox::World& world) {
        for (const uint64_t trophy : PROFILE_TROPHIES) {
            Sandbox::SetCount(world, trophy, 0);
        }
    });
    for (const uint64_t trophy : PROFILE_TROPHIES) {
        Get<PlayerDomainController>()->Player()->mutable_item_inventory()->erase(std::ranges::find_if(
            *Get<PlayerDomainController>()->Player()->mutable_item_inventory(),
            [&](const Serverproto::InventoryItem& item) { return item.id() == trophy; }));
    }
    Tap("HomeView.PlayerXpContainer");
    checkProfile("layout_profile_no_trophy");
    EXPECT_FALSE(IsShowing("PlayerProfileView.TrophyRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ShowcaseEmptyRoot"));
    EXPECT_EQ(Text("PlayerProfileView.ShowcaseEmptyLabel"), Localize("PLAYER_PROFILE_TROPHIES_EMPTY"));
    ComeHome(SOCIAL_STOP);

    JoinSampleClub();
    Tap("HomeView.PlayerXpContainer");
    checkProfile("layout_profile_club");
    EXPECT_TRUE(IsShowing("PlayerProfileView.ClubRole"));
    ComeHome(SOCIAL_STOP);

    // A club mate's profile, from the roster, offers a challenge of their hill defence below its cards.
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]");
    WaitForView("GenericActionPopupView");
    TapText(Localize("PLAYER_PROFILE_TITLE"));
    checkProfile("layout_profile_mate");
    EXPECT_TRUE(IsShowing("PlayerProfileView.Squads[1]._challengeButton"));

    Enter<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(Sandbox::SamplePlayerId("RIVL", 5)));
    checkProfile("layout_profile_other");
    EXPECT_TRUE(IsShowing("PlayerProfileView.AddFriendButton"));
    ExpectNoFindings();
}

// Another player's profile offers a friendship and a place in the player's club side by side, both names at
// one size, over the squads that the buttons leave less room, in English and in every language whose words
// run long, at every shape. Found so: Portuguese's "Convidar para o clube" was fitted smaller than "Adicionar
// amigo" beside it, and Russian's "Уровень" on the squads' cards shrank past reading.
TEST_F(Layout, AnotherPlayersProfileNamesItsOffersAtOneSizeInEachLanguageAtEveryShape) {
    StartInTheSampleClub();
    for (const GameLanguage language : EnglishAndTheLanguagesOfLongWords()) {
        if (language != GameLanguage::English) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        }
        Enter<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(Sandbox::SamplePlayerId("RIVL", 5)));
        WaitForView("PlayerProfileView");
        Settle();
        ASSERT_TRUE(IsShowing("PlayerProfileView.AddFriendButton")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("PlayerProfileView.InviteToClubButton")) << DescribeScreen();
        CheckEveryShape();
        ComeHome(SOCIAL_STOP);
    }
    ExpectNoFindings();
}

// Each trophy of a shelf that the player has scrolled is drawn inside its row: the rows' cameras move with
// them, and their models once stayed where the rows had been first laid out, so that the rows showed empty
// pictures. Compared with the same screen without the models, at each shape.
TEST_F(Layout, TheProfilesTrophiesStayInTheirRowsAsTheShelfScrolls) {
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) {
        for (const uint64_t trophy : SHELF_TROPHIES) {
            Sandbox::SetCount(world, trophy, 1);
        }
    });
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Settle();
    const Ref<WrappedScrollRect> shelf =
        Find("PlayerProfileView.TrophyScrollRect")->GetComponent<WrappedScrollRect>();
    ASSERT_TRUE(shelf);
    Drag("PlayerProfileView.TrophyScrollRect", {-SHELF_DRAG, 0.0f});
    Wait(SETTLE_S);
    const Ref<SceneObject> models = Find("PlayerProfileView.TrophyLayoutGrp")->GetSceneObject();
    std::set<int> shown;
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Rect viewport = OnScreen(shelf);
        std::vector<std::pair<int, Rect>> rows;
        shelf->ForEachItem<PlayerProfileTrophyListItem>([&](const Ref<PlayerProfileTrophyListItem>& row) {
            const Rect picture = OnScreen(row->GetComponentInChildren<RawImage>());
            if (row->IsVisible() && row->HasRenderTexture() && viewport.Contains(picture.Min()) &&
                viewport.Contains(picture.Max() - Vector2{1.0f, 1.0f})) {
                rows.emplace_back(row->ListItemDataIndex(), picture);
            }
        });
        EXPECT_FALSE(rows.empty()) << shape << ": no row shows whole in the shelf\n" << DescribeScreen();
        const Bitmap with = TakeScreenshot();
        Screenshot("layout_profile_trophies_scrolled_" + shape);
        models->SetActive(false);
        Wait(SETTLE_S);
        const Bitmap without = TakeScreenshot();
        models->SetActive(true);
        const float toPixels = static_cast<float>(with.Width()) / Screen::Size().x;
        for (const auto& [index, picture] : rows) {
            shown.insert(index);
            EXPECT_GE(ShareDrawnOtherwise(with, without, picture, toPixels), MODEL_SHARE_OF_ITS_PICTURE)
                << shape << ": the trophy of row " << index << " is not drawn in its picture";
        }
    });
    // The drag took the shelf past its first rows.
    EXPECT_TRUE(std::ranges::any_of(shown, [](int index) { return index >= 2; }));
}

// A reward of the campaign's map films its model with a camera of its own, the two set apart from the tile
// that shows the picture: the picture shows the model once the map has scrolled to it, at each shape.
TEST_F(Layout, ACampaignRewardsModelStaysInItsTileAsTheMapScrolls) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const Ref<CampaignWorld> world = OpenTheHeroesMapAt(FIRST_MAP_REWARD);
    const auto tile = world->GetComponentInChildren<CampaignRewardTile>();
    ASSERT_TRUE(tile);
    std::vector<Ref<RawImage>> pictures;
    for (const Ref<RawImage>& picture : tile->GetComponentsInChildren<RawImage>()) {
        if (picture->GetTexture() && ShownAlpha(picture) > 0.5f) {
            pictures.push_back(picture);
        }
    }
    ASSERT_FALSE(pictures.empty()) << "the reward shows no model of its own";
    AtEveryShape([&](const std::string& shape) {
        Wait(SETTLE_S);
        const Bitmap with = TakeScreenshot();
        Screenshot("layout_campaign_reward_model_" + shape);
        for (const Ref<RawImage>& picture : pictures) {
            picture->GetSceneObject()->SetActive(false);
        }
        Wait(SETTLE_S);
        const Bitmap without = TakeScreenshot();
        for (const Ref<RawImage>& picture : pictures) {
            picture->GetSceneObject()->SetActive(true);
        }
        const float toPixels = static_cast<float>(with.Width()) / Screen::Size().x;
        for (const Ref<RawImage>& picture : pictures) {
            EXPECT_GE(ShareDrawnOtherwise(with, without, OnScreen(picture), toPixels),
                      MODEL_SHARE_OF_ITS_PICTURE)
                << shape << ": the reward's model is not drawn in its tile";
        }
    });
}

// At a desktop's windows wider than 20:9 and narrower than 4:3, the squad screen's footer keeps what it holds
// together under the squad, with no empty band down its middle, and the battle that it starts shows its stage
// to both edges under its HUD.
TEST_F(Layout, TheSquadScreenAndItsBattleLookFinishedAtADesktopsWindows) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    AlsoAtDesktopShapes();
    OpenCampaignSquad(HEROES_FIRST_BATTLE);
    WaitForView("SquadSelectView");
    Settle();
    CheckEveryShape();
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsFighting(); }, "the battle");
    ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
    // The hand and the bars slide in as the turn begins.
    Wait(HUD_SLIDE_S);
    CheckEveryShape();
    ExpectNoFindings();
}

}  // namespace
}  // namespace Taviolo
