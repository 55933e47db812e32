#pragma once

#include "framework/views/view.h"

namespace Taviolo {

/// A cover that fades in after a delay, so that a short wait shows nothing.
class AScrimView : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(float, ScrimRevealDelay);
        SERIALIZED(float, RevealDuration);
    };

    ViewDepth Depth() const final { return ViewDepth::Scrim; }
    bool TakesEveryTap() const final { return true; }
    bool CanTriggerContextualMessages() const final { return false; }

    /// Skips the delay and the fade at the next show.
    bool ShowImmediately = false;
};

/// A plain layer that takes all taps. Whoever needs one loads, shows and releases it.
class TransientScrimView final : public AView {
public:
    ViewDepth Depth() const override { return ViewDepth::Scrim; }
    bool TakesEveryTap() const override { return true; }
    bool CanTriggerContextualMessages() const override { return false; }
};

}  // namespace Taviolo
