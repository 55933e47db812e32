/*
 * Declares one row of the level track. PassportSeasonLevelsView creates the rows through its
 * scroll list and, on each bind, calls SetData, ShowPlatinumRewards, SetLevelPurchaseCost and
 * ShowVfx in that order, so a row gets all its content from outside. Player input leaves the other
 * way, as DPassportSeasonLevelListItemAction, which PassportSeasonLevelsController handles. The
 * offset of 2 in PassportLevelDataIndex has to equal the view's PLAYER_LEVEL_DATA_OFFSET, or row
 * and view would disagree about which level is shown.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "gamedata/tables.h"

namespace Engine {
class ValueTween;
}

namespace Tessark {
class LocalizationManager;
class SingleAssetRegistry;
namespace UI {
class ButtonConfirmation;
class CostButton;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class CostController;
class EmoteWidget;
class GamedataDomainController;
class InventoryItemListItem;

/// One level of the season pass's track: its number, the xp towards it, its free, gold and platinum rewards,
/// and on the level being worked towards the button that buys it.
class PassportSeasonLevelListItem final : public WrappedScrollRectListItem {
public:
    /// The rewards of one pass at this level.
    struct RewardContainer {
        SERIALIZED(Ref<SceneObject>, Container);
        SERIALIZED(Ref<Engine::Button>, Button);
        SERIALIZED(std::vector<Ref<Taviolo::InventoryItemListItem>>, RewardItems);
        SERIALIZED(Ref<SceneObject>, MultiRewardIcon);
        SERIALIZED(Ref<SceneObject>, ClaimedIndicator);
        SERIALIZED(Ref<SceneObject>, LockedIndicator);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, VfxRoot);
        /// The emotes that play in its slots.
        std::vector<Ref<EmoteWidget>> EmoteWidgets;
    };

    /// The level index of the row: the track starts at level 2.
    int PassportLevelDataIndex() const { return ListItemDataIndex() + 2; }

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void TickUpdate() override;

    // `levelMinXp` is the xp required for the level before this row's and `levelMaxXp` the xp for
    // its own: the row of level 5 gets the requirements of levels 4 and 5. Either is the largest
    // uint32_t where the level table has no entry.
    void SetData(const Gamedata::PassportSeasonLevelRewards& rewards, int64_t playerXp, uint32_t levelMinXp,
                 uint32_t levelMaxXp, bool isGold, bool isPlatinum);
    // Follows whether the season has a platinum pass at all, not whether the player owns it.
    void ShowPlatinumRewards(bool show);
    // The view passes true for the last level of the track and false for the others.
    void ShowVfx(bool show);
    // `priceIconAssetId` is empty when the price item is not in the game data.
    void SetLevelPurchaseCost(uint32_t price, uint64_t priceItemId, std::string_view priceIconAssetId);

    /// Tweens the main fill, or the preview fill, to `endValue`.
    void AnimateXpFill(float endValue, float duration, float delay, bool preview);

    // `pointAtId` is the last part of the view's id: for "*level:12:x" the row of level 12
    // receives "x".
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) const;

private:
    using RewardAt = std::function<const Gamedata::ItemCount*(int)>;

    // Takes the rewards as a count and a lookup by index, so the signature does not depend on
    // which pass's list they come from.
    void SetRewardContainerState(RewardContainer& box, bool locked, bool claimed, int rewardCount,
                                 const RewardAt& rewardAt);
    void ShutdownEmotes(RewardContainer& box);
    void Dispatch(DPassportSeasonLevelListItemAction::Type type);
    void PremiumClicked();
    void PlatinumClicked();
    void FreeClicked();
    void BuyLevelClicked();
    void InsufficientFunds();
    void ConfirmShowStarted();
    void ConfirmHideStarted();
    std::vector<RewardContainer*> Boxes();

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<CostController> _costController;
    Ref<SingleAssetRegistry> _costButtonAssetRegistry;
    Ref<WidgetDependencyContainer> _dependencies;
    // The main fill and the preview fill have a tween each, so one can run without replacing the
    // other.
    Ref<ValueTween> _fillTween;
    Ref<ValueTween> _previewFillTween;

    SERIALIZED(Ref<Image>, _xpProgressFill);
    SERIALIZED(Ref<Image>, _xpProgressPreviewFill);
    SERIALIZED(Color, _freeProgressColor, Color(0.44f, 0.88f, 0.48f));
    SERIALIZED(Color, _premiumProgressColor, Color(1.0f, 0.83f, 0.37f));
    SERIALIZED(Color, _lockedRewardColor, Color(0.45f, 0.45f, 0.5f));
    SERIALIZED(float, _previewFillColorVMultiplier, 0.75f);
    SERIALIZED(Ref<Label>, _levelLabel);
    SERIALIZED(Ref<Label>, _xpProgressLabel);
    SERIALIZED(Ref<SceneObject>, _buyLevelContainer);
    SERIALIZED(Ref<CostButton>, _buyLevelButton);
    SERIALIZED_OPTIONAL(Ref<ButtonConfirmation>, _purchaseLevelConfirmation);
    SERIALIZED(RewardContainer, _premiumReward);
    SERIALIZED(RewardContainer, _freeReward);
    SERIALIZED(RewardContainer, _platinumReward);
    SERIALIZED(Ref<SceneObject>, _platinumRoot);
    SERIALIZED(Vector3, _singleRewardScale, Vector3(1.0f, 1.0f, 1.0f));
};

}  // namespace Taviolo
