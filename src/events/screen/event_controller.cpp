/*
 * Runs the part that events screens share, while a subclass supplies the request, the view and the
 * names. Initialize queues the loading jobs, SetEvents turns the reply into sorted group models,
 * and FinishInitialization colours them, shows them and applies the transition context. After
 * that, ticks look for expired groups or statuses and read them again, with
 * _refreshingEventOrStatus keeping a second refresh from starting. Selection, scrolling and
 * refresh search the shared _eventGroupData; SetEvents replaces it, so colours, cached statuses
 * and the view's data must be set again afterwards. Milestone rewards wait until the screen is
 * ready.
 */
#include "events/screen/event_controller.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "app/kit/common_extensions.h"
#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "events/arena/model/limited_time_arena_model.h"
#include "events/arena/model/lta_state_utils.h"
#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_extensions.h"
#include "events/model/event_group_model.h"
#include "events/model/event_model.h"
#include "events/model/event_utility.h"
#include "events/screen/event_view.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/rpc/service_actions.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/trophies/profile_trophy_celebration_controller.h"
#include "net/proto_util.h"
#include "net/services/event_service.h"
#include "net/services/leaderboard_challenge_service.h"
#include "player/model/player_domain_controller.h"
#include "pve/tower/model/tower_map_event_model.h"
#include "pve/tower/screen/tower_game_state.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/services/club_service_utility.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_model.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_game_state.h"

namespace Taviolo {

namespace {

/// When events were last loaded, by any events screen.
AppStatic<DateTime> s_lastRefreshTime{DateTime::Min()};

/// Said when a group, or an event of one, is entered before the player has activated the group.
constexpr const char* ACTIVATE_FIRST_KEY = "EVENT_GROUP_ACTIVATE_FIRST";

// Returns a copy of the first element that passes the test. The element type must be constructible
// from nullptr, as Ref is, because that is the answer when nothing matches.
template <class List, class Test>
auto FirstOrNull(const List& list, Test test) -> std::remove_cvref_t<decltype(*std::begin(list))> {
    for (const auto& element : list) {
        if (test(element)) {
            return element;
        }
    }
    return nullptr;
}

}  // namespace

// The view, the events and the dialog manager load as separate jobs, and FinishInitialization is
// the callback of the whole run. The guard is created first, so it exists before an activation can
// be refused.
void AEventController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // A tier's chest and an event's battles left show as the player's record has them, and a club mate's
    // help as the club has it: once both have been read again, the screen shows them.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The read asks for the club's support status first and updates the screen in its callback, so
    // that both sources are fresh when the view is drawn again.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         _clubServiceUtility->GetPlayerClubSupportStatus(
                             Serverproto::CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT,
                             {this, [this, finished] {
                                  // The exchange clears the flag as it reads it, so one unanswered
                                  // activation leads to one fresh read of the groups. Without the
                                  // flag the groups stay as they are and only the statuses are
                                  // cached again.
                                  if (std::exchange(_areGroupsUnsure, false)) {
                                      GroupsReadAgain(finished);
                                      return;
                                  }
                                  CacheActiveEventStatusesAndUpdateView();
                                  finished(true);
                              }});
                     }});
    _initJobs = New<AsyncJobExecutor>();
    _initJobs->Add({Weak{this}, [this](Action finished) { LoadView(finished); }});
    _initJobs->Add({Weak{this}, [this](Action finished) {
                        GetEvents({this, [finished] {
                                       // Stamped once GetEvents has finished. AnyGroupNeedsReload
                                       // compares group start times with it, to find groups that
                                       // started after the last load.
                                       s_lastRefreshTime = Chronos::SyncedRealTimeUtc();
                                       finished();
                                   }});
                    }});
    _initJobs->Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    _initJobs->Execute({Weak{this}, [this, context] { FinishInitialization(context); }});
}

void AEventController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // The guard, the groups and the dialog manager are shut down before the base class, in the
    // reverse of the order in which Initialize brought the base up before them.
    _guard->Shutdown();
    for (const auto& group : _eventGroupData) {
        group->Shutdown();
    }
    _dialogManager->Shutdown();
    AFeatureController::Shutdown();
}

void AEventController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Until FinishInitialization has completed, the models may not be coloured or shown yet, so
    // neither the view nor the expiry check runs.
    if (!_featureInitialized) {
        return;
    }
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
    CheckForExpiredEventOrStatus();
}

// Building the groups

