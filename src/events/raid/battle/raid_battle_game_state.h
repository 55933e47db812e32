#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a raid.
class RaidBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::RaidBattleStartResponse> StartBattleResponse;
        Message<Serverproto::RaidDefinition> RaidDefinition;
        /// As it was before the battle.
        Message<Serverproto::RaidStatus> RaidStatus;
        std::string AttemptId;
        std::vector<int32_t> PersistentUnitsPerEncounter;
        int32_t BattleIndex = 0;
        std::vector<uint64_t> BossUnits;
    };
};

}  // namespace Taviolo
