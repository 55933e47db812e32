#pragma once

#include "engine/scene/routine.h"

namespace Engine {

class Component;

/// Keeps the running routines for the frame loop. A stopped routine is only marked, and freed at the end of
/// the frame, so a routine may stop itself or destroy its owner.
class RoutineScheduler {
public:
    static RoutineHandle Start(const Component& owner, Routine routine);
    static bool IsRunning(RoutineHandle handle);
    static void Stop(RoutineHandle handle);
    static void StopAllOf(const Component& owner);

    static void Resume(bool isEndOfFrame);
    static void Sweep();
};

}  // namespace Engine
