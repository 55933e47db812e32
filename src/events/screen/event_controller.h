#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "events/arena/model/lta_actions.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_actions.h"
#include "events/model/event_contexts.h"
#include "events/model/i_event_group_model.h"
#include "events/screen/event_screen_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "player/model/player_actions.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/instant_battle/instant_battle_controller.h"
#include "social/club/widgets/club_support_request_button.h"
#include "units/model/card_list_actions.h"

namespace Serverproto {
class BattleService;
class EventService;
class LeaderboardChallengeService;
}  // namespace Serverproto

namespace Tessark {
class AccountPrefs;
class IHapticController;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class AEventView;
class ClubServiceUtility;
class ClubUtil;
class DialogManager;
class EventDomainController;
class EventModel;
class EventUtility;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;

/// The events screens' own: it loads their content, turns it into ordered groups for the view, notices
/// what has run out or begun since, and carries out the player's commands. A subclass names the request,
/// the texts and the kind of event.
class AEventController
    : public AFeatureController,
      public Handles<DEventViewAction, DEventGroupListItemAction, DEventListItemAction,
                     DEventTierListItemAction, DEventRefreshAttemptAction,
                     DEventViewClearSelectedEventGroupAction, DEventViewClearSelectedEventAction,
                     DEventStatusProcessedAction, DUnitListItemAction, DSpellListItemAction,
                     DClubSupportRequestButtonAction, DEventRewardChestAction, DEventViewStoreDeepLinkAction,
                     DEventViewMilestoneRewardAction, DEventMilestoneRewardsResolvedAction,
                     DPopupControllerAction, DClubInventoryItemDailyLimitMaxedAction,
                     DInstantBattleViewAction, DLtaLeaderboardProgressWidgetAction,
                     DEventGroupActivationFailedAction> {
public:
    /// How long every scroll that the controller asks for takes.
    static constexpr float AUTO_SCROLL_DURATION_S = 0.6f;
    /// How long the screen waits before it asks again for what a refresh could not bring up to date.
    static constexpr double REFRESH_RETRY_DELAY_S = 10.0;
    /// The preference that a progression booster writes with the event that it advanced.
    static constexpr const char* HYPER_DRIVE_EVENT_PROGRESSED_ID_KEY = "{0}_HYPER_DRIVE_EVENT_PROGRESSED_ID";

    using LeaderboardChallengePair = std::pair<Message<Serverproto::LeaderboardChallengeDefinition>,
                                               Message<Serverproto::LeaderboardChallengeStatus>>;
    using Groups = std::vector<Ref<IEventGroupModel>>;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// Replaces the groups; every list but `events` may be absent.
    void SetEvents(
        const std::vector<Message<Serverproto::Event>>& events,
        const std::optional<std::vector<Message<Serverproto::EventGroup>>>& eventGroups,
        const std::optional<std::vector<Message<Serverproto::InfoEvent>>>& infoEvents,
        const std::optional<std::vector<Message<Serverproto::TowerEvent>>>& towerEvents,
        const std::optional<std::vector<LeaderboardChallengePair>>& leaderboardChallenges,
        const std::optional<std::vector<Message<Serverproto::LimitedTimeArena>>>& limitedTimeArenas);

    const Groups& EventGroupData() const { return _eventGroupData; }
    uint64_t HighestPriorityEventId() const { return _highestPriorityEvenID; }
    /// Complete groups after the others, then by their sort order.
    static void SortEventGroups(Groups& groups);
    /// What a group is ordered by, read once per sort.
    struct GroupOrderKey {
        bool IsComplete = false;
        int64_t SortOrder = 0;
    };
    /// Below 0 when `a` comes first: unfinished groups before finished ones, then by their sort order.
    static int CompareEventGroups(const GroupOrderKey& a, const GroupOrderKey& b);

    // Selection, also from the rows' actions.
    void SelectEventGroup(const Ref<IEventGroupModel>& eventGroup);
    void SelectEvent(uint64_t eventContentId, std::optional<EventTierPanel> visibleTierPanel);
    void SelectTowerEvent(uint64_t eventContentId, uint64_t towerMapId);
    void ScrollToEvent(uint64_t eventContentId);
    /// True when the event's group has to be activated first, and the list has gone to it.
    bool RedirectSelectedEventForEventGroupActivation(uint64_t eventContentId);

    /// Reads the groups and their events again for the guard, and shows them.
    void GroupsReadAgain(const Callback<void(bool)>& finished);
    void ReloadEvents();

protected:
    /// Where the player stands in the view: the list shown, the group and the event chosen, the tiers' panel.
    struct Standing {
        /// On an event's tiers, or on a group's events.
        bool InAnEvent = false;
        bool InAGroup = false;
        uint64_t GroupId = 0;
        uint64_t EventContentId = 0;
        EventTierPanel Panel = EventTierPanel::Info;
    };
    Standing StandingInTheView() const;
    /// After a reload, back in the event or the group where the player stood, where the events still hold it.
    void ReturnTo(const Standing& standing);

    virtual void GetEvents(Action finished) = 0;
    virtual void LoadView(Action finished) = 0;
    virtual void FinishInitialization(const Ref<GameStateTransitionContext>& context);
    virtual std::string EventExpiredLocKey() const = 0;
    virtual std::string EventStatusExpiredLocKey() const = 0;
    virtual std::string EventRpcName() const = 0;
    virtual EventGameStateContext::EventType EventType() const = 0;
    virtual std::string KelvoSdkVgpActionName() const = 0;

    Ref<GameStateTransitionContext> CreateContext() override;

    /// A subclass's request for the screen's content failed: a screen left without groups says so, rather
    /// than that there are no events.
    void EventsRequestFailed() { _eventsRequestFailed = true; }
    /// Hands the groups to the view, and whether the last request for them failed.
    void ShowEventData();

    void FinishInitializingEventModels();
    void CacheActiveEventStatuses();
    void CacheActiveEventStatusesAndUpdateView();
    void CheckForExpiredEventOrStatus();
    /// Whether a member of a group has ended, or a group has begun since the events were last loaded.
    bool AnyGroupNeedsReload(DateTime now) const;
    /// Puts off the next check when a reload, or a status refresh, has ended with its reason still there.
    void HoldOffRefreshIfStillDue(bool afterReload);
    void UpdateEventStatuses();
    void ShowDefaultHud();
    void GetHyperDriveProgressionEventId();

    // Rewards that reach the screen outside a battle
    void ProcessPendingRewards();
    void SendMilestoneRewardAnalytics(const std::string& tag, int64_t refId, uint64_t tableId,
                                      const Message<Serverproto::InventoryDelta>& rewards);
    void ProcessActivationRewards(const Message<Serverproto::InventoryDelta>& rewards);

    // Commands
    void EnterBattle(const Message<Serverproto::EventIdentifier>& eventId);
    /// Says so when the event has ended, whose battles the server no longer takes.
    bool SaysItHasEnded(const Serverproto::Event& event);
    void InstantBattle(const Message<Serverproto::EventIdentifier>& eventId);
    void InstantWinAll();
    void SendInstantWinAllTelemetry(
        int64_t previousBattlesRemaining,
        const Message<Serverproto::InstantBattleAllDailyEventsResponse>& response);
    void UpdateInstantWinAllEnabled();
    void ConfirmBattleLimitRefresh(const Message<Serverproto::Event>& evt);
    void RefreshBattleLimit(uint64_t eventContentId, bool useFreeClubSupport, Action success);
    void ActivateEventGroup(uint64_t eventGroupId, std::optional<DateTime> startTime);
    void ClaimRewardChest(const Message<Serverproto::EventIdentifier>& eventIdentifier);
    void WarnForDepletedPersistentRewardsBeforeProceeding(
        const Message<Serverproto::EventIdentifier>& eventId, Action action);

    Inject<Serverproto::EventService> _eventService{this};
    Inject<Serverproto::LeaderboardChallengeService> _lcService{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<LocalizationManager> _lm{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<ClubUtil> _clubUtil{this};
    Inject<EventUtility> _eventUtility{this};
    Inject<IHapticController> _hapticController{this};
    Inject<AccountPrefs> _accountPrefs{this};

    Groups _eventGroupData;
    Ref<AEventView> _view;
    /// After a claim or read whose answer never came, reads the record again and shows the tiers by it.
    Ref<UnansweredCallGuard> _guard;
    std::vector<Message<Serverproto::EventStatus>> _activeEventStatuses;
    std::vector<uint64_t> _expiredEventStatusEventIds;
    bool _refreshingEventOrStatus = false;
    /// A group's activation whose answer never came: the groups are read again with the record.
    bool _areGroupsUnsure = false;
    bool _eventsRequestFailed = false;
    DateTime _nextRefreshCheck = DateTime::Min();
    Message<Serverproto::InventoryDelta> _resolvedMilestoneRewards;
    Message<Serverproto::ExpiredMilestoneRewards> _resolvedMilestoneRewardsBySource;
    std::deque<uint64_t> _rewardedProfileTrophies;
    IEventGroupModel::CustomHudDataCache _customHudData;
    uint64_t _highestPriorityEvenID = 0;

private:
    void HandleDispatchAction(DEventViewAction action) override;
    void HandleDispatchAction(DEventGroupListItemAction action) override;
    void HandleDispatchAction(DEventListItemAction action) override;
    void HandleDispatchAction(DEventTierListItemAction action) override;
    void HandleDispatchAction(DEventRefreshAttemptAction action) override;
    void HandleDispatchAction(DEventViewClearSelectedEventGroupAction action) override;
    void HandleDispatchAction(DEventViewClearSelectedEventAction action) override;
    void HandleDispatchAction(DEventStatusProcessedAction action) override;
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(DSpellListItemAction action) override;
    void HandleDispatchAction(DClubSupportRequestButtonAction action) override;
    void HandleDispatchAction(DEventRewardChestAction action) override;
    void HandleDispatchAction(DEventViewStoreDeepLinkAction action) override;
    void HandleDispatchAction(DEventViewMilestoneRewardAction action) override;
    void HandleDispatchAction(DEventMilestoneRewardsResolvedAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction action) override;
    void HandleDispatchAction(DInstantBattleViewAction action) override;
    void HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) override;
    void HandleDispatchAction(DEventGroupActivationFailedAction action) override;

    void ApplyTransitionContext(const Ref<GameStateTransitionContext>& context);
    void RequestNextProfileTrophyCelebration();
    void SendDailyInstantBattle(const Message<Serverproto::EventIdentifier>& eventId);
    void OfferScheduledInstantBattle(const Message<Serverproto::EventIdentifier>& eventId);
    /// The first battle event of that id in a group, or null.
    Ref<EventModel> FindEventModel(uint64_t eventContentId) const;
    void AlertText(const std::string& key);
    static Type SquadScreenType();

    Ref<AsyncJobExecutor> _initJobs;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
