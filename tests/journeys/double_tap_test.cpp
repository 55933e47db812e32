// Every widget of home and every button of what it opens, tapped twice 0.1 s apart while each answer comes a
// second late, as a player does who thinks the first tap was lost. Afterwards the sandbox has called out no
// client fault, the app has logged no exception, a request that changed the player's state went once, and
// the screen can still be used. A finding names the screen and the button.
//
// The same buttons again, and where one opens a popup, each of the popup's buttons that closes it tapped
// twice 0.1 s apart, as a player on a slow device does: the popup hides at once, and the second tap must
// reach nothing that it covered. What that leaves beneath (the state, the views, the pages opened) is what
// one tap leaves, and it sends no request that one tap does not. A popup that offers otherwise when it opens
// again, as a list of languages with the one tapped chosen already, is not tapped twice.
//
// The same buttons again, each tapped once while the answer to the first request that changes the player's
// state comes after the client has given up on it, and then a second time where the button still shows, as a
// player does who sees it still offered: no client fault, no exception, the screen usable, and the items that
// the client counts are those that the server holds. A button that asks to be pressed again to confirm, as a
// purchase on the button itself does, is confirmed each time.
//
// The same buttons again, each tapped once and, once its request has gone and before its answer comes, the
// back key pressed twice 0.1 s apart, as a player does who wants out of a slow screen; the widgets of home
// too, whose screens ask for what they show as they open. And every text popup (the name, the club search,
// the chat, the redemption code) takes Enter twice 0.1 s apart while the answers are late, after the text
// and, where the popup has one, after a tap of its button that sends it. The same checks as after a double
// tap hold after each, and the client counts the items as the server does.
//
// The same buttons again, and where one opens popups, the back key pressed once over them, as a player does
// who wants out: a popup that offers a close closes, and the key leaves beneath, and sends, what that close
// does; over one that offers none, the key may close it but reaches nothing beneath.
//
// The same screens again, and what each of their buttons opens, for every control that asks for a second
// press before it acts, as a price, a level's purchase, a refresh or a kick that confirms on the button
// itself: tapped twice 0.1 s apart a fingertip from each other, as a player does, it sends and spends
// nothing, opens nothing and goes on asking; a tap after that confirms it, once. A popup that a price opens
// has each of its buttons but its closes tapped twice 0.1 s apart: its confirmation buys once. CI plays the
// store's widget besides the sample; `scripts/soak` every widget.
//
// The same buttons again, each tapped once while each answer comes a second late and, before the answer
// comes, the phone's date set back a few minutes, as its owner or its own correction of the clock may: no
// call fails as unanswered, the connection stays, the player is not told that the server cannot be reached,
// and the checks after a double tap hold.
//
// Each case takes one widget of home: CI plays a sample. `scripts/soak` plays every one, by telling this how
// many home shows: DOUBLE_TAP_STOPS=N. DOUBLE_TAP_STOP=N plays one again. A screen left while an answer is on
// its way is left after each button by the back key and by one other way out, each kind in turn; soak takes
// every way after every button: LEAVE_WAYS=all.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest-spi.h>

#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text_field.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/club_war.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/emotes/deck/emote_inventory_list_item.h"
#include "social/emotes/widgets/emote_widget.h"
#include "support/battle_ways.h"
#include "support/double_tap.h"
#include "support/leave_while_pending.h"

