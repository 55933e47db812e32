/*
 * Fills a campaign battle's container from the server's start response: first the local battle,
 * from the bootstrap bytes, then the end handler, which gets the same transition context.
 */
#include "pve/campaign/battle/pve_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "framework/logging/log_metadata_actions.h"
#include "pve/campaign/battle/pve_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(PveBattleGameState);

void PveBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                 Action finished) {
    const auto pveContext = Cast<TransitionContext>(context);
    const Serverproto::PveBattleStartResponse& reply = *pveContext->StartBattleResponse;
    BattleLib::LocalBattle::Bind(container, reply.player_id(), reply.bootstrap_bytes());
    container.Bind<IBattleEndHandler, PveBattleEndHandler>(pveContext);
    // The address is joined with colons, so campaign 3, map 0, node 2, battle 1 is logged as
    // "3:0:2:1". Without an identifier no metadata is set.
    if (const Message<Serverproto::CampaignIdentifier>& id = pveContext->CampaignIdentifier) {
        _dispatch->Dispatch(
            DSetLogMetadataAction{"campaign_id",
                                  Format("{0}:{1}:{2}:{3}", id->campaign_id(), id->map_index(),
                                         id->node_index(), id->battle_index()),
                                  false});
    }
    // The callback may be empty; otherwise it runs last, once the bindings exist.
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
