#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/states/game_state.h"
#include "framework/states/game_state_envelope.h"

namespace Taviolo {

class RaidBattleProgressReport;

/// What a battle against a club's boss did to it: the damage of each own unit and spell, the boss's health
/// before and after, and what was earned. It follows raid battles and expedition boss battles, and is never
/// gone back to.
class RaidBattleProgressGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        Ref<RaidBattleProgressReport> ProgressReport;
        /// The stages of the health bar.
        int32_t RaidTierStageCount = 1;
        /// The bar's fill before and after the battle, from 0 to 1.
        float PreviousRaidProgress = 0.0f;
        float CurrentRaidProgress = 0.0f;
        /// Where Continue leads; home when there is none.
        std::optional<DGameStateEnvelope> NextState;
        /// The first one chooses the portrait.
        std::vector<uint64_t> BossUnits;
        bool DrawProgressBarDivider = true;
        /// The earned item's icon and the text key of its name.
        std::string XPIcon;
        std::string XPLocString;
        int64_t XPCount = 0;
    };

    bool CanBeNavigatedBackInto() const override { return false; }
    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
