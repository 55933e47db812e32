/*
 * Announces a player change without a player, then requests the record, turning a failed request
 * into a log entry and a fatal action.
 */
#include "app/services/fetch_player_job.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"

namespace Taviolo {

void FetchPlayerJob::Execute(Action executed) {
    _dispatch->Dispatch(DPlayerChangeAction{});
    // The caller's callback goes in as done, so Failed must not call it as well.
    _playerService->Player(NewMessage<Serverproto::PlayerRequest>(),
                           {.failure = {this, &FetchPlayerJob::Failed}, .done = executed});
}

void FetchPlayerJob::Failed(int64_t code) {
    Log::Error(LogCategory::Service, "request player failed, code: {0}", code);
    _dispatch->Dispatch(DFatalAction{.ReasonDetail = "fetch_player", .ErrorCode = code});
}

}  // namespace Taviolo
