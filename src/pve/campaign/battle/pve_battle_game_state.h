#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A campaign battle.
class PveBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::PveBattleStartResponse> StartBattleResponse;
        Message<Serverproto::CampaignIdentifier> CampaignIdentifier;
        /// The saved squad that fights.
        Message<Serverproto::BattleSquadSaveInfo> SquadInfo;
    };
};

}  // namespace Taviolo
