/*
 * Turns a claim on the loading scrim into a pair of dispatched actions, one on taking and one on
 * letting go, matched by a holder number. Zero means that nothing is held.
 */
#include "framework/dialogs/scrim_hold.h"

#include <utility>

#include "framework/dispatch/dispatch_system.h"

namespace Tessark {

namespace {

uint64_t NextHolder() {
    static uint64_t lastHolder = 0;
    return ++lastHolder;
}

}  // namespace

ScrimHold::ScrimHold(ScrimHold&& other) noexcept
    : _dispatch(other._dispatch), _holder(std::exchange(other._holder, 0)) {
    other._dispatch.Reset();
}

ScrimHold& ScrimHold::operator=(ScrimHold&& other) noexcept {
    if (this != &other) {
        // The claim held so far goes first, or its number would be overwritten and could never be
        // released.
        Release();
        _dispatch = other._dispatch;
        _holder = std::exchange(other._holder, 0);
        other._dispatch.Reset();
    }
    return *this;
}

ScrimHold::~ScrimHold() {
    Release();
}

void ScrimHold::Take(DispatchSystem* dispatch, DShowScrimAction show) {
    if (IsHeld() || !dispatch) {
        return;
    }
    _dispatch = dispatch;
    _holder = NextHolder();
    dispatch->Dispatch(DTakeScrimAction{_holder, std::move(show)});
}

void ScrimHold::Release() {
    // Zeroed before the dispatch, so that a handler calling back in here finds nothing held and
    // sends no second release.
    const uint64_t holder = std::exchange(_holder, 0);
    const Ref<DispatchSystem> dispatch = _dispatch.Lock();
    _dispatch.Reset();
    // A dispatch system already gone has taken every claim with it.
    if (holder != 0 && dispatch) {
        dispatch->Dispatch(DReleaseScrimAction{holder});
    }
}

}  // namespace Tessark
