/*
 * Fills both player panels for an arena battle, then hands the arena to them for their mutator
 * icons. Initialize has to run first, because the icons are matched against the units it puts on
 * the cards.
 */
#include "events/arena/widgets/lta_battle_state_transition_view.h"

#include "events/arena/widgets/lta_battle_player_squad_widget.h"

namespace Taviolo {

REGISTER_VIEW(LtaBattleStateTransitionView);

// The match type is left unnamed and unused: the versus icon goes on and the co-op icon off for
// each value.
void LtaBattleStateTransitionView::Initialize(Serverproto::MatchType, const std::optional<VersusSquad>& local,
                                              const std::optional<VersusSquad>& remote) {
    Fields().VersusIcon->SetActive(true);
    Fields().CoopIcon->SetActive(false);
    Fields().LocalPlayerContainer->SetPlayerData(local,
                                                 RemoteBattlePlayerSquadWidget::ExtraCardDisplay::CardBacks);
    Fields().RemotePlayerContainer->SetPlayerData(remote,
                                                  RemoteBattlePlayerSquadWidget::ExtraCardDisplay::CardBacks);
    for (const auto& panel : Panels()) {
        panel->ShowPvpStats(false);
        panel->ShowKothStats(false);
    }
}

void LtaBattleStateTransitionView::SetLtaData(const Serverproto::LimitedTimeArena& arena) {
    for (const auto& panel : Panels()) {
        // A panel of another kind is skipped.
        if (const auto ltaPanel = Cast<LtaBattlePlayerSquadWidget>(panel)) {
            ltaPanel->SetLtaData(arena);
        }
    }
}

}  // namespace Taviolo
