#pragma once

#include <cstdint>

#include "battle/model/battle_records.h"
#include "framework/states/game_state.h"

namespace Taviolo {

/// The results of an attack on the hill: the new place, how far it moved and why the battle ended; after a
/// win, the player's climb up a slice of the ladder. It never enters the way back.
class KothBattleResultsGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        TransitionContext(bool victory, BattleUpdate::BattleEnded::Reason reason, uint64_t newKothRank,
                          uint64_t rankDelta)
            : Victory(victory), Reason(reason), NewKothRank(newKothRank), RankDelta(rankDelta) {}

        bool Victory;
        BattleUpdate::BattleEnded::Reason Reason;
        uint64_t NewKothRank;
        /// Places gained: the place before the battle was `NewKothRank` + `RankDelta`.
        uint64_t RankDelta;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    bool CanBeNavigatedBackInto() const override { return false; }
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo
