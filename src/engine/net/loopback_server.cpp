#include "engine/net/loopback_server.h"

#include <pthread.h>

#include <atomic>
#include <boost/beast/http.hpp>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/errors.h"
#include "engine/net/frame_session.h"

namespace Engine {
namespace {

using namespace Detail;
namespace http = beast::http;
using Handlers = LoopbackServer::Handlers;
using Request = http::request<http::string_body>;

constexpr Transit::Side SERVER = Transit::Side::Server;
constexpr size_t MAX_REQUEST_BYTES = size_t{64} << 20;

/// The way to the server's thread for handles that may outlive the server.
class Mailbox {
public:
    explicit Mailbox(asio::io_context& io) : _io(&io) {}

    /// Runs `work` there, if `target` is still alive by then.
    template <class Target, class Work>
    void Post(std::weak_ptr<Target> target, Work work) {
        const std::lock_guard lock(_mutex);
        if (_io == nullptr) {
            return;
        }
        asio::post(*_io, [target = std::move(target), work = std::move(work)]() mutable {
            if (const std::shared_ptr<Target> alive = target.lock()) {
                work(*alive);
            }
        });
    }

    void Close() {
        const std::lock_guard lock(_mutex);
        _io = nullptr;
    }

private:
    std::mutex _mutex;
    asio::io_context* _io;
};

/// What all connections of one server share.
struct Site {
    Handlers handlers;
    std::shared_ptr<Mailbox> mailbox;
    /// HTTP connections that have not yet let go of their memory.
    std::shared_ptr<std::atomic<int>> openRequests = std::make_shared<std::atomic<int>>(0);

    template <class Handler, class... Args>
    void Report(Handler Handlers::* member, const Args&... args) const {
        if (const Handler& handler = handlers.*member) {
            Guarded([&] { handler(args...); }, "loopback server");
        }
    }
};

class SocketHandle final : public ServerSocket {
public:
    SocketHandle(std::shared_ptr<Mailbox> mailbox, std::weak_ptr<AFrameSession> session,
                 std::shared_ptr<Transit> transit)
        : _mailbox(std::move(mailbox)), _session(std::move(session)), _transit(std::move(transit)) {}

    void Send(std::string bytes, FrameKind kind) override {
        _transit->Sent(SERVER);
        _mailbox->Post(_session, [bytes = std::move(bytes), kind](AFrameSession& session) mutable {
            session.Send(std::move(bytes), kind);
        });
    }

    void Close(uint16_t closeCode) override {
        _transit->BeginClosing();
        _mailbox->Post(_session,
                       [=](AFrameSession& session) { session.Close(closeCode, AFrameSession::CLOSE_GRACE); });
    }

    void Drop() override {
        _transit->BeginClosing();
        _mailbox->Post(_session, [](AFrameSession& session) { session.Drop(); });
    }

private:
    const std::shared_ptr<Mailbox> _mailbox;
    const std::weak_ptr<AFrameSession> _session;
    const std::shared_ptr<Transit> _transit;
};

class ServerSession final : public FrameSession<TcpSocket> {
public:
    ServerSession(const Site& site, TcpSocket socket, std::shared_ptr<Transit> transit)
        : FrameSession(std::move(transit), SERVER, std::move(socket)), _site(site) {}

    // Reached while open only when the server is destroyed. The client is about to notice.
    ~ServerSession() override { _transit->BeginClosing(); }

    void Accept(const Request& request) {
        _transit->Sent(SERVER);
        _ws.async_accept(request, Then([this, target = std::string(request.target())](ErrorCode error) {
                             OnAccepted(error, target);
                         }));
    }

private:
    void OnAccepted(ErrorCode error, std::string_view target) {
        if (error) {
            Drop();
            return;
        }
        _handle = std::make_shared<SocketHandle>(_site.mailbox, weak_from_this(), _transit);
        _site.Report(&Handlers::opened, _handle, target);
        Begin();
        _transit->Handled(SERVER);
    }

    void OnReceived(FrameKind kind, std::string_view bytes) override {
        _site.Report(&Handlers::received, _handle, kind, bytes);
    }

