// A call whose answer the client never had may have gone through. When the client asks again, the server's
// refusal is a client fault only where the client could have known better: it asked again before it had tried
// to find out, or after an answer that could have told it.

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "engine/net/http_transfer.h"
#include "engine/net/web_socket.h"
#include "sandbox/core/handlers.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr TimeSpan LATE = TimeSpan::FromSeconds(10);
constexpr auto POLL = std::chrono::milliseconds(5);
constexpr int POLLS = 2000;
/// For what should not come.
constexpr int SHORT_POLLS = 100;

/// The client's end of the game's socket, with nothing of the client behind it: it sends envelopes and keeps
/// what comes back.
class GameSocket {
public:
    explicit GameSocket(const std::string& url) : _socket(url) {
        _socket.SetListener({
            .opened =
                [this] {
                    const std::lock_guard lock(_mutex);
                    _isOpen = true;
                },
            .received =
                [this](FrameKind kind, std::string_view bytes) {
                    const auto envelope = ParseMessage<ResponseEnvelope>(bytes);
                    const std::lock_guard lock(_mutex);
                    if (kind == FrameKind::Binary && envelope && !envelope->out_of_band()) {
                        _answers.push_back(*envelope);
                    }
                },
        });
        _socket.ConnectAsync();
        EXPECT_TRUE(Await(POLLS, [this] { return _isOpen; })) << "the socket does not open";
    }

    void Send(uint64_t id, const std::string& name, const ProtoMessage& request, const std::string& token) {
        RequestEnvelope envelope;
        envelope.set_rpc_name(name);
        envelope.set_auth_token(token);
        envelope.set_correlation_id(id);
        envelope.set_payload(request.SerializeAsString());
        _socket.SendAsync(envelope.SerializeAsString());
    }

    /// The answer to the call with that id, once it has come.
    std::optional<ResponseEnvelope> AwaitAnswer(uint64_t id, int polls = POLLS) {
        std::optional<ResponseEnvelope> found;
        Await(polls, [&] {
            for (const ResponseEnvelope& answer : _answers) {
                if (answer.correlation_id() == id) {
                    found = answer;
                }
            }
            return found.has_value();
        });
        return found;
    }

    void Close() { _socket.Close(); }

private:
    template <class Predicate>
    bool Await(int polls, Predicate predicate) {
        for (int poll = 0; poll < polls; ++poll) {
            {
                const std::lock_guard lock(_mutex);
                if (predicate()) {
                    return true;
                }
            }
            std::this_thread::sleep_for(POLL);
        }
        return false;
    }

    std::mutex _mutex;
    bool _isOpen = false;
    std::vector<ResponseEnvelope> _answers;
    WebSocket _socket;
};

class LostAnswers : public testing::Test {
protected:
    LostAnswers() : _server(Folders::Data(), TAVIOLO_BUILD_DIR) {
        AuthTokenRequest login;
        login.set_auth_type(EDITOR);
        _token = ParseMessage<AuthTokenResponse>(CallOverHttp("auth_token", login).payload())->auth_token();
        // A player in a club, who may ask it for energy once while the request is open.
        _server.Edit([](World& world) { world.Player().set_level(10); });
        CallOverHttp("autojoin_club", AutoJoinClubRequest());
        _energy.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    }

    ResponseEnvelope CallOverHttp(const std::string& name, const ProtoMessage& request) {
        RequestEnvelope envelope;
        envelope.set_rpc_name(name);
        envelope.set_auth_token(_token);
        envelope.set_payload(request.SerializeAsString());
        HttpTransfer transfer({HttpMethod::Post, _server.Url() + "/" + name, envelope.SerializeAsString()});
        EXPECT_TRUE(_clock.WaitUntilIdle());
        return *ParseMessage<ResponseEnvelope>(transfer.TakeResponse().Body);
    }

