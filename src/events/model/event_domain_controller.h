#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "events/arena/model/lta_actions.h"
#include "events/model/event_actions.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {
class AccountPrefs;
class DispatchSystem;
}  // namespace Tessark

namespace Taviolo {

struct DHomeScheduledEventsResponse;
struct DPlayerChangeProcessedAction;

/// The timed content as the server last described it: event groups, scheduled and tower events, milestone
/// statuses, and the limited-time arenas with the player's standing in them. Records are handed out
/// themselves, and a search that finds nothing gives null.
class EventDomainController final
    : public Object,
      public Handles<DHomeScheduledEventsResponse, DScheduledEventListUpdatedAction,
                     DEventGroupActivatedAction, DEventMilestoneRewardClaimed,
                     DEventMilestoneRewardTableFetchedAction, DMilestoneRewardStatusFetchedAction,
                     DLtaDataUpdatedAction, DLtaStatusUpdatedAction, DLtaUnitStaminaUpdatedAction,
                     DLtaRegistrationUpdatedAction, DLtaPvpLobbyViewAction, DLtaPreviewEventViewAction,
                     DLtaCelebrateEventViewAction, DPlayerChangeProcessedAction> {
public:
    using Arena = Serverproto::LimitedTimeArena;
    using Arenas = std::vector<Message<Arena>>;
    using MilestoneStatuses = std::vector<Message<Serverproto::EventMilestoneRewardStatus>>;

    /// A window in which an arena is closed, in server seconds. Both are 0 for none.
    struct ClosedRange {
        uint64_t Start = 0;
        uint64_t End = 0;

        bool operator==(const ClosedRange&) const = default;
    };

    void Initialize();
    void Shutdown();

    // The schedule
    const std::vector<Message<Serverproto::EventGroup>>& GetScheduledEventGroups() const {
        return _scheduledEventGroups;
    }
    Message<Serverproto::EventGroup> GetScheduledEventGroup(uint64_t contentId) const;
    const std::vector<Message<Serverproto::Event>>& GetScheduledEvents() const { return _scheduledEvents; }
    Message<Serverproto::Event> GetScheduledEvent(uint64_t contentId) const;
    const std::vector<Message<Serverproto::TowerEvent>>& GetTowerEvents() const { return _towerEvents; }
    Message<Serverproto::TowerEvent> GetTowerEvent(uint64_t contentId) const;
    /// The largest time for a group without events.
    DateTime GetEarliestEventGroupStartTime(uint64_t eventGroupId) const;
    /// The smallest time for a group without events.
    DateTime GetFurthestEventGroupEndTime(uint64_t eventGroupId) const;

    // Milestones
    const MilestoneStatuses& GetEventMilestoneRewardStatuses() const { return _milestoneRewardStatuses; }
    Message<Serverproto::EventMilestoneRewardStatus> GetEventMilestoneRewardStatus(
        uint64_t eventMilestoneRewardTableId) const;

    // Arenas
    const OrderedMap<uint64_t, Message<Arena>>& LimitedTimeArenas() const { return _limitedTimeArenas; }
    Message<Arena> GetLtaDefinition(uint64_t ltaDefinitionId) const;
    Message<Serverproto::LimitedTimeArenaStatus> GetLtaStatus(uint64_t ltaDefinitionId) const;
    bool GetHasPlayerJoinedLta(uint64_t ltaDefinitionId) const;
    /// The player's run of the arena has earned a chest that is still to be opened.
    bool GetHasUnclaimedLtaRewards(uint64_t ltaDefinitionId) const;
    void UpdateLtaPendingRewardStatus(uint64_t ltaDefinitionId, const std::string& rewardId,
                                      Serverproto::LeaderboardChallengeType type);
    // Each list has the arena first that ends (for previews: starts) last.
    Arenas GetActiveLtas(bool excludeClosed) const;
    Arenas GetCelebrationLtas() const;
    Arenas GetPreviewLtas() const;

    // An arena's phases. The very moment of a boundary belongs to neither side.
    static bool GetIsLtaPreview(const Arena& lta);
    static bool GetIsLtaActive(const Arena& lta);
    static bool GetIsLtaInCelebration(const Arena& lta);
    static bool GetIsLtaClosed(const Arena& lta);
    static bool GetCanShowLta(const Arena& lta);
    static bool GetIsLtaLeaderboardAvailable(const Arena& lta);
    static ClosedRange GetLtaClosedTimeRange(const Arena& lta);
    /// The window that is near enough to be announced.
    static ClosedRange GetNextLtaClosedTimeRange(const Arena& lta);

    // True until the player has entered one of the arena's screens in that phase.
    bool GetIsLtaActiveFirstTimeSeen(const Arena& lta) const;
    bool GetIsLtaPreviewFirstTimeSeen(const Arena& lta) const;
    bool GetIsLtaJustFinishedBeingClosed(const Arena& lta) const;

    // Stamina. A unit that has not fought yet has no entry.
    Message<Serverproto::LimitedTimeArenaUnitStamina> GetLtaUnitStaminaStatus(
        uint64_t ltaDefinitionId, uint64_t unitDefinitionId) const;
    std::vector<Message<Serverproto::LimitedTimeArenaUnitStamina>> GetAllLtaUnitsStaminaStatus(
        uint64_t ltaDefinitionId) const;
    bool GetIsUnitFreeForLtaBattle(uint64_t ltaDefinitionId, uint64_t unitDefinitionId) const;
    bool GetCanUnitBeRefreshedForLtaBattle(uint64_t ltaDefinitionId, uint64_t unitDefinitionId) const;
    /// The price of the unit's next refresh, or of the one after `timesRefreshed` others. Logs an error and
    /// gives 0 when there is no such refresh.
    uint64_t GetUnitRefreshCostForLtaBattle(uint64_t ltaDefinitionId, uint64_t unitDefinitionId,
                                            std::optional<uint64_t> timesRefreshed = std::nullopt) const;
    uint64_t GetCurrentUnitRefreshCount(uint64_t ltaDefinitionId, uint64_t unitDefinitionId) const;
    /// The server second until which the unit rests.
    uint64_t GetUnitCooldownForLtaBattle(uint64_t ltaDefinitionId, uint64_t unitDefinitionId) const;
    bool GetUnitIsRefreshedForLtaBattle(uint64_t ltaDefinitionId, uint64_t unitDefinitionId) const;
    /// A battle has started and used up the unit's refresh.
    void UpdateLtaUnitStaminaStatus(uint64_t ltaDefinitionId, uint64_t unitDefinitionId);

private:
    using ArenaStatuses = std::map<uint64_t, Message<Serverproto::LimitedTimeArenaStatus>>;

    void HandleDispatchAction(DHomeScheduledEventsResponse action) override;
    void HandleDispatchAction(DScheduledEventListUpdatedAction action) override;
    void HandleDispatchAction(DEventGroupActivatedAction action) override;
    void HandleDispatchAction(DEventMilestoneRewardClaimed action) override;
    void HandleDispatchAction(DEventMilestoneRewardTableFetchedAction action) override;
    void HandleDispatchAction(DMilestoneRewardStatusFetchedAction action) override;
    void HandleDispatchAction(DLtaDataUpdatedAction action) override;
    void HandleDispatchAction(DLtaStatusUpdatedAction action) override;
    void HandleDispatchAction(DLtaUnitStaminaUpdatedAction action) override;
    void HandleDispatchAction(DLtaRegistrationUpdatedAction action) override;
    void HandleDispatchAction(DLtaPvpLobbyViewAction action) override;
    void HandleDispatchAction(DLtaPreviewEventViewAction action) override;
    void HandleDispatchAction(DLtaCelebrateEventViewAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    void MergeMilestoneStatus(const Message<Serverproto::EventMilestoneRewardStatus>& status);
    void ReplaceArenas(const Arenas& arenas);
    void MarkLtaSeen(const Arena& lta);

    Inject<DispatchSystem> _dispatch{this};
    Inject<AccountPrefs> _accountPrefs{this};
    std::vector<Message<Serverproto::EventGroup>> _scheduledEventGroups;
    std::vector<Message<Serverproto::Event>> _scheduledEvents;
    std::vector<Message<Serverproto::TowerEvent>> _towerEvents;
    OrderedMap<uint64_t, Message<Arena>> _limitedTimeArenas;
    /// One for each table. They only grow: points never fall, and what is claimed stays so.
    MilestoneStatuses _milestoneRewardStatuses;
    /// None until the first arrive. From then on, cached ones are ignored.
    std::optional<ArenaStatuses> _limitedTimeArenaStatuses;
};

}  // namespace Taviolo
