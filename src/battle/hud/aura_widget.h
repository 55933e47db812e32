#pragma once

#include "battle/hud/pressable_icon_widget.h"
#include "battle/model/battle_records.h"
#include "gamedata/tables.h"

namespace Taviolo {

/// The icon of an aura that a player carries.
class AuraWidget final : public APressableIconWidget {
public:
    /// `unit`, which may be null, and `abilityId` say where the aura comes from.
    void Initialize(const Gamedata::Aura* aura, const Ref<WidgetDependencyContainer>& dependencies,
                    Message<BattleBootstrap::Unit> unit, int32_t abilityId);
    const Gamedata::Aura* Aura() const { return _aura; }

    void OnPointerDown(PointerEvent& event) override;

private:
    const Gamedata::Aura* _aura = nullptr;
    Message<BattleBootstrap::Unit> _unit;
    int32_t _abilityId = 0;
};

}  // namespace Taviolo
