#pragma once

#include <vector>

#include "engine/tween/tweens.h"

namespace Engine::Tweens {

/// Out by `punch`, then to and fro along it, ever slower and less far, and back to the start.
std::vector<ValueTween::Swing> PunchSwings(Vector3 punch, float seconds, Vibration vibration);

/// To and fro in random directions, at most `strength` along each axis, and back to the start.
std::vector<ValueTween::Swing> ShakeSwings(Vector3 strength, float seconds, Vibration vibration);

}  // namespace Engine::Tweens
