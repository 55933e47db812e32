// Ways into a feature that is still locked for the player: each says why, and leaves the player on a screen
// that they can use.

#include "home/screen/home_game_state.h"
#include "social/hub/social_game_state.h"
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

TEST_F(LockedEntry, TheSocialButtonBeforeClubsSaysWhyAndStaysHome) {
    StartAtTheLevelOfFriends();
    Tap("HomeView.SocialButton");
    DismissTheLockedMessage("LOCK_LEVEL_6");
    EXPECT_TRUE(IsIn<HomeGameState>()) << DescribeScreen();
    EXPECT_FALSE(View("SocialTabView"));

    // The friends are open already, and their way in leads there.
    Get<GameStateMachine>()->EnterState<SocialGameState>(New<SocialGameState::FriendsContext>());
    WaitForView("FriendsView");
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

}  // namespace
}  // namespace Taviolo
