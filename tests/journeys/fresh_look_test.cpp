// A screen that stays shows what the same screen shows entered afresh on the same state (`FreshLook`): after
// the record is read again behind a lost answer, after its rows are bound again as a player switches tabs
// and scrolls, and after the window takes another shape and comes back.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "player/model/player_domain_controller.h"
#include "store/model/store_data.h"
#include "store/screen/store_tab_view.h"
#include "support/fresh_look.h"

namespace Taviolo {
namespace {

class FreshLooks : public FreshLook {};

TEST_F(FreshLooks, TheDaysActivitiesAfterTheEnergyGiftsLostAnswerLookAsEnteredAfresh) {
    AllowErrors();
    StartAtHome();
    OpenTheActivities(ActivitiesTab::Daily);
    LoseTheAnswer({.Call = "claim_energy_gift"}, [this] { Tap("DailyActivityView.ClaimButton"); });
    ExpectAsAfresh("the day's activities after the energy gift's lost answer",
                   FromHome([this] { OpenTheActivities(ActivitiesTab::Daily); }));
}

// The record read again behind a lost answer holds fewer activities than the tab lists, its list scrolled to
// its end: the rows that the shorter list leaves spare show nothing of what they held.
TEST_F(FreshLooks, TheDaysActivitiesReadAgainAsAShorterListLookAsEnteredAfresh) {
    AllowErrors();
    StartAtHome();
    OpenTheActivities(ActivitiesTab::Daily);
    ScrollEveryListToItsEnd();
    // Played elsewhere meanwhile: all but one of the day's activities are done and gone from the record.
    Server().Edit([](Sandbox::World& world) {
        google::protobuf::RepeatedPtrField<serverproto::PlayerActivity> kept;
        int daily = 0;
        for (const serverproto::PlayerActivity& activity : world.Player().activities()) {
            if (activity.type() != serverproto::DAILY_PLAYER_ACTIVITY || ++daily <= 1) {
                *kept.Add() = activity;
            }
        }
        world.Player().mutable_activities()->Swap(&kept);
    });
    LoseTheAnswer({.Call = "claim_energy_gift"}, [this] { Tap("DailyActivityView.ClaimButton"); });
    ExpectAsAfresh("the day's activities read again as a shorter list",
                   FromHome([this] { OpenTheActivities(ActivitiesTab::Daily); }));
}

TEST_F(FreshLooks, TheDaysActivitiesSwitchedAwayAndBackLookAsEnteredAfresh) {
    StartAtHome();
    OpenTheActivities(ActivitiesTab::Daily);
    Tap("PlayerActivityTabView.TabGroup/Tab[3]");
    WaitForView("AchievementsView");
    Tap("PlayerActivityTabView.TabGroup/Tab[1]");
    WaitForView("DailyActivityView");
    ExpectAsAfresh("the day's activities switched away and back",
                   FromHome([this] { OpenTheActivities(ActivitiesTab::Daily); }));
}

// A request taken brings the friends' own tab back, as entering the list shows it: the requests' tab, no
// longer open, shows its badge again, ready to count the next request.
TEST_F(FreshLooks, TheFriendsAfterARequestTakenLookAsEnteredAfresh) {
    SetLevel(8);
    StartAtHome();
    const std::vector<std::string> way{"HomeView.SocialButton", "SocialTabView.FriendsTab"};
    ASSERT_TRUE(ByTheWay(way)());
    WaitForView("FriendsView");
    Tap("FriendsView.InvitesToggle");
    Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._acceptFriendInviteButton");
    WaitForText("Sorrel is now your friend!");
    WaitUntilGone("AlertTextView");
    ExpectAsAfresh("the friends after a request taken", ByTheWay(way));
}

// The record read again behind a lost answer is the same player's: the friends' list read apart from it
// still stands, and the social tabs' badges go on counting the request that waits, as a new start counts it.
TEST_F(FreshLooks, TheChatsTabsAfterAnEmotesLostAnswerCountTheRequestThatWaits) {
    AllowErrors();
    SetLevel(8);
    StartAtHome();
    Tap("ChatPreviewView.ChatButton");
    WaitForView("ChatView");
    Settle();
    const std::string badge = "SocialTabView.FriendsTab/Badge";
    ASSERT_THAT(DescribeObject(Find(badge)->GetSceneObject()), testing::Not(testing::HasSubstr(" off;")));
    Tap("ChatView.KeyboardToggle");
    Settle();
    LoseTheAnswer({.Call = "send_message"}, [this] { Tap("ChatView.EmoteKeyboard/EmoteListItem[0]"); });
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetFriendRequestPendingSelfAcceptCount(), 1);
    EXPECT_THAT(DescribeObject(Find(badge)->GetSceneObject()), testing::Not(testing::HasSubstr(" off;")));
}

class FreshLookAfter;

/// A screen that stands while something stirs it, and how it is entered, first and afresh.
struct Stirred {
    std::string Name;
    /// The player and the start, before the screen is entered.
    void (FreshLookAfter::*Start)();
    /// The way from home to the screen.
    void (FreshLookAfter::*Open)();
    /// What stirs it with the screen open: a change whose answer is lost, tabs switched, lists scrolled.
    void (FreshLookAfter::*Stir)();
};

class FreshLookAfter : public FreshLooks, public testing::WithParamInterface<Stirred> {
public:
    static std::vector<Stirred> Cases() {
        return {
            {"TheShipmentsScrolledToTheEndAndBack", &FreshLookAfter::AsACollector,
             &FreshLookAfter::OpenTheShipmentsFromHome, &FreshLookAfter::ScrollEveryListToItsEndAndBack},
            {"HomeAtEveryShapeAndBack", &FreshLookAfter::AtHome, &FreshLookAfter::StayHome,
             &FreshLookAfter::TakeEveryShapeAndBack},
            // The bar's last tab, out of its sight at the start: the bar keeps it in view over each shape.
            {"TheStoresLastTabAtEveryShapeAndBack", &FreshLookAfter::AsACollector,
             &FreshLookAfter::OpenTheStoresLastTab, &FreshLookAfter::TakeEveryShapeAndBack},
            // Lists whose pools grow for the tallest shape: back at the first, the rows they grew stand
            // spare, faded out whole, or off the view, bound to entries of the list.
            {"TheDaysActivitiesAtEveryShapeAndBack", &FreshLookAfter::AtHome,
             &FreshLookAfter::OpenTheDaysActivities, &FreshLookAfter::TakeEveryShapeAndBack},
            {"TheAchievementsAtEveryShapeAndBack", &FreshLookAfter::AtHome,
             &FreshLookAfter::OpenTheAchievements, &FreshLookAfter::TakeEveryShapeAndBack},
            {"TheShipmentsAtEveryShapeAndBack", &FreshLookAfter::AsACollector,
             &FreshLookAfter::OpenTheShipmentsFromHome, &FreshLookAfter::TakeEveryShapeAndBack},
        };
    }

protected:
    void AsACollector() { StartAsCollector(); }
    void AtHome() { StartAtHome(); }
    void OpenTheShipmentsFromHome() { OpenTheShipments(); }
    void StayHome() {}
    void OpenTheDaysActivities() { OpenTheActivities(ActivitiesTab::Daily); }
    void OpenTheAchievements() { OpenTheActivities(ActivitiesTab::Achievements); }
    void OpenTheStoresLastTab() {
        OpenTheStore();
        const std::vector<Ref<StoreTabData>>& tabs = View<StoreTabView>()->Tabs();
        ASSERT_FALSE(tabs.empty());
        ChooseTheStoreTabOf(tabs.back()->Tab->id());
    }
};

TEST_P(FreshLookAfter, TheScreenLooksAsEnteredAfresh) {
    const Stirred& stirred = GetParam();
    (this->*stirred.Start)();
    (this->*stirred.Open)();
    Settle();
    (this->*stirred.Stir)();
    const auto open = [this, way = stirred.Open] { (this->*way)(); };
    ExpectAsAfresh(stirred.Name, FromHome(open));
}

INSTANTIATE_TEST_SUITE_P(Each, FreshLookAfter, testing::ValuesIn(FreshLookAfter::Cases()),
                         [](const testing::TestParamInfo<Stirred>& info) { return info.param.Name; });

// The check itself: a screen entered afresh on another tab differs, and each finding names its object.
TEST_F(FreshLooks, TellsEachObjectThatDiffersFromTheScreenEnteredAfresh) {
    StartAtHome();
    OpenTheActivities(ActivitiesTab::Daily);
    const std::vector<std::string> findings = LookAfresh(
        "the day's activities", FromHome([this] { OpenTheActivities(ActivitiesTab::Achievements); }));
    EXPECT_THAT(findings,
                testing::Contains(testing::HasSubstr(
                    "the day's activities: the screen shows DailyActivityView, and entered afresh")));
    EXPECT_THAT(findings, testing::Contains(testing::HasSubstr("PlayerActivityTabView/TabGroup/")));
}

}  // namespace
}  // namespace Taviolo
