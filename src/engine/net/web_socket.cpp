/*
 * Runs each WebSocket client on a thread of its own, whose io_context does the network work. Calls
 * from outside change the state under a mutex and post the rest to that thread. There a
 * ClientSession goes through host lookup, TCP connection, TLS for "wss" and the HTTP upgrade, and
 * reports through IClientEvents to the Client, which moves the state on and calls the listener.
 * Lookups run on detached threads and answer through a LookupMailbox, so neither a close nor a
 * destructor waits for them.
 */
#include "engine/net/web_socket.h"

#include <netdb.h>
#include <pthread.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/net/frame_session.h"
#include "engine/net/origin.h"
#include "engine/net/socket_address.h"

namespace Engine {
namespace {

using namespace Detail;
using TlsStream = asio::ssl::stream<TcpSocket>;

/// On the clock, from the start of an attempt to its handshake's end.
constexpr TimeSpan CONNECT_TIMEOUT = TimeSpan::FromSeconds(20);
/// For a close that the caller waits for.
constexpr std::chrono::milliseconds BRIEF_CLOSE_GRACE{250};

using Endpoints = std::vector<asio::ip::tcp::endpoint>;

/// The way back to the socket's thread for a host lookup, which may outlive the client.
class LookupMailbox {
public:
    explicit LookupMailbox(asio::io_context& io) : _io(&io) {}

    template <class Work>
    void Post(Work work) {
        // Held across the post, so that Close cannot return, and the io_context cannot be
        // destroyed, while a lookup is using it.
        const std::lock_guard lock(_mutex);
        if (_io != nullptr) {
            asio::post(*_io, std::move(work));
        }
    }

    void Close() {
        const std::lock_guard lock(_mutex);
        // From here on a lookup that ends finds null and its result is dropped.
        _io = nullptr;
    }

private:
    std::mutex _mutex;
    asio::io_context* _io;
};

/// While lookups stand still, for `WebSocket::StalledLookups`.
struct LookupStall {
    std::mutex mutex;
    std::condition_variable ended;
    // A count rather than a flag, so that several StalledLookups may overlap; lookups go on when
    // it is back to 0.
    int count = 0;

    static LookupStall& Get() {
        // Never destroyed: a lookup let go of may still be waiting as the process ends.
        static auto* stall = new LookupStall;
        return *stall;
    }
};

/// Looks the host up on a thread that is let go of rather than waited for: the system's lookup cannot be
/// stopped, and one that the network leaves unanswered would otherwise hold whoever closes or destroys the
/// socket until the system gives up on it. `found` runs on the socket's thread, if the client still lives.
template <class Found>
void LookUp(const SocketAddress& address, std::shared_ptr<LookupMailbox> mailbox, Found found) {
    // The thread takes copies of the host and the port, since it may outlive the session that owns
    // `address`.
    std::thread([host = address.Host, port = address.Port, mailbox = std::move(mailbox),
                 found = std::move(found)]() mutable {
        pthread_setname_np(pthread_self(), "host lookup");
        {
            LookupStall& stall = LookupStall::Get();
            std::unique_lock lock(stall.mutex);
            stall.ended.wait(lock, [&] { return stall.count == 0; });
        }
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Without a socket type, getaddrinfo may list the same address once for each type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* entries = nullptr;
        const int error = getaddrinfo(host.c_str(), port.c_str(), &hints, &entries);
        Endpoints endpoints;
        for (const addrinfo* entry = entries; error == 0 && entry != nullptr; entry = entry->ai_next) {
            asio::ip::tcp::endpoint endpoint;
            // An address larger than the endpoint's storage is skipped, which keeps the copy below
            // within bounds.
            if (entry->ai_addrlen <= endpoint.capacity()) {
                std::memcpy(endpoint.data(), entry->ai_addr, entry->ai_addrlen);
                endpoint.resize(entry->ai_addrlen);
                endpoints.push_back(endpoint);
            }
        }
        if (entries != nullptr) {
            freeaddrinfo(entries);
        }
        // An empty text means success, so `found` gets either a reason or at least one endpoint.
        const std::string failure = error != 0 ? gai_strerror(error) : endpoints.empty() ? "No address" : "";
        mailbox->Post([found = std::move(found), failure, endpoints = std::move(endpoints)]() mutable {
            found(failure, endpoints);
        });
    }).detach();
}

/// What one attempt to connect reports to.
class IClientEvents {
public:
    virtual void OnOpened() = 0;
    virtual void OnReceived(FrameKind kind, std::string_view bytes) = 0;
    /// `reason` is what the peer's close frame said, if it sent one.
    virtual void OnEnded(uint16_t closeCode, std::string_view error, std::string_view reason) = 0;

protected:
    // Protected and not virtual: nobody can delete a listener to these events through this
    // interface, which owns nothing.
    ~IClientEvents() = default;
};

// One attempt to connect and the connection that comes of it. Its steps run on the socket's
// thread, each started by the one before: OnLookedUp, OnConnected, Secure for TLS only, Upgrade,
// OnUpgraded. A step that fails calls Finish with a close code and starts no other.
template <class Stream>
class ClientSession final : public FrameSession<Stream> {
public:
    template <class... StreamArgs>
    ClientSession(IClientEvents& events, SocketAddress address, std::shared_ptr<Transit> transit,
                  StreamArgs&... streamArgs)
        : FrameSession<Stream>(std::move(transit), Transit::Side::Client, streamArgs...),
          _events(events),
          _address(std::move(address)) {}

