#include "app/kit/pressed/pressed_popup_view.h"
#include "app/services/splash_screen.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/viewport_fit.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/board/expedition_board_view.h"
#include "events/expedition/board/expedition_room_tile.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/localization/localization_manager.h"
#include "framework/tabs/tab_group.h"
#include "framework/widgets/timer_label.h"
#include "home/screen/home_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/home_passport_season_widget.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/units/sample_upgrades.h"
#include "social/club_war/map/club_war_view.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/lobby/pvp_lobby_view.h"
#include "store/details/store_item_details_view.h"
#include "store/item_find/item_find_game_state.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/fitted_list.h"
#include "support/layout_findings.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_view.h"
#include "units/widgets/spell_inventory_list_item.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

namespace {

/// The gift's picker, a popup as tall as its rows up to its most, opened with the friends that the player
/// has.
class FittedListLayout : public Layout {
protected:
    void OpenGiftPicker() {
        auto offer = NewMessage<Serverproto::StoreItem>();
        offer->set_id(GIFT_OFFER);
        offer->set_iap_product_id_android(GIFT_PRODUCT);
        offer->set_iap_product_id_ios(GIFT_PRODUCT);
        OpenPopup<FriendsGiftController>(New<FriendsGiftController::Context>(New<StoreItemData>(offer)));
        WaitForView("FriendsGiftView");
        Settle();
    }

    Ref<WrappedScrollRect> Picker() const {
        return Cast<WrappedScrollRect>(Find("FriendsGiftView.FriendsScrollRect"));
    }

    bool Found(std::string_view kind, std::string_view part) const {
        return std::ranges::any_of(findings, [&](const std::string& finding) {
            return finding.starts_with(kind) && finding.find(part) != std::string::npos;
        });
    }

    static constexpr uint64_t GIFT_OFFER = 31002;
    static constexpr const char* GIFT_PRODUCT = "taviolo.gift.friend_bundle";
};

// A popup's plain scroll view judged by what it holds: the room info of an expedition's floor, with a section
// opened, ends below its last section at every shape; held at its most, the band under them is named.
TEST_F(FittedListLayout, APlainScrollViewInAFittedWindowIsJudgedByItsContentAtEveryShape) {
    SetLevel(EXPEDITIONS_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_club_id("club-lanterns");
        world.Player().set_club_name("Lantern Keepers");
        world.Player().set_club_role(Serverproto::MEMBER_ROLE);
        world.Player().set_club_avatar_id(LANTERN_CREST);
    });
    StartAtHome();
    Serverproto::ExpeditionDefinitionResponse definition;
    Serverproto::ExpeditionStatusResponse status;
    Server().Edit([&](Sandbox::World& world) {
        Sandbox::Answer(world, "get_expedition_definition", Serverproto::ExpeditionDefinitionRequest{},
                        definition);
        Sandbox::Answer(world, "get_expedition_status", Serverproto::ExpeditionStatusRequest{}, status);
    });
    Enter<ExpeditionBoardGameState>(New<ExpeditionBoardGameState::Context>(
        0, Share(definition.definition()), Share(status.status()), std::nullopt, false, false));
    WaitForView("ExpeditionBoardView");
    Settle();
    auto floor = NewMessage<Serverproto::ExpFloorProgress>();
    floor->add_rooms()->set_room_type(Serverproto::Battle);
    floor->mutable_rooms(0)->set_visibility(Serverproto::Unlocked);
    floor->add_rooms()->set_room_type(Serverproto::Deploy);
    floor->mutable_rooms(1)->set_visibility(Serverproto::Unlocked);
    Dispatch(DExpeditionProgressLoaded{{floor}});
    Settle();
    Tap("ExpeditionBoardView.InfoButton");
    WaitForView("ExpeditionFloorRoomInfoView");
    Tap("ExpeditionFloorRoomInfoView.RoomInfoWidgeContainer/CollapsableWidget[0]._titleButton");
    Settle();
    CheckOnce();
    ExpectNoFindings();

    const Ref<ViewportFit> fit =
        Find("ExpeditionFloorRoomInfoView/Window/BodyView")->GetSceneObject()->GetComponent<ViewportFit>();
    ASSERT_TRUE(fit);
    fit->SetLeast(fit->Most());
    onlyShapes = {"4x3"};
    CheckEveryShape();
    EXPECT_TRUE(Found("left empty: ExpeditionFloorRoomInfoView", "Window"))
        << testing::PrintToString(findings);
    findings.clear();
}

// A popup's list judged by its rows: with a few friends the picker's window ends below the last, leaving no
// band of nothing; held at its most, the band under the few is named. With more friends than its most shows,
// scrolled to the last, the rows that the list clips past the window are named nowhere, and the rows in sight
// fill the window.
TEST_F(FittedListLayout, AListScrolledPastItsWindowIsJudgedByTheRowsItShowsAtEveryShape) {
    SetLevel(8);
    StartAtHome();
    OpenGiftPicker();
    ASSERT_GE(Picker()->DataCount(), 1);
    CheckOnce();
    ExpectNoFindings();

    const Ref<ViewportFit> fit =
        Find("FriendsGiftView/Window/BodyView")->GetSceneObject()->GetComponent<ViewportFit>();
    ASSERT_TRUE(fit);
    const float least = fit->Least();
    fit->SetLeast(fit->Most());
    onlyShapes = {"4x3"};
    CheckEveryShape();
    EXPECT_TRUE(Found("left empty: FriendsGiftView", "Window")) << testing::PrintToString(findings);
    findings.clear();
    fit->SetLeast(least);
    PressBack();
    WaitUntilGone("FriendsGiftView");

    Server().Edit([](Sandbox::World& world) { BefriendRivals(world, MANY_FRIENDS); });
    OpenGiftPicker();
    const Ref<WrappedScrollRect> list = Picker();
    ASSERT_GE(list->DataCount(), MANY_FRIENDS);
    list->GoToIndex(list->DataCount() - 1);
    Settle();
    onlyShapes.clear();
    CheckEveryShape();
    ExpectNoFindings();
}

// --- The covers that stand while the player waits, each held up by an answer that comes late

/// How late the answer under a cover comes: long enough for the cover to be checked at every shape, and
/// within the time that the client waits for an answer.
constexpr float COVERED_ANSWER_S = 6.0f;
/// A tip of home's that a tap anywhere ends, as the server is told.
constexpr uint64_t TIP_ENDED_BY_A_TAP_ANYWHERE = 19003;

class CoversLayout : public Layout {
protected:
    /// Once the loading scrim has faded all the way in, checks it at every shape with what shows under it:
    /// its spinner stands in the middle of the screen and its words, when it has any, wholly below it. The
    /// cover must still stand when the check ends.
    void CheckTheLoadingScrim(std::string_view what) {
        SCOPED_TRACE(what);
        const auto spinner = [this] { return Find("LoadingScrimView.CanvasGroup/Spinner"); };
        WaitUntil(
            [&] {
                return IsShowing("LoadingScrimView") &&
                       CanvasGroup::EffectOn(*spinner()->GetTransform()).alpha >= 1.0f - FADING;
            },
            what);
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(SETTLE_S);
                CheckShape(shape);
                const Rect middle = OnScreen(spinner());
                EXPECT_NEAR(middle.Center().x, Screen::Size().x / 2, TOLERANCE) << shape;
                EXPECT_NEAR(middle.Center().y, Screen::Size().y / 2, TOLERANCE) << shape;
                if (IsShowing("LoadingScrimView.LabelParent")) {
                    EXPECT_LE(OnScreen("LoadingScrimView.LabelParent").YMax(), middle.y) << shape;
                }
            },
            SCREEN_HEIGHT);
        CheckRoomAcrossShapes();
        ASSERT_TRUE(IsShowing("LoadingScrimView")) << what << " came before its cover was checked";
    }
};

