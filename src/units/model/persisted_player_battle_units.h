#pragma once

#include <cstdint>
#include <unordered_map>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// How the player's units stand between the battles of a run. A unit without a state is alive and unhurt.
class PersistedPlayerBattleUnits final : public Object {
public:
    /// Replaces the unit's earlier state.
    void Add(const Message<Serverproto::UnitBattleState>& state) {
        _unitStates[state->definition_id()] = state;
    }
    void Clear() { _unitStates.clear(); }
    bool HasAnyState() const { return !_unitStates.empty(); }
    bool IsAlive(uint64_t unitId) const;

    /// A fraction: 1 is full.
    float GetHealthPercent(uint64_t unitId) const;

private:
    Message<Serverproto::UnitBattleState> GetState(uint64_t unitId) const;

    std::unordered_map<uint64_t, Message<Serverproto::UnitBattleState>> _unitStates;
};

}  // namespace Taviolo