void AEventController::SetEvents(
    const std::vector<Message<Serverproto::Event>>& events,
    const std::optional<std::vector<Message<Serverproto::EventGroup>>>& eventGroups,
    const std::optional<std::vector<Message<Serverproto::InfoEvent>>>& infoEvents,
    const std::optional<std::vector<Message<Serverproto::TowerEvent>>>& towerEvents,
    const std::optional<std::vector<LeaderboardChallengePair>>& leaderboardChallenges,
    const std::optional<std::vector<Message<Serverproto::LimitedTimeArena>>>& limitedTimeArenas) {
    // Rows keep showing the old models until they are bound anew, and an activation of one may still be under
    // way: they share them, and its reply finds the view through a reference that tests null once it is gone.
    _eventGroupData.clear();
    // A failed request does not come through here in the daily controller, so its flag and the
    // earlier groups stay for ShowEventData to report. A good answer clears the flag.
    _eventsRequestFailed = false;

    // Fills one group with its entries. With a group id of 7, only entries whose event_group_id is
    // 7 are taken; with nullopt, every entry is. An entry whose group id matches none of the given
    // groups therefore ends up in no group.
    const auto addEntries = [&](EventGroupModel& model, std::optional<uint64_t> groupId) {
        for (const auto& event : events) {
            if (!groupId || event->event_group_id() == *groupId) {
                model.Events.push_back(New<EventModel>(event));
            }
        }
        if (infoEvents) {
            for (const auto& infoEvent : *infoEvents) {
                if (!groupId || infoEvent->event_group_id() == *groupId) {
                    model.Events.push_back(New<InfoEventModel>(infoEvent));
                }
            }
        }
        if (towerEvents) {
            for (const auto& towerEvent : *towerEvents) {
                if (groupId && towerEvent->event_group_id() != *groupId) {
                    continue;
                }
                // Each map becomes an entry of its own: a tower event with three maps gives three
                // entries that share the same TowerEvent. That is why SelectTowerEvent needs the
                // map id besides the content id.
                for (const auto& map : ShareAll(towerEvent->maps())) {
                    model.Events.push_back(New<TowerMapEventModel>(towerEvent, map));
                }
            }
        }
    };

    if (eventGroups) {
        for (const auto& group : *eventGroups) {
            const auto model = Scope().Instantiate<EventGroupModel>(group);
            addEntries(*model, group->content_id());
            _eventGroupData.push_back(model);
        }
    } else {
        // With no groups from the caller, one is made here to hold all entries. Its content id is
        // left unset, and it is marked as activated so that its events can be entered at once.
        const auto group = NewMessage<Serverproto::EventGroup>();
        group->set_has_player_activated(true);
        const auto model = Scope().Instantiate<EventGroupModel>(group);
        addEntries(*model, std::nullopt);
        _eventGroupData.push_back(model);
    }

    // Challenges and arenas stand beside the event groups as groups of their own, and are left out
    // while their feature is locked. They are added before the sort, so they are ordered together
    // with the rest.
    if (leaderboardChallenges &&
        _featureLockController->IsUnlocked(FeatureLockController::Feature::LeaderboardChallenge, false)) {
        for (const auto& [definition, status] : *leaderboardChallenges) {
            _eventGroupData.push_back(New<LeaderboardChallengeModel>(
                definition, status, Ref(_lcService.Get()), Ref(_dispatchSystem.Get())));
        }
    }
    if (limitedTimeArenas &&
        _featureLockController->IsUnlocked(FeatureLockController::Feature::LimitedTimeArena, false)) {
        for (const auto& arena : *limitedTimeArenas) {
            // An arena must also pass this check; one that may not be shown gets no model at all.
            if (EventDomainController::GetCanShowLta(*arena)) {
                _eventGroupData.push_back(New<LimitedTimeArenaModel>(arena, *_eventDC));
            }
        }
    }
    if (_eventGroupData.size() > 1) {
        SortEventGroups(_eventGroupData);
    }
    // Must come before the loop below, because each group's Sort takes the id that this call
    // reads.
    GetHyperDriveProgressionEventId();
    for (const auto& group : _eventGroupData) {
        group->Sort(_highestPriorityEvenID);
    }
}

// Puts unfinished groups before complete ones and, among equals, the lower SortOrder first. An
// unfinished group with order 9 thus comes before a complete one with order 1. Zero means a tie,
// which the stable sort leaves in the given order.
int AEventController::CompareEventGroups(const GroupOrderKey& a, const GroupOrderKey& b) {
    if (a.IsComplete != b.IsComplete) {
        return a.IsComplete ? 1 : -1;
    }
    return a.SortOrder < b.SortOrder ? -1 : (a.SortOrder > b.SortOrder ? 1 : 0);
}

void AEventController::SortEventGroups(Groups& groups) {
    // Each group's keys are read once, at one reading of the clock, so that the order holds together.
    std::vector<GroupOrderKey> keys;
    keys.reserve(groups.size());
    for (const auto& group : groups) {
        keys.push_back({group->IsComplete(), group->SortOrder()});
    }
    // Positions are sorted rather than the groups themselves, so that each position still finds
    // its key in keys.
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // For three unfinished groups with sort orders 5, 2 and 2, order becomes 1, 2, 0: the two
    // equal groups keep their places relative to each other and the first one moves to the end.
    std::stable_sort(order.begin(), order.end(), [&](size_t left, size_t right) {
        return CompareEventGroups(keys[left], keys[right]) < 0;
    });
    Groups sorted;
    sorted.reserve(groups.size());
    for (const size_t position : order) {
        sorted.push_back(groups[position]);
    }
    groups = std::move(sorted);
}