TEST_F(CoversLayout, TheLoadingScrimStandsOverAClaimAndSaysWhatTheVideoWaitsForAtEveryShape) {
    AllowErrors();
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginView");
    // The light look over a claim, with no words.
    Server().Inject("claim_daily_login", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().Tap(Find("DailyLoginView.ClaimDailyLoginButton"));
    CheckTheLoadingScrim("today's claim");
    EXPECT_FALSE(IsShowing("LoadingScrimView.LabelParent"));
    EXPECT_TRUE(IsShowing("LoadingScrimView.LightScrim"));
    WaitUntil([this] { return IsShowing("DailyLoginView.ClaimDailyLoginBonusButton"); }, "the bonus");
    Settle();
    // The words of the wait for a video's reward, under which the bonus's claim goes.
    Server().Inject("claim_daily_login_bonus", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().Tap(Find("DailyLoginView.WatchVideoButton"));
    CheckTheLoadingScrim("the bonus's claim");
    EXPECT_FALSE(Text("LoadingScrimView.Label").empty());
    WaitForView("DailyRewardView");
    ExpectNoFindings();
}

TEST_F(CoversLayout, TheCoverOfAChangeOfScreenStandsOverTheBackdropAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Server().Inject("store", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().Tap(Find("HomeView.StoreButton"));
    CheckTheLoadingScrim("the store's load");
    EXPECT_TRUE(IsShowing("LoadingScrimView.HeavyScrim"));
    EXPECT_TRUE(IsShowing("BackdropScrimView"));
    WaitForView("StoreView");
    ExpectNoFindings();
}

TEST_F(CoversLayout, TheClearCoverOverTheEndOfATipTakesTheTapsAtEveryShape) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(TIP_ENDED_BY_A_TAP_ANYWHERE);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    WaitUntil([this] { return Get<ContextualMessageController>()->IsPointAtShowing(); }, "the tip's pointer");
    Settle();
    // A tap away from what the tip points at ends it and opens nothing (one on that control would open it
    // too), and the cover stands over home until the server has heard.
    Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(COVERED_ANSWER_S)));
    User().TapAt(UiDriver::PointOn(Find("TutorialPointAtView.FullScreenClickCatcher")));
    WaitUntil([this] { return IsShowing("TransientScrimView"); }, "the tip's end");
    EXPECT_FALSE(UiDriver::CanReach(Find("HomeView.StoreButton")));
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            CheckShape(shape);
        },
        SCREEN_HEIGHT);
    EXPECT_TRUE(IsShowing("TransientScrimView")) << "the tip's end came before its cover was checked";
    WaitUntilGone("TransientScrimView");
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 1u);
    ExpectNoFindings();
}

// --- Screens that no tour reaches, each reached by taps from home

/// The arena's lobby, by the battle choice and the first of the player-versus-player modes. A tap may name
/// a widget by its way from home, several taps joined by ", ".
constexpr std::string_view ARENA =
    "HomeView.BattleButton, HomeBattleSelectionView.PvpButton, "
    "PvpModeView.PvpModeScrollRect/PvpModeListItem._pvpButton";

/// A tap so marked rests on its widget, as a finger held down, through the check of what it shows.
constexpr std::string_view HOLD = "hold ";
constexpr float HOLD_S = 1.0f;

/// A way of taps from home, for a player at level 30 with the sample upgrades, to a screen or a popup that no
/// tour reaches.
struct WayOfTaps {
    /// The template, by its name.
    std::string_view Screen;
    /// Each tap in turn, by its widget's path.
    std::vector<std::string_view> Taps;
    /// The view that the last tap shows.
    std::string_view Shows;
};

const std::vector<WayOfTaps> WAYS_OF_TAPS = {
    {"AboutGameView", {"HudView.SettingsButton", "SettingsView.CreditsButton"}, "AboutGameView"},
    {"CCPAView", {"HudView.SettingsButton", "SettingsView.PrivacyPolicyButton"}, "CCPAView"},
    {"PrivacySettingsView",
     {"HudView.SettingsButton", "SettingsView.PrivacySettingsButton"},
     "PrivacySettingsView"},
    {"AccountLinkView", {"HudView.SettingsButton", "SettingsView.AccountLinkButton"}, "AccountLinkView"},
    {"EmailConnectView", {"HudView.SettingsButton", "SettingsView.ConnectEmailButton"}, "EmailConnectView"},
    {"ThaumarStoneView", {UNITS, FIRST_UNIT, "UnitDetailsView.ThaumarStoneButton"}, "ThaumarStoneView"},
    {"ThaumarStoneInfoView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.ThaumarStoneButton", "ThaumarStoneView.InfoButton"},
     "ThaumarStoneInfoView"},
    {"ThaumarStoneCraftingView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.ThaumarStoneButton",
      "ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[1]", "ThaumarStoneView.CraftingButton"},
     "ThaumarStoneCraftingView"},
    {"UnitAffinityPressedPopupView",
     {UNITS, FIRST_UNIT, "hold UnitDetailsView.AffinityPressHandler"},
     "UnitAffinityPressedPopupView"},
    {"UnitRoleDetailView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.StatsButton", "hold UnitStatsView.RolePressHandler"},
     "UnitRoleDetailView"},
    {"UnitStatsDescriptionView",
     {UNITS, FIRST_UNIT, "UnitDetailsView.StatsButton",
      "hold UnitStatsView.StatsScrollRect/UnitStatListItem[1]"},
     "UnitStatsDescriptionView"},
    {"KothLeaderboardView",
     {"HomeView.KothButton", "KothLobbyView.LeaderboardButton"},
     "KothLeaderboardView"},
    {"KothRankRewardsView", {"HomeView.KothButton", "KothLobbyView.RewardsButton"}, "KothRankRewardsView"},
    {"KothBattleHistoryView",
     {"HomeView.KothButton", "KothLobbyView.BattleHistoryButton"},
     "KothBattleHistoryView"},
    {"PassportSeasonInfoView",
     {"HomeView.PassportActivityButton", "PassportSeasonTabView.InfoButton"},
     "PassportSeasonInfoView"},
    {"PassportSeasonUpgradePreviewView",
     {"HomeView.PassportActivityButton", "PassportSeasonTabView.UpgradeToPlatinumButton"},
     "PassportSeasonUpgradePreviewView"},
    {"PlayerProfileEditPopupView",
     {"HomeView.PlayerXpContainer", "PlayerProfileView.UsernameAvatarEditButton"},
     "PlayerProfileEditPopupView"},
    {"PvpLeaderboardPopupView", {ARENA, "PvpLobbyView.LeaderboardButton"}, "PvpLeaderboardPopupView"},
    {"PvpRankRewardsView", {ARENA, "PvpLobbyView.SeasonRewardsButton"}, "PvpRankRewardsView"},
    {"SocialPvpModeView",
     {"HomeView.BattleButton", "HomeBattleSelectionView.SocialPvpButton"},
     "SocialPvpModeView"},
    {"GemToCurrencyConversionView",
     {UNITS, FIRST_UNIT, FIRST_ABILITY, "UnitAbilityUpgradeView.UpgradeButton",
      "UnitAbilityUpgradeView.CycleRightButton", "UnitAbilityUpgradeView.UpgradeButton"},
     "GemToCurrencyConversionView"},
};

/// The screens and popups below the tours that a way of its own reaches, each by its template: a way of taps
/// (`WAYS_OF_TAPS`) reaches the others.
constexpr std::string_view BELOW_THE_TOURS[] = {
    "AbilityUpgradeView",
};
/// The spell of the sample upgrades that the player can unlock, and does not own yet.
constexpr uint64_t UNLOCKABLE_SPELL = 3003;

/// The cases that reach their screens by the ways of taps.
class WaysOfTapsLayout : public Layout {
protected:
    /// From home by the taps of the way (`WAYS_OF_TAPS`) that reaches the screen, which is checked as it
    /// shows.
    void FollowTheWay(std::string_view screen) {
        const auto way = std::ranges::find(WAYS_OF_TAPS, screen, &WayOfTaps::Screen);
        ASSERT_NE(way, WAYS_OF_TAPS.end()) << "no way of taps reaches " << screen;
        bool holds = false;
        for (const std::string_view taps : way->Taps) {
            for (const std::string& tap : Strings::Split(taps, ", ")) {
                if (tap.starts_with(HOLD)) {
                    // What shows while a finger rests on a widget, and goes as it lifts.
                    User().Press(Find(tap.substr(HOLD.size())));
                    User().Hold(HOLD_S);
                    holds = true;
                } else {
                    Tap(tap);
                }
            }
        }
        WaitForView(way->Shows);
        CheckOnce();
        if (holds) {
            User().Release();
        }
    }
};

