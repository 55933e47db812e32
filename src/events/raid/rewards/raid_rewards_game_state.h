#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/states/game_state.h"
#include "framework/states/game_state_envelope.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The reward chests that raids and club expeditions hold for the player, opened one at a time. Each claimed
/// chest opens on the reward reveal, which comes back here for the next one.
class RaidRewardsGameState final : public AGameState {
public:
    using RewardList = std::vector<Message<Serverproto::PendingRaidReward>>;
    using RaidIdList = std::vector<uint64_t>;

    struct TransitionContext : GameStateTransitionContext {
        /// The chests still to open, the first one shown. Shared with the contexts that history keeps, so
        /// that a claimed chest is gone from all of them.
        std::shared_ptr<RewardList> PendingRewards = std::make_shared<RewardList>();
        /// Where to go once the list is empty; back when there is none.
        std::optional<DGameStateEnvelope> NextState;
        /// The raids whose completion film counts as seen. Kept in memory only, shared likewise.
        std::shared_ptr<RaidIdList> PreviouslyViewedCinematics = std::make_shared<RaidIdList>();
        /// For the counter: the chests at the start, and the number of the one shown.
        int32_t TotalRewards = 0;
        int32_t ConsumedRewards = 0;
        Serverproto::RaidType RaidType = Serverproto::STANDARD;
        /// The analytics reference of expedition claims; none for a new one each time.
        std::optional<int64_t> AnalyticsID;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
