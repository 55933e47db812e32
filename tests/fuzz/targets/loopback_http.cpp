#include "fuzz/targets/loopback_http.h"

#include <chrono>

#include "engine/scene/loader_thread.h"

namespace Taviolo::Fuzz {

namespace {

/// Real time that a frame waits for the connections and the loader thread.
constexpr std::chrono::milliseconds PATIENCE{2000};

}  // namespace

/// Taps retry on the network dialog, in the frame after it came up.
class LoopbackHttp::Player final : public Object, public Handles<DServiceNetworkFailureAction> {
public:
    int Dialogs = 0;
    bool IsAsked = false;

    void HandleDispatchAction(DServiceNetworkFailureAction) override {
        ++Dialogs;
        IsAsked = true;
    }
};

LoopbackHttp::LoopbackHttp(Answer answer)
    : _server({.request = [answer = std::move(answer)](const HttpRequest& request,
                                                       const LoopbackServer::Respond& respond) {
          respond(answer(request));
      }}) {
    _scope->BindInstance(_dispatch);
    _scope->BindInstance(_http);
    _http->Initialize();
    _player = _scope->Instantiate<Player>();
    _dispatch->Register(_player.Get());
}

LoopbackHttp::~LoopbackHttp() {
    _http->Shutdown();
    _dispatch->Shutdown();
    _scope->Dispose();
    (void)LoaderThread::Finish(PATIENCE);
}

int LoopbackHttp::Dialogs() const {
    return _player->Dialogs;
}

bool LoopbackHttp::StepUntil(const std::function<bool()>& isDone, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (isDone()) {
            return true;
        }
        if (std::exchange(_player->IsAsked, false)) {
            _dispatch->Dispatch(DServiceNetworkRetryAction{});
        }
        (void)_clock.WaitUntilIdle(PATIENCE);
        (void)LoaderThread::Finish(PATIENCE);
        _runtime.Step();
    }
    return isDone();
}

}  // namespace Taviolo::Fuzz
