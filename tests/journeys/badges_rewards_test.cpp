// The badges of what waits behind home's inbox and its top bar: a daily reward track's reward of the day, and
// the help desk's answers. Each journey makes it wait through the sandbox, finds it counted on home's badge
// and on the screen's, and no longer once it is claimed or read; and each finds it still counted where the
// claim or the reading fails.

#include <gmock/gmock.h>

#include <utility>

#include "app/services/helpdesk_controller.h"
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"
#include "framework/badges/badge.h"
#include "sandbox/core/world.h"
#include "sandbox/events/daily_login.h"
#include "sdk/bridge/native_platform.h"
#include "support/badge_counts.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t FESTIVAL_TRACK = 23101;
/// A track that the player may soon buy, whose preview shows meanwhile.
constexpr uint64_t CHAMPION_TRACK = 23103;
/// Above the inbox's and the daily rewards' unlocks.
constexpr int REWARDS_LEVEL = 10;
constexpr int ANSWERS = 2;

class RewardBadges : public BadgeCounts {
protected:
    /// The count of the tab of the track in the popup of the daily rewards, shown or not.
    int TracksTabBadge(uint64_t trackId) {
        for (const auto& tab : FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView")) {
            if (tab->TabId() == trackId) {
                return tab->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive)->Count();
            }
        }
        ADD_FAILURE() << "the popup shows no tab of the track " << trackId;
        return -1;
    }

    void CloseTheDailyRewards() {
        Tap("DailyLoginAndRewardTabView.CloseHandlers[1]");
        WaitUntilGone("DailyLoginAndRewardTabView");
        Settle();
    }

    /// Today's logins claimed, and so every track's reward of the day; `festivalOpen`, the festival's track
    /// has its reward of the day waiting.
    void ClaimTodaysRewards(bool festivalOpen) {
        Server().Edit([festivalOpen](Sandbox::World& world) {
            Sandbox::ClaimTodaysLogins(world);
            for (serverproto::DailyReward& track : *world.Player().mutable_daily_rewards()) {
                if (festivalOpen && track.reward_id() == FESTIVAL_TRACK) {
                    track.set_reset_time(0);
                }
            }
        });
    }

    /// Today's logins open and every track's reward of the day claimed, home at a player's start: what the
    /// inbox's button of the daily rewards and home's inbox button count then, the inbox's first. The
    /// messages of a new account are read on the way.
    std::pair<int, int> StartWithTheTracksClaimed() {
        SetLevel(REWARDS_LEVEL);
        LeaveTodaysLoginsOpen();
        ClaimTodaysRewards(false);
        StartAtHome();
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        Settle();
        const int inbox = Counted("InboxView.DailyLoginButton");
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
        return {inbox, Counted("HomeView.InboxButton")};
    }

    void OpenTheSettings() {
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
        Settle();
    }
};

