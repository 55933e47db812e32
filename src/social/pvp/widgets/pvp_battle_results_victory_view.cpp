/*
 * Adds a repeating sound to the shared results view, timed by a countdown that starts when the
 * view is shown.
 */
#include "social/pvp/widgets/pvp_battle_results_victory_view.h"

#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_VIEW(PvpBattleResultsVictoryView);
REGISTER_VIEW(PvpBattleResultsDefeatView);

void PvpBattleResultsVictoryView::ViewShown() {
    APvpBattleResultsView::ViewShown();
    _fireworkTimer = Fields().FireworkAudioPlayTimeS;
}

void PvpBattleResultsVictoryView::TickUpdate() {
    APvpBattleResultsView::TickUpdate();
    _fireworkTimer -= Chronos::DeltaTimeS();
    if (_fireworkTimer <= 0.0f) {
        DispatchAudioPlay(Fields().FireworkAudio);
        // Starts again from the full length, so one long frame plays the sound once, with no
        // backlog.
        _fireworkTimer = Fields().FireworkAudioPlayTimeS;
    }
}

}  // namespace Taviolo
