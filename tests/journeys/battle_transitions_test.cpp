// The loading screen and the versus screen.

#include "battle/services/battle_state_transition_controller.h"
#include "battle/services/remote_battle_state_transition_controller.h"
#include "battle/transitions/battle_state_transition_view.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "player/inventory/inventory_game_state.h"
#include "support/battle_journey.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

using namespace testing;
using Versus = RemoteBattleStateTransitionController;

constexpr const char* LOADING = "BattleStateTransitionView";
constexpr const char* VERSUS = "RemoteBattleStateTransitionView";

class BattleTransitions : public BattleJourney {
protected:
    template <class Reply>
    static Engine::Message<Reply> MatchWithRook() {
        const auto reply = NewMessage<Reply>();
        reply->mutable_opponent()->set_username("Rook");
        reply->mutable_opponent()->set_club_name("Night Owls");
        reply->mutable_opponent()->mutable_pvp_score()->set_current_season_score(1250);
        return reply;
    }

    const Fight _duel{.Squad = {1001, 1002, 1003, 1004, 1005},
                      .Spells = {3001, 3002},
                      .Waves = {{1007, 1008, 1009}},
                      .IsRemote = true};
};

TEST_F(BattleTransitions, TheLoadingScreenIgnoresAnUncoverThatComesWhileItSlidesIn) {
    StartAtHome();
    int shown = 0;
    Get<BattleStateTransitionController>()->Show({Unowned, [&shown] { ++shown; }});
    Wait(0.2f);
    Screenshot("loading_slides_in");
    Get<BattleStateTransitionController>()->Uncover();
    Dispatch(DGameStateStartedAction{});
    Wait(2);
    Screenshot("loading");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(View(LOADING));

    Get<BattleStateTransitionController>()->Uncover();
    Wait(0.8f);
    EXPECT_TRUE(View(LOADING));
    Wait(0.2f);
    EXPECT_FALSE(View(LOADING));
}

// An uncover asked for again while the cover slides out, as when two changes of stage end at once: the slide
// goes on from where it is, and the cover is gone when the first slide-out ends.
TEST_F(BattleTransitions, AnUncoverAskedForAgainWhileTheCoverSlidesOutDoesNotBringItBack) {
    StartAtHome();
    const auto transitions = Watch<DBattleStateTransitionViewAction>();
    Get<BattleStateTransitionController>()->Show({Unowned, [] {}});
    Wait(1);
    Get<BattleStateTransitionController>()->Uncover();
    Wait(0.7f);
    const Engine::Ref<RectTransform> panel = View<BattleStateTransitionView>()->Fields().TweenRect;
    const float sliding = panel->LocalPosition().x;
    ASSERT_GT(sliding, 0.0f) << "the slide-out has begun";
    Get<BattleStateTransitionController>()->Uncover();
    Step();
    EXPECT_GE(panel->LocalPosition().x, sliding);
    Wait(0.3f);
    EXPECT_FALSE(View(LOADING));
    const auto hidden = [](const DBattleStateTransitionViewAction& action) {
        return action.ActionType == DBattleStateTransitionViewAction::Type::HideCompleted;
    };
    EXPECT_EQ(std::ranges::count_if(transitions->All<DBattleStateTransitionViewAction>(), hidden), 1);
}

// A change of screen asked for while the cover slides out, as when a battle ends just as it has begun: the
// cover comes back over the screen and the change is made.
TEST_F(BattleTransitions, AChangeOfScreenAskedForWhileTheCoverSlidesOutIsMade) {
    StartAtHome();
    Get<BattleStateTransitionController>()->Show({Unowned, [] {}});
    Wait(1);
    Get<BattleStateTransitionController>()->Uncover();
    Wait(0.7f);
    Get<BattleStateTransitionController>()->EnterState<InventoryGameState>();
    WaitForState<InventoryGameState>();
    WaitUntilGone(LOADING);
}

// A change of stage that asks for the cover while a change of screen waits for it, as when a wave's exit film
// ends just after the player has retreated: the screen is still entered, and then the stage changes.
TEST_F(BattleTransitions, ACoverAskedForWhileAScreenWaitsForItStillLeadsThere) {
    StartAtHome();
    int shown = 0;
    Get<BattleStateTransitionController>()->EnterState<InventoryGameState>();
    Wait(0.1f);
    Get<BattleStateTransitionController>()->Show({Unowned, [&shown] { ++shown; }});
    WaitForState<InventoryGameState>();
    EXPECT_EQ(shown, 1);
    Get<BattleStateTransitionController>()->Uncover();
    WaitUntilGone(LOADING);
}

