#include "fuzz/targets/running_game.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/bootstrap_config.h"
#include "app/services/splash_screen.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "engine/scene/scene_object.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "fuzz/targets/replying_transport.h"
#include "gamedata/tables.h"
#include "home/screen/home_game_state.h"
#include "net/game_service_manager.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo::Fuzz {

namespace {

// The frame limits below are game time at this rate: 1800 frames are 60 seconds. Real time is
// bounded by the patience instead, at most 2 seconds of waiting for each frame.
constexpr float FRAME_S = 1.0f / 30.0f;
/// How long, in real time, a frame waits for connections and workers.
constexpr std::chrono::milliseconds PATIENCE{2000};
/// Frames of the game that a reply and what it pushes may take to settle.
constexpr int SETTLING_FRAMES = 3;
/// The most calls that one answer goes to: the one it makes, and those the game makes on the way.
constexpr int MAX_ANSWERS = 4;
/// Frames for the start, from the splash screen to home.
constexpr int MAX_START_FRAMES = 1800;
/// Nothing listens there.
constexpr const char* NOWHERE = "http://127.0.0.1:9";
/// Every kind of content has this version.
constexpr const char* CONTENT_VERSION = "sample";
constexpr const char* BUILD_FOLDER = TAVIOLO_BUILD_DIR;
constexpr const char* GAMEDATA_FILE = "gamedata/gamedata-static.bin";
constexpr const char* TEXTS_FOLDER = "content/localization";
constexpr const char* BUNDLES_FOLDER = "content/assets";
/// A player well into the game, so that most features are open to them.
constexpr int PLAYER_LEVEL = 30;
// Ids of inventory items, not amounts: SamplePlayer gives the player PLENTY of each.
constexpr uint64_t GOLD = 1;
constexpr uint64_t GEMS = 2;
constexpr int64_t PLENTY = 100000;
constexpr uint64_t FULL_STARS = 3;
/// Until the player's day ends, which would fetch the player at every change of state.
constexpr TimeSpan DAY_LEFT = TimeSpan::FromHours(12);

/// The files of the build at the content server's paths: "/KIND/VERSION/NAME", whatever the version.
std::optional<std::string> ReadContent(std::string_view url) {
    // The query is cut off first, and dropping empty pieces removes the one before the leading
    // slash: "/assets/sample/a.bin?x=1" becomes "assets", "sample" and "a.bin". Without a question
    // mark, find gives npos and substr keeps the whole text.
    const std::vector<std::string> steps =
        Strings::Split(url.substr(0, url.find('?')), '/', Strings::EmptyPieces::Drop);
    // A shorter or deeper path finds nothing, nor does a name that starts with a dot, ".."
    // included.
    if (steps.size() != 3 || steps[2].starts_with('.')) {
        return std::nullopt;
    }
    const std::filesystem::path build = BUILD_FOLDER;
    if (steps[0] == "gamedata" && steps[2] == "gamedata-static.bin") {
        return Files::TryRead(build / GAMEDATA_FILE);
    }
    if (steps[0] == "localization") {
        return Files::TryRead(Files::Below(build / TEXTS_FOLDER, steps[2]));
    }
    if (steps[0] == "assets") {
        return Files::TryRead(Files::Below(build / BUNDLES_FOLDER, steps[2]));
    }
    return std::nullopt;
}

// Sets the payload alone, so the code, the out-of-band flag and all else in the envelope keep
// their protocol defaults.
Message<Serverproto::ResponseEnvelope> EnvelopeOf(const google::protobuf::Message& reply) {
    const auto envelope = NewMessage<Serverproto::ResponseEnvelope>();
    envelope->set_payload(reply.SerializeAsString());
    return envelope;
}

/// With the tutorial's battle won, and every feature open.
Serverproto::PlayerResponse SamplePlayer() {
    Serverproto::PlayerResponse reply;
    reply.set_sync_time(Clock::UtcNow().ToUnixSeconds());
    Serverproto::Player& player = *reply.mutable_player();
    player.set_id(std::string(RunningGame::PLAYER_ID));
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
    // The table and the tutorial battle are read in place from this string's bytes, so it has to
    // outlive the last use of both below.
    const std::string gamedata = Files::Read(std::filesystem::path(BUILD_FOLDER) / GAMEDATA_FILE);
    const Gamedata::StaticGamedata* root = Gamedata::GetStaticGamedata(gamedata.data());
    const Gamedata::TutorialBattle& tutorial =
        Gamedata::OrEmpty(Gamedata::OrEmpty(Gamedata::List(root->Constants()).front()).TutorialBattle());
    // The progress must name the very battle that the gamedata calls the tutorial's, so its four
    // parts are read from there and follow the content when that changes.
    Serverproto::CampaignProgress& won = *player.add_campaign_progress();
    Serverproto::CampaignIdentifier& battle = *won.mutable_campaign_identifier();
    battle.set_campaign_id(tutorial.Campaign());
    battle.set_map_index(tutorial.Map());
    battle.set_node_index(tutorial.Node());
    battle.set_battle_index(tutorial.Battle());
    won.set_star_level(FULL_STARS);
    return reply;
}

}  // namespace

