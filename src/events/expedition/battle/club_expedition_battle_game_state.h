#pragma once

#include <cstdint>

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One battle of an expedition's battle room, or its boss, fought in the client's own battle library
/// against the state that the server keeps for the club. Auto battle always starts off, and only its speed is
/// remembered.
class ClubExpeditionBattleGameState final : public ABattleGameState {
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

    bool ShowRounds() const override { return true; }
    bool AutoBattleEnabled() const override { return true; }
    bool BattleSpeedToggleEnabled() const override { return true; }
    std::string AutoBattleStartsOnPrefKey() const override;
    std::string AutoBattleSpeedPlayerPrefKey() const override;
    bool AllowQuit() const override { return true; }
    bool AllowPause() const override { return true; }
    bool IgnoreAutoBattlePref() const override { return true; }
    bool ShowClubChatPreview() const override { return true; }
};

}  // namespace Taviolo
