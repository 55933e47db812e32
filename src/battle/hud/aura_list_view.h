#pragma once

#include <vector>

#include "battle/model/battle_records.h"
#include "engine/scene/component.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Taviolo {

class AuraWidget;
class BattleChoiceIconWidget;

/// The row of one side's auras. The opponent's also shows a deal that the player has accepted.
class AuraListView final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    void AddAura(const Gamedata::Aura* aura, const Message<BattleBootstrap::Unit>& unit, int32_t abilityId);
    void RemoveAura(const Gamedata::Aura* aura);

    void AddBattleChoice(const BattleUpdate::BattleChoiceAccepted& choice);
    void RemoveBattleChoice(uint64_t choiceId);
    void UpdateBattleChoiceStatus(const BattleUpdate::BattleChoiceStatusUpdated& status);

private:
    bool IsShowingChoice(uint64_t choiceId) const;

    /// Shows an aura itself, and is copied for further ones.
    SERIALIZED(Ref<AuraWidget>, _widget);
    SERIALIZED_OPTIONAL(Ref<BattleChoiceIconWidget>, _choiceIconWidget);
    Ref<WidgetDependencyContainer> _dependencies;
    std::vector<Ref<AuraWidget>> _auraWidgets;
};

}  // namespace Taviolo