// Reads the id of the event to put first from the player's stored preferences. The key is
// formatted with the player id, so accounts on one device do not share it.
void AEventController::GetHyperDriveProgressionEventId() {
    const std::string value =
        _accountPrefs->GetPlayerString(Format(HYPER_DRIVE_EVENT_PROGRESSED_ID_KEY, _playerDC->PlayerId()));
    uint64_t id = 0;
    const char* end = value.data() + value.size();
    const auto [parsedEnd, error] = std::from_chars(value.data(), end, id);
    // The whole text must be a number that fits 64 bits. For "12x" parsing stops before the end,
    // and for a number that is too large error is set; in both cases _highestPriorityEvenID keeps
    // what it held.
    if (!value.empty() && error == std::errc() && parsedEnd == end) {
        _highestPriorityEvenID = id;
    }
}

// Gives the models their colours. The fallbacks come from the view, so this can do its work only
// once the view is loaded, and it has to run again after each SetEvents because the new models
// start without these colours.
void AEventController::FinishInitializingEventModels() {
    if (!_view) {
        return;
    }
    const Color defaultPanel = _view->GetDefaultEventGroupPanelColor();
    const Color defaultFrame = _view->GetDefaultEventGroupFrameColor();
    // Uses the server's colour when one was sent and it is clearly defined, and the view's default
    // otherwise.
    const auto colorOf = [](const Message<Serverproto::Color>& color, Color fallback) {
        return color && CommonExtensions::IsClearlyDefined(*color) ? CommonExtensions::ToColor(*color)
                                                                   : fallback;
    };
    for (const auto& group : _eventGroupData) {
        group->PanelColor = colorOf(group->DataPanelColor(), defaultPanel);
        group->FrameColor = colorOf(group->DataFrameColor(), defaultFrame);
        // Challenges and arenas have no entries to pass the colour on to. For an event group the
        // panel colour goes down to each entry and, for an EventModel, to each of its tiers.
        const auto model = Cast<EventGroupModel>(group);
        if (!model) {
            continue;
        }
        for (const auto& entry : model->Events) {
            entry->PanelColor = group->PanelColor;
            if (const auto event = Cast<EventModel>(entry)) {
                for (const auto& tier : event->EventTierModels) {
                    tier->PanelColor = group->PanelColor;
                }
            }
        }
    }
}

// Runs after the loading jobs. The models are coloured and the statuses cached before
// ShowEventData hands the groups to the view, and the context is applied last because selecting
// and scrolling need the groups to be there.
void AEventController::FinishInitialization(const Ref<GameStateTransitionContext>& context) {
    if (!_view) {
        FeatureInitializeFailed("Failed to initialize events");
        return;
    }
    FinishInitializingEventModels();
    CacheActiveEventStatuses();
    ShowDefaultHud();
    _view->Show(true);
    _view->Initialize();
    ShowEventData();
    UpdateInstantWinAllEnabled();
    ApplyTransitionContext(context);
    _view->Show(false);
    _view->Show(true);
    FeatureInitializeFinish(context);
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{KelvoSdkVgpActionName(), true});
    // Rewards that were resolved before this point were held by the handler, since the feature was
    // not initialized yet. They are shown now.
    if (_resolvedMilestoneRewards) {
        ProcessPendingRewards();
    }
}

// Decides where the player lands. An event id comes first, then a group id, then a tower event;
// each of these ends the search even when its target is not on the screen. A context with event id
// 0, such as CreateContext gives when nothing is selected, falls through to the last step.
void AEventController::ApplyTransitionContext(const Ref<GameStateTransitionContext>& context) {
    if (const auto eventContext = Cast<EventGameStateContext>(context);
        eventContext && eventContext->EventContentId != 0) {
        if (eventContext->EnterEvent) {
            SelectEvent(eventContext->EventContentId, eventContext->VisibleTierPanel);
        } else {
            ScrollToEvent(eventContext->EventContentId);
        }
        return;
    }
    if (const auto groupContext = Cast<EventGroupGameStateContext>(context);
        groupContext && groupContext->EventGroupId != 0) {
        if (const auto group = FirstOrNull(_eventGroupData, [&](const auto& model) {
                return model->ContentId() == groupContext->EventGroupId;
            })) {
            SelectEventGroup(group);
        }
        return;
    }
    if (const auto towerContext = Cast<EventGameStateTowerEventContext>(context)) {
        for (const auto& group : _eventGroupData) {
            const auto model = Cast<EventGroupModel>(group);
            // The context names a tower event and no map, so the group that holds any of its maps
            // is opened and the player chooses the map there.
            if (model && Lists::Any(model->Events, [&](const auto& entry) {
                    const auto map = Cast<TowerMapEventModel>(entry);
                    return map && map->TowerEvent->content_id() == towerContext->TowerEventId;
                })) {
                SelectEventGroup(group);
                return;
            }
        }
        return;
    }
    // With no target given, the first group still waiting to be activated is brought into view.
    if (const auto group =
            FirstOrNull(_eventGroupData, [](const auto& model) { return model->RequiresActivation(); })) {
        _view->ScrollToEventGroup(group->ContentId(), AUTO_SCROLL_DURATION_S);
    }
}

// Statuses

void AEventController::CacheActiveEventStatuses() {
    // Rebuilds the list of statuses that the expiry check looks at. Active events for which the
    // player's record has no status are left out, so they cannot trigger a status request.
    _activeEventStatuses.clear();
    std::vector<uint64_t> ids;
    for (const auto& group : _eventGroupData) {
        group->GetActiveEventIDs(ids);
    }
    for (const uint64_t id : ids) {
        if (const auto status = _playerDC->GetEventStatus(id)) {
            _activeEventStatuses.push_back(status);
        }
    }
}

// Used when the record has changed but the groups have not: the view refreshes its statuses in
// place, without a new SetEventData.
void AEventController::CacheActiveEventStatusesAndUpdateView() {
    CacheActiveEventStatuses();
    if (_view) {
        _view->UpdateSelectedEventStatus(true);
        _view->UpdateEventGroupStatus(true);
    }
    UpdateInstantWinAllEnabled();
}

void AEventController::CheckForExpiredEventOrStatus() {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // Runs on each tick once the screen is initialized. The flag blocks it while a refresh is
    // under way, and _nextRefreshCheck blocks it for a while after a refresh that changed nothing.
    if (_refreshingEventOrStatus || now < _nextRefreshCheck) {
        return;
    }
    // Groups go first. A reload caches the statuses again by itself, so asking for expired ones in
    // the same tick would be wasted; those still expired afterwards are found by a later tick.
    if (AnyGroupNeedsReload(now)) {
        _refreshingEventOrStatus = true;
        ReloadEvents();
        return;
    }
    _expiredEventStatusEventIds.clear();
    for (const auto& status : _activeEventStatuses) {
        if (EventExtensions::HasExpired(*status, EventExtensions::DEFAULT_BUFFER_WINDOW_S)) {
            _expiredEventStatusEventIds.push_back(status->event_content_id());
        }
    }
    if (!_expiredEventStatusEventIds.empty()) {
        // Set before the request goes out, so that the next tick does not send it again.
        // UpdateEventStatuses clears it on each of its paths.
        _refreshingEventOrStatus = true;
        UpdateEventStatuses();
    }
}

void AEventController::ShowEventData() {
    if (_view) {
        _view->SetContentUnavailable(_eventsRequestFailed);
        _view->SetEventData(_eventGroupData);
        // A read again that failed leaves the events that showed before it, which may be out of date, as the
        // day before's after the day's end: the player is told so. An empty list says so by itself.
        if (_eventsRequestFailed && !_eventGroupData.empty()) {
            AlertText("EVENT_RELOAD_FAILED");
        }
    }
}

// A reload is due when a group has expired children, or when its start has passed since the last
// load. If the last load was at 10:00 and a group starts at 12:00, the check turns true at 12:00;
// a load stamped 12:01 turns it false again, since the start is no longer later than the stamp.
bool AEventController::AnyGroupNeedsReload(DateTime now) const {
    return Lists::Any(_eventGroupData, [&](const auto& group) {
        const DateTime start = group->GetStartAndEndDateRanges().first;
        return group->HasExpiredChildren() || (start <= now && start > *s_lastRefreshTime);
    });
}

void AEventController::HoldOffRefreshIfStillDue(bool afterReload) {
    // A refresh that failed, or whose answer left things as they were (a server that has not yet moved on,
    // or that knows no status for an event), would otherwise go out again on the very next frame, and on
    // every frame after, each under its own scrim and alert. A reload answers only for the groups: the
    // statuses it leaves expired are asked for next.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const bool stillDue =
        afterReload ? AnyGroupNeedsReload(now) : Lists::Any(_activeEventStatuses, [](const auto& status) {
            return EventExtensions::HasExpired(*status, EventExtensions::DEFAULT_BUFFER_WINDOW_S);
        });
    // When nothing is due, _nextRefreshCheck is left as it was, and the ticks go on checking
    // without a pause.
    if (stillDue) {
        _nextRefreshCheck = now + TimeSpan::FromSeconds(REFRESH_RETRY_DELAY_S);
    }
}

// Whether a group is activated is the server's schedule's to say, not the record's.
void AEventController::GroupsReadAgain(const Callback<void(bool)>& finished) {
    // The cached reply must be expired before GetEvents, or the same old groups could come back.
    // What follows is the sequence that any new set of models needs: colours, statuses, then the
    // view.
    _dispatchSystem->Dispatch(DExpireRpcCacheAction{EventRpcName()});
    GetEvents({this, [this, finished] {
                   FinishInitializingEventModels();
                   CacheActiveEventStatuses();
                   ShowEventData();
                   finished(true);
               }});
}

