#pragma once

#include <vector>

#include "battle/widgets/remote_battle_player_squad_widget.h"
#include "events/arena/widgets/lta_battle_mutator_icon.h"

namespace Taviolo {

/// One player's panel on the arena's versus screen: the versus panel, with the sign of the arena's mutator
/// on each unit card that one applies to.
class LtaBattlePlayerSquadWidget final : public RemoteBattlePlayerSquadWidget {
public:
    /// A unit card and the mutator sign that sits on it.
    struct PlayerSquadUnitMutatorWidget {
        SERIALIZED(Ref<LtaBattleMutatorIcon>, Icon);
        SERIALIZED(Ref<UnitListItem>, UnitItem);
    };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies) override;
    void Shutdown() override;

    /// After the player data: each card's sign shows the first of the arena's mutators that names its unit.
    void SetLtaData(const Serverproto::LimitedTimeArena& arena);

private:
    SERIALIZED_OPTIONAL(std::vector<PlayerSquadUnitMutatorWidget>, _mutatorWidgets);
};

}  // namespace Taviolo
