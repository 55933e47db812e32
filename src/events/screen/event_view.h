#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/model/event_contexts.h"
#include "events/model/i_event_group_model.h"
#include "events/model/i_event_model.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "player/model/item_actions.h"

namespace Engine {
class Graphic;
class Toggle;
}  // namespace Engine

namespace Tessark {
class ABadgingController;
class Badge;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class ClubSupportRequestButton;
class EventDomainController;
class EventGroupListItem;
class EventListItem;
class EventModel;
class EventStatusComponent;
class EventTierListItem;
class EventUtility;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class ShipmentButtonWidget;
class TowerDomainController;

/// The events screen: the groups, the events of the selected group and the tiers of the selected event, one
/// list at a time, with the status block of the selected event and the group's links. It decides nothing:
/// every tap leaves as an action.
class AEventView : public AStandardView,
                   public IEventGroupActivationView,
                   public Handles<DInventoryItemListItemAction> {
public:
    static constexpr float AUTO_SCROLL_DURATION = 0.6f;
    static constexpr float NOT_STARTED_ICON_ALPHA = 0.5f;

    enum class EventListType { EventGroups, Events, EventTiers };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Label>, NoEventsLabel);
        SERIALIZED(Ref<SceneObject>, EventGroupListRoot);
        SERIALIZED(Ref<WrappedScrollRect>, EventGroupList);
        SERIALIZED(Ref<SceneObject>, EventListRoot);
        SERIALIZED(Ref<WrappedScrollRect>, EventList);
        SERIALIZED(Ref<SceneObject>, EventTierListRoot);
        SERIALIZED(Ref<WrappedScrollRect>, EventTierList);
        SERIALIZED(Ref<SceneObject>, TierSpecificContainer);
        SERIALIZED(EventTierPanel, DefaultEventTierPanel, EventTierPanel::Info);
        SERIALIZED(Ref<EventStatusComponent>, EventStatusComponent);
        SERIALIZED(Ref<ShipmentButtonWidget>, ShipmentWidget);
        SERIALIZED(Ref<Graphic>, ShipmentIcon);
        SERIALIZED(Ref<ClubSupportRequestButton>, ClubSupportRequestButton);
        SERIALIZED(Ref<Button>, InstantWinAllButton);
        SERIALIZED(Ref<SceneObject>, InstantWinAllRoot);
        SERIALIZED(Ref<SceneObject>, StoreDeepLinkRoot);
        SERIALIZED(Ref<Button>, StoreDeepLinkButton);
        SERIALIZED(Ref<SceneObject>, FullScreenInputBlocker);
        SERIALIZED(Ref<SceneObject>, EventMilestoneRewardContainer);
        SERIALIZED(Ref<Button>, EventMilestoneRewardButton);
        SERIALIZED(Ref<Graphic>, EventMilestoneRewardIcon);
        SERIALIZED(Ref<Badge>, EventMilestoneRewardBadge);
        SERIALIZED(Ref<Toggle>, InfoToggle);
        SERIALIZED(Ref<Toggle>, UnitsToggle);
        SERIALIZED(Ref<Toggle>, SpellsToggle);
        SERIALIZED(Ref<Toggle>, RewardsToggle);
    };

    virtual void Initialize();
    void TickUpdate();
    void SetEventData(const std::vector<Ref<IEventGroupModel>>& eventGroupData);
    void SelectEventGroup(uint64_t eventGroupId);
    void SelectEvent(const Ref<EventModel>& selectedEventModel, std::optional<EventTierPanel> panel);
    void UpdateSelectedEventStatus(bool rebindEventTierList);
    void UpdateEventGroupStatus(bool rebindEventGroupList);
    void ScrollToEvent(uint64_t eventId, float autoScrollDurationS);
    void ScrollToEventGroup(uint64_t eventGroupId, float autoScrollDurationS);
    void RefreshItemRewardPreview();
    void SetInstantWinAllEnabled(bool enabled);
    /// With no groups to show, says whether there are none or whether they could not be loaded.
    void SetContentUnavailable(bool unavailable);
    void CelebrateEventGroupActivation(uint64_t eventGroupId) override;
    Color GetDefaultEventGroupPanelColor() const;
    Color GetDefaultEventGroupFrameColor() const;

    uint64_t SelectedEventGroupId() const { return _selectedEventGroupId; }
    /// Null without one.
    Message<Serverproto::Event> SelectedEvent() const;
    EventTierPanel VisibleTierPanel() const { return _visibleTierPanel; }
    EventListType ShownList() const { return _shownList; }
    /// The events of the selected group; null when it is no group of events.
    const std::vector<Ref<IEventModel>>* SelectedGroupEvents() const;

protected:
    std::string TemplateName() const override { return "EventView"; }
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    void ProcessBackButton() override;

    virtual void BindEventTierListItem(const Ref<EventTierListItem>& listItem, int index);
    virtual std::string HudTitleKey() const = 0;
    virtual std::string TierPreviewTextKey() const = 0;
    /// Whether the rows of a group's entries carry the badge of the battles that they have left to play.
    virtual bool BadgesItsEntries() const { return true; }

    bool _alwaysShowEventGroups = false;
    bool _showClubSupportButton = false;

    Inject<FeatureLockController> _featureLockController{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<TowerDomainController> _towerDC{this};
    Inject<EventUtility> _eventUtility{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<ABadgingController> _badgingController{this};

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void ShowList(EventListType listType);
    void ShowTierPanel(EventTierPanel panel);
    void TogglePanel(EventTierPanel panel, bool on);
    void AutoScrollTierList();
    Ref<IEventGroupModel> FindGroup(uint64_t eventGroupId) const;
    int SelectedEventTierModelCount() const;

    void InitializeEventGroupListItem(const Ref<EventGroupListItem>& listItem);
    void BindEventGroupListItem(const Ref<EventGroupListItem>& listItem, int index);
    void InitializeEventListItem(const Ref<EventListItem>& listItem);
    void BindEventListItem(const Ref<EventListItem>& listItem, int index);
    void InitializeEventTierListItem(const Ref<EventTierListItem>& listItem);

    void InstantWinAllClicked();
    void StoreDeepLinkClicked();
    void MilestoneRewardClicked();

    std::vector<Ref<IEventGroupModel>> _eventGroupData;
    uint64_t _selectedEventGroupId = 0;
    uint64_t _selectedEventGroupStoreTabDeepLinkId = 0;
    uint64_t _selectedEventGroupMilestoneRewardTableId = 0;
    uint64_t _shipmentDefId = 0;
    Ref<EventModel> _selectedEventModel;
    EventTierPanel _visibleTierPanel = EventTierPanel::Info;
    EventListType _shownList = EventListType::EventGroups;
};

/// The schedule's groups, always listed, with the club's help to refresh a battle limit.
class ScheduledEventView final : public AEventView {
public:
    void Initialize() override;

protected:
    std::string HudTitleKey() const override { return "SCHEDULED_EVENT_HUD_TITLE"; }
    std::string TierPreviewTextKey() const override { return "EVENT_COMINGSOON_PREVIEW"; }
};

/// The day's events, with their instant win for VIP players.
class DailyEventView final : public AEventView {
public:
    void Initialize() override;

protected:
    std::string HudTitleKey() const override { return "DAILY_EVENT_HUD_TITLE"; }
    std::string TierPreviewTextKey() const override { return "CHALLENGE_COMINGSOON_PREVIEW"; }
    /// The day's events are no scheduled events: no badge counts their battles.
    bool BadgesItsEntries() const override { return false; }
};

}  // namespace Taviolo
