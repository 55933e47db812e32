/*
 * Carries the outcome of a finished battle into the results screen. A TransitionContext, or its
 * campaign variant, holds the result, the rewards and where to go on to; Entering passes it to the
 * controller, and the views read it through a reference to the base type. Which constructor fills
 * it decides whether stars are shown.
 */
#pragma once

#include <optional>

#include "battle/model/battle_records.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_envelope.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

/// The victory or defeat screen of the modes that have none of their own.
class BattleResultsGameState final : public AGameState {
public:
    using EndReason = BattleUpdate::BattleEnded::Reason;

    // Victory, Reason and AllowVictoryNavigateAway have no default, so each constructor has to set
    // them.
    struct TransitionContext : GameStateTransitionContext {
        /// With the row of stars.
        TransitionContext(bool victory, EndReason reason, int32_t stars,
                          Message<Serverproto::InventoryDelta> rewards,
                          std::optional<DGameStateEnvelope> continueState, bool allowVictoryNavigateAway)
            : TransitionContext(victory, reason, std::move(rewards), std::move(continueState),
                                allowVictoryNavigateAway) {
            // Set in the body because a delegating constructor cannot also initialize members. The
            // flag follows the constructor chosen, not the count: a result of 0 stars still turns
            // the row on.
            ShowStars = true;
            Stars = stars;
        }
        // Leaves ShowStars false, and Stars at a 0 that then means no count was given.
        TransitionContext(bool victory, EndReason reason, Message<Serverproto::InventoryDelta> rewards,
                          std::optional<DGameStateEnvelope> continueState, bool allowVictoryNavigateAway)
            : Victory(victory),
              Reason(reason),
              Rewards(std::move(rewards)),
              ContinueState(std::move(continueState)),
              AllowVictoryNavigateAway(allowVictoryNavigateAway) {}

        bool Victory;
        EndReason Reason;
        bool ShowStars = false;
        int32_t Stars = 0;
        /// May be null.
        Message<Serverproto::InventoryDelta> Rewards;
        /// None for the home screen.
        std::optional<DGameStateEnvelope> ContinueState;
        /// Whether the mode permits any button but Continue.
        bool AllowVictoryNavigateAway;
    };

    /// Also offers to fight again, or on, with the same saved squad.
    struct CampaignTransitionContext final : TransitionContext {
        // Goes through the constructor with stars, so a campaign result has ShowStars set, even
        // after a defeat.
        CampaignTransitionContext(Message<Serverproto::BattleSquadSaveInfo> squadInfo,
                                  DCampaignAddress currentCampaignAddress,
                                  std::optional<DCampaignAddress> nextCampaignAddress, bool victory,
                                  EndReason reason, int32_t stars,
                                  Message<Serverproto::InventoryDelta> rewards,
                                  std::optional<DGameStateEnvelope> continueState,
                                  bool allowVictoryNavigateAway)
            : TransitionContext(victory, reason, stars, std::move(rewards), std::move(continueState),
                                allowVictoryNavigateAway),
              SquadInfo(std::move(squadInfo)),
              CurrentCampaignAddress(currentCampaignAddress),
              NextCampaignAddress(nextCampaignAddress) {}

        Message<Serverproto::BattleSquadSaveInfo> SquadInfo;
        DCampaignAddress CurrentCampaignAddress;
        // None when there is no further battle to offer; the current address is always present.
        std::optional<DCampaignAddress> NextCampaignAddress;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    bool CanBeNavigatedBackInto() const override { return false; }
};

}  // namespace Taviolo
