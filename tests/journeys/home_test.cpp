// The home screen: the way there from the title and the tutorial, its marquee, its data and its tips.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/services/cloud_services_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "events/screen/daily_event_game_state.h"
#include "framework/assets/asset_downloader.h"
#include "framework/badges/badge.h"
#include "framework/localization/localization_manager.h"
#include "framework/localization/localized_number_formatters.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/application_lifecycle_actions.h"
#include "framework/states/game_state_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "framework/widgets/carousel_pip.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_controller.h"
#include "home/screen/home_game_state.h"
#include "home/screen/home_view.h"
#include "home/screen/home_view_world_icon.h"
#include "home/services/contextual_message_controller.h"
#include "home/services/home_service_utility.h"
#include "home/widgets/home_daily_activity_button.h"
#include "home/widgets/home_passport_season_widget.h"
#include "net/services/home_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/sdk/sdk_stand_ins.h"
#include "sandbox/settings/account_link.h"
#include "sandbox/social/clubs.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_actions.h"
#include "social/pvp/arena/pvp_mode_game_state.h"
#include "store/screen/store_game_state.h"
#include "support/action_log.h"
#include "support/allocation_count.h"
#include "support/battle_journey.h"
#include "support/home_sections.h"
#include "support/newsletter.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr uint64_t HOME_TIP = 19002;
constexpr uint64_t STORE_TIP = 19003;
/// A player who plays, and who is not yet on the friends list.
constexpr std::string_view INVITER_ID = "RIVL0004";

class Home : public BattleJourney {
protected:
    static void UnlockScheduledEvents(World& world) {
        Sandbox::Unlock(world, Gamedata::LockableFeature::ScheduledEvents);
    }

    /// What the badges on home's war sign count.
    int WarBadge() const {
        int count = 0;
        for (const auto& badge : FindAll<Badge>("HomeView.ClubWarButton")) {
            count += badge->Count();
        }
        return count;
    }

    /// Leaves home and comes back, as from any other screen.
    void StoreInvitation(std::string_view inviterId) {
        const auto prefs = New<SharedPrefs>();
        prefs->SetString(CloudServicesController::FRIEND_INVITOR_KEY, inviterId);
        prefs->Save();
    }

    static std::string StoredInvitation() {
        return New<SharedPrefs>()->GetString(CloudServicesController::FRIEND_INVITOR_KEY);
    }

    std::string MarqueeTitle() const { return Text("HomeView.EventTitle"); }

    /// From home, the settings' account link takes the account that the other device's code hands over, and
    /// the game starts again with it, up to its home.
    void TakeOverTheOtherDevicesAccount() {
        std::string code;
        Server().Edit([&code](World& world) { code = Sandbox::AccountLink::OtherDeviceLinkCode(world); });
        Tap("HudView.SettingsButton");
        Tap("SettingsView.AccountLinkButton");
        Tap("AccountLinkView.EnterCodeButton");
        TypeInto("AccountLinkView.EnterCodeInputField", code);
        Tap("AccountLinkView.EnterCodeSubmitButton");
        Wait(static_cast<float>(Sandbox::AccountLink::TYPING_TIME.TotalSeconds()) + 1);
        WaitUntil([this] { return IsShowing("AccountLinkView.SecondaryAccountCompletionWindow"); },
                  "the completion");
        Tap("AccountLinkView.SecondaryAccountCompletionButton");
        WaitForHome();
        Wait(0.5f);
    }

    /// Every world icon that shows, with its medallion, its plate and its texts, lies on the screen and clear
    /// of every widget of home and of the top bar.
    void ExpectWorldIconsClearOfTheHud(std::string_view shape) {
        const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
        std::vector<std::pair<std::string, Rect>> hud;
        for (const std::string_view path :
             {"HomeView.PlayerXpContainer", "HomeView.ScheduledEventsButton", "HomeView.PassportSeasonWidget",
              "HomeView.HomeDailyActivityButton", "HomeView.CardPromotionButton",
              "HomeView.DailyActivityButton", "HomeView.VipContainer", "HomeView.PassportActivityButton",
              "HomeView.ClubSupportContainer", "HomeView.SpecialOfferButton", "HomeView.StoreButton",
              "HomeView.BattleButton"}) {
            if (IsShowing(path)) {
                hud.emplace_back(path, Cast<RectTransform>(Find(path)->GetTransform())->ScreenBounds());
            }
        }
        // The dock's bar runs the whole width under its buttons.
        const auto dock = Cast<RectTransform>(Find("HomeView.StoreButton")->GetTransform()->Parent());
        for (const Engine::Ref<Transform>& child : dock->Parent()->Children()) {
            if (child->GetSceneObject()->Name() == "DockBar") {
                hud.emplace_back("DockBar", Cast<RectTransform>(child)->ScreenBounds());
            }
        }
        for (const Engine::Ref<Selectable>& control : FindAll<Selectable>("HudView")) {
            if (UiDriver::CanReach(control)) {
                hud.emplace_back(control->GetSceneObject()->Path(),
                                 control->GetRectTransform()->ScreenBounds());
            }
        }
        int icons = 0;
        for (const auto& icon : View<HomeView>()->Fields().WorldIcons) {
            if (!icon->GetSceneObject()->IsActiveInHierarchy()) {
                continue;
            }
            ++icons;
            Rect bounds = Cast<RectTransform>(icon->GetTransform())->ScreenBounds();
            for (const Engine::Ref<RectTransform>& part : icon->GetComponentsInChildren<RectTransform>()) {
                const auto text = part->GetComponent<TextGraphic>();
                if (part->GetSceneObject()->Name() == "Plate" || (text && !text->PlainText().empty())) {
                    bounds = bounds.Union(part->ScreenBounds());
                }
            }
            const std::string name = icon->GetSceneObject()->Name();
            EXPECT_TRUE(screen.Contains(bounds.Min()) && screen.Contains(bounds.Max()))
                << name << " at " << shape;
            for (const auto& [widget, area] : hud) {
                const Rect shared = bounds.Intersection(area);
                EXPECT_TRUE(shared.width <= 0 || shared.height <= 0)
                    << name << " runs into " << widget << " at " << shape;
            }
        }
        EXPECT_EQ(icons, 5) << shape;
    }

    /// At the three shapes of the window, photographed.
    void ExpectWorldIconsClearOfTheHudAtEveryShape(const std::string& photo) {
        const int nativeWidth = Screen::NativeWidth();
        const int nativeHeight = Screen::NativeHeight();
        for (const auto& [name, width, height] :
             {std::tuple{"16x9", 1600, 900}, {"20x9", 2000, 900}, {"4x3", 1200, 900}}) {
            Screen::SetNativeSize(width, height);
            Wait(0.5f);
            Screenshot(photo + "_" + name);
            ExpectWorldIconsClearOfTheHud(name);
        }
        Screen::SetNativeSize(nativeWidth, nativeHeight);
        Wait(0.3f);
    }
};

TEST_F(Home, ANewPlayerGoesFromTheTutorialThroughTheLevelUpAndTheNameScreenToHome) {
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitForText("Tap to continue");
    Wait(3);
    Tap("TitleView.TapToContinueButton");
    ASSERT_TRUE(WaitForTurn());
    FightToTheEnd();

    // The victory brings level 2, which is celebrated first.
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level-up card");
    EXPECT_EQ(Text("PlayerLevelUpView.LevelLabel"), "2");
    EXPECT_TRUE(Shows("Campaign energy cap raised to 62 (+2)"));
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    EXPECT_FALSE(Get<PlayerDomainController>()->PendingPlayerLevelUp());
    Tap("BattleVictoryView.ContinueButton");

    Server().ClearCalls();
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    EXPECT_THAT(Server().Calls(), IsSupersetOf({"home", "sync_quest_chapters"}));
    EXPECT_EQ(Text("HomeView.PlayerLevelLabel"), "Level 2");
    Screenshot("home_new_player");
}

// The back key closes the level-up as its close button does: the level is celebrated once, and home does
// not celebrate it again.
TEST_F(Home, ALevelUpClosedWithTheBackKeyIsNotShownAgainAtHome) {
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitForText("Tap to continue");
    Wait(3);
    Tap("TitleView.TapToContinueButton");
    ASSERT_TRUE(WaitForTurn());
    FightToTheEnd();
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level-up card");
    PressBack();
    WaitUntilGone("PlayerLevelUpView");
    EXPECT_FALSE(Get<PlayerDomainController>()->PendingPlayerLevelUp());
    Tap("BattleVictoryView.ContinueButton");
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    Wait(2);
    EXPECT_FALSE(View("PlayerLevelUpView"));
}

