/*
 * Runs a screen of three nested lists, event groups, events and event tiers, of which ShowList
 * makes one visible at a time. A selection method stores the chosen group or event first, then
 * calls ShowList and sets the row count, because ShowList and the bind callbacks read that stored
 * selection. Rows pull player progress and status when they are bound, so fresh values need a
 * rebind. Most taps leave as dispatched actions, while the back button walks the lists in reverse.
 * The scheduled and daily variants differ here in the flags and widgets their Initialize sets.
 */
#include "events/screen/event_view.h"

#include <algorithm>
#include <charconv>

#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "engine/ui/toggle.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_actions.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_group_model.h"
#include "events/model/event_model.h"
#include "events/model/event_utility.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_screen_actions.h"
#include "events/screen/event_tier_list_item.h"
#include "events/widgets/event_status_component.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/tower/model/tower_domain_controller.h"
#include "pve/tower/model/tower_map_event_model.h"
#include "social/club/widgets/club_support_request_button.h"
#include "store/widgets/shipment_button_widget.h"

namespace Taviolo {

/// The events screens' shared template carries this root.
class EventViewComponent final : public ViewComponent<AEventView> {};
REGISTER_TYPE(EventViewComponent);
REGISTER_TYPE(ScheduledEventView);
REGISTER_TYPE(DailyEventView);

namespace {

// Multiplied by the number of tiers to give an event's full star count, so five tiers give 15.
constexpr uint64_t MAX_STARS_PER_TIER = 3;

// Accepts the text only if all of it is one number in the range of the type. "42" parses, while
// "", "42x" and, for an unsigned type, "-1" give no value.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end pointer has to be
    // compared as well to reject trailing text.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Set-up

void AEventView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Each list gets two callbacks: one prepares a row before it carries data, the other fills it
    // for an index. The index is looked up in the current selection, so the selection must be in
    // place before a count is set.
    fields.EventGroupList->Initialize<EventGroupListItem>({this, &AEventView::BindEventGroupListItem},
                                                          {this, &AEventView::InitializeEventGroupListItem});
    fields.EventList->Initialize<EventListItem>({this, &AEventView::BindEventListItem},
                                                {this, &AEventView::InitializeEventListItem});
    fields.EventTierList->Initialize<EventTierListItem>({this, &AEventView::BindEventTierListItem},
                                                        {this, &AEventView::InitializeEventTierListItem});
    fields.EventStatusComponent->Initialize(WidgetDependencies());
    fields.ShipmentWidget->Initialize(WidgetDependencies());
    // Stays hidden until ShowList finds a shipment for the shown group or event.
    fields.ShipmentWidget->GetSceneObject()->SetActive(false);
    fields.ClubSupportRequestButton->Initialize(WidgetDependencies(), Ref<Object>(this));
    fields.InstantWinAllButton->Clicked.Add({this, &AEventView::InstantWinAllClicked});
    fields.StoreDeepLinkButton->Clicked.Add({this, &AEventView::StoreDeepLinkClicked});
    fields.EventMilestoneRewardButton->Clicked.Add({this, &AEventView::MilestoneRewardClicked});
    const std::pair<Ref<Toggle>, EventTierPanel> toggles[] = {
        {fields.InfoToggle, EventTierPanel::Info},
        {fields.UnitsToggle, EventTierPanel::Units},
        {fields.SpellsToggle, EventTierPanel::Spells},
        {fields.RewardsToggle, EventTierPanel::Rewards}};
    for (const auto& [toggle, panel] : toggles) {
        // The lambda copies `panel` because the loop variable is gone by the time the toggle
        // changes. Pairing it with `this` is what lets ViewShuttingDown remove the handler by
        // owner.
        toggle->ValueChanged.Add({this, [this, panel](bool on) { TogglePanel(panel, on); }});
    }
    fields.FullScreenInputBlocker->SetActive(false);
    _badgingController->RegisterBadge(fields.EventMilestoneRewardBadge);
    // Registered after the widgets are set up, so an action that arrives now finds the tier list
    // initialized.
    _dispatchSystem->Register(this);
}

void AEventView::ViewShuttingDown() {
    // Outside the check for fields, so the view stops receiving actions even when there are no
    // widgets to shut down.
    _dispatchSystem->Unregister(this);
    if (HasFields()) {
        SerializedFields& fields = Fields();
        _badgingController->UnregisterBadge(fields.EventMilestoneRewardBadge);
        fields.EventStatusComponent->Shutdown();
        fields.EventGroupList->Shutdown();
        fields.EventList->Shutdown();
        fields.EventTierList->Shutdown();
        fields.ClubSupportRequestButton->Shutdown();
        fields.ShipmentWidget->Shutdown();
        // Mirrors the handlers added in ViewAssetLoaded. A button or toggle that gains a handler
        // there needs a place in these loops, or its handler outlives the view's shutdown.
        for (const auto& button :
             {fields.InstantWinAllButton, fields.StoreDeepLinkButton, fields.EventMilestoneRewardButton}) {
            button->Clicked.RemoveAllOf(this);
        }
        for (const auto& toggle :
             {fields.InfoToggle, fields.UnitsToggle, fields.SpellsToggle, fields.RewardsToggle}) {
            toggle->ValueChanged.RemoveAllOf(this);
        }
    }
    // The base class is shut down last, the reverse of loading, because the lines above still use
    // the fields.
    AStandardView::ViewShuttingDown();
}

void AEventView::Initialize() {
    Fields().TitleLabel->SetText(_lm->Localize(HudTitleKey()));
    // Defaults for the variants. A subclass must call this method before setting its own values,
    // or these lines overwrite them.
    _alwaysShowEventGroups = false;
    _showClubSupportButton = false;
}

void ScheduledEventView::Initialize() {
    AEventView::Initialize();
    // With this set, SetEventData shows the group list even for a single group, and the back
    // button can return to it.
    _alwaysShowEventGroups = true;
    _showClubSupportButton = true;
    Fields().ClubSupportRequestButton->SetRequestType(
        Serverproto::CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT);
    Fields().InstantWinAllRoot->SetActive(false);
}

void DailyEventView::Initialize() {
    AEventView::Initialize();
    // Read once here, so an unlock that happens while the view is open does not reveal the button
    // by itself.
    Fields().InstantWinAllRoot->SetActive(
        _featureLockController->IsUnlocked(FeatureLockController::Feature::Vip, false));
}

void AEventView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    SerializedFields& fields = Fields();
    // Only the visible list is ticked. The status widget belongs to the tier list and ticks with
    // it, while the club button ticks whichever list is shown.
    if (fields.EventListRoot->IsActiveSelf()) {
        fields.EventList->TickUpdate();
    } else if (fields.EventTierListRoot->IsActiveSelf()) {
        fields.EventTierList->TickUpdate();
        fields.EventStatusComponent->TickUpdate();
    } else if (fields.EventGroupListRoot->IsActiveSelf()) {
        fields.EventGroupList->TickUpdate();
    }
    fields.ClubSupportRequestButton->TickUpdate();
}

