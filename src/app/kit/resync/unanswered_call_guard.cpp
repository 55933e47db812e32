#include "app/kit/resync/unanswered_call_guard.h"

#include <utility>

#include "app/kit/resync/refusal_alert.h"
#include "engine/core/app_static.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

/// How often, in frame time, a guard that follows the day looks whether it has ended.
constexpr float DAY_WATCH_S = 1.0f;

/// The guards' reads of the record that are on their way together. Calls that fail together fail in one
/// wave, so that several guards (a screen's and its popup's) may read again at once, and a network that is
/// down fails all their reads: the first failure of the round says so, the others nothing more.
struct ReadRound {
    int OnTheirWay = 0;
    bool IsTold = false;
};
AppStatic<ReadRound> s_readRound{ReadRound{}};

}  // namespace

bool UnansweredCallGuard::Failed(int64_t code) {
    if (!InternalServiceError::IsUnanswered(code)) {
        return false;
    }
    _isUnsure = true;
    // Not inside the failure: the calls queued then fail with it.
    _procrastinator->Delay({this, [this] { StartReading(); }});
    return true;
}

void UnansweredCallGuard::Refused(int64_t code) {
    if (!Failed(code)) {
        AlertRefusal(*_dispatch, *_lm, code);
    }
}

bool UnansweredCallGuard::IsSure() {
    if (_isUnsure || IsADayBehind()) {
        StartReading();
        return false;
    }
    return !_isReading;
}

void UnansweredCallGuard::FollowTheDay(Read newDay) {
    _newDay = std::move(newDay);
    if (!std::exchange(_followsTheDay, true)) {
        _dayEndShown = _playerDc->Record().day_end_timestamp();
        WatchTheDay();
    }
}

void UnansweredCallGuard::WhenCurrent(Action then) {
    if (!_isReading && !_isUnsure && !IsADayBehind()) {
        then();
        return;
    }
    _whenRead.push_back(std::move(then));
    StartReading();
}

void UnansweredCallGuard::Shutdown() {
    _isShutdown = true;
    _read = nullptr;
    _newDay = nullptr;
    _whenRead.clear();
    if (std::exchange(_isReading, false)) {
        _readScrim.Release();
    }
}

// The day that the screen shows is the record's as it last read it. Another screen, or a popup over this one,
// may read the record first once the day has ended: the record then is the new day's, and the screen still
// shows the day before's.
bool UnansweredCallGuard::IsADayBehind() const {
    return _followsTheDay && _playerDc->Player() && _dayEndShown != _dayEndRead &&
           Chronos::FromServerTimestampS(_dayEndShown) < Chronos::SyncedRealTimeUtc();
}

void UnansweredCallGuard::WatchTheDay() {
    if (_isShutdown) {
        return;
    }
    // A read that failed is tried again by the screen's next call, not by the watch.
    if (IsADayBehind() && _dayEndShown != _dayEndTried) {
        _dayEndTried = _dayEndShown;
        StartReading();
    }
    _procrastinator->Delay({this, &UnansweredCallGuard::WatchTheDay}, DAY_WATCH_S);
}

void UnansweredCallGuard::StartReading() {
    if (_isReading || _isShutdown) {
        return;
    }
    _isReading = true;
    _isReadingTheDay = !_isUnsure;
    const uint64_t dayEnd = _dayEndShown;
    const auto read = [this, dayEnd] {
        _dayEndRead = dayEnd;
        _dayEndShown = _playerDc->Record().day_end_timestamp();
        PlayerRead(true);
    };
    _readScrim.Take(_dispatch.Get());
    // Only the screen's own state is behind when a record of a later day has come meanwhile.
    if (_isReadingTheDay && _playerDc->Record().day_end_timestamp() != dayEnd && !_playerDc->HasDayEnded()) {
        read();
        return;
    }
    // The record first: a new one drops the cached replies that the screen's own read might be given.
    ++s_readRound->OnTheirWay;
    _playerService->Player(NewMessage<Serverproto::PlayerRequest>(),
                           {.success = {this, read},
                            .failure = {this, &UnansweredCallGuard::ReadFailed},
                            .done = {this, [] {
                                         if (--s_readRound->OnTheirWay <= 0) {
                                             s_readRound = ReadRound{};
                                         }
                                     }}});
}

// The read only logged its failure, and the screen went on showing what may be out of date, its scrim
// gone, without a word: the player's tap seemed to have done nothing. It says so once for the round, and
// the screen stays unsure, so that its next call reads again: the way to try again.
void UnansweredCallGuard::ReadFailed(int64_t code) {
    Log::Warning(LogCategory::Service, "reading the player again failed, code: {0}", code);
    if (!_isShutdown && !std::exchange(s_readRound->IsTold, true)) {
        AlertFailure(*_dispatch, *_lm, code, "PLAYER_READ_AGAIN_FAILED");
    }
    PlayerRead(false);
}

void UnansweredCallGuard::PlayerRead(bool isRead) {
    const Read& read = _isReadingTheDay && _newDay ? _newDay : _read;
    if (!isRead || !read) {
        Finish(isRead);
        return;
    }
    read({this, &UnansweredCallGuard::Finish});
}

void UnansweredCallGuard::Finish(bool isRead) {
    if (!std::exchange(_isReading, false)) {
        return;
    }
    if (isRead) {
        _isUnsure = false;
    }
    _readScrim.Release();
    for (const Action& then : std::exchange(_whenRead, {})) {
        then();
    }
}

}  // namespace Taviolo
