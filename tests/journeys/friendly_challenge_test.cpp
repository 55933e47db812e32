// Friendly challenges: from home to the friends to challenge, the lobby over the squad screen, the battle on
// the battle server and its results; and the ways a challenge goes wrong.

#include <atomic>
#include <functional>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "battle/squad/squad_select_slots.h"
#include "battle/squad/squad_select_view.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/badges/badge.h"
#include "framework/controls/cost_button.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/social/friendly_challenges.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/friendly/social_pvp_lobby_view.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "support/battle_journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using Sandbox::Fault;
using Sandbox::World;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr const char* ONLINE_ROW = "FriendsView.FriendsScrollRect/FriendListItem[0]";
constexpr const char* AWAY_ROW = "FriendsView.FriendsScrollRect/FriendListItem[1]";
constexpr const char* DROP_DOWN = "SocialPvpBattleInviteMessageView";
/// What the sandbox asks for a bolster, in gems.
constexpr int64_t BOLSTER_GEMS = 20;

class FriendlyChallenges : public BattleJourney {
protected:
    void SetUp() override {
        SetLevel(8);
        StartAtHome();
    }

    /// Home's Battle button, the friendly mode, its friends; until the online friend's row shows `rowButton`.
    void OpenChallenges(bool photographs = false, const std::string& rowButton = "._challengeFriendButton") {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.SocialPvpButton");
        WaitForView("SocialPvpModeView");
        if (photographs) {
            PhotographAtEveryShape("friendly_mode");
        }
        Tap("SocialPvpModeView.EnterSocialPvp");
        WaitForView("FriendsView");
        WaitUntil([&] { return IsShowing(std::string(ONLINE_ROW) + rowButton); }, "the challenge buttons");
    }

    std::string Friend(int index) {
        std::string name;
        Server().Edit([&](World& world) {
            name =
                world.Record<Serverproto::FriendsListResponse>("friends").friends(index).profile().username();
        });
        return name;
    }

    Ref<SocialPvpLobbyView> Lobby() const { return View<SocialPvpLobbyView>(); }

    /// The friend who is online challenges the player, and their invite drops down from the top.
    std::string ChallengedByAFriend() {
        std::string challengeId;
        Server().Edit([&](World& world) { challengeId = Sandbox::FriendChallengesThePlayer(world, 0); });
        WaitUntil([this] { return IsShowing(std::string(DROP_DOWN) + ".MessageObjectRoot"); }, "the invite");
        Wait(0.4f);
        return challengeId;
    }

    /// Challenges the friend who is online, and waits until they have taken it up.
    void ChallengeAndWaitForTheAnswer() {
        OpenChallenges();
        Tap(std::string(ONLINE_ROW) + "._challengeFriendButton");
        WaitForView("SocialPvpLobbyView");
        WaitUntil([this] { return IsShowing("SocialPvpLobbyView.BolsterButton"); }, "the friend's answer");
    }
};

TEST_F(FriendlyChallenges, AFriendTakesUpTheChallengeAndTheBattleEndsOnBothPlayers) {
    OpenChallenges(true);
    PhotographAtEveryShape("friendly_challenges_list");
    EXPECT_THAT(Server().Calls(), Contains("social_pvp_challenges"));
    const auto analytics = Watch<DSocialPvpBattleKelvoSdkLogs, DKelvoSdkLogEventAction>();

    Tap(std::string(ONLINE_ROW) + "._challengeFriendButton");
    WaitForView("SocialPvpLobbyView");
    WaitForView("SquadSelectView");
    EXPECT_EQ(Text("SocialPvpLobbyView.Username"), Friend(0));
    EXPECT_EQ(Lobby()->State(), SocialPvpLobbyView::InvitationState::InvitationSent);
    EXPECT_FALSE(IsShowing("SocialPvpLobbyView.BolsterButton")) << "only once the friend has accepted";
    Screenshot("friendly_lobby_waiting");

    // The sandbox's friend answers after a few seconds, and shows their squad.
    WaitUntil([this] { return Lobby()->State() == SocialPvpLobbyView::InvitationState::InvitationAccepted; },
              "the friend's answer");
    WaitUntil([this] { return IsShowing("SocialPvpLobbyView.BolsterButton"); }, "the bolster");
    Wait(1);
    PhotographAtEveryShape("friendly_lobby_accepted");
    EXPECT_THAT(Server().Calls(), Contains("social_pvp_squad_update"));
    const auto logs = analytics->All<DSocialPvpBattleKelvoSdkLogs>();
    ASSERT_GE(logs.size(), 2u);
    EXPECT_EQ(logs[0].St2, "BATTLE_INVITE_SENT");
    EXPECT_EQ(logs[1].St2, "BATTLE_INVITE_ACCEPTED");
    ASSERT_TRUE(logs[1].Val.has_value()) << "how long the invite had left";

    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
    EXPECT_EQ(Server().LastRequest<Serverproto::SocialPvpMatchRequest>("social_pvp_match").challenge_id(),
              logs[0].Name);
    FightToTheEnd();
    WaitForView("SocialPvpBattleResultsView");
    EXPECT_THAT(Server().Calls(), Contains("multiplayer_battle_result"));
    ExpectUnaskedAdEndsChangeNothing("the friendly results");
    EXPECT_EQ(Text("SocialPvpBattleResultsView.PlayerInfoList[1].UserName"), Friend(0));
    const bool won = IsShowing("SocialPvpBattleResultsView.PlayerInfoList[0].WinnerShield");
    EXPECT_NE(won, IsShowing("SocialPvpBattleResultsView.PlayerInfoList[1].WinnerShield"));
    Wait(1);
    PhotographAtEveryShape("friendly_results");
    // The day's chest of the result stands clear of both players' cards, at every shape.
    const std::string result = won ? "SocialPvpBattleResultsVictoryView" : "SocialPvpBattleResultsDefeatView";
    AtEveryShape([&](const std::string& shape) {
        Settle();
        const Rect chest = OnScreen(result + ".DailyPvpRewardWidget");
        for (const char* card : {"SocialPvpBattleResultsView.PlayerInfoList[0].Avatar",
                                 "SocialPvpBattleResultsView.PlayerInfoList[1].Avatar"}) {
            // The avatar's box, in the card's column, in the card.
            const Ref<Transform> panel = Find(card)->GetTransform()->Parent()->Parent()->Parent();
            EXPECT_FALSE(chest.Overlaps(Cast<RectTransform>(panel)->ScreenBounds())) << shape << ": " << card;
        }
    });

    Tap(won ? "SocialPvpBattleResultsVictoryView.ContinueButton"
            : "SocialPvpBattleResultsDefeatView.ContinueButton");
    WaitForView("FriendsView");
    EXPECT_TRUE(IsIn<SocialGameState>());
}

