#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/ref.h"

namespace Engine {

/// The enabled components of one class, in enabling order, for a module that steps them in a phase of its
/// own. A component adds itself in `OnEnable` and removes itself in `OnDisable`.
template <class T>
class ActiveList {
public:
    static void Add(T* component) { s_components->emplace_back(component); }

    static void Remove(T* component) {
        const auto found = std::find(s_components->begin(), s_components->end(), component);
        if (found != s_components->end()) {
            found->Reset();
        }
    }

    /// Visits those that were there when it began and still are. What a visit throws is logged.
    template <class Visit>
    static void ForEach(Visit visit) {
        if (s_walks++ == 0) {
            std::erase(*s_components, nullptr);
        }
        for (size_t i = 0, count = s_components->size(); i < count; ++i) {
            if (T* component = (*s_components)[i].Get()) {
                Guarded([&] { std::invoke(visit, *component); }, component->GetType().Name());
            }
        }
        --s_walks;
    }

private:
    static inline AppStatic<std::vector<Weak<T>>> s_components;
    static inline int s_walks = 0;
};

}  // namespace Engine
