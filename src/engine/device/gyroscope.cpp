/*
 * Opens the first gyroscope that SDL can open and reads its rate on request. The sensor pointer
 * doubles as the enabled state: while it is null, rates are zero and enabling tries again.
 */
#include "engine/device/gyroscope.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace Engine::Gyroscope {
namespace {

SDL_Sensor* s_sensor = nullptr;

void Open() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        return;
    }
    for (int index = 0; index < SDL_NumSensors() && s_sensor == nullptr; ++index) {
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_GYRO) {
            s_sensor = SDL_SensorOpen(index);
        }
    }
    if (s_sensor == nullptr) {
        // SDL counts the starts of a subsystem, so each successful one needs its own quit, here
        // and in SetEnabled.
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

}  // namespace

void SetEnabled(bool isEnabled) {
    if (isEnabled && s_sensor == nullptr) {
        Open();
    } else if (!isEnabled && s_sensor != nullptr) {
        // The pointer is cleared as the sensor closes, so no later read can use it.
        SDL_SensorClose(std::exchange(s_sensor, nullptr));
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

Vector3 RotationRateUnbiased() {
    std::array<float, 3> rate{};
    if (s_sensor != nullptr) {
        SDL_SensorGetData(s_sensor, rate.data(), rate.size());
    }
    return {rate[0], rate[1], rate[2]};
}

}  // namespace Engine::Gyroscope
