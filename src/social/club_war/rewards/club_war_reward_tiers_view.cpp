/*
 * Turns the tiers it is given upside down, finds the club's own among them and scrolls the list to
 * it. The list then asks for rows by index, and each row reads its tier from the stored copy. Row
 * index and current tier therefore both count in the reversed order.
 */
#include "social/club_war/rewards/club_war_reward_tiers_view.h"

#include <algorithm>

#include "social/club_war/rewards/club_war_reward_tiers_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarRewardTiersView);

void ClubWarRewardTiersView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().RewardsScrollRect->Initialize<ClubWarRewardTiersListItem>(
        {this, &ClubWarRewardTiersView::BindTier}, {this, &ClubWarRewardTiersView::InitializeTier});
}

void ClubWarRewardTiersView::ViewShuttingDown() {
    // Shutdown can come before the asset has loaded, when there is no list to shut down.
    if (HasFields()) {
        Fields().RewardsScrollRect->Shutdown();
    }
    _rewardPreview.clear();
    APopupView::ViewShuttingDown();
}

void ClubWarRewardTiersView::SetData(std::vector<RewardTierInfo> tiers, uint64_t totalClubPower) {
    _rewardPreview = std::move(tiers);
    // Must come before the current tier is looked up. Of four tiers, the lowest moves from index 0
    // to 3, and a lookup in the old order would mark the wrong row.
    std::ranges::reverse(_rewardPreview);
    _totalClubPower = totalClubPower;
    _currentTier = GetCurrentRewardTier();
    const auto& list = Fields().RewardsScrollRect;
    // The count goes first, so that the index to scroll to lies within the list.
    list->SetDataCount(static_cast<int>(_rewardPreview.size()));
    list->GoToIndex(_currentTier);
}

int ClubWarRewardTiersView::GetCurrentRewardTier() const {
    return ClubWarRewardTierRules::GetCurrentRewardTier(_rewardPreview, _totalClubPower);
}

void ClubWarRewardTiersView::InitializeTier(const Ref<ClubWarRewardTiersListItem>& item) {
    item->Initialize(WidgetDependencies());
}

void ClubWarRewardTiersView::BindTier(const Ref<ClubWarRewardTiersListItem>& item, int index) {
    // An index outside the stored tiers leaves the row as it was.
    if (index < 0 || static_cast<size_t>(index) >= _rewardPreview.size()) {
        return;
    }
    const RewardTierInfo& tier = _rewardPreview[static_cast<size_t>(index)];
    item->SetData(tier, index == _currentTier, tier.TierNameLocKey, _totalClubPower);
}

}  // namespace Taviolo