    /// The session lives on its time-out, counted from `startedAt` on the clock, while the host is looked up;
    /// a session that has gone by the time the lookup ends hears nothing of it.
    void Connect(std::shared_ptr<LookupMailbox> mailbox, TimeSpan startedAt) {
        // The time spent in the thread's queue counts too: an attempt that began at 5 s on the
        // clock has until 25 s to open.
        this->DropUnopenedBy(startedAt + CONNECT_TIMEOUT);
        LookUp(_address, std::move(mailbox),
               [session = this->weak_from_this()](const std::string& failure, const Endpoints& endpoints) {
                   const auto alive = std::static_pointer_cast<ClientSession>(session.lock());
                   // A close or the time-out may have ended the session while something still
                   // keeps the object alive; connecting then would revive an attempt already
                   // reported as over.
                   if (alive && !alive->_hasEnded) {
                       alive->OnLookedUp(failure, endpoints);
                   }
               });
    }

private:
    void OnLookedUp(const std::string& failure, const Endpoints& endpoints) {
        if (!failure.empty()) {
            this->Finish(CloseCode::ABNORMAL, failure);
            return;
        }
        // The endpoints are tried in turn until one accepts, so a host with both IPv6 and IPv4
        // addresses can be reached by either.
        asio::async_connect(this->Socket(), endpoints,
                            this->Then([this](ErrorCode result) { OnConnected(result); }));
    }

    // Also ends the session when there is an error, so a caller has only to return on true.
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
        // Done before this side sends its first bytes, so that a server in this process can find
        // the transit by the client's port. The overload with `error` reports a failure there
        // instead of throwing.
        this->_transit->Publish(this->Socket().local_endpoint(error).port());
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            Secure();
        } else {
            Upgrade();
        }
    }

    void Secure() {
        TlsStream& tls = this->_ws.next_layer();
        // Names the host in the TLS greeting, by which a server with several certificates picks
        // the right one. It has to be set before the handshake.
        SSL_set_tlsext_host_name(tls.native_handle(), _address.Host.c_str());
        tls.set_verify_mode(asio::ssl::verify_peer);
        // verify_peer alone accepts any certificate from a trusted authority; this also requires
        // it to be issued for the host.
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
        // The response is filled in even when the upgrade is declined: a 401 ends with
        // PROTOCOL_ERROR, while a 503 or a lost connection ends with ABNORMAL.
        const bool wasRefused =
            beast::http::to_status_class(_response.result_int()) == beast::http::status_class::client_error;
        if (Failed(error, wasRefused ? CloseCode::PROTOCOL_ERROR : CloseCode::ABNORMAL)) {
            return;
        }
        // Reported before Begin, so that the listener hears of the opening before any frame.
        _events.OnOpened();
        this->Begin();
        // Settles the server's answer to the upgrade. It comes last, so that a stepped clock waits
        // until the listener has heard of the opening.
        this->_transit->Handled(Transit::Side::Client);
    }

