#pragma once

#include <cstdint>
#include <optional>

#include "battle/model/battle_records.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_envelope.h"

namespace Taviolo {

/// The results of a friendly challenge: both players with their shields, the rewards and stars, why the
/// battle ended, and a challenge again. It never enters the way back.
class SocialPvpBattleResultsGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        TransitionContext(bool victory, BattleUpdate::BattleEnded::Reason reason,
                          Message<Serverproto::InventoryDelta> rewards, uint64_t stars,
                          std::optional<DGameStateEnvelope> continueState,
                          Message<Serverproto::PvpTakeoverResultResponse> pvpTakeoverResult,
                          Message<Serverproto::PlayerProfileSimple> opponentPlayer)
            : Victory(victory),
              Reason(reason),
              Rewards(std::move(rewards)),
              Stars(stars),
              ContinueState(std::move(continueState)),
              PvpTakeoverResult(std::move(pvpTakeoverResult)),
              OpponentPlayer(std::move(opponentPlayer)) {}

        bool Victory;
        BattleUpdate::BattleEnded::Reason Reason;
        /// May be null, as may the takeover result.
        Message<Serverproto::InventoryDelta> Rewards;
        uint64_t Stars;
        /// None for the home screen.
        std::optional<DGameStateEnvelope> ContinueState;
        Message<Serverproto::PvpTakeoverResultResponse> PvpTakeoverResult;
        /// Never null.
        Message<Serverproto::PlayerProfileSimple> OpponentPlayer;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    bool CanBeNavigatedBackInto() const override { return false; }
};

}  // namespace Taviolo
