#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// What a locked entry to a feature shows beyond its lock. A locked entry shows its face, its name, its lock
/// and what opens it, and nothing of the feature's state: no red dot, no badge or plate that tells how it
/// stands, as "not in a club" on the club's battles, no text that data fill, as a countdown, a count or a
/// rank, and nothing of a list that data fill, as the rewards that it shows off, under the lock's veil or
/// beside it.
class LockLooks {
public:
    /// A state that shows on a locked entry, with the lock that covers the entry.
    struct StateUnderALock {
        Ref<Component> State;
        Ref<Component> Lock;
    };

    /// Every state that shows on an entry under `root` whose lock shows.
    static std::vector<StateUnderALock> StatesUnderLocks(const Ref<SceneObject>& root);

    /// Whether the look shows its feature as locked.
    static bool ShowsLocked(const Ref<Component>& look);
};

}  // namespace Taviolo
