#pragma once

#include <cstdint>
#include <vector>

#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/widgets/passport_season_passes_view.h"

namespace Tessark {
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

/// The new season level, the rewards that it brought, and the rewards that each pass the player lacks would
/// have brought so far.
class PassportSeasonLevelUpView final : public APassportSeasonPassesView {
public:
    VIEW_FIELDS(APassportSeasonPassesView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<SceneObject>, FreeRewardsReceivedIcon);
        SERIALIZED(Ref<SceneObject>, GoldRewardsReceivedIcon);
        SERIALIZED(Ref<SceneObject>, PlatinumRewardsReceivedIcon);
        SERIALIZED(float, MissingOutRewardsScrollDelayS, 2.0f);
        SERIALIZED(float, MissingOutRewardsScrollDurationS, 0.5f);
    };

    void SetData(PassportSeasonUtility::Season season, int currentPassportLevel, bool isBackfillRewards,
                 bool isGold, bool isPlatinum, uint32_t platinumLevelRequirement);
    /// An empty missed list stands for none: its block and its button are hidden.
    void SetRewards(const Serverproto::PassportSeasonLevelUp& levelUpData,
                    const ItemCounts& missingGoldRewards, const ItemCounts& missingPlatinumRewards);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    /// The rewards that the level brought open their details too.
    bool ShowsDetailsFrom(const Ref<Object>& owner) const override;
    void Choose(Choice choice) override;

private:
    void SetMissingRewards(const Ref<WrappedScrollRect>& list, const ItemCounts& rewards);
    void ScrollToTopOfMissingRewards(const Ref<WrappedScrollRect>& list);
    void BindReward(const Ref<InventoryItemListItem>& row, int index);

    Inject<Procrastinator> _procrastinator{this};
    std::vector<Message<Serverproto::InventoryItem>> _rewardItems;
};

}  // namespace Taviolo