// What the lobby lays over the squad screen stands clear of the player's squad and of itself at every shape:
// the friend's alert above the units' heads, so that none seems to stand in front of it as it fades; the
// bolster and its glow beside the count-down; the friend's squad beside the fifth unit.
TEST_F(FriendlyChallenges, TheLobbyLeavesThePlayersSquadInSight) {
    ChallengeAndWaitForTheAnswer();
    const auto heads = [this] {
        std::vector<Rect> models;
        for (const Ref<SquadSelectUnitSlot>& slot : View<SquadSelectView>()->UnitSlots()) {
            models.push_back(ModelsOnScreen(slot->WorlSlotMarker()));
        }
        return models;
    };
    const auto countDownClearOfTheBolster = [this](const std::string& shape) {
        const Rect countDown = OnScreen(Find("SocialPvpLobbyView.TimerLabel")->GetTransform()->Parent());
        EXPECT_FALSE(countDown.Overlaps(OnScreen("SocialPvpLobbyView.BolsterButton"))) << shape;
        EXPECT_FALSE(countDown.Overlaps(OnScreen("SocialPvpLobbyView.BolsterVfx"))) << shape;
    };
    ASSERT_TRUE(IsShowing("AlertTextView.AlertRootRect"));
    const std::string notice = Text("AlertTextView.AlertLabelDefault");
    AtEveryShape([&](const std::string& shape) {
        Wait(0.15f);
        ASSERT_TRUE(IsShowing("AlertTextView.AlertRootRect")) << shape;
        Screenshot("friendly_lobby_alert_" + shape);
        const Rect alert = OnScreen("AlertTextView.AlertRootRect");
        const std::vector<Rect> models = heads();
        for (size_t slot = 0; slot < models.size(); ++slot) {
            EXPECT_FALSE(alert.Overlaps(models[slot])) << shape << ": the alert over unit " << slot;
        }
        countDownClearOfTheBolster(shape);
    });

    WaitUntil([this] { return IsShowing("SquadSelectView.OpponentContainer"); }, "the friend's squad");
    Wait(1);
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        const Rect opponent = OnScreen("SquadSelectView.OpponentContainer");
        const std::vector<Rect> models = heads();
        ASSERT_EQ(models.size(), 5u);
        EXPECT_FALSE(models.back().IsEmpty()) << shape;
        for (size_t slot = 0; slot < models.size(); ++slot) {
            EXPECT_FALSE(opponent.Overlaps(models[slot]))
                << shape << ": the friend's squad over unit " << slot;
        }
        countDownClearOfTheBolster(shape);
    });

    // Told anew at each shape, the notice finds its place there: clear of the squad's units and of the
    // screen's buttons, as between the units' feet and the bar below them at 20:9, where its template's place
    // lies over the Make Leader buttons.
    WaitUntilGone("AlertTextView");
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        Dispatch(DAlertTextAction{notice, DAlertTextViewConfig::Negative});
        WaitUntil([this] { return IsShowing("AlertTextView.AlertRootRect"); }, "the notice");
        Wait(0.15f);
        Screenshot("friendly_lobby_notice_" + shape);
        const Rect alert = OnScreen("AlertTextView.AlertRootRect");
        const std::vector<Rect> models = heads();
        for (size_t slot = 0; slot < models.size(); ++slot) {
            EXPECT_FALSE(alert.Overlaps(models[slot])) << shape << ": the notice over unit " << slot;
        }
        for (const char* screen : {"SquadSelectView", "SocialPvpLobbyView"}) {
            for (const Ref<Selectable>& button :
                 View(screen)->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                // The slots' tap areas over the units show nothing of their own.
                const Ref<Graphic> face = button->TargetGraphic();
                if (button->IsInteractable() && face && face->GetColor().a > 0.05f) {
                    EXPECT_FALSE(alert.Overlaps(OnScreen(button)))
                        << shape << ": the notice over " << button->GetSceneObject()->Name();
                }
            }
        }
        WaitUntilGone("AlertTextView");
    });
}

TEST_F(FriendlyChallenges, AFriendWhoIsAwayCannotBeChallengedAndTheirOldChallengeCanBeDeclined) {
    OpenChallenges();
    // The friend who is away challenged the player before leaving: the row answers it.
    EXPECT_TRUE(IsShowing(std::string(AWAY_ROW) + "._challengeAcceptButton"));
    Tap(std::string(AWAY_ROW) + "._challengeRejectButton");
    WaitUntil([this] { return IsShowing(std::string(AWAY_ROW) + "._challengeFriendButton"); },
              "the row anew");
    EXPECT_EQ(
        Server().LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite").action(),
        Serverproto::CHALLENGE_REJECTED);
    EXPECT_FALSE(View("LoadingScrimView"));
    // The friend is away: the greyed challenge says why, and asks nothing of the server.
    Server().ClearCalls();
    Tap(std::string(AWAY_ROW) + "._challengeFriendButton");
    WaitForText(Localize("SOCIAL_PVP_UNAVAILABLE_FOR_BATTLE"));
    EXPECT_THAT(Server().Calls(), Not(Contains("modify_social_pvp_invite")));

    // A refused challenge explains itself, and the list is fetched again.
    Server().Inject("modify_social_pvp_invite", Fault::Fail(Serverproto::OpponentNotAvailableError));
    Server().ClearCalls();
    Tap(std::string(ONLINE_ROW) + "._challengeFriendButton");
    WaitForView("SystemDialogView");
    EXPECT_THAT(Texts("SystemDialogView"),
                Contains(HasSubstr(Localize("RPC_ERROR_OPPONENT_PLAYER_NOT_AVAILABLE_FOR_SOCIAL_PVP"))));
    PhotographAtEveryShape("friendly_challenge_refused");
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([this] { return Server().Calls().back() == "social_pvp_challenges"; }, "the list again");
    Settle();
    EXPECT_TRUE(IsIn<SocialGameState>());
    EXPECT_TRUE(IsShowing(std::string(ONLINE_ROW) + "._challengeFriendButton"));
}