RunningGame& RunningGame::ForAllInputs() {
    // The bundles are opened inside the initialiser, so no caller gets the game before its content
    // is open. Later calls only return the reference.
    static RunningGame& s_game = []() -> RunningGame& {
        auto* const game = new RunningGame;
        game->KeepContentOpen();
        return *game;
    }();
    return s_game;
}

RunningGame::RunningGame()
    : _contentServer({.request = [](const HttpRequest& request, LoopbackServer::Respond respond) {
          std::optional<std::string> bytes = ReadContent(request.Url);
          // Presence decides the status, not size: a file that is there but empty is still OK, and
          // only a nullopt is NOT_FOUND.
          respond({.Status = bytes ? HttpStatus::OK : HttpStatus::NOT_FOUND,
                   .Body = std::move(bytes).value_or("")});
      }}) {
    std::filesystem::remove_all(_root);
    Folders::SetRoot(_root);
    _frames.emplace();
    // Has to come after SetRoot, which decides where the preferences are saved, and before the app
    // that starts from them.
    BecomeReturningPlayer();
    const Ref<BootstrapConfig> config = BootstrapConfig::Create();
    config->ServiceUrl = NOWHERE;
    config->ServerMaintenanceUrl = NOWHERE;
    // A line for each of the fuzzer's inputs would slow it to the speed of its terminal.
    config->DefaultLogLevel = LogLevel::None;
    _app.emplace(config);
    Container& game = _app->Game();
    game.Bind<ReplyingTransport>().AlsoAs<IGameServiceTransport>();
    // The transport asked for under "http" is the same object as the plain one, so a call over
    // either route waits where Answer puts its envelope.
    game.BindFactory<IGameServiceTransport>(
            {Unowned, [](Container& scope) { return Ref<Object>(scope.Resolve<ReplyingTransport>()); }})
        .WithId("http");
    // The start itself makes calls, so their replies must stand before it: with none, the
    // transport would leave them waiting and home would not be reached.
    AnswerAsAQuietServer();
    _app->Start();
    // The logos would hold the start for seconds of real time.
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) {
        splash->GetSceneObject()->Destroy();
    }
    WaitForHome();
}

RunningGame::~RunningGame() {
    // Bundles are closed through the app's own manager, so this precedes the reset of the app. The
    // list is empty unless KeepContentOpen ran.
    if (_app) {
        const Ref<BundleManager> bundles = _app->Game().Resolve<BundleManager>();
        for (const std::string& name : _openBundles) {
            bundles->CloseBundle(name, false);
        }
    }
    _app.reset();
    _frames.reset();
    Folders::SetRoot({});
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::filesystem::remove_all(_root, ignored);
}

