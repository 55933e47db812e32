// Every push and status message told twice, as a network that repeats its messages tells them, and each one
// sent of the server's own followed by the one before it once more, as a network that reorders them does
// (`Sandbox::Server::TellEveryPushTwice`): over each stop of the tour of home, with the pushes that a player
// meets anywhere told there too, and over the lobbies that wait for a message (a friend's challenge, a co-op
// invitation, the hill, the arena's search, chat, a club's requests). Nothing that the player already did is
// offered again or undone, no button is left tappable and dead, no client fault, no exception, and the client
// counts each item as the server does.
//
// CI plays a sample of the tour's stops and every lobby; `scripts/soak` plays every stop:
// TOLD_TWICE_STOPS=N, the number of widgets that home shows; TOLD_TWICE_STOP=N plays one again.

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/system_message_util.h"
#include "battle/services/battle_invite_message_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/squad/squad_select_view.h"
#include "framework/controls/cost_button.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/social/friendly_challenges.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_lobby_view.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "support/battle_invitations.h"
#include "support/told_pushes.h"

namespace Taviolo {
namespace {

/// Time for what the pushes bring to play out, as the single pushes' driver gives it.
constexpr float PLAY_OUT_S = 12.0f;
constexpr const char* ONLINE_FRIEND_ROW = "FriendsView.FriendsScrollRect/FriendListItem[0]";
constexpr const char* COOP_MESSAGE = "BattleInviteMessageView";

class ToldTwice : public ToldPushes {
protected:
    /// The kinds of push that a player may meet wherever they stand and that open nothing of their own.
    static std::vector<const Kind*> KindsMetAnywhere() {
        std::vector<const Kind*> kinds;
        for (const Kind& kind : Kinds()) {
            if (kind.Opens.empty() && !kind.Answer && !kind.IsForAMember && kind.Name != "FriendlyInvite") {
                kinds.push_back(&kind);
            }
        }
        return kinds;
    }

    const Kind& KindNamed(const std::string& name) {
        for (const Kind& kind : Kinds()) {
            if (kind.Name == name) {
                return kind;
            }
        }
        throw std::invalid_argument("no such kind of push: " + name);
    }

    /// Plays on for `seconds`, failing where the kind shows more than once at a time, or comes into sight
    /// more than once.
    void ExpectShownOnce(const Kind& kind, float seconds, const std::string& where) {
        int most = 0;
        int appearances = 0;
        bool showing = kind.Shown(*this) > 0;
        LookAfterEachFrame([&] {
            const int shown = kind.Shown(*this);
            most = std::max(most, shown);
            appearances += shown > 0 && !showing ? 1 : 0;
            showing = shown > 0;
        });
        Wait(seconds);
        LookAfterEachFrame({});
        EXPECT_LE(most, 1) << where << kind.Name << " shows twice at once";
        EXPECT_LE(appearances, 1) << where << kind.Name << " came into sight " << appearances << " times";
    }

