/*
 * Declares two popup views of a daily reward track, one laying its days out on a path and one on a
 * grid, behind a single interface, so that a page can bind, tick, celebrate and cover either
 * without knowing the layout. Each view keeps its rows, its timer and the row to claim as members,
 * so that they outlast the call that sets them. In both layouts the final reward has a row of its
 * own among the view's fields. Both views also receive the actions of inventory items.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "events/daily/model/daily_reward_tier_rules.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "framework/widgets/timer_label.h"
#include "proto/serverproto.h"

namespace Engine {
class Image;
class ParticleSystem;
class RawImage;
}  // namespace Engine

namespace Gamedata {
struct DailyReward;
struct DailyRewardTier;
struct InventoryItem;
}  // namespace Gamedata

namespace Tessark {
class Procrastinator;
}

namespace Taviolo {

class EmoteWidget;
class GamedataDomainController;
class InventoryItemListItem;
class KelvoSdkController;
// A forward declaration is enough to declare a handler that takes the action by value; the source
// that defines the handler needs the full type.
struct DInventoryItemListItemAction;

/// What a track's page asks of its view, on a path or on a grid.
class IDailyRewardView {
public:
    virtual ~IDailyRewardView() = default;
    virtual void TickUpdate() = 0;
    virtual void SetData(const Message<Serverproto::DailyReward>& dailyReward, int previousRewardsLength,
                         const Gamedata::DailyReward* dailyRewardInfo) = 0;
    virtual void CelebrateSuccess(const Serverproto::InventoryDelta& delta) = 0;
    virtual void ShowScrim(bool show) = 0;
};

/// A reward on the path: above or below it by turns, with the stretch of path to the next one.
class DailyRewardListItem final : public Component {
public:
    using State = DailyRewardState;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& ownerIdentifier,
                    int index);
    // Takes the next reward's state as well as its own, because the row also carries the stretch
    // of path that leads on to the next reward.
    void SetReward(const Gamedata::InventoryItem* item, int64_t itemCount, State currentState,
                   State nextState);
    // The argument's type picks the overload: `SetItemPosition(2)` passes a reward's index, while
    // `SetItemPosition(index % 2 == 0)` passes the side itself. A `size_t` fits neither better
    // than the other and does not compile, so cast it to `int` first.
    void SetItemPosition(int rewardIndex);
    void SetItemPosition(bool isOnTop);
    void SetPathPosition(bool isOnTop);
    void SetClaimed();
    Ref<RectTransform> RewardItemRectTransform() const;
    // Not an override, unlike the grid row's: whoever holds the row has to call it.
    void Shutdown();

private:
    SERIALIZED(Ref<RectTransform>, _offsetContainer);
    SERIALIZED(Ref<InventoryItemListItem>, _inventoryItem);
    SERIALIZED(Ref<SceneObject>, _claimedState);
    SERIALIZED(Ref<SceneObject>, _canClaimState);
    SERIALIZED(Ref<Label>, _dayLabel);
    SERIALIZED_OPTIONAL(Ref<Image>, _verticalPath);
    SERIALIZED_OPTIONAL(Ref<Image>, _horizontalPath);
    // While all three colors keep their default of white, the states of the path can't be told
    // apart by color.
    SERIALIZED(Color, _unclaimedPathColor, Color::White());
    SERIALIZED(Color, _canClaimPathColor, Color::White());
    SERIALIZED(Color, _claimedPathColor, Color::White());
};

/// A reward of the grid.
class DailyRewardGridListItem final : public WrappedScrollRectListItem {
public:
    using State = DailyRewardState;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& ownerIdentifier);
    void SetReward(const Gamedata::InventoryItem* item, int64_t itemCount, State currentState,
                   State nextState, bool isPreview, int index);
    void SetClaimed();
    Ref<RectTransform> RewardItemRectTransform() const;
    void Shutdown() override;
    void TickUpdate() override;

private:
    SERIALIZED(Ref<InventoryItemListItem>, _inventoryItem);
    SERIALIZED(Ref<SceneObject>, _claimedState);
    SERIALIZED(Ref<SceneObject>, _canClaimState);
    SERIALIZED(Ref<SceneObject>, _locked);
    SERIALIZED(Ref<Label>, _dayLabel);
    SERIALIZED_OPTIONAL(Ref<EmoteWidget>, _emoteWidget);

    // A plain reference, not an injected one as in the views: it is null until the row assigns it.
    Ref<LocalizationManager> _lm;
};

/// A track on a path, for the occasional tracks: the rewards of the tier, the final one apart.
class DailyRewardView final : public APopupView,
                              public IDailyRewardView,
                              public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Title);
        SERIALIZED(Ref<Button>, ClaimButton);
        SERIALIZED(Ref<Label>, Timer);
        // The type is qualified because the field bears the same name, and a name may not change
        // its meaning within a class.
        SERIALIZED(Ref<Taviolo::DailyRewardListItem>, DailyRewardListItem);
        SERIALIZED(Ref<Taviolo::DailyRewardListItem>, FinalDailyRewardListItem);
        SERIALIZED(Ref<RawImage>, FinalRewardImage);
        SERIALIZED(Ref<RectTransform>, FinalRewardContainer);
        SERIALIZED(Ref<SceneObject>, CelebrationRoot);
        SERIALIZED_OPTIONAL(std::vector<Ref<ParticleSystem>>, CelebrationParticles);
        SERIALIZED(float, CelebrationAutoCloseTime, 1.0f);
        SERIALIZED(Ref<SceneObject>, Scrim);
    };

    bool WillHandleBackButton() const override { return false; }

    void TickUpdate() override;
    void SetData(const Message<Serverproto::DailyReward>& dailyReward, int previousRewardsLength,
                 const Gamedata::DailyReward* dailyRewardInfo) override;
    void CelebrateSuccess(const Serverproto::InventoryDelta& delta) override;
    void ShowScrim(bool show) override;

    // Refers to the live list, not to a copy: the next binding clears the path, so don't hold on
    // to the reference or its iterators across `SetData`.
    const std::vector<Ref<Taviolo::DailyRewardListItem>>& Rewards() const { return _rewardItems; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void ClaimClicked();
    void CloseAndMoveOn();
    /// Takes away the days that the last binding laid, and lets go of the last day's row.
    void ClearPath();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Procrastinator> _procrastinator{this};
    std::vector<Ref<Taviolo::DailyRewardListItem>> _rewardItems;
    Ref<TimerLabel> _timer;
    Ref<Taviolo::DailyRewardListItem> _itemToClaim;
    uint64_t _dailyRewardId = 0;
};

/// A track on a grid, for the tracks sold in the store: while not bought, a preview with its buy offer.
class DailyRewardGridView final : public APopupView,
                                  public IDailyRewardView,
                                  public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<Label>, Title);
        SERIALIZED(Ref<Label>, Subtitle);
        SERIALIZED(Ref<LabelButton>, ClaimButton);
        SERIALIZED(Ref<CostButton>, BuyButton);
        SERIALIZED(Ref<Label>, Timer);
        SERIALIZED(Ref<DailyRewardGridListItem>, FinalDailyRewardGridListItem);
        SERIALIZED(Ref<RawImage>, FinalRewardImage);
        SERIALIZED(Ref<RectTransform>, FinalRewardContainer);
        SERIALIZED(Ref<SceneObject>, CelebrationRoot);
        SERIALIZED_OPTIONAL(std::vector<Ref<ParticleSystem>>, CelebrationParticles);
        SERIALIZED(float, CelebrationAutoCloseTime, 1.0f);
        SERIALIZED(Ref<SceneObject>, Scrim);
    };

    bool WillHandleBackButton() const override { return false; }

    void TickUpdate() override;
    void SetData(const Message<Serverproto::DailyReward>& dailyReward, int previousRewardsLength,
                 const Gamedata::DailyReward* dailyRewardInfo) override;
    void CelebrateSuccess(const Serverproto::InventoryDelta& delta) override;
    void ShowScrim(bool show) override;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void ClaimClicked();
    void BuyClicked();
    void CloseAndMoveOn();
    // Setting up takes no index and binding does, so a row can be bound to another day without
    // being set up again.
    void InitializeRewardListItem(const Ref<DailyRewardGridListItem>& listItem);
    void BindRewardListItem(const Ref<DailyRewardGridListItem>& listItem, int index);
    // The last reward's row is a field of the view and not a row of the scroll rect, so it is set
    // up and bound on its own.
    void InitializeAndBindLastRewardListItem();
    void SetBuyOffer();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Inject<Procrastinator> _procrastinator{this};
    // Kept whole, where the path view keeps only the track's id: `BindRewardListItem` is given
    // just a row and an index, and needs the track's data from the members.
    Message<Serverproto::DailyReward> _dailyReward;
    // Points into the game data and is not owned here; null until a track is bound.
    const Gamedata::DailyRewardTier* _tier = nullptr;
    int _previousRewardsLength = 0;
    bool _locked = false;
    std::string _platformProductId;
    std::vector<Ref<DailyRewardGridListItem>> _rewardItems;
    Ref<TimerLabel> _timer;
    Ref<DailyRewardGridListItem> _itemToClaim;
};

}  // namespace Taviolo
