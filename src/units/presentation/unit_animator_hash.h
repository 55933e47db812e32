#pragma once

#include "engine/animation/animator.h"

/// The states and parameters that code uses on a unit's animator.
namespace Taviolo::UnitAnimatorHash {

inline constexpr int DEFAULT_STATE = Engine::Animator::StringToHash("walk/idle");
inline constexpr int SPEED = Engine::Animator::StringToHash("Speed");
inline constexpr int STORE_IDLE = Engine::Animator::StringToHash("store_idle");
inline constexpr int CELEBRATION_IDLE = Engine::Animator::StringToHash("celebration_idle");
inline constexpr int DAMAGED = Engine::Animator::StringToHash("damaged");
inline constexpr int IS_OPPOSITE = Engine::Animator::StringToHash("is_opposite");
/// Of the showroom's camera rig.
inline constexpr int STORE_CINE_MODE_ROTATE_CAMERA =
    Engine::Animator::StringToHash("StoreCineModeRotateCamera");

}  // namespace Taviolo::UnitAnimatorHash