void AEventController::HandleDispatchAction(DEventGroupActivationFailedAction action) {
    // The action names only a group id, so a failure for a group that this screen does not hold is
    // ignored.
    const bool isShown = std::ranges::any_of(
        _eventGroupData, [&action](const auto& group) { return group->ContentId() == action.EventGroupId; });
    if (!isShown) {
        return;
    }
    // Set before the guard is told, because the guard's read takes this flag to decide between
    // reading the groups again and only refreshing the statuses. A call that was answered with a
    // refusal leaves the groups as known.
    _areGroupsUnsure = InternalServiceError::IsUnanswered(action.Code);
    _guard->Refused(action.Code);
}

// Called by the expiry check, which has already set _refreshingEventOrStatus. The scrim is taken
// here and released as the last step of the callback, so the player cannot act on groups that are
// being replaced.
void AEventController::ReloadEvents() {
    _requestScrim.Take(_dispatchSystem.Get());
    AlertText(EventExpiredLocKey());
    // Stamped before the request rather than after the answer, so a group that starts while the
    // request is under way still counts as newer than this load.
    s_lastRefreshTime = Chronos::SyncedRealTimeUtc();
    _dispatchSystem->Dispatch(DExpireRpcCacheAction{EventRpcName()});
    GetEvents({this, [this] {
                   _refreshingEventOrStatus = false;
                   // The reload lays the groups out afresh; a player who stood in an event or a group that
                   // the new events still hold is taken back there.
                   const Standing standing = StandingInTheView();
                   FinishInitializingEventModels();
                   CacheActiveEventStatuses();
                   ShowEventData();
                   ReturnTo(standing);
                   // Checks the groups as they are after the reload. If one is still due, the next
                   // check is put off; otherwise the following tick may look again.
                   HoldOffRefreshIfStillDue(true);
                   _requestScrim.Release();
               }});
}

// Records which list the player is looking at, with the selected group, event and tier panel.
// Without a view the default Standing comes back, with nothing read into it.
AEventController::Standing AEventController::StandingInTheView() const {
    Standing standing;
    if (!_view) {
        return standing;
    }
    standing.InAnEvent = _view->ShownList() == AEventView::EventListType::EventTiers;
    standing.InAGroup = _view->ShownList() == AEventView::EventListType::Events;
    standing.GroupId = _view->SelectedEventGroupId();
    if (const auto event = _view->SelectedEvent()) {
        standing.EventContentId = event->content_id();
    }
    standing.Panel = _view->VisibleTierPanel();
    return standing;
}

// Reopens what StandingInTheView recorded, as far as the new groups still hold it. An event is
// tried first; if it is gone, the player stays where the view put them and its group is not tried
// instead.
void AEventController::ReturnTo(const Standing& standing) {
    if (!_view) {
        return;
    }
    if (standing.InAnEvent && standing.EventContentId != 0) {
        if (Lists::Any(_eventGroupData, [&](const auto& group) {
                const auto model = Cast<EventGroupModel>(group);
                return model && model->Contains(standing.EventContentId);
            })) {
            SelectEvent(standing.EventContentId, standing.Panel);
        }
        return;
    }
    // Nothing to do when the player was not inside a group, when the group has no id, or when the
    // view still shows a list of events.
    if (!standing.InAGroup || standing.GroupId == 0 ||
        _view->ShownList() == AEventView::EventListType::Events) {
        return;
    }
    // Only an EventGroupModel is reopened here. SelectEventGroup on a challenge or an arena would
    // leave this screen for another state.
    if (const auto group = FirstOrNull(
            _eventGroupData, [&](const auto& model) { return model->ContentId() == standing.GroupId; });
        Cast<EventGroupModel>(group)) {
        SelectEventGroup(group);
    }
}

