#include "social/pvp/services/multiplayer_recovery.h"

#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "framework/assets_installer.h"
#include "framework/states/game_state_machine.h"
#include "home/services/title_controller.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "support/loader_frames.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using MpType = MultiplayerRecovery::MpType;

struct RecordingStateMachine final : GameStateMachine {
    void EnterState(Type, const Ref<ITransitionContext>& context, DShowScrimAction) override {
        Context = context;
    }

    Ref<ITransitionContext> Context;
};

// The files are written and deleted on the loader thread, and the battle noted in the frame after.
class MultiplayerRecoveryTest : protected LoaderFrames, public SocialFixture {
protected:
    MultiplayerRecoveryTest() {
        InstallAssets(*_container);
        _container->Bind<TitleController>();
        _container->Bind<GameStateMachine, RecordingStateMachine>();
        _recovery = _container->Resolve<MultiplayerRecovery>();
    }

    Ref<MultiplayerRecovery> _recovery;
    const std::string _reply =
        FromText<Serverproto::KothBattleStartResponse>("player_token: 'secret'")->SerializeAsString();
};

TEST_F(MultiplayerRecoveryTest, ABattleIsResumedForFiveMinutesEitherWay) {
    _recovery->CacheRecoveryData(MpType::Koth, _reply);
    EXPECT_FALSE(_recovery->TryRecovery()) << "noted only once the files are written";
    AwaitTheLoader();
    for (const auto& [now, resumes] : {std::pair{1300, false}, {700, false}, {1299, true}, {701, true}}) {
        SetServerTime(now);
        EXPECT_EQ(_recovery->TryRecovery(), resumes) << now;
    }
    const auto machine = Cast<RecordingStateMachine>(_container->Resolve<GameStateMachine>());
    const auto context = Cast<KothBattleGameState::TransitionContext>(machine->Context);
    EXPECT_TRUE(context->IsReconnect);
    EXPECT_EQ(context->StartBattleResponse->player_token(), "secret");

    _container->Resolve<AccountPrefs>()->SetPlayerString("LAST_MP_BUNDLE_VERSION", "older");
    EXPECT_FALSE(_recovery->TryRecovery());
}

TEST_F(MultiplayerRecoveryTest, DamagedFilesAreRefused) {
    _recovery->CacheRecoveryData(MpType::Koth, "\xff");
    AwaitTheLoader();
    EXPECT_FALSE(_recovery->TryRecovery());
    _recovery->CacheRecoveryData(MpType::LimitedTimeArena, _reply, "\xff");
    AwaitTheLoader();
    EXPECT_FALSE(_recovery->TryRecovery());
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(MultiplayerRecoveryTest, TheFilesArePrivateStayInTheCacheAndAreDeleted) {
    using std::filesystem::perms;
    SignIn("id: '/../p-1'");
    _recovery->CacheRecoveryData(MpType::LimitedTimeArena, _reply, "arena");
    _recovery->CacheRecoveryData(MpType::Koth, _reply);
    AwaitTheLoader();
    for (const std::string start : {"mplta", "mplta.extra.", "mpkoth"}) {
        const auto path = Folders::Cache() / (start + "%2F%2E%2E%2Fp-1.cache");
        EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write)
            << path;
    }
    _recovery->ClearRecoveryData();
    AwaitTheLoader();
    EXPECT_TRUE(std::filesystem::is_empty(Folders::Cache()));
    EXPECT_FALSE(_recovery->TryRecovery());
}

// A battle that ends before its files are written is not noted as one to resume once they have been.
TEST_F(MultiplayerRecoveryTest, AWriteThatReportsAfterTheClearingNotesNothing) {
    _recovery->CacheRecoveryData(MpType::Koth, _reply);
    _recovery->ClearRecoveryData();
    AwaitTheLoader();
    EXPECT_FALSE(_recovery->TryRecovery());
    EXPECT_TRUE(std::filesystem::is_empty(Folders::Cache()));
}

}  // namespace
}  // namespace Taviolo
