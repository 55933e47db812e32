/*
 * Sends the payout request as a job that ends from either reply handler: success first publishes
 * the next payout time, failure first logs and raises a fatal action.
 */
#include "social/pvp/services/koth_send_payout.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"

namespace Taviolo {

void KothSendPayout::Execute(Action executed) {
    const auto paid = [this, executed](const Message<Serverproto::KothSendPayoutResponse>& reply) {
        _dispatch->Dispatch(DPlayerKothPayoutTimeUpdatedAction{reply->koth_payout_timestamp()});
        executed();
    };
    // Calls `executed` just as success does; without it, whoever runs this job would wait for its
    // end after a refused request.
    const auto failed = [this, executed](int64_t code) {
        Log::Error(LogCategory::Service, "koth send payout request, code: {0}", code);
        _dispatch->Dispatch(DFatalAction{.ReasonDetail = "koth_send_payout", .ErrorCode = code});
        executed();
    };
    // The day's payout is owed whichever screen follows, so the answer is always heard.
    _playerService->KothSendPayout(NewMessage<Serverproto::KothSendPayoutRequest>(),
                                   {.success = {this, paid}, .failure = {this, failed}});
}

}  // namespace Taviolo