void AEventController::UpdateEventStatuses() {
    if (_expiredEventStatusEventIds.empty()) {
        // The flag has to be cleared on this early return too, or CheckForExpiredEventOrStatus
        // would stay blocked from then on.
        _refreshingEventOrStatus = false;
        LogWarning("No event statuses have expired");
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    AlertText(EventStatusExpiredLocKey());
    const auto request = NewMessage<Serverproto::GetEventStatusRequest>();
    for (const uint64_t id : _expiredEventStatusEventIds) {
        request->add_event_content_ids(id);
    }
    // The ids are in the request by now. Clearing the list keeps them from being sent a second
    // time.
    _expiredEventStatusEventIds.clear();
    const auto received = [this](const Message<Serverproto::GetEventStatusResponse>&) {
        // The response argument is not read: the statuses are fetched anew from _playerDC.
        CacheActiveEventStatusesAndUpdateView();
        if (!_view) {
            return;
        }
        // The refresh may find that the shown group, or the group of the shown event, now needs
        // activation. The view is then scrolled to that group. The selected event is looked at
        // only when no group id is selected.
        if (const uint64_t groupId = _view->SelectedEventGroupId(); groupId != 0) {
            if (_eventUtility->EventGroupRequiresActivation(groupId)) {
                _view->ScrollToEventGroup(groupId, AUTO_SCROLL_DURATION_S);
            }
        } else if (const auto event = _view->SelectedEvent()) {
            RedirectSelectedEventForEventGroupActivation(event->content_id());
        }
    };
    _eventService->GetEventStatus(
        request, {.success = {this, received},
                  // The player was told the battles are being brought back, so a read that fails says so
                  // rather than leave the spent counts standing without a word.
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("Failed to get event statuses");
                                  AlertFailure(*_dispatchSystem, *_lm, code, "EVENT_RELOAD_FAILED");
                              }},
                  .done = {this,
                           [this] {
                               // Cleared first so that ticks may check again, then the pause is
                               // set if a status is still expired, and the scrim is released last.
                               _refreshingEventOrStatus = false;
                               HoldOffRefreshIfStillDue(false);
                               _requestScrim.Release();
                           }},
                  .silence = {this, &AEventController::IsShutdown}});
}

// Selection

void AEventController::SelectEventGroup(const Ref<IEventGroupModel>& eventGroup) {
    if (!eventGroup) {
        return;
    }
    const uint64_t groupId = eventGroup->ContentId();
    // Activation is tested before emptiness, so a group that is both locked and empty tells the
    // player to activate it. Nothing is logged and the HUD is not changed until both tests are
    // passed.
    if (_eventUtility->EventGroupRequiresActivation(groupId)) {
        // The group may already be in view, so the scroll alone would not show why nothing opened.
        _view->ScrollToEventGroup(groupId, AUTO_SCROLL_DURATION_S);
        AlertText(ACTIVATE_FIRST_KEY);
        return;
    }
    if (eventGroup->IsEmpty()) {
        AlertText("EVENT_FACADE_SELECTED_FLY_UP_TEXT");
        return;
    }
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"event_group_id", std::to_string(groupId), false});
    // The HUD comes from the group, with the custom items known for this screen, and is set before
    // the group opens.
    ShowHud(eventGroup->GetHudConfig(*_gamedataDC, _customHudData));
    // An event group opens inside this view, while a challenge or an arena enters a screen of its
    // own. The check on the concrete type decides which.
    if (Cast<EventGroupModel>(eventGroup)) {
        _view->SelectEventGroup(groupId);
    } else if (const auto challenge = Cast<LeaderboardChallengeModel>(eventGroup)) {
        const auto context = New<LeaderboardChallengeGameState::LeaderboardChallengeTransitionContext>();
        context->Definition = challenge->Definition();
        context->Status = challenge->Status();
        EnterState<LeaderboardChallengeGameState>(context);
    } else if (const auto arena = Cast<LimitedTimeArenaModel>(eventGroup)) {
        LtaStateUtils::Enter(_view->WidgetDependencies(), arena->Definition());
    }
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{Format("event_group_{0}", groupId), true});
}

void AEventController::SelectEvent(uint64_t eventContentId, std::optional<EventTierPanel> visibleTierPanel) {
    // The redirect has already scrolled to the group that needs activating, so only the alert is
    // left to do.
    if (RedirectSelectedEventForEventGroupActivation(eventContentId)) {
        AlertText(ACTIVATE_FIRST_KEY);
        return;
    }
    for (const auto& group : _eventGroupData) {
        const auto model = Cast<EventGroupModel>(group);
        if (!model || !model->Contains(eventContentId)) {
            continue;
        }
        _dispatchSystem->Dispatch(DSetLogMetadataAction{"event_id", std::to_string(eventContentId), false});
        // The HUD changes only for an event with a custom item: it takes the default layout, hides
        // the PvE energy and shows that item. Other events keep the HUD that is already up.
        if (const auto custom = Lists::ValueOr(_customHudData, eventContentId)) {
            DHudConfig config = DHudConfig::Default();
            config.PveEnergy = false;
            config.CustomItem1 = custom;
            ShowHud(config);
        }
        // The group is selected before the event, so the view is in the right group when the event
        // opens.
        _view->SelectEventGroup(model->ContentId());
        const auto entry = FirstOrNull(
            model->Events, [&](const auto& event) { return event->ContentId() == eventContentId; });
        _view->SelectEvent(Cast<EventModel>(entry), visibleTierPanel);
    }
}