// The steps of a challenge from the friends' list, each taken by the server with its answer lost: the record
// and the list are read again, and the row offers what follows from the server's word, with no dialog. A
// challenge sent waits to be resumed or withdrawn; an old challenge declined leaves the friend to challenge.
TEST_F(FriendlyChallenges, AChallengeStepWhoseAnswerIsLostShowsTheRowAsTheServerHasIt) {
    struct Case {
        const char* Name;
        const char* Row;
        const char* Tapped;
        Serverproto::SocialPvpInviteActions Action;
        std::vector<const char*> Shown;
        const char* Gone;
    };
    for (const Case& step : {Case{"a challenge sent",
                                  ONLINE_ROW,
                                  "._challengeFriendButton",
                                  Serverproto::CHALLENGE_INVITE,
                                  {"._challengeResumeButton", "._challengeCancelButton"},
                                  "._challengeFriendButton"},
                             Case{"an old challenge declined",
                                  AWAY_ROW,
                                  "._challengeRejectButton",
                                  Serverproto::CHALLENGE_REJECTED,
                                  {"._challengeFriendButton"},
                                  "._challengeAcceptButton"}}) {
        SCOPED_TRACE(step.Name);
        const std::string row = step.Row;
        OpenChallenges(false, "");
        WaitUntil([&] { return IsShowing(row + step.Tapped); }, "the step to offer");
        LoseTheAnswer({.Call = "modify_social_pvp_invite", .Reads = {"player", "social_pvp_challenges"}},
                      [&] { Tap(row + step.Tapped); });
        EXPECT_EQ(Server()
                      .LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite")
                      .action(),
                  step.Action);
        EXPECT_FALSE(View("SystemDialogView"));
        EXPECT_TRUE(IsIn<SocialGameState>());
        for (const char* button : step.Shown) {
            EXPECT_TRUE(IsShowing(row + button)) << button;
        }
        EXPECT_FALSE(IsShowing(row + step.Gone));
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

// A step that leads on to a challenge's lobby, taken from outside the friends' list with its answer lost: the
// record and the challenges are read again, and the challenge that the server took is resumed into its lobby,
// with no dialog and the step not sent again; the battle starts once its count-down has run out.
TEST_F(FriendlyChallenges, AStepFromOutsideTheListWhoseAnswerIsLostResumesTheChallengeTheServerTook) {
    constexpr const char* POST = "ChatView.FeedScrollRect/ChatMessageListItem[0]";
    struct Case {
        const char* Name;
        Serverproto::SocialPvpInviteActions Action;
        /// Reaches the step's button.
        std::function<void()> Reach;
        const char* Button;
    };
    const std::vector<Case> cases{
        {"the drop-down's accept", Serverproto::CHALLENGE_ACCEPTED, [&] { ChallengedByAFriend(); },
         "SocialPvpBattleInviteMessageView.AcceptChallenge"},
        {"chat's answer to an open challenge", Serverproto::CHALLENGE_INVITE,
         [&] {
             Tap("ChatPreviewView.ChatButton");
             WaitForView("ChatView");
             Server().Edit([](World& world) { Sandbox::FriendPostsAnOpenChallenge(world, 0); });
             WaitUntil([&] { return Text(std::string(POST) + "._senderLabel") == Friend(0); }, "the post");
         },
         "ChatView.FeedScrollRect/ChatMessageListItem[0]._bubbleButton"},
        {"the results' challenge again", Serverproto::CHALLENGE_INVITE,
         [&] {
             ChallengeAndWaitForTheAnswer();
             Skip(TimeSpan::FromSeconds(50));
             WaitForState<SocialPvpBattleGameState>();
             FightToTheEnd();
             WaitForView("SocialPvpBattleResultsView");
         },
         "SocialPvpBattleResultsView.ChallengeAgain"},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.Name);
        step.Reach();
        const size_t sent = CallsOf("modify_social_pvp_invite");
        const size_t players = CallsOf("player");
        const size_t lists = CallsOf("social_pvp_challenges");
        const size_t lost = Server().LostChanges();
        Server().LoseNextChangeOf("modify_social_pvp_invite");
        Tap(step.Button);
        WaitUntil([&] { return CallsOf("modify_social_pvp_invite") > sent; }, "the step");
        const auto taken =
            Server().LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite");
        EXPECT_EQ(taken.action(), step.Action);
        // The client gives up on the answer, reads again, and resumes what the server took.
        Wait(61.0f);
        EXPECT_EQ(Server().LostChanges(), lost + 1);
        EXPECT_GT(CallsOf("player"), players);
        EXPECT_GT(CallsOf("social_pvp_challenges"), lists);
        ASSERT_EQ(CallsOf("modify_social_pvp_invite"), sent + 2) << "the step is not sent again";
        const auto resumed =
            Server().LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite");
        EXPECT_EQ(resumed.action(), Serverproto::CHALLENGE_RESUME);
        if (step.Action == Serverproto::CHALLENGE_ACCEPTED) {
            EXPECT_EQ(resumed.challenge_id(), taken.challenge_id());
        }
        EXPECT_FALSE(View("SystemDialogView"));
        WaitForState<SocialPvpBattleGameState>();
        EXPECT_EQ(Server().LastRequest<Serverproto::SocialPvpMatchRequest>("social_pvp_match").challenge_id(),
                  resumed.challenge_id());
        // The battle played out, and back home for the next step.
        FightToTheEnd();
        WaitForView("SocialPvpBattleResultsView");
        Tap(IsShowing("SocialPvpBattleResultsVictoryView.ContinueButton")
                ? "SocialPvpBattleResultsVictoryView.ContinueButton"
                : "SocialPvpBattleResultsDefeatView.ContinueButton");
        WaitForView("FriendsView");
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

// The challenges a friend sent while the player was away count as seen only once the challenge list has
// shown them: the plain friends list shows the same rows without them.
TEST_F(FriendlyChallenges, OnlyTheChallengeListMarksTheMissedChallengesAsSeen) {
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    WaitUntil([&] { return IsShowing(AWAY_ROW); }, "the friend who is away");
    Tap("HudView.BackButton");
    WaitUntilGone("FriendsView");
    EXPECT_THAT(Server().Calls(), Not(Contains("reset_missed_social_pvp_invites")));

    WaitForHome();
    OpenChallenges();
    WaitUntil([&] { return IsShowing(AWAY_ROW); }, "the friend who is away");
    Tap("HudView.BackButton");
    WaitUntilGone("FriendsView");
    EXPECT_THAT(Server().Calls(), Contains("reset_missed_social_pvp_invites"));
    const auto& reset = Server().LastRequest<Serverproto::ResetMissedSocialPvpInvitesRequest>(
        "reset_missed_social_pvp_invites");
    ASSERT_EQ(reset.player_ids_size(), 1);
    std::string awayId;
    Server().Edit([&](World& world) {
        for (const auto& entry : world.Record<Serverproto::FriendsListResponse>("friends").friends()) {
            if (awayId.empty() && entry.status() == Serverproto::FRIEND_STATUS_FRIEND &&
                entry.profile().availabilitystatus() != Serverproto::PLAYER_AVAILABLE) {
                awayId = entry.profile().id();
            }
        }
    });
    EXPECT_EQ(reset.player_ids(0), awayId);
}

TEST_F(FriendlyChallenges, AnInviteThatRunsOutGoesBackToTheChallenges) {
    Server().Override<Serverproto::ModifySocialPvpInviteRequest, Serverproto::ModifySocialPvpInviteResponse>(
        "modify_social_pvp_invite", [](World& world, const auto&, auto& response) {
            response.set_challenge_id("challenge-short");
            response.set_invite_expiration_timestamp(static_cast<int64_t>(world.Now()) + 3);
        });
    OpenChallenges();
    const auto analytics = Watch<DSocialPvpBattleKelvoSdkLogs>();
    Tap(std::string(ONLINE_ROW) + "._challengeFriendButton");
    WaitForView("SocialPvpLobbyView");
    WaitForView("SystemDialogView");
    EXPECT_TRUE(Shows(Localize("RPC_ERROR_SOCIAL_PVP_INVITE_EXPIRED")));
    const auto logs = analytics->All<DSocialPvpBattleKelvoSdkLogs>();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().St2, "BATTLE_INVITE_EXPIRED");
    EXPECT_EQ(logs.back().Name, "challenge-short");
    Tap("SystemDialogView.ButtonOne");
    WaitForView("FriendsView");
    EXPECT_TRUE(IsIn<SocialGameState>());
    EXPECT_FALSE(View("SocialPvpLobbyView"));
}

// The friend's refusal told twice by the network says so once, and its answer leads to the challenges.
TEST_F(FriendlyChallenges, ARefusalToldTwiceAsksOnce) {
    OpenChallenges();
    Tap(std::string(ONLINE_ROW) + "._challengeFriendButton");
    WaitForView("SocialPvpLobbyView");
    WaitForView("SquadSelectView");
    Serverproto::SocialPvpInviteStatusDynamicMessage refused;
    refused.set_challenge_id(Lobby()->ChallengeId());
    refused.set_status(Serverproto::CHALLENGE_REJECTED);
    Server().Push(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, refused);
    Server().Push(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, refused);
    WaitForView("DialogView");
    Settle();
    const auto dialogs = std::ranges::count_if(Get<ViewController>()->Views(), [](const Ref<AView>& view) {
        return view && view->IsShowing() && view->TypeName() == "DialogView";
    });
    EXPECT_EQ(dialogs, 1);
    Tap("DialogView.ButtonOne");
    WaitForView("FriendsView");
    Settle();
    EXPECT_TRUE(IsIn<SocialGameState>());
    EXPECT_FALSE(View("DialogView"));
}

TEST_F(FriendlyChallenges, ABolsterAskedAsTheCountDownRunsOutKeepsTheBattleFromStarting) {
    ChallengeAndWaitForTheAnswer();
    // The bolster's question stands while the count-down runs out: nothing starts then, nor later.
    Tap("SocialPvpLobbyView.BolsterButton");
    WaitForView("SystemDialogView");
    EXPECT_TRUE(Shows(Localize("CM_TUTORIAL_SOCIAL_PVP_STEP02_BODY")));
    EXPECT_FALSE(View<SquadSelectView>()->Fields().BattleButton->Interactable())
        << "no battle while bolstering";
    Skip(TimeSpan::FromSeconds(50));
    EXPECT_THAT(Server().Calls(), Not(Contains("social_pvp_match")));
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([this] { return Server().Calls().back() == "social_pvp_squad_update"; }, "the bolstered squad");
    EXPECT_THAT(Server().Calls(), Contains("maxed_units_and_spells"));
    EXPECT_TRUE(Server()
                    .LastRequest<Serverproto::SocialPvpSquadUpdateRequest>("social_pvp_squad_update")
                    .isbolsterapplied());
    Wait(2);
    EXPECT_THAT(Server().Calls(), Not(Contains("social_pvp_match")));
    EXPECT_TRUE(View<SquadSelectView>()->Fields().BattleButton->Interactable());
    // Paid, the bolster is greyed: a tap says so, and asks for nothing again.
    EXPECT_FALSE(View<SocialPvpLobbyView>()->Fields().BolsterButton->IsInteractable());
    Tap("SocialPvpLobbyView.BolsterButton");
    EXPECT_TRUE(Shows(Localize("SOCIAL_PVP_BOLSTER_APPLIED")));
    EXPECT_FALSE(View("SystemDialogView"));
}

// A bolster is paid for as its battle starts, and the battle is fought with the squad that the lobby showed
// lifted.
TEST_F(FriendlyChallenges, ABolsteredBattleIsPaidForAndFoughtWithTheLiftedSquad) {
    ChallengeAndWaitForTheAnswer();
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    std::set<uint64_t> lifted;
    Server().Edit([&lifted](World& world) {
        Serverproto::GetMaxedUnitsAndSpellsResponse maxed;
        Sandbox::Answer(world, "maxed_units_and_spells", Serverproto::GetMaxedUnitsAndSpellsRequest(), maxed);
        for (const Serverproto::Unit& unit : maxed.unit_inventory()) {
            lifted.insert(unit.level());
        }
    });
    ASSERT_EQ(lifted.size(), 1u) << "every unit is lifted to one level";
    Tap("SocialPvpLobbyView.BolsterButton");
    WaitForView("SystemDialogView");
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([this] { return Server().Calls().back() == "social_pvp_squad_update"; }, "the bolstered squad");
    Wait(1);
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
    ASSERT_TRUE(
        Server().LastRequest<Serverproto::SocialPvpMatchRequest>("social_pvp_match").isbolsterapplied());
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems - BOLSTER_GEMS);
    FightToTheEnd();
    WaitForView("SocialPvpBattleResultsView");
    const std::string battleId =
        Server()
            .LastRequest<Serverproto::MultiplayerBattleResultRequest>("multiplayer_battle_result")
            .battle_id();
    Server().Edit([&](World& world) {
        for (const auto& player : Sandbox::HostedSetup(world, battleId).players()) {
            if (player.player_id() != Sandbox::OWN_PLAYER_ID) {
                continue;
            }
            for (const auto& squad : player.squads()) {
                for (const auto& unit : squad.units()) {
                    EXPECT_EQ(unit.level(), *lifted.begin()) << "unit " << unit.definition_id();
                }
            }
        }
    });
}

TEST_F(FriendlyChallenges, WhenTheCountDownRunsOutTheBattleStartsAndChallengeAgainSendsANewOne) {
    ChallengeAndWaitForTheAnswer();
    Skip(TimeSpan::FromSeconds(50));
    WaitForState<SocialPvpBattleGameState>();
    EXPECT_EQ(Server().LastRequest<Serverproto::SocialPvpMatchRequest>("social_pvp_match").isbolsterapplied(),
              false);
    FightToTheEnd();
    WaitForView("SocialPvpBattleResultsView");
    Server().ClearCalls();
    Tap("SocialPvpBattleResultsView.ChallengeAgain");
    WaitForView("SocialPvpLobbyView");
    const auto again =
        Server().LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite");
    EXPECT_EQ(again.action(), Serverproto::CHALLENGE_INVITE);
    EXPECT_FALSE(again.opponent_id().empty());
    EXPECT_EQ(Text("SocialPvpLobbyView.Username"), Friend(0));
}

// The player's card on the results is framed as their profile is, as the opponent's is by theirs.
TEST_F(FriendlyChallenges, TheResultsShowThePlayerInTheFrameTheyWear) {
    // A frame that every new player holds.
    constexpr uint64_t COPPER_FRAME = 21301;
    Server().Edit([](World& world) { world.Player().set_profile_frame_id(COPPER_FRAME); });
    Restart();
    ChallengeAndWaitForTheAnswer();
    Skip(TimeSpan::FromSeconds(50));
    WaitForState<SocialPvpBattleGameState>();
    FightToTheEnd();
    WaitForView("SocialPvpBattleResultsView");
    Settle();
    const auto isFramed = [this](const char* card) {
        return Find(Format("SocialPvpBattleResultsView.PlayerInfoList[{0}].Avatar._frame", card))
            ->GetComponent<RawImage>()
            ->IsEnabled();
    };
    EXPECT_TRUE(isFramed("0"));
    EXPECT_FALSE(isFramed("1")) << "the sandbox's friend wears none";
}

// The player holds more than one challenge: the away friend's old one stands beside the new invite. Pushes
// about any other challenge leave the lobby and the squad screen as they were; only the invite's own
// answer starts the count-down.
// A network may deliver the friend's acceptance twice: the lobby tells of it, logs it and sends the squad
// once.
TEST_F(FriendlyChallenges, AnAcceptanceToldTwiceIsTakenOnce) {
    OpenChallenges();
    Tap(std::string(ONLINE_ROW) + "._challengeFriendButton");
    WaitForView("SocialPvpLobbyView");
    WaitForView("SquadSelectView");
    const auto analytics = Watch<DSocialPvpBattleKelvoSdkLogs, DAlertTextAction>();
    WaitUntil([this] { return Lobby()->State() == SocialPvpLobbyView::InvitationState::InvitationAccepted; },
              "the friend's answer");
    Settle();
    std::vector<Sandbox::DynamicMessage> accepted;
    for (const Sandbox::DynamicMessage& push : Server().SentPushes()) {
        Serverproto::SocialPvpInviteStatusDynamicMessage status;
        if (push.type() == Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE &&
            status.ParseFromString(push.payload()) && status.status() == Serverproto::CHALLENGE_ACCEPTED) {
            accepted = {push};
        }
    }
    ASSERT_FALSE(accepted.empty());
    const size_t squadsSent = CallsOf("social_pvp_squad_update");
    Server().PushAgain(accepted);
    Wait(1);
    EXPECT_EQ(CallsOf("social_pvp_squad_update"), squadsSent);
    const auto logs = analytics->All<DSocialPvpBattleKelvoSdkLogs>();
    EXPECT_EQ(
        std::ranges::count_if(logs, [](const auto& log) { return log.St2 == "BATTLE_INVITE_ACCEPTED"; }), 1);
    EXPECT_EQ(analytics->All<DAlertTextAction>().size(), 1u);
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
}

// The acceptance told again once the player has paid for a bolster offers the bolster no second time: its
// button stays off and its glow out.
TEST_F(FriendlyChallenges, AnAcceptanceToldAgainAfterTheBolsterLeavesItPaid) {
    ChallengeAndWaitForTheAnswer();
    std::vector<Sandbox::DynamicMessage> accepted;
    for (const Sandbox::DynamicMessage& push : Server().SentPushes()) {
        Serverproto::SocialPvpInviteStatusDynamicMessage status;
        if (push.type() == Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE &&
            status.ParseFromString(push.payload()) && status.status() == Serverproto::CHALLENGE_ACCEPTED) {
            accepted = {push};
        }
    }
    ASSERT_FALSE(accepted.empty());
    Tap("SocialPvpLobbyView.BolsterButton");
    WaitForView("SystemDialogView");
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([this] { return Server().Calls().back() == "social_pvp_squad_update"; }, "the bolstered squad");
    Settle();
    ASSERT_FALSE(Lobby()->Fields().BolsterButton->Interactable());
    const size_t squadsSent = CallsOf("social_pvp_squad_update");
    Server().PushAgain(accepted);
    Wait(1);
    EXPECT_FALSE(Lobby()->Fields().BolsterButton->Interactable()) << "the bolster is paid for";
    EXPECT_FALSE(Lobby()->Fields().BolsterVfx->IsActiveSelf()) << "no glow on a bolster that is paid for";
    EXPECT_EQ(CallsOf("social_pvp_squad_update"), squadsSent);
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
    EXPECT_TRUE(
        Server().LastRequest<Serverproto::SocialPvpMatchRequest>("social_pvp_match").isbolsterapplied());
}

// The friend takes up the challenge before its reply comes, and a push about another challenge comes after
// their acceptance, as a network that reorders its messages tells them: the lobby opens counting down to the
// battle all the same.
TEST_F(FriendlyChallenges, AnAcceptanceThatComesBeforeTheReplyCountsWhateverComesAfterIt) {
    std::string awayChallenge;
    Server().Edit([&](World& world) {
        awayChallenge = world.Record<Serverproto::FriendsListResponse>("friends")
                            .friends(1)
                            .socialpvpstats()
                            .activeinvitereceived();
    });
    ASSERT_FALSE(awayChallenge.empty());
    OpenChallenges();
    // Longer than the friend takes to answer.
    Server().Inject("modify_social_pvp_invite", Fault::Delay(TimeSpan::FromSeconds(7)));
    const size_t pushedBefore = Server().SentPushes().size();
    // Without waiting for the reply, as a gesture does.
    User().Tap(Find(std::string(ONLINE_ROW) + "._challengeFriendButton"));
    WaitUntil(
        [&] {
            const std::vector<Sandbox::DynamicMessage> pushes = Server().SentPushes();
            for (size_t index = pushedBefore; index < pushes.size(); ++index) {
                Serverproto::SocialPvpInviteStatusDynamicMessage status;
                if (pushes[index].type() == Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE &&
                    status.ParseFromString(pushes[index].payload()) &&
                    status.status() == Serverproto::CHALLENGE_ACCEPTED) {
                    return true;
                }
            }
            return false;
        },
        "the friend's acceptance");
    Wait(0.2f);
    ASSERT_FALSE(View("SocialPvpLobbyView")) << "the reply came before the acceptance";
    Serverproto::SocialPvpInviteStatusDynamicMessage other;
    other.set_challenge_id(awayChallenge);
    other.set_status(Serverproto::CHALLENGE_RESUME);
    Server().Push(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, other);
    WaitForView("SocialPvpLobbyView");
    WaitForView("SquadSelectView");
    Settle();
    EXPECT_EQ(Lobby()->State(), SocialPvpLobbyView::InvitationState::InvitationAccepted);
    EXPECT_TRUE(IsShowing("SocialPvpLobbyView.BolsterButton"));
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
}

TEST_F(FriendlyChallenges, APushAboutAnotherChallengeLeavesTheLobbyWaiting) {
    std::string awayChallenge;
    Server().Edit([&](World& world) {
        awayChallenge = world.Record<Serverproto::FriendsListResponse>("friends")
                            .friends(1)
                            .socialpvpstats()
                            .activeinvitereceived();
    });
    ASSERT_FALSE(awayChallenge.empty());
    OpenChallenges();
    const auto analytics = Watch<DSocialPvpBattleKelvoSdkLogs>();
    Tap(std::string(ONLINE_ROW) + "._challengeFriendButton");
    WaitForView("SocialPvpLobbyView");
    WaitForView("SquadSelectView");
    ASSERT_NE(Lobby()->ChallengeId(), awayChallenge);

    const auto push = [this](const std::string& challengeId, Serverproto::SocialPvpInviteActions status) {
        Serverproto::SocialPvpInviteStatusDynamicMessage message;
        message.set_challenge_id(challengeId);
        message.set_status(status);
        message.set_battle_start_expiry(Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 1);
        message.mutable_player()->set_username("Someone else");
        Server().Push(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, message);
    };
    // The friend answers a few seconds after the invite: all of this comes before.
    push(awayChallenge, Serverproto::CHALLENGE_ACCEPTED);
    push("challenge-elsewhere", Serverproto::CHALLENGE_RESUME);
    Wait(1.5f);
    EXPECT_EQ(Lobby()->State(), SocialPvpLobbyView::InvitationState::InvitationSent);
    EXPECT_FALSE(IsShowing("SocialPvpLobbyView.BolsterButton"));
    EXPECT_FALSE(View<SquadSelectView>()->Fields().BattleButton->Interactable()) << "still unanswered";
    EXPECT_FALSE(Shows("Someone else")) << "no alert of its acceptance";
    for (const auto& log : analytics->All<DSocialPvpBattleKelvoSdkLogs>()) {
        EXPECT_NE(log.St2, "BATTLE_INVITE_ACCEPTED") << log.Name;
    }
    EXPECT_THAT(Server().Calls(), Not(Contains("social_pvp_match"))) << "no count-down of another challenge";

    // The away friend withdraws their own challenge: this lobby's invite still stands.
    push(awayChallenge, Serverproto::CHALLENGE_CANCELED);
    Wait(0.2f);
    EXPECT_EQ(Lobby()->State(), SocialPvpLobbyView::InvitationState::InvitationSent);
    EXPECT_FALSE(View("SystemDialogView"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());

    WaitUntil([this] { return Lobby()->State() == SocialPvpLobbyView::InvitationState::InvitationAccepted; },
              "the friend's own answer");
    WaitUntil([this] { return IsShowing("SocialPvpLobbyView.BolsterButton"); }, "the bolster");
    const auto logs = analytics->All<DSocialPvpBattleKelvoSdkLogs>();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().St2, "BATTLE_INVITE_ACCEPTED");
    EXPECT_EQ(logs.back().Name, Lobby()->ChallengeId());
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
}

// A match reply without a battle that can be read leaves the player on the squad screen, free to press Battle
// again: a failure reported with no bootstrap at all, then a bootstrap that does not parse.
TEST_F(FriendlyChallenges, AMatchWithoutABattleLetsThePlayerPressBattleAgain) {
    ChallengeAndWaitForTheAnswer();
    ExpectError("Failed to parse socail pvp battledata");
    const auto matchRequests = [this] {
        return std::ranges::count(Server().Calls(), std::string("social_pvp_match"));
    };
    const auto pressBattle = [&](long expectedRequests) {
        Tap("SquadSelectView.BattleButton");
        WaitUntil([&] { return matchRequests() == expectedRequests; }, "the match request");
        Settle();
        EXPECT_TRUE(IsIn<SquadSelectGameState>());
        EXPECT_FALSE(View("LoadingScrimView"));
    };
    Server().ClearCalls();
    Server().Inject("social_pvp_match", Fault::Empty());
    pressBattle(1);
    EXPECT_FALSE(View("SystemDialogView")) << "the count-down has not run out";

    ExpectError("no valid serverproto.BattleLib_Bootstrap");
    Server().Override<Serverproto::SocialPvpMatchRequest, Serverproto::SocialPvpMatchResponse>(
        "social_pvp_match", [](World&, const auto&, auto& response) {
            response.set_result(Serverproto::MATCHMAKER_RESULT_SUCCESS);
            response.set_bootstrap_bytes(std::string("\xff\xff\xff", 3));
        });
    pressBattle(2);
    pressBattle(3);
}

// A friend's challenge reaches the player at home as a drop-down, whose accept leads to the lobby of that
// very challenge, already counting down to the battle.
TEST_F(FriendlyChallenges, AFriendsChallengeDropsDownAtHomeAndItsAcceptLeadsToTheBattle) {
    const auto analytics = Watch<DSocialPvpBattleKelvoSdkLogs>();
    const std::string challengeId = ChallengedByAFriend();
    EXPECT_EQ(Text(std::string(DROP_DOWN) + ".MessageText"), Friend(0));
    EXPECT_TRUE(IsShowing(std::string(DROP_DOWN) + ".AcceptChallenge"));
    PhotographAtEveryShape("friendly_invite_drop_down", 1080, 0.1f);
    const auto received = analytics->All<DSocialPvpBattleKelvoSdkLogs>();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front().St2, "BATTLE_INVITE_RECIEVED");
    EXPECT_EQ(received.front().Name, challengeId);
    EXPECT_EQ(received.front().Src, DSocialPvpBattleKelvoSdkLogs::Source::DROP_DOWN_MESSAGE);

    Tap(std::string(DROP_DOWN) + ".AcceptChallenge");
    WaitForView("SocialPvpLobbyView");
    WaitForView("SquadSelectView");
    const auto accept =
        Server().LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite");
    EXPECT_EQ(accept.action(), Serverproto::CHALLENGE_ACCEPTED);
    EXPECT_EQ(accept.challenge_id(), challengeId);
    EXPECT_FALSE(IsShowing(std::string(DROP_DOWN) + ".MessageObjectRoot"));
    EXPECT_EQ(Lobby()->ChallengeId(), challengeId);
    EXPECT_EQ(Lobby()->State(), SocialPvpLobbyView::InvitationState::InvitationAccepted);
    EXPECT_EQ(Text("SocialPvpLobbyView.Username"), Friend(0));
    WaitUntil([this] { return IsShowing("SquadSelectView.OpponentContainer"); }, "the friend's squad");
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
    EXPECT_EQ(Server().LastRequest<Serverproto::SocialPvpMatchRequest>("social_pvp_match").challenge_id(),
              challengeId);
}

