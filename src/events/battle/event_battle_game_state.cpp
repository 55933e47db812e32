/*
 * Prepares the container for an event battle: it binds the local battle from the server's start
 * response, binds the end handler to the same context, and tags the log with the event.
 */
#include "events/battle/event_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "events/battle/event_battle_end_handler.h"
#include "framework/logging/log_metadata_actions.h"

namespace Taviolo {

REGISTER_TYPE(EventBattleGameState);

void EventBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                   Action finished) {
    const auto eventContext = Cast<TransitionContext>(context);
    const Serverproto::EventBattleStartResponse& reply = *eventContext->StartBattleResponse;
    BattleLib::LocalBattle::Bind(container, reply.player_id(), reply.bootstrap_bytes());
    container.Bind<IBattleEndHandler, EventBattleEndHandler>(eventContext);
    if (const Message<Serverproto::EventIdentifier>& id = eventContext->EventId) {
        // Content id 42 with tier index 3 is logged as 42:3.
        _dispatch->Dispatch(DSetLogMetadataAction{
            "event_id", Format("{0}:{1}", id->event_content_id(), id->tier_index()), false});
    }
    // May be empty. Called last, after the bindings are in place.
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