// Opens one map of a tower event. There are three outcomes for a map that is found: an alert with
// the time left if the event has not begun, the tower state if the map can be played, and a locked
// alert otherwise.
void AEventController::SelectTowerEvent(uint64_t eventContentId, uint64_t towerMapId) {
    if (RedirectSelectedEventForEventGroupActivation(eventContentId)) {
        AlertText(ACTIVATE_FIRST_KEY);
        return;
    }
    for (const auto& group : _eventGroupData) {
        const auto model = Cast<EventGroupModel>(group);
        if (!model) {
            continue;
        }
        Ref<TowerMapEventModel> map;
        for (const auto& entry : model->Events) {
            const auto candidate = Cast<TowerMapEventModel>(entry);
            // Both ids must match, since the maps of one tower event are separate entries that
            // belong to the same event.
            if (candidate && candidate->ContentId() == eventContentId &&
                candidate->TowerEventMap->id().map_id() == towerMapId) {
                map = candidate;
                break;
            }
        }
        if (!map) {
            continue;
        }
        if (!EventExtensions::HasBegun(*map->TowerEvent)) {
            // The time left is the begin time less the synced clock: for a begin at 15:00 and a
            // clock at 13:30, the alert shows one and a half hours.
            const TimeSpan untilBegin =
                EventExtensions::ToDateTime(map->BeginTimestamp()) - Chronos::SyncedRealTimeUtc();
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(
                "EVENT_COMINGSOON_PREVIEW_FORMAT",
                TimeFormatUtil::FormatTimeSpan(untilBegin, LocalizationManager::NumberFormatters(), true))});
        } else if (_eventUtility->CanPlayTowerEventMap(map->TowerEventMap->id())) {
            EnterState<TowerGameState>(
                New<TowerGameState::TowerEventContext>(Share(map->TowerEventMap->id())));
        } else {
            AlertText("TOWER_EVENT_MAP_LOCKED_ALERT");
        }
    }
}

void AEventController::ScrollToEvent(uint64_t eventContentId) {
    // When the event's group needs activation, the redirect scrolls to the group, and a second
    // scroll to the event would compete with it.
    if (!RedirectSelectedEventForEventGroupActivation(eventContentId)) {
        _view->ScrollToEvent(eventContentId, AUTO_SCROLL_DURATION_S);
    }
}

// Returns true only when it has scrolled the view to a group that must be activated first. Callers
// take true to mean that the event must not be opened or scrolled to.
bool AEventController::RedirectSelectedEventForEventGroupActivation(uint64_t eventContentId) {
    if (!_eventUtility->EventRequiresEventGroupActivation(eventContentId)) {
        return false;
    }
    const auto group =
        FirstOrNull(_eventGroupData, [&](const auto& model) { return model->Contains(eventContentId); });
    // Id 0 marks a group that cannot be addressed, so there is nothing to scroll to, and the
    // caller goes on as if no activation were needed.
    if (!group || group->ContentId() == 0) {
        return false;
    }
    _view->ScrollToEventGroup(group->ContentId(), AUTO_SCROLL_DURATION_S);
    return true;
}

void AEventController::ShowDefaultHud() {
    DHudConfig config = DHudConfig::Default();
    config.PveEnergy = false;
    ShowHud(config);
}

// Describes the current place so that ApplyTransitionContext can restore it later. The event is
// preferred because it is the more exact place. With nothing selected, event id 0 is given, which
// ApplyTransitionContext treats as no target.
Ref<GameStateTransitionContext> AEventController::CreateContext() {
    if (_view) {
        if (const auto event = _view->SelectedEvent()) {
            return New<EventGameStateContext>(event->content_id(), _view->VisibleTierPanel(), true);
        }
        if (_view->SelectedEventGroupId() != 0) {
            return New<EventGroupGameStateContext>(_view->SelectedEventGroupId());
        }
    }
    return New<EventGameStateContext>(0, EventTierPanel::Info, true);
}

// Rewards that reach the screen outside a battle

void AEventController::HandleDispatchAction(DEventMilestoneRewardsResolvedAction action) {
    if (!action.Delta) {
        return;
    }
    // A grant that comes while an earlier one still waits for the view joins it: both reached the inventory.
    // Its tables are told to the analytics with the others; one told without tables stands as one more.
    if (!_resolvedMilestoneRewards) {
        _resolvedMilestoneRewards = action.Delta;
        _resolvedMilestoneRewardsBySource = action.RewardsByTable;
    } else {
        // A new message is built rather than adding to the stored tables, because those came in
        // with an action and may be shared with its other receivers.
        const auto bySource = NewMessage<Serverproto::ExpiredMilestoneRewards>();
        const auto add = [&bySource](const Serverproto::InventoryDelta& rewards,
                                     const Message<Serverproto::ExpiredMilestoneRewards>& tables) {
            // MergeFrom appends repeated fields. An earlier grant with two tables and a new one
            // without any thus give three entries, the third with table id 0. Adding to all three
            // fields keeps table ids, rewards and tags at the same index, which
            // ProcessPendingRewards relies on.
            if (tables) {
                bySource->MergeFrom(*tables);
                return;
            }
            bySource->add_table_ids(0);
            *bySource->add_rewards() = rewards;
            bySource->add_analytics_tag("TOWER");
        };
        add(*_resolvedMilestoneRewards, _resolvedMilestoneRewardsBySource);
        add(*action.Delta, action.RewardsByTable);
        _resolvedMilestoneRewardsBySource = bySource;
        // Done last, since the calls to add above still need the earlier delta by itself.
        _resolvedMilestoneRewards = ProtoUtil::Joined(*_resolvedMilestoneRewards, *action.Delta);
    }
    // Before the screen is ready the rewards stay in the fields, and FinishInitialization
    // processes them.
    if (_view && _featureInitialized) {
        ProcessPendingRewards();
    }
}