    void OnEnded(uint16_t, std::string_view) override {
        if (_handle) {
            _site.Report(&Handlers::closed, _handle);
        }
    }

    const Site& _site;
    LoopbackServer::Socket _handle;
};

bool IsStalled(const HttpResponse& response) {
    return response.SentBytes && *response.SentBytes < response.Body.size();
}

/// One request and its response, unless the request turns the connection into a WebSocket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(const Site& site, TcpSocket socket) : _site(site), _socket(std::move(socket)) {
        ++*_site.openRequests;
    }
    ~HttpConnection() { --*_site.openRequests; }

    void Read() {
        _parser.body_limit(MAX_REQUEST_BYTES);
        http::async_read(_socket, _buffer, _parser, [self = shared_from_this()](ErrorCode error, size_t) {
            if (!error) {
                self->OnRequest(self->_parser.get());
            }
        });
    }

private:
    static HttpMethod MethodOf(const Request& request) {
        if (request.method() == http::verb::post) {
            return HttpMethod::Post;
        }
        return request.method() == http::verb::head ? HttpMethod::Head : HttpMethod::Get;
    }

    void OnRequest(Request& request) {
        ErrorCode ignored;
        _transit = Transit::Join(_socket.remote_endpoint(ignored).port());
        const std::string target(request.target());
        const bool isUpgrade = beast::websocket::is_upgrade(request);
        if (isUpgrade && (!_site.handlers.admits || _site.handlers.admits(target))) {
            std::make_shared<ServerSession>(_site, std::move(_socket), _transit)->Accept(request);
            return;
        }

        // Keeps the connection for a response that comes later, or until the client gives up.
        _socket.async_wait(TcpSocket::wait_read, [self = shared_from_this()](ErrorCode) {});
        const LoopbackServer::Respond respond = MakeRespond();
        if (isUpgrade || !_site.handlers.request) {
            respond({.Status = isUpgrade ? HttpStatus::UNAUTHORIZED : HttpStatus::NOT_FOUND});
        } else if (!Guarded([&] {
                       _site.handlers.request({MethodOf(request), target, std::move(request.body())},
                                              respond);
                   })) {
            respond({.Status = HttpStatus::SERVER_ERROR});
        }
        _transit->Handled(SERVER);
    }

    LoopbackServer::Respond MakeRespond() {
        return [mailbox = _site.mailbox, self = weak_from_this(), transit = _transit](HttpResponse response) {
            // A response that stalls part way is held back on purpose: the client waits for the rest of it
            // however long the clock runs.
            if (!IsStalled(response) && !response.TrickleEvery) {
                transit->Sent(SERVER);
            }
            mailbox->Post(self, [response = std::move(response)](HttpConnection& connection) mutable {
                connection.Write(std::move(response));
            });
        };
    }

    void Write(HttpResponse response) {
        if (!_part.empty() && !response.SentBytes) {
            FinishPart(response.Status == 0);
            return;
        }
        if (std::exchange(_hasResponded, true)) {
            return;
        }
        if (response.Status == 0) {
            Close();
            return;
        }
        _response.result(response.Status);
        for (const auto& [name, value] : response.Headers) {
            _response.set(name, value);
        }
        for (const auto& [name, value] : response.MoreHeaders) {
            _response.insert(name, value);
        }
        _response.keep_alive(false);
        _response.content_length(response.Body.size());
        const bool isHead = MethodOf(_parser.get()) == HttpMethod::Head;
        const bool isStalled = !isHead && IsStalled(response);
        if (isHead && IsStalled(response)) {
            // A head has no body to stall in, and goes whole.
            _transit->Sent(SERVER);
        }
        if (!isHead) {
            _response.body() = std::move(response.Body);
        }
        if (response.TrickleEvery) {
            std::ostringstream whole;
            whole << _response;
            _whole = std::move(whole).str();
            Trickle(0, *response.TrickleEvery);
            return;
        }
        if (isStalled) {
            WritePart(*response.SentBytes);
            return;
        }
        http::async_write(_socket, _response,
                          [self = shared_from_this()](ErrorCode, size_t) { self->Close(); });
    }

