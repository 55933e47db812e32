#pragma once

#include "engine/core/vector.h"

/// The device's gyroscope, where it has one.
namespace Engine::Gyroscope {

void SetEnabled(bool isEnabled);
/// Radians a second about each axis; zero while it is disabled, and on a device without one.
Vector3 RotationRateUnbiased();

}  // namespace Engine::Gyroscope
