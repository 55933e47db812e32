#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "framework/badges/badging_source.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class DeepLinkHandler;
class GamedataDomainController;
struct DDailyActivityListItemAction;
struct DInventoryItemListItemAction;

/// The list of a tab's activities beside the selected one's rewards, with its claim and go buttons. A tab's
/// view fills `_activities`, sorted, sets the list's count and then selects an activity or shows the list as
/// empty.
class APlayerActivityView : public AStandardView,
                            public Handles<DDailyActivityListItemAction, DInventoryItemListItemAction> {
public:
    struct PlayerActivitySerializedFields : AStandardView::SerializedFields {
        SERIALIZED(Ref<WrappedScrollRect>, ActivityScrollRect);
        SERIALIZED(Ref<Label>, AllActivitesCompleteLabel);
        SERIALIZED(Ref<Button>, ClaimButton);
        SERIALIZED(Ref<Button>, GoButton);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<Label>, RewardsLabel);
        /// The card of the selected activity's rewards and buttons, which an empty list leaves out.
        SERIALIZED(Ref<SceneObject>, RewardsPanel);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, ClaimVfx);
    };
    using SerializedFields = PlayerActivitySerializedFields;

    PlayerActivitySerializedFields& ActivityFields() const {
        return FieldsAs<PlayerActivitySerializedFields>();
    }

    /// Scrolls to the activity of that definition and selects it; nothing when the list has none.
    void SelectPlayerActivity(uint64_t playerActivityId);
    /// Scrolls to the first activity that rewards the item and selects it; nothing when none does.
    void SelectFirstActivityWithReward(uint64_t rewardItemId);
    /// The claim's effect, and its items flying into the top bar.
    void CelebrateClaimActivity(const Serverproto::InventoryDelta& delta);
    void SetActivityListEmpty();

    /// The order of the tabs' lists: watch-ad activities last, then the most complete first, then by
    /// `sort_order`.
    static int SortActivities(const Serverproto::PlayerActivity& a, const Serverproto::PlayerActivity& b);
    /// `current_value` over `required_value`; 1 for a required value of 0.
    static float CompletionRatio(const Serverproto::PlayerActivity& activity);

    const std::vector<Message<Serverproto::PlayerActivity>>& Activities() const { return _activities; }
    const Message<Serverproto::PlayerActivity>& SelectedPlayerActivity() const {
        return _selectedPlayerActivity;
    }
    const std::vector<Message<Serverproto::InventoryItem>>& ActivityRewardItems() const {
        return _activityRewardItems;
    }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void HandleDispatchAction(DDailyActivityListItemAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    virtual void SelectPlayerActivity(const Message<Serverproto::PlayerActivity>& activity);
    virtual void BindActivityListItem(const Ref<WrappedScrollRectListItem>& row, int index);
    virtual void BindRewardListItem(const Ref<WrappedScrollRectListItem>& row, int index);
    virtual void ClaimClicked();
    /// A tap on the claim button while it is off: says why the selection cannot be claimed now.
    virtual void SayWhyTheClaimIsOff();
    void Alert(const std::string& text);
    virtual BadgingSource GetBadgingSource() const { return BadgingSource::None; }

    /// Empties both lists of their rows and starts them again, as on loading: a list filled anew binds as
    /// the list of a screen just entered.
    void StartTheLists();
    /// Empties the activities' list alone and starts it again, as on loading. A view whose rewards keep the
    /// pool that their panel's first layout made for them starts only this one afresh on a fill.
    void StartTheActivityList();
    /// Sorts `_activities` with `SortActivities`.
    void SortActivityList();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    std::vector<Message<Serverproto::PlayerActivity>> _activities;
    /// A record of the player domain's; null before the first selection.
    Message<Serverproto::PlayerActivity> _selectedPlayerActivity;
    std::vector<Message<Serverproto::InventoryItem>> _activityRewardItems;

private:
    void GoClicked();

    /// The reward list's height as the template gives it, before the rewards fit it to their lines.
    std::optional<LayoutSizes> _rewardsHeightAsLoaded;
};

}  // namespace Taviolo
