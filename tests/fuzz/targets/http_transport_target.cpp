#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/rpc/http_game_service_transport.h"
#include "framework/rpc/internal_service_error.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/input_frames.h"
#include "fuzz/targets/loopback_http.h"
#include "fuzz/targets/quiet_log.h"

namespace Taviolo::Fuzz {

namespace {

using Serverproto::ResponseEnvelope;

/// What the server may answer with, chosen by a response's kind; 0 cuts the connection.
constexpr std::array<int, 12> STATUSES = {200, 200, 200, 200, 400, 401, 403, 404, 500, 502, 503, 0};
/// Frames for the call and the retries that it waits for, far more than a call on the loopback takes: one
/// that never ends is found by the fuzzer's time-out.
constexpr int FRAMES_PER_CALL = 40;

struct Response {
    int Status = 0;
    std::string Body;
};

/// The game's HTTP transport, on the loopback server.
class LoopbackHttpTransport final : public AHttpGameServiceTransport {
public:
    std::string BaseUrl;

protected:
    std::string GetRpcUrl(const std::string& rpcName) override { return BaseUrl + "/" + rpcName; }
    void Auth(const Message<Serverproto::AuthRequest>&, RpcCallbacks<Serverproto::AuthResponse>) override {}
};

/// Answers each request with the input's next response, and once they are used up as a quiet server
/// would. It remembers the last that it gave.
class Responses {
public:
    void Set(std::vector<Response> responses) {
        const std::lock_guard lock(_mutex);
        _responses = std::move(responses);
        _next = 0;
        _last.reset();
    }

    HttpResponse Next() {
        const std::lock_guard lock(_mutex);
        const Response response = _next < _responses.size() ? _responses[_next++] : Response{200, ""};
        _last = response;
        return {.Status = response.Status, .Body = response.Body};
    }

    std::optional<Response> Last() const {
        const std::lock_guard lock(_mutex);
        return _last;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Response> _responses;
    size_t _next = 0;
    std::optional<Response> _last;
};

/// One call, and how it ended.
class Caller final : public Object {
public:
    int Ends = 0;
    Message<ResponseEnvelope> Reply;
    std::optional<int64_t> FailedWith;
    Message<ResponseEnvelope> FailedReply;

    void Make(IGameServiceTransport& transport) {
        const auto request = NewMessage<Serverproto::RequestEnvelope>();
        request->set_rpc_name("meta");
        transport.Call(request,
                       {this,
                        [this](const Message<ResponseEnvelope>& reply) {
                            ++Ends;
                            Reply = reply;
                        }},
                       {this,
                        [this](int64_t code, const Message<ResponseEnvelope>& reply) {
                            ++Ends;
                            FailedWith = code;
                            FailedReply = reply;
                        }},
                       0);
    }
};

bool IsSame(const Message<ResponseEnvelope>& envelope, const Message<ResponseEnvelope>& expected) {
    return envelope && expected && envelope->SerializeAsString() == expected->SerializeAsString();
}

/// A call ends once, as the response that answered it says: a body of a success that is an envelope is the
/// reply; one that is not fails to parse; an error status fails with that status, and with the envelope of
/// its body if it has one. A cut connection waits for the player's retry, which the next response answers.
void Check(const Caller& call, const Response& answer) {
    if (call.Ends != 1) {
        __builtin_trap();  // a call that ended twice, or never
    }
    const Message<ResponseEnvelope> body = ParseMessage<ResponseEnvelope>(answer.Body);
    if (answer.Status == 0) {
        __builtin_trap();  // a cut connection ended a call that may be retried
    }
    if (answer.Status < HttpStatus::BAD_REQUEST) {
        const bool isRight = body ? IsSame(call.Reply, body)
                                  : !call.Reply && call.FailedWith == InternalServiceError::ParseException &&
                                        !call.FailedReply;
        if (!isRight) {
            __builtin_trap();
        }
        return;
    }
    if (call.Reply || call.FailedWith != answer.Status ||
        (body ? !IsSame(call.FailedReply, body) : static_cast<bool>(call.FailedReply))) {
        __builtin_trap();
    }
}

class HttpSession {
public:
    HttpSession() : _http([this](const HttpRequest&) { return _responses.Next(); }) {
        _transport = _http.Scope().Instantiate<LoopbackHttpTransport>();
        _transport->BaseUrl = _http.Url("/rpc");
    }

    void Play(std::vector<Response> responses) {
        if (responses.empty()) {
            return;
        }
        _responses.Set(std::move(responses));
        const auto call = New<Caller>();
        call->Make(*_transport);
        if (_http.StepUntil([&] { return call->Ends > 0; }, FRAMES_PER_CALL)) {
            Check(*call, _responses.Last().value_or(Response{}));
        }
    }

private:
    Responses _responses;
    LoopbackHttp _http;
    Ref<LoopbackHttpTransport> _transport;
};

std::vector<Response> ResponsesOf(std::string_view input) {
    std::vector<Response> responses;
    for (InputFrame& frame : ReadFrames(input)) {
        responses.push_back({STATUSES[frame.Kind % STATUSES.size()], std::move(frame.Bytes)});
    }
    return responses;
}

}  // namespace

// The responses of the game server to the calls that the game makes over HTTP, through its own transport
// and web service to a server on the loopback: each a status chosen by its kind, and a body. The first
// answers a call, and those after it the retries that the player makes while the connection is cut. The
// fuzzer keeps one server for all its inputs; the tests start one for each.
void HttpTransport(std::string_view input) {
    const QuietLog quiet(LogCategory::Service);
#ifdef TAVIOLO_FUZZING
    // Never destroyed: at the program's exit the engine's own statics, which the requests use, go first.
    static HttpSession& s_session = *new HttpSession;
    s_session.Play(ResponsesOf(input));
#else
    HttpSession session;
    session.Play(ResponsesOf(input));
#endif
}

}  // namespace Taviolo::Fuzz