    std::unique_ptr<GameSocket> Connect() {
        auto socket = std::make_unique<GameSocket>("ws" + _server.Url().substr(4) + "/?auth_token=" + _token);
        AwaitClient(true);
        return socket;
    }

    void AwaitClient(bool isConnected) {
        for (int poll = 0; poll < POLLS && _server.HasClient() != isConnected; ++poll) {
            std::this_thread::sleep_for(POLL);
        }
        ASSERT_EQ(_server.HasClient(), isConnected);
    }

    /// Asks the club for energy on a socket that the client gives up on before the late answer comes: the
    /// server has opened the request, and the client does not know.
    void AskAndLoseTheAnswer() {
        const auto socket = Connect();
        _server.Inject("request_club_support", Fault::Delay(LATE));
        socket->Send(_nextId++, "request_club_support", _energy, _token);
        ASSERT_TRUE(_clock.WaitUntilIdle());
        socket->Close();
        AwaitClient(false);
        _clock.Advance(LATE);
        ASSERT_TRUE(_clock.WaitUntilIdle());
        ASSERT_THAT(_server.ChangingCalls(), Contains("request_club_support"));
    }

    ResponseEnvelope CallOn(GameSocket& socket, const std::string& name, const ProtoMessage& request) {
        const uint64_t id = _nextId++;
        socket.Send(id, name, request, _token);
        const std::optional<ResponseEnvelope> answer = socket.AwaitAnswer(id);
        EXPECT_TRUE(answer) << "no answer to " << name;
        return answer.value_or(ResponseEnvelope());
    }

    ResponseEnvelope AskAgain(GameSocket& socket) { return CallOn(socket, "request_club_support", _energy); }

    /// A look at the request that the client makes to find out, answered with an error.
    void LookInVain(GameSocket& socket) {
        GetPlayerClubSupportStatusRequest status;
        status.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
        _server.Inject("get_player_club_support_status", Fault::Fail(Error));
        EXPECT_EQ(CallOn(socket, "get_player_club_support_status", status).response_code(), Error);
    }

    static constexpr const char* FAULT =
        "request_club_support refused with BadRequest, a request of that kind is open: "
        "support_request_type: CLUB_SUPPORT_REQUEST_PVE_ENERGY";

    SteppedClock _clock;
    Server _server;
    std::string _token;
    RequestClubSupportRequest _energy;
    uint64_t _nextId = 1;
};

TEST_F(LostAnswers, AskingAgainBeforeTryingToFindOutIsAFault) {
    AskAndLoseTheAnswer();
    const auto socket = Connect();
    EXPECT_EQ(AskAgain(*socket).response_code(), BadRequest);
    EXPECT_THAT(_server.ClientFaults(), ElementsAre(FAULT));
    EXPECT_THAT(_server.ExcusedFaults(), IsEmpty());
}

TEST_F(LostAnswers, AskingAgainAfterAnAnswerThatCouldHaveToldIsAFault) {
    AskAndLoseTheAnswer();
    const auto socket = Connect();
    GetPlayerClubSupportStatusRequest status;
    status.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    const auto told = ParseMessage<GetPlayerClubSupportStatusResponse>(
        CallOn(*socket, "get_player_club_support_status", status).payload());
    ASSERT_TRUE(told->has_support_request());

    EXPECT_EQ(AskAgain(*socket).response_code(), BadRequest);
    EXPECT_THAT(_server.ClientFaults(), ElementsAre(FAULT));
}

TEST_F(LostAnswers, AskingAgainAfterTryingInVainToFindOutIsAnOrdinaryRefusal) {
    AskAndLoseTheAnswer();
    const auto socket = Connect();
    LookInVain(*socket);

    EXPECT_EQ(AskAgain(*socket).response_code(), BadRequest);
    EXPECT_THAT(_server.ClientFaults(), IsEmpty());
    EXPECT_THAT(_server.ExcusedFaults(), ElementsAre(FAULT));

    // That refusal has told it: a third time is the client's fault.
    EXPECT_EQ(AskAgain(*socket).response_code(), BadRequest);
    EXPECT_THAT(_server.ClientFaults(), ElementsAre(FAULT));
}

