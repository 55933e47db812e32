/*
 * Decides what the player can do or claim in events now, and turns those answers into counts. It
 * holds no results of its own: each question is answered from the event, player, tower and game
 * data controllers, so the answer can change between two calls. Checks on a single event, tier or
 * reward table form the base, and the counts for groups and for all groups add them up. Pending
 * activation of a group overrides both kinds of group count, though in different ways.
 */
#include "events/model/event_utility.h"

#include <utility>

#include "battle/model/battle_restriction_evaluator.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_group_model.h"
#include "events/model/event_model.h"
#include "events/model/milestone_counts.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/tower/model/tower_domain_controller.h"

namespace Taviolo {

namespace {

// Works on ranges of pointers: each record is dereferenced before it is passed on, so none may be
// null. An empty range gives 0.
template <class Records, class CountOf>
int Sum(const Records& records, CountOf countOf) {
    int sum = 0;
    for (const auto& record : records) {
        sum += countOf(*record);
    }
    return sum;
}

}  // namespace

// The cheap checks on time and status come first. A cooldown timestamp of 0 lies in the past and
// so doesn't block. The final check asks whether the player's units and spells can meet the
// restriction of the next tier.
bool EventUtility::HasPlayableEventTier(const Serverproto::Event& event) const {
    const auto status = _playerDc->GetEventStatus(event.content_id());
    if (!EventExtensions::IsActive(event) || !status || status->battles_remaining() == 0 ||
        !EventExtensions::HasReached(status->next_battle_cooldown_timestamp())) {
        return false;
    }
    const auto* tier = GetNextTier(event);
    if (tier == nullptr) {
        return false;
    }
    const uint64_t restrictionId = tier->battle_node().battle_restriction();
    // An id of 0 means that the tier has no restriction, which is passed on as a null pointer
    // without a lookup.
    const auto* restriction = restrictionId != 0 ? _gamedataDc->GetBattleRestriction(restrictionId) : nullptr;
    return BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(
        _playerDc->GetUnitInventory(), _playerDc->GetSpellInventory(), restriction);
}

// The result points into the event passed in and must not outlive it. An event without lifetime
// progress gives its first tier. Otherwise it is the first tier that has a progress record with no
// stars: with stars of 3, 1 and 0 that is index 2. A tier without a record is passed over, and
// null means that no tier qualifies.
const Serverproto::EventTier* EventUtility::GetNextTier(const Serverproto::Event& event) const {
    for (int index = 0; index < event.tiers_size(); ++index) {
        const auto progress = _playerDc->GetEventProgress(event.content_id(), index);
        if (!event.lifetime_progress_event() || (progress && progress->star_count() == 0)) {
            return &event.tiers(index);
        }
    }
    return nullptr;
}

int EventUtility::GetCountOfPlayableScheduledEvents() const {
    return Lists::Count(_eventDc->GetScheduledEvents(),
                        [&](const auto& event) { return HasPlayableEventTier(*event); });
}

// A group waiting for activation counts as 1, whatever its events hold, since activating it is
// itself something for the player to do.
int EventUtility::GetCountOfPlayableScheduledEventsWithinEventGroup(uint64_t eventGroupId) const {
    if (EventGroupRequiresActivation(eventGroupId)) {
        return 1;
    }
    return Lists::Count(_eventDc->GetScheduledEvents(), [&](const auto& event) {
        return event->event_group_id() == eventGroupId && HasPlayableEventTier(*event);
    });
}

int EventUtility::GetCountOfPlayableScheduledEventsWithinEventGroups() const {
    return Sum(_eventDc->GetScheduledEventGroups(), [&](const auto& group) {
        return GetCountOfPlayableScheduledEventsWithinEventGroup(group.content_id());
    });
}

// A lifetime event answers 1 even if its status has more battles left.
uint64_t EventUtility::GetPlayableBattlesRemaining(uint64_t eventContentId) const {
    const auto event = _eventDc->GetScheduledEvent(eventContentId);
    if (!event || !HasPlayableEventTier(*event)) {
        return 0;
    }
    // The status can be dereferenced unchecked because the playable check above fails when there
    // is none.
    return event->lifetime_progress_event() ? 1
                                            : _playerDc->GetEventStatus(eventContentId)->battles_remaining();
}

// The player controller's check runs first, then the tiers are tested again for their entry cost.
// Entries that are not battle events fail the cast and don't count.
bool EventUtility::HasAnyEventTierAvailableToInstantBattle(
    const std::vector<Ref<IEventModel>>& events) const {
    return Lists::Any(events, [&](const auto& event) {
        const auto status = _playerDc->GetEventStatus(event->ContentId());
        if (!event->IsActive() || !status || status->battles_remaining() == 0 ||
            !_playerDc->CanInstantBattleAnyTierInEvent(event->ContentId())) {
            return false;
        }
        // A tier won with every star that the player cannot enter wins nothing: the server settles only the
        // battles whose entry it is paid, so such a tier is offered no more than it is granted.
        const auto battleEvent = Cast<EventModel>(event);
        return battleEvent && CanInstantBattleAnyTier(*battleEvent->Event());
    });
}

// The index is checked before the tier is read, so any value may be passed in. The tier needs the
// full number of stars, and an entry cost id of 0 means that entry is free.
bool EventUtility::CanInstantBattleTier(const Serverproto::Event& event, int tierIndex) const {
    if (!event.allow_instant_battle() || tierIndex < 0 || tierIndex >= event.tiers_size()) {
        return false;
    }
    const auto progress = _playerDc->GetEventProgress(event.content_id(), static_cast<uint64_t>(tierIndex));
    if (!progress || progress->star_count() < GamedataDomainController::MAX_BATTLE_NODE_STARS) {
        return false;
    }
    const Serverproto::BattleNode& node = event.tiers(tierIndex).battle_node();
    // The comparison works by value even if the two counts differ in signedness, so a count of -1
    // would not pass as a huge number.
    return node.entry_cost_id() == 0 ||
           std::cmp_greater_equal(_playerDc->GetItemCount(node.entry_cost_id()), node.entry_cost_count());
}

bool EventUtility::CanInstantBattleAnyTier(const Serverproto::Event& event) const {
    for (int tier = 0; tier < event.tiers_size(); ++tier) {
        if (CanInstantBattleTier(event, tier)) {
            return true;
        }
    }
    return false;
}

bool EventUtility::CanPlayTowerEventMap(const Serverproto::TowerIdentifier& towerId) const {
    return CanPlayTowerEventMap(towerId.tower_id(), towerId.map_id());
}

// The map id serves as a position in the event's list, while statuses are looked up by the id
// stored in the map itself; the two must not be swapped. The first map is open as soon as the
// tower event is known. A later one needs a status of its own and a finished map before it: with
// 10 nodes there, a current node of 9 keeps it shut and 10 opens it.
bool EventUtility::CanPlayTowerEventMap(uint64_t towerId, uint64_t mapId) const {
    const auto towerEvent = _eventDc->GetTowerEvent(towerId);
    if (!towerEvent || mapId >= static_cast<uint64_t>(towerEvent->maps_size())) {
        return false;
    }
    if (mapId == 0) {
        return true;
    }
    const auto& map = towerEvent->maps(static_cast<int>(mapId));
    const auto& previousMap = towerEvent->maps(static_cast<int>(mapId) - 1);
    const auto previousStatus = _towerDc->GetTowerStatus(previousMap.id());
    return previousStatus && _towerDc->GetTowerStatus(map.id()) &&
           previousStatus->current_node() >= previousMap.node_count();
}

// False for an unknown group, for one already activated, and until the earliest start time of the
// group is reached.
bool EventUtility::EventGroupRequiresActivation(uint64_t eventGroupId) const {
    const auto group = _eventDc->GetScheduledEventGroup(eventGroupId);
    return group && !group->has_player_activated() &&
           Chronos::SyncedRealTimeUtc() >= _eventDc->GetEarliestEventGroupStartTime(eventGroupId);
}

bool EventUtility::EventRequiresEventGroupActivation(uint64_t eventId) const {
    if (const auto event = _eventDc->GetScheduledEvent(eventId)) {
        return EventGroupRequiresActivation(event->event_group_id());
    }
    // The maps of a tower event are members of its group as much as its battle events are.
    const auto towerEvent = _eventDc->GetTowerEvent(eventId);
    return towerEvent && EventGroupRequiresActivation(towerEvent->event_group_id());
}

// Entries that are not battle events are ignored, but one battle event without lifetime progress
// makes the whole group incomplete. A next open tier equal to the number of tiers means that none
// is left: with 3 tiers, 3 is complete and 2 is not.
bool EventUtility::IsLifetimeEventGroupComplete(const EventGroupModel* eventGroup) const {
    if (eventGroup == nullptr) {
        return false;
    }
    // Keeps a group with no battle events from passing as complete.
    bool hasCompletedOne = false;
    for (const auto& entry : eventGroup->Events) {
        const auto model = Cast<EventModel>(entry);
        if (!model) {
            continue;
        }
        const Serverproto::Event& event = *model->Event();
        if (!event.lifetime_progress_event() ||
            _playerDc->GetNextOpenLifetimeEventTier(event) != event.tiers_size()) {
            return false;
        }
        hasCompletedOne = true;
    }
    return hasCompletedOne;
}

// A claimed chest is reported as such before the stars are looked at. Short of that, one star is
// enough to make it claimable, and a null chest or missing progress leaves it locked.
EventRewardChestState EventUtility::GetEventRewardChestState(
    const Message<Serverproto::EventRewardChest>& chest) const {
    const auto progress = chest ? _playerDc->GetEventProgress(chest->tier_id()) : nullptr;
    if (!progress) {
        return EventRewardChestState::Locked;
    }
    if (progress->reward_chest_claimed()) {
        return EventRewardChestState::Claimed;
    }
    return progress->star_count() != 0 ? EventRewardChestState::Claimable : EventRewardChestState::Locked;
}

bool EventUtility::HasEarnedAllPersistentRewards(const Serverproto::EventIdentifier& eventId) const {
    const auto status = _playerDc->GetEventStatus(eventId.event_content_id());
    if (!status) {
        return false;
    }
    const auto rewards = Lists::Filter(status->persistent_rewards(), [&](const auto& reward) {
        return reward.tier_index() == eventId.tier_index();
    });
    // The test for an empty list is needed because a check of all its members would hold for a
    // tier without rewards.
    return !rewards.empty() &&
           Lists::All(rewards, [](const auto& reward) { return reward.reward_count() >= reward.goal(); });
}

// Null covers both an unknown table and one whose time is up; the exact second of expiry already
// counts as expired. Both claimable counts go through here, so neither includes expired rewards.
Message<Serverproto::EventMilestoneRewardStatus> EventUtility::GetOpenMilestoneStatus(
    uint64_t tableId) const {
    const auto status = _eventDc->GetEventMilestoneRewardStatus(tableId);
    return status && !EventExtensions::HasReached(status->expiration_timestamp()) ? status : nullptr;
}

// The player's points are the held count of the item that the status names, read at the time of
// the call.
int EventUtility::GetCountOfClaimablePersonalEventMilestoneRewards(
    uint64_t eventMilestoneRewardTableId) const {
    const auto status = GetOpenMilestoneStatus(eventMilestoneRewardTableId);
    if (!status) {
        return 0;
    }
    return MilestoneCounts::ClaimablePersonal(*status,
                                              _playerDc->GetItemCount(status->milestone_point_item_id()));
}

int EventUtility::GetCountOfClaimablePersonalEventMilestoneRewards() const {
    return Sum(_eventDc->GetEventMilestoneRewardStatuses(), [&](const auto& status) {
        return GetCountOfClaimablePersonalEventMilestoneRewards(status.reward_table_id());
    });
}

int EventUtility::GetCountOfClaimableClubEventMilestoneRewards(uint64_t eventMilestoneRewardTableId) const {
    const auto status = GetOpenMilestoneStatus(eventMilestoneRewardTableId);
    const std::string& clubId = _playerDc->Record().club_id();
    // The empty club id must be ruled out separately, or a player without a club would match a
    // status with an empty stamp. A status stamped for another club gives 0.
    if (!status || clubId.empty() || status->stamped_public_club_id() != clubId) {
        return 0;
    }
    return MilestoneCounts::ClaimableClub(*status);
}

int EventUtility::GetCountOfClaimableClubEventMilestoneRewards() const {
    return Sum(_eventDc->GetEventMilestoneRewardStatuses(), [&](const auto& status) {
        return GetCountOfClaimableClubEventMilestoneRewards(status.reward_table_id());
    });
}

// Here a group waiting for activation gives 0, where the count of playable events gives 1, so
// adding the two shows a single item for such a group. Tables are reached through the group's
// tower events, and personal and club rewards are added together.
int EventUtility::GetCountOfClaimableEventMilestoneRewardsWithinEventGroup(uint64_t eventGroupId) const {
    if (EventGroupRequiresActivation(eventGroupId)) {
        return 0;
    }
    return Sum(_eventDc->GetTowerEvents(), [&](const auto& towerEvent) {
        if (towerEvent.event_group_id() != eventGroupId) {
            return 0;
        }
        const uint64_t tableId = towerEvent.milestone_reward_table_id();
        return GetCountOfClaimablePersonalEventMilestoneRewards(tableId) +
               GetCountOfClaimableClubEventMilestoneRewards(tableId);
    });
}

// Covers scheduled groups alone, so a table that no tower event in such a group names is left out,
// unlike in the counts over all statuses.
int EventUtility::GetCountOfClaimableEventMilestoneRewardsWithinEventGroups() const {
    return Sum(_eventDc->GetScheduledEventGroups(), [&](const auto& group) {
        return GetCountOfClaimableEventMilestoneRewardsWithinEventGroup(group.content_id());
    });
}

}  // namespace Taviolo
