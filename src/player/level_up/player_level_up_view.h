#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/timeline/timeline_director.h"
#include "engine/scene/routine.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "player/widgets/player_level_up_feature_unlocked_list_item.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
struct DInventoryItemListItemAction;

/// The level-up's card, number, rewards and lines. Its texts and buttons show once the card's animation has
/// played.
class PlayerLevelUpView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    using LevelUpRewardType = PlayerLevelUpFeatureUnlockedListItem::LevelUpRewardType;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, UnlockedFeaturesScrollRect);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<SceneObject>, Canvas);
        SERIALIZED(Ref<TimelineDirector>, TimelineDirector);
        SERIALIZED(Ref<SceneObject>, CardRoot);
        SERIALIZED(float, CardScale, 1.0f);
        SERIALIZED(Ref<SceneObject>, DefaultCard);
        SERIALIZED(Ref<SceneObject>, RewardsContent);
    };

    void SetData(const Serverproto::PlayerLevelUp& levelUpData,
                 const std::vector<Gamedata::LockableFeature>& unlockedFeatures);
    void ClosePopupView() override;

    /// The placard of the first entry that reaches the level; empty for none.
    static std::string GetPlacardAsset(int64_t playerLevel, const Gamedata::Constants& constants);
    /// The energy and feature lines of a rise to a level from an earlier one, in the order shown. The energy
    /// caps grow by what all the levels of the rise gave.
    std::vector<std::pair<LevelUpRewardType, std::string>> BuildFeatureLines(
        int64_t level, int64_t fromLevel,
        const std::vector<Gamedata::LockableFeature>& unlockedFeatures) const;

    const std::vector<Message<Serverproto::InventoryItem>>& Rewards() const { return _rewards; }
    const std::vector<std::pair<LevelUpRewardType, std::string>>& FeatureLines() const {
        return _featureLines;
    }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void LoadPlacardAsset(int64_t playerLevel, const Gamedata::Constants& constants);
    void PlaceCard(const Ref<SceneObject>& card);
    void FitFeatureLines();
    static Routine ExecuteAfterCondition(std::function<bool()> condition, Action action);
    void InitializeRewardListItem(const Ref<WrappedScrollRectListItem>& row);
    void BindRewardListItem(const Ref<WrappedScrollRectListItem>& row, int index);
    void BindUnlockedFeatureListItem(const Ref<WrappedScrollRectListItem>& row, int index);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<SingleAssetRegistry> _cardRegistry{this};
    Inject<PlayerDomainController> _playerDomainController{this};
    std::vector<Message<Serverproto::InventoryItem>> _rewards;
    std::vector<std::pair<LevelUpRewardType, std::string>> _featureLines;
    /// The lines' height in the template: the most that they take before they scroll.
    float _mostFeatureLinesHeight = -1.0f;
};

}  // namespace Taviolo
