#pragma once

#include "engine/scene/component.h"
#include "framework/util/archetype_copies.h"

namespace Engine {
class ParticleSystem;
}

namespace Taviolo {

class BattleUnit;

/// An effect that draws the eye to a unit, and follows it.
class BattleUnitPingComponent final : public Component, public IComponentArchetypePooledItem {
public:
    void Initialize() override {}
    void Reinitialize() override { Stop(); }
    void Shutdown() override { Stop(); }

    void Play(const Ref<BattleUnit>& unit);
    void Stop();
    void TickUpdate();
    bool IsPlaying() const;
    /// 0 without a unit.
    uint8_t UnitId() const;

private:
    SERIALIZED(Ref<ParticleSystem>, _pingVfx);
    Ref<BattleUnit> _unit;
};

}  // namespace Taviolo
