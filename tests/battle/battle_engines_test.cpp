// Whole battles, in the sandbox's battle library and on its battle server.

#include <limits>

#include "battle/services/battle_library.h"
#include "battle/services/local_battle.h"
#include "battle/services/remote_battle_websocket.h"
#include "engine/device/folders.h"
#include "framework/http/http_service.h"
#include "framework/states/game_state_machine.h"
#include "gamedata/gamedata_manager.h"
#include "gamedata/gamedata_service.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/server.h"
#include "social/pvp/services/multiplayer_recovery.h"
#include "support/battle_fixture.h"

namespace Taviolo {
namespace {

using namespace Sandbox;
using BattleLib::LocalBattle;
using BattleLib::RemoteBattleWebsocket;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The set-up gives the player this id, and ControlTextsAreChecked sends it and expects the same
// one back.
constexpr uint64_t OWN_EMOTE = 77;

// Takes the place of the real state machine, so that a battle which sends the player to another
// state leaves a name in a list and nothing is loaded. The length of the list shows how often a
// battle left, which several tests need to be exactly once or not at all.
class NotingStateMachine final : public GameStateMachine {
public:
    // The base method is not called, so no transition begins.
    void EnterState(Type type, const Ref<ITransitionContext>&, DShowScrimAction) override {
        Entered.emplace_back(type.Name());
    }

    std::vector<std::string> Entered;
};

// Holds one hosted battle and its ticket. The local and the remote engine start from the same
// bootstrap bytes, and a test that needs a bad start changes the ticket before it calls StartLocal
// or StartRemote.
class BattleEngines : public BattleFixture {
protected:
    // The members declared below are built before this body runs, so _states can be bound and
    // _server edited here.
    BattleEngines() {
        _container->Bind<HttpService>();
        _container->Bind<GamedataService>();
        _container->Bind<GamedataManager>();
        _container->Bind<MultiplayerRecovery>();
        _container->BindInstance<GameStateMachine>(_states);
        _server.Edit([&](World& world) {
            // Two waves, so that a victory has to carry the battle from one to the next, and short
            // turns, so that idle ones run out within a test.
            BattlePlan plan{.Own = EnemyLineup(world, {1001, 1002, 1003}, 3),
                            .Waves = {EnemyLineup(world, {1101, 1102}), EnemyLineup(world, {1103, 1007})},
                            .TurnDurationS = 20};
            // Auto battle is expected to cast this one: its test looks for "spell" in what was
            // seen.
            plan.Own.Spells = {MakeSpell(world, 3001)};
            // The server passes on only the emotes that the set-up gives the player.
            plan.Own.Emotes = {OWN_EMOTE};
            _ticket = HostBattle(world, MakeBootstrap(world, plan));
        });
    }

    /// The battle hangs up before the server goes.
    ~BattleEngines() override {
        // A destructor's body runs before its members are destroyed, so _server is still up for
        // the shutdown. The exchange leaves the pointer null for the base fixture's destructor,
        // which runs last.
        if (const auto battle = std::exchange(_battle, nullptr)) {
            battle->Shutdown();
        }
    }

    // The tests of the local battle call this first, while the remote ones start without it.
    // Loading ends some frames later, so it plays on until the script has arrived.
    void LoadScript() {
        const auto manager = _container->Resolve<GamedataManager>();
        _container->Resolve<HttpService>()->Initialize();
        MetadataResponse metadata;
        // The version comes from the server's own description, so the manager asks for the
        // gamedata that this server holds.
        _server.Edit([&](World& world) { world.Content().Describe(metadata); });
        manager->LoadGamedata(_server.Url(), metadata.gamedata_version(), false, nullptr);
        PlayUntil([&] { return !manager->BattleScript().empty(); });
    }

    bool StartLocal() { return Start(New<LocalBattle>(ByteId(OWN_PLAYER_ID), _ticket.BootstrapBytes)); }

    bool StartRemote() {
        return Start(New<RemoteBattleWebsocket>(ByteId(OWN_PLAYER_ID), nullptr, _ticket.BootstrapBytes,
                                                _ticket.Address, _ticket.BattleId, _ticket.PlayerToken));
    }

