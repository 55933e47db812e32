// Ways into a feature that is still locked for the player: each says why, and leaves the player on a screen
// that they can use.

#include "app/model/account_actions.h"
#include "home/activities/player_activity_game_state.h"
#include "home/screen/home_game_state.h"
#include "social/hub/social_game_state.h"
#include "social/inbox/screen/inbox_game_state.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

class LockedEntry : public Journey {
protected:
    /// The player has just reached the level of friends, inbox and chat; clubs open at level 6.
    void StartAtTheLevelOfFriends() {
        SetLevel(3);
        StartAtHome();
    }

    void DismissTheLockedMessage(std::string_view key) {
        WaitForText(Localize(key));
        TapText("OK");
        WaitUntilGone("SystemDialogView");
    }
};

// The friends are open before the clubs: home's Social button leads to them, with no word of a lock.
TEST_F(LockedEntry, TheSocialButtonBeforeClubsOpensTheFriends) {
    StartAtTheLevelOfFriends();
    Tap("HomeView.SocialButton");
    WaitForView("FriendsView");
    EXPECT_TRUE(IsIn<SocialGameState>());
    EXPECT_TRUE(IsShowing("FriendsView.SearchInput")) << DescribeScreen();
    EXPECT_FALSE(View("SystemDialogView")) << DescribeScreen();
    PhotographAtEveryShape("social_before_clubs");
}

TEST_F(LockedEntry, ASocialAreaOpenedOnALockedTabGoesBackWhereThePlayerWas) {
    StartAtTheLevelOfFriends();
    // A way in that names the club tab without a screen of its own, which no lock of a screen covers.
    Get<GameStateMachine>()->EnterState<SocialGameState>(New<SocialGameState::ClubContext>());
    DismissTheLockedMessage("LOCK_LEVEL_6");
    WaitForHome();
    EXPECT_FALSE(View("SocialTabView"));
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
}

TEST_F(LockedEntry, ALockedTabOfAnOpenAreaKeepsWhatItShows) {
    StartAtTheLevelOfFriends();
    Get<GameStateMachine>()->EnterState<SocialGameState>(New<SocialGameState::FriendsContext>());
    WaitForView("FriendsView");
    Tap("SocialTabView.ClubTab");
    DismissTheLockedMessage("LOCK_LEVEL_6");
    EXPECT_TRUE(IsIn<SocialGameState>());
    EXPECT_TRUE(IsShowing("FriendsView.SearchInput")) << DescribeScreen();
    PressBack();
    WaitForHome();
}

TEST_F(LockedEntry, AClubMemberWhoseClubsAreSwitchedOffOpensTheActivitiesOnTheAchievements) {
    SetLevel(8);
    StartAtHome();
    JoinClubFromHome();
    Server().Edit([](World& world) {
        Serverproto::Player& player = world.Player();
        for (const auto off :
             {Gamedata::LockableFeature::Clubs, Gamedata::LockableFeature::DailyEnergyGift}) {
            player.add_disabled_features(static_cast<uint64_t>(off));
        }
        // Nothing of the day to do and no achievement to claim: the opening tab is the club's.
        auto& activities = *player.mutable_activities();
        for (int i = activities.size() - 1; i >= 0; --i) {
            const Serverproto::PlayerActivity& activity = activities.Get(i);
            if (activity.type() != Serverproto::LIFETIME_PLAYER_ACTIVITY ||
                activity.current_value() >= activity.required_value()) {
                activities.DeleteSubrange(i, 1);
            }
        }
    });
    Restart();
    Get<GameStateMachine>()->EnterState<PlayerActivityGameState>();
    WaitForView("AchievementsView");
    EXPECT_FALSE(View("SystemDialogView")) << "a feature switched off says nothing";
    PressBack();
    WaitForHome();
}

// The towers are switched off while the player reads the inbox that they opened from them: the way back to
// the towers is refused, and the inbox stays on the way back from wherever the player goes next.
TEST_F(LockedEntry, AWayBackToAFeatureSwitchedOffMeanwhileKeepsTheScreenOnTheWayBack) {
    SetLevel(30);
    StartAtHome();
    Tap("HomeView.TowerButton");
    WaitForView("TowerSelectView");
    Enter<InboxGameState>();
    WaitForView("InboxView");
    Dispatch(
        DDisabledFeatureUpdatedDynamicMessage{static_cast<uint64_t>(Gamedata::LockableFeature::Tower), true});
    Tap("HudView.BackButton");
    EXPECT_TRUE(IsIn<InboxGameState>()) << DescribeScreen();
    EXPECT_FALSE(View("SystemDialogView")) << "a feature switched off says nothing";

    Enter<PlayerActivityGameState>();
    WaitForView("DailyActivityView");
    Tap("HudView.BackButton");
    WaitForState<InboxGameState>();
    WaitForView("InboxView");
    Tap("HudView.BackButton");
    WaitForHome();
}

}  // namespace
}  // namespace Taviolo
