#pragma once

#include <string>

#include "battle/model/battle_records.h"
#include "framework/states/game_state.h"

namespace Taviolo {

/// What a club war attack came to: won or lost, why it ended, how both clubs' scores moved, or why the server
/// would not count it. It never enters the way back.
class ClubWarBattleResultsGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        /// The result as the server counted it.
        TransitionContext(bool victory, BattleUpdate::BattleEnded::Reason reason,
                          Message<Serverproto::ClubWarClubScoreDelta> attackerScoreDelta,
                          Message<Serverproto::ClubWarClubScoreDelta> defenderScoreDelta)
            : Victory(victory),
              Reason(reason),
              ContinueToWar(true),
              AttackerScoreDelta(std::move(attackerScoreDelta)),
              DefenderScoreDelta(std::move(defenderScoreDelta)) {}
        /// A result that the server refused, with the reason to show.
        TransitionContext(bool victory, BattleUpdate::BattleEnded::Reason reason, std::string alertText,
                          bool navigateBackToWar)
            : Victory(victory),
              Reason(reason),
              AlertText(std::move(alertText)),
              ContinueToWar(navigateBackToWar) {}

        bool Victory;
        BattleUpdate::BattleEnded::Reason Reason;
        /// Empty for none.
        std::string AlertText;
        /// Else the continue button leads home.
        bool ContinueToWar;
        /// Either may be null.
        Message<Serverproto::ClubWarClubScoreDelta> AttackerScoreDelta;
        Message<Serverproto::ClubWarClubScoreDelta> DefenderScoreDelta;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    bool CanBeNavigatedBackInto() const override { return false; }
};

}  // namespace Taviolo
