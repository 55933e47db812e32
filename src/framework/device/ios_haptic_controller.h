#pragma once

#include "framework/device/haptic_controller.h"

namespace Tessark {

/// The iOS haptics. This build has no feedback generator to drive, so it only keeps its flags.
class IosHapticController final : public Object, public IHapticController {
public:
    void Initialize() override { _initialized = false; }
    void Shutdown() override { _initialized = false; }
    void Vibrate() override {}
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsSupported() const override { return false; }

private:
    bool _initialized = false;
    bool _enabled = false;
};

}  // namespace Tessark
