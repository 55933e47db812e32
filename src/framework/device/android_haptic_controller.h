#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/device/haptic_controller.h"

namespace Tessark {

class SharedPrefs;

/// Vibrates through the device's vibrator, or with its generic buzz when it reports none.
class AndroidHapticController final : public Object, public IHapticController {
public:
    /// The first API level with vibration effects, and so with amplitudes.
    static constexpr int NEW_SDK_VERSION = 26;
    static constexpr int64_t DEFAULT_VIBRATE_MS = 500;

    void Initialize() override;
    void Shutdown() override { _initialized = false; }
    void Vibrate() override;
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsSupported() const override { return false; }

private:
    void VibrateOneShot(int64_t milliseconds, std::optional<int> amplitude = std::nullopt);
    void VibrateWaveform(const std::vector<int64_t>& timingsMs, int repeatIndex,
                         const std::vector<int>& amplitudes = {});
    bool HasAmplitudeControl() const;
    void Cancel();
    bool HasVibrationEffects() const { return _sdkVersion >= NEW_SDK_VERSION; }

    Inject<SharedPrefs> _sharedPrefs{this};
    int _sdkVersion = 0;
    bool _initialized = false;
    bool _enabled = false;
};

}  // namespace Tessark
