/*
 * Fills the club tab and keeps its three lists in step with one selected tier. SetData turns the
 * activities into one flat list of tiers, selects the first, and from that selection come the
 * rewards, the members' values and their ranking. A tapped tier row does not call the view: it
 * dispatches an action that the view and the registered tier rows handle on their own. The members
 * must be in place before a tier is selected, since selecting writes values into them. Everything
 * that touches the fields relies on ViewAssetLoaded having run.
 */
#include "social/club/activity/club_activity_view.h"

#include <algorithm>

#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "engine/core/saturating.h"
#include "engine/text/literal_text.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/server_enums.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/item_actions.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ClubActivityTierListItem);
REGISTER_TYPE(ClubActivityPlayerListItem);
REGISTER_VIEW(ClubActivityView);

namespace {

// Compares the messages by identity, not by content, so two tiers with the same name and goal are
// still told apart. An empty selection matches no tier.
bool SameTier(const std::optional<DClubActivityTierData>& data, const DClubActivityTierData& other) {
    return data && data->Tier.Get() == other.Tier.Get();
}

}  // namespace

void ClubActivityTierListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    // The button and the dispatch registration made here are both undone in Shutdown; a row left
    // registered would go on receiving selections.
    _listItemButton->Clicked.Add({this, &ClubActivityTierListItem::ListItemClicked});
    _dispatchSystem->Register(this);
}

// The dispatch system is null when Initialize never ran, so the row can be shut down in that state
// too.
void ClubActivityTierListItem::Shutdown() {
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    _listItemButton->Clicked.Clear();
}

void ClubActivityTierListItem::SetData(const DClubActivityTierData& data) {
    _data = data;
    const Serverproto::ClubActivityTier& tier = *data.Tier;
    _titleLabel->SetText(_lm->Localize(tier.name()));
    _descriptionLabel->SetText(_lm->Localize(tier.description()));
    // Reaching the goal exactly counts as complete. With a goal of 500, a total of 499 shows the
    // fraction 499 of 500, while 500 or 620 hides the fraction and shows the checkmark.
    const bool complete = data.CurrentValue >= tier.required_value();
    _progressLabel->GetSceneObject()->SetActive(!complete);
    if (!complete) {
        TextUtil::SetFraction(_progressLabel, std::min(data.CurrentValue, tier.required_value()),
                              tier.required_value());
    }
    _completeCheckmark->SetActive(complete);
}

void ClubActivityTierListItem::SetSelected(bool selected) {
    _selectedGraphic->SetColor(selected ? _selectedColor : _unselectedColor);
}

// A row without data has nothing to select, so its tap is dropped. The action carries a copy of
// the tier data, and this row is highlighted through the same action as the others rather than
// directly here.
void ClubActivityTierListItem::ListItemClicked() {
    if (_data && _dispatchSystem) {
        _dispatchSystem->Dispatch(DSelectClubActivityTierAction{*_data});
    }
}

// The row that was selected before also gets this action, finds that the tier is not its own and
// clears its highlight. No one has to remember which row that was.
void ClubActivityTierListItem::HandleDispatchAction(DSelectClubActivityTierAction action) {
    SetSelected(SameTier(_data, action.ActivityData));
}

// The icon colour follows the rank, and ranks past the end of the list share the last colour. With
// three colours, rank indexes 0, 1 and 2 get their own and index 7 becomes 2. With no colours the
// icon keeps the one it has, which also avoids an index of -1.
void ClubActivityPlayerListItem::SetData(const ClubActivityPlayerData& data, int rankIndex) {
    _nameLabel->SetText(LiteralText(data.Player->username()));
    TextUtil::SetNumber(_valueLabel, data.CurrentValue);
    if (!_iconColors.empty()) {
        _icon->SetColor(_iconColors[static_cast<size_t>(
            std::min<int>(rankIndex, static_cast<int>(_iconColors.size()) - 1))]);
    }
}

// Builds what the rest of the view relies on: the icon registry, the bind callbacks of the lists
// and the timer label. SetData uses the registry and the timer without checking them, so it must
// come later than this.
void ClubActivityView::ViewAssetLoaded() {
    const auto& fields = Fields();
    _iconAssetRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    fields.ActivitiesScrollRect->Initialize<ClubActivityTierListItem>(
        {this, &ClubActivityView::BindTier}, {this, &ClubActivityView::InitializeTier});
    fields.PlayersScrollRect->Initialize<ClubActivityPlayerListItem>({this, &ClubActivityView::BindPlayer});
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>({this, &ClubActivityView::BindReward},
                                                                {this, &ClubActivityView::InitializeReward});
    fields.GoButton->Clicked.Add({this, &ClubActivityView::DeepLinkClicked});
    fields.FindClubButton->Clicked.Add({this, &ClubActivityView::FindClubClicked});
    _resetTimerLabel =
        New<TimerLabel>(fields.ResetTimerLabel, WidgetDependencies(), "CLUB_ACTIVITY_RESET_SOON");
    _dispatchSystem->Register(this);
}