    /// Sends the head and the first `bodyBytes` of the body, and then keeps the connection, sending nothing,
    /// until the client closes it or a later response of the same request ends the stall.
    void WritePart(size_t bodyBytes) {
        std::ostringstream whole;
        whole << _response;
        _whole = std::move(whole).str();
        _part = _whole.substr(0, _whole.size() - _response.body().size() + bodyBytes);
        asio::async_write(_socket, asio::buffer(_part), [self = shared_from_this()](ErrorCode, size_t) {});
    }

    /// Ends a stall: sends the rest of the message, as a network that comes back does, or cuts the connection
    /// where `isCut`. Once the client has given up, the rest goes nowhere.
    void FinishPart(bool isCut) {
        if (!_rest.empty()) {
            return;
        }
        if (isCut) {
            Close();
            return;
        }
        _rest = _whole.substr(_part.size());
        asio::async_write(_socket, asio::buffer(_rest),
                          [self = shared_from_this()](ErrorCode, size_t) { self->Close(); });
    }

    /// Sends the message's byte at `at`, and the next one `pace` later.
    void Trickle(size_t at, std::chrono::milliseconds pace) {
        if (at == _whole.size()) {
            Close();
            return;
        }
        asio::async_write(_socket, asio::buffer(&_whole[at], 1),
                          [self = shared_from_this(), at, pace](ErrorCode error, size_t) {
                              if (error) {
                                  return;
                              }
                              self->_paceTimer.expires_after(pace);
                              self->_paceTimer.async_wait([self, at, pace](ErrorCode cancelled) {
                                  if (!cancelled) {
                                      self->Trickle(at + 1, pace);
                                  }
                              });
                          });
    }

    void Close() {
        ErrorCode ignored;
        _socket.close(ignored);
    }

    const Site& _site;
    TcpSocket _socket;
    std::shared_ptr<Transit> _transit;
    beast::flat_buffer _buffer;
    http::request_parser<http::string_body> _parser;
    http::response<http::string_body> _response;
    /// What `WritePart` sends, kept until it has gone, of the whole message; and what `FinishPart` sends.
    std::string _whole;
    std::string _part;
    std::string _rest;
    bool _hasResponded = false;
    asio::steady_timer _paceTimer{_socket.get_executor()};
};

/// On a free port. One that begins with 443 is passed over, because a client may take it for TLS.
asio::ip::tcp::acceptor Listen(asio::io_context& io) {
    asio::ip::tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
    if (std::to_string(acceptor.local_endpoint().port()).starts_with("443")) {
        return Listen(io);
    }
    return acceptor;
}

}  // namespace

class LoopbackServer::Listener {
public:
    explicit Listener(Handlers handlers) {
        _site = {std::move(handlers), std::make_shared<Mailbox>(_io)};
        AcceptNext();
        _thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "loopback");
            while (!Guarded([this] { _io.run(); }, "loopback server")) {
            }
        });
    }

    ~Listener() {
        _site.mailbox->Close();
        _io.stop();
        _thread.join();
    }

    uint16_t Port() const { return _port; }
    int OpenRequests() const { return *_site.openRequests; }

    std::atomic<bool> IsOffline = false;

private:
    void AcceptNext() {
        _acceptor.async_accept([this](ErrorCode error, TcpSocket socket) {
            if (!error && !IsOffline) {
                std::make_shared<HttpConnection>(_site, std::move(socket))->Read();
            }
            AcceptNext();
        });
    }

    Site _site;
    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor = Listen(_io);
    const uint16_t _port = _acceptor.local_endpoint().port();
    std::thread _thread;
};

LoopbackServer::LoopbackServer(Handlers handlers)
    : _listener(std::make_unique<Listener>(std::move(handlers))) {}

LoopbackServer::~LoopbackServer() = default;

void LoopbackServer::SetOffline(bool isOffline) {
    _listener->IsOffline = isOffline;
}

int LoopbackServer::OpenRequests() const {
    return _listener->OpenRequests();
}

uint16_t LoopbackServer::Port() const {
    return _listener->Port();
}

std::string LoopbackServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(Port());
}

}  // namespace Engine