// The drop-down's Accept tapped twice while the acceptance's answer is late: the scrim that waits for it
// stands over the drop-down too, and the invite is accepted once.
TEST_F(FriendlyChallenges, TheDropDownsAcceptTappedTwiceWhileItsAnswerIsLateAcceptsOnce) {
    ChallengedByAFriend();
    const Vector2 accept = UiDriver::PointOn(Find(std::string(DROP_DOWN) + ".AcceptChallenge"));
    Server().DelayReplies(TimeSpan::FromSeconds(1));
    User().TapAt(accept);
    Wait(0.3f);
    User().TapAt(accept);
    Wait(3);
    Server().DelayReplies(TimeSpan::Zero());
    WaitForView("SocialPvpLobbyView");
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "modify_social_pvp_invite"), 1);
}

// Later leaves the challenge standing, with nothing sent: the friends list answers it. An accept that comes
// too late explains itself and leaves the player where they were.
TEST_F(FriendlyChallenges, AChallengePutOffFromTheDropDownWaitsInTheFriendsList) {
    const auto analytics = Watch<DSocialPvpBattleKelvoSdkLogs>();
    const std::string challengeId = ChallengedByAFriend();
    Tap(std::string(DROP_DOWN) + ".DismissInviteMessage");
    WaitUntil([this] { return !IsShowing(std::string(DROP_DOWN) + ".MessageObjectRoot"); },
              "the drop-down up");
    EXPECT_THAT(Server().Calls(), Not(Contains("modify_social_pvp_invite")));
    const auto logs = analytics->All<DSocialPvpBattleKelvoSdkLogs>();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().St2, "BATTLE_INVITE_IGNORED");
    EXPECT_EQ(logs.back().Name, challengeId);
    EXPECT_TRUE(IsIn<HomeGameState>());

    OpenChallenges(false, "._challengeAcceptButton");
    Tap(std::string(ONLINE_ROW) + "._challengeAcceptButton");
    WaitForView("SocialPvpLobbyView");
    EXPECT_EQ(Lobby()->ChallengeId(), challengeId);
    Tap("HudView.HomeButton");
    WaitForHome();

    // The friend challenges again; their invite has run out by the time it is taken up.
    ChallengedByAFriend();
    Server().Inject("modify_social_pvp_invite", Fault::Fail(Serverproto::SocialChallengeInviteExpiredError));
    Tap(std::string(DROP_DOWN) + ".AcceptChallenge");
    WaitForView("SystemDialogView");
    EXPECT_TRUE(Shows(Localize("RPC_ERROR_SOCIAL_PVP_INVITE_EXPIRED")));
    Tap("SystemDialogView.ButtonOne");
    Settle();
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(View("LoadingScrimView"));
}