TEST_F(Home, TheWorldsIconsStayClearOfTheHudRightAfterTheTutorialAndLater) {
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitForText("Tap to continue");
    Wait(3);
    Tap("TitleView.TapToContinueButton");
    ASSERT_TRUE(WaitForTurn());
    FightToTheEnd();
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level-up card");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    Tap("BattleVictoryView.ContinueButton");
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    // The tips of level 2 come first: the day's login rewards wait for the next arrival.
    TakeTips();
    ComeBackHome();
    WaitForView("DailyLoginAndRewardTabView");
    Tap("DailyLoginAndRewardTabView.CloseHandlers[1]");
    WaitUntilGone("DailyLoginAndRewardTabView");
    ExpectWorldIconsClearOfTheHudAtEveryShape("home_after_tutorial");

    // With the marquee showing an event, and back from another screen.
    // The marquee, just unlocked, shows what runs once its lock has opened, as the login popup closes.
    Server().Edit(&Home::UnlockScheduledEvents);
    ComeBackHome();
    WaitForView("DailyLoginAndRewardTabView");
    Tap("DailyLoginAndRewardTabView.CloseHandlers[1]");
    WaitUntilGone("DailyLoginAndRewardTabView");
    WaitUntil([this] { return IsShowing("HomeView.EventTitle"); }, "the marquee");
    ExpectWorldIconsClearOfTheHudAtEveryShape("home_with_events");
}

TEST_F(Home, AReturningPlayerTapsTheTitleAndHomeTakesTapsOnlyOnceTheCaseHasOpened) {
    BecomeReturningPlayer();
    const auto prefs = New<SharedPrefs>();
    prefs->SetBool(PlayerPrefsKeys::SKIP_TITLE_TAP_TO_CONTINUE, false);
    prefs->Save();
    Launch();
    WaitForView("TitleView");
    WaitUntil([this] { return IsShowing("TitleView.TapToContinueButton"); }, "the closed case");
    WaitUntil([this] { return IsIn<HomeGameState>(); }, "home to load behind the title");
    Settle();
    // Before the case opens the home view is hidden, and even a tap that reached the controller is ignored.
    EXPECT_FALSE(IsShowing("HomeView.BattleButton"));
    Dispatch(DHomeViewAction{DHomeViewAction::Type::Battle});
    Settle();
    EXPECT_FALSE(View("HomeBattleSelectionView"));

    Tap("TitleView.TapToContinueButton");
    WaitForHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
}

TEST_F(Home, WithScheduledEventsTheMarqueeTurnsEveryTenSecondsAndGoesOnWhereItWasLeft) {
    Server().Edit(&Home::UnlockScheduledEvents);
    StartAtHome();
    WaitUntil([this] { return IsShowing("HomeView.EventTitle"); }, "the marquee");
    EXPECT_EQ(MarqueeTitle(), "Ember Festival");
    EXPECT_EQ(Text("HomeView.EventTimerPrefixLabel"), "Ends in");
    EXPECT_TRUE(IsShowing("HomeView.EventTimeLabel"));
    WaitUntil([this] { return MarqueeTitle() == "Ember Sprint"; }, "the marquee's turn");
    Screenshot("home_marquee");
    Wait(9);
    EXPECT_EQ(MarqueeTitle(), "Ember Sprint");
    Wait(1.5f);
    EXPECT_EQ(MarqueeTitle(), "Ember Festival");

    // A new visit starts where the last one was.
    WaitUntil([this] { return MarqueeTitle() == "Ember Sprint"; }, "the marquee's turn");
    ComeBackHome();
    WaitUntil([this] { return IsShowing("HomeView.EventTitle"); }, "the marquee");
    EXPECT_EQ(MarqueeTitle(), "Ember Sprint");
}

/// The marquee's turn and the support count's poll are timed by the server's clock: a device's date set back
/// stalls neither for as long, and one set forward hurries neither.
TEST_F(Home, TheMarqueeAndTheSupportPollKeepTheirTimeWhenTheDevicesDateIsSet) {
    Server().Edit(&Home::UnlockScheduledEvents);
    StartAtHome();
    WaitUntil([this] { return IsShowing("HomeView.EventTitle"); }, "the marquee");
    const auto polls = Watch<DHelpdeskUnreadCountChangeAction>();
    const std::vector<std::pair<std::string, std::function<std::string()>>> intervals = {
        {"the marquee", [this] { return MarqueeTitle(); }},
        {"the support count's poll",
         [&polls] { return std::to_string(polls->All<DHelpdeskUnreadCountChangeAction>().size()); }},
    };
    for (const double hours : {-1.0, 1.0}) {
        for (const auto& [what, shown] : intervals) {
            SCOPED_TRACE(what + ", the date set by " + std::to_string(hours) + " h");
            const std::string before = shown();
            WaitUntil([&] { return shown() != before; }, what);
            const std::string turned = shown();
            GameClock().SetUtcNow(Clock::UtcNow() + TimeSpan::FromHours(hours));
            Step(3);
            EXPECT_EQ(shown(), turned) << "at once";
            Wait(static_cast<float>(HomeController::MARQUEE_EVENTS_CYCLE_TIME.TotalSeconds()) + 0.5f);
            EXPECT_NE(shown(), turned) << "after its interval";
        }
    }
}

/// Back home while home's answer is on its way, or after it is refused, the marquee shows the event it
/// showed, as the events' domain still holds it, rather than an empty card with a badge until the answer
/// comes.
TEST_F(Home, BackFromAnotherScreenTheMarqueeShowsItsEventWhileHomeIsAskedOrRefused) {
    Server().Edit(&Home::UnlockScheduledEvents);
    StartAtHome();
    WaitUntil([this] { return IsShowing("HomeView.EventTitle"); }, "the marquee");
    for (const auto& [how, fault] : {std::pair{"held", Fault::Delay(TimeSpan::FromSeconds(20))},
                                     std::pair{"refused", Fault::Fail(Serverproto::Error)}}) {
        if (std::string_view(how) == "refused") {
            AllowErrors();
        }
        Server().Inject("home", fault);
        ComeBackHome();
        EXPECT_TRUE(IsShowing("HomeView.EventTitle")) << how;
        EXPECT_THAT(MarqueeTitle(), AnyOf("Ember Festival", "Ember Sprint")) << how;
        EXPECT_TRUE(IsShowing("HomeView.EventTimeLabel")) << how;
        Wait(21);
        EXPECT_TRUE(IsShowing("HomeView.EventTitle")) << how;
    }
}

TEST_F(Home, AnIdleHomeFrameAllocatesNothingOnceEachEntryHasShown) {
    SetLevel(2);
    Server().Edit(&Home::UnlockScheduledEvents);
    StartAtHome();
    Get<IAssetDownloader>()->StopBackgroundDownloads();
    Wait(32);
    // Forty seconds: the marquee turns four times, and so does the carousel, and home asks the support
    // plug-in four times for its unread count, whose answer comes back in the next frame.
    const size_t polls = Plugins().Support->CallsOf("queryNotificationCount").size();
    int allocatingFrames = 0;
    std::set<std::string> titles;
    for (int frame = 0; frame < 1200; ++frame) {
        const int64_t allocations = Engine::AllocationCount();
        Step();
        if (Engine::AllocationCount() != allocations) {
            ++allocatingFrames;
        }
        titles.insert(MarqueeTitle());
    }
    EXPECT_EQ(Plugins().Support->CallsOf("queryNotificationCount").size() - polls, 4u);
    EXPECT_EQ(allocatingFrames, 0);
    EXPECT_THAT(titles, ElementsAre("Ember Festival", "Ember Sprint"));
    EXPECT_TRUE(IsShowing("HomeView.EventTitle"));
}

TEST_F(Home, WithoutScheduledEventsTheMarqueeShowsNothing) {
    StartAtHome();
    Wait(11);
    EXPECT_FALSE(IsShowing("HomeView.EventTitle"));
    EXPECT_FALSE(IsShowing("HomeView.EventTimeLabel"));
    EXPECT_FALSE(Server().LastRequest<Serverproto::HomeRequest>("home").has_home_scheduled_events());
}

