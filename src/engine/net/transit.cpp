#include "engine/net/transit.h"

#include <map>

namespace Engine {
namespace {

/// The transits that wait for their server, by the client's port.
struct Published {
    std::mutex mutex;
    std::map<uint16_t, std::weak_ptr<Transit>> transits;
};

/// Never destroyed: a server's thread may still look a client up while the program's statics go at its exit.
Published& ThePublished() {
    static Published& s_published = *new Published;
    return s_published;
}

std::shared_ptr<Transit> TakePublished(uint16_t clientPort) {
    Published& published = ThePublished();
    const std::lock_guard lock(published.mutex);
    const auto entry = published.transits.extract(clientPort);
    return entry ? entry.mapped().lock() : nullptr;
}

}  // namespace

void Transit::Publish(uint16_t clientPort) {
    Published& published = ThePublished();
    const std::lock_guard lock(published.mutex);
    std::erase_if(published.transits, [](const auto& entry) { return entry.second.expired(); });
    published.transits[clientPort] = weak_from_this();
}

std::shared_ptr<Transit> Transit::Join(uint16_t clientPort) {
    std::shared_ptr<Transit> transit = TakePublished(clientPort);
    if (!transit) {
        transit = std::make_shared<Transit>();
        transit->End(Side::Client);
        return transit;
    }
    const std::lock_guard lock(transit->_mutex);
    transit->_isJoined = true;
    return transit;
}

void Transit::Sent(Side from) {
    const std::lock_guard lock(_mutex);
    if (_isJoined) {
        ++PartyAt(from == Side::Client ? Side::Server : Side::Client).unhandled;
    }
    Update();
}

void Transit::Handled(Side at) {
    const std::lock_guard lock(_mutex);
    if (_isJoined) {
        --PartyAt(at).unhandled;
    } else {
        // All that can be known of a server elsewhere is that it has answered the request.
        _server.unhandled = 0;
    }
    Update();
}

void Transit::BeginClosing() {
    const std::lock_guard lock(_mutex);
    _isClosing = true;
    Update();
}

void Transit::End(Side side) {
    const std::lock_guard lock(_mutex);
    PartyAt(side).hasEnded = true;
    Update();
}

bool Transit::IsBusy() const {
    if (_client.hasEnded) {
        return _isClosing && _isJoined && !_server.hasEnded;
    }
    return _isClosing || _client.unhandled > 0 || _server.unhandled > 0;
}

void Transit::Update() {
    if (!IsBusy()) {
        _activity.reset();
    } else if (!_activity) {
        _activity.emplace();
    }
}

}  // namespace Engine
