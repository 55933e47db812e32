/*
 * Installs a hill attack twice, as a fresh start and as a reconnect, and checks which engine is
 * bound and whether the battle can be recovered afterwards. The install takes its context from
 * MakeContext and fills a child container; the recovery then goes through the shared container to
 * a state machine that only notes what it was asked to enter. Recovery data is written on another
 * thread, so the loader must be awaited before each look at it.
 */
#include "battle/flow/remote_battle_game_state.h"

#include "battle/services/remote_battle.h"
#include "framework/assets_installer.h"
#include "framework/states/game_state_machine.h"
#include "home/services/title_controller.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "support/loader_frames.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

// Keeps the request in place of acting on it, so a successful recovery can be inspected without a
// battle being entered.
struct RecordingStateMachine final : GameStateMachine {
    void EnterState(Type type, const Ref<ITransitionContext>& context, DShowScrimAction) override {
        Entered = type;
        Context = context;
    }

    std::optional<Type> Entered;
    Ref<ITransitionContext> Context;
};

/// A hill attack whose install the test may call.
class OpenKothBattleGameState final : public KothBattleGameState {
public:
    using KothBattleGameState::Install;
};

// The recovery files are written on the loader thread, and the battle noted in the frame after.
class RemoteBattleGameStateTest : protected LoaderFrames, public SocialFixture {
protected:
    RemoteBattleGameStateTest() {
        InstallAssets(*_container);
        _container->Bind<TitleController>();
        _container->Bind<GameStateMachine, RecordingStateMachine>();
    }

    Ref<KothBattleGameState::TransitionContext> MakeContext(bool isReconnect) {
        const auto context = New<KothBattleGameState::TransitionContext>();
        context->StartBattleResponse = FromText<Serverproto::KothBattleStartResponse>(
            "player_id: 258 battle_server: 'hill.example:9000' battle_id: 'b-7' player_token: 't-1'");
        // Empty text parses to a message with every field at its default.
        context->BattleData = FromText<Serverproto::BattleLib_Bootstrap>("");
        context->IsReconnect = isReconnect;
        return context;
    }
};

TEST_F(RemoteBattleGameStateTest, TheInstallBindsTheServersEngineAndKeepsOnlyAFreshStartForRecovery) {
    for (const bool isReconnect : {false, true}) {
        const auto state = _container->Instantiate<OpenKothBattleGameState>();
        const auto battleContainer = _container->CreateChild();
        int finished = 0;
        state->Install(*battleContainer, MakeContext(isReconnect), {Unowned, [&] { ++finished; }});

        EXPECT_EQ(finished, 1) << isReconnect;
        const auto battle = Cast<BattleLib::RemoteBattle>(battleContainer->Resolve<BattleLib::ABattle>());
        ASSERT_TRUE(battle) << isReconnect;
        EXPECT_EQ(battle->PlayerId(), 2) << isReconnect;  // the low byte of 258
        EXPECT_EQ(battle->BattleId(), "b-7") << isReconnect;
        EXPECT_TRUE(battleContainer->HasBinding<IBattleEndHandler>()) << isReconnect;

        const auto recovery = _container->Resolve<MultiplayerRecovery>();
        AwaitTheLoader();
        EXPECT_EQ(recovery->TryRecovery(), !isReconnect) << isReconnect;
        // Both rounds share one recovery store. Without this the reconnect round would find what
        // the fresh start had left, and its expected false would turn true.
        recovery->ClearRecoveryData();
        AwaitTheLoader();
        battleContainer->Dispose();
    }
    // The entry noted here comes from the fresh round, whose recovery succeeded. That battle was
    // installed with IsReconnect false, yet the context made for its return has it set.
    const auto machine = Cast<RecordingStateMachine>(_container->Resolve<GameStateMachine>());
    ASSERT_TRUE(machine->Entered);
    EXPECT_EQ(*machine->Entered, TypeOf<KothBattleGameState>());
    const auto resumed = Cast<KothBattleGameState::TransitionContext>(machine->Context);
    EXPECT_TRUE(resumed->IsReconnect);
    EXPECT_EQ(resumed->StartBattleResponse->battle_id(), "b-7");
}

}  // namespace
}  // namespace Taviolo
