/*
 * Registers the daily events state and creates its controller from the transition context on
 * entering.
 */
#include "events/screen/daily_event_game_state.h"

#include "events/screen/daily_event_controller.h"

namespace Taviolo {

REGISTER_TYPE(DailyEventGameState);

void DailyEventGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<DailyEventController>(context);
}

}  // namespace Taviolo