TEST_F(BattleTransitions, TheVersusScreenLeadsIntoTheBattleWhateverElseStartsOrHides) {
    const auto battle = PrepareBattle(_duel);
    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::PvpFindMatchResponse>(), Setup()}, battle);
    WaitUntil([this] { return View(LOADING) != nullptr; });
    for (int frame = 0; frame < 80; ++frame) {
        Dispatch(DHideScrimsAction{});
        Dispatch(DGameStateStartedAction{});
        Step();
    }
    EXPECT_FALSE(IsIn<PracticeBattleState>());
    Screenshot("versus_arena");
    EXPECT_THAT(Texts("RemoteBattleStateTransitionView.RemotePlayerContainer"),
                IsSupersetOf({"Rook", "Night Owls", "1,250"}));
    EXPECT_THAT(Texts("RemoteBattleStateTransitionView.LocalPlayerContainer"), Contains("No club"));
    EXPECT_THAT(FindAll<UnitListItem>(VERSUS), SizeIs(8));
    EXPECT_THAT(FindAll<SpellListItem>(VERSUS), IsEmpty());

    WaitForState<PracticeBattleState>();
    WaitUntilGone(VERSUS);
    EXPECT_TRUE(WaitForTurn());
}

// A versus screen asked for while the loading screen of another change slides out, as when a match is found
// just as a screen behind a cover has started: the end of that other slide is none of the versus screen's,
// which stands its whole time before the battle begins to load behind it.
TEST_F(BattleTransitions, TheVersusScreenKeepsItsTimeWhenAnotherCoverSlidesOutBeforeIt) {
    const auto battle = PrepareBattle(_duel);
    Get<BattleStateTransitionController>()->Show({Unowned, [] {}});
    Wait(1);
    Get<BattleStateTransitionController>()->Uncover();
    Wait(0.3f);
    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::PvpFindMatchResponse>(), Setup()}, battle);
    // From when the versus screen stands uncovered, once its own cover has slid away.
    std::optional<float> uncoveredAtS;
    float nowS = 0;
    while (!Get<GameStateMachine>()->IsTransitioning()) {
        ASSERT_LT(nowS, PATIENCE_S) << DescribeScreen();
        if (!uncoveredAtS && View(VERSUS) && !View(LOADING)) {
            uncoveredAtS = nowS;
        }
        Step();
        nowS += FRAME_S;
    }
    ASSERT_TRUE(uncoveredAtS) << "the versus screen never stood uncovered";
    EXPECT_GE(nowS - *uncoveredAtS, Versus::START_BATTLE_S - FRAME_S)
        << "the versus screen stood for " << nowS - *uncoveredAtS << " s";
    WaitForState<PracticeBattleState>();
    WaitUntilGone(VERSUS);
    EXPECT_FALSE(View(LOADING));
}

// A friend's challenge that comes while the loading screen slides out and the versus screen's cover slides
// in: the end of the first slide leaves the screen covered still, and the challenge drops down only once no
// cover stands, so that it is not played out unseen beneath one.
TEST_F(BattleTransitions, AChallengeWaitsUntilTheLastOfTwoCoversHasGone) {
    const auto battle = PrepareBattle(_duel);
    Serverproto::SocialPvpInviteStatusDynamicMessage challenge;
    Server().Edit([&challenge](World& world) {
        const auto& friendAway = world.Record<Serverproto::FriendsListResponse>("friends").friends(1);
        *challenge.mutable_player() = friendAway.profile();
        challenge.set_challenge_id(friendAway.socialpvpstats().activeinvitereceived());
    });
    challenge.set_status(Serverproto::CHALLENGE_INVITE);
    Get<BattleStateTransitionController>()->Show({Unowned, [] {}});
    Wait(1);
    Get<BattleStateTransitionController>()->Uncover();
    Wait(0.3f);
    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::PvpFindMatchResponse>(), Setup()}, battle);
    Server().Push(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, challenge);
    const std::string dropDown = "SocialPvpBattleInviteMessageView.MessageObjectRoot";
    bool hasDroppedDown = false;
    for (float waitedS = 0; !Get<GameStateMachine>()->IsTransitioning(); waitedS += FRAME_S) {
        ASSERT_LT(waitedS, PATIENCE_S) << DescribeScreen();
        const bool isCovered = View(LOADING) != nullptr;
        hasDroppedDown = hasDroppedDown || IsShowing(dropDown);
        ASSERT_FALSE(isCovered && IsShowing(dropDown))
            << "dropped down beneath a cover after " << waitedS << " s";
        Step();
    }
    EXPECT_TRUE(hasDroppedDown) << "once the versus screen stood uncovered";
}