    void OnReceived(FrameKind kind, std::string_view bytes) override { _events.OnReceived(kind, bytes); }

    void OnEnded(uint16_t closeCode, std::string_view error) override {
        const auto& reason = this->_ws.reason().reason;
        _events.OnEnded(closeCode, error, {reason.data(), reason.size()});
    }

    IClientEvents& _events;
    const SocketAddress _address;
    beast::websocket::response_type _response;
};

}  // namespace

// The state goes from Closed to Connecting, Open, Closing and back to Closed; a close may skip
// Open, and only OnEnded leads back to Closed. Connect, Close and Send post their work while they
// hold _stateMutex, so the work reaches the thread in the order in which the state allowed it.
class WebSocket::Client final : private IClientEvents {
public:
    explicit Client(std::string url) : _url(std::move(url)), _thread([this] { Run(); }) {}

    ~Client() {
        // The order matters. Clearing the listener waits for a callback in progress and prevents
        // later ones; the close then ends the session; the mailbox is shut before _io goes, as
        // lookups may still be running; last, the thread is stopped and joined.
        SetListener({});
        CloseAndWait(CloseCode::GOING_AWAY);
        _lookups->Close();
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
        // Anything but Closed means that an attempt is still under way, so there is never more
        // than one session at work.
        if (_state != State::Closed) {
            return;
        }
        _state = State::Connecting;
        // A new transit is busy from the start, which holds a stepped clock even before the thread
        // takes up the work below. The start time is likewise read here and not on the thread.
        _transit = std::make_shared<Transit>();
        asio::post(_io, [this, transit = _transit, startedAt = Clock::Elapsed()] {
            StartSession(transit, startedAt);
        });
    }

    void Close(uint16_t closeCode, std::chrono::milliseconds grace) {
        const std::lock_guard lock(_stateMutex);
        if (_state == State::Closed) {
            return;
        }
        // Only an open connection has a closing handshake, for which the transit then stays busy
        // until both sides have ended.
        if (_state == State::Open) {
            _transit->BeginClosing();
        }
        _state = State::Closing;
        // Queued behind the work that Connect posted, so a close right after it still finds the
        // session. A call while already Closing is passed on as well, with its own grace.
        WithSession([=](AFrameSession& session) { session.Close(closeCode, grace); });
    }

    void CloseAndWait(uint16_t closeCode) {
        Close(closeCode, BRIEF_CLOSE_GRACE);
        std::unique_lock lock(_stateMutex);
        // Returns at once if the socket is closed already; otherwise OnEnded wakes it from the
        // socket's thread.
        _closed.wait(lock, [this] { return _state == State::Closed; });
    }

    void Send(std::string bytes, FrameKind kind) {
        const std::lock_guard lock(_stateMutex);
        // Bytes for a socket that is not open are dropped without a report.
        if (_state != State::Open) {
            return;
        }
        // Counted before the bytes are queued, so that a stepped clock cannot run on in between.
        _transit->Sent(Transit::Side::Client);
        WithSession([bytes = std::move(bytes), kind](AFrameSession& session) mutable {
            session.Send(std::move(bytes), kind);
        });
    }

    std::string TrustedCertificate;

private:
    void Run() {
        pthread_setname_np(pthread_self(), "web socket");
        // Keeps run() from returning while no session exists; only the stop() in the destructor
        // ends it.
        const auto keepRunning = asio::make_work_guard(_io);
        // An exception that escapes a handler also leaves run(). The loop then enters it again, so
        // that the work still queued gets done.
        while (!Guarded([this] { _io.run(); }, "WebSocket")) {
        }
    }

