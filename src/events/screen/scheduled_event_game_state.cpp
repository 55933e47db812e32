/*
 * Registers the schedule's game state, which creates its controller from the transition context
 * each time it is entered.
 */
#include "events/screen/scheduled_event_game_state.h"

#include "events/screen/scheduled_event_controller.h"

namespace Taviolo {

REGISTER_TYPE(ScheduledEventGameState);

void ScheduledEventGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ScheduledEventController>(context);
}

}  // namespace Taviolo
