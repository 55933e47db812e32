#pragma once

#include <optional>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"
#include "social/club_war/model/club_war_reward_tiers.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubWarDomainController;
class ClubWarRewardTiersView;

/// What a club can win in a war: a row for each band of club power, with a chest for each final place. The
/// club's own band is marked and scrolled to; a chest shows what it may hold.
class ClubWarRewardTiersController final : public APopupController {
public:
    static constexpr int NUMBER_OF_RANKS = ClubWarRewardTierRules::NUMBER_OF_RANKS;

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

    const std::vector<RewardTierInfo>& RewardTiers() const { return _rewardTierInfoList; }

private:
    void RequestTiers(Action finished);
    void Loaded(Action completed);
    void PrepareRewardTierListItem(
        const google::protobuf::RepeatedPtrField<Serverproto::ClubWarTierRewards>& tiers);

    Inject<Serverproto::ClubService> _clubService{this};
    Inject<ClubWarDomainController> _clubWarDc{this};
    Inject<LocalizationManager> _lm{this};
    std::vector<RewardTierInfo> _rewardTierInfoList;
    Message<Serverproto::ClubWarTierRewardsResponse> _reply;
    /// Why the tiers could not be read, when they were asked for and failed.
    std::optional<int64_t> _failure;
};

}  // namespace Taviolo
