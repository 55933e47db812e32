/*
 * Runs a WebSocket against real peers on the loopback: a Python child process, or a listening
 * socket that never answers. The fixture's listener turns what the socket reports into short
 * strings and queues them under a mutex, and the test's thread takes them one by one with Next, so
 * each expectation also checks the order. A peer has to be started before Connect, since the port
 * for the URL is the first line it prints. Events are not cleared between connections, so one that
 * was not expected shows up in the next comparison.
 */
#include "engine/net/web_socket.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/stepped_clock.h"
#include "support/engine/stalled_waits.h"
#include "support/engine/test_device.h"

namespace Engine {
namespace {

/// A child process that is talked to through its standard input and output.
class Child {
public:
    // One end of a socket pair becomes both standard input and output of the child. Both ends are
    // close-on-exec, but the copies made by dup2 are not, so the child keeps just those two and
    // sees its input end when the parent closes its side.
    explicit Child(std::vector<std::string> arguments) {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawnp(&_id, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy of the child's end gone, a read reports the end of the stream
        // once the child has exited, rather than blocking.
        close(ends[1]);
        _pipe = ends[0];
    }

    // Closing comes before waiting: a child that reads until its input ends would otherwise never
    // exit. The wait also means that whatever the child writes is complete once this returns.
    ~Child() {
        close(_pipe);
        if (_id > 0) {
            waitpid(_id, nullptr, 0);
        }
    }

    std::string ReadLine() const {
        std::string line;
        // Reading byte by byte takes nothing beyond the line break. The end of the stream or an
        // error ends the line too, so a child that dies at once yields an empty string.
        for (char character = 0; read(_pipe, &character, 1) == 1 && character != '\n';) {
            line += character;
        }
        return line;
    }

private:
    pid_t _id = 0;
    int _pipe = -1;
};

class WebSocketTest : public testing::Test {
protected:
    void StartPeer(const std::vector<std::string>& tlsFiles = {}) {
        // The system's own interpreter, which has the distribution's packages.
        std::vector<std::string> command{"/usr/bin/python3",
                                         TAVIOLO_SOURCE_DIR "/tests/engine/net/socket_peer.py"};
        command.insert(command.end(), tlsFiles.begin(), tlsFiles.end());
        _port = _peer.emplace(command).ReadLine();
        ASSERT_NE(_port, "") << "python3-websockets is needed";
    }

    // Replaces any earlier socket. The listener is set before connecting, so that no event can
    // come too early to be noted.
    void Connect(const std::string& url, const std::string& trusted = {}) {
        _socket.emplace(url);
        _socket->TrustCertificate(trusted);
        _socket->SetListener({
            .opened = [this] { Note("open"); },
            .received =
                [this](FrameKind kind, std::string_view bytes) {
                    // An empty frame still leaves its kind and a space, as in "binary ".
                    Note(kind == FrameKind::Ping
                             ? "ping"
                             : fmt::format("{} {}", kind == FrameKind::Text ? "text" : "binary", bytes));
                },
            .failed = [this](std::string_view) { Note("error"); },
            .closed =
                [this](uint16_t code, std::string_view reason) {
                    Note(reason.empty() ? fmt::format("closed {}", code)
                                        : fmt::format("closed {} {}", code, reason));
                },
        });
        _socket->ConnectAsync();
    }

    void Open() {
        StartPeer();
        Connect("ws://127.0.0.1:" + _port);
        ASSERT_EQ(Next(), "open");
    }

    std::string Next() {
        std::unique_lock lock(_mutex);
        // The condition is checked before waiting, so an event queued earlier is taken at once.
        // After 20 s "nothing" is returned, which fails the comparison instead of hanging the
        // test.
        if (!_noted.wait_for(lock, std::chrono::seconds(20), [this] { return !_events.empty(); })) {
            return "nothing";
        }
        std::string event = std::move(_events.front());
        _events.pop_front();
        return event;
    }

    void Note(std::string event) {
        const std::lock_guard lock(_mutex);
        _events.push_back(std::move(event));
        _noted.notify_all();
    }

    void ExpectFailure(uint16_t closeCode) {
        EXPECT_EQ(Next(), "error");
        EXPECT_EQ(Next(), fmt::format("closed {}", closeCode));
    }

