#include "pve/campaign/battle/pve_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "framework/logging/log_metadata_actions.h"
#include "pve/campaign/battle/pve_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(PveBattleGameState);

namespace {
constexpr uint32_t PLAYER_ID_MASK = 0xff;
}

void PveBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                 Action finished) {
    const auto pveContext = Cast<TransitionContext>(context);
    const Serverproto::PveBattleStartResponse& reply = *pveContext->StartBattleResponse;
    container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(
        static_cast<uint8_t>(reply.player_id() & PLAYER_ID_MASK), reply.bootstrap_bytes(), true);
    container.Bind<IBattleEndHandler, PveBattleEndHandler>(pveContext);
    if (const Message<Serverproto::CampaignIdentifier>& id = pveContext->CampaignIdentifier) {
        _dispatch->Dispatch(
            DSetLogMetadataAction{"campaign_id",
                                  Format("{0}:{1}:{2}:{3}", id->campaign_id(), id->map_index(),
                                         id->node_index(), id->battle_index()),
                                  false});
    }
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