// Lists

void AEventView::ShowList(EventListType listType) {
    SerializedFields& fields = Fields();
    // Remembered for the back button and the tutorial pointers, which both act according to the
    // visible list. This method fills no rows: callers set the selection before it and the row
    // count after it.
    _shownList = listType;
    fields.EventGroupListRoot->SetActive(listType == EventListType::EventGroups);
    fields.EventListRoot->SetActive(listType == EventListType::Events);
    fields.EventTierListRoot->SetActive(listType == EventListType::EventTiers);
    fields.TierSpecificContainer->SetActive(listType == EventListType::EventTiers);
    // An id of zero means the group has no store tab. The link shows beside events and tiers,
    // while the milestone reward below shows beside events only.
    fields.StoreDeepLinkRoot->SetActive(listType != EventListType::EventGroups &&
                                        _selectedEventGroupStoreTabDeepLinkId != 0);
    fields.EventMilestoneRewardContainer->SetActive(listType == EventListType::Events &&
                                                    _selectedEventGroupMilestoneRewardTableId != 0);

    // Starts from zero on each call, so a locked feature, the group list or a selection without a
    // shipment hides the widget instead of keeping the previous one.
    _shipmentDefId = 0;
    if (_featureLockController->IsUnlocked(FeatureLockController::Feature::Shipments, false)) {
        if (listType == EventListType::Events) {
            if (const auto* events = SelectedGroupEvents()) {
                // The first event with a shipment speaks for the whole group: with ids 0, 7 and 9,
                // the widget gets 7.
                for (const auto& event : *events) {
                    if (event->ShipmentDefId() != 0) {
                        _shipmentDefId = event->ShipmentDefId();
                        break;
                    }
                }
            }
        } else if (listType == EventListType::EventTiers && _selectedEventModel) {
            _shipmentDefId = _selectedEventModel->ShipmentDefId();
        }
    }
    fields.ShipmentWidget->SetShipmentDefId(_shipmentDefId);
    fields.ShipmentWidget->GetSceneObject()->SetActive(_shipmentDefId != 0);

    float alpha = 1.0f;
    // The icons are dimmed while the selected group's earliest start is still ahead. With no group
    // selected they keep full alpha.
    if (_selectedEventGroupId != 0 &&
        Chronos::SyncedRealTimeUtc() < _eventDC->GetEarliestEventGroupStartTime(_selectedEventGroupId)) {
        alpha = NOT_STARTED_ICON_ALPHA;
    }
    fields.EventMilestoneRewardIcon->SetAlpha(alpha);
    fields.ShipmentIcon->SetAlpha(alpha);
}