TEST_F(Home, BackFromAnotherScreenTheCachedSectionsShowAtOnceAndHomeAsksOnlyForTheRest) {
    SetLevel(2);
    StartAtHome();
    const auto first = Server().LastRequest<Serverproto::HomeRequest>("home");
    EXPECT_TRUE(first.has_home_battle_select());
    EXPECT_TRUE(first.has_home_pvp());
    EXPECT_TRUE(IsShowing("HomeView.BattleButtonBonusLootContainer"));

    // The reply is held back: what shows comes from the cache.
    Server().Inject("home", Fault::Delay(TimeSpan::FromSeconds(20)));
    Server().ClearCalls();
    ComeBackHome();
    EXPECT_TRUE(IsShowing("HomeView.BattleButtonBonusLootContainer"));
    Wait(21);
    const auto again = Server().LastRequest<Serverproto::HomeRequest>("home");
    EXPECT_FALSE(again.has_home_battle_select());
    EXPECT_FALSE(again.has_home_pvp());
    EXPECT_TRUE(again.has_home_store());
}

TEST_F(Home, WhenHomeIsRefusedHomeStaysUsableWithWhatTheCacheHeld) {
    StartAtHome();
    Server().Inject("home", Fault::Fail(Serverproto::Error));
    ComeBackHome();
    EXPECT_TRUE(IsShowing("HomeView.BattleButtonBonusLootContainer"));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
}

TEST_F(Home, APushedTipPointsAtTheBattleButtonAndTakesEveryOtherTap) {
    StartAtHome();
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(HOME_TIP);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    WaitForText(Localize("TIP_HOME_BATTLE_INTRO"));
    Wait(1);
    Screenshot("home_tip_welcome");
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_HOME_BATTLE"));
    Screenshot("home_tip_battle");

    const auto taps = New<ActionLog<DHomeViewAction>>();
    Get<DispatchSystem>()->Register(&*taps);
    try {
        User().Tap(Find("HomeView.InventoryButton"));
    } catch (const std::exception&) {
        // The pointer's overlay may take the tap before it reaches the button.
    }
    Settle();
    EXPECT_EQ(taps->Names(), "");
    EXPECT_THAT(Server().Calls(), Not(Contains("dismiss_contextual_message")));
    Tap("HomeView.BattleButton");
    WaitUntil([this] { return !Get<ContextualMessageController>()->IsCurrentMessageShowing(); },
              "the tip's end");
    EXPECT_THAT(Server().Calls(), Contains("dismiss_contextual_message"));
}

// A tip whose dismissal's answer is lost: the server dismisses it, the record is read again, and the tip does
// not come back, here or on the way back home.
TEST_F(Home, ATipWhoseDismissalAnswerIsLostDoesNotComeBack) {
    StartAtHome();
    Server().Edit(
        [](Sandbox::World& world) { world.Player().add_unlocked_contextual_message_group_ids(HOME_TIP); });
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(HOME_TIP);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    WaitForText(Localize("TIP_HOME_BATTLE_INTRO"));
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_HOME_BATTLE"));
    LoseTheAnswer({.Call = "dismiss_contextual_message"}, [this] { Tap("HomeView.BattleButton"); });
    const auto tips = Get<ContextualMessageController>();
    EXPECT_FALSE(Lists::Contains(
        Get<PlayerDomainController>()->Record().unlocked_contextual_message_group_ids(), HOME_TIP));
    if (View("HomeBattleSelectionView")) {
        PressBack();
        WaitUntilGone("HomeBattleSelectionView");
    }
    Settle();
    EXPECT_FALSE(tips->IsCurrentMessageShowing()) << "the tip dismissed";
    EXPECT_FALSE(Shows(Localize("TIP_HOME_BATTLE_INTRO")));
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 1u);
}

// The tap that the pointer asks for is the player's tap on the button too: it ends the tip and opens what
// the button opens, once, and the tip that comes next waits until that is closed again.
TEST_F(Home, TheTipsTapOnBattleEndsTheTipAndOpensTheBattleChoiceOnce) {
    StartAtHome();
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(HOME_TIP);
    push.add_unlocked_message_group_ids(STORE_TIP);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    WaitForText(Localize("TIP_HOME_BATTLE_INTRO"));
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_HOME_BATTLE"));
    Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(1)));

    const auto tips = Get<ContextualMessageController>();
    const auto taps = New<ActionLog<DHomeViewAction>>();
    Get<DispatchSystem>()->Register(&*taps);
    constexpr float TAP_GAP_S = 0.1f;
    const Vector2 at = UiDriver::PointOn(Find("HomeView.BattleButton"));
    User().TapAt(at);
    EXPECT_FALSE(tips->IsPointAtShowing());
    Wait(TAP_GAP_S);
    User().TapAt(at);
    WaitForView("HomeBattleSelectionView");
    Wait(2);
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 1u);
    EXPECT_EQ(taps->Names(), "DHomeViewAction");
    Get<DispatchSystem>()->Unregister(&*taps);
    EXPECT_FALSE(tips->IsCurrentMessageShowing());
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
    Screenshot("home_tip_battle_opened");

    PressBack();
    WaitUntilGone("HomeBattleSelectionView");
    WaitForText(Localize("TIP_STORE_INTRO"));
}

// On a slow network what a tip's last tap opened takes the player's taps before the server has answered the
// tip's end, and nothing is sent twice: the battle choice that the tip's tap on Battle opened leads on to the
// campaigns, and the heroes that a bubble's link led to go back home by the top bar. (A screen that asks the
// server for something first comes after the answer all the same, as the calls go one after another.)
TEST_F(Home, WhatATipsLastTapOpenedTakesATapBeforeTheTipsEndIsAnswered) {
    const struct {
        const char* what;
        /// Game data for the tip, or none for the sample's.
        std::string tip;
        const char* step;
        /// The tip's last tap, what it opens, and a tap there that leads on to `reached`.
        const char* tap;
        const char* opened;
        const char* next;
        const char* reached;
    } cases[] = {
        {"the pointer at Battle", "", "TIP_HOME_BATTLE", "HomeView.BattleButton",
         "HomeBattleSelectionView.GrandButton", "HomeBattleSelectionView.GrandButton",
         "CampaignSelectorView"},
        {"a bubble with a link to the heroes",
         R"({contextual_message_group: [{id: 19002, messages: [
             {type: SimpleMessage, view_triggers: ["HomeView"], body_text: "TIP_STORE_INTRO",
              deep_link_location: UnitInventory}]}]})",
         "TIP_STORE_INTRO", "TutorialMessageBubbleView.ContinueButton", "UnitInventoryView",
         "HudView.HomeButton", "HomeView"},
    };
    // Long enough for a screen to come, and short of the client's time-out.
    constexpr float LATE_S = 5;
    for (const auto& tip : cases) {
        SCOPED_TRACE(tip.what);
        StartAtHome();
        if (!tip.tip.empty()) {
            Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(tip.tip));
        }
        serverproto::ContextualMessageUnlockedMessage push;
        push.add_unlocked_message_group_ids(HOME_TIP);
        Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
        if (tip.tip.empty()) {
            WaitForText(Localize("TIP_HOME_BATTLE_INTRO"));
            Tap("TutorialMessageBubbleView.ContinueButton");
        }
        WaitForText(Localize(tip.step));
        Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
        const size_t dismissals = CallsOf("dismiss_contextual_message");

        // Each tap as the player makes it, at once: a wait for a widget to be reachable would wait for the
        // answer.
        const auto tips = Get<ContextualMessageController>();
        User().Tap(Find(tip.tap));
        WaitUntil([&] { return IsShowing(tip.opened) && !View("BackdropScrimView"); }, tip.opened);
        Wait(0.5f);
        ASSERT_EQ(tips->ActiveMessageGroupId(), HOME_TIP) << "the tip's end was answered first";
        try {
            User().Tap(Find(tip.next));
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            AllowErrors();
            Quit();
            continue;
        }
        WaitUntil([&] { return IsShowing(tip.reached) && !IsShowing(tip.opened); }, tip.reached);
        EXPECT_EQ(tips->ActiveMessageGroupId(), HOME_TIP);
        Wait(LATE_S);
        EXPECT_EQ(CallsOf("dismiss_contextual_message"), dismissals + 1);
        EXPECT_EQ(tips->ActiveMessageGroupId(), 0u);
        EXPECT_FALSE(tips->IsCurrentMessageShowing());
        Quit();
    }
}

