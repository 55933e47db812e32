/*
 * Forwards each tick to the audio system first, so the state machine runs against audio already
 * updated for that tick.
 */
#include "tools/preview/vossel_update_manager.h"

#include "framework/audio/audio_system.h"
#include "tools/preview/vossel_state_machine.h"

namespace Tessark::Vossel {

void VosselUpdateManager::Tick() {
    _audioSystem->TickUpdate();
    _stateMachine->TickUpdate();
}

}  // namespace Tessark::Vossel
