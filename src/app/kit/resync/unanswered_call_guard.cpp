#include "app/kit/resync/unanswered_call_guard.h"

#include <utility>

#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/time/procrastinator.h"
#include "net/services/player_service.h"

namespace Taviolo {

bool UnansweredCallGuard::Failed(int64_t code) {
    if (!InternalServiceError::IsUnanswered(code)) {
        return false;
    }
    _isUnsure = true;
    // Not inside the failure: the calls queued then fail with it.
    _procrastinator->Delay({this, [this] { StartReading(); }});
    return true;
}

bool UnansweredCallGuard::IsSure() {
    if (_isUnsure) {
        StartReading();
    }
    return !_isUnsure;
}

void UnansweredCallGuard::Shutdown() {
    _isShutdown = true;
    _read = nullptr;
    if (std::exchange(_isReading, false)) {
        _readScrim.Release();
    }
}

void UnansweredCallGuard::StartReading() {
    if (_isReading || _isShutdown) {
        return;
    }
    _isReading = true;
    _readScrim.Take(_dispatch.Get());
    // The record first: a new one drops the cached replies that the screen's own read might be given.
    _playerService->Player(NewMessage<Serverproto::PlayerRequest>(),
                           {.success = {this, [this] { PlayerRead(true); }},
                            .failure = {this, [this](int64_t code) {
                                            Log::Warning(LogCategory::Service,
                                                         "reading the player again failed, code: {0}", code);
                                            PlayerRead(false);
                                        }}});
}

void UnansweredCallGuard::PlayerRead(bool isRead) {
    if (!isRead || !_read) {
        Finish(isRead);
        return;
    }
    _read({this, &UnansweredCallGuard::Finish});
}

void UnansweredCallGuard::Finish(bool isRead) {
    if (!std::exchange(_isReading, false)) {
        return;
    }
    if (isRead) {
        _isUnsure = false;
    }
    _readScrim.Release();
}

}  // namespace Taviolo
