/*
 * Switches between two sceneries; each call sets both objects, so either may follow the other
 * without leaving both on.
 */
#include "social/pvp/widgets/pvp_battle_results_backdrop_view.h"

namespace Taviolo {

REGISTER_VIEW(PvpBattleResultsBackdropView);

void PvpBattleResultsBackdropView::ShowVictory() {
    Fields().Victory->SetActive(true);
    Fields().Defeat->SetActive(false);
}

void PvpBattleResultsBackdropView::ShowDefeat() {
    Fields().Victory->SetActive(false);
    Fields().Defeat->SetActive(true);
}

}  // namespace Taviolo
