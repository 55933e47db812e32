#include "events/model/event_domain_controller.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/model/event_extensions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"

namespace Taviolo {

namespace {

using MilestoneEntries = google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneRewardStatusEntry>;

template <class T>
Message<T> FindByContentId(const std::vector<Message<T>>& records, uint64_t contentId) {
    return Lists::FindOrDefault(records,
                                [&](const auto& record) { return record->content_id() == contentId; });
}

/// Calls `visit` with each scheduled event and each tower event of the group.
template <class Visit>
void ForEachEventOfGroup(const EventDomainController& domain, uint64_t eventGroupId, Visit visit) {
    const auto visitAll = [&](const auto& events) {
        for (const auto& event : events) {
            if (event->event_group_id() == eventGroupId) {
                visit(*event);
            }
        }
    };
    visitAll(domain.GetScheduledEvents());
    visitAll(domain.GetTowerEvents());
}

template <class Rewards>
auto* FindReward(Rewards& rewards, int64_t id) {
    return Lists::FindOrNull(rewards, [&](const auto& reward) { return reward.id() == id; });
}

/// Takes over the claims of a status or of a table, which name their tracks alike. Within one run of a table
/// a claim is never undone; a new run's claims are its own.
template <class Tracks>
void MergeClaims(Serverproto::EventMilestoneRewardStatus& held, const Tracks& given, bool isNewRun) {
    const auto merge = [isNewRun](MilestoneEntries& entries, const auto& rewards) {
        for (auto& entry : entries) {
            const auto* reward = FindReward(rewards, entry.id());
            const bool claimed = reward != nullptr && reward->claimed();
            entry.set_claimed(claimed || (!isNewRun && entry.claimed()));
        }
    };
    merge(*held.mutable_personal_rewards(), given.personal_rewards());
    merge(*held.mutable_club_rewards(), given.club_rewards());
}

/// Whether what arrives for a table is of a later run of it than the one held: the held run's claiming window
/// has closed, and the new one closes later. A table that runs again under its id (a raid's weekly
/// milestones) starts with its rungs unclaimed and its points at nothing; what the older run held must not
/// stay.
bool IsNewRun(const Serverproto::EventMilestoneRewardStatus& held, uint64_t expirationTimestampS) {
    return held.expiration_timestamp() != 0 && EventExtensions::HasReached(held.expiration_timestamp()) &&
           expirationTimestampS > held.expiration_timestamp();
}

/// Whether a status that arrives is of a run over before the held one: it has nothing to add to it.
bool IsOfAnEarlierRun(const Serverproto::EventMilestoneRewardStatus& held,
                      const Serverproto::EventMilestoneRewardStatus& given) {
    return given.expiration_timestamp() != 0 && EventExtensions::HasReached(given.expiration_timestamp()) &&
           given.expiration_timestamp() < held.expiration_timestamp();
}

}  // namespace

void EventDomainController::Initialize() {
    _dispatch->Register(this);
}

void EventDomainController::Shutdown() {
    _dispatch->Unregister(this);
}

Message<Serverproto::EventGroup> EventDomainController::GetScheduledEventGroup(uint64_t contentId) const {
    return FindByContentId(_scheduledEventGroups, contentId);
}

Message<Serverproto::Event> EventDomainController::GetScheduledEvent(uint64_t contentId) const {
    return FindByContentId(_scheduledEvents, contentId);
}

Message<Serverproto::TowerEvent> EventDomainController::GetTowerEvent(uint64_t contentId) const {
    return FindByContentId(_towerEvents, contentId);
}

DateTime EventDomainController::GetEarliestEventGroupStartTime(uint64_t eventGroupId) const {
    DateTime earliest = DateTime::Max();
    ForEachEventOfGroup(*this, eventGroupId, [&](const auto& event) {
        earliest = std::min(earliest, EventExtensions::ToDateTime(event.begin_timestamp()));
    });
    return earliest;
}

DateTime EventDomainController::GetFurthestEventGroupEndTime(uint64_t eventGroupId) const {
    DateTime furthest = DateTime::Min();
    ForEachEventOfGroup(*this, eventGroupId, [&](const auto& event) {
        furthest = std::max(furthest, EventExtensions::ToDateTime(event.end_timestamp()));
    });
    return furthest;
}

Message<Serverproto::EventMilestoneRewardStatus> EventDomainController::GetEventMilestoneRewardStatus(
    uint64_t eventMilestoneRewardTableId) const {
    return Lists::FindOrDefault(_milestoneRewardStatuses, [&](const auto& status) {
        return status->reward_table_id() == eventMilestoneRewardTableId;
    });
}

void EventDomainController::HandleDispatchAction(DHomeScheduledEventsResponse action) {
    HandleDispatchAction(DScheduledEventListUpdatedAction{
        action.ScheduledEventGroups, action.ScheduledEvents, action.ScheduledTowerEvents,
        action.LimitedTimeArenas, action.MilestoneRewardStatuses});
}

void EventDomainController::HandleDispatchAction(DScheduledEventListUpdatedAction action) {
    _scheduledEventGroups = std::move(action.EventGroups);
    _scheduledEvents = std::move(action.Events);
    _towerEvents = std::move(action.TowerEvents);
    ReplaceArenas(action.LimitedTimeArenas);
    _dispatch->Dispatch(DScheduledEventDomainUpdatedAction{});

    for (const auto& status : action.MilestoneRewardStatuses) {
        MergeMilestoneStatus(status);
    }
    _dispatch->Dispatch(DEventMilestoneRewardStatusDomainUpdatedAction{});
}

void EventDomainController::HandleDispatchAction(DEventGroupActivatedAction action) {
    if (const auto group = GetScheduledEventGroup(action.EventGroupId)) {
        group->set_has_player_activated(true);
        _dispatch->Dispatch(DScheduledEventDomainUpdatedAction{});
    }
}

void EventDomainController::HandleDispatchAction(DEventMilestoneRewardClaimed action) {
    if (const auto status = GetEventMilestoneRewardStatus(action.RewardTableId)) {
        const bool isClubReward = action.RewardType == EventMilestoneRewardType::Club;
        MilestoneEntries* track =
            isClubReward ? status->mutable_club_rewards() : status->mutable_personal_rewards();
        if (auto* entry = FindReward(*track, action.RewardId)) {
            entry->set_claimed(true);
        }
    }
    _dispatch->Dispatch(DEventMilestoneRewardStatusDomainUpdatedAction{});
}

void EventDomainController::HandleDispatchAction(DEventMilestoneRewardTableFetchedAction action) {
    const auto& response = *action.TableResponse;
    const auto& table = response.reward_table();
    const auto held = GetEventMilestoneRewardStatus(table.id());
    if (!response.has_reward_table() || !held) {
        return;
    }
    const bool isNewRun = IsNewRun(*held, table.expiration_timestamp());
    held->set_stamped_public_club_id(response.stamped_public_club_id());
    if (isNewRun) {
        held->set_club_points(0);
    }
    if (!response.stamped_public_club_id().empty()) {
        uint64_t clubPoints = 0;
        for (const auto& member : response.club_members()) {
            clubPoints = Saturating::Add<uint64_t>(clubPoints, member.amount_earned());
        }
        held->set_club_points(std::max(held->club_points(), clubPoints));
    }
    held->set_expiration_timestamp(std::max(held->expiration_timestamp(), table.expiration_timestamp()));
    MergeClaims(*held, table, isNewRun);
}

void EventDomainController::HandleDispatchAction(DMilestoneRewardStatusFetchedAction action) {
    if (action.Status) {
        MergeMilestoneStatus(action.Status);
    }
    _dispatch->Dispatch(DEventMilestoneRewardStatusDomainUpdatedAction{});
}

void EventDomainController::MergeMilestoneStatus(
    const Message<Serverproto::EventMilestoneRewardStatus>& status) {
    const auto held = Lists::FindOrNull(_milestoneRewardStatuses, [&](const auto& kept) {
        return kept->reward_table_id() == status->reward_table_id();
    });
    if (held == nullptr) {
        _milestoneRewardStatuses.push_back(status);
        return;
    }
    if (IsNewRun(**held, status->expiration_timestamp())) {
        *held = status;
        return;
    }
    if (IsOfAnEarlierRun(**held, *status)) {
        return;
    }
    (*held)->set_stamped_public_club_id(status->stamped_public_club_id());
    (*held)->set_club_points(std::max((*held)->club_points(), status->club_points()));
    (*held)->set_expiration_timestamp(
        std::max((*held)->expiration_timestamp(), status->expiration_timestamp()));
    MergeClaims(**held, *status, false);
}

// What the schedule says of the player (the groups activated, the milestone points and claims, the standing
// in each arena) is the account's own. The milestones only ever grow by merging, so another account taken
// over on the device would keep the points and claims of the one before for good.
void EventDomainController::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    if (!action.AnotherAccountTookOver) {
        return;
    }
    _scheduledEventGroups.clear();
    _scheduledEvents.clear();
    _towerEvents.clear();
    _limitedTimeArenas.clear();
    _milestoneRewardStatuses.clear();
    _limitedTimeArenaStatuses.reset();
}

}  // namespace Taviolo
