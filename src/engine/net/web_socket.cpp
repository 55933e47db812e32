#include "engine/net/web_socket.h"

#include <pthread.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/errors.h"
#include "engine/net/frame_session.h"
#include "engine/net/socket_address.h"

namespace Engine {
namespace {

using namespace Detail;
using TlsStream = asio::ssl::stream<TcpSocket>;

constexpr std::chrono::milliseconds CONNECT_TIMEOUT{20'000};
/// For a close that the caller waits for.
constexpr std::chrono::milliseconds BRIEF_CLOSE_GRACE{250};

/// What one attempt to connect reports to.
class IClientEvents {
public:
    virtual void OnOpened() = 0;
    virtual void OnReceived(FrameKind kind, std::string_view bytes) = 0;
    /// `reason` is what the peer's close frame said, if it sent one.
    virtual void OnEnded(uint16_t closeCode, std::string_view error, std::string_view reason) = 0;

protected:
    ~IClientEvents() = default;
};

template <class Stream>
class ClientSession final : public FrameSession<Stream> {
public:
    template <class... StreamArgs>
    ClientSession(IClientEvents& events, SocketAddress address, std::shared_ptr<Transit> transit,
                  StreamArgs&... streamArgs)
        : FrameSession<Stream>(std::move(transit), Transit::Side::Client, streamArgs...),
          _events(events),
          _address(std::move(address)),
          _resolver(this->_ws.get_executor()) {}

    void Connect() {
        this->DropAfter(CONNECT_TIMEOUT);
        _resolver.async_resolve(
            _address.Host, _address.Port,
            [this, self = this->shared_from_this()](ErrorCode error, const Endpoints& endpoints) {
                if (!this->_hasEnded && !Failed(error, CloseCode::ABNORMAL)) {
                    asio::async_connect(this->Socket(), endpoints,
                                        this->Then([this](ErrorCode result) { OnConnected(result); }));
                }
            });
    }

private:
    using Endpoints = asio::ip::tcp::resolver::results_type;

    bool Failed(ErrorCode error, uint16_t closeCode) {
        if (error) {
            this->Finish(closeCode, error.message());
        }
        return error.failed();
    }

    void OnConnected(ErrorCode error) {
        if (Failed(error, CloseCode::ABNORMAL)) {
            return;
        }
        this->_transit->Publish(this->Socket().local_endpoint(error).port());
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            Secure();
        } else {
            Upgrade();
        }
    }

    void Secure() {
        TlsStream& tls = this->_ws.next_layer();
        SSL_set_tlsext_host_name(tls.native_handle(), _address.Host.c_str());
        tls.set_verify_mode(asio::ssl::verify_peer);
        tls.set_verify_callback(asio::ssl::host_name_verification(_address.Host));
        tls.async_handshake(TlsStream::client, this->Then([this](ErrorCode error) {
            if (!Failed(error, CloseCode::TLS_FAILURE)) {
                Upgrade();
            }
        }));
    }

    void Upgrade() {
        this->_ws.async_handshake(_response, _address.Authority, _address.Target,
                                  this->Then([this](ErrorCode error) { OnUpgraded(error); }));
    }

    void OnUpgraded(ErrorCode error) {
        const bool wasRefused =
            beast::http::to_status_class(_response.result_int()) == beast::http::status_class::client_error;
        if (Failed(error, wasRefused ? CloseCode::PROTOCOL_ERROR : CloseCode::ABNORMAL)) {
            return;
        }
        _events.OnOpened();
        this->Begin();
        this->_transit->Handled(Transit::Side::Client);
    }

    void OnReceived(FrameKind kind, std::string_view bytes) override { _events.OnReceived(kind, bytes); }

    void OnEnded(uint16_t closeCode, std::string_view error) override {
        _resolver.cancel();
        const auto& reason = this->_ws.reason().reason;
        _events.OnEnded(closeCode, error, {reason.data(), reason.size()});
    }

    IClientEvents& _events;
    const SocketAddress _address;
    asio::ip::tcp::resolver _resolver;
    beast::websocket::response_type _response;
};

}  // namespace

class WebSocket::Client final : private IClientEvents {
public:
    explicit Client(std::string url) : _url(std::move(url)), _thread([this] { Run(); }) {}

    ~Client() {
        SetListener({});
        CloseAndWait(CloseCode::GOING_AWAY);
        _io.stop();
        _thread.join();
    }

    void SetListener(Listener listener) {
        const std::lock_guard lock(_listenerMutex);
        _listener = std::move(listener);
    }

    State GetState() const {
        const std::lock_guard lock(_stateMutex);
        return _state;
    }

    void Connect() {
        const std::lock_guard lock(_stateMutex);
        if (_state != State::Closed) {
            return;
        }
        _state = State::Connecting;
        _transit = std::make_shared<Transit>();
        asio::post(_io, [this, transit = _transit] { StartSession(transit); });
    }