// A tip that goes on after the tap on Battle, or starts again, lets that tap open the battle choice too: the
// tip's next step shows on the choice, or its first again once the choice is closed.
TEST_F(Home, ATipThatGoesOnOrStartsAgainAfterItsTapOnBattleLetsTheBattleChoiceOpen) {
    const struct {
        const char* what;
        std::string tip;
        /// The step that shows after the tap, and where.
        const char* nextKey;
        bool onTheChoice;
    } cases[] = {
        {"a step on the choice",
         R"({contextual_message_group: [{id: 19002, messages: [
             {type: PointAt, view_triggers: ["HomeView"], point_at_id: "BattleButton", body_text: "TIP_HOME_BATTLE"},
             {type: SimpleMessage, view_triggers: ["HomeBattleSelectionView"], body_text: "TIP_STORE_INTRO"}]}]})",
         "TIP_STORE_INTRO", true},
        {"a tip that starts again",
         "{contextual_message_group: [{id: 19002, resets_until_auto_completed: true}]}",
         "TIP_HOME_BATTLE_INTRO", false},
    };
    for (const auto& tip : cases) {
        SCOPED_TRACE(tip.what);
        StartAtHome();
        Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(tip.tip));
        serverproto::ContextualMessageUnlockedMessage push;
        push.add_unlocked_message_group_ids(HOME_TIP);
        Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
        if (!tip.onTheChoice) {
            WaitForText(Localize("TIP_HOME_BATTLE_INTRO"));
            Tap("TutorialMessageBubbleView.ContinueButton");
        }
        WaitForText(Localize("TIP_HOME_BATTLE"));

        const auto opened = Watch<DPopupRequestAction>();
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Settle();
        Get<DispatchSystem>()->Unregister(opened.Get());
        EXPECT_EQ(opened->Actions.size(), 1u);
        if (!tip.onTheChoice) {
            EXPECT_FALSE(Get<ContextualMessageController>()->IsCurrentMessageShowing())
                << "the tip waits for the choice to close";
            PressBack();
            WaitUntilGone("HomeBattleSelectionView");
        }
        WaitForText(Localize(tip.nextKey));
        EXPECT_EQ(IsShowing("HomeBattleSelectionView"), tip.onTheChoice);
        EXPECT_EQ(CallsOf("dismiss_contextual_message"), 0u);
        Quit();
    }
}

TEST_F(Home, AnInvitationWhoseFriendListCannotBeFetchedIsKeptForTheNextVisit) {
    StoreInvitation(INVITER_ID);
    Server().Inject("friends_list", Fault::Fail(Serverproto::Error));
    ExpectError("Can't fetch Friend List for invite");
    BecomeReturningPlayer();
    Launch();
    const auto alerts = Watch<DAlertTextAction>();
    WaitForHome();
    Settle();
    EXPECT_EQ(StoredInvitation(), INVITER_ID);
    // The player followed the link, and is told that it waits for the next visit.
    const std::vector<std::string> told =
        Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; });
    EXPECT_THAT(told, ElementsAre(Localize("FRIEND_INVITE_KEPT")));
    EXPECT_THAT(Server().Calls(), Not(Contains("friends_list_modify")));

    ComeBackHome();
    EXPECT_EQ(Server().LastRequest<Serverproto::FriendsListModifyRequest>("friends_list_modify").id(),
              INVITER_ID);
    EXPECT_EQ(StoredInvitation(), "");
}

TEST_F(Home, AnInvitationThatTheServerRefusesForGoodIsNotAskedAgain) {
    // A link kept from a player who no longer plays is refused by the sandbox itself; the other refusals say
    // the two are asked or friends already, or a list is full. Only an unanswered request, or a server
    // error, may pass on the next visit.
    const struct {
        std::string_view inviterId;
        std::optional<Fault> fault;
        bool isKept;
    } cases[] = {
        {"GONE0001", std::nullopt, false},
        {INVITER_ID, Fault::Fail(Serverproto::RequestedFriendHasPendingInvite), false},
        {INVITER_ID, Fault::Fail(Serverproto::RequestedFriendshipExist), false},
        {INVITER_ID, Fault::Fail(Serverproto::PlayerHasFullFriendList), false},
        {"RIVL0005", Fault::Fail(Serverproto::Error), true},
        {"RIVL0006", Fault::Drop(), true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.inviterId);
        Server().ClearCalls();
        StoreInvitation(test.inviterId);
        if (test.fault) {
            Server().Inject("friends_list_modify", *test.fault);
        }
        ExpectError("adding friend from invite");
        BecomeReturningPlayer();
        Launch();
        // The player followed the link: what became of it is told, its own reason where it has one.
        const auto alerts = Watch<DAlertTextAction>();
        WaitForHome();
        Settle();
        EXPECT_EQ(CallsOf("friends_list_modify"), 1u);
        EXPECT_EQ(StoredInvitation(), test.isKept ? test.inviterId : "");
        const std::vector<std::string> told =
            Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; });
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told.front() == Localize("FRIEND_INVITE_KEPT"), test.isKept) << told.front();

        Server().ClearCalls();
        ComeBackHome();
        EXPECT_EQ(CallsOf("friends_list_modify"), test.isKept ? 1u : 0u) << "asked again at the next visit";
        Quit();
        StoreInvitation("");
    }
}

TEST_F(Home, AnInvitationByThePlayersOwnLinkIsDroppedUnsent) {
    BecomeReturningPlayer();
    Launch();
    WaitForHome();
    const std::string ownId = Get<PlayerDomainController>()->Record().id();
    Quit();
    StoreInvitation(ownId);
    ExpectError("Can't invite self");
    Server().ClearCalls();
    Launch();
    WaitForHome();
    EXPECT_EQ(StoredInvitation(), "");
    EXPECT_THAT(Server().Calls(), Not(Contains("friends_list")));
}

// A buddy invitation's id waits only for home to process it, the player's own and another's alike: once
// processed it is gone, and no later visit reads it again.
TEST_F(Home, ABuddyInvitationIsProcessedOnceAndThenForgotten) {
    BecomeReturningPlayer();
    Launch();
    WaitForHome();
    const std::string ownId = Get<PlayerDomainController>()->Record().id();
    Quit();
    for (const std::string& inviterId : {ownId, std::string(INVITER_ID)}) {
        SCOPED_TRACE(inviterId);
        const auto prefs = New<SharedPrefs>();
        prefs->SetString(CloudServicesController::BUDDY_INVITOR_KEY, inviterId);
        prefs->Save();
        if (inviterId == ownId) {
            ExpectError("Can't invite self");
        }
        Launch();
        WaitForHome();
        EXPECT_EQ(New<SharedPrefs>()->GetString(CloudServicesController::BUDDY_INVITOR_KEY), "");
        Quit();
    }
}

TEST_F(Home, TwoRebuildsOfTheCarouselBeforeTheFirstReplyFillItOnce) {
    SetLevel(2);
    StartAtHome();
    const auto carousel = [this] { return View<HomeView>()->Fields().PassportSeasonWidget; };
    WaitUntil([&] { return !carousel()->Items().empty(); }, "the carousel");
    const size_t entries = carousel()->Items().size();

    Server().Inject("get_carousel_items", Fault::Delay(TimeSpan::FromSeconds(1)), 2);
    Dispatch(DReloadHomeCarouselAction{});
    Dispatch(DReloadHomeCarouselAction{});
    Wait(3);
    EXPECT_EQ(carousel()->Items().size(), entries);

    // A failed request leaves only the season pass's own entry.
    Server().Inject("get_carousel_items", Fault::Fail(Serverproto::Error));
    Dispatch(DReloadHomeCarouselAction{});
    Wait(2);
    ASSERT_EQ(carousel()->Items().size(), 1u);
    EXPECT_NE(carousel()->Items().front()->ItemType, HomePassportSeasonWidget::CarouselType::StoreItem);
}

/// The span that a countdown shows, as "2D 23H" or "5M 10S", read with the suffixes of the language shown.
TimeSpan SpanShown(std::string_view shown) {
    const LocalizedNumberFormatters& formatters = LocalizationManager::NumberFormatters();
    const std::pair<std::u16string, TimeSpan> units[] = {
        {formatters.TimeSuffixDay, TimeSpan::FromDays(1)},
        {formatters.TimeSuffixHour, TimeSpan::FromHours(1)},
        {formatters.TimeSuffixMinute, TimeSpan::FromMinutes(1)},
        {formatters.TimeSuffixSecond, TimeSpan::FromSeconds(1)},
    };
    TimeSpan span;
    for (const std::string_view part : Strings::Split(shown, ' ')) {
        const size_t digits = part.find_first_not_of("0123456789");
        const auto unit = std::ranges::find(units, Strings::ToUtf16(part.substr(digits)),
                                            [](const auto& each) { return each.first; });
        if (digits == 0 || digits == std::string_view::npos || unit == std::end(units)) {
            ADD_FAILURE() << "\"" << shown << "\" reads as no span";
            return span;
        }
        span = span + unit->second * std::stoll(std::string(part.substr(0, digits)));
    }
    return span;
}