    /// The player, told everything twice from the start, well on in the game; `edit` changes their game
    /// first.
    void StartToldTwice(const Sandbox::World::Task& edit = {}) {
        HoldTheGainsToWhatIsKept();
        Server().TellEveryPushTwice();
        if (edit) {
            Server().Edit(edit);
        }
        StartTour();
    }
};

/// The stops of the tour played: a sample in CI, every one in `scripts/soak`.
std::vector<int> Stops() {
    if (const char* one = std::getenv("TOLD_TWICE_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    if (const char* count = std::getenv("TOLD_TWICE_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(stop);
        }
        return stops;
    }
    return {1, 6, 11};
}

class ToldTwiceAt : public ToldTwice, public testing::WithParamInterface<int> {};

TEST_P(ToldTwiceAt, WhatAWidgetOfHomeOpensTakesEachPushOnce) {
    StartToldTwice();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows fewer widgets";
    }
    const std::string stop = stops[static_cast<size_t>(GetParam())];
    const std::string where = "Told twice at " + stop + ": ";
    const Findings before = FindingsSoFar();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    Visit(stop, [&](const std::string&) {
        AnswerTheAlerts();
        const Findings opened = FindingsSoFar();
        const std::vector<Ref<AView>> popupsOpened = PopupsShowing();
        for (const Kind* kind : KindsMetAnywhere()) {
            Server().PushAgain(kind->Make(Server(), false).Bring);
        }
        if (const Kind& chat = KindNamed("ChatLine"); chat.Shown) {
            ExpectShownOnce(chat, PLAY_OUT_S, where);
        }
        ExpectNoNewFaults(where, opened);
        for (const Ref<AView>& popup : PopupsSince(popupsOpened)) {
            ADD_FAILURE() << where << "the pushes told twice opened " << popup->TypeName();
        }
        ExpectUsable(where);
    });
    ExpectNoNewFaults(where, before);
    EXPECT_TRUE(IsBackHome(stop)) << where << "home no longer shows. " << DescribeScreen();
    ExpectCountsAsOnTheServer(where);
}

INSTANTIATE_TEST_SUITE_P(Home, ToldTwiceAt, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

// A friend takes up the player's challenge, and the acceptance comes twice and again after the next message:
// the bolster, once paid, is not offered again, and the battle starts once.
TEST_F(ToldTwice, AFriendlyChallengesLobbyTakesTheAcceptanceOnce) {
    StartToldTwice();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.SocialPvpButton");
    WaitForView("SocialPvpModeView");
    Tap("SocialPvpModeView.EnterSocialPvp");
    WaitForView("FriendsView");
    const std::string challenge = std::string(ONLINE_FRIEND_ROW) + "._challengeFriendButton";
    WaitUntil([&] { return IsShowing(challenge); }, "the challenge buttons");
    Tap(challenge);
    WaitForView("SocialPvpLobbyView");
    WaitUntil([this] { return IsShowing("SocialPvpLobbyView.BolsterButton"); }, "the friend's answer");
    Settle();
    const auto lobby = View<SocialPvpLobbyView>();
    ASSERT_EQ(lobby->State(), SocialPvpLobbyView::InvitationState::InvitationAccepted);
    Tap("SocialPvpLobbyView.BolsterButton");
    WaitForView("SystemDialogView");
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([this] { return Server().Calls().back() == "social_pvp_squad_update"; }, "the bolstered squad");
    const size_t squadsSent = CallsOf("social_pvp_squad_update");
    // The next message of the server's own brings the acceptance once more behind it.
    Server().PushAgain(KindNamed("FriendOnline").Make(Server(), false).Bring);
    Wait(2);
    EXPECT_FALSE(lobby->Fields().BolsterButton->Interactable()) << "the bolster is paid for";
    EXPECT_FALSE(lobby->Fields().BolsterVfx->IsActiveSelf());
    EXPECT_EQ(CallsOf("social_pvp_squad_update"), squadsSent);
    Tap("SquadSelectView.BattleButton");
    WaitForState<SocialPvpBattleGameState>();
    Wait(2);
    EXPECT_EQ(CallsOf("social_pvp_match"), 1u);
}

// A friend's co-op invitation, told twice and again behind the next message: it shows once, its decline is
// sent once, and it does not come back.
TEST_F(ToldTwice, ACoopInvitationIsOfferedOnceAndStaysDeclined) {
    StartToldTwice();
    BattleInvitations(Server(), *Get<SystemMessageUtil>()).Send("friend-sorrel", "Sorrel");
    WaitUntil([this] { return IsShowing(std::string(COOP_MESSAGE) + ".DeclineButton"); }, "the invitation");
    // The next message of the server's own brings the invitation once more behind it.
    Server().PushAgain(KindNamed("FriendOnline").Make(Server(), false).Bring);
    Tap(std::string(COOP_MESSAGE) + ".DeclineButton");
    ExpectShownOnce(KindNamed("CoopInvite"), PLAY_OUT_S, "The co-op invitation: ");
    EXPECT_FALSE(IsShowing(COOP_MESSAGE)) << "the declined invitation is offered again";
    EXPECT_EQ(CallsOf("decline_match"), 1u);
    EXPECT_EQ(Get<BattleInviteMessageController>()->PendingInvites().Count(), 0u);
}

// A chat line told twice and behind the next message shows once.
TEST_F(ToldTwice, AChatLineShowsOnce) {
    StartToldTwice();
    const Kind& chat = KindNamed("ChatLine");
    Server().PushAgain(chat.Make(Server(), false).Bring);
    Server().PushAgain(KindNamed("CollectionPower").Make(Server(), false).Bring);
    ExpectShownOnce(chat, PLAY_OUT_S, "The chat line: ");
    ExpectUsable("The chat line: ");
}

// The arena's search with every message told twice: one search, one battle.
TEST_F(ToldTwice, TheArenasSearchLeadsIntoOneBattle) {
    StartToldTwice();
    Enter<SquadSelectGameState>(New<SquadSelectGameState::PvpContext>());
    WaitForView("SquadSelectView");
    Wait(1);
    Tap("SquadSelectView.BattleButton");
    WaitUntil(
        [this] {
            return IsIn<PvpBattleGameState>() && !View("BattleStateTransitionView") &&
                   !View("RemoteBattleStateTransitionView");
        },
        "the ranked battle");
    Wait(2);
    EXPECT_EQ(CallsOf("pvp_find_match"), 1u);
}

// The hill's lobby, waiting with every message told twice, stays as it was and can be left.
TEST_F(ToldTwice, TheHillsLobbyWaitsUnchanged) {
    // The hill is not offered to players yet: this player alone has it.
    StartToldTwice([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    Settle();
    const Findings before = FindingsSoFar();
    for (const Kind* kind : KindsMetAnywhere()) {
        Server().PushAgain(kind->Make(Server(), false).Bring);
    }
    Wait(PLAY_OUT_S);
    ExpectNoNewFaults("The hill's lobby: ", before);
    ExpectUsable("The hill's lobby: ");
    EXPECT_TRUE(IsIn<KothLobbyGameState>());
}

// A club's requests, open for a member, with the pushes that a member meets told twice and out of order: the
// requests stay as they were, nothing opens over them, and they can be left.
TEST_F(ToldTwice, AClubsRequestsWaitUnchanged) {
    HoldTheGainsToWhatIsKept();
    Server().TellEveryPushTwice();
    JoinLanternKeepers();
    StartTour();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("SocialTabView.ClubRequestsTab");
    WaitForView("ClubItemDonateView");
    Settle();
    const std::string where = "The club's requests: ";
    const Findings before = FindingsSoFar();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    Server().PushAgain(KindNamed("ClubRole").Make(Server(), false).Bring);
    for (const Kind* kind : KindsMetAnywhere()) {
        Server().PushAgain(kind->Make(Server(), false).Bring);
    }
    ExpectShownOnce(KindNamed("ChatLine"), PLAY_OUT_S, where);
    ExpectNoNewFaults(where, before);
    for (const Ref<AView>& popup : PopupsSince(popupsBefore)) {
        ADD_FAILURE() << where << "the pushes told twice opened " << popup->TypeName();
    }
    EXPECT_TRUE(View("ClubItemDonateView"));
    ExpectUsable(where);
    ExpectCountsAsOnTheServer(where);
}

}  // namespace
}  // namespace Taviolo