namespace Taviolo {
namespace {

constexpr uint64_t WAR_DEFINITION_ID = 15001;
constexpr int64_t WAR_REGISTRATION_PHASE = 0;
constexpr int64_t WAR_BATTLE_PHASE = 3;
constexpr int64_t WAR_PLANNING_PHASE = 2;
/// The last phase, in which the war's points are counted and nobody fights.
constexpr int64_t WAR_TALLY_PHASE = 6;
/// The sign-up of the war after one that has ended, whose chests are out.
constexpr int64_t WAR_ENDED_PHASE = 7;

constexpr int SAMPLE_EVERY = 9;
constexpr float CHEST_POP_IN_S = 1.5f;

/// The widgets of home to take, by their places in the tour.
std::vector<int> Stops() {
    if (const char* one = std::getenv("DOUBLE_TAP_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    if (const char* count = std::getenv("DOUBLE_TAP_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(stop);
        }
        return stops;
    }
    // A spread over home, from its first widget.
    for (int stop = 0; stop < 3 * SAMPLE_EVERY; stop += SAMPLE_EVERY) {
        stops.push_back(stop);
    }
    return stops;
}

class DoubleTapSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(DoubleTapSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::TwiceQuickly);
}

INSTANTIATE_TEST_SUITE_P(Home, DoubleTapSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// The buttons of the rows of lists that a button of what a widget of home opens brings, each tapped twice:
/// a where-to-find row's Go, a tile's details, a reward's row.
class RowsSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(RowsSweep, EveryButtonOfARowOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::RowsOfWhatItOpens);
}

INSTANTIATE_TEST_SUITE_P(Home, RowsSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// The look that the silent-button check compares sees a tap that plays something and is over by the time
/// the answers are due, as a deck slot's emote, and does not take a picture that plays on by itself for a
/// tap's doing.
TEST_F(DoubleTap, TheLookSeesAnEmotePlayedByATapAndNotOneThatLoopsByItself) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.PvpButton");
    WaitForView("PvpModeView");
    Tap("PvpModeView.EmotesButton");
    WaitForView("EmoteInventoryView");
    Settle();
    const std::vector<Ref<EmoteInventoryListItem>> slots = Lists::Filter(
        FindAll<EmoteInventoryListItem>("EmoteInventoryView.EmoteListScrollRect"),
        [](const Ref<EmoteInventoryListItem>& cell) {
            return cell->IsShown() && cell->GetButtonMode() == EmoteInventoryListItem::ButtonMode::Equipped &&
                   cell->EmoteId() != 0 && UiDriver::CanReach(cell);
        });
    ASSERT_GE(slots.size(), 2u);

    const Look before = LookAtScreen();
    User().Tap(slots[0]);
    Wait(TAP_GAP_S);
    const Look between = LookAtScreen();
    Wait(ANSWER_PATIENCE_S);
    ASSERT_FALSE(slots[0]->Emote()->IsPlaying()) << "the emote is over before the answers are due";
    const Look after = LookAtScreen();
    EXPECT_THAT(Differences(before, after), testing::IsEmpty()) << "the slot shows its icon again";
    const std::string picture = PathOf(slots[0]->Emote()->Image());
    EXPECT_THAT(WhatATapChanged(before, {between, after}, ANSWER_PATIENCE_S),
                testing::Contains(testing::EndsWith(picture.substr(picture.find("EmoteInventoryView")))));

    // Nothing tapped while another slot's emote plays over and over.
    slots[1]->Emote()->Play(true);
    Wait(TAP_GAP_S);
    const Look looping = LookAtScreen();
    Wait(TAP_GAP_S);
    EXPECT_THAT(Differences(looping, LookAtScreen()), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(WhatATapChanged(looping, {LookAtScreen()}, ANSWER_PATIENCE_S), testing::IsEmpty());
}

/// A tap whose calls all only read, and after whose answers the screen is as it was, is as silent as a tap
/// that sends nothing: home's battle button, made to read the player again and do nothing else, is caught.
TEST_F(DoubleTap, ATapThatOnlyReadsAndShowsTheSameScreenAgainIsSilent) {
    StartAtHome();
    Settle();
    const Ref<Button> button = Cast<Button>(Find("HomeView.BattleButton"));
    ASSERT_TRUE(button);
    const Ref<Serverproto::PlayerService> players = Get<Serverproto::PlayerService>();
    button->Clicked.Set(
        {button, [players] { players->Player(NewMessage<Serverproto::PlayerRequest>(), {}); }});
    const size_t callsBefore = Server().CallCount();
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        DoubleTapOnce("home", "HomeView/BattleButton", button);
    }
    const std::vector<std::string> calls = Server().Calls();
    ASSERT_THAT(
        std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end()),
        testing::Contains("player"))
        << "the tap reads the player";
    std::vector<std::string> messages;
    for (int each = 0; each < failures.size(); ++each) {
        messages.emplace_back(failures.GetTestPartResult(each).message());
    }
    EXPECT_THAT(messages, testing::ElementsAre(testing::HasSubstr("a silent button")));
}

/// A text field tapped again, as the profile editor's name once focused, may find its caret where the tap
/// puts it: the field has answered, and no check calls it a silent control.
TEST_F(DoubleTap, AFieldTappedAgainIsNoSilentControl) {
    SetLevel(10);
    StartAtHome();
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Tap("PlayerProfileView.UsernameAvatarEditButton");
    WaitForView("PlayerProfileEditPopupView");
    const Ref<TextField> field = Cast<TextField>(Find("PlayerProfileEditPopupView.UsernameInput"));
    ASSERT_TRUE(field);
    Tap("PlayerProfileEditPopupView.UsernameInput");
    ASSERT_TRUE(field->IsFocused());
    Settle();
    StepChecks::Step step =
        StepFromHere(StepChecks::Step::Kind::Tap,
                     "On the profile editor's name: ", "PlayerProfileEditPopupView/UsernameInput");
    step.Control = field;
    step.Listens = Listens(field);
    const Look before = LookAtScreen();
    User().TapAt(UiDriver::PointOn(field));
    Settle();
    step.Changed = WhatATapChanged(before, {LookAtScreen()}, 1.0f);
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    ASSERT_TRUE(step.Changed.empty()) << "the caret stands where the tap puts it";
    CheckTheStep(step, {});
}

class CloseTwiceSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(CloseTwiceSweep, EveryPopupOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::CloseTwiceQuickly);
}

INSTANTIATE_TEST_SUITE_P(Home, CloseTwiceSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

class ConfirmTwiceSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(ConfirmTwiceSweep, EveryControlThatAsksForASecondPressOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::ConfirmTwiceQuickly);
}

INSTANTIATE_TEST_SUITE_P(Home, ConfirmTwiceSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// The store's prices, which confirm on themselves, and what the deals' details and the stamp card open, as
/// CI's own sample of the sweep above, whichever place the store's widget takes on home.
TEST_F(DoubleTap, TheStoresPricesConfirmOnceAfterADoubleTapAsksOnly) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    const auto store =
        std::ranges::find_if(stops, [](const std::string& path) { return path.ends_with("StoreButton"); });
    ASSERT_NE(store, stops.end()) << DescribeScreen();
    PlayStop(*store, Way::ConfirmTwiceQuickly);
}

class DateSetSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(DateSetSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::DateSetWhilePending);
}

INSTANTIATE_TEST_SUITE_P(Home, DateSetSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

class BackKeyOnPopupSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(BackKeyOnPopupSweep, EveryPopupOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::BackKeyOnItsPopup);
}

INSTANTIATE_TEST_SUITE_P(Home, BackKeyOnPopupSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// Home opens the daily login by itself for a player who has not claimed today's rewards: the back key closes
/// it, page and all, as its close does, and claims nothing.
TEST_F(DoubleTap, TheBackKeyClosesTheDailyLoginThatHomeOpensAsItsCloseDoes) {
    LeaveTodaysLoginsOpen();
    StartTour();
    WaitForView("DailyLoginView");
    const std::vector<Ref<AView>> opened = PopupsSince({});
    ASSERT_EQ(opened.size(), 2u) << DescribeScreen();
    // Again as the inbox's daily login button opens it.
    const auto reopen = [this] {
        const std::vector<Ref<AView>> before = PopupsShowing();
        const Ref<PlayerDomainController> player = Get<PlayerDomainController>();
        OpenPopup<DailyLoginAndRewardTabController>(DailyLoginAndRewardTabController::Context::OfPlayer(
            &player->Record(), player->GetClaimableDailyReward(), false));
        WaitForView("DailyLoginView");
        Settle();
        return PopupsSince(before);
    };
    ExpectTheBackKeyClosesAsItsCloseDoes("On the daily login that home opens: ", opened, reopen);
    EXPECT_FALSE(View("DailyLoginView")) << DescribeScreen();
    EXPECT_EQ(CallsOf("claim_daily_login"), 0u);
}

class LostAnswerSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(LostAnswerSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::WithItsAnswerLost);
}

INSTANTIATE_TEST_SUITE_P(Home, LostAnswerSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

class BackKeyTwiceSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(BackKeyTwiceSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::BackKeyTwiceWhilePending);
}