    /// Waits for the player's turn, and aims at the last unit on the stage, which is an enemy.
    void CastAbility(uint8_t abilityId) {
        // An ending also stops the wait, as a battle that is over deals no further hand. The
        // exchange takes the hand away, so the next call waits for a new one and cannot cast twice
        // in one turn.
        PlayUntil([&] { return _watcher->Hand || !_watcher->Endings.empty(); });
        if (const auto hand = std::exchange(_watcher->Hand, std::nullopt)) {
            // Living is sorted by its key, so rbegin gives the highest. It must not be empty here.
            _battle->PlayerCast(AbilitySourceType::Unit, ByteId(hand->hand(0).source_id()), abilityId,
                                ByteId(_watcher->Living.rbegin()->first), 0, 0);
        }
    }

    void ExpectVictory() {
        PlayUntil([&] { return !_watcher->Endings.empty(); });
        // Some frames more after the first ending, so that a second one would show up in the
        // count.
        Step(20);
        // The assertion guards the index below. It leaves this method only, and the calling test
        // goes on.
        ASSERT_THAT(_watcher->Endings, SizeIs(1));
        EXPECT_EQ(_watcher->Endings[0].winning_team(), 0);
        EXPECT_THAT(_watcher->Seen, Contains("wave 1"));
    }

