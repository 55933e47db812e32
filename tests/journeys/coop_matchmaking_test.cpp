// The co-op event's squad screen, reached from home: the search for a partner and the invitation of a
// friend or the club, each waiting in the matchmaking popup, and how each ends: in the battle, on a dialog,
// or with a toast.

#include "battle/model/squad_select_actions.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/coop/coop_battle_game_state.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

/// Above the schedule's unlock.
constexpr int EVENTS_LEVEL = 9;
constexpr const char* POPUP = "MatchmakingPopupView";
constexpr const char* VERSUS = "RemoteBattleStateTransitionView";
constexpr const char* INVITE = "BattleInviteFriendPopupView";
/// The sample friends: the first answers every invitation, the second none.
constexpr const char* WILLING_FRIEND = "Quillfeather";
constexpr const char* BUSY_FRIEND = "Bramblewick";

class CoopMatchmaking : public BattleJourney {
protected:
    CoopMatchmaking() {
        SetLevel(EVENTS_LEVEL);
        // Heroes strong enough to win beside any partner.
        Server().Edit([](Sandbox::World& world) {
            for (const uint64_t unit : {1001, 1002, 1003}) {
                Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unit, 30));
            }
        });
    }

    /// From home through the schedule and the lantern group to the first tier's squad screen.
    void OpenCoopSquad() {
        StartAtHome();
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        TapGroup(Sandbox::LANTERN_GROUP_ID);
        WaitForList(AEventView::EventListType::Events);
        Tap("ScheduledEventView.EventList/EventListItem[0]._enterButton");
        WaitForList(AEventView::EventListType::EventTiers);
        const std::string firstTier =
            "ScheduledEventView.EventTierList/EventTierListItem[0]._enterBattleButton";
        View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
        Wait(0.3f);
        Tap(firstTier);
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Wait(1);
    }

    /// Drags the schedule until the group's row is in view, and enters it.
    void TapGroup(uint64_t groupId) {
        for (int drags = 0; drags < 6; ++drags) {
            for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
                const auto enter = row->GetTransform()->FindDescendant("_enterButtonSmall");
                if (row->IsVisible() && row->EventGroupId() == groupId && enter &&
                    enter->GetSceneObject()->IsActiveInHierarchy()) {
                    Tap(enter->GetSceneObject()->GetComponent<Button>());
                    return;
                }
            }
            Drag("ScheduledEventView.EventGroupList", {-600, 0});
            Wait(0.5f);
        }
        FAIL() << "the group's row never came into view";
    }

    void WaitForList(AEventView::EventListType list) {
        WaitUntil(
            [this, list] {
                return View<ScheduledEventView>() && View<ScheduledEventView>()->ShownList() == list;
            },
            "the list");
    }

    /// The invite popup over the squad screen, with the friends listed.
    void OpenInvitePopup() {
        Tap("SquadSelectView.InviteFriendButton");
        WaitForView(INVITE);
        Wait(0.5f);
    }

    /// The search answers with what the test gives, as the server does once it has stopped or matched.
    void AnswerSearchWith(Serverproto::CoopFindMatchResponse answer) {
        Server().Override<Serverproto::CoopFindMatchRequest, Serverproto::CoopFindMatchResponse>(
            "coop_find_match", [answer](Sandbox::World&, const auto&, auto& response) { response = answer; });
    }

    void WaitForCoopBattle() {
        WaitUntil([this] { return IsIn<CoopBattleGameState>() && !View(VERSUS); }, "the co-op battle");
    }
};

TEST_F(CoopMatchmaking, AFoundPartnerFightsBesideThePlayerToTheEnd) {
    OpenCoopSquad();
    Server().Inject("coop_find_match", Fault::Delay(TimeSpan::FromSeconds(1.5)));
    Tap("SquadSelectView.BattleButton");
    WaitForView(POPUP);
    EXPECT_EQ(Text("MatchmakingPopupView.Label"), Localize("COOP_FINDING_MATCH"));
    PhotographAtEveryShape("coop_finding_match");

    WaitForView(VERSUS);
    EXPECT_THAT(Texts(VERSUS), Contains("Wren"));
    WaitForCoopBattle();
    const auto asked = Server().LastRequest<Serverproto::CoopFindMatchRequest>("coop_find_match");
    EXPECT_EQ(asked.event_id().event_content_id(), Sandbox::TWIN_LANTERNS_ID);
    EXPECT_EQ(asked.event_id().tier_index(), 0u);
    EXPECT_FALSE(asked.has_campaign_identifier());
    EXPECT_FALSE(asked.units().empty());
    EXPECT_EQ(asked.squad_save().game_mode(), static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_EVENT));

    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("multiplayer_battle_result"));
    WaitForView("BattleVictoryView");
    Tap("BattleVictoryView.ContinueButton");
    WaitUntil([this] { return !IsIn<CoopBattleGameState>() && !IsIn<BattleResultsGameState>(); },
              "the way out");
}

TEST_F(CoopMatchmaking, AFailedSearchClosesThePopupOnADialogAndKeepsTheSquad) {
    OpenCoopSquad();
    Server().Inject("coop_find_match", Fault::Fail(Serverproto::Error));
    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("COOP_FAILED_TO_FIND_MATCH"));
    PhotographAtEveryShape("coop_search_failed");
    EXPECT_FALSE(View(POPUP));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