    void Close(uint16_t closeCode, std::chrono::milliseconds grace) {
        const std::lock_guard lock(_stateMutex);
        if (_state == State::Closed) {
            return;
        }
        if (_state == State::Open) {
            _transit->BeginClosing();
        }
        _state = State::Closing;
        WithSession([=](AFrameSession& session) { session.Close(closeCode, grace); });
    }

    void CloseAndWait(uint16_t closeCode) {
        Close(closeCode, BRIEF_CLOSE_GRACE);
        std::unique_lock lock(_stateMutex);
        _closed.wait(lock, [this] { return _state == State::Closed; });
    }

    void Send(std::string bytes, FrameKind kind) {
        const std::lock_guard lock(_stateMutex);
        if (_state != State::Open) {
            return;
        }
        _transit->Sent(Transit::Side::Client);
        WithSession([bytes = std::move(bytes), kind](AFrameSession& session) mutable {
            session.Send(std::move(bytes), kind);
        });
    }

    std::string TrustedCertificate;

private:
    void Run() {
        pthread_setname_np(pthread_self(), "web socket");
        const auto keepRunning = asio::make_work_guard(_io);
        while (!Guarded([this] { _io.run(); }, "WebSocket")) {
        }
    }

    template <class Work>
    void WithSession(Work work) {
        asio::post(_io, [this, work = std::move(work)]() mutable {
            if (const std::shared_ptr<AFrameSession> session = _session.lock()) {
                work(*session);
            }
        });
    }

    void StartSession(const std::shared_ptr<Transit>& transit) {
        try {
            const std::optional<SocketAddress> address = SocketAddress::Parse(_url);
            if (!address) {
                throw std::invalid_argument("The address is no WebSocket URL");
            }
            if (address->IsSecure) {
                Adopt(std::make_shared<ClientSession<TlsStream>>(Events(), *address, transit, _io, Tls()));
            } else {
                Adopt(std::make_shared<ClientSession<TcpSocket>>(Events(), *address, transit, _io));
            }
        } catch (const std::exception& error) {
            OnEnded(CloseCode::ABNORMAL, error.what(), {});
            transit->End(Transit::Side::Client);
        }
    }

    IClientEvents& Events() { return *this; }

    template <class Session>
    void Adopt(const std::shared_ptr<Session>& session) {
        _session = session;
        session->Connect();
    }

    asio::ssl::context& Tls() {
        if (!_tls) {
            _tls.emplace(asio::ssl::context::tls_client);
            SSL_CTX_set_min_proto_version(_tls->native_handle(), TLS1_2_VERSION);
            _tls->set_default_verify_paths();
            if (!TrustedCertificate.empty()) {
                _tls->add_certificate_authority(asio::buffer(TrustedCertificate));
            }
        }
        return *_tls;
    }

    template <class Function, class... Args>
    void Report(Function Listener::* member, Args... args) {
        const std::lock_guard lock(_listenerMutex);
        if (const Function& function = _listener.*member) {
            Guarded([&] { function(args...); }, "WebSocket listener");
        }
    }

    void SetState(State state) {
        const std::lock_guard lock(_stateMutex);
        _state = state;
        _closed.notify_all();
    }

    void OnOpened() override {
        {
            const std::lock_guard lock(_stateMutex);
            if (_state != State::Connecting) {
                return;
            }
            _state = State::Open;
        }
        Report(&Listener::opened);
    }

    void OnReceived(FrameKind kind, std::string_view bytes) override {
        Report(&Listener::received, kind, bytes);
    }

    // Whoever sees the socket closed can rely on the listener having heard of it.
    void OnEnded(uint16_t closeCode, std::string_view error, std::string_view reason) override {
        SetState(State::Closing);
        if (!error.empty()) {
            Report(&Listener::failed, error);
        }
        Report(&Listener::closed, closeCode, reason);
        SetState(State::Closed);
    }

    const std::string _url;

    std::mutex _listenerMutex;
    Listener _listener;

    mutable std::mutex _stateMutex;
    std::condition_variable _closed;
    State _state = State::Closed;
    std::shared_ptr<Transit> _transit;

    std::optional<asio::ssl::context> _tls;
    asio::io_context _io;
    std::weak_ptr<AFrameSession> _session;
    std::thread _thread;
};

WebSocket::WebSocket(std::string url) : _client(std::make_unique<Client>(std::move(url))) {}

WebSocket::~WebSocket() = default;

void WebSocket::SetListener(Listener listener) {
    _client->SetListener(std::move(listener));
}

void WebSocket::TrustCertificate(std::string pem) {
    _client->TrustedCertificate = std::move(pem);
}

WebSocket::State WebSocket::GetState() const {
    return _client->GetState();
}

void WebSocket::ConnectAsync() {
    _client->Connect();
}

void WebSocket::CloseAsync(uint16_t closeCode) {
    _client->Close(closeCode, AFrameSession::CLOSE_GRACE);
}

void WebSocket::Close(uint16_t closeCode) {
    _client->CloseAndWait(closeCode);
}

void WebSocket::SendAsync(std::string bytes, FrameKind kind) {
    _client->Send(std::move(bytes), kind);
}

}  // namespace Engine