// A friend's challenge that the player let run out is one they missed: the friend's row offers to challenge
// them back with the missed one counted, and leaving the list marks it seen.
TEST_F(FriendlyChallenges, AFriendsChallengeLeftToRunOutIsCountedAsMissed) {
    const auto missedOf = [&](int index) {
        int missed = -1;
        Server().Edit([&](World& world) {
            missed = world.Record<Serverproto::FriendsListResponse>("friends")
                         .friends(index)
                         .socialpvpstats()
                         .invitesmissed();
        });
        return missed;
    };
    ChallengedByAFriend();
    Tap(std::string(DROP_DOWN) + ".DismissInviteMessage");
    Skip(TimeSpan::FromMinutes(3));
    OpenChallenges();
    EXPECT_EQ(missedOf(0), 1) << "the server counts the challenge that ran out";
    EXPECT_EQ(Cast<Badge>(Find(std::string(ONLINE_ROW) + "._badge"))->Count(), 1);
    EXPECT_EQ(Get<PlayerDomainController>()->GetSocialPvpBattleInvitesMissedCount(), 2)
        << "the online friend's miss and the away friend's earlier one";
    Tap("HudView.BackButton");
    WaitUntilGone("FriendsView");
    EXPECT_EQ(missedOf(0), 0) << "seen once the list has shown it";
}