    std::optional<Child> _peer;
    std::string _port;
    std::mutex _mutex;
    std::condition_variable _noted;
    std::deque<std::string> _events;
    // Declared last and so destroyed first, while the mutex and the queue that its listener uses
    // still exist.
    std::optional<WebSocket> _socket;
};

TEST_F(WebSocketTest, CarriesEmptyHugeAndFragmentedFramesInOrder) {
    Open();
    std::string huge(1 << 20, '\0');
    // The bytes count up and wrap after 256, so that lost or shifted data would show.
    std::iota(huge.begin(), huge.end(), 0u);
    _socket->SendAsync("");
    _socket->SendAsync(huge);
    _socket->SendAsync("grüß", FrameKind::Text);
    _socket->SendAsync("fragments", FrameKind::Text);

    EXPECT_EQ(Next(), "binary ");
    // Compared as a plain truth value, which keeps a failure from printing a megabyte.
    EXPECT_TRUE(Next() == "binary " + huge);
    EXPECT_EQ(Next(), "text grüß");
    EXPECT_EQ(Next(), "binary one two three");
}

TEST_F(WebSocketTest, ReportsAndAnswersPings) {
    Open();
    _socket->SendAsync("ping", FrameKind::Text);
    EXPECT_EQ(Next(), "ping");
    EXPECT_EQ(Next(), "text pong seen");
}

TEST_F(WebSocketTest, TellsHowItClosedAndConnectsAgain) {
    Open();
    // Expects "open" as the very next event, so the Close before it must not add one of its own.
    const auto reopen = [this] {
        _socket->Close();
        _socket->ConnectAsync();
        ASSERT_EQ(Next(), "open");
    };

    _socket->SendAsync("close", FrameKind::Text);
    EXPECT_EQ(Next(), "closed 4321 done here");
    reopen();

    _socket->SendAsync("drop", FrameKind::Text);
    ExpectFailure(CloseCode::ABNORMAL);
    reopen();

    _socket->CloseAsync();
    EXPECT_EQ(Next(), "closed 1000");
}

TEST_F(WebSocketTest, AFailureToOpenEndsInAClose) {
    StartPeer();
    Connect(fmt::format("ws://127.0.0.1:{}/private", _port));
    ExpectFailure(CloseCode::PROTOCOL_ERROR);

    // Nothing is expected to listen on port 1, so this fails before any handshake.
    Connect("ws://127.0.0.1:1");
    ExpectFailure(CloseCode::ABNORMAL);

    Connect(fmt::format("ws://127.0.0.1:{}/a\r\nHeader: b", _port));
    ExpectFailure(CloseCode::ABNORMAL);
}

// A lookup of the host that the network leaves unanswered holds neither a close nor the socket's end, which
// a player's tap may be waiting on; the socket hears nothing of it when it ends, and connects again.
TEST_F(WebSocketTest, ALookupLeftUnansweredHoldsNoCloseAndIsForgotten) {
    using namespace std::chrono_literals;
    constexpr auto PATIENCE = 10s;
    StartPeer();
    const std::string url = "ws://localhost:" + _port;
    std::optional<WebSocket::StalledLookups> network{std::in_place};
    const auto answer = [&network] { network.reset(); };

    Connect(url);
    EXPECT_EQ(_socket->GetState(), WebSocket::State::Connecting);
    EXPECT_TRUE(Testing::EndsWithin(PATIENCE, [this] { _socket->Close(); }, answer));
    EXPECT_EQ(Next(), "closed 1006");
    _socket->ConnectAsync();
    EXPECT_TRUE(Testing::EndsWithin(PATIENCE, [this] { _socket.reset(); }, answer));

    network.reset();
    Connect(url);
    // Word from either abandoned lookup would be queued ahead of this "open" and fail the test.
    EXPECT_EQ(Next(), "open");
    _socket->SendAsync("after", FrameKind::Text);
    EXPECT_EQ(Next(), "text after");
}

/// A peer on the loopback that takes connections, as the system does for it, and never says a word: a
/// handshake that trickles, or is never answered.
class SilentPeer {
public:
    SilentPeer() : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // Port 0 lets the system pick a free one, which getsockname then reads back.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof(address);
        EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(_socket, 1), 0);
        EXPECT_EQ(getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
        _port = ntohs(address.sin_port);
    }
    ~SilentPeer() { close(_socket); }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    uint16_t Port() const { return _port; }

private:
    int _socket;
    uint16_t _port = 0;
};

// A server that never finishes the handshake is given up on after 20 s of the clock, as the HTTP calls are,
// and not of real time: on a device that slept, or under a stepped clock, the wait is over at once.
TEST_F(WebSocketTest, AHandshakeNeverAnsweredIsGivenUpAfterTwentySecondsOnTheClock) {
    using namespace std::chrono_literals;
    SteppedClock clock;
    const SilentPeer peer;
    Connect(fmt::format("ws://127.0.0.1:{}", peer.Port()));

    // One second short of the limit; the real pause gives the socket's thread time to give up
    // wrongly.
    clock.Advance(TimeSpan::FromSeconds(19));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(_socket->GetState(), WebSocket::State::Connecting);

    const auto moved = std::chrono::steady_clock::now();
    clock.Advance(TimeSpan::FromSeconds(1));
    ExpectFailure(CloseCode::ABNORMAL);
    // Measured in real time: far less than 20 s shows that the stepped clock ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - moved, 5s);
    // The socket's thread marks it closed once its listener has heard of the close, a moment after.
    const auto heard = std::chrono::steady_clock::now();
    while (_socket->GetState() != WebSocket::State::Closed && std::chrono::steady_clock::now() - heard < 5s) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(_socket->GetState(), WebSocket::State::Closed);
}

TEST_F(WebSocketTest, TrustsOnlyAKnownCertificateForTheRightHost) {
    const std::string certificate = Testing::TestDevice::Current().Folder / "certificate.pem";
    const std::string key = Testing::TestDevice::Current().Folder / "key.pem";
    // The temporary is destroyed at the end of this statement and waits for openssl, so both files
    // are finished before the peer reads them.
    Child({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=peer", "-addext",
           "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    StartPeer({certificate, key});

    Connect("wss://127.0.0.1:" + _port);
    ExpectFailure(CloseCode::TLS_FAILURE);

    Connect("wss://localhost:" + _port, Files::Read(certificate));
    ExpectFailure(CloseCode::TLS_FAILURE);

    Connect("wss://127.0.0.1:" + _port, Files::Read(certificate));
    ASSERT_EQ(Next(), "open");
    _socket->SendAsync("secret");
    EXPECT_EQ(Next(), "binary secret");
}

}  // namespace
}  // namespace Engine
