#pragma once

#include <cstdint>

#include "battle/flow/club_coop_battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One battle of an expedition's battle room, or its boss.
class ClubExpeditionBattleGameState final : public AClubCoopBattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::ClubExpeditionBattleStartResponse> StartBattleResponse;
        Message<Serverproto::ExpeditionDefinition> Definition;
        /// As it was fetched before the squad screen.
        Message<Serverproto::ExpeditionStatus> Status;
        uint32_t BattleIndex = 0;
        uint32_t FloorDepth = 0;
        Message<Serverproto::ExpRoomStub> RoomData;
        // One of the two is null.
        Message<Serverproto::ExpBattleRoom> BattleRoomData;
        Message<Serverproto::ExpBossRoom> BossRoomData;
    };

    bool CanBeNavigatedBackInto() const override { return false; }

protected:
    void Install(Container& container, const Ref<ITransitionContext>& context, Action finished) override;

    std::string AutoBattleStartsOnPrefKey() const override;
    std::string AutoBattleSpeedPlayerPrefKey() const override;
};

}  // namespace Taviolo