// The carousel's "Arena Week" is the ranked arena's week: it counts down to the week's end, when the arena's
// league pays, and a tap opens that arena, whose weekly rewards count down to the same end. Over two hours,
// home seen again every ten minutes as after another screen, the countdown only falls. It used to count the
// limited-time arena's run while a tap opened the ranked arena.
TEST_F(Home, TheArenaWeekCountsDownTheRankedArenasWeekAndOpensIt) {
    constexpr int ARENAS_LEVEL = 15;
    constexpr int VISITS = 12;
    SetLevel(ARENAS_LEVEL);
    StartAtHome();
    const std::string arenaWeek = Localize("CAROUSEL_ARENA_WEEK");
    const auto widget = [this] { return View<HomeView>()->Fields().PassportSeasonWidget; };
    const auto showArenaWeek = [&] {
        WaitUntil(
            [&] {
                return widget()->IsLoaded() && !widget()->IsTransitioning() && widget()->CurrentItem() &&
                       widget()->CurrentItem()->Name == arenaWeek;
            },
            "the arena week's entry");
        Step();
        return Text("HomeView.PassportSeasonWidget._passportSeasonTimerLabel");
    };
    std::optional<TimeSpan> before;
    std::string shownBefore;
    for (int visit = 0; visit < VISITS; ++visit) {
        SCOPED_TRACE(Format("visit {0}", visit));
        ComeBackHome();
        const std::string shown = showArenaWeek();
        if (visit == 0) {
            PhotographAtEveryShape("home_arena_week");
        }
        const TimeSpan left = SpanShown(shown);
        if (before) {
            EXPECT_LE(left, *before) << shown << " after " << shownBefore;
        }
        before = left;
        shownBefore = shown;
        Skip(TimeSpan::FromMinutes(10));
    }

    ComeBackHome();
    const std::string shown = showArenaWeek();
    Tap("HomeView.PassportSeasonWidget._button");
    WaitForView("PvpLobbyView");
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    Settle();
    Tap("PvpLobbyView.WeeklyRewardsButton");
    WaitForView("PvpRankRewardsView");
    Settle();
    ASSERT_TRUE(IsShowing("PvpRankRewardsView.PayoutCountdownContainer"));
    EXPECT_EQ(SpanShown(Text("PvpRankRewardsView.PayoutCountdown")), SpanShown(shown));
}

// The lit dot and the entry shown stay one: a tapped dot turns to its entry, and a dot tapped during a turn
// wins over the turn, also when it is the dot of the entry the turn leaves.
TEST_F(Home, ATappedDotTurnsTheCarouselToItsEntryEvenDuringATurn) {
    SetLevel(2);
    StartAtHome();
    const auto widget = View<HomeView>()->Fields().PassportSeasonWidget;
    WaitUntil([&] { return widget->Items().size() >= 3 && !widget->IsTransitioning(); }, "the carousel");
    const auto dots = [&] {
        return Lists::Filter(widget->GetComponentsInChildren<UI::CarouselPip>(),
                             [](const auto& pip) { return pip->GetSceneObject()->IsActiveInHierarchy(); });
    };
    ASSERT_EQ(dots().size(), widget->Items().size());
    const auto lit = [&] {
        const auto all = dots();
        const auto found = std::ranges::find_if(all, [](const auto& pip) {
            return pip->GetTransform()->Find("Selected")->GetSceneObject()->IsActiveSelf();
        });
        return found == all.end() ? -1 : static_cast<int>(found - all.begin());
    };
    const auto shown = [&] {
        const auto& items = widget->Items();
        return static_cast<int>(std::ranges::find(items, widget->CurrentItem()) - items.begin());
    };
    const auto settle = [&] { WaitUntil([&] { return !widget->IsTransitioning(); }, "the turn"); };

    const int first = shown();
    const int other = (first + 1) % static_cast<int>(widget->Items().size());
    User().Tap(dots()[static_cast<size_t>(other)]);
    settle();
    EXPECT_EQ(shown(), other);
    EXPECT_EQ(lit(), other);
    PhotographAtEveryShape("home_carousel_tapped_dot");

    const int third = (other + 1) % static_cast<int>(widget->Items().size());
    User().Tap(dots()[static_cast<size_t>(third)]);
    ASSERT_TRUE(widget->IsTransitioning());
    User().Tap(dots()[static_cast<size_t>(other)]);
    settle();
    EXPECT_EQ(shown(), other);
    EXPECT_EQ(lit(), other);

    // A dot tapped while the entry turned to fades in starts a turn of its own, which ends with its entry
    // shown, not with the panel faded out.
    const auto groups = widget->GetComponentsInChildren<CanvasGroup>();
    ASSERT_FALSE(groups.empty());
    const auto& panel = groups.front();
    User().Tap(dots()[static_cast<size_t>(third)]);
    WaitUntil([&] { return shown() == third && widget->IsTransitioning(); }, "the fade in");
    User().Tap(dots()[static_cast<size_t>(first)]);
    settle();
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(lit(), first);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
}

// The war's phase names the definition's phase at its place; a place past the list names none, however far.
TEST_F(Home, TheWarsPhaseIsNamedOnlyForAPlaceInItsDefinition) {
    StartAtHome();
    const auto& fields = View<HomeView>()->Fields();
    const auto phaseAt = [&](uint64_t place) {
        const auto war = NewMessage<Serverproto::HomeClubWarResponse>();
        war->set_club_war_def_id(15001);
        war->set_current_phase(place);
        Dispatch(DHomeClubWarResponse{war});
        return fields.ClubWarPhaseLabel->Text();
    };
    const std::string tally = Localize("CLUB_WAR_PHASE_HEADER_TALLY");
    EXPECT_EQ(phaseAt(6), tally);
    EXPECT_EQ(phaseAt(7), tally);
    EXPECT_EQ(phaseAt((uint64_t{1} << 32) + 0), tally);
}

TEST_F(Home, TheViewsCountersAndPointerTargets) {
    // A locked feature's counts wait under its lock: these show on open features.
    SetLevel(30);
    StartAtHome();
    const auto view = View<HomeView>();
    const auto& fields = view->Fields();

    view->SetDailyEventBattleCount(2, 5);
    EXPECT_TRUE(IsShowing("HomeView.AvailableDailyEventsBattlesLabel"));
    EXPECT_EQ(Text("HomeView.AvailableDailyEventsBattlesLabel"), "3 / 5");
    // More available than the whole counts nothing as done, and no whole hides the count.
    view->SetDailyEventBattleCount(7, 5);
    EXPECT_EQ(Text("HomeView.AvailableDailyEventsBattlesLabel"), "0 / 5");
    view->SetDailyEventBattleCount(0, 0);
    EXPECT_FALSE(IsShowing("HomeView.AvailableDailyEventsBattlesLabel"));

    // Five attacks a day; more left than that shows none used, and a cooldown of 0 is over at once.
    view->SetKothStatus(12, 9, 0);
    EXPECT_EQ(fields.KothRankLabel->Text(), "12");
    EXPECT_EQ(fields.KothAttemptsLabel->Text(), "0 / 5");
    EXPECT_TRUE(fields.KothAttemptsLabel->GetSceneObject()->IsActiveSelf());
    view->SetKothStatus(3, 2, static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds()) + 60);
    EXPECT_EQ(fields.KothAttemptsLabel->Text(), "3 / 5");
    EXPECT_FALSE(fields.KothAttemptsLabel->GetSceneObject()->IsActiveSelf());

    view->SetClubWarStatus(Gamedata::ClubWarPhaseType::INVALID);
    EXPECT_EQ(fields.ClubWarPhaseLabel->Text(), " ");
    view->SetClubWarStatus(Gamedata::ClubWarPhaseType::Tally);
    EXPECT_EQ(fields.ClubWarPhaseLabel->Text(), Localize("CLUB_WAR_PHASE_HEADER_TALLY"));

    // The preview holds the first of the day's tasks, which is not done yet.
    const auto& preview = fields.HomeDailyActivityButton;
    EXPECT_EQ(view->GetPointAtObject("*player_activity:9001:go"), preview->GoButtonRectTransform());
    EXPECT_EQ(view->GetPointAtObject("*player_activity:9001:anything"), preview->GoButtonRectTransform());
    for (const std::string_view id :
         {"*player_activity:9001:claim", "*player_activity:9003:go", "*player_activity:nine:go",
          "*player_activity:9001", "*player_activity:9001:go:again", "*activity:9001:go", ""}) {
        EXPECT_FALSE(view->GetPointAtObject(id)) << id;
    }
    EXPECT_EQ(view->GetPointAtObject("BattleButton"),
              Cast<RectTransform>(fields.BattleButton->GetTransform()));
    // A record without tasks to preview hides the preview: its tasks of before are pointed at no more.
    view->ShowDailyActivityButton(false);
    EXPECT_FALSE(view->GetPointAtObject("*player_activity:9001:go"));
}

