// Expeditions: a club leader chooses the difficulty of a run and sets the club out.

#include <algorithm>

#include "events/expedition/difficulty_select/expedition_difficulty_select_game_state.h"
#include "framework/states/game_state_machine.h"
#include "home/screen/home_game_state.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "support/journey.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::Not;

constexpr int EXPEDITIONS_LEVEL = 15;
constexpr const char* VIEW = "ExpeditionDifficultySelectView";
constexpr uint64_t LANTERN_CREST = 14101;

std::string Row(int index) {
    return Format("ExpeditionDifficultySelectView.ScrollRect/DifficultySelectListItem[{0}]", index);
}

class Expeditions : public Journey {
protected:
    Expeditions() { SetLevel(EXPEDITIONS_LEVEL); }

    void JoinClub(Serverproto::ClubRole role) {
        Server().Edit([role](Sandbox::World& world) {
            world.Player().set_club_id("club-lanterns");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(role);
        });
    }

    /// The sample expedition, as the server describes it.
    Message<Serverproto::ExpeditionDefinition> Orchard() {
        auto reply = NewMessage<Serverproto::ExpeditionDefinitionResponse>();
        Server().Edit([&reply](Sandbox::World& world) {
            Sandbox::Answer(world, "get_expedition_definition", Serverproto::ExpeditionDefinitionRequest(),
                            *reply);
        });
        return Share(reply->definition());
    }

    long Asked(const std::string& rpc) {
        const std::vector<std::string> calls = Server().Calls();
        return std::count(calls.begin(), calls.end(), rpc);
    }

    void OpenDifficultySelect(const Message<Serverproto::ExpeditionDefinition>& definition) {
        StartAtHome();
        Enter<ExpeditionDifficultySelectGameState>(
            New<ExpeditionDifficultySelectGameState::Context>(definition));
        WaitForView(VIEW);
    }
};

TEST_F(Expeditions, ALeaderChoosesTheThirdDifficultyAndTheRunStartsAtIt) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenDifficultySelect(Orchard());
    EXPECT_EQ(Text(Row(0) + "._title"), "Shallows");
    EXPECT_EQ(Text(Row(0) + "._recommended"), "For new clubs");
    EXPECT_EQ(Text(Row(1) + "._description"),
              "Five floors down to the drowned chapel. Tougher foes guard better rewards.");
    EXPECT_EQ(Text(Row(2) + "._select"), "Set Out");
    // The last level says nothing of whom it suits, and shows no line for it.
    EXPECT_FALSE(IsShowing(Row(2) + "._recommended"));
    EXPECT_TRUE(IsShowing(Row(2) + "._description"));
    PhotographAtEveryShape("expedition_difficulty_select");

    ExpectError("Could not instantiate new game state from type Taviolo::ExpeditionFloorSelectGameState");
    Tap(Row(2) + "._button");
    WaitUntil([this] { return Asked("start_expedition") == 1; }, "the run to start");
    Settle();
    const auto asked = Server().LastRequest<Serverproto::StartExpeditionRequest>("start_expedition");
    EXPECT_EQ(asked.difficulty(), 2u);
}

TEST_F(Expeditions, AMemberIsToldThatOnlyALeaderStartsTheRun) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenDifficultySelect(Orchard());
    Tap(Row(0) + "._button");
    WaitForText("Only the club's leader or a co-leader can choose the difficulty and start the expedition.");
    EXPECT_THAT(Server().Calls(), Not(Contains("start_expedition")));
    PhotographAtEveryShape("expedition_difficulty_select_member");
}

TEST_F(Expeditions, AStartThatFailsLeavesTheChoiceOpen) {
    JoinClub(Serverproto::CO_LEADER_ROLE);
    OpenDifficultySelect(Orchard());
    Server().Inject("start_expedition", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Error code:");
    Tap(Row(1) + "._button");
    WaitUntil([this] { return Asked("start_expedition") == 1; }, "the start to be asked for");
    Settle();
    EXPECT_TRUE(IsIn<ExpeditionDifficultySelectGameState>());
    // The scrim has gone, so the player may choose again.
    Server().Inject("start_expedition", Sandbox::Fault::Fail(Serverproto::BadRequest));
    Tap(Row(0) + "._button");
    Settle();
    EXPECT_EQ(Asked("start_expedition"), 2);
}

TEST_F(Expeditions, ARunThatEndsWhileTheChoiceIsOpenFetchesTheNextOnceAndGoesHomeWhenItCannot) {
    JoinClub(Serverproto::LEADER_ROLE);
    auto ending = Orchard();
    Server().Edit([&ending](Sandbox::World& world) { ending->set_end_time(world.Now() + 60); });
    OpenDifficultySelect(ending);
    const long fetchedBefore = Asked("get_expedition_definition");
    Server().Inject("get_expedition_definition", Sandbox::Fault::Fail(Serverproto::BadRequest));
    Skip(TimeSpan::FromSeconds(300));
    WaitForHome();
    EXPECT_EQ(Asked("get_expedition_definition"), fetchedBefore + 1);
}

TEST_F(Expeditions, AStartAnsweredAfterThePlayerHasGoneHomeOpensNothing) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenDifficultySelect(Orchard());
    Server().Inject("start_expedition", Sandbox::Fault::Delay(TimeSpan::FromSeconds(5)));
    Tap(Row(0) + "._button");
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitForHome();
    // A late answer would try to open the floors: the journey fails on the error that this logs.
    Wait(8);
    EXPECT_EQ(Asked("start_expedition"), 1);
    EXPECT_TRUE(IsIn<HomeGameState>());
}

}  // namespace
}  // namespace Taviolo