TEST_F(CoopMatchmaking, ACancelledSearchClosesThePopupWithAToast) {
    OpenCoopSquad();
    // The server stops the search that the player asked it to stop, and answers while the popup is up.
    Serverproto::CoopFindMatchResponse stopped;
    stopped.set_result(Serverproto::MATCHMAKER_RESULT_CANCELED);
    AnswerSearchWith(stopped);
    Server().Inject("coop_find_match", Fault::Delay(TimeSpan::FromSeconds(2)));
    Server().Inject("cancel_matchmaking", Fault::Delay(TimeSpan::FromSeconds(1)));
    Tap("SquadSelectView.BattleButton");
    WaitForView(POPUP);
    Server().ClearCalls();
    Tap("MatchmakingPopupView.CancelButton");
    PressBack();
    WaitForText(Localize("COOP_CANCELED_FIND_MATCH"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "cancel_matchmaking"), 1) << "one cancel for two asks";
    WaitUntilGone(POPUP);
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_FALSE(View("DialogView"));
}

TEST_F(CoopMatchmaking, AMatchWhoseSetUpDoesNotParseIsAFailedSearch) {
    OpenCoopSquad();
    Serverproto::CoopFindMatchResponse garbled;
    garbled.set_result(Serverproto::MATCHMAKER_RESULT_SUCCESS);
    garbled.set_bootstrap_bytes("\xff\xff\xff\xff");
    AnswerSearchWith(garbled);
    ExpectError("no valid serverproto.BattleLib_Bootstrap");
    ExpectError("Failed to parse coop battledata");
    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("COOP_FAILED_TO_FIND_MATCH"));
    EXPECT_FALSE(View(POPUP));
    EXPECT_FALSE(IsIn<CoopBattleGameState>());
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

TEST_F(CoopMatchmaking, AnInvitedFriendWhoAnswersFightsBesideThePlayer) {
    OpenCoopSquad();
    PhotographAtEveryShape("coop_squad");
    OpenInvitePopup();
    PhotographAtEveryShape("coop_invite_popup");
    Server().Inject("coop_invite_to_match", Fault::Delay(TimeSpan::FromSeconds(1.5)));
    Tap(std::string(INVITE) + ".InviteFriendButton");
    WaitForView(POPUP);
    EXPECT_EQ(Text("MatchmakingPopupView.Label"), Localize("COOP_WAITING_FOR_FRIEND"));
    PhotographAtEveryShape("coop_waiting_for_friend");
    WaitForView(VERSUS);
    EXPECT_THAT(Texts(VERSUS), Contains(WILLING_FRIEND));
    WaitForCoopBattle();
    const auto asked = Server().LastRequest<Serverproto::CoopInviteToMatchRequest>("coop_invite_to_match");
    EXPECT_FALSE(asked.friend_id().empty());
    EXPECT_EQ(asked.event_id().event_content_id(), Sandbox::TWIN_LANTERNS_ID);
    EXPECT_FALSE(asked.units().empty());
    EXPECT_THAT(Server().Calls(), Not(Contains("coop_find_match")));
}

TEST_F(CoopMatchmaking, AFriendWhoDeclinesEndsTheWaitOnADialog) {
    OpenCoopSquad();
    OpenInvitePopup();
    TapText(BUSY_FRIEND);
    Tap(std::string(INVITE) + ".InviteFriendButton");
    WaitForText(Localize("COOP_INVITE_DECLINED_MATCH"));
    PhotographAtEveryShape("coop_invite_declined");
    EXPECT_FALSE(View(POPUP));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

TEST_F(CoopMatchmaking, TheClubIsCalledWithNoFriendAndAClubmateAnswers) {
    Server().Edit([](Sandbox::World& world) {
        Serverproto::AutoJoinClubResponse joined;
        Sandbox::Answer(world, "autojoin_club", Serverproto::AutoJoinClubRequest(), joined);
    });
    OpenCoopSquad();
    OpenInvitePopup();
    Server().Inject("coop_invite_to_match", Fault::Delay(TimeSpan::FromSeconds(1.5)));
    Tap(std::string(INVITE) + ".InviteClubButton");
    WaitForView(POPUP);
    EXPECT_EQ(Text("MatchmakingPopupView.Label"), Localize("COOP_WAITING_FOR_CLUB"));
    WaitForCoopBattle();
    const auto asked = Server().LastRequest<Serverproto::CoopInviteToMatchRequest>("coop_invite_to_match");
    EXPECT_TRUE(asked.friend_id().empty());
}

TEST_F(CoopMatchmaking, OutsideAClubTheClubsCallFindsNobody) {
    OpenCoopSquad();
    OpenInvitePopup();
    // The popup offers the club only to a member; a call that reaches the server all the same finds nobody.
    EXPECT_FALSE(Cast<Button>(Find(std::string(INVITE) + ".InviteClubButton"))->Interactable());
    PressBack();
    WaitUntilGone(INVITE);
    Dispatch(DBattleSendInviteAction{DBattleSendInviteAction::Type::InviteFriend, ""});
    WaitForText(Localize("COOP_FAILED_TO_FIND_MATCH"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

}  // namespace
}  // namespace Taviolo