// The missed challenges marked seen as the list is left, with the answer lost: the server has them seen, the
// list is left once the client gives up, and home's read of the friends counts none missed, as after an
// answer that came; the list opened again has nothing more to mark.
TEST_F(FriendlyChallenges, MissedChallengesMarkedSeenWithTheAnswerLostAreCountedSeenAtHome) {
    ChallengedByAFriend();
    Tap(std::string(DROP_DOWN) + ".DismissInviteMessage");
    Skip(TimeSpan::FromMinutes(3));
    OpenChallenges();
    ASSERT_EQ(Get<PlayerDomainController>()->GetSocialPvpBattleInvitesMissedCount(), 2);
    LoseTheAnswer({.Call = "reset_missed_social_pvp_invites", .Reads = {}}, [this] {
        Tap("HudView.BackButton");
        WaitUntilGone("FriendsView");
    });
    EXPECT_FALSE(IsShowing("FriendsView"));
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetSocialPvpBattleInvitesMissedCount(), 0);
    OpenChallenges();
    EXPECT_EQ(Cast<Badge>(Find(std::string(ONLINE_ROW) + "._badge"))->Count(), 0);
    Tap("HudView.BackButton");
    WaitUntilGone("FriendsView");
    EXPECT_EQ(CallsOf("reset_missed_social_pvp_invites"), 1u) << "nothing is left to mark seen";
}