class BelowTheToursLayout : public WaysOfTapsLayout, public testing::WithParamInterface<BelowTheTours> {
protected:
    /// From home by taps to the screen, and on it to each state worth seeing, checked at every shape as it
    /// shows.
    void Reach(const std::string& screen) {
        if (screen == "AbilityUpgradeView") {
            // The screen that a unit's abilities and the spells share.
            ReachAbilityUpgrade();
            ASSERT_FALSE(HasFatalFailure());
            ComeHome("HomeView/Rect/Dock/InventoryButton");
            ReachSpellUpgrade();
            return;
        }
        FollowTheWay(screen);
    }

    void OpenTheCollection() {
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
    }

    /// A unit's first ability, from its details: the next level to buy with its price, and once bought, the
    /// level after it with the requirement that the unit does not meet.
    void ReachAbilityUpgrade() {
        OpenTheCollection();
        Tap("UnitInventoryView.UnitListScrollRect/UnitInventoryListItem");
        WaitForView("UnitDetailsView");
        Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem");
        WaitForView("UnitAbilityUpgradeView");
        CheckOnce();
        Tap("UnitAbilityUpgradeView.UpgradeButton");
        WaitUntil([this] { return IsShowing("UnitAbilityUpgradeView.SelectedLevelRequirementsContainer"); },
                  "the next level's requirements");
        CheckEveryShape();
    }

    /// The spells' tab of the collection: a spell owned, and one still to unlock.
    void ReachSpellUpgrade() {
        OpenTheCollection();
        Tap("InventoryTabView.TabGroup/Tab[1]");
        WaitForView("UnitInventoryView");
        Tap("UnitInventoryView.SpellListScrollRect/SpellInventoryListItem");
        WaitForView("SpellUpgradeView");
        CheckOnce();
        PressBack();
        WaitUntilGone("SpellUpgradeView");
        const auto spells = FindAll<SpellInventoryListItem>("UnitInventoryView.SpellListScrollRect");
        const auto locked = std::ranges::find_if(spells, [](const Ref<SpellInventoryListItem>& spell) {
            return spell->SpellDefinitionId() == UNLOCKABLE_SPELL;
        });
        ASSERT_NE(locked, spells.end()) << DescribeScreen();
        Tap(*locked);
        WaitForView("SpellUpgradeView");
        ASSERT_TRUE(IsShowing("SpellUpgradeView.LockedSpellIngredientContainer"));
        CheckEveryShape();
    }
};

TEST_P(BelowTheToursLayout, AScreenThatNoTourReachesLooksFinishedAtEveryShape) {
    LooksFinishedBelowTheTours(GetParam(), [this] {
        StartWithTheSampleUpgrades();
        ASSERT_FALSE(HasFatalFailure());
        Reach(GetParam().Screen);
    });
}

std::vector<BelowTheTours> ScreensBelowTheTours() {
    std::vector<std::string> screens(std::begin(BELOW_THE_TOURS), std::end(BELOW_THE_TOURS));
    for (const WayOfTaps& way : WAYS_OF_TAPS) {
        screens.emplace_back(way.Screen);
    }
    std::vector<BelowTheTours> cases;
    for (const std::string& screen : screens) {
        cases.push_back({screen, std::nullopt});
        if (InTheLongLanguage(screen)) {
            cases.push_back({screen, BELOW_THE_TOURS_LANGUAGE});
        }
        // The ways of taps are judged so by `ShapeChangeLayout`; this block's own screens here.
        if (std::ranges::count(WAYS_OF_TAPS, screen, &WayOfTaps::Screen) == 0 && ChangesShape(screen)) {
            cases.push_back({screen, std::nullopt, true});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Each, BelowTheToursLayout, testing::ValuesIn(ScreensBelowTheTours()), NameOfTheCase);

// CI's samples of the cases below the tours take about one case in so many of any list of names: those that
// differ by a number, by an ending, or in letters alike in their low bits, which a hash that follows each
// letter's low bits alone would take all of or none of.
TEST(LayoutSamples, TakeAboutOneCaseInSoManyOfAnyListOfNames) {
    constexpr int NAMES = 2401;
    constexpr double LEEWAY = 0.25;
    const auto ofLettersAlikeInLowBits = [](int at) {
        constexpr std::string_view LETTERS = "AEIMQUY";
        std::string name;
        for (int letter = 0; letter < 4; ++letter, at /= static_cast<int>(LETTERS.size())) {
            name += LETTERS[at % LETTERS.size()];
        }
        return name + "View";
    };
    const std::vector<std::function<std::string(int)>> lists{
        [](int at) { return Format("Screen{0}View", at); },
        [](int at) { return Format("View{0}_German", at); },
        [](int at) { return Format("State_{0}_ChangingShape", at); },
        ofLettersAlikeInLowBits,
    };
    for (const size_t every : {BELOW_THE_TOURS_SAMPLE_EVERY, SHAPE_CHANGES_BELOW_SAMPLE_EVERY, size_t{3}}) {
        for (size_t list = 0; list < lists.size(); ++list) {
            int taken = 0;
            for (int at = 0; at < NAMES; ++at) {
                taken += InTheSample(lists[list](at), every) ? 1 : 0;
            }
            const double expected = static_cast<double>(NAMES) / static_cast<double>(every);
            EXPECT_NEAR(taken, expected, expected * LEEWAY) << "one in " << every << " of list " << list;
        }
    }
    EXPECT_FALSE(InTheSample("AnyScreen", 0)) << "a sample of one in none takes nothing";
}

// --- A screen open as its window changes shape

// A phone turned, a window resized, a desktop gone full screen: each screen of the tour, and deeper ones, an
// open panel, a popup, a battle's turn and a list scrolled part way, is opened at each shape and judged once
// the window has taken each other shape with it still open, by the rules of a screen opened there, and it
// keeps what it showed: its tab, its panels, the first row of each list. A finding says which change: "4x3
// after a change from 16x9". CI takes a dozen screens; LAYOUT_CHANGES=all takes every widget of home and
// every way of taps below the tours too, and LAYOUT_OPENED_AT=20x9 opens every screen of any case at that
// shape, judging the changes from it (`scripts/soak`).

/// The screens deeper than the tour that CI judges as their window changes shape.
constexpr std::string_view DEEPER_SHAPE_CHANGES[] = {
    "TheHeroesMapWithABattlesDetails",
    "TheCollectionScrolledPartWay",
    "TheCollectionsSpellsTab",
    "TheGearsSources",
    "ABattlesTurn",
    "PassportSeasonInfoView",
    "KothRankRewardsView",
};
/// Of the widgets of home, CI's sample takes every so many, from the first.
constexpr int SHAPE_CHANGE_SAMPLE_EVERY = 6;
constexpr int SHAPE_CHANGE_SAMPLE_STOPS = 4;
/// How far the collection is dragged up, part of the way down its units.
constexpr Vector2 PART_WAY_DOWN{0.0f, 420.0f};
constexpr int GEAR_SOURCES_SLOT = 0;

class ShapeChangeLayout : public WaysOfTapsLayout, public testing::WithParamInterface<std::string> {
protected:
    /// Opens the screen that the case names from home, and judges it as the window changes shape.
    void OpenAndJudge(const std::string& name) {
        if (name == "Home") {
            CheckEveryShape();
        } else if (name.starts_with(WIDGET)) {
            const std::vector<std::string> stops = ScreenTour::Stops();
            const size_t stop = std::stoul(name.substr(WIDGET.size()));
            ASSERT_LT(stop, stops.size()) << "home shows only " << stops.size() << " widgets";
            Reopen(stops[stop]);
            ASSERT_FALSE(HasFatalFailure());
            CheckOnce();
        } else if (name == "TheHeroesMapWithABattlesDetails") {
            // The map opens on the player's next battle, its details beside it.
            OpenHeroesCampaign();
            WaitForView("CampaignNodeDetailsView");
            Wait(SCROLL_S);
            CheckEveryShape();
        } else if (name == "TheCollectionScrolledPartWay" || name == "TheCollectionsSpellsTab") {
            Tap(UNITS);
            WaitForView("UnitInventoryView");
            if (name == "TheCollectionsSpellsTab") {
                Tap("InventoryTabView.TabGroup/Tab[1]");
            } else {
                Drag("UnitInventoryView.UnitListScrollRect", PART_WAY_DOWN);
            }
            Wait(SCROLL_S);
            CheckEveryShape();
        } else if (name == "TheGearsSources") {
            Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, GEAR_SOURCES_SLOT));
            WaitForView("UnitGearView");
            WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
            ASSERT_TRUE(IsShowing("UnitGearView.ItemFindContainer")) << DescribeScreen();
            Wait(SCROLL_S);
            CheckEveryShape();
        } else if (name == "ABattlesTurn") {
            OpenCampaignSquad(HEROES_FIRST_BATTLE);
            Tap("SquadSelectView.BattleButton");
            WaitUntil([this] { return IsFighting(); }, "the battle");
            // The way home from the shape before played its battle out with AUTO on, which the campaign keeps
            // for the next battle: the turn waits for the player once it is off again.
            WaitUntil([this] { return IsShowing("BattleAutoBattleView.PlayToggle"); }, "the AUTO switch");
            if (Find("BattleAutoBattleView.PlayToggle")->GetComponent<Toggle>()->IsOn()) {
                Tap("BattleAutoBattleView.PlayToggle");
            }
            ASSERT_TRUE(WaitForTurn())
                << "the battle ends before the player's first turn. " << DescribeScreen();
            // The hand and the bars slide in as the turn begins.
            Wait(HUD_SLIDE_S);
            CheckEveryShape();
        } else {
            FollowTheWay(name);
        }
    }

    static constexpr std::string_view WIDGET = "Widget_";
};

