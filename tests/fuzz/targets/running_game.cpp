#include "fuzz/targets/running_game.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/services/bootstrap_config.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "fuzz/targets/replying_transport.h"
#include "gamedata/gamedata_manager.h"
#include "gamedata/gamedata_service.h"
#include "net/game_service_manager.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo::Fuzz {

namespace {

/// Frames of the game that a reply and what it pushes may take to settle.
constexpr int SETTLING_FRAMES = 3;
/// The most calls that one answer goes to: the one it makes, and those the game makes on the way.
constexpr int MAX_ANSWERS = 4;
constexpr float FRAME_S = 1.0f / 30.0f;
/// How long, in real time, a frame waits for connections and workers.
constexpr std::chrono::milliseconds PATIENCE{2000};
/// Nothing listens there.
constexpr const char* NOWHERE = "http://127.0.0.1:9";
/// The version under which the sample game data lies in the device's cache.
constexpr const char* SAMPLE_VERSION = "sample";
constexpr const char* SAMPLE_GAMEDATA = TAVIOLO_BUILD_DIR "/gamedata/gamedata-static.bin";
/// A player well into the game, so that most features are open to them.
constexpr int PLAYER_LEVEL = 30;
constexpr uint64_t GOLD = 1;
constexpr uint64_t GEMS = 2;
constexpr int64_t PLENTY = 100000;
/// Until the player's day ends, which would fetch the player at every change of state.
constexpr TimeSpan DAY_LEFT = TimeSpan::FromHours(12);

const Serverproto::RpcCall& CallNamed(std::string_view name) {
    for (const Serverproto::RpcCall& call : Serverproto::RPC_CALLS) {
        if (call.Name == name) {
            return call;
        }
    }
    throw std::logic_error("The protocol has no call " + std::string(name));
}

}  // namespace

RunningGame::RunningGame() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("taviolo-fuzz-game-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    Folders::SetRoot(root);
    _frames.emplace();
    const Ref<BootstrapConfig> config = BootstrapConfig::Create();
    config->ServiceUrl = NOWHERE;
    config->ServerMaintenanceUrl = NOWHERE;
    _app.emplace(config);
    Container& game = _app->Game();
    game.Bind<ReplyingTransport>().AlsoAs<IGameServiceTransport>();
    game.BindFactory<IGameServiceTransport>(
            {Unowned, [](Container& scope) { return Ref<Object>(scope.Resolve<ReplyingTransport>()); }})
        .WithId("http");
    // The game asks which content is current, which it could not download: it stays at its start.
    const auto noContent = NewMessage<Serverproto::ResponseEnvelope>();
    noContent->set_response_code(Serverproto::Error);
    game.Resolve<ReplyingTransport>()->Standing.emplace("meta", noContent);
    _app->Start();
    Step(SETTLING_FRAMES);
    LoadSampleGamedata();
    SignIn();
}

RunningGame::~RunningGame() {
    _app.reset();
    _frames.reset();
    Folders::SetRoot({});
}

void RunningGame::Answer(const Serverproto::RpcCall& call,
                         const Message<Serverproto::ResponseEnvelope>& envelope, bool asFailure) {
    Container& game = _app->Game();
    const Ref<ReplyingTransport> transport = game.Resolve<ReplyingTransport>();
    transport->Reply = envelope;
    transport->AsFailure = asFailure;
    call.Send(game);
    Step(MAX_ANSWERS);
    transport->Reply = nullptr;
    if (envelope->out_of_band()) {
        game.Resolve<GameServiceManager>()->ProcessDynamicMessages(*envelope);
    }
    Step(SETTLING_FRAMES);
}

void RunningGame::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        _clock.Advance(TimeSpan::FromSeconds(FRAME_S));
        // What has not come to rest by then is left to a later frame, as on a slow device.
        (void)_clock.WaitUntilIdle(PATIENCE);
        _frames->Step(FRAME_S);
    }
}

// As a returning player's game finds the version that the server names in its cache.
void RunningGame::LoadSampleGamedata() {
    const std::filesystem::path cached =
        Folders::Cache() / GamedataService::CACHE_DIR / SAMPLE_VERSION / GamedataService::CACHE_FILE_NAME;
    Files::Write(cached, Files::Read(SAMPLE_GAMEDATA));
    std::optional<FetchContentResult> result;
    _app->Game().Resolve<GamedataManager>()->LoadGamedata(
        NOWHERE, SAMPLE_VERSION, false, {Unowned, [&result](FetchContentResult loaded) { result = loaded; }});
    if (result != FetchContentResult::NewGamedata) {
        throw std::runtime_error("The sample game data did not load from the cache");
    }
}

// Through the player's own reply, as at every start.
void RunningGame::SignIn() {
    const auto reply = NewMessage<Serverproto::PlayerResponse>();
    reply->set_sync_time(Clock::UtcNow().ToUnixSeconds());
    Serverproto::Player& player = *reply->mutable_player();
    player.set_id(std::string(PLAYER_ID));
    player.set_username("Fuzzwick");
    player.set_level(PLAYER_LEVEL);
    player.set_age_gate_status(Serverproto::PASSED_AGE_GATE);
    player.set_day_end_timestamp((Clock::UtcNow() + DAY_LEFT).ToUnixSeconds());
    for (const Gamedata::LockableFeature feature : Gamedata::EnumValuesLockableFeature()) {
        player.add_unlocked_features(static_cast<uint64_t>(feature));
    }
    for (const uint64_t currency : {GOLD, GEMS}) {
        Serverproto::InventoryItem& item = *player.add_item_inventory();
        item.set_id(currency);
        item.set_count(PLENTY);
    }
    const auto envelope = NewMessage<Serverproto::ResponseEnvelope>();
    envelope->set_payload(reply->SerializeAsString());
    // The game fetches the player again on its own, such as when it leaves a state after new game data.
    _app->Game().Resolve<ReplyingTransport>()->Standing.emplace("player", envelope);
    Answer(CallNamed("player"), envelope, false);
    if (_app->Game().Resolve<PlayerDomainController>()->PlayerId() != PLAYER_ID) {
        throw std::runtime_error("The player did not sign in");
    }
}

}  // namespace Taviolo::Fuzz
