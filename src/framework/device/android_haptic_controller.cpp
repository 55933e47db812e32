/*
 * Sends vibrations to the device's vibrator once `Initialize` has found one, and adapts them to
 * the API level read there. The enabled flag gates `Vibrate` alone; the other calls depend on
 * `_initialized`.
 */
#include "framework/device/android_haptic_controller.h"

#include "engine/device/device.h"
#include "framework/prefs/shared_prefs.h"

namespace Tessark {

namespace {

constexpr std::string_view VIBRATION_ENABLED = "VIBRATION_ENABLED";

}  // namespace

void AndroidHapticController::Initialize() {
    _initialized = Device::Vibrator().HasVibrator();
    if (!_initialized) {
        return;
    }
    _sdkVersion = Device::Vibrator().SdkVersion();
    // Vibration is on until a stored preference says otherwise.
    _enabled = _sharedPrefs->GetBool(VIBRATION_ENABLED, true);
}

void AndroidHapticController::Vibrate() {
    if (!_enabled) {
        return;
    }
    if (_initialized) {
        VibrateOneShot(DEFAULT_VIBRATE_MS);
    } else {
        // Reached when `SetEnabled(true)` was called although no vibrator was found, or after
        // `Shutdown`.
        Device::Vibrator().Buzz();
    }
}

void AndroidHapticController::VibrateOneShot(int64_t milliseconds, std::optional<int> amplitude) {
    if (_initialized) {
        // Below API level 26 a given amplitude is replaced by the default: on 25 a request for 200
        // is dropped, on 26 it is passed on.
        Device::Vibrator().Vibrate(milliseconds, amplitude && HasVibrationEffects()
                                                     ? *amplitude
                                                     : VibratorService::DEFAULT_AMPLITUDE);
    }
}

void AndroidHapticController::VibrateWaveform(const std::vector<int64_t>& timingsMs, int repeatIndex,
                                              const std::vector<int>& amplitudes) {
    if (_initialized) {
        Device::Vibrator().VibrateWaveform(timingsMs, HasVibrationEffects() ? amplitudes : std::vector<int>(),
                                           repeatIndex);
    }
}

bool AndroidHapticController::HasAmplitudeControl() const {
    // The level stays 0 until `Initialize` finds a vibrator, so the device is not asked before
    // then.
    return HasVibrationEffects() && Device::Vibrator().HasAmplitudeControl();
}

void AndroidHapticController::Cancel() {
    if (_initialized) {
        Device::Vibrator().Cancel();
    }
}

}  // namespace Tessark
