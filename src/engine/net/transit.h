#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/clock.h"

namespace Engine {

/// Holds a `Clock::Activity` for as long as one connection has bytes on their way, so that a stepped clock
/// can wait for them. A server in this process joins its client's transit, which is how a reply that it holds
/// back on purpose lets the clock run on. Any thread may call.
class Transit : public std::enable_shared_from_this<Transit> {
public:
    enum class Side { Client, Server };

    /// Lets the server find this by the port that the client connects from.
    void Publish(uint16_t clientPort);
    /// The transit of the client at that port, or an idle one for a client of another process.
    static std::shared_ptr<Transit> Join(uint16_t clientPort);

    /// A new transit counts the client's request as sent already.
    void Sent(Side from);
    void Handled(Side at);
    /// From now on it is busy until both sides have ended.
    void BeginClosing();
    void End(Side side);

private:
    struct Party {
        int unhandled = 0;
        bool hasEnded = false;
    };

    Party& PartyAt(Side side) { return side == Side::Client ? _client : _server; }
    bool IsBusy() const;
    void Update();

    std::mutex _mutex;
    Party _client;
    Party _server{.unhandled = 1};
    bool _isJoined = false;
    bool _isClosing = false;
    std::optional<Clock::Activity> _activity{std::in_place};
};

}  // namespace Engine
