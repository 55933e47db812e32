#pragma once

#include <vector>

#include "engine/core/vector.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Plays the visuals of abilities. Each lasts until its time on the battle clock.
class BattleEffectsController final : public Object {
public:
    void Initialize();
    void LoadAssets(const std::vector<uint64_t>& visualIds, Action finished);
    void TickUpdate();
    void Shutdown();

    void ApplyUnitVisual(uint64_t visualId, uint8_t casterId, uint8_t targetId, float expireTime,
                         uint16_t sourceId);
    void ApplyWorldVisual(uint64_t visualId, uint8_t casterId, Vector3 target, float expireTime,
                          uint16_t sourceId);
    void ApplyPositionVisual(uint64_t visualId, Vector3 origin, Vector3 target, float expireTime,
                             uint16_t sourceId);
    void InterruptVisual(uint16_t sourceId);
};

}  // namespace Taviolo