TEST_F(LostAnswers, OnlyARepeatOfTheLostCallIsExcused) {
    AskAndLoseTheAnswer();
    const auto socket = Connect();
    LookInVain(*socket);

    // Another request that no client could have made is still its fault.
    RequestClubSupportRequest nothing;
    nothing.set_support_request_type(CLUB_SUPPORT_REQUEST_INVALID);
    EXPECT_EQ(CallOn(*socket, "request_club_support", nothing).response_code(), BadRequest);
    EXPECT_THAT(_server.ClientFaults(), ElementsAre(testing::HasSubstr("no such kind of support")));
    EXPECT_THAT(_server.ExcusedFaults(), IsEmpty());
}

TEST_F(LostAnswers, ARepeatOfACallWhoseAnswerCameIsAFault) {
    const auto socket = Connect();
    EXPECT_EQ(AskAgain(*socket).response_code(), OK);
    LookInVain(*socket);

    EXPECT_EQ(AskAgain(*socket).response_code(), BadRequest);
    EXPECT_THAT(_server.ClientFaults(), ElementsAre(FAULT));
}

TEST_F(LostAnswers, ALostChangeIsDoneAndNeverAnswered) {
    const auto socket = Connect();
    _server.LoseNextChange();
    const uint64_t id = _nextId++;
    socket->Send(id, "request_club_support", _energy, _token);
    ASSERT_TRUE(_clock.WaitUntilIdle());
    _clock.Advance(LATE);
    EXPECT_FALSE(socket->AwaitAnswer(id, SHORT_POLLS));
    EXPECT_THAT(_server.ChangingCalls(), Contains("request_club_support"));
    EXPECT_EQ(_server.LostChanges(), 0u) << "the client may still hear of it";
    socket->Close();
    AwaitClient(false);
    EXPECT_EQ(_server.LostChanges(), 1u);

    // Only the next change is lost.
    const auto again = Connect();
    GetPlayerClubSupportStatusRequest status;
    status.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    EXPECT_EQ(CallOn(*again, "get_player_club_support_status", status).response_code(), OK);
}

// A look at the game changes nothing, so it is never the change that is lost, even on a first look at what
// the sandbox makes up; and a loss by name lets every other call's answer through until a call of its RPC
// changes the game.
TEST_F(LostAnswers, AReadIsNoChangeToLoseAndALossByNameWaitsForItsOwnCall) {
    const auto socket = Connect();
    _server.LoseNextChange();
    for (const char* read : {"player", "home", "store", "stamp_status", "get_carousel_items", "shipments"}) {
        const RpcHandler& handler = HandlerOf(read);
        const std::unique_ptr<ProtoMessage> request(handler.RequestType->New());
        EXPECT_EQ(CallOn(*socket, read, *request).response_code(), OK) << read;
    }
    _server.LoseNextChange(false);

    _server.LoseNextChangeOf("request_club_support");
    SetActiveBenefitsAreVisibleRequest shown;
    shown.set_are_active_benefits_visible(true);
    EXPECT_EQ(CallOn(*socket, "set_active_benefits_are_visible", shown).response_code(), OK);
    const uint64_t id = _nextId++;
    socket->Send(id, "request_club_support", _energy, _token);
    ASSERT_TRUE(_clock.WaitUntilIdle());
    EXPECT_FALSE(socket->AwaitAnswer(id, SHORT_POLLS));
    EXPECT_THAT(_server.ChangingCalls(),
                ElementsAre("autojoin_club", "set_active_benefits_are_visible", "request_club_support"));
    socket->Close();
    AwaitClient(false);
    EXPECT_EQ(_server.LostChanges(), 1u);
}

}  // namespace
}  // namespace Taviolo::Sandbox
