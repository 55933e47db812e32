#pragma once

#include "battle/flow/club_coop_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a raid, against the raid's boss as the club has left it.
class RaidBattleGameState final : public AClubCoopBattleGameState {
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

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    std::string AutoBattleStartsOnPrefKey() const override;
    std::string AutoBattleSpeedPlayerPrefKey() const override;
};

}  // namespace Taviolo