// The signs stand over much of the world: a finger that starts its drag on one pans the world under it as
// on open ground, and opens nothing, either way across; a tap on the sign where the drag has left it opens
// what the sign opens.
TEST_F(Home, ADragThatStartsOnASignPansTheWorldAndOpensNothing) {
    SetLevel(30);
    StartAtHome();
    Settle();
    const Engine::Ref<ScrollView> world = View<HomeView>()->Fields().WorldScrollRect;
    int signs = 0;
    for (const Engine::Ref<HomeViewWorldIcon>& icon : View<HomeView>()->Fields().WorldIcons) {
        if (!icon->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        ++signs;
        const Engine::Ref<Button> sign = icon->GetComponentInChildren<Button>();
        ASSERT_TRUE(sign) << icon->GetSceneObject()->Name();
        for (const float across : {-240.0f, 240.0f}) {
            SCOPED_TRACE(Format("{0} dragged by {1}", icon->GetSceneObject()->Name(), across));
            Server().ClearCalls();
            const Vector2 before = OnScreen(sign).Center();
            const Vector2 scrolledBefore = world->NormalizedPosition();
            User().Drag(sign, {across, 0.0f});
            Settle();
            // The world's window follows the finger as on open ground, and the camera turns with it: the
            // sign stays over its place in the world, which the turn moves a little, nearer places one way
            // and farther ones the other.
            const float scrolled = world->NormalizedPosition().x - scrolledBefore.x;
            EXPECT_LT(scrolled * across, 0.0f) << "the world stayed";
            EXPECT_GT(std::abs(OnScreen(sign).Center().x - before.x), 2.0f) << "the sign stayed";
            EXPECT_TRUE(IsIn<HomeGameState>());
            EXPECT_TRUE(Server().Calls().empty()) << Strings::Join(Server().Calls(), " ");
        }
    }
    EXPECT_EQ(signs, 5);
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    EXPECT_THAT(Server().Calls(), Contains("get_daily_events"));
}

TEST_F(Home, ALockedShipmentsButtonSaysWhyAndStaysHome) {
    StartAtHome();
    Tap("HomeView.ShipmentsButton");
    WaitForText(Localize("LOCK_LEVEL_5"));
    EXPECT_TRUE(IsIn<HomeGameState>());
}

TEST_F(Home, TheProfileIsOpenFromTheFirstLevelAndItsBackKeyComesHome) {
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    EXPECT_TRUE(IsIn<PlayerProfileGameState>());
    EXPECT_FALSE(View("SystemDialogView"));
    PressBack();
    WaitForHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
}

TEST_F(Home, TheBackKeyAsksWhetherToQuitAndTheAppsReturnFetchesHomeAgain) {
    SetLevel(2);
    StartAtHome();
    PressBack();
    WaitForText(Localize("HOME_QUIT_DIALOG_TEXT"));
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(IsIn<HomeGameState>());
    PressBack();
    WaitUntilGone("SystemDialogView");

    Server().ClearCalls();
    Dispatch(DApplicationFocusAction{.Focus = true});
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("home"));
    Server().ClearCalls();
    Dispatch(DApplicationFocusAction{.Focus = false});
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("home")));
}

// Home's reads go out together: the combined request, its side reads of the stamps and the expeditions, the
// quests. The first that fails says so, once for all of them however many fail, and home read again says so
// again only if it fails again.
TEST_F(Home, HomesReadsThatFailSaySoOnceEachTimeHomeReads) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const auto alerts = Watch<DAlertTextAction>();
    const auto toldOfAFailure = [&] {
        return std::ranges::count(alerts->All<DAlertTextAction>(), Localize("HOME_READ_FAILED"),
                                  &DAlertTextAction::Text);
    };
    const std::vector<std::vector<std::string>> rounds{
        {"get_expedition_status"}, {"stamp_status"}, {}, {"home", "stamp_status", "get_expedition_status"}};
    for (const std::vector<std::string>& failing : rounds) {
        SCOPED_TRACE(Strings::Join(failing, ", "));
        const auto before = toldOfAFailure();
        // Home's kept sections run out, so that the combined request goes to the server.
        Skip(TimeSpan::FromMinutes(6));
        Server().ClearCalls();
        for (const std::string& request : failing) {
            Server().Inject(request, Fault::Fail(Serverproto::Error));
        }
        Dispatch(DApplicationFocusAction{.Focus = true});
        Settle();
        for (const std::string& request : {"home", "stamp_status", "get_expedition_status"}) {
            ASSERT_THAT(Server().Calls(), Contains(request));
        }
        EXPECT_EQ(toldOfAFailure(), before + (failing.empty() ? 0 : 1));
        EXPECT_TRUE(View("HomeView"));
        EXPECT_FALSE(IsShowing("LoadingScrimView"));
    }
}

/// A VIP whose time runs out while home stays open: the badge dims and offers VIP again, as home entered
/// afresh shows it.
TEST_F(Home, AVipTimeThatEndsWhileHomeIsOpenDimsTheBadgeAndOffersVipAgain) {
    SetLevel(30);
    Server().Edit([](World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 60 * 60); });
    StartAtHome();
    const auto& fields = View<HomeView>()->Fields();
    ASSERT_TRUE(IsShowing("HomeView.VipTimerLabel"));
    ASSERT_FALSE(IsShowing("HomeView.VipGetLabel"));
    EXPECT_FLOAT_EQ(fields.VipContainer->Alpha(), 1.0f);
    Skip(TimeSpan::FromHours(2));
    Step();
    EXPECT_FALSE(IsShowing("HomeView.VipTimerLabel"));
    EXPECT_TRUE(IsShowing("HomeView.VipGetLabel"));
    EXPECT_LT(fields.VipContainer->Alpha(), 1.0f);
    const float dimmed = fields.VipContainer->Alpha();
    ComeBackHome();
    EXPECT_TRUE(IsShowing("HomeView.VipGetLabel"));
    EXPECT_FLOAT_EQ(View<HomeView>()->Fields().VipContainer->Alpha(), dimmed);
}

// A feature unlocked while the player stands on home opens its lock there, with no need to leave home: the
// tower's button shows its lock and none of its states until the unlock is told, then its states and no lock.
TEST_F(Home, AFeatureUnlockedWhileOnHomeOpensItsLockThere) {
    StartAtHome();
    Settle();
    ASSERT_TRUE(IsShowing("HomeView.TowerButton/Lock"));
    ASSERT_FALSE(IsShowing("HomeView.TowerButton/States"));
    Server().Edit([](World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Tower); });
    Settle();
    Wait(2);
    EXPECT_TRUE(IsShowing("HomeView.TowerButton/States"));
    EXPECT_FALSE(IsShowing("HomeView.TowerButton/Lock/Icon"));
    EXPECT_TRUE(IsIn<HomeGameState>());

    // Told again, the unlock leaves the open look as it stands: no lock comes back to open a second time.
    Dispatch(
        DLockableFeatureUpdatedDynamicMessage{static_cast<uint64_t>(Gamedata::LockableFeature::Tower), true});
    Step();
    EXPECT_TRUE(IsShowing("HomeView.TowerButton/States"));
    EXPECT_FALSE(IsShowing("HomeView.TowerButton/Lock/Icon"));
}