// A track's reward of the day open: home's inbox button and the inbox's button of the daily rewards count
// it, and so does its tab of the popup while another tab shows; a claim that fails leaves it counted, and
// once it is claimed none counts it.
TEST_F(RewardBadges, ATracksRewardOfTheDayIsCountedUntilItIsClaimed) {
    const auto [inboxWithout, homeWithout] = StartWithTheTracksClaimed();
    Quit();

    ClaimTodaysRewards(true);
    StartAtHome();
    // Home opens the popup by itself, on the track.
    WaitForView("DailyRewardView");
    Settle();
    ExpectEveryBadgeCounted("the festival's track");
    EXPECT_EQ(CalendarsTabBadge(), 0) << "today's login is claimed";
    TapText(Localize("DAILY_LOGIN_TAB_LABEL"));
    WaitForView("DailyLoginView");
    Settle();
    EXPECT_EQ(TracksTabBadge(FESTIVAL_TRACK), 1) << "while the calendar shows";
    CloseTheDailyRewards();

    EXPECT_EQ(Counted("HomeView.InboxButton"), homeWithout + 1);
    PhotographAtEveryShape("badges_home_track_reward");
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    ExpectEveryBadgeCounted("the inbox with a track's reward open");
    EXPECT_EQ(Counted("InboxView.DailyLoginButton"), inboxWithout + 1);
    Tap("InboxView.DailyLoginButton");
    WaitForView("DailyRewardView");
    Settle();

    Server().Inject("claim_daily_reward", Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to claim DailyReward");
    Tap("DailyRewardView.ClaimButton");
    Settle();
    TapText(Localize("DAILY_LOGIN_TAB_LABEL"));
    WaitForView("DailyLoginView");
    Settle();
    EXPECT_EQ(TracksTabBadge(FESTIVAL_TRACK), 1) << "after a claim that failed";
    TapText(Localize("DAILY_REWARD_FESTIVAL_TAB"));
    WaitForView("DailyRewardView");
    Settle();
    Tap("DailyRewardView.ClaimButton");
    Settle();
    EXPECT_EQ(Server().LastRequest<serverproto::DailyRewardClaimRequest>("claim_daily_reward").reward_id(),
              FESTIVAL_TRACK);
    // The popup goes on to what is left to claim, if anything.
    if (View("DailyLoginAndRewardTabView")) {
        EXPECT_EQ(TracksTabBadge(FESTIVAL_TRACK), 0);
        CloseTheDailyRewards();
    }
    EXPECT_EQ(Counted("InboxView.DailyLoginButton"), inboxWithout);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.InboxButton"), homeWithout);
}

// A track's preview that the store has told of and the player has not looked at: home's inbox button and the
// inbox's button of the daily rewards count it, and so does its tab of the popup, until the tab is chosen.
TEST_F(RewardBadges, ATracksNewPreviewIsCountedUntilItsTabIsChosen) {
    const auto [inboxWithout, homeWithout] = StartWithTheTracksClaimed();

    // The store tells of the tracks on their way to it as it is read.
    OpenTheStore();
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.InboxButton"), homeWithout + 1);
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    EXPECT_EQ(Counted("InboxView.DailyLoginButton"), inboxWithout + 1);
    Tap("InboxView.DailyLoginButton");
    WaitForView("DailyLoginAndRewardTabView");
    Settle();
    ExpectEveryBadgeCounted("the daily rewards with a new preview");
    EXPECT_EQ(TracksTabBadge(CHAMPION_TRACK), 1);
    TapText(Localize("DAILY_REWARD_CHAMPION_TAB"));
    WaitUntil([this] { return IsShowing("DailyRewardGridView.BuyButton"); }, "the champion's offer");
    TapText(Localize("DAILY_LOGIN_TAB_LABEL"));
    WaitForView("DailyLoginView");
    Settle();
    EXPECT_EQ(TracksTabBadge(CHAMPION_TRACK), 0) << "looked at";
    CloseTheDailyRewards();
    EXPECT_EQ(Counted("InboxView.DailyLoginButton"), inboxWithout);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.InboxButton"), homeWithout);

    // The store tells of it again at its next read: looked at, it stays so.
    OpenTheStore();
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.InboxButton"), homeWithout);
}

// Answers of the help desk's staff that the player has not read: the top bar's settings button and the
// settings' support button count them; shown by the help desk, they are read, and neither counts them.
TEST_F(RewardBadges, TheHelpDesksAnswersAreCountedUntilTheyAreRead) {
    Plugins().Support->UnreadCount = ANSWERS;
    StartAtHome();
    Settle();
    EXPECT_EQ(Counted("HudView.SettingsButton"), ANSWERS);
    PhotographAtEveryShape("badges_help_desk_answers_at_home");
    OpenTheSettings();
    ExpectEveryBadgeCounted("the settings with answers waiting");
    EXPECT_EQ(Counted("SettingsView.SupportButton"), ANSWERS);
    PhotographAtEveryShape("badges_help_desk_answers");
    Tap("SettingsView.SupportButton");
    Settle();
    EXPECT_THAT(Plugins().Support->CallsOf("showFAQs"), Not(testing::IsEmpty()));
    EXPECT_EQ(Counted("SettingsView.SupportButton"), 0);
    PressBack();
    WaitUntilGone("SettingsView");
    // Home asks again every few seconds, and hears the same.
    Wait(12);
    EXPECT_EQ(Counted("HudView.SettingsButton"), 0);
}

// The help desk's plug-in may tell the count as text, by name: the top bar counts what it says, and a text
// that is no count as none.
TEST_F(RewardBadges, TheHelpDesksCountToldAsTextIsCountedAsItReads) {
    StartAtHome();
    const struct {
        const char* Told;
        int Counted;
    } cases[] = {{"3", 3}, {"not a count", 0}, {"7", 7}, {"", 0}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Told);
        // Home's own asking, every few seconds, hears the same.
        Plugins().Support->UnreadCount = each.Counted;
        Plosk::SendToSceneObject(HelpdeskController::OBJECT_NAME,
                                 HelpdeskController::NOTIFICATION_COUNT_MESSAGE, each.Told);
        Step(2);
        EXPECT_EQ(Counted("HudView.SettingsButton"), each.Counted);
    }
}

// A help desk that the phone cannot show reads nothing: the player is told so, and the answers stay counted.
TEST_F(RewardBadges, TheHelpDesksAnswersStayCountedWhereTheHelpDeskCannotShow) {
    Plugins().Support->UnreadCount = ANSWERS;
    StartAtHome();
    Phone().Browser.RefusesLinks = true;
    OpenTheSettings();
    Tap("SettingsView.SupportButton");
    WaitForText(Localize("SUPPORT_UNAVAILABLE"));
    Wait(12);
    EXPECT_EQ(Counted("SettingsView.SupportButton"), ANSWERS);
    EXPECT_EQ(Counted("HudView.SettingsButton"), ANSWERS);
}

}  // namespace
}  // namespace Taviolo
