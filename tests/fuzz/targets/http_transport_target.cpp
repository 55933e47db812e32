#include <array>
#include <atomic>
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

/// What the server may answer with, chosen by a response's kind below `REDIRECT_KINDS`; 0 cuts the
/// connection.
constexpr std::array<int, 12> STATUSES = {200, 200, 200, 200, 400, 401, 403, 404, 500, 502, 503, 0};
/// A kind from here on is a redirect, of one of `REDIRECTS`.
constexpr uint8_t REDIRECT_KINDS = 128;

/// Where a redirect leads: to another origin, which no call may reach, since each carries the envelope; to
/// two places, that other first; or back to this origin. Its body is never read.
enum class Leads { Elsewhere, TwoPlaces, Here };
struct Redirect {
    int Status;
    Leads To;
};
constexpr std::array<Redirect, 6> REDIRECTS = {{{307, Leads::Elsewhere},
                                                {308, Leads::TwoPlaces},
                                                {307, Leads::Here},
                                                {302, Leads::Elsewhere},
                                                {303, Leads::TwoPlaces},
                                                {308, Leads::Here}}};
/// Frames for the call and the retries that it waits for, far more than a call on the loopback takes: one
/// that never ends is found by the fuzzer's time-out.
constexpr int FRAMES_PER_CALL = 40;

struct Response {
    int Status = 0;
    std::string Body;
    std::optional<Leads> To{};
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

    /// A redirect leads to `here` or to `elsewhere`, each a URL of a server.
    HttpResponse Next(const std::string& here, const std::string& elsewhere) {
        const std::lock_guard lock(_mutex);
        const Response response = _next < _responses.size() ? _responses[_next++] : Response{200, ""};
        _last = response;
        HttpResponse sent{.Status = response.Status, .Body = response.Body};
        if (response.To == Leads::Here) {
            sent.Headers = {{"Location", here}};
        } else if (response.To) {
            sent.MoreHeaders = {{"Location", elsewhere}};
            if (response.To == Leads::TwoPlaces) {
                sent.MoreHeaders.emplace_back("Location", here);
            }
        }
        return sent;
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
    HttpSession()
        : _http(
              [this](const HttpRequest&) { return _responses.Next(_http.Url("/rpc/meta"), _elsewhereUrl); }) {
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
        const bool hasEnded = _http.StepUntil([&] { return call->Ends > 0; }, FRAMES_PER_CALL);
        if (_hasReachedElsewhere) {
            __builtin_trap();  // a redirect took the envelope to another origin
        }
        if (hasEnded) {
            Check(*call, _responses.Last().value_or(Response{}));
        }
    }

private:
    Responses _responses;
    std::atomic<bool> _hasReachedElsewhere = false;
    LoopbackServer _elsewhere{{.request = [this](const HttpRequest&, const LoopbackServer::Respond& respond) {
        _hasReachedElsewhere = true;
        respond({.Status = HttpStatus::OK});
    }}};
    const std::string _elsewhereUrl = _elsewhere.Url() + "/stolen";
    LoopbackHttp _http;
    Ref<LoopbackHttpTransport> _transport;
};

std::vector<Response> ResponsesOf(std::string_view input) {
    std::vector<Response> responses;
    for (InputFrame& frame : ReadFrames(input)) {
        if (frame.Kind >= REDIRECT_KINDS) {
            const Redirect& redirect = REDIRECTS[(frame.Kind - REDIRECT_KINDS) % REDIRECTS.size()];
            responses.push_back({redirect.Status, std::move(frame.Bytes), redirect.To});
        } else {
            responses.push_back({STATUSES[frame.Kind % STATUSES.size()], std::move(frame.Bytes)});
        }
    }
    return responses;
}

}  // namespace

// The responses of the game server to the calls that the game makes over HTTP, through its own transport
// and web service to a server on the loopback: each a status chosen by its kind, and a body, or a redirect.
// The first answers a call, and those after it the redirects followed and the retries that the player makes
// while the connection is cut. No call may reach the other origin that a redirect names. The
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
