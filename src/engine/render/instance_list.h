#pragma once

#include <vector>

namespace Engine {

/// The enabled components of one class, in the order in which they were enabled. Each takes itself off the
/// list when it is disabled, which always comes before its end.
template <class T>
std::vector<T*>& InstanceList() {
    static std::vector<T*> instances;
    return instances;
}

}  // namespace Engine
