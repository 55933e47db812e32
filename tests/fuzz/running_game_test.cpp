#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/scene/loader_thread.h"
#include "framework/states/game_state_machine.h"
#include "fuzz/targets/running_game.h"
#include "gamedata/gamedata_manager.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo::Fuzz {
namespace {

constexpr const char* START_REPLY = TAVIOLO_SOURCE_DIR "/tests/fuzz/data/ranked_battle_start.bin";
constexpr int FRAMES_TO_SETTLE = 60;

// What a target hands the running game goes as deep as on a device only if the game stands where a player's
// does: at home, with the build's content and a player signed in.
TEST(FuzzRunningGame, WaitsAtHomeWithTheContentAndAPlayer) {
    const RunningGame game;
    EXPECT_TRUE(game.IsAtHome());
    EXPECT_EQ(game.Game().Resolve<GamedataManager>()->LoadedVersion(), "sample");
    EXPECT_FALSE(game.Game().Resolve<GamedataManager>()->BattleScript().empty());
    EXPECT_EQ(game.Game().Resolve<PlayerDomainController>()->PlayerId(), RunningGame::PLAYER_ID);
}

TEST(FuzzRunningGame, ResumesAStoredBattleAndComesHomeWhenItsServerIsGone) {
    RunningGame game;
    const auto start = ParseMessage<Serverproto::PvpFindMatchResponse>(Files::Read(START_REPLY));
    ASSERT_TRUE(start);
    start->set_battle_server("127.0.0.1:1");
    const Ref<MultiplayerRecovery> recovery = game.Game().Resolve<MultiplayerRecovery>();
    recovery->CacheRecoveryData(MultiplayerRecovery::MpType::Pvp, start->SerializeAsString());
    // The files are written on the loader thread, and the battle is noted in the frame that hears of it.
    ASSERT_TRUE(Engine::LoaderThread::Finish());
    game.Step(1);
    ASSERT_TRUE(recovery->TryRecovery());

    const Ref<GameStateMachine> machine = game.Game().Resolve<GameStateMachine>();
    bool wasInBattle = false;
    for (int frame = 0; frame < FRAMES_TO_SETTLE && !wasInBattle; ++frame) {
        game.Step(1);
        wasInBattle = machine->IsInBattle();
    }
    EXPECT_TRUE(wasInBattle);
    recovery->ClearRecoveryData();
    game.Step(FRAMES_TO_SETTLE);
    EXPECT_TRUE(game.IsAtHome());
}

}  // namespace
}  // namespace Taviolo::Fuzz