INSTANTIATE_TEST_SUITE_P(Home, BackKeyTwiceSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

/// A popup that the player types into, and how a player reaches it from home.
struct TextPopup {
    std::string Name;
    /// The taps from home to the popup, and the view that then shows.
    std::vector<std::string> Taps;
    std::string View;
    std::string Field;
    std::string Text;
    /// The button that sends what was typed, where Enter does not.
    std::string Send;
    /// The request that sends it.
    std::string Request;
};

class EnterTwiceOn : public DoubleTap, public testing::WithParamInterface<TextPopup> {
protected:
    void OpenThePopup() {
        ComeHome(BattleButton());
        for (const std::string& tap : GetParam().Taps) {
            Tap(tap);
            Settle();
        }
        WaitForView(GetParam().View);
        Settle();
    }

    /// Fails unless the popup's request has gone once since `callsBefore` of the server's calls.
    void ExpectSentOnce(const std::string& where, size_t callsBefore) {
        const std::vector<std::string> calls = Server().Calls();
        EXPECT_EQ(std::count(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end(),
                             GetParam().Request),
                  1)
            << where << GetParam().Request << " is not sent once";
    }
};

TEST_P(EnterTwiceOn, ATextPopup) {
    const TextPopup& popup = GetParam();
    StartTour();
    OpenThePopup();
    // After the text, as the keyboard's own key sends it.
    const std::string enter = Format("On the {0}, Enter twice: ", popup.Name);
    User().Type(Find(popup.Field), popup.Text);
    Settle();
    size_t callsBefore = Server().CallCount();
    PressEnterTwice(enter);
    if (popup.Send.empty() || HasFatalFailure()) {
        ExpectSentOnce(enter, callsBefore);
        return;
    }
    // After a tap of the popup's button that sends it.
    OpenThePopup();
    User().Type(Find(popup.Field), popup.Text);
    Settle();
    const std::string sent = Format("On the {0}, its send tapped and Enter twice: ", popup.Name);
    callsBefore = Server().CallCount();
    PressEnterTwice(sent, [&] { User().Tap(Find(popup.Send)); });
    ExpectSentOnce(sent, callsBefore);
}

INSTANTIATE_TEST_SUITE_P(Each, EnterTwiceOn,
                         testing::Values(TextPopup{.Name = "name",
                                                   .Taps = {"HomeView.PlayerXpContainer",
                                                            "PlayerProfileView.UsernameAvatarEditButton"},
                                                   .View = "PlayerProfileEditPopupView",
                                                   .Field = "PlayerProfileEditPopupView.UsernameInput",
                                                   .Text = "Juniper",
                                                   .Send = "PlayerProfileEditPopupView.ApplyButton",
                                                   .Request = "update_player_profile"},
                                         TextPopup{.Name = "club search",
                                                   .Taps = {"HomeView.SocialButton"},
                                                   .View = "ClubListView",
                                                   .Field = "ClubListView.SearchInput",
                                                   .Text = "iron",
                                                   .Request = "filter_clubs"},
                                         TextPopup{.Name = "chat",
                                                   .Taps = {"HomeView.SocialButton", "SocialTabView.ChatTab"},
                                                   .View = "ChatView",
                                                   .Field = "ChatView.InputField",
                                                   .Text = "Good luck everyone",
                                                   .Request = "send_message"},
                                         TextPopup{.Name = "redemption code",
                                                   .Taps = {"HudView.SettingsButton"},
                                                   .View = "SettingsView",
                                                   .Field = "SettingsView.RedemptionCodeInput",
                                                   .Text = "TAVIOLO2027",
                                                   .Send = "SettingsView.RedemptionCodeButton",
                                                   .Request = "redeem_redemption_code"}),
                         [](const testing::TestParamInfo<TextPopup>& info) {
                             std::string name;
                             for (const char c : info.param.Name) {
                                 if (c != ' ') {
                                     name += c;
                                 }
                             }
                             return name;
                         });

class LeaveWhilePendingSweep : public LeaveWhilePending,
                               public testing::WithParamInterface<std::tuple<int, LeaveWhilePending::Form>> {
};

TEST_P(LeaveWhilePendingSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const auto [stop, form] = GetParam();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(stop, stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStopLeaving(stops[stop], form);
}

std::string FormName(LeaveWhilePending::Form form) {
    return form == LeaveWhilePending::Form::WayOut ? "ThenAWayOut" : "ThenAnotherButton";
}

/// "Widget_3_ThenAWayOut".
std::string LeavingCaseName(const testing::TestParamInfo<std::tuple<int, LeaveWhilePending::Form>>& info) {
    return Format("Widget_{0}_{1}", std::get<0>(info.param), FormName(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Home, LeaveWhilePendingSweep,
                         testing::Combine(testing::ValuesIn(Stops()),
                                          testing::Values(LeaveWhilePending::Form::WayOut,
                                                          LeaveWhilePending::Form::SecondRequest)),
                         LeavingCaseName);

/// The screens that only a player's state leads to, which the tour of home does not find.
class StateScreens : public LeaveWhilePending {
protected:
    /// A limited-time arena whose run the player fought in has ended: its podium offers a chest of each board
    /// and rewards raised for gems.
    void EndTheArenaFoughtIn() { Server().Edit(&BattleWays::EndTheArenaFoughtIn); }

    void OpenThePodium() { OpenTheEndedArenasPodium(); }

    /// A club member with four raid chests waiting, which a raid's row of the club's battles opens.
    void LeaveFourRaidChests() {
        JoinLanternKeepers();
        Server().Edit([](Sandbox::World& world) {
            auto& pending =
                world.Record<Serverproto::GetPendingRewardsResponse>(Sandbox::RAIDS_PENDING_REWARDS);
            for (const char* id : {"chest-0", "chest-1", "chest-2", "chest-3"}) {
                Serverproto::PendingRaidReward& chest = *pending.add_pending_rewards();
                chest.set_id(id);
                chest.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
                chest.set_raid_title_key("RAID_THORNWOOD_NAME");
                chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
                chest.set_reward_model("ui_raids/reward_chest_sapling");
                chest.set_source(Serverproto::Raid);
            }
        });
    }

    void OpenTheRaidChests(const std::string& clubBattles) {
        ComeHome(clubBattles);
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        // The raid's row leads to its chests while any is left, and then to its details.
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._mainButton");
        Settle();
        if (View("RaidRewardsView")) {
            // The chest's title, counter and button pop in one after another.
            Wait(CHEST_POP_IN_S);
            Settle();
        }
    }
};

class LeaveWhilePendingOn : public StateScreens, public testing::WithParamInterface<LeaveWhilePending::Form> {
protected:
    /// The widget of home whose path ends so, played as a member of a club.
    void PlayAClubStopAsAMember(const std::string& widget) {
        const std::string stop = StartAsAMemberAt(widget);
        if (!stop.empty()) {
            PlayStopLeaving(stop, GetParam());
        }
    }
};

TEST_P(LeaveWhilePendingOn, AnEndedArenasPodium) {
    EndTheArenaFoughtIn();
    StartTour();
    PlayScreenLeaving("the ended arena's podium", [this] { OpenThePodium(); }, GetParam());
}

TEST_P(LeaveWhilePendingOn, TheRaidChestsOfTheCoopHub) {
    LeaveFourRaidChests();
    StartTour();
    const std::string clubBattles = PathOf(Find("HomeView.ClubDungeonButton"));
    PlayScreenLeaving("the raid chests", [this, clubBattles] { OpenTheRaidChests(clubBattles); }, GetParam());
}

/// A club member's widgets of home that lead to the club, which show a player out of a club only how to join
/// one: its battles, its war and its chat, one case each.
TEST_P(LeaveWhilePendingOn, TheClubsBattlesOfAMember) {
    PlayAClubStopAsAMember("ClubDungeonButton");
}

TEST_P(LeaveWhilePendingOn, TheClubWarOfAMember) {
    PlayAClubStopAsAMember("ClubWarButton");
}

TEST_P(LeaveWhilePendingOn, TheClubChatOfAMember) {
    PlayAClubStopAsAMember("ChatButton");
}

INSTANTIATE_TEST_SUITE_P(State, LeaveWhilePendingOn,
                         testing::Values(LeaveWhilePending::Form::WayOut,
                                         LeaveWhilePending::Form::SecondRequest),
                         [](const testing::TestParamInfo<LeaveWhilePending::Form>& info) {
                             return FormName(info.param);
                         });

/// The same screens, each button left by the back key pressed twice while its request is on its way.
using BackKeyTwiceOn = StateScreens;

TEST_F(BackKeyTwiceOn, AnEndedArenasPodium) {
    EndTheArenaFoughtIn();
    StartTour();
    PlayScreen("the ended arena's podium", [this] { OpenThePodium(); }, Way::BackKeyTwiceWhilePending);
}

TEST_F(BackKeyTwiceOn, TheRaidChestsOfTheCoopHub) {
    LeaveFourRaidChests();
    StartTour();
    const std::string clubBattles = PathOf(Find("HomeView.ClubDungeonButton"));
    PlayScreen(
        "the raid chests", [this, clubBattles] { OpenTheRaidChests(clubBattles); },
        Way::BackKeyTwiceWhilePending);
}

/// A club member's widgets of home that lead to the club, one case each.
class BackKeyTwiceAsAMember : public StateScreens, public testing::WithParamInterface<std::string> {};

TEST_P(BackKeyTwiceAsAMember, OnAWidgetOfTheClub) {
    const std::string stop = StartAsAMemberAt(GetParam());
    if (!stop.empty()) {
        PlayStop(stop, Way::BackKeyTwiceWhilePending);
    }
}

INSTANTIATE_TEST_SUITE_P(State, BackKeyTwiceAsAMember,
                         testing::Values("ClubDungeonButton", "ClubWarButton", "ChatButton"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// Counts home's widgets for `scripts/soak`.
TEST_F(DoubleTap, CountsTheWidgetsOfHome) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    EXPECT_FALSE(stops.empty());
    std::cout << "Home shows " << stops.size() << " widgets\n";
}

/// The club's war as its member sees it, in its sign-up and once the clubs fight, signed up: each of its
/// buttons, those of its bases and the popups they open, tapped twice quickly, with its answer lost, and each
/// popup's closes tapped twice.
class WarAsAMember : public DoubleTap, public testing::WithParamInterface<std::tuple<int64_t, int>> {
public:
    static constexpr std::array WAY_NAMES{"TwiceQuickly", "AnswerLost", "CloseTwice"};

protected:
    static constexpr std::array WAYS{Way::TwiceQuickly, Way::WithItsAnswerLost, Way::CloseTwiceQuickly};
};

TEST_P(WarAsAMember, EveryButtonOfTheWar) {
    const auto [phase, way] = GetParam();
    Server().Edit([phase](Sandbox::World& world) {
        world.Number("club_war.phase") = phase;
        auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
        war.set_definition_id(WAR_DEFINITION_ID);
        if (phase != WAR_REGISTRATION_PHASE) {
            war.add_registered_player_ids(world.Player().id());
        }
    });
    const std::string stop = StartAsAMemberAt("ClubWarButton");
    if (!stop.empty()) {
        PlayStop(stop, WAYS.at(static_cast<size_t>(way)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    State, WarAsAMember,
    testing::Combine(testing::Values(WAR_REGISTRATION_PHASE, WAR_BATTLE_PHASE),
                     testing::Range(0, static_cast<int>(WarAsAMember::WAY_NAMES.size()))),
    [](const testing::TestParamInfo<std::tuple<int64_t, int>>& info) {
        return Format("{0}_{1}", std::get<0>(info.param) == WAR_REGISTRATION_PHASE ? "SignUp" : "Battle",
                      WarAsAMember::WAY_NAMES.at(static_cast<size_t>(std::get<1>(info.param))));
    });

/// A popup of the war as a member signed up for it sees it: every button of a rival's base in the battle (an
/// attack on each of its defences; the capture of one left undefended), of the club's own base in the
/// planning (a free slot to fill), of the roster of squads (their making, editing and deleting) and of the
/// chests of a war that has ended, tapped twice quickly and with its answer lost; and a rival's base left
/// open while the war moves on to its tally early, as one that a club has won on points does, whose Attacks
/// the refreshes grey.
struct WarPopup {
    const char* Name;
    int64_t Phase;
    /// What opens it on the war's screen, and the popup's view.
    const char* Opener;
    const char* View;
    /// A base whose defenders have all gone before the player looks; none when null.
    const char* UndefendedBase;
    /// The phase that the war moves on to while the popup stands open, its tally; none when negative.
    int64_t PhaseWhileOpen = -1;
};

class WarPopupAsAMember : public DoubleTap, public testing::WithParamInterface<std::tuple<WarPopup, int>> {
protected:
    static constexpr std::array WAYS{Way::TwiceQuickly, Way::WithItsAnswerLost};
};

TEST_P(WarPopupAsAMember, EveryButtonOfThePopup) {
    const auto [popup, way] = GetParam();
    Server().Edit([popup](Sandbox::World& world) {
        world.Number("club_war.phase") = popup.Phase;
        auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
        war.set_definition_id(WAR_DEFINITION_ID);
        war.add_registered_player_ids(world.Player().id());
    });
    const std::string stop = StartAsAMemberAt("ClubWarButton");
    if (stop.empty()) {
        return;
    }
    if (popup.UndefendedBase != nullptr) {
        Server().Edit(
            [popup](Sandbox::World& world) { Sandbox::LeaveTheBaseUndefended(world, popup.UndefendedBase); });
    }
    const auto setPhase = [this](int64_t phase) {
        Server().Edit([phase](Sandbox::World& world) { world.Number("club_war.phase") = phase; });
    };
    const auto open = [this, stop, popup, setPhase] {
        if (popup.PhaseWhileOpen >= 0) {
            setPhase(popup.Phase);
        }
        ComeHome(BattleButton());
        Tap(stop);
        WaitForView("ClubWarView");
        Settle();
        Tap(popup.Opener);
        WaitForView(popup.View);
        Settle();
        if (popup.PhaseWhileOpen < 0) {
            return;
        }
        // The first refresh brings the war's new phase after the base's details, the second the base's
        // details in it.
        setPhase(popup.PhaseWhileOpen);
        const auto war = Get<ClubWarDomainController>();
        for (int refresh = 0; refresh < 2; ++refresh) {
            Wait(war->RefreshWarRateS() + 1.0f);
        }
        ASSERT_EQ(war->CurrentPhaseType(), Gamedata::ClubWarPhaseType::Tally) << DescribeScreen();
    };
    PlayScreen(Format("the war's {0}", popup.Name), open, WAYS.at(static_cast<size_t>(way)));
}

constexpr std::array WAR_POPUPS{
    WarPopup{"RivalsBase", WAR_BATTLE_PHASE,
             "ClubWarView.WorldScrollRect/Overlays/sunken_shrine/_buttonSquish", "ClubWarNodePopupView",
             nullptr},
    WarPopup{"UndefendedRivalsBase", WAR_BATTLE_PHASE,
             "ClubWarView.WorldScrollRect/Overlays/sunken_shrine/_buttonSquish", "ClubWarNodePopupView",
             "sunken_shrine"},
    WarPopup{"OwnBaseInPlanning", WAR_PLANNING_PHASE,
             "ClubWarView.WorldScrollRect/Overlays/frog_hollow/_buttonSquish", "ClubWarNodePopupView",
             nullptr},
    WarPopup{"RosterInBattle", WAR_BATTLE_PHASE, "ClubWarView.SquadRosterButton",
             "ClubWarSquadRosterPopupView", nullptr},
    WarPopup{"ChestsOfAnEndedWar", WAR_ENDED_PHASE, "ClubWarView.RewardsButton", "ClubWarRewardsPopupView",
             nullptr},
    WarPopup{"RewardTiers", WAR_BATTLE_PHASE, "ClubWarView.TieredRewardsInfoButton", "ClubWarRewardTiersView",
             nullptr},
    WarPopup{"MembersSignedUp", WAR_REGISTRATION_PHASE, "ClubWarView.RegisteredMembersButton",
             "ClubWarMembersPopupView", nullptr},
    WarPopup{"RivalsBaseAsTheWarEnds", WAR_BATTLE_PHASE,
             "ClubWarView.WorldScrollRect/Overlays/sunken_shrine/_buttonSquish", "ClubWarNodePopupView",
             nullptr, WAR_TALLY_PHASE}};

INSTANTIATE_TEST_SUITE_P(State, WarPopupAsAMember,
                         testing::Combine(testing::ValuesIn(WAR_POPUPS), testing::Range(0, 2)),
                         [](const testing::TestParamInfo<std::tuple<WarPopup, int>>& info) {
                             return Format("{0}_{1}", std::get<0>(info.param).Name,
                                           std::get<1>(info.param) == 0 ? "TwiceQuickly" : "AnswerLost");
                         });

/// The club's expedition as a member sees it once its leader has set out: every button of its floors, of the
/// first floor's board and of the popups that the board's rooms open, tapped twice quickly, with its answer
/// lost, and left by the back key pressed twice while its request is on its way. The board's rooms and the
/// run's floors are tapped as buttons of their screens; each kind of room that opens a popup is a screen of
/// its own too, so that its popup's buttons are played.
struct ExpeditionScreen {
    const char* Name;
    /// The board and, where a room's popup is the screen, the room and the popup's view.
    bool IsBoard;
    int RoomX;
    int RoomY;
    const char* View;
};

class ExpeditionAsAMember : public DoubleTap,
                            public testing::WithParamInterface<std::tuple<ExpeditionScreen, int>> {
public:
    static constexpr std::array WAY_NAMES{"TwiceQuickly", "AnswerLost", "BackKeyTwice"};

protected:
    static constexpr std::array WAYS{Way::TwiceQuickly, Way::WithItsAnswerLost,
                                     Way::BackKeyTwiceWhilePending};
};

TEST_P(ExpeditionAsAMember, EveryButtonOfTheScreen) {
    const auto [screen, way] = GetParam();
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    OpenTheWardensRoom();
    StartTour();
    const std::string clubBattles = PathOf(Find("HomeView.ClubDungeonButton"));
    const auto open = [this, screen, clubBattles] {
        ComeHome(clubBattles);
        if (!screen.IsBoard) {
            OpenExpeditionFloors();
            return;
        }
        OpenExpeditionBoard();
        if (screen.View != nullptr) {
            TapExpeditionRoom(screen.RoomX, screen.RoomY);
            WaitForView(screen.View);
            Settle();
        }
    };
    PlayScreen(Format("the expedition's {0}", screen.Name), open, WAYS.at(static_cast<size_t>(way)));
}

constexpr std::array EXPEDITION_SCREENS{
    ExpeditionScreen{"Floors", false, 0, 0, nullptr}, ExpeditionScreen{"Board", true, 0, 0, nullptr},
    ExpeditionScreen{"BattleRoom", true, 1, 1, "ExpeditionBattleRoomView"},
    ExpeditionScreen{"DeployRoom", true, 3, 1, "DeployRoomView"},
    ExpeditionScreen{"WardensRoom", true, 2, 4, "ExpeditionBossRoomView"}};

INSTANTIATE_TEST_SUITE_P(
    State, ExpeditionAsAMember,
    testing::Combine(testing::ValuesIn(EXPEDITION_SCREENS),
                     testing::Range(0, static_cast<int>(ExpeditionAsAMember::WAY_NAMES.size()))),
    [](const testing::TestParamInfo<std::tuple<ExpeditionScreen, int>>& info) {
        return Format("{0}_{1}", std::get<0>(info.param).Name,
                      ExpeditionAsAMember::WAY_NAMES.at(static_cast<size_t>(std::get<1>(info.param))));
    });

/// A raid of the club as its members see it: the summary of a running tier (with its tabs) for a member and
/// for an officer, who may forfeit it, and the tiers that an officer chooses from before the raid has begun,
/// each button tapped twice quickly, with its answer lost, and left by the back key pressed twice while its
/// request is on its way.
struct RaidScreen {
    const char* Name;
    bool IsRunning;
    Serverproto::ClubRole Role;
};

class RaidAsAMember : public DoubleTap, public testing::WithParamInterface<std::tuple<RaidScreen, int>> {
public:
    static constexpr std::array WAY_NAMES{"TwiceQuickly", "AnswerLost", "BackKeyTwice"};

protected:
    static constexpr std::array WAYS{Way::TwiceQuickly, Way::WithItsAnswerLost,
                                     Way::BackKeyTwiceWhilePending};
};

TEST_P(RaidAsAMember, EveryButtonOfTheScreen) {
    const auto [screen, way] = GetParam();
    if (screen.IsRunning) {
        StartTheRaidsTier(1);
    } else {
        BecomeSeasonedPlayer();
    }
    JoinLanternKeepers(screen.Role);
    StartTour();
    const std::string clubBattles = PathOf(Find("HomeView.ClubDungeonButton"));
    const auto open = [this, screen, clubBattles] {
        ComeHome(clubBattles);
        if (!screen.IsRunning) {
            // A tier that a tap of the screen started is given up, so that the tiers show as they first did.
            Server().Edit([](Sandbox::World& world) {
                world.Number(Sandbox::CLUB_RAID_TICKETS) = 5;
                Serverproto::GetRaidStatusRequest read;
                read.add_raid_ids(Sandbox::THORNWOOD_RAID_ID);
                Serverproto::GetRaidStatusResponse statuses;
                Sandbox::Answer(world, "get_raid_status", read, statuses);
                for (const Serverproto::RaidStatus& status : statuses.raid_status()) {
                    if (status.current_state() == Serverproto::IN_PROGRESS) {
                        Serverproto::ForfeitRaidRequest forfeit;
                        forfeit.set_attempt_id(status.attempt_id());
                        Serverproto::ForfeitRaidResponse forfeited;
                        Sandbox::Answer(world, "forfeit_raid", forfeit, forfeited);
                    }
                }
            });
        }
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                  "the hub's rows");
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
        WaitForView("RaidDetailsSummaryView");
        Settle();
        if (!screen.IsRunning) {
            Tap("RaidDetailsSummaryView.StartRaidButton");
            WaitForView("RaidTierSelectView");
            Settle();
        }
    };
    PlayScreen(Format("the raid's {0}", screen.Name), open, WAYS.at(static_cast<size_t>(way)));
}

constexpr std::array RAID_SCREENS{RaidScreen{"SummaryOfAMember", true, Serverproto::MEMBER_ROLE},
                                  RaidScreen{"SummaryOfAnOfficer", true, Serverproto::CO_LEADER_ROLE},
                                  RaidScreen{"Tiers", false, Serverproto::LEADER_ROLE}};

INSTANTIATE_TEST_SUITE_P(State, RaidAsAMember,
                         testing::Combine(testing::ValuesIn(RAID_SCREENS),
                                          testing::Range(0,
                                                         static_cast<int>(RaidAsAMember::WAY_NAMES.size()))),
                         [](const testing::TestParamInfo<std::tuple<RaidScreen, int>>& info) {
                             return Format(
                                 "{0}_{1}", std::get<0>(info.param).Name,
                                 RaidAsAMember::WAY_NAMES.at(static_cast<size_t>(std::get<1>(info.param))));
                         });

}  // namespace
}  // namespace Taviolo
