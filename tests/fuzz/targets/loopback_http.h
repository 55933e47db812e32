#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/stepped_clock.h"
#include "engine/di/container.h"
#include "engine/net/loopback_server.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/http_service.h"
#include "framework/rpc/service_actions.h"

namespace Taviolo::Fuzz {

/// A web server on the loopback and the game's own web service, with the frames of the app stepped one at a
/// time: each waits until the connections, workers and the loader thread have come to rest, so that a run
/// plays alike every time. A request that cannot connect waits behind the network dialog, as in the game,
/// and the player's retry comes in the frame after.
class LoopbackHttp {
public:
    /// Runs on the server's thread.
    using Answer = std::function<HttpResponse(const HttpRequest& request)>;

    explicit LoopbackHttp(Answer answer);
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    /// Holds the dispatch and the web service, for what the target binds beside them.
    Container& Scope() const { return *_scope; }
    HttpService& Http() const { return *_http; }
    std::string Url(std::string_view path) const { return _server.Url() + std::string(path); }
    /// How many times the network dialog has come up.
    int Dialogs() const;

    /// Steps frames until `isDone`, at most `maxFrames`; false when they ran out first, and then the requests
    /// that wait for a retry have been given up: they fail.
    bool StepUntil(const std::function<bool()>& isDone, int maxFrames);

private:
    class Player;

    void Step();
    void GiveUpWaiting();
    void LetServerRest();

    SteppedClock _clock;
    Runtime _runtime;
    LoopbackServer _server;
    Ref<Container> _scope = New<Container>();
    Ref<DispatchSystem> _dispatch = New<DispatchSystem>();
    Ref<HttpService> _http = New<HttpService>();
    Ref<Player> _player;
};

}  // namespace Taviolo::Fuzz
