// The club dungeon from the club hub: its state, count-down and attempts, and what a failed request leaves
// on the screen.

#include "engine/ui/key.h"
#include "engine/ui/selectable.h"
#include "pve/campaign/model/campaign_actions.h"
#include "sandbox/core/fault.h"
#include "social/club/dungeon/club_dungeon_actions.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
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

    void OpenDungeon() {
        StartInClubHub();
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
    }

    /// Until the maps show their nodes, a node is chosen the way its button will choose it.
    void SelectNode(uint64_t id) {
        Dispatch(DClubDungeonNodeAction{DClubDungeonNodeAction::Type::Select, id});
        Settle();
    }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
    bool IsInteractable(std::string_view path) { return Cast<Selectable>(Find(path))->IsInteractable(); }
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

// The sample player stands on the third floor (id 2) with three attempts.
TEST_F(ClubDungeonJourney, OnlyTheFloorThePlayerStandsOnCanBeFought) {
    OpenDungeon();
    SelectNode(2);
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_TRUE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton"));
    PhotographAtEveryShape("club_dungeon_node");

    SelectNode(7);
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_FALSE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton"));
    Dispatch(DCampaignNodeDetailsViewAction{DCampaignNodeDetailsViewAction::Type::SelectHeroesClicked});
    WaitForText(Localize("CLUB_DUNGEON_NODE_LOCKED"));

    SelectNode(0);
    WaitForText(Localize("CLUB_DUNGEON_NODE_COMPLETED_ALERT"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView"));
    EXPECT_TRUE(IsIn<ClubDungeonGameState>());
}

TEST_F(ClubDungeonJourney, TheScreenReloadsOnceWhenTheAttemptsComeBack) {
    OpenDungeon();
    const size_t before = Calls("club_dungeon_status");
    Skip(TimeSpan::FromHours(24));
    WaitForText(Localize("CLUB_DUNGEON_STATE_CHANING"));
    Settle();
    EXPECT_EQ(Calls("club_dungeon_status"), before);
    TapText(Localize("DIALOG_OK"));
    WaitForView("ClubDungeonView");
    Settle();
    EXPECT_EQ(Calls("club_dungeon_status"), before + 1);
    EXPECT_FALSE(Shows(Localize("CLUB_DUNGEON_STATE_CHANING")));
    EXPECT_EQ(Text("ClubDungeonView.AttemptsCountLabel"), "×3");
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