    /// Binary frames go timed as given.
    void ServerSays(const std::string& bytes, FrameKind kind = FrameKind::Text) {
        // The Step that follows lets the client take in the frame before the caller looks.
        _server.Edit([&](World& world) { SendToBattleClients(world, bytes, kind, true); });
        Step();
    }

    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
    Ref<NotingStateMachine> _states = New<NotingStateMachine>();
    BattleTicket _ticket;
};

// Wins by hand: one cast that is refused, then casts of ability 0 until an ending comes. The first
// wait only looks at the hand, so the first CastAbility can still take it.
TEST_F(BattleEngines, ALocalBattleIsWonCardByCard) {
    LoadScript();
    ASSERT_TRUE(StartLocal());
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    _battle->PlayerCast(AbilitySourceType::Player, OWN_PLAYER_ID, 0, 3, 0, 0);
    Step(10);
    // A refusal is reported and the battle goes on, as the loop below goes on to win it.
    EXPECT_EQ(_watcher->Seen.back(), "refused 2");
    while (_watcher->Endings.empty()) {
        CastAbility(0);
    }
    ExpectVictory();
}

// Plays the same bootstrap at two speeds and compares the endings byte for byte, so the outcome
// may not depend on how much time a frame covers.
TEST_F(BattleEngines, AutoBattlePlaysAlikeAtAnySpeedAndStandsStillWhenPaused) {
    LoadScript();
    std::vector<std::string> outcomes;
    for (const float timeScale : {1.0f, 3.0f}) {
        // Drops the request that the round before left at its own speed. The scale is then set to
        // 0 before the start, so that no frame of the battle runs unpaused.
        Chronos::ResetTimeScale();
        const uint32_t request = Chronos::BeginTimeScale(0.0f);
        ASSERT_TRUE(StartLocal());
        _battle->PlayerAutoBattle(true);
        Step(20);
        // In the second round this also shows that a new start begins with an empty record, since
        // the first round filled it.
        EXPECT_THAT(_watcher->Seen, IsEmpty());
        Chronos::ModifyTimeScale(request, timeScale);
        ExpectVictory();
        EXPECT_THAT(_watcher->Seen, Contains("spell"));
        // Were there no ending, at() would throw instead of reading past the end, because a failed
        // assertion in ExpectVictory does not stop this test.
        outcomes.push_back(_watcher->Endings.at(0).SerializeAsString());
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

// Three ways to fail: bytes that do not parse, a player with id 5 where 0 is looked for, and a
// player whose unset id counts as 0 but who has no encounter. The script is loaded first, so that
// the bootstrap alone is at fault.
TEST_F(BattleEngines, ABadBootstrapFailsToStart) {
    LoadScript();
    const std::pair<std::string, std::string> cases[] = {
        {"\xff\xff\xff", "Failed to init battle"},
        {FromText<BattleBootstrap>("players {player_id: 5}")->SerializeAsString(), "no player with id 0"},
        {FromText<BattleBootstrap>("players {}")->SerializeAsString(),
         "Fatal error: the battle has no encounter"},
    };
    for (const auto& [bytes, error] : cases) {
        _ticket.BootstrapBytes = bytes;
        EXPECT_FALSE(StartLocal());
        // Taking the errors also clears them, so the next case sees its own error alone.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
    }
}

// The shutdown is requested outside the main loop, and the battle may report it only when a frame
// is played.
TEST_F(BattleEngines, AFatalErrorOnTheWorkerShutsDownOnTheMainThread) {
    LoadScript();
    ASSERT_TRUE(StartLocal());
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    // The engine is idle by now, and its worker asleep.
    Step(4);
    Battle_ShutdownAll();
    // Time passes here without a frame, so the battle must still count as running. The PlayUntil
    // below plays the frames in which the shutdown is noticed.
    _clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(_battle->IsShutdown());
    PlayUntil([&] { return _battle->IsShutdown(); });
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Fatal error")));
    // Quitting still has to reach the watcher when the engine is already gone.
    _battle->PlayerQuit();
    Step();
    EXPECT_EQ(_watcher->Seen.back(), "quit");
}

// The pointers show whether the buffer was reallocated: 2048 bytes fit the initial one, 5000 make
// it grow to exactly that size, and 3000 afterwards neither shrink nor move it.
TEST(LocalBattleResults, TheCopyOfTheResultsGrowsOnlyToWhatABatchNeeds) {
    std::vector<char> buffer(LocalBattle::INITIAL_RESULT_BUFFER_SIZE);
    const char* const initial = buffer.data();
    LocalBattle::GrowByteBuffer(buffer, 2048);
    EXPECT_EQ(buffer.data(), initial);
    LocalBattle::GrowByteBuffer(buffer, 5000);
    EXPECT_EQ(buffer.size(), 5000u);
    const char* const grown = buffer.data();
    LocalBattle::GrowByteBuffer(buffer, 3000);
    EXPECT_EQ(buffer.size(), 5000u);
    EXPECT_EQ(buffer.data(), grown);
}

TEST_F(BattleEngines, ARemoteBattleOutlastsIdleTurnsAndIsPlayedToItsEnd) {
    // Catch comes before the start, or the begin action would be missed. The reference is read
    // later, when the list has filled.
    const auto& begun = Catch<DBattleBeginAction>();
    ASSERT_TRUE(StartRemote());
    // Nobody plays during these frames, yet a cast is seen: turns left idle do not hold the battle
    // up.
    Step(1200);
    EXPECT_THAT(begun, SizeIs(1));
    EXPECT_THAT(_watcher->Seen, Contains("cast"));
    _battle->PlayerAutoBattle(true);
    ExpectVictory();
    _server.Edit([&](World& world) {
        EXPECT_EQ(
            BattleOutcome(world, _ticket.BattleId, {Gamedata::GameMode::GAME_MODE_INVALID}).winning_team(),
            0);
        // The battle has ended on both sides by now, so losing the socket must not send the player
        // anywhere. Errors from the drop are taken and not judged.
        DropBattleSockets(world);
    });
    Step(5);
    TakeErrors();
    EXPECT_THAT(_states->Entered, IsEmpty());
}

// One cast first, so that the battle joined again has moved on from its start. The number of
// living units, taken before the drop, has to be the same after the second start with the same
// ticket.
TEST_F(BattleEngines, ADroppedSocketLeavesOnceAndTheBattleCanBeJoinedAgain) {
    ASSERT_TRUE(StartRemote());
    CastAbility(0);
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    const size_t living = _watcher->Living.size();
    _server.Edit(&DropBattleSockets);
    // Ten frames give a second departure time to show, yet one error and one state are expected.
    Step(10);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Network error")));
    EXPECT_THAT(_states->Entered, ElementsAre(HasSubstr("HomeGameState")));

    // With this on, PlayerQuit is answered by the server with an ending: a forfeit, won by team 1.
    _config->UseRemoteControlForQuit = true;
    ASSERT_TRUE(StartRemote());
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    EXPECT_THAT(_watcher->Living, SizeIs(living));
    _battle->PlayerQuit();
    PlayUntil([&] { return !_watcher->Endings.empty(); });
    EXPECT_EQ(_watcher->Endings[0].reason(), BattleUpdate::BattleEnded::Forfeit);
    EXPECT_EQ(_watcher->Endings[0].winning_team(), 1);
}

TEST_F(BattleEngines, ASilentServerIsGivenUp) {
    ASSERT_TRUE(StartRemote());
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    _server.Edit([](World& world) {
        // Pausing stops the turns and silencing stops the pings, so nothing arrives from here on.
        PauseBattles(world, true);
        SilenceBattles(world, true);
    });
    const auto framesOf = [](double seconds) { return static_cast<int>(seconds / FRAME_S); };
    // The timeout is bracketed: one second before it nothing may have happened, and one second
    // after it the battle must have been left, once.
    Step(framesOf(RemoteBattleWebsocket::PING_TIMEOUT.TotalSeconds() - 1.0));
    EXPECT_THAT(_states->Entered, IsEmpty());
    Step(framesOf(2.0));
    EXPECT_THAT(_states->Entered, SizeIs(1));
}

// A server that pings but owes an answer for too long is given up as a silent one is: the word that all are
// ready, the results of a cast, the end after a forfeit.
TEST_F(BattleEngines, AServerThatPingsButDoesNotAnswerIsGivenUp) {
    const auto framesOf = [](double seconds) { return static_cast<int>(seconds / FRAME_S); };
    const double timeoutS = RemoteBattleWebsocket::ANSWER_TIMEOUT.TotalSeconds();
    _config->UseRemoteControlForQuit = true;
    // The lambdas read _battle when they are called, so each acts on the battle of its own round.
    const std::vector<std::pair<std::string, std::function<void()>>> owed{
        {"ready", [] {}},
        {"cast", [&] { CastAbility(0); }},
        {"forfeit", [&] { _battle->PlayerQuit(); }},
    };
    for (const auto& [what, ask] : owed) {
        const bool beforeTheStart = what == "ready";
        if (beforeTheStart) {
            // Paused before the start, so the socket opens but the word that the battle is ready
            // stays out. The other rounds need a hand first and pause afterwards.
            _server.Edit([](World& world) { PauseBattles(world, true); });
        }
        ASSERT_TRUE(StartRemote()) << what;
        if (!beforeTheStart) {
            PlayUntil([&] { return _watcher->Hand.has_value(); });
            _server.Edit([](World& world) { PauseBattles(world, true); });
            // The hand is already there, so CastAbility casts without waiting and the steps below
            // start counting at the question.
            ask();
        }
        Step(framesOf(timeoutS - 1.0));
        EXPECT_THAT(_states->Entered, IsEmpty()) << what;
        Step(framesOf(2.0));
        EXPECT_THAT(_states->Entered, SizeIs(1)) << what;
        // The state machine outlives the rounds, so its list is cleared. The old battle is shut
        // down before the pause is lifted, and the pause must be lifted for the next round to get
        // its hand.
        _states->Entered.clear();
        _battle->Shutdown();
        _server.Edit([](World& world) { PauseBattles(world, false); });
    }
}

// The silence is measured in the time that has passed: a date set on the phone, or set right by it, is none.
TEST_F(BattleEngines, ADateSetOnThePhoneIsNoSilence) {
    ASSERT_TRUE(StartRemote());
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    // One jump ahead and one back, each with two frames in which a silence measured by date would
    // show.
    for (const double hours : {1.0, -2.0}) {
        _clock.SetUtcNow(Clock::UtcNow() + TimeSpan::FromHours(hours));
        Step(2);
    }
    EXPECT_THAT(_states->Entered, IsEmpty());
}

// A batch that begins before the last one taken in ended came twice or late: replayed, it would turn the
// battle back to a turn that is over. The battle is joined again instead. One that begins as the last ended
// is in order.
TEST_F(BattleEngines, ABatchOutOfOrderIsJoinedAgainFor) {
    ASSERT_TRUE(StartRemote());
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    // The first result gives the time at which a batch begins, the last one the time at which it
    // ends.
    const auto batch = [](float fromS, float toS) {
        Serverproto::BattleLib_UpdateResultList list;
        list.add_results()->set_clock_s(fromS);
        list.add_results()->set_clock_s(toS);
        return list.SerializeAsString();
    };
    // Each replayed at once, as the battle's clock stands at its first result's.
    for (const auto& [fromS, toS] : {std::pair{1000.0f, 1000.0f}, {1000.0f, 1000.0f}, {1002.0f, 1002.0f}}) {
        ServerSays(batch(fromS, toS), FrameKind::Binary);
        Step(3);
        EXPECT_THAT(_states->Entered, IsEmpty()) << fromS;
    }
    // The last batch taken in ended at 1002 s, so one from 1001.5 s is late. The second batch
    // above began at 1000 s, just where the first had ended, and was accepted.
    ServerSays(batch(1001.5f, 1001.5f), FrameKind::Binary);
    Step(3);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("out of order: a batch from 1001.5 s came after one up to 1002 s")));
    EXPECT_THAT(_states->Entered, ElementsAre(HasSubstr("HomeGameState")));
}

// A result at no time would never be reached by the battle's clock, nor would anything after it: the battle
// would stand still for good, though its server pings. It is joined again instead, as for a batch out of
// order.
TEST_F(BattleEngines, ABatchAtNoTimeIsJoinedAgainFor) {
    const float never = std::numeric_limits<float>::quiet_NaN();
    const float endless = std::numeric_limits<float>::infinity();
    // A NaN compares false with everything, so a check of the order alone would let it through.
    // The case of minus infinity lies before any batch, yet is to be reported as no time and not
    // as out of order.
    const std::pair<float, float> cases[] = {
        {never, 1000.0f}, {1000.0f, never}, {1000.0f, endless}, {-endless, 1000.0f}};
    for (const auto& [firstS, secondS] : cases) {
        ASSERT_TRUE(StartRemote());
        PlayUntil([&] { return _watcher->Hand.has_value(); });
        Serverproto::BattleLib_UpdateResultList list;
        list.add_results()->set_clock_s(firstS);
        list.add_results()->set_clock_s(secondS);
        ServerSays(list.SerializeAsString(), FrameKind::Binary);
        Step(3);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Battle results at no time")))
            << firstS << " " << secondS;
        EXPECT_THAT(_states->Entered, ElementsAre(HasSubstr("HomeGameState"))) << firstS << " " << secondS;
        _states->Entered.clear();
        // Each case needs a battle of its own, as the bad batch has ended this one.
        _battle->Shutdown();
    }
}

TEST_F(BattleEngines, ARemoteBattleNeedsItsToken) {
    _ticket.PlayerToken = "guess";
    EXPECT_FALSE(StartRemote());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Network error")));
    // The values are percent-encoded: an & left as it is would end the token and begin another
    // parameter.
    EXPECT_EQ(RemoteBattleWebsocket::SocketUrl("host:443", "a b", "x&y"),
              "wss://host:443/?battle_id=a%20b&player_token=x%26y");
}

// The token travels in the address, so that only this device's own server is reached without TLS.
TEST_F(BattleEngines, ARemoteBattleReachesAnyOtherHostOverTls) {
    // The third host merely begins like the loopback address, so comparing a prefix is not enough.
    // A private network address gets TLS too, and the colons inside brackets belong to the host,
    // not the port.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"host:8080", "wss://host:8080/"},
        {"10.0.0.7:9000", "wss://10.0.0.7:9000/"},
        {"127.0.0.1.example.com:80", "wss://127.0.0.1.example.com:80/"},
        {"[2001:db8::1]:81", "wss://[2001:db8::1]:81/"},
        {"127.0.0.1:8080", "ws://127.0.0.1:8080/"},
        {"localhost:9", "ws://localhost:9/"},
        {"[::1]:5", "ws://[::1]:5/"},
    };
    for (const auto& [address, start] : cases) {
        EXPECT_THAT(RemoteBattleWebsocket::SocketUrl(address, "b", "t"), testing::StartsWith(start))
            << address;
    }
}

TEST_F(BattleEngines, ControlTextsAreChecked) {
    const auto& emotes = Catch<DBattlePlayEmoteAction>();
    const auto& speeds = Catch<DBattleAutoBattleStateChangedAction>();
    ASSERT_TRUE(StartRemote());
    PlayUntil([&] { return _watcher->Hand.has_value(); });
    // This emote goes through the server and back. It stays the sole one caught, so none of the
    // texts below may turn into an emote.
    _battle->PlayerEmote(OWN_EMOTE);
    Step(3);
    // Three of these seven leave an error and the other four pass without one. The last two are
    // refused, so they must not change the speed that is read below.
    for (const char* text : {"rc:", "rc:x", "rc:2", "rc:4:1", "rc:5:1:1.5:1", "rc:5:1:9:4", "rc:5:1:9:-1"}) {
        ServerSays(text);
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("emote control msg: [rc:4:1]"), HasSubstr("rc:5:1:9:4"),
                                          HasSubstr("rc:5:1:9:-1")));
    ASSERT_THAT(emotes, SizeIs(1));
    EXPECT_EQ(emotes[0].EmoteId, OWN_EMOTE);
    _dispatch->Dispatch(DBattleMsgAction<BattleUpdate::UnitTurnStarted>{
        FromText<BattleUpdate::UnitTurnStarted>("player_id: 1")});
    EXPECT_EQ(speeds.back().Speed, AutoBattle::Speed::Medium);

    // A binary frame that cannot be parsed ends the stay in the battle: one error, and one state
    // entered in the whole test.
    ServerSays("\xff\xff\xff", FrameKind::Binary);
    Step(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to parse")));
    EXPECT_THAT(_states->Entered, SizeIs(1));
}

}  // namespace
}  // namespace Taviolo