// Sends the analytics table by table but opens a single popup with the joined rewards. One
// reference id ties all the events of this grant together.
void AEventController::ProcessPendingRewards() {
    if (!_resolvedMilestoneRewards) {
        return;
    }
    const int64_t refId = DKelvoSdkLogEventAction::GenerateReferenceId();
    if (const auto bySource = _resolvedMilestoneRewardsBySource) {
        for (int i = 0; i < bySource->rewards_size(); ++i) {
            // The three lists are separate repeated fields and may differ in length, so each index
            // is checked. With three rewards and two table ids, the third reward is logged under
            // table id 0.
            const std::string tag =
                i < bySource->analytics_tag_size() ? bySource->analytics_tag(i) : std::string();
            const uint64_t tableId = i < bySource->table_ids_size() ? bySource->table_ids(i) : 0;
            SendMilestoneRewardAnalytics(tag, refId, tableId, Share(bySource->rewards(i)));
        }
        _resolvedMilestoneRewardsBySource = nullptr;
    } else {
        SendMilestoneRewardAnalytics("TOWER", refId, 0, _resolvedMilestoneRewards);
    }
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<ResolvedEventMilestoneRewardsController>(),
        New<ResolvedEventMilestoneRewardsController::Context>(_resolvedMilestoneRewards)});
    // Cleared once the popup has been requested, so a later call returns at the top and does not
    // show the same rewards again.
    _resolvedMilestoneRewards = nullptr;
}

// Logs one table's rewards as two actions, the claim itself and the inventory change. Both carry
// the same reference id, name and tag, so they can be matched.
void AEventController::SendMilestoneRewardAnalytics(const std::string& tag, int64_t refId, uint64_t tableId,
                                                    const Message<Serverproto::InventoryDelta>& rewards) {
    AnalyticsData data;
    data.insert_or_assign("ITEM", Any(std::string("Popup")));
    data.insert_or_assign("ITEM_CATEGORY", Any(std::string("Milestone")));
    data.insert_or_assign("CLUB_ID", Any(_playerDC->Record().club_id()));
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = refId,
                                                      .Name = std::to_string(tableId),
                                                      .St1 = "PROG",
                                                      .St2 = "REWARD_CLAIMED",
                                                      .St3 = tag,
                                                      .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = refId, .Name = std::to_string(tableId), .St3 = tag, .Delta = rewards});
}

// Picks the profile trophies out of the rewards and queues them for celebration. Items that the
// game data does not know are skipped.
void AEventController::ProcessActivationRewards(const Message<Serverproto::InventoryDelta>& rewards) {
    for (const auto& item : rewards->items()) {
        const auto* definition = _gamedataDC->GetInventoryItem(item.id());
        if (definition != nullptr && definition->Type() == Gamedata::InventoryItemType::ProfileTrophy) {
            _rewardedProfileTrophies.push_back(item.id());
        }
    }
    RequestNextProfileTrophyCelebration();
}

void AEventController::RequestNextProfileTrophyCelebration() {
    if (_rewardedProfileTrophies.empty()) {
        return;
    }
    // The id leaves the queue before the popup is requested, so anything that calls this again
    // while the request is handled takes the next trophy and not the same one.
    const uint64_t itemId = _rewardedProfileTrophies.front();
    _rewardedProfileTrophies.pop_front();
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ProfileTrophyCelebrationController>(),
                                                  New<ProfileTrophyCelebrationController::Context>(itemId)});
}

void AEventController::HandleDispatchAction(DPopupControllerAction action) {
    // Closing one celebration asks for the next. With two trophies queued, the first is requested
    // at once and the second when the first popup closes; after that the queue is empty and the
    // chain ends.
    if (action.Action == DPopupControllerAction::ActionType::Close &&
        Cast<ProfileTrophyCelebrationController>(action.PopupController)) {
        RequestNextProfileTrophyCelebration();
    }
}

void AEventController::AlertText(const std::string& key) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key)});
}

// Searches the event groups for a battle event by content id. Entries that do not cast to
// EventModel are passed over, and null is returned when no event matches, so callers must test the
// result.
Ref<EventModel> AEventController::FindEventModel(uint64_t eventContentId) const {
    for (const auto& group : _eventGroupData) {
        if (const auto model = Cast<EventGroupModel>(group)) {
            for (const auto& entry : model->Events) {
                const auto event = Cast<EventModel>(entry);
                if (event && event->Event()->content_id() == eventContentId) {
                    return event;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace Taviolo