/// A player with every feature that home asks about, out of any club, so that an invite can reach them.
void UnlockHomesSections(World& world) {
    world.Player().set_level(60);
    for (const auto feature : {Gamedata::LockableFeature::DailyEvents, Gamedata::LockableFeature::Tower,
                               Gamedata::LockableFeature::Koth, Gamedata::LockableFeature::Friends,
                               Gamedata::LockableFeature::Clubs, Gamedata::LockableFeature::Raids,
                               Gamedata::LockableFeature::LimitedTimeArena}) {
        Sandbox::Unlock(world, feature);
    }
}

// A reply that was asked while the player was in a club and comes after they left it tells of that club:
// home takes none of its club's sections, and shows no war.
TEST_F(Home, AReplyAskedInAClubThePlayerHasLeftSinceShowsNoneOfThatClub) {
    Server().Edit([](World& world) {
        UnlockHomesSections(world);
        Sandbox::Unlock(world, Gamedata::LockableFeature::ClubWar);
        Sandbox::JoinFirstSampleClub(world);
    });
    StartAtHome();
    Settle();
    const auto log = New<ActionLog<DHomeClubWarResponse, DHomeClubDonationsResponse,
                                   DClubItemInventoryFetchedAction, DHomeResponseProcessed>>();
    Get<DispatchSystem>()->Register(&*log);
    const auto clubsSections = {"home_club_dungeon_status", "home_club_donations", "home_club_war",
                                "home_club_inventory"};
    for (const char* cached : clubsSections) {
        Get<Serverproto::HomeService>()->ExpireResponseCache(cached);
    }
    Server().ClearCalls();
    Server().DelayReplies(TimeSpan::FromSeconds(2));
    Get<HomeServiceUtility>()->FetchHomeData({});
    ASSERT_TRUE(Get<HomeServiceUtility>()->BuildHomeRequest()->has_home_club_war());
    Dispatch(DPlayerClubChangedAction{});
    Wait(3);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    ASSERT_EQ(CallsOf("home"), 1u);
    EXPECT_FALSE(log->All<DHomeResponseProcessed>().empty());
    // Of the war it tells that there is none for the player now.
    for (const DHomeClubWarResponse& war : log->All<DHomeClubWarResponse>()) {
        EXPECT_FALSE(war.ClubWarResponse);
    }
    EXPECT_TRUE(log->All<DHomeClubDonationsResponse>().empty());
    EXPECT_TRUE(log->All<DClubItemInventoryFetchedAction>().empty());
    Get<DispatchSystem>()->Unregister(&*log);
}

/// A player in a club whose war signs up its members sees the war's phase and its badge on home's war sign.
void JoinAClubAtWar(World& world) {
    UnlockHomesSections(world);
    Sandbox::Unlock(world, Gamedata::LockableFeature::ClubWar);
    Sandbox::JoinFirstSampleClub(world);
}

// Out of the club, home asks for no war and hears of none: the sign names no phase, and the badges that the
// war lit go out.
TEST_F(Home, LeavingAClubAtWarTakesTheWarsPhaseAndBadgeOffItsSign) {
    Server().Edit(&JoinAClubAtWar);
    StartAtHome();
    Settle();
    ASSERT_EQ(Text("HomeView.ClubWarPhaseLabel"), Localize("CLUB_WAR_PHASE_HEADER_REGISTRATION"));
    EXPECT_EQ(WarBadge(), 1);
    PhotographAtEveryShape("home_club_war_signing_up");

    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.LeaveClubButton");
    TapText(Localize("DIALOG_OK"));
    WaitForView("ClubListView");
    PressBack();
    WaitForHome();
    Settle();
    EXPECT_FALSE(Server().LastRequest<serverproto::HomeRequest>("home").has_home_club_war());
    EXPECT_EQ(Engine::Strings::Trim(Text("HomeView.ClubWarPhaseLabel")), "");
    EXPECT_EQ(WarBadge(), 0);
}

// A war kept from an earlier answer comes from the cache while the server answers the rest: the server's
// answer, which holds no war, does not take the cache's war away.
TEST_F(Home, AWarFromTheCacheStaysOnItsSignWhileTheServerAnswersTheRest) {
    Server().Edit(&JoinAClubAtWar);
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home",
        [](World& world, const serverproto::HomeRequest& request, serverproto::HomeResponse& response) {
            Sandbox::Answer(world, "home", request, response);
            if (response.has_home_club_war()) {
                auto& settings = *response.mutable_home_club_war_cache_settings();
                settings.set_expire_timestamp(world.Now() + 3600);
                settings.set_num_to_keep(1);
            }
        });
    StartAtHome();
    Settle();
    ComeBackHome();
    Settle();
    const auto asked = Server().LastRequest<serverproto::HomeRequest>("home");
    ASSERT_FALSE(asked.has_home_club_war());
    ASSERT_TRUE(asked.has_home_club_donations());
    EXPECT_EQ(Text("HomeView.ClubWarPhaseLabel"), Localize("CLUB_WAR_PHASE_HEADER_REGISTRATION"));
    EXPECT_EQ(WarBadge(), 1);
}

/// Home left open past the server's day's end, and past the next, asks each time for its sections of the
/// day alone: the daily events' battles, the club mates' requests and the hill's attacks, and the battle
/// choice, whose bonus loot ends with the day and names the next one, as a home entered then asks. It reads
/// no record, and none of the rest, so that the screens which judge the day's turn by their own read of the
/// record still see it.
TEST_F(Home, AHomeLeftOpenPastTheDaysEndAsksAgainOnlyForItsSectionsOfTheDay) {
    Server().Edit([](World& world) {
        UnlockHomesSections(world);
        Sandbox::JoinFirstSampleClub(world);
    });
    StartAtHome();
    Settle();
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    for (const int64_t pastIt : {dayEnd + 60, dayEnd + Chronos::SECONDS_IN_DAY + 60}) {
        SCOPED_TRACE(pastIt - dayEnd);
        Server().ClearCalls();
        Wait(2);
        EXPECT_THAT(Server().Calls(), Not(Contains("home"))) << "before the day's end";
        Skip(TimeSpan::FromSeconds(
            static_cast<double>(pastIt - Chronos::SyncedRealTimeUtc().ToUnixSeconds())));
        Wait(2);
        Settle();
        EXPECT_EQ(CallsOf("home"), 1u);
        EXPECT_THAT(Server().Calls(), Not(Contains("player")));
        const auto asked = Server().LastRequest<serverproto::HomeRequest>("home");
        EXPECT_TRUE(asked.has_home_daily_events());
        EXPECT_TRUE(asked.has_home_club_donations());
        EXPECT_TRUE(asked.has_home_koth());
        EXPECT_TRUE(asked.has_home_battle_select());
        EXPECT_FALSE(asked.has_home_scheduled_events());
    }
    EXPECT_EQ(Get<PlayerDomainController>()->Record().day_end_timestamp(), static_cast<uint64_t>(dayEnd));
}

// The store's free items light their sign for any count above 0, however far towards its 32 bits' end.
TEST_F(Home, TheStoresFreeItemsLightTheirSignForAnyCountAboveNothing) {
    Server().Edit(&UnlockHomesSections);
    uint32_t count = 0;
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home",
        [&count](World& world, const serverproto::HomeRequest& request, serverproto::HomeResponse& response) {
            Sandbox::Answer(world, "home", request, response);
            if (response.has_home_store()) {
                response.mutable_home_store()->set_num_available_free_items(count);
            }
        });
    for (const auto& [free, lit] : std::vector<std::pair<uint32_t, bool>>{
             {0, false}, {1, true}, {uint32_t{1} << 31, true}, {3'000'000'000, true}, {UINT32_MAX, true}}) {
        count = free;
        StartAtHome();
        Wait(0.5f);
        EXPECT_EQ(View<HomeView>()->Fields().FreeStoreItemIndicator->IsActiveSelf(), lit) << free;
        Quit();
    }
}

// Each section of home's reply lights a sign or a badge that the player sees at home: left out of the
// answer, the sign shows something else, answered, it shows what the server holds.
TEST_F(Home, EachSectionOfHomesReplyLightsItsSign) {
    Server().Edit(&UnlockHomesSections);
    const auto label = [this](std::string_view path) {
        return std::function<std::string()>{
            [this, path] { return IsShowing(path) ? Text(path) : std::string(); }};
    };
    const std::function<std::string()> socialBadge = [this] {
        return std::to_string(FindAll<Badge>("HomeView.SocialButton").front()->Count());
    };
    const std::vector<std::pair<std::string, std::function<std::string()>>> signs{
        {"home_koth",
         [this] { return Text("HomeView.KothRankLabel") + " " + Text("HomeView.KothAttemptsLabel"); }},
        {"home_tower_status", label("HomeView.TowerStatusLabel")},
        {"home_daily_events", label("HomeView.AvailableDailyEventsBattlesLabel")},
        {"home_friends", socialBadge},
        {"home_club_invites", socialBadge},
    };
    // The sandbox's own answer, less the section that is left out, if any.
    std::string leftOut;
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home", [&leftOut](World& world, const serverproto::HomeRequest& request,
                           serverproto::HomeResponse& response) {
            Sandbox::Answer(world, "home", request, response);
            if (!leftOut.empty()) {
                response.GetReflection()->ClearField(&response,
                                                     response.GetDescriptor()->FindFieldByName(leftOut));
            }
        });
    for (const auto& [section, shown] : signs) {
        leftOut = section;
        StartAtHome();
        Wait(0.5f);
        const std::string unanswered = shown();
        Quit();
        leftOut.clear();
        StartAtHome();
        Wait(0.5f);
        EXPECT_NE(shown(), unanswered) << section;
        Quit();
    }
}