TEST_P(ShapeChangeLayout, AScreenOpenAsItsWindowChangesShapeFitsTheNewShapeAndKeepsItsPlace) {
    AllowErrors();
    SetLevel(30);
    const bool isAWayOfTaps = std::ranges::count(WAYS_OF_TAPS, GetParam(), &WayOfTaps::Screen) != 0;
    if (isAWayOfTaps) {
        Server().Edit(&Sandbox::GiveSampleUpgrades);
    }
    judgesChangesOfShape = true;
    // Home's first widget, by which the case comes home: named while home shows, and not while the screen
    // judged is open, whose own first widget home never shows.
    std::string home;
    for (const std::string_view shape : LAYOUT_SHAPES) {
        SCOPED_TRACE(Format("opened at {0}", shape));
        TurnTheWindowTo(shape);
        if (home.empty()) {
            ASSERT_NO_FATAL_FAILURE(StartTheTourAtHome());
            const std::vector<std::string> stops = ScreenTour::Stops();
            ASSERT_FALSE(stops.empty());
            home = stops.front();
        } else if (isAWayOfTaps) {
            // A way of taps may spend what it passes by, as the gem conversion's buys an ability's level on
            // its way: each opening starts again from the same player.
            Server().Edit(&Sandbox::GiveSampleUpgrades);
            Restart();
        } else {
            // Home itself opens anew once left and come back to.
            Reopen(home);
            ComeHome(home);
        }
        ASSERT_FALSE(HasFatalFailure());
        // The screen opens at the shape that the case means, however it came home.
        ASSERT_EQ(ShapeOfTheWindow(), shape);
        ASSERT_EQ(Screen::NativeHeight(), SCREEN_HEIGHT);
        checkedScreens.clear();
        OpenAndJudge(GetParam());
        ASSERT_FALSE(HasFatalFailure());
        ComeHome(home);
        ASSERT_FALSE(HasFatalFailure());
    }
    ExpectNoFindings();
}

