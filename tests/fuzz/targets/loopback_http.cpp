#include "fuzz/targets/loopback_http.h"

#include <chrono>
#include <thread>

#include "engine/scene/loader_thread.h"

namespace Taviolo::Fuzz {

namespace {

/// Real time that a frame waits for the connections and the loader thread.
constexpr std::chrono::milliseconds PATIENCE{2000};
/// Frames for the requests that are given up to fail.
constexpr int GIVING_UP_FRAMES = 2;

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
            LetServerRest();
            return true;
        }
        if (std::exchange(_player->IsAsked, false)) {
            _dispatch->Dispatch(DServiceNetworkRetryAction{});
        }
        Step();
    }
    const bool isFinished = isDone();
    if (!isFinished) {
        GiveUpWaiting();
    }
    LetServerRest();
    return isFinished;
}

// The server lets go of a connection a moment after its client has read the response. Memory that it still
// holds when an input ends would make libFuzzer search the whole heap for a leak, which halved the speed of
// the targets.
void LoopbackHttp::LetServerRest() {
    const auto end = std::chrono::steady_clock::now() + PATIENCE;
    while (_server.OpenRequests() > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

void LoopbackHttp::Step() {
    (void)_clock.WaitUntilIdle(PATIENCE);
    (void)LoaderThread::Finish(PATIENCE);
    _runtime.Step();
}

// A request that no retry helps, such as one to an address that cannot be one, would otherwise be retried
// with every later input's, and slow the session down input by input.
void LoopbackHttp::GiveUpWaiting() {
    _http->SetRetriesOffered(false);
    _player->IsAsked = false;
    _dispatch->Dispatch(DServiceNetworkRetryAction{});
    for (int frame = 0; frame < GIVING_UP_FRAMES; ++frame) {
        Step();
    }
    _http->SetRetriesOffered(true);
}

}  // namespace Taviolo::Fuzz
