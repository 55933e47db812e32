#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a raid, fought by one player against the state that the server keeps for the club. It runs
/// in the client's own battle library; auto battle always starts off, and only its speed is remembered.
class RaidBattleGameState final : public ABattleGameState {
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
