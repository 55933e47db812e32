#pragma once

#include <cstdint>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "social/club_war/model/club_war_reward_tiers.h"

namespace Taviolo {

class ClubWarRewardTiersListItem;

/// The bands of club power, highest first, with the club's own marked.
class ClubWarRewardTiersView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) { SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect); };

    /// Shows the tiers, given lowest first, from the highest down.
    void SetData(std::vector<RewardTierInfo> tiers, uint64_t totalClubPower);
    int GetCurrentRewardTier() const;
    int CurrentTier() const { return _currentTier; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeTier(const Ref<ClubWarRewardTiersListItem>& item);
    void BindTier(const Ref<ClubWarRewardTiersListItem>& item, int index);

    std::vector<RewardTierInfo> _rewardPreview;
    int _currentTier = 0;
    uint64_t _totalClubPower = 0;
};

}  // namespace Taviolo