// The loading screen asked for while the versus screen's own cover slides in, as when a change of stage asks
// for it then: that other cover's arrival is none of its own, and what waits for it is told only once it
// covers the screen itself, as long after the request as when it comes alone.
TEST_F(BattleTransitions, TheLoadingScreenTellsOfItsOwnCoverOnly) {
    const auto battle = PrepareBattle(_duel);
    const auto timeToCover = [this] {
        bool isShown = false;
        Get<BattleStateTransitionController>()->Show({Unowned, [&isShown] { isShown = true; }});
        float waitedS = 0;
        while (!isShown && waitedS < PATIENCE_S) {
            Step();
            waitedS += FRAME_S;
        }
        EXPECT_TRUE(isShown);
        return waitedS;
    };
    const float aloneS = timeToCover();
    Get<BattleStateTransitionController>()->Uncover();
    WaitUntilGone(LOADING);

    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::PvpFindMatchResponse>(), Setup()}, battle);
    WaitUntil([this] { return View(LOADING) != nullptr; }, "the versus screen's cover");
    Wait(0.3f);
    EXPECT_GE(timeToCover(), aloneS - FRAME_S) << "told of the versus screen's cover";
    Get<BattleStateTransitionController>()->Uncover();
    WaitForState<PracticeBattleState>();
    WaitUntilGone(VERSUS);
}

// The versus screen asked for again before its views have loaded, as a match pushed twice or a rejoin does:
// the second request's views are the ones shown, with its opponent, and the first request's are let go as
// they arrive, so that one versus screen and one cover stand and go when the battle starts.
TEST_F(BattleTransitions, AVersusScreenAskedForAgainBeforeItLoadsShowsTheSecondOnly) {
    const auto viewsOf = [this](std::string_view type) {
        return std::ranges::count_if(Get<ViewController>()->Views(), [type](const Engine::Ref<AView>& view) {
            return view && view->GetType().Name() == type;
        });
    };
    const auto first = MatchWithRook<Serverproto::PvpFindMatchResponse>();
    const auto second = MatchWithRook<Serverproto::PvpFindMatchResponse>();
    second->mutable_opponent()->set_username("Wren");
    const auto firstBattle = PrepareBattle(_duel);
    // The loading screen's own cover stands by from the start.
    const auto coversBefore = viewsOf(LOADING);
    const Versus::Context firstMatch{*first, Setup()};
    const auto secondBattle = PrepareBattle(_duel);
    Get<Versus>()->EnterState<PracticeBattleState>(firstMatch, firstBattle);
    Get<Versus>()->EnterState<PracticeBattleState>({*second, Setup()}, secondBattle);
    WaitForView(VERSUS);
    Wait(1);
    EXPECT_EQ(viewsOf(VERSUS), 1);
    EXPECT_EQ(viewsOf(LOADING), coversBefore + 1);
    EXPECT_THAT(Texts("RemoteBattleStateTransitionView.RemotePlayerContainer"),
                AllOf(Contains("Wren"), Not(Contains("Rook"))));
    WaitForState<PracticeBattleState>();
    WaitUntilGone(VERSUS);
    EXPECT_EQ(viewsOf(VERSUS), 0);
    EXPECT_EQ(viewsOf(LOADING), coversBefore);
    EXPECT_FALSE(View(LOADING));
    EXPECT_TRUE(WaitForTurn());
}

TEST_F(BattleTransitions, AFightForTheHillShowsRanksAndOpenSpells) {
    const auto battle = PrepareBattle(_duel);
    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::KothBattleStartResponse>(), Setup(), 12, 7}, battle);
    Wait(2.9f);
    Screenshot("versus_hill");
    EXPECT_THAT(Texts(VERSUS), AllOf(IsSupersetOf({"Rank 12", "Rank 7"}), Not(Contains("1,250"))));
    EXPECT_THAT(FindAll<SpellListItem>(VERSUS), SizeIs(2));
    WaitUntilGone(VERSUS);
}

