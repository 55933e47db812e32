#include "engine/scene/routine_scheduler.h"

#include <map>

#include "engine/core/app_static.h"
#include "engine/core/errors.h"

namespace Engine {
namespace {

struct Running {
    // Null once the routine has ended or was stopped.
    const Component* Owner;
    Routine Body;
};

// By id, which is the order in which they started.
AppStatic<std::map<std::uint64_t, Running>> s_routines;
std::uint64_t s_lastId = 0;

void Advance(Running& routine, bool isEndOfFrame) {
    bool hasEnded = true;
    Guarded([&] { hasEnded = routine.Body.Advance(isEndOfFrame); }, "a routine");
    if (hasEnded) {
        routine.Owner = nullptr;
    }
}

}  // namespace

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
    const RoutineHandle handle(++s_lastId);
    Advance(s_routines->emplace(handle._id, Running{&owner, std::move(routine)}).first->second, false);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    const auto found = s_routines->find(handle._id);
    return found != s_routines->end() && found->second.Owner != nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (const auto found = s_routines->find(handle._id); found != s_routines->end()) {
        found->second.Owner = nullptr;
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& [id, routine] : *s_routines) {
        if (routine.Owner == &owner) {
            routine.Owner = nullptr;
        }
    }
}

void RoutineScheduler::Resume(bool isEndOfFrame) {
    const std::uint64_t lastOldId = s_lastId;
    for (auto& [id, routine] : *s_routines) {
        if (id <= lastOldId && routine.Owner != nullptr) {
            Advance(routine, isEndOfFrame);
        }
    }
}

void RoutineScheduler::Sweep() {
    std::erase_if(*s_routines, [](const auto& entry) { return entry.second.Owner == nullptr; });
}

}  // namespace Engine
