#pragma once

#include <cstdint>

#include "framework/dialogs/scrim_actions.h"
#include "framework/tessark.h"

namespace Tessark {

class DispatchSystem;

/// One holder's claim on the loading scrim. Unlike `DHideScrimsAction`, letting go of a claim hides the scrim
/// only when no other claim, nor a show without one, still stands.
struct DTakeScrimAction {
    uint64_t Holder = 0;
    /// The look and the label of the loading scrim while this claim stands. With `Backdrop`, as a change of
    /// screen's, the backdrop stands too until no such claim is left.
    DShowScrimAction Show{};
};

struct DReleaseScrimAction {
    uint64_t Holder = 0;
};

/// Holds the loading scrim up from `Take` until `Release` or its own destruction, so that a holder torn down
/// mid-wait cannot leave the scrim standing, and a hide sent by anyone else cannot take it away early. Moving
/// it moves the claim.
class ScrimHold final {
public:
    ScrimHold() = default;
    ScrimHold(ScrimHold&& other) noexcept;
    ScrimHold& operator=(ScrimHold&& other) noexcept;
    ScrimHold(const ScrimHold&) = delete;
    ScrimHold& operator=(const ScrimHold&) = delete;
    ~ScrimHold();

    /// Raises the scrim for this holder. A hold already taken keeps its one claim and its first look.
    void Take(DispatchSystem* dispatch, DShowScrimAction show = {});
    /// Lets go of the claim; nothing when none is held.
    void Release();
    bool IsHeld() const { return _holder != 0; }

private:
    Weak<DispatchSystem> _dispatch;
    uint64_t _holder = 0;
};

}  // namespace Tessark
