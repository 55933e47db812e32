#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// The vibration motor. A desktop has none.
class VibratorService {
public:
    static constexpr int DEFAULT_AMPLITUDE = -1;

    virtual ~VibratorService() = default;

    virtual bool HasVibrator() const { return false; }
    virtual bool HasAmplitudeControl() const { return false; }

    /// The platform's API level, which decides whether amplitudes can be asked for.
    virtual int SdkVersion() const { return 0; }

    /// The device's own generic buzz.
    virtual void Buzz() {}
    virtual void Vibrate(int64_t milliseconds, int amplitude = DEFAULT_AMPLITUDE) {}

    /// `amplitudes` may be empty. It repeats from `repeatIndex`, unless that is negative.
    virtual void VibrateWaveform(const std::vector<int64_t>& timingsMs, const std::vector<int>& amplitudes,
                                 int repeatIndex) {}
    virtual void Cancel() {}
};

}  // namespace Engine
