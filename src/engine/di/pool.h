#pragma once

#include <algorithm>
#include <vector>

#include "engine/di/container.h"

namespace Engine {

/// Keeps objects of one class for reuse, injected from the pool's own container. An object comes back as it
/// was left, so whoever spawns it sets it up again.
///
///     container.Bind<Pool<BattleUnit>>(63);
template <class T>
class Pool : public Object {
public:
    explicit Pool(int initialSize = 0) {
        for (int count = 0; count < initialSize; ++count) {
            _idle.push_back(Scope().template Instantiate<T>());
        }
    }

    Ref<T> Spawn() {
        if (_idle.empty()) {
            return Scope().template Instantiate<T>();
        }
        Ref<T> object = std::move(_idle.back());
        _idle.pop_back();
        return object;
    }

    /// Takes an object back. One that is idle already stays in the pool once.
    void Despawn(const Ref<T>& object) {
        if (object && std::find(_idle.begin(), _idle.end(), object) == _idle.end()) {
            _idle.push_back(object);
        }
    }

    int IdleCount() const { return static_cast<int>(_idle.size()); }

private:
    std::vector<Ref<T>> _idle;
};

}  // namespace Engine
