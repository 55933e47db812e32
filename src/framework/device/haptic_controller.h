#pragma once

#include "framework/tessark.h"

namespace Tessark {

/// A short vibration on game events.
class IHapticController {
public:
    virtual ~IHapticController() = default;

    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void Vibrate() = 0;
    virtual void SetEnabled(bool enabled) = 0;

    /// Whether the settings screen offers the vibration switch.
    virtual bool IsSupported() const = 0;
};

/// Never vibrates. This is the one that the game binds.
class NoopHapticController final : public Object, public IHapticController {
public:
    void Initialize() override {}
    void Shutdown() override {}
    void Vibrate() override {}
    void SetEnabled(bool enabled) override {}
    bool IsSupported() const override { return false; }
};

}  // namespace Tessark
