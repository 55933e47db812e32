#include "engine/scene/routine_scheduler.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/errors.h"

namespace Engine {
namespace {

struct Running {
    // Null once the routine has ended or was stopped.
    const Component* Owner;
    // Empty only while its entry waits in the spares.
    std::optional<Routine> Body;
};

using Routines = std::map<std::uint64_t, Running>;

// By id, which is the order in which they started.
AppStatic<Routines> s_routines;
// The entries of ended routines, kept for the next ones: controls start a fade whenever they change their
// look, and a new entry each time would allocate.
AppStatic<std::vector<Routines::node_type>> s_spareEntries;
std::uint64_t s_lastId = 0;

void Advance(Running& routine, bool isEndOfFrame) {
    bool hasEnded = true;
    Guarded([&] { hasEnded = routine.Body->Advance(isEndOfFrame); }, "a routine");
    if (hasEnded) {
        routine.Owner = nullptr;
    }
}

Running& Add(std::uint64_t id, const Component& owner, Routine routine) {
    if (s_spareEntries->empty()) {
        return s_routines->emplace(id, Running{&owner, std::move(routine)}).first->second;
    }
    Routines::node_type entry = std::move(s_spareEntries->back());
    s_spareEntries->pop_back();
    entry.key() = id;
    entry.mapped().Owner = &owner;
    entry.mapped().Body.emplace(std::move(routine));
    return s_routines->insert(std::move(entry)).position->second;
}

}  // namespace

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
    const RoutineHandle handle(++s_lastId);
    Advance(Add(handle._id, owner, std::move(routine)), false);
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
    Routines& routines = *s_routines;
    for (auto entry = routines.begin(); entry != routines.end();) {
        if (entry->second.Owner != nullptr) {
            ++entry;
            continue;
        }
        const auto next = std::next(entry);
        Routines::node_type ended = routines.extract(entry);
        ended.mapped().Body.reset();
        s_spareEntries->push_back(std::move(ended));
        entry = next;
    }
}

}  // namespace Engine