const std::vector<Ref<IEventModel>>* AEventView::SelectedGroupEvents() const {
    // Gives null when no group has the selected id or when the group is of another model type. The
    // result points into a model held by `_eventGroupData`, so use it at once and do not keep it
    // across SetEventData.
    const auto group = Cast<EventGroupModel>(FindGroup(_selectedEventGroupId));
    return group ? &group->Events : nullptr;
}

Ref<IEventGroupModel> AEventView::FindGroup(uint64_t eventGroupId) const {
    for (const auto& group : _eventGroupData) {
        if (group->ContentId() == eventGroupId) {
            return group;
        }
    }
    return nullptr;
}

int AEventView::SelectedEventTierModelCount() const {
    // Counts rows, not battle tiers: an event with three tiers and a chest after each gives 6.
    return _selectedEventModel ? static_cast<int>(_selectedEventModel->EventTierModels.size()) : 0;
}

void AEventView::SetContentUnavailable(bool unavailable) {
    // Changes only the text. Whether the label is visible is decided in SetEventData, by whether
    // there are groups.
    Fields().NoEventsLabel->SetText(_lm->Localize(unavailable ? "EVENT_LOAD_FAILED" : "EVENT_NO_EVENTS"));
}

void AEventView::SetEventData(const std::vector<Ref<IEventGroupModel>>& eventGroupData) {
    _eventGroupData = eventGroupData;
    SerializedFields& fields = Fields();
    fields.NoEventsLabel->GetSceneObject()->SetActive(_eventGroupData.empty());
    if (!_alwaysShowEventGroups) {
        // A list of one group would be a needless stop, so the group is selected at once. This
        // goes through the same kind of action as a selection from the list, and returns before
        // the group list is shown.
        if (_eventGroupData.size() == 1) {
            _dispatchSystem->Dispatch(
                DEventGroupListItemAction{DEventGroupListItemAction::Type::Select, _eventGroupData.front()});
            return;
        }
        if (_eventGroupData.empty()) {
            ShowList(EventListType::EventGroups);
            return;
        }
    }
    ShowList(EventListType::EventGroups);
    fields.EventGroupList->SetDataCount(static_cast<int>(_eventGroupData.size()), true);
}

