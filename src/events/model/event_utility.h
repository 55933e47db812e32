#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class EventDomainController;
class EventGroupModel;
class GamedataDomainController;
class IEventModel;
class PlayerDomainController;
class TowerDomainController;

enum class EventRewardChestState { Locked, Claimable, Claimed };

/// What the player can play and claim in the events right now.
class EventUtility final : public Object {
public:
    // Battles
    bool HasPlayableEventTier(const Serverproto::Event& event) const;
    int GetCountOfPlayableScheduledEvents() const;
    /// A group that waits to be activated counts as one.
    int GetCountOfPlayableScheduledEventsWithinEventGroup(uint64_t eventGroupId) const;
    int GetCountOfPlayableScheduledEventsWithinEventGroups() const;
    uint64_t GetPlayableBattlesRemaining(uint64_t eventContentId) const;
    bool HasAnyEventTierAvailableToInstantBattle(const std::vector<Ref<IEventModel>>& events) const;
    /// Whether the tier at that index is won at once: the event allows it, the tier has been won with every
    /// star and the player holds its entry cost.
    bool CanInstantBattleTier(const Serverproto::Event& event, int tierIndex) const;
    bool CanInstantBattleAnyTier(const Serverproto::Event& event) const;
    bool CanPlayTowerEventMap(const Serverproto::TowerIdentifier& towerId) const;
    bool CanPlayTowerEventMap(uint64_t towerId, uint64_t mapId) const;

    // Groups
    bool EventGroupRequiresActivation(uint64_t eventGroupId) const;
    /// Whether the group of a scheduled event or a tower event, named by its content id, needs activation.
    bool EventRequiresEventGroupActivation(uint64_t eventId) const;
    bool IsLifetimeEventGroupComplete(const EventGroupModel* eventGroup) const;

    // Rewards
    EventRewardChestState GetEventRewardChestState(const Message<Serverproto::EventRewardChest>& chest) const;
    /// False for a tier that has none.
    bool HasEarnedAllPersistentRewards(const Serverproto::EventIdentifier& eventId) const;
    int GetCountOfClaimablePersonalEventMilestoneRewards(uint64_t eventMilestoneRewardTableId) const;
    int GetCountOfClaimablePersonalEventMilestoneRewards() const;
    int GetCountOfClaimableClubEventMilestoneRewards(uint64_t eventMilestoneRewardTableId) const;
    int GetCountOfClaimableClubEventMilestoneRewards() const;
    int GetCountOfClaimableEventMilestoneRewardsWithinEventGroup(uint64_t eventGroupId) const;
    int GetCountOfClaimableEventMilestoneRewardsWithinEventGroups() const;

private:
    /// Null when none is left.
    const Serverproto::EventTier* GetNextTier(const Serverproto::Event& event) const;
    /// Null also for a table whose time is up.
    Message<Serverproto::EventMilestoneRewardStatus> GetOpenMilestoneStatus(uint64_t tableId) const;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<TowerDomainController> _towerDc{this};
};

}  // namespace Taviolo
