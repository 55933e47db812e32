#pragma once

#include <cstdint>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The day's tasks that the campaign and the heroes' training move on.
inline constexpr uint64_t WIN_BATTLES_TASK_ID = 9001;
inline constexpr uint64_t TRAIN_UNIT_TASK_ID = 9002;
inline constexpr uint64_t SPEND_ENERGY_TASK_ID = 9003;

/// Moves one of the player's activities on by so much, up to its goal, and tells the client. One that is
/// done already, or that the player does not have today, stays as it is.
void AdvanceActivity(World& world, uint64_t activityId, uint64_t by);

}  // namespace Taviolo::Sandbox
