#include "social/pvp/services/multiplayer_recovery.h"

#include <chrono>
#include <functional>
#include <optional>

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
    // A battle may be resumed again and again within its window; the refusals past it are below.
    for (const int now : {1299, 701, 1000}) {
        SetServerTime(now);
        EXPECT_TRUE(_recovery->TryRecovery()) << now;
    }
    const auto machine = Cast<RecordingStateMachine>(_container->Resolve<GameStateMachine>());
    const auto context = Cast<KothBattleGameState::TransitionContext>(machine->Context);
    EXPECT_TRUE(context->IsReconnect);
    EXPECT_EQ(context->StartBattleResponse->player_token(), "secret");
    EXPECT_FALSE(std::filesystem::is_empty(Folders::Cache()));
}

/// A way a stored battle is refused: what is stored, what befalls it after, and how many errors it logs.
struct Refusal {
    const char* Name;
    MpType Type = MpType::Koth;
    std::string Payload;
    std::optional<std::string> Extra;
    std::function<void(AccountPrefs&)> Befall = [](AccountPrefs&) {};
    size_t Errors = 0;
};

// Refused once, a battle would be refused at every start until its window closed, and its token would stay on
// the disk: the keys and the files go at once, and nothing is tried again.
TEST_F(MultiplayerRecoveryTest, ARefusedBattleIsClearedAtOnce) {
    namespace fs = std::filesystem;
    const std::string reply = _reply;
    const auto everyFile = [](const std::function<void(const fs::path&)>& befall) {
        return [befall](AccountPrefs&) {
            for (const auto& entry : fs::directory_iterator(Folders::Cache())) {
                befall(entry.path());
            }
        };
    };
    const auto setting = [](const char* key, std::string value) {
        return [key, value](AccountPrefs& prefs) { prefs.SetPlayerString(key, value); };
    };
    const auto at = [](int now) { return [now](AccountPrefs&) { SetServerTime(now); }; };
    const std::string badBootstrap =
        FromText<Serverproto::KothBattleStartResponse>("bootstrap_bytes: '\\377'")->SerializeAsString();
    const Refusal refusals[] = {
        {.Name = "five minutes on", .Payload = reply, .Befall = at(1300)},
        {.Name = "five minutes ahead", .Payload = reply, .Befall = at(700)},
        {.Name = "other game data", .Payload = reply, .Befall = setting("LAST_MP_GAMEDATA_VERSION", "older")},
        {.Name = "another manifest", .Payload = reply, .Befall = setting("LAST_MP_BUNDLE_VERSION", "older")},
        {.Name = "an unreadable time",
         .Payload = reply,
         .Befall = setting("LAST_MP_START_TIMESTAMP", "soon")},
        {.Name = "no time",
         .Payload = reply,
         .Befall = [](AccountPrefs& prefs) { prefs.DeletePlayerKey("LAST_MP_START_TIMESTAMP"); }},
        {.Name = "no type", .Payload = reply, .Befall = setting("LAST_MP_TYPE", "")},
        {.Name = "an unknown type", .Payload = reply, .Befall = setting("LAST_MP_TYPE", "mpother")},
        {.Name = "the file gone", .Payload = reply, .Befall = everyFile([](const fs::path& file) {
                                                        fs::remove(file);
                                                    })},
        {.Name = "the file a folder",
         .Payload = reply,
         .Befall = everyFile([](const fs::path& file) {
             fs::remove(file);
             fs::create_directories(file / "in the way");
         }),
         .Errors = 1},
        {.Name = "an empty reply", .Payload = ""},
        {.Name = "not a reply", .Payload = "\xff", .Errors = 1},
        {.Name = "a damaged start", .Payload = badBootstrap, .Errors = 1},
        {.Name = "a damaged arena",
         .Type = MpType::LimitedTimeArena,
         .Payload = reply,
         .Extra = "\xff",
         .Errors = 1},
    };
    const auto prefs = _container->Resolve<AccountPrefs>();
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Name);
        SetServerTime(1000);
        _recovery->CacheRecoveryData(refusal.Type, refusal.Payload, refusal.Extra);
        AwaitTheLoader();
        refusal.Befall(*prefs);
        EXPECT_FALSE(_recovery->TryRecovery());
        AwaitTheLoader();
        EXPECT_EQ(TakeErrors().size(), refusal.Errors);
        for (const char* key : {"LAST_MP_START_TIMESTAMP", "LAST_MP_TYPE", "LAST_MP_GAMEDATA_VERSION",
                                "LAST_MP_BUNDLE_VERSION"}) {
            EXPECT_FALSE(prefs->HasPlayerKey(key)) << key;
        }
        EXPECT_TRUE(fs::is_empty(Folders::Cache()));
        SetServerTime(1000);
        EXPECT_FALSE(_recovery->TryRecovery());
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "tried again";
    }
}

