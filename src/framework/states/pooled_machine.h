#pragma once

#include <unordered_map>

#include "framework/states/machine.h"

namespace Tessark {

/// A machine that enters states built beforehand, one of each class, any number of times.
template <class TState>
class PooledMachine : public Machine<TState> {
public:
    void AddState(const Ref<TState>& state) {
        if (!_pool.try_emplace(state->GetType(), state).second) {
            this->LogError("Duplicate state found in pool: {0}", state->GetType().FullName());
        }
    }

    template <class UState>
    void EnterState(const Ref<ITransitionContext>& context = nullptr) {
        const auto pooled = _pool.find(TypeOf<UState>());
        if (pooled == _pool.end()) {
            this->LogError("State not found in pool: {0}", TypeOf<UState>().FullName());
            return;
        }
        Machine<TState>::EnterState(pooled->second, context);
    }

private:
    std::unordered_map<Type, Ref<TState>> _pool;
};

}  // namespace Tessark
