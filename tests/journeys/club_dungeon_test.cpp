// The club dungeon from the club hub: its state, count-down and attempts, and what a failed request leaves
// on the screen.

#include "engine/ui/key.h"
#include "sandbox/core/fault.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;

class ClubDungeonJourney : public Journey {
protected:
    static constexpr int DUNGEON_LEVEL = 12;

    void StartInClubHub() {
        SetLevel(DUNGEON_LEVEL);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        TypeInto("ClubListView.SearchInput", "iron");
        User().PressKey(Key::Enter);
        Settle();
        Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
        TapText(Localize("CLUB_JOIN_BUTTON"));
        TapText(Localize("BUTTON_CONFIRM"));
        WaitForView("ClubHubView");
    }
};

TEST_F(ClubDungeonJourney, TheHubOpensTheDungeonWithItsStateAndAttempts) {
    StartInClubHub();
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    EXPECT_THAT(Server().Calls(), Contains("club_dungeon"));
    EXPECT_EQ(Server().LastRequest<serverproto::ClubDungeonRequest>("club_dungeon").dungeon_id(),
              "sunken-vaults");
    EXPECT_EQ(Text("ClubDungeonView.StateLabel"), Localize("CLUB_DUNGEON_EXPIRES_IN_LABEL"));
    EXPECT_TRUE(IsShowing("ClubDungeonView.StateEndTimerLabel"));
    EXPECT_TRUE(IsShowing("ClubDungeonView.AttemptContainer"));
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×3");
    EXPECT_FALSE(IsShowing("ClubDungeonView.BonusAttemptVideoButton"));
    EXPECT_FALSE(IsShowing("ClubDungeonView.NoAttemptsRemainingContainer"));
    EXPECT_FALSE(IsShowing("ClubDungeonView.EventDetailsContainer"));
    PhotographAtEveryShape("club_dungeon");

    PressBack();
    WaitForView("ClubHubView");
}

TEST_F(ClubDungeonJourney, AFailedStatusRequestReturnsHome) {
    StartInClubHub();
    Server().Inject("club_dungeon_status", Fault::Fail(Serverproto::Error));
    ExpectError("request dungeon status failed, code: 2001");
    ExpectError("Club Dungeon Initialize failed");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForHome();
}

}  // namespace
}  // namespace Taviolo