// The files of a battle whose notes are gone (preferences lost, or an app ended between the files' write and
// their note) hold the player's token and are read by nothing: the next try deletes them, and names each.
TEST_F(MultiplayerRecoveryTest, FilesThatNoNoteNamesAreDeletedAtOnce) {
    namespace fs = std::filesystem;
    struct Orphan {
        const char* Name;
        MpType Type;
        std::optional<std::string> Extra;
        size_t Files;
    };
    const Orphan orphans[] = {
        {"a battle's start", MpType::Koth, std::nullopt, 1},
        {"an arena's start and the arena", MpType::LimitedTimeArena, "arena", 2},
    };
    std::vector<std::string> warnings;
    const LogHook hook([&warnings](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Warning && text.find("Deleted ") != text.npos) {
            warnings.emplace_back(text);
        }
    });
    const auto prefs = _container->Resolve<AccountPrefs>();
    for (const Orphan& orphan : orphans) {
        SCOPED_TRACE(orphan.Name);
        warnings.clear();
        _recovery->CacheRecoveryData(orphan.Type, _reply, orphan.Extra);
        AwaitTheLoader();
        for (const char* key : {"LAST_MP_START_TIMESTAMP", "LAST_MP_TYPE", "LAST_MP_GAMEDATA_VERSION",
                                "LAST_MP_BUNDLE_VERSION"}) {
            prefs->DeletePlayerKey(key);
        }
        ASSERT_FALSE(fs::is_empty(Folders::Cache()));
        // And what a write of them cut off by a crash left beside them.
        Files::Write(Folders::Cache() / ".4242-0.tmp", "a part of a battle's start");
        EXPECT_FALSE(_recovery->TryRecovery());
        AwaitTheLoader();
        EXPECT_TRUE(fs::is_empty(Folders::Cache()));
        EXPECT_EQ(warnings.size(), orphan.Files + 1);
        EXPECT_THAT(warnings, testing::Each(testing::HasSubstr(Folders::Cache().string())));
        EXPECT_FALSE(_recovery->TryRecovery());
        AwaitTheLoader();
        EXPECT_EQ(warnings.size(), orphan.Files + 1) << "deleted again";
    }
}

// Another player of the device, signed in here since, would never delete the files of a battle that it left:
// once they are too old for the battle to be joined again, they go, whatever the next player does.
TEST_F(MultiplayerRecoveryTest, AnotherPlayersBattleIsDeletedOnceItCanNoLongerBeJoined) {
    namespace fs = std::filesystem;
    using Limit = std::chrono::seconds;
    _recovery->CacheRecoveryData(MpType::LimitedTimeArena, _reply, "arena");
    AwaitTheLoader();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Folders::Cache())) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 2u);
    SignIn("id: 'p2'");
    const auto limit = Limit(static_cast<int64_t>(MultiplayerRecovery::RECOVERY_TIME_LIMIT.TotalSeconds()));
    for (const auto& [age, isKept] : {std::pair{limit - Limit(30), true}, {limit + Limit(30), false}}) {
        SCOPED_TRACE(age.count());
        for (const fs::path& file : files) {
            fs::last_write_time(file, fs::file_time_type::clock::now() - age);
        }
        _recovery->ClearRecoveryData();
        EXPECT_FALSE(_recovery->TryRecovery());
        AwaitTheLoader();
        for (const fs::path& file : files) {
            EXPECT_EQ(fs::exists(file), isKept) << file;
        }
    }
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