// Home shows the last numbers it knew until its reply comes, but only the numbers of the player who is
// signed in: another account, taken over on this device, has its own towers and daily battles or none.
TEST_F(Home, AnAccountTakenOverOnTheDeviceShowsNoneOfTheFirstAccountsNumbers) {
    Server().Edit(&UnlockHomesSections);
    const std::string firstAccountId = Server().Player().id();
    ASSERT_FALSE(firstAccountId.empty());
    // The account that the link hands over has opened no tower and has no daily battles counted yet.
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home", [firstAccountId](World& world, const serverproto::HomeRequest& request,
                                 serverproto::HomeResponse& response) {
            Sandbox::Answer(world, "home", request, response);
            if (world.Player().id() != firstAccountId) {
                response.clear_home_tower_status();
                response.clear_home_daily_events();
            }
        });
    StartAtHome();
    Wait(0.5f);
    for (const std::string_view sign :
         {"HomeView.TowerStatusLabel", "HomeView.AvailableDailyEventsBattlesLabel"}) {
        ASSERT_TRUE(IsShowing(sign)) << sign;
    }
    ASSERT_TRUE(Get<HomeServiceUtility>()->LastKnownTowerId());

    TakeOverTheOtherDevicesAccount();
    ASSERT_NE(Server().Player().id(), firstAccountId);
    EXPECT_FALSE(IsShowing("HomeView.TowerStatusLabel")) << Text("HomeView.TowerStatusLabel");
    EXPECT_FALSE(IsShowing("HomeView.AvailableDailyEventsBattlesLabel"))
        << Text("HomeView.AvailableDailyEventsBattlesLabel");
    EXPECT_FALSE(Get<HomeServiceUtility>()->LastKnownTowerId());
}

// The newsletter that one account has read is new to another that takes over the device a minute later.
TEST_F(Home, ANewsletterReadByOneAccountIsNewToTheAccountThatTakesOverTheDevice) {
    PublishTheNewsletter(Server());
    SetLevel(5);
    StartAtHome();
    const auto badge = [this] {
        const std::vector<Engine::Ref<Badge>> badges = FindAll<Badge>("InboxView.NewsletterButton");
        return badges.empty() ? -1 : badges.front()->Count();
    };
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    ASSERT_EQ(badge(), 1);
    Tap("InboxView.NewsletterButton");
    WaitForView("InAppBrowserPlaceholderView");
    PressBack();
    WaitForView("InboxView");
    Settle();
    ASSERT_EQ(badge(), 0);
    Tap("HudView.HomeButton");
    WaitForHome();

    TakeOverTheOtherDevicesAccount();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    EXPECT_EQ(badge(), 1);
}

// The client asks the sandbox's home for nothing that it leaves unanswered: a section that the client asks
// for, and that no handler answers, is found here.
TEST_F(Home, TheSandboxsHomeAnswersEverySectionTheClientAsksFor) {
    Server().Edit([](World& world) {
        UnlockHomesSections(world);
        Sandbox::Unlock(world, Gamedata::LockableFeature::ClubWar);
    });
    StartAtHome();
    EXPECT_THAT(UnansweredHomeSections(Server()), IsEmpty()) << "out of a club";
    // A client that still holds the club it has left asks for the club's sections: those are left out, and
    // the rest of home is answered.
    EXPECT_THAT(
        UnansweredHomeSections(Server(), EveryHomeSection()),
        UnorderedElementsAre("home_club_dungeon_status", "home_club_inventory_request", "home_showcase",
                             "home_quest_status_request", "home_stamp_status_request"));
    Quit();
    Server().Edit(&Sandbox::JoinFirstSampleClub);
    StartAtHome();
    const auto asked = Server().LastRequest<Serverproto::HomeRequest>("home");
    EXPECT_TRUE(asked.has_home_club_dungeon_status() && asked.has_home_club_inventory_request());
    EXPECT_THAT(UnansweredHomeSections(Server()), IsEmpty()) << "in a club";
}

TEST_F(Home, HomeFitsWideAndSquareScreens) {
    Server().Edit(&Home::UnlockScheduledEvents);
    SetLevel(2);
    StartAtHome();
    WaitUntil([this] { return IsShowing("HomeView.EventTitle"); }, "the marquee");
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(0.5f);
            Screenshot("home_" + shape);
            for (const std::string_view button :
                 {"HomeView.BattleButton", "HomeView.StoreButton", "HomeView.ShipmentsButton",
                  "HomeView.DailyActivityButton", "HomeView.ScheduledEventsButton"}) {
                const Rect bounds = Cast<RectTransform>(Find(button)->GetTransform())->ScreenBounds();
                EXPECT_GE(bounds.x, 0) << shape << " " << button;
                EXPECT_LE(bounds.x + bounds.width, Screen::Size().x + 1) << shape << " " << button;
                EXPECT_GE(bounds.y, 0) << shape << " " << button;
            }
        },
        900);
}

// Backed out of a limited-time arena's screens, the player comes home and goes on to the modes of battles
// between players; while those arenas are locked, home stays and what else comes on arrival still comes.
TEST_F(Home, AnArrivalThatAsksForThePlayerModesOpensThemOnlyWhileTheArenasAreOpen) {
    const auto askForTheModes = [this] {
        Get<GameStateMachine>()->EnterState<HomeGameState>(New<HomeGameState::Context>(false, false, true));
        WaitForHome();
        Wait(1.0f);
    };
    SetLevel(12);
    StartAtHome();
    askForTheModes();
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_TRUE(UiDriver::CanReach(Find("HomeView.BattleButton")));

    Quit();
    SetLevel(20);
    StartAtHome();
    askForTheModes();
    EXPECT_TRUE(IsIn<PvpModeGameState>());
}

// A link to connect the e-mail brings the player home and asks for the address there.
TEST_F(Home, AnEmailLinkComesHomeAndAsksForTheAddress) {
    SetLevel(5);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    Preferences::SetString(PlayerPrefsKeys::DEEP_LINK_PREF_KEY, "x://deeplink/EmailConnect");
    Dispatch(DApplicationFocusAction{.Focus = true});
    WaitForView("EmailConnectView");
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

// On a slow network the battle choice may open before home's answer: the answer that comes while it stands
// open is the one that the arena gets on the player's next tap, not the nothing that the choice opened with.
TEST_F(Home, TheBattleChoiceOpenedBeforeHomesAnswerPassesTheAnswerOnToTheArena) {
    SetLevel(30);
    StartAtHome();
    // Home's kept sections run out, and its next answer is slow.
    Skip(TimeSpan::FromMinutes(6));
    Server().Inject("home", Fault::Delay(TimeSpan::FromSeconds(5)));
    ComeBackHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
    Wait(6);
    ASSERT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));

    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    const auto state = Get<GameStateMachine>()->Current();
    ASSERT_TRUE(state);
    const auto arena = Cast<PvpModeGameState::TransitionContext>(state->GetCurrentContext());
    ASSERT_TRUE(arena);
    ASSERT_TRUE(arena->HomeBattleSelectResponse);
    EXPECT_GT(arena->HomeBattleSelectResponse->bonus_loot_game_mode_ids_size(), 0);
    ASSERT_TRUE(arena->HomePvpResponse);
    EXPECT_EQ(arena->HomePvpResponse->home_pvp_asset(), "ui_battle_modes/arena");
}

}  // namespace
}  // namespace Taviolo