void AEventView::SelectEventGroup(uint64_t eventGroupId) {
    // Cleared before the lookup, so an id that matches no group cannot keep the store tab or
    // milestone table of the group selected before.
    _selectedEventGroupStoreTabDeepLinkId = 0;
    _selectedEventGroupMilestoneRewardTableId = 0;
    const auto group = FindGroup(eventGroupId);
    if (group) {
        // Returns before the selected id or the visible list changes, so the player stays where
        // they were.
        if (group->IsEmpty()) {
            LogError("Cannot enter event group with no events");
            return;
        }
        _selectedEventGroupStoreTabDeepLinkId = group->StoreDeepLinkTabId();
        _selectedEventGroupMilestoneRewardTableId = group->MilestoneRewardTableId();
    }
    SerializedFields& fields = Fields();
    fields.EventMilestoneRewardBadge->SetContextContentId(_selectedEventGroupMilestoneRewardTableId);
    // The group's own rule, as its Enter and the controller ask it: a group whose lore began before its
    // battles waits for no activation yet, and opens.
    if (group && group->RequiresActivation()) {
        LogError("Cannot enter event group that is not activated");
        return;
    }
    // Has to be compared before the id is overwritten. Coming back to the same group, as the back
    // button does, passes false to the list, and entering another group passes true.
    const bool changed = _selectedEventGroupId != eventGroupId;
    _selectedEventGroupId = eventGroupId;
    ShowList(EventListType::Events);
    const auto* events = SelectedGroupEvents();
    // A group without an event list gives zero rows, which keeps the bind callback from being
    // asked for missing events.
    fields.EventList->SetDataCount(events ? static_cast<int>(events->size()) : 0, changed);
}

void AEventView::SelectEvent(const Ref<EventModel>& selectedEventModel, std::optional<EventTierPanel> panel) {
    // Stored first, because ShowList reads its shipment and the row count and binding below read
    // its tiers.
    _selectedEventModel = selectedEventModel;
    ShowList(EventListType::EventTiers);
    SerializedFields& fields = Fields();
    fields.EventTierList->SetDataCount(SelectedEventTierModelCount(), true);
    // False, because the tier list was given its count just above and needs no second bind.
    UpdateSelectedEventStatus(false);
    AutoScrollTierList();

    const EventTierPanel shown = panel.value_or(fields.DefaultEventTierPanel);
    // Rows bound by the SetDataCount call above may still show the previous panel. ShowTierPanel
    // below moves those rows to this one.
    _visibleTierPanel = shown;
    const Ref<Toggle> toggle = shown == EventTierPanel::Info     ? fields.InfoToggle
                               : shown == EventTierPanel::Units  ? fields.UnitsToggle
                               : shown == EventTierPanel::Spells ? fields.SpellsToggle
                                                                 : fields.RewardsToggle;
    // Set without notification, so that TogglePanel does not run as well. The explicit
    // ShowTierPanel call also covers a toggle that was already on, which would report no change.
    toggle->SetIsOnWithoutNotify(true);
    ShowTierPanel(shown);
}

void AEventView::AutoScrollTierList() {
    if (!_selectedEventModel) {
        return;
    }
    const Serverproto::Event& event = *_selectedEventModel->Event();
    const auto units = _playerDC->GetUnitInventory();
    const auto spells = _playerDC->GetSpellInventory();
    // Ends as the furthest tier that has progress and whose restriction the player's inventory
    // passes. With progress on tiers 0 to 3 and a failed restriction on tier 3, it is 2.
    int target = 0;
    for (int i = 0; i < event.tiers_size(); ++i) {
        const Serverproto::EventTier& tier = event.tiers(i);
        // The first tier without progress ends the search, so progress beyond a gap is not
        // considered.
        if (!_playerDC->GetEventProgress(tier.id())) {
            break;
        }
        const uint64_t restrictionId = tier.battle_node().battle_restriction();
        // A restriction id of zero means the tier has none, and the evaluator is then given null.
        const Gamedata::BattleRestriction* restriction =
            restrictionId != 0 ? _gamedataDC->GetBattleRestriction(restrictionId) : nullptr;
        if (BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(units, spells, restriction)) {
            target = i;
        }
    }
    // The first tier is either the furthest one or the fallback when nothing qualified, and needs
    // no scrolling.
    if (target == 0) {
        return;
    }
    // The list has a row for each tier's chest as well, after its tier's: the furthest tier's row stands
    // further down by the chests of the tiers before it.
    const std::vector<Ref<IEventTierModel>>& rows = _selectedEventModel->EventTierModels;
    int row = target;
    // With a chest after each tier, the rows run tier 0, chest, tier 1, chest, tier 2, so a target
    // of 2 becomes row 4. If no row matches, the tier index itself is used.
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const auto tier = Cast<EventTierModel>(rows[index]);
        // Compares addresses, not ids, so a row matches only if its model points at the very tier
        // message inside this event.
        if (tier && tier->EventTier.Get() == &event.tiers(target)) {
            row = index;
            break;
        }
    }
    Fields().EventTierList->ScrollToIndex(row, AUTO_SCROLL_DURATION);
}