void RunningGame::Answer(const Serverproto::RpcCall& call,
                         const Message<Serverproto::ResponseEnvelope>& envelope, bool asFailure) {
    Container& game = _app->Game();
    const Ref<ReplyingTransport> transport = game.Resolve<ReplyingTransport>();
    // While Reply is set it goes before the standing replies, so even a "player" call made on the
    // way gets this envelope. The transport answers one call a tick, hence a frame for each of the
    // four answers.
    transport->Reply = envelope;
    transport->AsFailure = asFailure;
    call.Send(game);
    Step(MAX_ANSWERS);
    // Cleared before the settling frames, so that calls made from here on get the quiet server's
    // replies again.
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

void RunningGame::WaitForRest() {
    (void)_clock.WaitUntilIdle(PATIENCE);
}

void RunningGame::KeepContentOpen() {
    const Ref<BundleManager> bundles = _app->Game().Resolve<BundleManager>();
    // Shared with the callbacks, so one that comes after this method has thrown still has a
    // counter to change.
    const auto opening = std::make_shared<int>(0);
    for (const std::string& name : bundles->Manifest()->AllBundles()) {
        // A name already held is skipped, so a second call opens nothing twice and the destructor
        // closes each name once.
        if (std::ranges::find(_openBundles, name) != _openBundles.end()) {
            continue;
        }
        // Counted before the request, since a callback that ran at once would otherwise take the
        // count below zero.
        ++*opening;
        _openBundles.push_back(name);
        bundles->OpenBundle(name, {Unowned, [opening](const Ref<AssetBundle>&) { --*opening; }}, true);
    }
    for (int frame = 0; frame < MAX_START_FRAMES && *opening > 0; ++frame) {
        Step(1);
    }
    if (*opening > 0) {
        throw std::runtime_error("The content's bundles did not open");
    }
}

// Past the intro, the sign-in offers and the title's tap.
void RunningGame::BecomeReturningPlayer() {
    // No app exists yet, so the preferences are written through an object of their own and reach
    // the app by way of Save.
    const auto prefs = New<SharedPrefs>();
    prefs->SetBool(PlayerPrefsKeys::HAS_SEEN_INTRO_CINEMATIC, true);
    prefs->SetBool(PlayerPrefsKeys::HAS_EVER_PASSED_AUTH, true);
    prefs->SetBool(PlayerPrefsKeys::SKIP_TITLE_TAP_TO_CONTINUE, true);
    prefs->SetDateTimeUtc(PlayerPrefsKeys::ANDROID_GUEST_DIALOG_PRESENTED_TIME,
                          Chronos::CurrentRealTimeUtc());
    prefs->Save();
}

void RunningGame::AnswerAsAQuietServer() {
    const Ref<ReplyingTransport> transport = _app->Game().Resolve<ReplyingTransport>();
    Serverproto::MetadataResponse metadata;
    metadata.set_gamedata_version(CONTENT_VERSION);
    metadata.set_loc_version(CONTENT_VERSION);
    metadata.set_bundle_version(CONTENT_VERSION);
    // All three addresses lead to the loopback server, whose paths ReadContent takes apart. The
    // server is a member built before the constructor's body, so its address is known here.
    metadata.set_cdn_base_url(_contentServer.Url());
    metadata.set_loc_cdn_base_url(_contentServer.Url());
    metadata.set_asset_cdn_base_url(_contentServer.Url());
    transport->Standing.emplace("meta", EnvelopeOf(metadata));
    Serverproto::AuthTokenResponse token;
    token.set_auth_token("token");
    token.set_account_status(Serverproto::ACTIVE);
    transport->Standing.emplace("auth_token", EnvelopeOf(token));
    transport->Standing.emplace("player", EnvelopeOf(SamplePlayer()));
    // An empty envelope rather than null, which would leave the call waiting. This one object
    // answers all such calls.
    transport->Otherwise = NewMessage<Serverproto::ResponseEnvelope>();
}

bool RunningGame::IsAtHome() const {
    const Ref<GameStateMachine> machine = _app->Game().Resolve<GameStateMachine>();
    return Cast<HomeGameState>(machine->Current()) && !machine->IsTransitioning();
}

void RunningGame::WaitForHome() {
    // Home is looked for before each step, so a game already there spends no frame, and the last
    // look follows 1799 steps.
    for (int frame = 0; frame < MAX_START_FRAMES; ++frame) {
        if (IsAtHome()) {
            return;
        }
        Step(1);
    }
    // The message names the state the game is stuck in, and a machine that has entered none yet is
    // told apart.
    const Ref<AGameState> current = _app->Game().Resolve<GameStateMachine>()->Current();
    throw std::runtime_error("The game did not reach home, but " +
                             (current ? current->GetType().FullName() : std::string("no state")));
}

}  // namespace Taviolo::Fuzz
