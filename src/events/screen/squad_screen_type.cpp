// The squad screen is entered by name: its state is declared by its own feature, which builds it.

#include "events/screen/event_controller.h"

namespace Taviolo {

class SquadSelectGameState;

Type AEventController::SquadScreenType() {
    return TypeOf<SquadSelectGameState>();
}

}  // namespace Taviolo