// An accepted challenge is taken up by the player's own accept, which no push repeats: the lobby waits for
// the battle however long ago the invite itself would have run out, and with its count-down all but over
// the battle starts at once.
// A friend's withdrawal can overtake the invite it withdraws: the friends list then offers no answer to a
// challenge that stands no more.
TEST_F(FriendlyChallenges, AChallengeWithdrawnBeforeItsInviteCameIsNotOfferedInTheList) {
    OpenChallenges();
    std::vector<Sandbox::DynamicMessage> invite;
    std::string challengeId;
    invite = Server().EditKeepingPushes(
        [&](World& world) { challengeId = Sandbox::FriendChallengesThePlayer(world, 0); });
    ASSERT_FALSE(invite.empty());
    Serverproto::SocialPvpInviteStatusDynamicMessage withdrawn;
    Server().Edit([&](World& world) {
        auto& entry = *world.Record<Serverproto::FriendsListResponse>("friends").mutable_friends(0);
        entry.mutable_socialpvpstats()->clear_activeinvitereceived();
        *withdrawn.mutable_player() = entry.profile();
    });
    withdrawn.set_challenge_id(challengeId);
    withdrawn.set_status(Serverproto::CHALLENGE_CANCELED);
    Server().Push(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, withdrawn);
    Server().Push(invite);
    Settle();
    EXPECT_FALSE(IsShowing(std::string(ONLINE_ROW) + "._challengeAcceptButton"));
    EXPECT_TRUE(IsShowing(std::string(ONLINE_ROW) + "._challengeFriendButton"));
}

