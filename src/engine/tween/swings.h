#pragma once

#include <vector>

#include "engine/core/random.h"

#include "engine/tween/tweens.h"

namespace Engine::Tweens {

/// Out by `punch`, then to and fro along it, ever slower and less far, and back to the start.
std::vector<ValueTween::Swing> PunchSwings(Vector3 punch, float seconds, Vibration vibration);

/// To and fro in directions drawn from `dice`, at most `strength` along each axis, and back to the start.
std::vector<ValueTween::Swing> ShakeSwings(Vector3 strength, float seconds, Vibration vibration,
                                           Random& dice);

}  // namespace Engine::Tweens
