#pragma once

// Brings in Beast, which compiles slowly: for the WebSocket client and the loopback server alone.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/time_span.h"
#include "engine/net/transit.h"
#include "engine/net/web_socket_frame.h"

namespace Engine::Detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
using ErrorCode = beast::error_code;
using TcpSocket = asio::ip::tcp::socket;

/// One WebSocket connection, at either end, whatever stream lies below. Everything runs on its I/O thread,
/// and it lives for as long as an operation is pending.
class AFrameSession {
public:
    /// How long, in real time, the peer gets to answer a close frame.
    static constexpr std::chrono::milliseconds CLOSE_GRACE{2000};

    virtual ~AFrameSession() = default;

    virtual void Send(std::string bytes, FrameKind kind) = 0;
    virtual void Close(uint16_t closeCode, std::chrono::milliseconds grace) = 0;
    virtual void Drop() = 0;
};

/// Reads frames, writes them in order and closes. A subclass makes the handshake and then calls `Begin`.
template <class Stream>
class FrameSession : public AFrameSession, public std::enable_shared_from_this<FrameSession<Stream>> {
public:
    static constexpr size_t MAX_MESSAGE_BYTES = size_t{64} << 20;

    ~FrameSession() override { _transit->End(_side); }

    void Send(std::string bytes, FrameKind kind) override {
        if (!_isOpen || _ownCloseCode) {
            return;
        }
        _outbox.push_back({std::move(bytes), kind});
        if (_outbox.size() == 1) {
            WriteNext();
        }
    }

    void Close(uint16_t closeCode, std::chrono::milliseconds grace) override {
        if (!_isOpen) {
            Drop();
            return;
        }
        DropAfter(grace);
        if (_ownCloseCode) {
            return;
        }
        _ownCloseCode = closeCode;
        if (_outbox.empty()) {
            WriteNext();
        }
    }

    void Drop() override { Finish(CloseCode::ABNORMAL); }

protected:
    template <class... StreamArgs>
    FrameSession(std::shared_ptr<Transit> transit, Transit::Side side, StreamArgs&&... streamArgs)
        : _ws(std::forward<StreamArgs>(streamArgs)...),
          _transit(std::move(transit)),
          _side(side),
          _timer(_ws.get_executor()) {}

    virtual void OnReceived(FrameKind kind, std::string_view bytes) = 0;
    /// Runs once. `error` is empty unless the connection failed.
    virtual void OnEnded(uint16_t closeCode, std::string_view error) = 0;

    TcpSocket& Socket() { return beast::get_lowest_layer(_ws); }

    /// A completion handler that keeps the session alive, and does nothing once it has ended.
    template <class Step>
    auto Then(Step step) {
        return [self = this->shared_from_this(), step](ErrorCode error, auto&&...) {
            if (!self->_hasEnded) {
                step(error);
            }
        };
    }

    void Begin() {
        _isOpen = true;
        _timer.cancel();
        ErrorCode ignored;
        Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
        _ws.read_message_max(MAX_MESSAGE_BYTES);
        _ws.auto_fragment(false);
        _ws.control_callback([this](beast::websocket::frame_type type, beast::string_view payload) {
            if (type == beast::websocket::frame_type::ping) {
                Deliver(FrameKind::Ping, {payload.data(), payload.size()});
            }
        });
        ReadNext();
    }

    void DropAfter(std::chrono::milliseconds delay) {
        _timer.expires_after(delay);
        _timer.async_wait(Then([this](ErrorCode cancelled) {
            if (!cancelled) {
                Finish(CloseCode::ABNORMAL, NO_ANSWER);
            }
        }));
    }

    /// Drops a connection that has not opened by then on the clock (`Clock::Elapsed`), as every other
    /// time-out runs: a peer that trickles its handshake is given up on after a sleep of the device, and at
    /// once when a stepped clock is moved on. The clock is looked at every `CLOCK_CHECK` of real time.
    void DropUnopenedBy(TimeSpan deadline) {
        _openBy = deadline;
        AwaitOpenBy();
    }

    void Finish(uint16_t closeCode, std::string_view error = {}) {
        if (std::exchange(_hasEnded, true)) {
            return;
        }
        if (std::exchange(_isOpen, false)) {
            _transit->BeginClosing();
        }
        _timer.cancel();
        ErrorCode ignored;
        Socket().close(ignored);
        OnEnded(closeCode, error);
        _transit->End(_side);
    }

    beast::websocket::stream<Stream> _ws;
    const std::shared_ptr<Transit> _transit;
    bool _hasEnded = false;

private:
    struct Frame {
        std::string bytes;
        FrameKind kind;
    };

    void ReadNext() {
        _ws.async_read(_inbox, Then([this](ErrorCode error) { OnRead(error); }));
    }

    void OnRead(ErrorCode error) {
        if (!error) {
            Deliver(_ws.got_text() ? FrameKind::Text : FrameKind::Binary,
                    {static_cast<const char*>(_inbox.cdata().data()), _inbox.size()});
            _inbox.clear();
            ReadNext();
        } else if (_ownCloseCode) {
            Finish(*_ownCloseCode);
        } else if (_ws.reason() || error == beast::websocket::error::closed) {
            Finish(_ws.reason() ? _ws.reason().code : CloseCode::NO_STATUS);
        } else {
            Finish(CloseCode::ABNORMAL, error.message());
        }
    }

    void Deliver(FrameKind kind, std::string_view bytes) {
        OnReceived(kind, bytes);
        _transit->Handled(_side);
    }

    /// A write that fails is left to the read, which fails too.
    void WriteNext() {
        if (_outbox.empty()) {
            if (_ownCloseCode) {
                _ws.async_close(*_ownCloseCode, Then([this](ErrorCode) { Finish(*_ownCloseCode); }));
            }
            return;
        }
        auto written = Then([this](ErrorCode) {
            _outbox.pop_front();
            WriteNext();
        });
        const Frame& frame = _outbox.front();
        if (frame.kind == FrameKind::Ping) {
            _ws.async_ping({}, std::move(written));
            return;
        }
        _ws.text(frame.kind == FrameKind::Text);
        _ws.async_write(asio::buffer(frame.bytes), std::move(written));
    }

    static constexpr const char* NO_ANSWER = "The peer did not answer in time";
    static constexpr std::chrono::milliseconds CLOCK_CHECK{100};

    void AwaitOpenBy() {
        _timer.expires_after(CLOCK_CHECK);
        _timer.async_wait(Then([this](ErrorCode cancelled) {
            // A check that was on its way as the connection opened finds it open.
            if (cancelled || _isOpen) {
                return;
            }
            if (Clock::Elapsed() >= _openBy) {
                Finish(CloseCode::ABNORMAL, NO_ANSWER);
            } else {
                AwaitOpenBy();
            }
        }));
    }

    const Transit::Side _side;
    asio::steady_timer _timer;
    TimeSpan _openBy;
    beast::flat_buffer _inbox;
    std::deque<Frame> _outbox;
    bool _isOpen = false;
    std::optional<uint16_t> _ownCloseCode;
};

}  // namespace Engine::Detail