/// Home, a sample of its widgets and the deeper screens; with LAYOUT_CHANGES=all each widget that
/// LAYOUT_STOPS counts and every way of taps below the tours too.
std::vector<std::string> ScreensThatChangeShape() {
    const bool all = JudgesEveryChangeOfShape();
    const char* count = std::getenv("LAYOUT_STOPS");
    std::vector<std::string> screens{"Home"};
    const int last =
        all && count != nullptr ? std::stoi(count) : SHAPE_CHANGE_SAMPLE_STOPS * SHAPE_CHANGE_SAMPLE_EVERY;
    for (int stop = 0; stop < last; stop += all ? 1 : SHAPE_CHANGE_SAMPLE_EVERY) {
        screens.push_back(Format("Widget_{0}", stop));
    }
    screens.insert(screens.end(), std::begin(DEEPER_SHAPE_CHANGES), std::end(DEEPER_SHAPE_CHANGES));
    if (all) {
        for (const WayOfTaps& way : WAYS_OF_TAPS) {
            if (std::ranges::count(screens, way.Screen) == 0) {
                screens.emplace_back(way.Screen);
            }
        }
    }
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Each, ShapeChangeLayout, testing::ValuesIn(ScreensThatChangeShape()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A block that its screen places once, by the width of the window that it opened in, stands after a change of
// shape where no screen opened at the new shape puts it: the check names it at each change to another width,
// and not once the window has its first shape back.
TEST_F(Layout, AnElementPlacedOnlyWhenItsScreenOpenedIsNamedAfterAChangeOfShape) {
    SetLevel(30);
    StartAtHome();
    judgesChangesOfShape = true;
    constexpr float PLACED_AT_SHARE = 0.25f;
    for (const std::string_view shape : LAYOUT_SHAPES) {
        TurnTheWindowTo(shape);
        Tap("HomeView.DailyActivityButton");
        WaitForView("DailyActivityView");
        Settle();
        const Ref<RectTransform> block =
            Cast<RectTransform>(Find("DailyActivityView.DailyActivityRootTrnsfrm")->GetTransform());
        ASSERT_TRUE(block);
        block->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        block->SetAnchoredPosition({PLACED_AT_SHARE * Screen::Size().x, block->AnchoredPosition().y});
        CheckEveryShape();
        ComeHome("HomeView/DailyActivityButton");
    }
    NoteStalePlaces();
    constexpr std::string_view KIND = "a place left from another shape";
    constexpr std::string_view BLOCK = "DailyActivityRootTrnsfrm/";
    for (const std::string_view to : LAYOUT_SHAPES) {
        for (const std::string_view from : LAYOUT_SHAPES) {
            if (to != from) {
                EXPECT_TRUE(
                    IsFound(findings, KIND, "", Format("{0} after a change from {1}", to, from), BLOCK))
                    << to << " from " << from << ": " << testing::PrintToString(findings);
                EXPECT_FALSE(IsFound(findings, KIND, "",
                                     Format("{0} after a change to {1} and back", from, to), BLOCK))
                    << testing::PrintToString(findings);
            }
        }
    }
}

// --- The club expedition's screens and rooms, each reached by taps from home

class ExpeditionLayout : public LayoutBelowTheTours {
public:
    /// The screens and popups of the club expedition that no tour reaches, by their templates: the
    /// difficulties and the info of the floors, the rooms of a floor's board, the squad's unit picker and the
    /// warden's battle. A way of taps reaches each, in English and in `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<ExpeditionLayout> Ways() {
        return {
            {"DeployRoomView", &ExpeditionLayout::ReachDeployRooms},
            {"ExpUnitListView", &ExpeditionLayout::ReachUnitPicker},
            {"ExpeditionBattleRoomView", &ExpeditionLayout::ReachBattleRooms},
            {"ExpeditionBattleView", &ExpeditionLayout::ReachWardensBattle},
            {"ExpeditionBossRoomView", &ExpeditionLayout::ReachWardensRoom},
            {"ExpeditionDifficultySelectView", &ExpeditionLayout::ReachDifficulties},
            {"ExpeditionInfoPopupView", &ExpeditionLayout::ReachInfo},
        };
    }

protected:
    /// A player well on in the club, which has set out on the expedition or not yet; with the first floor's
    /// warden's room open, once the player has reached the expedition.
    void StartInTheClub(bool setOut, bool wardensRoomOpen = false) {
        BecomeSeasonedPlayer();
        if (setOut) {
            SetOutOnTheExpedition();
        } else {
            JoinLanternKeepers(Serverproto::MEMBER_ROLE);
        }
        if (wardensRoomOpen) {
            OpenTheWardensRoom();
        }
        StartAtHome();
    }

    void WaitForPopup(const std::string& view) {
        WaitForView(view);
        Settle();
    }

    /// A member at the gate before the club has set out: the difficulties to choose from, and the word that
    /// only a leader chooses.
    void ReachDifficulties() {
        StartInTheClub(false);
        OpenExpeditionFloors();
        Tap("ExpeditionFloorSelectView.SelectDifficulty");
        WaitForView("ExpeditionDifficultySelectView");
        CheckOnce();
        Tap("ExpeditionDifficultySelectView.ScrollRect/DifficultySelectListItem[0]._button");
        WaitForText(Localize("CLUB_EXPEDITION_MUST_BE_LEADER_TO_START"));
        Settle();
        CheckEveryShape();
    }

    /// The floors of a run under way, and how the expedition goes, from their info button.
    void ReachInfo() {
        StartInTheClub(true);
        OpenExpeditionFloors();
        CheckOnce();
        Tap("ExpeditionFloorSelectView.InfoButton");
        WaitForPopup("ExpeditionInfoPopupView");
        CheckEveryShape();
    }

    /// A battle room under the heroes' rule, on each of its panels, and one that any unit may fight.
    void ReachBattleRooms() {
        StartInTheClub(true);
        OpenExpeditionBoard();
        TapExpeditionRoom(1, 1);
        WaitForPopup("ExpeditionBattleRoomView");
        CheckEveryShape();
        Tap("ExpeditionBattleRoomView.LeftPanelTabGroup/Tab[1]");
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("ExpeditionBattleRoomView");
        Settle();
        TapExpeditionRoom(3, 2);
        WaitForPopup("ExpeditionBattleRoomView");
        CheckEveryShape();
    }

    /// The warden's room, on each of its three panels.
    void ReachWardensRoom() {
        StartInTheClub(true, true);
        OpenExpeditionBoard();
        TapExpeditionRoom(2, 4);
        WaitForPopup("ExpeditionBossRoomView");
        CheckEveryShape();
        for (const char* tab : {"ExpeditionBossRoomView.LeftPanelTabGroup/Tab[1]",
                                "ExpeditionBossRoomView.LeftPanelTabGroup/Tab[2]"}) {
            SCOPED_TRACE(tab);
            Tap(tab);
            Settle();
            CheckEveryShape();
        }
    }

    /// A deploy room with units sent to it before, its units chosen by auto-fill, and the chosen sent; and
    /// the room that takes only villains.
    void ReachDeployRooms() {
        StartInTheClub(true);
        OpenExpeditionBoard();
        TapExpeditionRoom(3, 1);
        WaitForPopup("DeployRoomView");
        CheckEveryShape();
        Tap("DeployRoomView.AutoFill");
        Settle();
        CheckEveryShape();
        Tap("DeployRoomView.Deploy");
        WaitUntil(
            [this] {
                return Server()
                           .LastRequest<Serverproto::ExpeditionDeployUnitsRequest>("deploy_units")
                           .units_size() > 0;
            },
            "the units to be sent");
        Settle();
        // The top bar's bag rises as the units go, stands, and sinks again: laid out standing at each shape
        // in turn, and once it has sunk where the window changes shape around it, which takes longer.
        if (judgesChangesOfShape) {
            Wait(BAG_RISES_AND_SINKS_S);
        }
        CheckEveryShape();
        PressBack();
        WaitUntilGone("DeployRoomView");
        Settle();
        TapExpeditionRoom(1, 2);
        WaitForPopup("DeployRoomView");
        CheckEveryShape();
    }

    /// A battle room's squad, whose units that fought before rest, and its unit picker.
    void ReachUnitPicker() {
        StartInTheClub(true);
        Server().Edit([](Sandbox::World& world) {
            Serverproto::ExpeditionUnitStatus& rest =
                *world.Record<Serverproto::ExpeditionStatus>("expedition.run").mutable_unitstatus();
            rest.add_consumed_units(Sample::BRINDLE);
            rest.set_refresh_time(world.Now() + RESTING_S);
        });
        OpenExpeditionBoard();
        TapExpeditionRoom(3, 2);
        WaitForPopup("ExpeditionBattleRoomView");
        Tap("ExpeditionBattleRoomView.BattlesScrollRect/ExpBattleListItem[0]._battleButton");
        WaitForView("ExpSquadSelectView");
        CheckOnce();
        Tap("ExpSquadSelectView/UnitSlot0/Tap");
        WaitForPopup("ExpUnitListView");
        CheckEveryShape();
    }

    /// The warden's battle as its first turn begins, with the room's auras over it.
    void ReachWardensBattle() {
        StartInTheClub(true, true);
        OpenExpeditionBoard();
        TapExpeditionRoom(2, 4);
        WaitForPopup("ExpeditionBossRoomView");
        Tap("ExpeditionBossRoomView.BattleButton");
        WaitForView("ExpSquadSelectView");
        Settle();
        Tap("ExpSquadSelectView.BattleButton");
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn()) << "the battle ends before the player's first turn. " << DescribeScreen();
        Wait(HUD_SLIDE_S);
        WaitForView("ExpeditionBattleView");
        CheckEveryShape();
    }

    /// How long a unit that fought rests.
    static constexpr uint64_t RESTING_S = 3 * 3600;
    /// The top bar's bag rises in 0.25 s, stands 1.4 s, and sinks in 0.25 s.
    static constexpr float BAG_RISES_AND_SINKS_S = 2.0f;
};

LAYOUT_CASE_BELOW_THE_TOURS(ExpeditionLayout, AnExpeditionsScreenLooksFinishedAtEveryShape);

// The expedition's gate before the club sets out, and its floors once it has, over the scene that shows
// them: the floors' markers and the gate's stand clear of the screen's title, buttons and bars at every
// shape, as the floors of a tower do.
TEST_F(Layout, TheExpeditionsGateAndFloorsStandClearOfTheScreenAtEveryShape) {
    AllowErrors();
    for (const bool setOut : {false, true}) {
        SCOPED_TRACE(setOut ? "the floors" : "the gate");
        BecomeSeasonedPlayer();
        if (setOut) {
            SetOutOnTheExpedition();
        } else {
            JoinLanternKeepers(Serverproto::MEMBER_ROLE);
        }
        StartAtHome();
        OpenExpeditionFloors();
        ASSERT_FALSE(SceneCanvases().empty()) << DescribeScreen();
        CheckEveryShape();
    }
    ExpectNoFindings();
}