void ClubActivityView::ViewShuttingDown() {
    const auto& fields = Fields();
    _dispatchSystem->Unregister(this);
    if (_iconAssetRegistry) {
        // The member is emptied before the unload, so a second shutdown finds null and does not
        // unload the same registry twice.
        std::exchange(_iconAssetRegistry, nullptr)->Unload();
    }
    fields.GoButton->Clicked.Clear();
    fields.FindClubButton->Clicked.Clear();
    fields.ActivitiesScrollRect->Shutdown();
    fields.PlayersScrollRect->Shutdown();
    fields.RewardsScrollRect->Shutdown();
}

void ClubActivityView::SetData(const Message<Serverproto::Club>& club, const Activities& activities,
                               DateTime resetTime) {
    const auto& fields = Fields();
    const Gamedata::InventoryItem* avatar = _gamedataDc->GetInventoryItem(club->settings().avatar_id());
    // An avatar id that matches no known item hides the image, so the crest of a club shown
    // earlier does not stay on screen.
    fields.ClubAvatarImage->GetSceneObject()->SetActive(avatar != nullptr);
    if (avatar != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(avatar->Icon()), _iconAssetRegistry,
                                                fields.ClubAvatarImage);
    }
    fields.ClubNameLabel->SetText(LiteralText(club->name()));
    fields.ClubDescriptionLabel->SetText(LiteralText(club->settings().description()));
    _resetTimerLabel->SetExpireTimeUtc(resetTime);
    // Ticks once at once, so the label takes up the new reset time without waiting for the next
    // update.
    _resetTimerLabel->TickUpdate();
    // The members go first: UpdateActivityTiers selects a tier, and that selection fills in and
    // sorts the members built here.
    UpdatePlayers(*club);
    UpdateActivityTiers(activities);
    fields.NoClubContainer->SetActive(false);
    fields.ClubContainer->SetActive(true);
}

// Just swaps the containers. The lists keep their old data behind the hidden one until the next
// SetData replaces it.
void ClubActivityView::SetNoClubData() {
    Fields().NoClubContainer->SetActive(true);
    Fields().ClubContainer->SetActive(false);
}

void ClubActivityView::TickUpdate() {
    // An update may come before the assets have loaded, when there is no timer label yet.
    if (_resetTimerLabel) {
        _resetTimerLabel->TickUpdate();
    }
}

// Rebuilds the members in roster order with a value of 0 each. The real values and the ranking
// come with the next SelectActivity.
void ClubActivityView::UpdatePlayers(const Serverproto::Club& club) {
    _sortedPlayers.clear();
    for (const auto& entry : club.roster()) {
        _sortedPlayers.push_back(New<ClubActivityPlayerData>(Share(entry.player())));
    }
    Fields().PlayersScrollRect->SetDataCount(static_cast<int>(_sortedPlayers.size()));
}

// The sort is stable, so activities with the same sort order keep the order in which they came.
void ClubActivityView::SortActivities(Activities& activities) {
    std::ranges::stable_sort(activities, {}, [](const auto& activity) { return activity->sort_order(); });
}

// Members with equal values keep their relative order: 5, 9, 5 becomes 9, 5, 5 with the first 5
// still ahead of the second. As the view sorts its list in place, that order is the one left by
// the previous selection.
void ClubActivityView::SortPlayers(std::vector<Ref<ClubActivityPlayerData>>& players) {
    std::ranges::stable_sort(players, std::greater{},
                             [](const auto& player) { return player->CurrentValue; });
}

// Makes one row per tier, and all tiers of an activity carry the same club total. Contributions of
// 30, 50 and 20 add up to 100, so tiers with goals of 50 and 100 are complete and one with a goal
// of 200 shows 100 of 200. The list is taken by value because it is sorted here.
void ClubActivityView::UpdateActivityTiers(Activities activities) {
    SortActivities(activities);
    _tierData.clear();
    for (const auto& activity : activities) {
        uint64_t total = 0;
        for (const auto& player : activity->players()) {
            // The sum stops at the largest value instead of wrapping round, which would make a
            // finished tier look barely begun.
            total = Saturating::Add<uint64_t>(total, player.current_value());
        }
        for (const auto& tier : ShareAll(activity->tiers())) {
            _tierData.push_back({activity, tier, total});
        }
    }
    // New data selects the first tier again, whichever was selected before. With no tiers the old
    // selection has to go too, or the button and the rewards would still refer to an activity that
    // is no longer listed.
    if (!_tierData.empty()) {
        SelectActivity(_tierData.front());
    } else {
        _selectedActivityTier.reset();
        Fields().GoButton->SetInteractable(false);
        Fields().RewardsScrollRect->SetDataCount(0);
    }
    // Comes after the selection is settled, because BindTier compares each row with it to set the
    // highlight.
    Fields().ActivitiesScrollRect->SetDataCount(static_cast<int>(_tierData.size()));
}