TEST_F(FriendlyChallenges, AChallengeAcceptedAfterItsInviteTimeRunsToTheBattle) {
    std::atomic<int64_t> battleStartIn = 60;
    Server().Override<Serverproto::ModifySocialPvpInviteRequest, Serverproto::ModifySocialPvpInviteResponse>(
        "modify_social_pvp_invite", [&battleStartIn](World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "modify_social_pvp_invite", request, response);
            if (request.action() == Serverproto::CHALLENGE_ACCEPTED) {
                const auto now = static_cast<int64_t>(world.Now());
                response.set_invite_expiration_timestamp(now - 5);
                response.set_battle_start_expiration_timestamp(now + battleStartIn);
            }
        });
    ChallengedByAFriend();
    Tap(std::string(DROP_DOWN) + ".DismissInviteMessage");
    OpenChallenges(false, "._challengeAcceptButton");
    Tap(std::string(ONLINE_ROW) + "._challengeAcceptButton");
    WaitForView("SocialPvpLobbyView");
    WaitForView("SquadSelectView");
    Wait(2);
    EXPECT_FALSE(Shows(Localize("RPC_ERROR_SOCIAL_PVP_INVITE_EXPIRED")))
        << "no invite runs out once accepted";
    EXPECT_EQ(Lobby()->State(), SocialPvpLobbyView::InvitationState::InvitationAccepted);
    EXPECT_TRUE(IsShowing("SocialPvpLobbyView.BolsterButton"));
    EXPECT_THAT(Server().Calls(), Not(Contains("social_pvp_match")));

    Tap("HudView.HomeButton");
    WaitForHome();
    battleStartIn = 1;
    ChallengedByAFriend();
    Tap(std::string(DROP_DOWN) + ".AcceptChallenge");
    WaitForState<SocialPvpBattleGameState>();
    EXPECT_THAT(Server().Calls(), Contains("social_pvp_match"));
}

/// A player who has not reached friendly battles yet.
class EarlyFriendlyBattles : public Journey {};

TEST_F(EarlyFriendlyBattles, TheirScreenOpensWithoutAskingForTheFriends) {
    SetLevel(3);
    StartAtHome();
    Server().ClearCalls();
    Enter<SocialPvpModeGameState>(New<SocialPvpModeGameState::SocialPvpContext>());
    WaitForView("SocialPvpModeView");
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("friends_list")));
    EXPECT_TRUE(IsShowing("SocialPvpModeView.EnterSocialPvp"));
}

TEST_F(FriendlyChallenges, WithoutTheBattlesResultThePlayerGoesHome) {
    ChallengeAndWaitForTheAnswer();
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
    Server().Inject("multiplayer_battle_result", Fault::Fail(Serverproto::Error));
    ExpectError("Request battle results call failed, code: 2001");
    ExpectError("Failed to retrieve results for pvp battle");
    FightToTheRefusedResult();
    EXPECT_FALSE(View("SocialPvpBattleResultsView"));
}

}  // namespace
}  // namespace Taviolo