// A floor's board, its rooms tiles of the scene that a finger drags the camera over: each room shown stands
// clear of the floor's title, the boss's modifiers, the milestones and the buttons where the board opens and
// dragged to each of its corners, at every shape and at the desktops' too.
TEST_F(ExpeditionLayout, TheRoomsOfABoardStandClearOfTheScreenAtEachOfItsCorners) {
    AllowErrors();
    StartInTheClub(true);
    OpenExpeditionBoard();
    ASSERT_FALSE(View<ExpeditionBoardView>()->Tiles().empty()) << DescribeScreen();
    CheckEveryShapeAtEachEnd({0.5f, 0.5f}, {{0.3f, 0.3f}, {-0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}});
    ExpectNoFindings();

    // The milestones laid over the side of a room that shows whole where the last drag left the board, and
    // answers a tap: the room reads as covered, and a tap on that side reaches the milestones. Over its right
    // quarter only: a room hidden mostly passes under a panel, as the board passes under it.
    const Rect screen{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
    Ref<ExpeditionRoomTile> shown;
    for (const Ref<ExpeditionRoomTile>& room : View<ExpeditionBoardView>()->Tiles()) {
        const Rect place = OnScreen(room->TileSlot);
        if (!shown && room->Visibility() != ExpeditionRoomTile::VisibilityStates::Invisible &&
            room->TileSlot->IsInteractive() && screen.Contains(place.Min()) && screen.Contains(place.Max())) {
            shown = room;
        }
    }
    ASSERT_TRUE(shown) << DescribeScreen();
    onlyShapes = {"16x9"};
    const Ref<Transform> milestones = Find("ExpeditionBoardView.Milestones")->GetTransform();
    const Rect room = OnScreen(shown->TileSlot);
    const Rect panel = OnScreen(milestones);
    const Vector2 shift{room.Max().x - room.width / 4 - panel.x, room.Center().y - panel.Center().y};
    milestones->SetPosition(milestones->Position() + Vector3(shift, 0.0f));
    CheckEveryShape();
    EXPECT_TRUE(IsFound(
        findings, "a marker under the screen", "ExpeditionBoardView", "16x9",
        Format("(room {0}, {1}) | ExpeditionBoardView/Milestones", shown->Data()->x(), shown->Data()->y())))
        << testing::PrintToString(findings);
}

// --- The limited-time arena's screens and popups that no tour reaches, each reached by taps

/// The arena's squad as the cases of its screens open it.
class ArenaSquadLayout : public Layout {
protected:
    static constexpr uint64_t STAMINA = 22;
    static constexpr uint64_t RESTING_HERO = 1001;
    /// A hero of the player's that the arena takes, outside the squad.
    static constexpr uint64_t SPENT_HERO = 1004;
    static constexpr int64_t RESTING_STAMINA = 30;

    /// The arena's squad with its lobby over it, joined, with one hero of the squad resting after its free
    /// battles, and `stamina` to refresh it with.
    void OpenTheArenaWithARestingHero(int64_t stamina) {
        BecomeSeasonedPlayer();
        Server().Edit([stamina](Sandbox::World& world) {
            const std::string arena = "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".";
            const std::string hero = arena + std::to_string(RESTING_HERO) + ".";
            world.Number(arena + "joined") = 1;
            world.Number(hero + "battled") = 3;
            world.Number(hero + "cooldown") =
                static_cast<int64_t>(world.Now() + Sandbox::TIDE_DELAY_S + 2 * 60 * 60);
            Sandbox::SetCount(world, STAMINA, stamina);
        });
        StartAtHome();
        OpenLimitedTimeArenaLobby();
        Settle();
    }

    Ref<LtaSquadSelectUnitSlot> RestingSlot() const {
        const auto view = View<LtaSquadSelectView>();
        if (!view) {
            return nullptr;
        }
        for (const auto& slot : view->UnitSlots()) {
            if (slot->UnitId() == RESTING_HERO) {
                return Cast<LtaSquadSelectUnitSlot>(slot);
            }
        }
        return nullptr;
    }
};

// A squad slot's marks, the leader's under each unit and the arena's rest and refresh under a resting one,
// stand below the unit's feet by offsets for a screen 1080 high that follow the screen's height: on a screen
// 1080 high as far below as at 720, and not a third nearer, over the unit's legs and shield. The stage's
// units are judged there as at 720. The refresh, with no stamina left, asks its price in gems, the longest
// that it shows, in English and in German.
class ArenaSquadAt1080Layout : public ArenaSquadLayout, public testing::WithParamInterface<GameLanguage> {};

TEST_P(ArenaSquadAt1080Layout, ItsSlotsMarksStandBelowTheirUnits) {
    AllowErrors();
    SetTheDeviceTo(GetParam());
    OpenTheArenaWithARestingHero(0);
    ASSERT_TRUE(RestingSlot()) << DescribeScreen();
    ASSERT_TRUE(RestingSlot()->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam());
    CheckEveryShape(1080);
    ExpectNoFindings();
}

INSTANTIATE_TEST_SUITE_P(Language, ArenaSquadAt1080Layout,
                         testing::Values(GameLanguage::English, BELOW_THE_TOURS_LANGUAGE),
                         [](const testing::TestParamInfo<GameLanguage>& info) {
                             return EnumToString(info.param);
                         });

class ArenaLayout : public ArenaSquadLayout, public testing::WithParamInterface<BelowTheTours> {
public:
    /// The arena's pickers, popups, boards, celebration and versus screen, by their templates; a way of taps
    /// reaches each. Each is laid out in English and in `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<ArenaLayout> Ways() {
        return {
            {"ActiveMutatorPopUpView", &ArenaLayout::ReachTheMutator},
            {"LtaCelebrateEventView", &ArenaLayout::ReachTheCelebration},
            {"LtaConfirmBattlePopUpView", &ArenaLayout::ReachTheGemsConfirmation},
            {"LtaBattleStateTransitionView", &ArenaLayout::ReachTheVersusScreen},
            {"LtaLeaderboardView", &ArenaLayout::ReachTheBoards},
            {"LtaSpellListView", &ArenaLayout::ReachTheSpellPicker},
            {"LtaUnitListView", &ArenaLayout::ReachTheHeroPicker},
        };
    }

protected:
    /// The lobby's sign of the arena's mutators, and what each of its three changes, one under another.
    void ReachTheMutator() {
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        Tap("LtaPvpLobbyView.MutatorButton");
        WaitForView("ActiveMutatorPopUpView");
        Settle();
        ASSERT_THAT(Text("ActiveMutatorPopUpView.MutatorDescriptions"),
                    testing::HasSubstr(Localize("LTA_CINDER_ARENA_MUTATOR_KINDLED")));
        CheckEveryShape();
    }

    /// The hero picker of the resting hero's slot: the heroes of the arena, the resting one counting down
    /// with its refreshes, and another that rests with none left.
    void ReachTheHeroPicker() {
        Server().Edit([](Sandbox::World& world) {
            const std::string hero =
                "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + std::to_string(SPENT_HERO) + ".";
            world.Number(hero + "battled") = 5;
            world.Number(hero + "refreshed") = 2;
            world.Number(hero + "cooldown") =
                static_cast<int64_t>(world.Now() + Sandbox::TIDE_DELAY_S + 3 * 60 * 60);
        });
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        const Ref<LtaSquadSelectUnitSlot> slot = RestingSlot();
        ASSERT_TRUE(slot) << DescribeScreen();
        Tap(slot->Button());
        WaitForView("LtaUnitListView");
        Settle();
        CheckEveryShape();
    }

    /// The spell picker of the squad's first spell slot.
    void ReachTheSpellPicker() {
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        const auto view = View<LtaSquadSelectView>();
        ASSERT_TRUE(view) << DescribeScreen();
        Tap(view->Fields().SpellSlots.front()->Button());
        WaitForView("LtaSpellListView");
        Settle();
        CheckEveryShape();
    }

    /// The refresh of the resting hero with no stamina left, paid in gems: asked with gems enough, and then,
    /// the gems spent elsewhere, with too few.
    void ReachTheGemsConfirmation() {
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(enough ? "gems enough" : "too few gems");
            if (!enough) {
                Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, world.GemsId(), 0); });
                Restart();
                OpenLimitedTimeArenaLobby();
                Settle();
            } else {
                OpenTheArenaWithARestingHero(0);
            }
            const Ref<LtaSquadSelectUnitSlot> slot = RestingSlot();
            ASSERT_TRUE(slot) << DescribeScreen();
            Tap(slot->RefreshStaminaButton());
            WaitForView("LtaConfirmBattlePopUpView");
            Settle();
            ASSERT_EQ(IsShowing("LtaConfirmBattlePopUpView.BuyStaminaContainer"), enough) << DescribeScreen();
            CheckEveryShape();
            PressBack();
            WaitUntilGone("LtaConfirmBattlePopUpView");
        }
    }

    /// The lobby's standings: the global board's players, its reward bands, the contest group's bands, and
    /// a board whose standings fail to load, empty.
    void ReachTheBoards() {
        OpenTheArenaWithARestingHero(RESTING_STAMINA);
        Tap("LtaPvpLobbyView.RewardsButton");
        WaitForView("LtaLeaderboardView");
        Settle();
        const auto board = View<LtaLeaderboardView>();
        ASSERT_TRUE(board);
        ASSERT_GT(board->Fields().LeaderBoardScrollRect->DataCount(), 1) << DescribeScreen();
        CheckEveryShape();
        const auto tabs = View<LtaUnitsRewardsTabView>();
        ASSERT_TRUE(tabs);
        Tap(tabs->Fields().GlobalTabGroup->GetTab(0)->GetButton());
        Settle();
        ASSERT_TRUE(board->Fields().RankRewardsRoot->IsActiveInHierarchy());
        CheckEveryShape();
        Tap(tabs->CategoryTab(LtaTabCategory::Contest)->GetButton());
        Settle();
        CheckEveryShape();
        // A board with no one on it yet says so.
        Server()
            .Override<serverproto::GetLeaderboardChallengeGlobalLeaderboardRequest,
                      serverproto::GetLeaderboardChallengeGlobalLeaderboardResponse>(
                "get_leaderboard_challenge_global_leaderboard",
                [](Sandbox::World&, const auto& request, auto& response) {
                    *response.mutable_leaderboard_challenge() = request.leaderboard_challenge();
                });
        Tap(tabs->CategoryTab(LtaTabCategory::Global)->GetButton());
        Settle();
        Tap(tabs->Fields().GlobalTabGroup->GetTab(1)->GetButton());
        Settle();
        ASSERT_TRUE(board->Fields().NoLeaderBoardEntriesRoot->IsActiveInHierarchy()) << DescribeScreen();
        CheckEveryShape();
    }

    /// The versus screen of the arena's battle, from its squad's battle button, once its cards have come in:
    /// both squads, and on the cards of the unit that the arena's mutator names, its sign.
    void ReachTheVersusScreen() {
        const std::string button = OpenLimitedTimeArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        CheckTheArenasVersusScreen(button);
    }

    /// The arena's row once its run has ended: the chests of its places with the offer to raise them, and,
    /// once every chest is claimed, its podium of the run's first three.
    void ReachTheCelebration() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            constexpr int64_t DAY_S = 24 * 60 * 60;
            world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                    static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3 * DAY_S -
                                                    3600;
            world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
        });
        StartAtHome();
        for (const bool claimed : {false, true}) {
            SCOPED_TRACE(claimed ? "the podium" : "the chests");
            if (claimed) {
                Server().Edit([](Sandbox::World& world) {
                    for (const char* chest : {"global", "club", "contest"}) {
                        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".claimed." +
                                     chest) = 1;
                    }
                });
                Restart();
            }
            TapTheLimitedTimeArenaRow();
            WaitForView("LtaCelebrateEventView");
            Settle();
            const auto view = View<LtaCelebrateEventView>();
            ASSERT_TRUE(view);
            ASSERT_EQ(view->Fields().RankingsContainer->IsActiveInHierarchy(), claimed) << DescribeScreen();
            CheckEveryShape();
        }
    }
};