void AEventView::ShowTierPanel(EventTierPanel panel) {
    // Kept for rows that are created or bound later. The loop below reaches only the rows the list
    // has now.
    _visibleTierPanel = panel;
    Fields().EventTierList->ForEachItem<EventTierListItem>(
        [panel](const Ref<EventTierListItem>& row) { row->ShowPanel(panel); });
}

void AEventView::TogglePanel(EventTierPanel panel, bool on) {
    // Changing panels makes one toggle report on and another off. Only the one turned on may
    // choose the panel.
    if (on) {
        ShowTierPanel(panel);
    }
}

void AEventView::UpdateSelectedEventStatus(bool rebindEventTierList) {
    SerializedFields& fields = Fields();
    if (_selectedEventModel && _selectedEventModel->Event()) {
        const Message<Serverproto::Event>& event = _selectedEventModel->Event();
        // May be null when the player has no status for this event. The club button is then
        // hidden, as it is while battles remain or in a view that does not offer it.
        const auto status = _playerDC->GetEventStatus(event->content_id());
        fields.EventStatusComponent->SetStatus(event, status);
        EngineUtil::SetActive(fields.ClubSupportRequestButton,
                              status && _showClubSupportButton && status->battles_remaining() == 0);
    }
    if (rebindEventTierList) {
        const auto* events = SelectedGroupEvents();
        // The count is the same as before; setting it again is what refreshes the rows. The events
        // list is included although the tiers may be showing, so that it is current when the
        // player goes back.
        fields.EventList->SetDataCount(events ? static_cast<int>(events->size()) : 0, false);
        if (_selectedEventModel) {
            fields.EventTierList->SetDataCount(SelectedEventTierModelCount(), false);
        }
    }
}

void AEventView::UpdateEventGroupStatus(bool rebindEventGroupList) {
    if (rebindEventGroupList) {
        Fields().EventGroupList->SetDataCount(static_cast<int>(_eventGroupData.size()), true);
    }
}

void AEventView::ScrollToEvent(uint64_t eventId, float autoScrollDurationS) {
    for (const auto& group : _eventGroupData) {
        // Groups of another model type carry no event list to search and are passed over.
        const auto model = Cast<EventGroupModel>(group);
        if (!model) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(model->Events.size()); ++i) {
            if (model->Events[i]->ContentId() != eventId) {
                continue;
            }
            // Selecting the group shows its events and sets their count, which has to happen
            // before the list can scroll to one of them.
            SelectEventGroup(model->ContentId());
            if (i > Fields().EventList->ItemCountAlongNonScrollAxis()) {
                Fields().EventList->ScrollToIndex(i, autoScrollDurationS);
            }
            break;
        }
    }
}

void AEventView::ScrollToEventGroup(uint64_t eventGroupId, float autoScrollDurationS) {
    for (int i = 0; i < static_cast<int>(_eventGroupData.size()); ++i) {
        if (_eventGroupData[i]->ContentId() == eventGroupId) {
            // The list is shown before it scrolls. An id that matches no group leaves the view as
            // it is.
            ShowList(EventListType::EventGroups);
            Fields().EventGroupList->ScrollToIndex(i, autoScrollDurationS);
            return;
        }
    }
}

void AEventView::RefreshItemRewardPreview() {
    // Binding again makes BindEventTierListItem hand each row the player's current progress and
    // status.
    Fields().EventTierList->BindAllListItemData();
}

void AEventView::SetInstantWinAllEnabled(bool enabled) {
    // InstantWinAllClicked reads this state back to choose between starting the wins and
    // explaining that none are left.
    Fields().InstantWinAllButton->SetInteractable(enabled);
}