// A practice against a friend's hill defence is at no place on the hill: its panels show no rank rather than
// "Rank 0", and the same for a fight for the hill whose ranks are not known.
TEST_F(BattleTransitions, APracticeOnTheHillShowsNoRankItDoesNotKnow) {
    const auto battle = PrepareBattle(_duel);
    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::KothChallengeBattleStartResponse>(), Setup()}, battle);
    Wait(2.9f);
    PhotographAtEveryShape("versus_hill_practice");
    EXPECT_THAT(Texts(VERSUS), AllOf(Contains("Rook"), Not(Contains(HasSubstr("Rank")))));
    EXPECT_THAT(FindAll<SpellListItem>(VERSUS), SizeIs(2));
    WaitUntilGone(VERSUS);

    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::KothBattleStartResponse>(), Setup(), 12, 0}, PrepareBattle(_duel));
    Wait(2.9f);
    EXPECT_THAT(Texts("RemoteBattleStateTransitionView.LocalPlayerContainer"), Contains("Rank 12"));
    EXPECT_THAT(Texts("RemoteBattleStateTransitionView.RemotePlayerContainer"),
                Not(Contains(HasSubstr("Rank"))));
    WaitUntilGone(VERSUS);
}

// The other player's record as a hostile or a newer server may send it: a name far longer than a name can be,
// and units and spells that the game data does not know.
TEST_F(BattleTransitions, TheVersusScreenShowsAStrangeOpponentWithinItsPanel) {
    const auto battle = PrepareBattle(_duel);
    auto reply = MatchWithRook<Serverproto::PvpFindMatchResponse>();
    reply->mutable_opponent()->set_username(std::string(300, 'W'));
    reply->mutable_opponent()->set_club_name(std::string(300, 'M'));
    auto setup = NewMessage<BattleBootstrap>();
    setup->CopyFrom(*Setup());
    for (BattleBootstrap::Player& side : *setup->mutable_players()) {
        if (side.player_id() == reply->player_battle_id()) {
            continue;
        }
        for (BattleBootstrap::Squad& squad : *side.mutable_squads()) {
            for (BattleBootstrap::Unit& unit : *squad.mutable_units()) {
                unit.set_definition_id(unit.definition_id() + 900000);
            }
        }
        for (BattleBootstrap::Spell& spell : *side.mutable_spells()) {
            spell.set_definition_id(spell.definition_id() + 900000);
        }
    }
    ExpectError("Could not find Gamedata.Unit with ContentId");
    Get<Versus>()->EnterState<PracticeBattleState>({*reply, setup}, battle);
    Wait(2.9f);
    PhotographAtEveryShape("versus_strange_opponent");
    EXPECT_THAT(Exceptions(), IsEmpty());
    // The name and the club end within the panel; the cards of unknown units still stand for the squad.
    const std::string remote = "RemoteBattleStateTransitionView.RemotePlayerContainer";
    const Rect panel = OnScreen(remote);
    for (const char* label : {"._playerNameLabel", "._clubNameLabel"}) {
        const Rect text = OnScreen(remote + label);
        EXPECT_TRUE(panel.Contains(text.Min()) && panel.Contains(text.Max())) << label;
    }
    EXPECT_THAT(Texts(remote), Contains("1,250"));
    EXPECT_THAT(FindAll<UnitListItem>(remote), SizeIs(3));
    WaitForState<PracticeBattleState>();
    WaitUntilGone(VERSUS);
}

// The fixture counts what outlives the app when a test ends: here the app ends while the versus screen
// stands, and the loading screen that came before it must go with the app.
TEST_F(BattleTransitions, TheAppMayEndUnderTheVersusScreen) {
    const auto battle = PrepareBattle(_duel);
    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::PvpFindMatchResponse>(), Setup()}, battle);
    WaitForView(VERSUS);
    EXPECT_FALSE(IsIn<PracticeBattleState>());
}

TEST_F(BattleTransitions, TheAppMayEndAsTheBattleLoadsBehindTheVersusScreen) {
    const auto battle = PrepareBattle(_duel);
    Get<Versus>()->EnterState<PracticeBattleState>(
        {*MatchWithRook<Serverproto::PvpFindMatchResponse>(), Setup()}, battle);
    WaitForState<PracticeBattleState>();
    EXPECT_TRUE(View(VERSUS));
}

}  // namespace
}  // namespace Taviolo