// Stores the selection before the rewards list gets its count, since BindReward reads the rewards
// from it. Contributions are matched to members by public id; a contributor who is not in the
// roster counts towards the club's total but has no row.
void ClubActivityView::SelectActivity(const DClubActivityTierData& data) {
    _selectedActivityTier = data;
    const Serverproto::ClubActivity& activity = *data.Activity;
    Fields().GoButton->SetInteractable(_deepLinkHandler->LeadsSomewhere(
        EnumFromServer<Gamedata::DeepLinkLocation>(activity.deep_link_location()),
        activity.deep_link_sublocation()));
    Fields().RewardsScrollRect->SetDataCount(data.Tier->rewards_size());
    for (const auto& player : _sortedPlayers) {
        // Cleared first, so a member who gave 40 to the previous activity and nothing to this one
        // shows 0, not 40.
        player->CurrentValue = 0;
        for (const auto& contribution : activity.players()) {
            if (contribution.public_id() == player->Player->id()) {
                player->CurrentValue = contribution.current_value();
                break;
            }
        }
    }
    SortPlayers(_sortedPlayers);
    // The number of members is unchanged, only their values and order, so binding the rows again
    // is enough.
    Fields().PlayersScrollRect->BindAllListItemData();
}

void ClubActivityView::HandleDispatchAction(DSelectClubActivityTierAction action) {
    SelectActivity(action.ActivityData);
}

void ClubActivityView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The action names the list its item belongs to. Items of other lists send the same action,
    // and without this check a tap there would open the details from here as well.
    if (action.OwnerIdentifier != Fields().RewardsScrollRect) {
        return;
    }
    const auto context = New<InventoryItemDetailsController::Context>(
        action.ItemId, true, 0, InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
        action.IsVipExclusive);
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(), context});
}

void ClubActivityView::InitializeTier(const Ref<ClubActivityTierListItem>& item) {
    item->Initialize(WidgetDependencies());
}

void ClubActivityView::BindTier(const Ref<ClubActivityTierListItem>& item, int index) {
    const DClubActivityTierData& data = At(_tierData, index);
    item->SetData(data);
    // A row may be bound to another tier than before, so the highlight is set on each bind and not
    // just when the selection changes.
    item->SetSelected(SameTier(_selectedActivityTier, data));
}

void ClubActivityView::BindPlayer(const Ref<ClubActivityPlayerListItem>& item, int index) {
    // The list is already sorted by value, so the row's index is also the member's rank, counted
    // from 0.
    item->SetData(*At(_sortedPlayers, index), index);
}

void ClubActivityView::InitializeReward(const Ref<InventoryItemListItem>& item) {
    // Hands the list to the item as its owner; the handler of the item action compares against
    // this same list.
    item->Initialize(WidgetDependencies(), Fields().RewardsScrollRect);
}

void ClubActivityView::BindReward(const Ref<InventoryItemListItem>& item, int index) {
    // Without a selected tier there are no rewards to read, so the row is left as it is.
    if (!_selectedActivityTier) {
        return;
    }
    const Serverproto::ItemCount& reward = At(_selectedActivityTier->Tier->rewards(), index);
    item->SetItem(_gamedataDc->GetInventoryItem(reward.item_id()), reward);
}

void ClubActivityView::DeepLinkClicked() {
    // Greyed where it leads nowhere: the tap says why.
    if (!_selectedActivityTier || !Fields().GoButton->IsInteractable()) {
        _dispatchSystem->Dispatch(DAlertTextAction{
            _lm->Localize(_selectedActivityTier ? "CLUB_ACTIVITY_GO_NOWHERE" : "CLUB_ACTIVITY_NONE")});
        return;
    }
    const Serverproto::ClubActivity& activity = *_selectedActivityTier->Activity;
    _dispatchSystem->Dispatch(
        DDeepLinkAction{EnumFromServer<Gamedata::DeepLinkLocation>(activity.deep_link_location()),
                        activity.deep_link_sublocation(), true});
}

// The view only reports the wish to find a club and leaves the navigation to whoever handles the
// action.
void ClubActivityView::FindClubClicked() {
    _dispatchSystem->Dispatch(DClubActivityViewAction{DClubActivityViewAction::Type::FindClub});
}

}  // namespace Taviolo