LAYOUT_CASE_BELOW_THE_TOURS(ArenaLayout, AnArenasScreenBelowTheToursLooksFinishedAtEveryShape);

/// The screens beyond the tours whose small cards shrink their words to fit them: the level words and numbers
/// of unit and spell cards, their counts and power, each taken as a player reaches it, in the languages whose
/// words run longest, at every shape. CI takes each in one of them; LAYOUT_SMALL_CARDS=all takes each in all
/// of them (`scripts/soak`).
class SmallCardsLayout : public Layout,
                         public testing::WithParamInterface<std::pair<std::string_view, GameLanguage>> {
public:
    /// A screen, the way to it, each of its looks checked, and the language that CI takes it in.
    struct Screen {
        std::string_view Name;
        void (SmallCardsLayout::*Visit)();
        GameLanguage Sample;
    };
    static const std::vector<Screen>& Screens();

protected:
    /// A player well on, at home.
    void StartWellOn() {
        SetLevel(30);
        StartAtHome();
    }

    /// Waits for the view, lets it settle, and checks it at every shape once a small card of it shows.
    void CheckWithCards(const std::string& view, const std::string& card) {
        WaitForView(view);
        Settle();
        ASSERT_TRUE(IsShowing(card)) << DescribeScreen();
        CheckEveryShape();
    }

    /// The player's own profile with a squad saved for each mode that it shows, and a club mate's, whose
    /// challenge of their hill defence sets its squad in one line.
    void VisitTheProfilesSquads() {
        Server().Edit([](Sandbox::World& world) { SaveSquadsForTheProfile(world.Player()); });
        StartWellOn();
        Tap("HomeView.PlayerXpContainer");
        CheckWithCards("PlayerProfileView", "PlayerProfileView.Squads[1]._unitListItems[0]");
        ComeHome(SOCIAL_STOP);
        JoinSampleClub();
        Tap("HomeView.SocialButton");
        WaitForView("ClubHubView");
        Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]");
        WaitForView("GenericActionPopupView");
        TapText(Localize("PLAYER_PROFILE_TITLE"));
        CheckWithCards("PlayerProfileView", "PlayerProfileView.Squads[1]._challengeButton");
    }

    /// A campaign battle's squad, its pickers of units and of spells, and its library with a squad saved.
    void VisitACampaignSquadAndItsPickers() {
        Server().Edit([](Sandbox::World& world) {
            serverproto::Player& player = world.Player();
            SaveSquadsForTheProfile(player);
            serverproto::PlayerSquadSelection& saved = *player.add_squad_selections();
            saved = player.squad_selections(0);
            saved.set_game_mode(serverproto::GAME_MODE_SAVED_SQUADS);
            saved.set_slot(0);
        });
        OpenCampaignSquad(HERO_BATTLE);
        CheckWithCards("SquadSelectView", "SquadSelectView.SpellSlots[0]");
        for (const auto& [button, picker, card] :
             {std::tuple{"SquadSelectView/UnitSlot0/Tap", "UnitListView", "UnitListView.ScrollRect"},
              std::tuple{"SquadSelectView.SpellSlots[0]._button", "SpellListView", "SpellListView"},
              std::tuple{"SquadSelectView.SavedSquadsButton", "SavedSquadsPopupView",
                         "SavedSquadsPopupView.SquadsScrollRect/SavedSquadListItem[0]._units[0]"}}) {
            SCOPED_TRACE(picker);
            Tap(button);
            CheckWithCards(picker, card);
            PressBack();
            WaitUntilGone(picker);
        }
    }

    /// The squad of a battle of the mode, as the way into it opens it.
    void VisitTheSquad(std::string (SmallCardsLayout::*open)()) {
        (this->*open)();
        ASSERT_FALSE(HasFatalFailure());
        CheckWithCards("SquadSelectView", "SquadSelectView.SpellSlots[0]");
    }
    void VisitTheHillsSquad() { VisitTheSquad(&SmallCardsLayout::OpenKothSquad); }
    void VisitATowersSquad() { VisitTheSquad(&SmallCardsLayout::OpenTowerFloorSquad); }
    void VisitTheDungeonsSquad() { VisitTheSquad(&SmallCardsLayout::OpenClubDungeonSquad); }
    void VisitARaidsSquad() { VisitTheSquad(&SmallCardsLayout::OpenRaidSquad); }

    /// The two squads' cards on the versus screen before the arena's battle, the player's and the
    /// opponent's, as it stands.
    void VisitTheArenasVersusPanels() {
        const std::string button = OpenLimitedTimeArenaSquad();
        ASSERT_FALSE(HasFatalFailure());
        CheckTheArenasVersusScreen(button);
    }

    /// The day's activities, whose banner for finishing them all shows the unit that it highlights on a small
    /// card beside its rewards.
    void VisitTheDailyActivitiesBanner() {
        StartWellOn();
        Tap("HomeView.DailyActivityButton");
        CheckWithCards("DailyActivityView", "DailyActivityView.CompleteAllActivityBanner");
    }

    /// A new player's battle whose squad rules list the heroes that it allows.
    void VisitABattlesSquadRules() {
        SetLevel(2);
        StartAtHome();
        OpenHeroesCampaign();
        Wait(SCROLL_S);
        ChooseOnMap(CampaignWorldShown(), MOSS_BRIDGE);
        CheckWithCards("CampaignNodeDetailsView", "CampaignNodeDetailsView.AllowedUnitsScrollRect");
    }

    /// An enemy of a battle's details, held, whose small card of the mini details shows its level.
    void VisitAnEnemyHeld() {
        StartWellOn();
        OpenTheHeroesMap();
        CheckAnEnemyHeld(HERO_BATTLE);
    }

    /// A raid's tiers, each of their panels, and the raid's units.
    void VisitARaidsTiersAndUnits() {
        StartWellOn();
        JoinSampleClub();
        OpenTheRaid();
        Tap("RaidDetailsSummaryView.StartRaidButton");
        CheckWithCards("RaidTierSelectView", "RaidTierSelectView.UnitsToggle");
        for (const char* panel : {"RaidTierSelectView.UnitsToggle", "RaidTierSelectView.SpellsToggle",
                                  "RaidTierSelectView.RewardsToggle"}) {
            Tap(panel);
            Wait(1.0f);
            CheckEveryShape();
        }
        PressBack();
        WaitUntilGone("RaidTierSelectView");
        TapText(Localize("RAID_TAB_UNITS"));
        CheckWithCards("RaidDetailsUnitsView", "RaidDetailsUnitsView.UnitsToggle");
    }

    /// A daily event's tiers, with the spells that each allows.
    void VisitADailyEventsTiers() {
        StartWellOn();
        Tap("HomeView.DailyEventsButton");
        WaitForView("DailyEventView");
        Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
        Wait(1.0f);
        CheckEveryShape();
    }

    /// The groups of scheduled events, each with the rewards that wait to be claimed.
    void VisitTheScheduledEvents() {
        StartWellOn();
        Tap("HomeView.ScheduledEventsButton");
        WaitForView("ScheduledEventView");
        WaitForView("ResolvedEventMilestoneRewardsView");
        Settle();
        CheckEveryShape();
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        Settle();
        CheckEveryShape();
        const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
        Tap(row + "._activationButton");
        Wait(1.0f);
        CheckEveryShape();
        Tap(row + "._enterButtonSmall");
        Wait(1.0f);
        CheckEveryShape();
    }

    /// A piece of gear that other units still take, with the small cards of those units: its details, from a
    /// unit's slot of it, and its offer in the tower's shipment.
    void VisitTheUnitsThatTakeAnItem() {
        constexpr uint64_t TIER_2_CHARM = 426;
        constexpr int CHARM_SLOT = 5;
        constexpr int BLADE_OFFER = 3;
        Server().Edit(&Sandbox::GiveSampleUpgrades);
        Give(TIER_2_CHARM);
        Give(Sample::GOLD, PACK_GOLD);
        StartWellOn();
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Settle();
        const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        const auto brindle = std::ranges::find_if(rows, [](const Ref<UnitInventoryListItem>& row) {
            return row->UnitDefinitionId() == Sample::BRINDLE;
        });
        ASSERT_NE(brindle, rows.end()) << DescribeScreen();
        Tap(*brindle);
        WaitForView("UnitDetailsView");
        Settle();
        Tap("UnitDetailsView.GearSlots[" + std::to_string(CHARM_SLOT) + "]");
        WaitForView("UnitGearView");
        Settle();
        Tap("UnitGearView.GearItem");
        CheckWithCards("InventoryItemDetailsView",
                       "InventoryItemDetailsView.UnitGearUsedByWidget._unitScrollRect/UnitListItem");
        ComeHome("HomeView/Rect/Dock/InventoryButton");
        Tap("HomeView.ShipmentsButton");
        WaitForView("ShipmentView");
        Tap("ShipmentView.TabGroup/Tab[1]");
        Settle();
        Tap("ShipmentView.ItemsScrollRect/ShipmentListItem[" + std::to_string(BLADE_OFFER) + "]");
        CheckWithCards("InventoryItemBuyView",
                       "InventoryItemBuyView.UnitGearUsedByWidget._unitScrollRect/UnitListItem");
    }

    /// An offer's details in the store, and a pack bought there with its cards turned.
    void VisitAPacksCards() {
        Give(Sample::GOLD, PACK_GOLD);
        StartWellOn();
        Tap("HomeView.StoreButton");
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
        Settle();
        Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("StoreItemDetailsView");
        const std::string buy =
            "StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton";
        Tap(buy);
        Tap(buy);
        TurnEveryCard();
        CheckEveryShape();
    }

    /// The first floor's board of the club's expedition, and the foes' cards of a battle room on it.
    void VisitTheExpeditionsBoard() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        StartAtHome();
        OpenExpeditionBoard();
        CheckEveryShape();
        TapExpeditionRoom(1, 1);
        CheckWithCards("ExpeditionBattleRoomView",
                       "ExpeditionBattleRoomView.BattlesScrollRect/ExpBattleListItem[0]._unitsScrollView");
    }

    /// The warden's room of the first floor, with the units recommended against it, owned and not.
    void VisitTheExpeditionsWardensRoom() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        OpenTheWardensRoom();
        StartAtHome();
        OpenExpeditionBoard();
        TapExpeditionRoom(2, 4);
        WaitForView("ExpeditionBossRoomView");
        Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[2]");
        CheckWithCards("ExpeditionBossRoomView", "ExpeditionBossRoomView.RecommendedUnitsScrollRect");
    }
};

