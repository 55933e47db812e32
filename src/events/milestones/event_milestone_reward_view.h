#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "framework/lists/scroll_rect_drag_handler_redirector.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "framework/tabs/tab_actions.h"
#include "framework/tabs/tab_group.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "player/model/item_actions.h"

namespace Engine {
class ParticleSystem;
}

namespace Tessark {
class ABadgingController;
class Badge;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class PlayerDomainController;

/// One rung of a milestone track: its items, its bar from the rung before, and its claim.
class EventMilestoneRewardListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier,
                    const Ref<ScrollView>& parentScrollRect);
    /// Without `claimWindowOpen` the rung offers no claim: its table's claiming window has closed.
    void SetData(const Message<Serverproto::EventMilestoneReward>& reward,
                 EventMilestoneRewardType rewardType, uint64_t currentProgressAmount,
                 uint64_t previousRequiredCount, bool claimWindowOpen = true);
    void CelebrateClaim();
    void Shutdown() override;

    int64_t RewardId() const { return _reward ? _reward->id() : 0; }
    Ref<RectTransform> ClaimRoot() const;
    /// The bar's fill: full once claimed, and 0 for a rung that needs no more than the one before.
    static float ProgressFill(bool claimed, uint64_t current, uint64_t previous, uint64_t required);

private:
    void BindItem(const Ref<InventoryItemListItem>& row, int index);
    void ClaimClicked();

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<SingleAssetRegistry> _backgroundRegistry;
    Ref<Object> _ownerIdentifier;
    Message<Serverproto::EventMilestoneReward> _reward;
    EventMilestoneRewardType _rewardType{};

    SERIALIZED(Ref<WrappedScrollRect>, _itemsScrollRect);
    SERIALIZED(Ref<ScrollRectDragHandlerRedirector>, _dragRedirector);
    SERIALIZED(Ref<Image>, _progressImage);
    SERIALIZED(Ref<Label>, _requiredAmountLabel);
    SERIALIZED(Ref<Button>, _claimButton);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _claimEffect);
    SERIALIZED(Ref<SceneObject>, _claimedIndicator);
    SERIALIZED(Ref<RawImage>, _backgroundImage);
};

/// One member of the player's club and the points that they have earned.
class EventMilestoneRewardPlayerListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const std::string& playerName, uint64_t amountEarned, const std::string& playerId);
    void Clicked();
    void Shutdown() override;

private:
    Ref<DispatchSystem> _dispatch;
    std::string _playerId;

    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _pointsLabel);
    SERIALIZED(Ref<Button>, _button);
};

/// A milestone reward table in a personal and a club tab, with its countdown and the members' points.
class EventMilestoneRewardView final : public AStandardView,
                                       public Handles<DUiTabGroupAction, DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<TabGroup>, TabGroup);
        SERIALIZED(Ref<Badge>, PersonalTabBadge);
        SERIALIZED(Ref<Badge>, ClubTabBadge);
        SERIALIZED(Ref<Label>, NameLabel);
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<SceneObject>, TimerRoot);
        SERIALIZED(Ref<Label>, TimerLabel);
        SERIALIZED(std::vector<Ref<RawImage>>, MilestonePointImages);
        SERIALIZED(std::vector<Ref<Button>>, MilestonePointButtons);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<SceneObject>, PersonalRewardsRoot);
        SERIALIZED(Ref<WrappedScrollRect>, PersonalRewardsScrollRect);
        SERIALIZED(Ref<SceneObject>, ClubRewardsRoot);
        SERIALIZED(Ref<WrappedScrollRect>, ClubRewardsScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, ClubMembersScrollRect);
        SERIALIZED(Ref<SceneObject>, JoinClubRoot);
        SERIALIZED(Ref<SceneObject>, ValidClubRoot);
        SERIALIZED(Ref<Button>, JoinClubButton);
        SERIALIZED(Ref<Label>, TotalCurrencyLabel);
    };

    void SetData(const Message<Serverproto::EventMilestoneRewardTable>& table,
                 const std::vector<Message<Serverproto::EventMilestoneRewardClubMemberEntry>>& clubMembers,
                 const std::string& currentClubId, MilestoneTypes milestoneType,
                 std::optional<DateTime> overrideShownTime);
    void SelectTab(EventMilestoneRewardType tab);
    EventMilestoneRewardType SelectedTab() const;
    void CelebrateClaim(EventMilestoneRewardType rewardType, int64_t rewardId,
                        const Message<Serverproto::InventoryDelta>& delta);
    void TickUpdate();

    uint64_t ClubPointTotal() const { return _clubPointTotal; }
    /// Whether the table's rungs may still be claimed: until its expiry, or for ever without one. Past it the
    /// server hands out by itself what was reached.
    static bool IsClaimWindowOpen(const Serverproto::EventMilestoneRewardTable& table);
    /// Where a track opens: on the last claimed rung before the first open one, or on the last one.
    static int InitialScrollIndex(
        const google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneReward>& rewards);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DUiTabGroupAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void BindPersonalReward(const Ref<EventMilestoneRewardListItem>& row, int index);
    void BindClubReward(const Ref<EventMilestoneRewardListItem>& row, int index);
    void BindMember(const Ref<EventMilestoneRewardPlayerListItem>& row, int index);
    void OpenItemDetails(uint64_t itemId);
    void InfoClicked();
    void JoinClubClicked();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<ABadgingController> _badgingController{this};
    Message<Serverproto::EventMilestoneRewardTable> _table;
    std::vector<Message<Serverproto::EventMilestoneRewardClubMemberEntry>> _clubMembers;
    uint64_t _clubPointTotal = 0;
    Ref<Tessark::UI::TimerLabel> _timerLabel;
    MilestoneTypes _milestoneType = MilestoneTypes::EventTower;
    std::optional<DateTime> _overrideShownTime;
    DateTime _actualExpiryTime;
    /// Whether the rows were last bound with the claiming window open.
    bool _claimWindowOpen = true;
};

/// What milestone rewards are, told for the kind of content that owns the table.
class EventMilestoneRewardInfoController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(MilestoneTypes milestoneType) : MilestoneType(milestoneType) {}

        MilestoneTypes MilestoneType;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
};

class EventMilestoneRewardInfoView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Label>, BodyLabel);
        SERIALIZED(std::string, TowerTitleLocKey);
        SERIALIZED(std::string, TowerDescriptionLocKey);
        SERIALIZED(std::string, RaidTitleLocKey);
        SERIALIZED(std::string, RaidDescriptionLocKey);
        SERIALIZED(std::string, LCTitleLocKey);
        SERIALIZED(std::string, LCDescriptionLocKey);
        SERIALIZED(std::string, LtaTitleLocKey);
        SERIALIZED(std::string, LtaDescriptionLocKey);
        SERIALIZED(std::string, ExpeditionTitleLocKey);
        SERIALIZED(std::string, ExpeditionDescLocKey);
    };

    void SetMilestoneType(MilestoneTypes type);
};

}  // namespace Taviolo
