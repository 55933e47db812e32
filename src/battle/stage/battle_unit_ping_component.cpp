/*
 * Plays a particle effect on a unit; Play takes the unit, TickUpdate keeps the effect at its
 * position, and Stop clears both.
 */
#include "battle/stage/battle_unit_ping_component.h"

#include "battle/stage/battle_unit.h"
#include "engine/animation/particles/particle_system.h"

namespace Taviolo {

REGISTER_TYPE(BattleUnitPingComponent);

void BattleUnitPingComponent::Play(const Ref<BattleUnit>& unit) {
    Stop();
    _unit = unit;
    // The effect is moved before it starts, so that it does not begin at the last unit's place.
    TickUpdate();
    _pingVfx->Play();
}

void BattleUnitPingComponent::Stop() {
    _unit = nullptr;
    _pingVfx->Stop(ParticleSystem::StopMode::Clear);
}

void BattleUnitPingComponent::TickUpdate() {
    if (_unit) {
        _pingVfx->GetTransform()->SetPosition(_unit->Position());
    }
}

bool BattleUnitPingComponent::IsPlaying() const {
    return _pingVfx->IsPlaying();
}

uint8_t BattleUnitPingComponent::UnitId() const {
    return _unit ? _unit->Id() : 0;
}

}  // namespace Taviolo