void AEventView::CelebrateEventGroupActivation(uint64_t eventGroupId) {
    SerializedFields& fields = Fields();
    for (int i = 0; i < fields.EventGroupList->DataCount(); ++i) {
        // There may be no row for an index, so a missing one is skipped. If the group has no row
        // at all, the blocker is never raised and nothing is left to undo.
        const auto row = Cast<EventGroupListItem>(fields.EventGroupList->GetItem(i));
        if (!row || row->EventGroupId() != eventGroupId) {
            continue;
        }
        fields.FullScreenInputBlocker->SetActive(true);
        // The row reports how long its celebration lasts, and the blocker stays up for exactly
        // that delay.
        const float seconds = row->CelebrateEventGroupActivation();
        // A weak reference, because the row may be gone before the delay ends. The blocker is
        // lowered either way, and the row is finished only if it still exists.
        const Weak<EventGroupListItem> weakRow{row};
        _procrastinator->Delay({this,
                                [this, weakRow] {
                                    // The view's fields may have been released during the delay,
                                    // so they are checked before the blocker is touched.
                                    if (HasFields() && Fields().FullScreenInputBlocker) {
                                        Fields().FullScreenInputBlocker->SetActive(false);
                                    }
                                    if (const Ref<EventGroupListItem> bound = weakRow.Lock()) {
                                        bound->FinishEventGroupActivationCelebration();
                                    }
                                }},
                               seconds);
        return;
    }
}

Color AEventView::GetDefaultEventGroupPanelColor() const {
    // Read from the list's template, not from a row, so the colour is available before any group
    // is bound. White stands in when there is no template.
    return Fields().EventGroupList->ItemTemplate<EventGroupListItem>()
               ? Fields().EventGroupList->ItemTemplate<EventGroupListItem>()->DefaultPanelColor()
               : Color::White();
}

Color AEventView::GetDefaultEventGroupFrameColor() const {
    return Fields().EventGroupList->ItemTemplate<EventGroupListItem>()
               ? Fields().EventGroupList->ItemTemplate<EventGroupListItem>()->DefaultFrameColor()
               : Color::White();
}

Message<Serverproto::Event> AEventView::SelectedEvent() const {
    return _selectedEventModel ? _selectedEventModel->Event() : nullptr;
}

// Rows

void AEventView::InitializeEventGroupListItem(const Ref<EventGroupListItem>& listItem) {
    listItem->Initialize(WidgetDependencies());
}

void AEventView::BindEventGroupListItem(const Ref<EventGroupListItem>& listItem, int index) {
    // An index outside the data is ignored, and the row keeps what it last showed.
    if (index >= 0 && index < static_cast<int>(_eventGroupData.size())) {
        listItem->SetData(_eventGroupData[index]);
    }
}

void AEventView::InitializeEventListItem(const Ref<EventListItem>& listItem) {
    listItem->Initialize(WidgetDependencies());
    // Done once when the row is created, since the answer depends on the view and not on the
    // event.
    if (!BadgesItsEntries()) {
        listItem->HideBadge();
    }
}