const std::vector<SmallCardsLayout::Screen>& SmallCardsLayout::Screens() {
    static const std::vector<Screen> screens{
        {"TheProfilesSquads", &SmallCardsLayout::VisitTheProfilesSquads, GameLanguage::Russian},
        {"ACampaignSquadAndItsPickers", &SmallCardsLayout::VisitACampaignSquadAndItsPickers,
         GameLanguage::German},
        {"TheHillsSquad", &SmallCardsLayout::VisitTheHillsSquad, GameLanguage::French},
        {"ATowersSquad", &SmallCardsLayout::VisitATowersSquad, GameLanguage::Russian},
        {"TheDungeonsSquad", &SmallCardsLayout::VisitTheDungeonsSquad, GameLanguage::German},
        {"ARaidsSquad", &SmallCardsLayout::VisitARaidsSquad, GameLanguage::French},
        {"TheArenasVersusPanels", &SmallCardsLayout::VisitTheArenasVersusPanels, GameLanguage::German},
        {"ABattlesSquadRules", &SmallCardsLayout::VisitABattlesSquadRules, GameLanguage::Russian},
        {"TheDailyActivitiesBanner", &SmallCardsLayout::VisitTheDailyActivitiesBanner, GameLanguage::German},
        {"AnEnemyHeld", &SmallCardsLayout::VisitAnEnemyHeld, GameLanguage::German},
        {"ARaidsTiersAndUnits", &SmallCardsLayout::VisitARaidsTiersAndUnits, GameLanguage::French},
        {"ADailyEventsTiers", &SmallCardsLayout::VisitADailyEventsTiers, GameLanguage::German},
        {"APacksCards", &SmallCardsLayout::VisitAPacksCards, GameLanguage::Russian},
        {"TheUnitsThatTakeAnItem", &SmallCardsLayout::VisitTheUnitsThatTakeAnItem, GameLanguage::French},
        {"TheScheduledEvents", &SmallCardsLayout::VisitTheScheduledEvents, GameLanguage::French},
        {"EveryModesResults", &SmallCardsLayout::CheckEveryModesResults, GameLanguage::German},
        {"TheExpeditionsBoard", &SmallCardsLayout::VisitTheExpeditionsBoard, GameLanguage::French},
        {"TheExpeditionsWardensRoom", &SmallCardsLayout::VisitTheExpeditionsWardensRoom,
         GameLanguage::Russian},
    };
    return screens;
}

TEST_P(SmallCardsLayout, ItsSmallCardsReadAtEveryShape) {
    AllowErrors();
    const auto [name, language] = GetParam();
    SetTheDeviceTo(language);
    const auto screen = std::ranges::find(Screens(), name, &Screen::Name);
    ASSERT_NE(screen, Screens().end());
    (this->*screen->Visit)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), language);
    ExpectNoFindings();
}

/// Each screen in the language that CI takes it in, or with LAYOUT_SMALL_CARDS=all in each of the longest.
std::vector<std::pair<std::string_view, GameLanguage>> SmallCardsCases() {
    const bool all = std::getenv("LAYOUT_SMALL_CARDS") != nullptr;
    std::vector<std::pair<std::string_view, GameLanguage>> cases;
    for (const SmallCardsLayout::Screen& screen : SmallCardsLayout::Screens()) {
        if (!all) {
            cases.emplace_back(screen.Name, screen.Sample);
            continue;
        }
        for (const GameLanguage language : LongestLanguages()) {
            cases.emplace_back(screen.Name, language);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Small, SmallCardsLayout, testing::ValuesIn(SmallCardsCases()),
                         [](const testing::TestParamInfo<std::pair<std::string_view, GameLanguage>>& info) {
                             return std::string(info.param.first) + "_" + EnumToString(info.param.second);
                         });

}  // namespace
}  // namespace Taviolo
