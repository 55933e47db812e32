/*
 * Adds a mutator icon per unit card to the remote squad panel and passes setup, shutdown and arena
 * data on to each icon. SetLtaData reads the unit id off the card itself, so the cards must
 * already hold their units.
 */
#include "events/arena/widgets/lta_battle_player_squad_widget.h"

namespace Taviolo {

REGISTER_TYPE(LtaBattlePlayerSquadWidget);

void LtaBattlePlayerSquadWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    RemoteBattlePlayerSquadWidget::Initialize(dependencies);
    for (const PlayerSquadUnitMutatorWidget& widget : _mutatorWidgets) {
        widget.Icon->Initialize(dependencies);
    }
}

void LtaBattlePlayerSquadWidget::Shutdown() {
    RemoteBattlePlayerSquadWidget::Shutdown();
    for (const PlayerSquadUnitMutatorWidget& widget : _mutatorWidgets) {
        if (widget.Icon) {
            widget.Icon->Shutdown();
        }
    }
}

void LtaBattlePlayerSquadWidget::SetLtaData(const Serverproto::LimitedTimeArena& arena) {
    for (const PlayerSquadUnitMutatorWidget& widget : _mutatorWidgets) {
        widget.Icon->SetData(arena, widget.UnitItem->UnitDefinitionId());
    }
}

}  // namespace Taviolo
