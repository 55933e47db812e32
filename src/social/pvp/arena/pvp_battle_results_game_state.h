#pragma once

#include <cstdint>
#include <optional>

#include "battle/model/battle_records.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_envelope.h"

namespace Taviolo {

/// The results of a ranked arena battle: the backdrop, a league change when there was one, and the victory
/// or defeat view with the new score. It never enters the way back.
class PvpBattleResultsGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        TransitionContext(bool victory, BattleUpdate::BattleEnded::Reason reason,
                          Message<Serverproto::InventoryDelta> rewards, uint64_t oldPvpScore,
                          uint64_t newPvpScore, uint64_t stars,
                          std::optional<DGameStateEnvelope> continueState,
                          Message<Serverproto::PvpTakeoverResultResponse> pvpTakeoverResult)
            : Victory(victory),
              Reason(reason),
              Rewards(std::move(rewards)),
              OldPvpScore(oldPvpScore),
              NewPvpScore(newPvpScore),
              Stars(stars),
              ContinueState(std::move(continueState)),
              PvpTakeoverResult(std::move(pvpTakeoverResult)) {}

        bool Victory;
        BattleUpdate::BattleEnded::Reason Reason;
        /// May be null, as may the takeover result.
        Message<Serverproto::InventoryDelta> Rewards;
        uint64_t OldPvpScore;
        uint64_t NewPvpScore;
        uint64_t Stars;
        /// None for the home screen.
        std::optional<DGameStateEnvelope> ContinueState;
        Message<Serverproto::PvpTakeoverResultResponse> PvpTakeoverResult;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    bool CanBeNavigatedBackInto() const override { return false; }
};

}  // namespace Taviolo