void AEventView::BindEventListItem(const Ref<EventListItem>& listItem, int index) {
    const auto* events = SelectedGroupEvents();
    if (!events || index < 0 || index >= static_cast<int>(events->size())) {
        return;
    }
    const Ref<IEventModel>& model = (*events)[index];
    const auto status = _playerDC->GetEventStatus(model->ContentId());
    uint64_t stars = 0;
    // One, not zero, so that a model of neither kind handled below still has a maximum above its
    // zero stars.
    uint64_t maxStars = 1;
    bool lock = false;
    bool autoComplete = false;
    if (const auto event = Cast<EventModel>(model)) {
        const Serverproto::Event& record = *event->Event();
        // A tier without progress adds nothing: three tiers with 3 stars, 2 stars and no progress
        // give 5 of 9. The sum saturates, so huge counts stop at the largest value instead of
        // wrapping to a small one.
        for (const auto& tier : record.tiers()) {
            if (const auto progress = _playerDC->GetEventProgress(tier.id())) {
                stars = Saturating::Add<uint64_t>(stars, progress->star_count());
            }
        }
        maxStars = MAX_STARS_PER_TIER * static_cast<uint64_t>(record.tiers_size());
    } else if (const auto map = Cast<TowerMapEventModel>(model)) {
        // Tower maps use floors in place of stars. Before the event begins, its progress stays at
        // zero and auto-complete stays off.
        const bool begun = EventExtensions::HasBegun(*map->TowerEvent);
        if (begun) {
            if (const auto towerStatus = _towerDC->GetTowerStatus(map->TowerEventMap->id())) {
                // A run past the last floor has climbed them all, and counts no more.
                stars = std::min<uint64_t>(towerStatus->current_node(), map->TowerEventMap->node_count());
                autoComplete = map->TowerEventMap->auto_complete_enabled();
            }
        }
        maxStars = map->TowerEventMap->node_count();
        // Locked applies only to a map that has begun but cannot be played; one that is still to
        // come is not marked as locked.
        lock = begun && !_eventUtility->CanPlayTowerEventMap(map->TowerEventMap->id());
    }
    listItem->SetData(model, status, stars, maxStars, lock, autoComplete);
}

void AEventView::InitializeEventTierListItem(const Ref<EventTierListItem>& listItem) {
    // The list itself is the owner identifier, the same object HandleDispatchAction compares
    // against when an item is tapped.
    listItem->Initialize(WidgetDependencies(), Ref<Object>(Fields().EventTierList), TierPreviewTextKey());
    listItem->ShowPanel(_visibleTierPanel);
}

void AEventView::BindEventTierListItem(const Ref<EventTierListItem>& listItem, int index) {
    if (!_selectedEventModel || index < 0 || index >= SelectedEventTierModelCount()) {
        return;
    }
    const Ref<IEventTierModel>& tierModel = _selectedEventModel->EventTierModels[index];
    // The model's type selects the overload. Battle tiers and chests share one row type, so the
    // same row may be bound to either in turn.
    if (const auto tier = Cast<EventTierModel>(tierModel)) {
        listItem->SetData(_selectedEventModel, tier->EventTier,
                          _playerDC->GetEventProgress(tier->EventTier->id()),
                          _playerDC->GetEventStatus(_selectedEventModel->ContentId()));
    } else if (const auto chest = Cast<EventTierRewardChestModel>(tierModel)) {
        listItem->SetData(chest, _eventUtility->GetEventRewardChestState(chest->RewardChest));
    }
    // Repeated after every bind, so a row that was filled while another panel was chosen comes up
    // with the current one.
    listItem->ShowPanel(_visibleTierPanel);
}

void AEventView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The action may come from item rows anywhere, so only those whose owner is this view's tier
    // list open the details popup from here.
    if (!HasFields() || action.OwnerIdentifier != Ref<Object>(Fields().EventTierList)) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                            New<InventoryItemDetailsController::Context>(
                                action.ItemId, true, 0,
                                InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
                                action.IsVipExclusive)});
}

// Taps

void AEventView::InstantWinAllClicked() {
    // The order matters: a player without VIP is shown the offer whatever the button's state, and
    // only a VIP player can reach the message that the wins are used up.
    if (!_playerDC->IsVip()) {
        _dispatchSystem->Dispatch(DEventViewAction{DEventViewAction::Type::ShowVip});
    } else if (Fields().InstantWinAllButton->Interactable()) {
        _dispatchSystem->Dispatch(DEventViewAction{DEventViewAction::Type::InstantWinAll});
    } else {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("EVENT_AUTO_WIN_ALL_EXPENDED")});
    }
}

void AEventView::StoreDeepLinkClicked() {
    _dispatchSystem->Dispatch(DEventViewStoreDeepLinkAction{_selectedEventGroupStoreTabDeepLinkId});
}

void AEventView::MilestoneRewardClicked() {
    _dispatchSystem->Dispatch(DEventViewMilestoneRewardAction{_selectedEventGroupMilestoneRewardTableId});
}

