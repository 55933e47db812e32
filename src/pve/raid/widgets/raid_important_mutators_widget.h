#pragma once

#include <span>

#include "battle/model/battle_records.h"
#include "engine/ui/button.h"
#include "pve/raid/widgets/raid_important_mutator_widget.h"

namespace Taviolo {

/// The row of a battle's important modifiers. A tap opens the popup that explains them.
class RaidImportantMutatorsWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    /// For the raid that is bound as `CurrentRaid`. Without modifiers the row is hidden.
    void ShowForRaid();
    void ShowForExpedition(std::span<const uint64_t> activeAuraIds,
                           std::span<const uint64_t> inactiveAuraIds);
    /// Lights, for good, the modifiers that the boss carries.
    void SetUnit(std::span<const Message<BattleUpdate::Effect>> bossEffects);

private:
    const Gamedata::RaidImportantEffects* FindRaidEffects() const;
    void AddAuras(std::span<const uint64_t> auraIds, bool active);
    void OpenPopup();

    SERIALIZED(std::vector<Ref<RaidImportantMutatorWidget>>, _widgets);
    SERIALIZED(Ref<Button>, _button);
    Ref<WidgetDependencyContainer> _dependencies;
    std::vector<ImportantMutatorData> _entries;
};

/// How a raid's battle state offers its raid in the battle's container.
struct CurrentRaid final : Object {
    explicit CurrentRaid(Message<Serverproto::RaidDefinition> definition)
        : Definition(std::move(definition)) {}

    Message<Serverproto::RaidDefinition> Definition;
};

}  // namespace Taviolo