    template <class Work>
    void WithSession(Work work) {
        asio::post(_io, [this, work = std::move(work)]() mutable {
            // Work for a session that has gone is dropped; otherwise the lock keeps the session
            // alive until the work returns.
            if (const std::shared_ptr<AFrameSession> session = _session.lock()) {
                work(*session);
            }
        });
    }

    void StartSession(const std::shared_ptr<Transit>& transit, TimeSpan startedAt) {
        try {
            const std::optional<SocketAddress> address = SocketAddress::Parse(OverTls(_url));
            if (!address) {
                throw std::invalid_argument("The address is no WebSocket URL");
            }
            if (address->IsSecure) {
                Adopt(std::make_shared<ClientSession<TlsStream>>(Events(), *address, transit, _io, Tls()),
                      startedAt);
            } else {
                Adopt(std::make_shared<ClientSession<TcpSocket>>(Events(), *address, transit, _io),
                      startedAt);
            }
        } catch (const std::exception& error) {
            // No session exists to report the failure or to end the transit, so both are done
            // here. Without the second, a stepped clock would go on waiting for this attempt.
            OnEnded(CloseCode::ABNORMAL, error.what(), {});
            transit->End(Transit::Side::Client);
        }
    }

    // The base is private, so the conversion has to happen inside this class; std::make_shared
    // could not do it.
    IClientEvents& Events() { return *this; }

    template <class Session>
    void Adopt(const std::shared_ptr<Session>& session, TimeSpan startedAt) {
        // Held weakly: a session lives by its own pending work, and calls stop reaching it once
        // that is over.
        _session = session;
        session->Connect(_lookups, startedAt);
    }

    // Made for the first secure attempt and then reused, so a certificate has to be set before
    // that attempt to count.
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
        // Held during the call, so that once SetListener returns the old listener is neither
        // running nor called again. A listener therefore must not call SetListener or the waiting
        // Close, which would wait for the very thread it runs on.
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
            // A Close may have come in during the handshake. The state then stays Closing and the
            // listener never hears of an opening.
            if (_state != State::Connecting) {
                return;
            }
            _state = State::Open;
        }
        // Called after _stateMutex is released, so that the listener can send or ask for the
        // state.
        Report(&Listener::opened);
    }

    void OnReceived(FrameKind kind, std::string_view bytes) override {
        Report(&Listener::received, kind, bytes);
    }

    // Whoever sees the socket closed can rely on the listener having heard of it.
    void OnEnded(uint16_t closeCode, std::string_view error, std::string_view reason) override {
        // While the listener is being told, the state is neither Open nor Closed: Send drops its
        // bytes, and a Connect from the listener does nothing.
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

    // Declared before _io and so destroyed after it, because handlers left in _io may still hold
    // sessions that use this context.
    std::optional<asio::ssl::context> _tls;
    asio::io_context _io;
    // Shared with the lookup threads, which may hold it after the client has gone.
    const std::shared_ptr<LookupMailbox> _lookups = std::make_shared<LookupMailbox>(_io);
    std::weak_ptr<AFrameSession> _session;
    // Declared last, so that every member Run uses exists before the thread starts.
    std::thread _thread;
};

WebSocket::WebSocket(std::string url) : _client(std::make_unique<Client>(std::move(url))) {}

// Defined here because std::unique_ptr needs the complete Client to delete it.
WebSocket::~WebSocket() = default;

void WebSocket::SetListener(Listener listener) {
    _client->SetListener(std::move(listener));
}

void WebSocket::TrustCertificate(std::string pem) {
    // Takes no lock: the socket's thread reads this text at its first secure attempt, so it must
    // be set before connecting.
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

WebSocket::StalledLookups::StalledLookups() {
    LookupStall& stall = LookupStall::Get();
    const std::lock_guard lock(stall.mutex);
    ++stall.count;
}

WebSocket::StalledLookups::~StalledLookups() {
    LookupStall& stall = LookupStall::Get();
    const std::lock_guard lock(stall.mutex);
    --stall.count;
    // Each woken lookup checks the count again: with two of these alive, the first to go leaves 1
    // and frees none, the second leaves 0 and frees them all.
    stall.ended.notify_all();
}

}  // namespace Engine