void AEventView::ProcessBackButton() {
    if (_shownList == EventListType::EventTiers) {
        // Read while the event is still selected. The event's own group is preferred to the stored
        // id, which serves only when there is no event.
        const uint64_t groupId =
            _selectedEventModel ? _selectedEventModel->EventGroupId() : _selectedEventGroupId;
        // The events list shows its own shipment, as when it was first shown: hiding it after the list has
        // chosen it would take the group's shortcut away until the group is entered again.
        SelectEventGroup(groupId);
        // Cleared before the dispatch, so a handler that asks SelectedEvent for the event already
        // gets null.
        _selectedEventModel = nullptr;
        _dispatchSystem->Dispatch(DEventViewClearSelectedEventAction{});
        return;
    }
    // With fewer than two groups and no forced group list, there is no group list worth returning
    // to, so back leaves the events through the base class.
    if (_shownList != EventListType::Events || (!_alwaysShowEventGroups && _eventGroupData.size() < 2)) {
        AStandardView::ProcessBackButton();
        return;
    }
    // Set to zero before ShowList, which would otherwise dim the icons by the start time of the
    // group just left.
    _selectedEventGroupId = 0;
    _dispatchSystem->Dispatch(DEventViewClearSelectedEventGroupAction{});
    ShowList(EventListType::EventGroups);
}

// Tutorial pointers

Ref<RectTransform> AEventView::GetDynamicPointAtObject(std::string_view pointAtId) {
    // The id has the form kind, number and target, as in "*event:42:abc". The target is passed on
    // to the row, parts after the third are ignored, and fewer than three give no pointer.
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    if (parts.size() < 3) {
        return nullptr;
    }
    SerializedFields& fields = Fields();
    // The kind must match the visible list, so a pointer meant for another list resolves to null
    // and does not move the view.
    if (parts[0] == "*event_group" && _shownList == EventListType::EventGroups) {
        const auto id = ParseNumber<uint64_t>(parts[1]);
        if (!id) {
            return nullptr;
        }
        for (int i = 0; i < static_cast<int>(_eventGroupData.size()); ++i) {
            if (_eventGroupData[i]->ContentId() == *id) {
                // Going to the index first gives the list the chance to create the row, which may
                // not exist while it is scrolled out of sight.
                fields.EventGroupList->GoToIndex(i);
                const auto row = Cast<EventGroupListItem>(fields.EventGroupList->GetItem(i));
                return row ? row->GetDynamicPointAtObject(parts[2]) : nullptr;
            }
        }
        return nullptr;
    }
    if (parts[0] == "*event" && _shownList == EventListType::Events) {
        const auto id = ParseNumber<uint64_t>(parts[1]);
        const auto* events = SelectedGroupEvents();
        // Without a readable id or a group with events there is nothing to search. An id that is
        // not in the selected group also ends in null, with no look at other groups.
        if (!id || !events) {
            return nullptr;
        }
        for (int i = 0; i < static_cast<int>(events->size()); ++i) {
            if ((*events)[i]->ContentId() == *id) {
                fields.EventList->GoToIndex(i);
                const auto row = Cast<EventListItem>(fields.EventList->GetItem(i));
                return row ? row->GetDynamicPointAtObject(parts[2]) : nullptr;
            }
        }
        return nullptr;
    }
    if (parts[0] == "*event_tier" && _shownList == EventListType::EventTiers && _selectedEventModel &&
        _selectedEventModel->Event()) {
        // The number is a position here, not a content id. A signed type lets "-1" be parsed and
        // then refused by the range check.
        const auto n = ParseNumber<int32_t>(parts[1]);
        if (!n || *n < 0 || *n >= SelectedEventTierModelCount()) {
            return nullptr;
        }
        const int tierCount = static_cast<int>(std::count_if(
            _selectedEventModel->EventTierModels.begin(), _selectedEventModel->EventTierModels.end(),
            [](const auto& model) { return static_cast<bool>(Cast<EventTierModel>(model)); }));
        const int index = std::min(*n, tierCount);
        fields.EventTierList->GoToIndex(index);
        const auto row = Cast<EventTierListItem>(fields.EventTierList->GetItem(index));
        return row ? row->GetDynamicPointAtObject(parts[2]) : nullptr;
    }
    return nullptr;
}

}  // namespace Taviolo
