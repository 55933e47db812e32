/*
 * Declares the view of the rewards tab, which owns its row data and the registry for the showcase
 * model. SetData is the way in; the list then pulls single rows through BindTier.
 */
#pragma once

#include <string>
#include <vector>

#include "events/raid/details/raid_reward_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;

/// What each tier of a raid gives, the highest first, beside the raid's showcase item.
class RaidDetailsRewardsView final : public AStandardView {
public:
    using RewardInfo = RaidRewardInfo;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<SceneObject>, ShowcaseItemContainer);
        SERIALIZED(Ref<Label>, ShowcaseItemTitle);
        SERIALIZED(Ref<Label>, ShowcaseItemSubtitle);
        SERIALIZED(Ref<Label>, ShowcaseItemBottomLine);
        SERIALIZED(Ref<SceneObject>, ShowcaseRoot);
        SERIALIZED(Ref<SceneObject>, ShowcaseBackground);
        SERIALIZED(Ref<SceneObject>, RewardPedestal);
        SERIALIZED(Ref<Label>, RewardTitle);
    };

    /// `showcaseItem` is null for a raid without one.
    void SetData(std::vector<RewardInfo> rewardBrackets, const Serverproto::RaidShowcaseItem* showcaseItem,
                 Serverproto::RaidType type, const std::string& chestRewardTitleKey);

protected:
    // Sets up the list with its row callbacks, which has to happen before SetData gives it a
    // count.
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    // `index` counts rows from the top, not tiers: with three tiers, row 0 holds tier 2.
    void BindTier(const Ref<RaidRewardListItem>& row, int index);

    // Backs the list for as long as it can bind rows, so a change here needs a new data count.
    std::vector<RewardInfo> _rewardsByTier;
    Inject<SingleAssetRegistry> _showcaseItemRegistry{this};
    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo
