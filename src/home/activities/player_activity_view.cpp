/*
 * Shows activities beside the rewards of the selected one and turns taps into dispatched actions.
 * Selecting is the hub: a row's action, or a lookup by id or by reward, ends in the
 * `SelectPlayerActivity` that takes a message, which stores the selection, sets the buttons,
 * refills the rewards and rebinds the rows. Claim and go read that stored selection and do nothing
 * before the first one. Rows are bound by index into `_activities` and `_activityRewardItems`, so
 * a list's count has to match its vector whenever it binds.
 */
#include "home/activities/player_activity_view.h"

#include <algorithm>

#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "events/daily/model/daily_activity_actions.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/server_enums.h"
#include "home/activities/player_activity_choose_reward_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "home/model/hud_actions.h"
#include "home/widgets/player_activity_list_item.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/badge_actions.h"
#include "player/model/item_actions.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {
namespace {

// Watch-ad activities are treated apart throughout: they sort last, can be claimed whatever their
// progress, and get no GO button.
bool IsWatchAd(const Serverproto::PlayerActivity& activity) {
    return activity.type() == Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY;
}

/// The low 16 bits of a stored location are the game data's location.

/// The rewards stand as tall as their lines, between the title and the claim, and the room that the panel
/// leaves is shared above and below the three: a line of rewards over a tall empty stretch reads as a hole.
/// Given less room than their lines, they scroll in what is left.
void FitRewardsToTheirLines(const Ref<WrappedScrollRect>& rewards) {
    const Ref<LayoutElement> element = rewards->GetComponent<LayoutElement>();
    const float lines = rewards->WholeContentLength(Axis::Vertical);
    if (!element || lines < 0.0f) {
        return;
    }
    // A minimum of 0 lets the layout squeeze the list below its lines, and a flexible share of 0
    // keeps it from taking spare room.
    element->SetMinHeight(0.0f);
    element->SetPreferredHeight(lines);
    element->SetFlexibleHeight(0.0f);
}

}  // namespace

float APlayerActivityView::CompletionRatio(const Serverproto::PlayerActivity& activity) {
    if (activity.required_value() == 0) {
        return 1.0f;
    }
    // The casts come before the division, so 3 of 4 gives 0.75 and not a whole 0. The ratio is not
    // capped: 6 of 4 gives 1.5 and sorts ahead of an exact 1.
    return static_cast<float>(activity.current_value()) / static_cast<float>(activity.required_value());
}

int APlayerActivityView::SortActivities(const Serverproto::PlayerActivity& a,
                                        const Serverproto::PlayerActivity& b) {
    const bool aAd = IsWatchAd(a);
    const bool bAd = IsWatchAd(b);
    if (aAd != bAd) {
        return aAd ? 1 : -1;
    }
    // Both are ads here, since a mixed pair has returned above. They tie whatever their progress
    // or `sort_order`.
    if (aAd) {
        return 0;
    }
    const float ratioA = CompletionRatio(a);
    const float ratioB = CompletionRatio(b);
    if (ratioA != ratioB) {
        return ratioA > ratioB ? -1 : 1;
    }
    if (a.sort_order() != b.sort_order()) {
        return a.sort_order() < b.sort_order() ? -1 : 1;
    }
    return 0;
}

void APlayerActivityView::SortActivityList() {
    // Ties keep the order in which the list was filled, which a plain sort would not promise.
    // Entries are dereferenced, so none may be null, and an index taken before the sort may name
    // another activity after it.
    std::stable_sort(_activities.begin(), _activities.end(),
                     [](const auto& a, const auto& b) { return SortActivities(*a, *b) < 0; });
}

void APlayerActivityView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    // Read before any selection, because fitting the rewards to their lines overwrites these same
    // sizes.
    if (const Ref<LayoutElement> element =
            ActivityFields().RewardsScrollRect->GetComponent<LayoutElement>()) {
        _rewardsHeightAsLoaded = element->Sizes(Axis::Vertical);
    }
    StartTheLists();
    auto& fields = ActivityFields();
    fields.GoButton->Clicked.Add({this, &APlayerActivityView::GoClicked});
    fields.ClaimButton->Clicked.Add({this, [this] { ClaimClicked(); }});
    // Registered last, so that no action reaches the handlers before both lists are initialized.
    _dispatchSystem->Register(this);
}

void APlayerActivityView::StartTheLists() {
    StartTheActivityList();
    auto& fields = ActivityFields();
    fields.RewardsScrollRect->Shutdown();
    // The rewards stand again in the room the card gave them on loading, which their pool is made for.
    if (const Ref<LayoutElement> element = fields.RewardsScrollRect->GetComponent<LayoutElement>();
        element && _rewardsHeightAsLoaded) {
        element->SetMinHeight(_rewardsHeightAsLoaded->Min);
        element->SetPreferredHeight(_rewardsHeightAsLoaded->Preferred);
        element->SetFlexibleHeight(_rewardsHeightAsLoaded->Flexible);
        if (const Ref<RectTransform> panel = fields.RewardsPanel->GetComponent<RectTransform>()) {
            // `Initialize` below should meet the restored height, not the one fitted to the last
            // selection's rewards, so the layout is brought up to date now.
            Layout::ForceRebuild(*panel);
        }
    }
    const auto dependencies = WidgetDependencies();
    // Each row is handed this list as it is set up; the handler of item taps compares an action's
    // `OwnerIdentifier` with the same list.
    const Ref<WrappedScrollRect> rewardList = fields.RewardsScrollRect;
    fields.RewardsScrollRect->Initialize(
        {this,
         [this](const Ref<WrappedScrollRectListItem>& row, int index) { BindRewardListItem(row, index); }},
        {this, [dependencies, rewardList](const Ref<WrappedScrollRectListItem>& row) {
             Cast<InventoryItemListItem>(row)->Initialize(dependencies, rewardList);
         }});
}

void APlayerActivityView::StartTheActivityList() {
    auto& fields = ActivityFields();
    // Rows bound before, now spare, would go on holding what they showed, and a pool grown for a longer
    // list, or wrapped for a scroll, would outlast it: started again, the list holds what a screen entered
    // now holds.
    fields.ActivityScrollRect->Shutdown();
    const auto dependencies = WidgetDependencies();
    const Ref<WrappedScrollRect> activityList = fields.ActivityScrollRect;
    // The selection and `_activities` stay as they were; only the rows are gone, so the list's
    // count has to be set again afterwards.
    fields.ActivityScrollRect->Initialize(
        {this,
         [this](const Ref<WrappedScrollRectListItem>& row, int index) { BindActivityListItem(row, index); }},
        {this, [dependencies, activityList](const Ref<WrappedScrollRectListItem>& row) {
             Cast<PlayerActivityListItem>(row)->Initialize(dependencies, activityList);
         }});
}

void APlayerActivityView::ViewShuttingDown() {
    // Actions stop first, as the handlers use the lists that are shut down below.
    _dispatchSystem->Unregister(this);
    if (HasFields()) {
        auto& fields = ActivityFields();
        fields.GoButton->Clicked.Clear();
        fields.ClaimButton->Clicked.Clear();
        fields.ActivityScrollRect->Shutdown();
        fields.RewardsScrollRect->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

void APlayerActivityView::HandleDispatchAction(DDailyActivityListItemAction action) {
    if (action.Activity) {
        SelectPlayerActivity(action.Activity);
    }
}

void APlayerActivityView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Item taps can come from other lists on the screen; only those from this view's rewards open
    // the details.
    if (action.OwnerIdentifier != ActivityFields().RewardsScrollRect) {
        return;
    }
    _dispatchSystem->Dispatch(
        InventoryItemDetailsController::Request(action.ItemId, true, action.IsVipExclusive));
}

void APlayerActivityView::SelectPlayerActivity(const Message<Serverproto::PlayerActivity>& activity) {
    auto& fields = ActivityFields();
    // The base class gives `None`, so a badge is cleared only for a derived view that names its
    // source.
    if (GetBadgingSource() != BadgingSource::None) {
        _dispatchSystem->Dispatch(
            DClearNewPlayerActivityBadgeAction{GetBadgingSource(), activity->definition_id()});
    }
    // Stored before the rows are rebound at the end, since binding compares each row with it to
    // set the highlight.
    _selectedPlayerActivity = activity;
    fields.RewardsPanel->SetActive(true);
    const bool claimable = activity->current_value() >= activity->required_value() || IsWatchAd(*activity);
    // A place past the game data's, as a later server's, leads nowhere: no GO button, rather than the place
    // that its low bits would name.
    const bool hasGo = _deepLinkHandler->LeadsSomewhere(
                           EnumFromServer<Gamedata::DeepLinkLocation>(activity->deep_link_location()),
                           activity->deep_link_sublocation()) &&
                       !IsWatchAd(*activity);
    fields.ClaimButton->SetInteractable(claimable);
    fields.GoButton->SetInteractable(hasGo);
    // One button shows at a time. At 5 of 5 it is claim, even if there is a place to go; at 2 of 5
    // with a place it is GO; at 2 of 5 without one it is claim, turned off, whose tap explains
    // why.
    const bool showClaim = claimable || !hasGo;
    fields.ClaimButton->GetSceneObject()->SetActive(showClaim);
    fields.GoButton->GetSceneObject()->SetActive(!showClaim);
    fields.RewardsLabel->GetSceneObject()->SetActive(true);

    // The rewards of every choice follow the fixed ones, so the list shows all that could be
    // gained: 2 fixed and 1 in each of 3 choices make 5 rows.
    _activityRewardItems = ProtoUtil::Gains(activity->rewards());
    for (const auto& choice : activity->reward_choices()) {
        const auto gains = ProtoUtil::Gains(choice.rewards());
        _activityRewardItems.insert(_activityRewardItems.end(), gains.begin(), gains.end());
    }
    // The vector is filled before the count is set, as binding reads it by index, and the count is
    // set before the fit, which measures the content's length.
    fields.RewardsScrollRect->SetDataCount(static_cast<int>(_activityRewardItems.size()), true);
    FitRewardsToTheirLines(fields.RewardsScrollRect);
    fields.ActivityScrollRect->BindAllListItemData();
}

void APlayerActivityView::SelectPlayerActivity(uint64_t playerActivityId) {
    const auto found = std::find_if(
        _activities.begin(), _activities.end(),
        [playerActivityId](const auto& activity) { return activity->definition_id() == playerActivityId; });
    // An unknown id leaves the earlier selection standing.
    if (found == _activities.end()) {
        return;
    }
    // Scrolls first, so the rebinding inside the selection also covers the rows now in view.
    ActivityFields().ActivityScrollRect->GoToIndex(static_cast<int>(found - _activities.begin()));
    SelectPlayerActivity(*found);
}

void APlayerActivityView::SelectFirstActivityWithReward(uint64_t rewardItemId) {
    for (size_t i = 0; i < _activities.size(); ++i) {
        // Only the fixed rewards are searched, not those offered as choices. In a sorted list the
        // first match is also the most complete one, ads aside.
        const auto& rewards = _activities[i]->rewards();
        const bool hasReward =
            std::any_of(rewards.begin(), rewards.end(),
                        [rewardItemId](const auto& reward) { return reward.id() == rewardItemId; });
        if (hasReward) {
            ActivityFields().ActivityScrollRect->GoToIndex(static_cast<int>(i));
            SelectPlayerActivity(_activities[i]);
            return;
        }
    }
}

void APlayerActivityView::ClaimClicked() {
    if (!_selectedPlayerActivity) {
        return;
    }
    // The button is off while the selection cannot be claimed, and takes the tap to say why.
    if (!ActivityFields().ClaimButton->IsInteractable()) {
        SayWhyTheClaimIsOff();
        return;
    }
    // With choices to make, no claim is sent from here; the popup gets the activity instead.
    if (_selectedPlayerActivity->reward_choices_size() > 0) {
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<PlayerActivityChooseRewardController>(),
            New<PlayerActivityChooseRewardController::Context>(_selectedPlayerActivity, std::nullopt)});
        return;
    }
    _dispatchSystem->Dispatch(DPlayerActivityClaimAction{_selectedPlayerActivity->definition_id(), 0});
}

void APlayerActivityView::SayWhyTheClaimIsOff() {
    // Selecting turns the button off only when progress falls short, so this holds then. A derived
    // view that turns it off for another reason gets no message unless it overrides this.
    if (_selectedPlayerActivity &&
        _selectedPlayerActivity->current_value() < _selectedPlayerActivity->required_value()) {
        Alert(_lm->Localize("PLAYER_ACTIVITY_INCOMPLETE"));
    }
}

void APlayerActivityView::Alert(const std::string& text) {
    _dispatchSystem->Dispatch(DAlertTextAction{.Text = text});
}

void APlayerActivityView::GoClicked() {
    if (!_selectedPlayerActivity) {
        return;
    }
    // Converted just as in the selection, so the button leads to the place that was checked when
    // it was shown.
    const auto location =
        EnumFromServer<Gamedata::DeepLinkLocation>(_selectedPlayerActivity->deep_link_location());
    _dispatchSystem->Dispatch(DDeepLinkAction{.Location = location,
                                              .SubLocation = _selectedPlayerActivity->deep_link_sublocation(),
                                              .ShowLockedMessage = true});
}

void APlayerActivityView::BindActivityListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto item = Cast<PlayerActivityListItem>(row);
    // `at` throws if the list's count has run past the vector.
    const auto& activity = _activities.at(static_cast<size_t>(index));
    item->SetData(activity);
    // Set on every bind, selected or not: a reused row would otherwise keep the highlight of the
    // activity it showed before.
    item->SetSelected(activity == _selectedPlayerActivity);
}

void APlayerActivityView::BindRewardListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto& reward = *_activityRewardItems.at(static_cast<size_t>(index));
    const auto item = Cast<InventoryItemListItem>(row);
    item->SetItem(_gamedataDC->GetInventoryItem(reward.id()), reward, false);
    item->ShowAlert(InventoryItemListItem::AlertType::None);
}

void APlayerActivityView::CelebrateClaimActivity(const Serverproto::InventoryDelta& delta) {
    auto& fields = ActivityFields();
    // The effect is an optional field, so a template may leave it out; the items fly up either
    // way.
    if (fields.ClaimVfx) {
        fields.ClaimVfx->Play();
    }
    for (const auto& item : delta.items()) {
        _dispatchSystem->Dispatch(DHudFlyupAction{item.id(), static_cast<int64_t>(item.count()),
                                                  fields.ClaimButton->GetRectTransform()});
    }
}

void APlayerActivityView::SetActivityListEmpty() {
    auto& fields = ActivityFields();
    // With nothing chosen the card would stand empty beside the words that say all is done.
    fields.RewardsPanel->SetActive(false);
    fields.ClaimButton->GetSceneObject()->SetActive(false);
    fields.GoButton->GetSceneObject()->SetActive(false);
    // The next selection turns the panel, this label and one of the buttons on again.
    fields.RewardsLabel->GetSceneObject()->SetActive(false);
    fields.RewardsScrollRect->SetDataCount(0, true);
}

}  // namespace Taviolo
