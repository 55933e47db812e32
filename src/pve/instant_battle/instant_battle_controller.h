#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/saturating.h"
#include "events/model/event_contexts.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "player/model/player_actions.h"
#include "proto/serverproto.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/model/campaign_address.h"

namespace Serverproto {
class BattleService;
class EventService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class CampaignUtility;
class CostController;
class DialogManager;
class GamedataDomainController;
class InstantBattleView;
class InventoryUtility;
class KelvoSdkController;
class PlayerDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;

/// A choice or a result of the instant battle popup, which the event screens also hear of.
struct DInstantBattleViewAction {
    enum class Type { InstantBattleAttempt, RefreshAttempts, EventAttemptsRefreshed };

    explicit DInstantBattleViewAction(Type type = Type::InstantBattleAttempt) : ActionType(type) {}
    DInstantBattleViewAction(Type type, uint64_t count, uint64_t cost, uint64_t max, bool capped,
                             const Gamedata::InventoryItem* item)
        : ActionType(type),
          AttemptCost(cost),
          AttemptCount(count),
          AttemptMax(max),
          AttemptsCapped(capped),
          InsufficientInventoryItem(item) {}

    Type ActionType;
    uint64_t AttemptCost = 0;
    uint64_t AttemptCount = 0;
    uint64_t AttemptMax = 0;
    bool AttemptsCapped = false;
    /// Null for none.
    const Gamedata::InventoryItem* InsufficientInventoryItem = nullptr;
};

/// Which half of the instant battle window shows: the choice of counts, or what the last battles won.
struct InstantBattleWindowContext {
    enum class Type { InitialAttempt, Rewards };

    Type ContextType = Type::InitialAttempt;
    std::vector<Serverproto::InventoryItem> Rewards;
};

/// Wins a battle that has been won with all stars at once, as often as the player pays for.
class InstantBattleController final
    : public APopupController,
      public Handles<DInstantBattleViewAction, DCampaignLimitedAttemptsPurchasedAction, DInventoryDeltaAction,
                     DPopupControllerAction> {
public:
    /// What the buttons offer, and what they cost.
    struct AttemptState {
        AttemptState() = default;
        AttemptState(const Gamedata::InventoryItem* battleEntryCostItem, uint32_t attemptCostCount,
                     uint32_t attemptsMax, bool attemptsCapped, uint32_t attemptRefreshesRemaining,
                     bool attemptRefreshesCapped, uint64_t attemptEventId,
                     std::optional<DateTime> nextAttemptAvailableTime)
            : BattleEntryCostItem(battleEntryCostItem),
              AttemptCostCount(attemptCostCount),
              AttemptsMax(attemptsMax),
              AttemptsCapped(attemptsCapped),
              AttemptRefreshesRemaining(attemptRefreshesRemaining),
              AttemptRefreshesCapped(attemptRefreshesCapped),
              AttemptEventId(attemptEventId),
              NextAttemptAvailableTime(nextAttemptAvailableTime) {}

        /// Null when the battle costs nothing.
        const Gamedata::InventoryItem* BattleEntryCostItem = nullptr;
        uint32_t AttemptCostCount = 0;
        /// The battles still allowed under the cap.
        uint32_t AttemptsMax = 0;
        bool AttemptsCapped = false;
        uint32_t AttemptRefreshesRemaining = 0;
        bool AttemptRefreshesCapped = false;
        /// The event whose status governs cooldowns; 0 outside events.
        uint64_t AttemptEventId = 0;
        std::optional<DateTime> NextAttemptAvailableTime;
    };

    /// The popup's state lives here, so that a popup brought back from the history shows what it showed.
    struct InstantBattleContext : ITransitionContext {
        std::optional<AttemptState> CurrentAttempt;
        InstantBattleWindowContext::Type CurrentWindowContext =
            InstantBattleWindowContext::Type::InitialAttempt;
        std::vector<Serverproto::InventoryItem> LastEarnedRewards;
    };

    struct CampaignContext : InstantBattleContext {
        explicit CampaignContext(DCampaignAddress campaignAddress) : CampaignAddress(campaignAddress) {}

        DCampaignAddress CampaignAddress;
    };

    /// A tier of a scheduled event, at most `MaxBattles` times.
    struct EventContext : InstantBattleContext {
        EventContext(EventGameStateContext::EventType eventType,
                     Message<Serverproto::EventIdentifier> eventId, Message<Serverproto::Event> event,
                     uint64_t entryCostItemId, uint32_t entryCostCount, uint64_t maxBattles)
            : EventType(eventType),
              EventId(std::move(eventId)),
              Event(std::move(event)),
              EntryCostItemId(entryCostItemId),
              EntryCostCount(entryCostCount),
              MaxBattles(maxBattles) {}

        EventGameStateContext::EventType EventType;
        Message<Serverproto::EventIdentifier> EventId;
        Message<Serverproto::Event> Event;
        uint64_t EntryCostItemId;
        uint32_t EntryCostCount;
        /// The battles that the opener saw left; the popup reads the event's status instead.
        uint64_t MaxBattles;
    };

    /// A beaten node of a tower event's map.
    struct TowerEventContext : InstantBattleContext {
        TowerEventContext(const Serverproto::TowerIdentifier& towerId, const Serverproto::TowerNode& node)
            : TowerId(towerId),
              NodeId(node.id()),
              EntryCostItemId(node.battledata().entry_cost_id()),
              EntryCostCount(Saturating::Cast<uint32_t>(node.battledata().entry_cost_count())) {}

        Serverproto::TowerIdentifier TowerId;
        uint64_t NodeId;
        uint64_t EntryCostItemId;
        uint64_t EntryCostCount;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

    /// When the next of an event's battles may start: `previous`'s time outside events, none once the battles
    /// allowed are done while a refresh can be bought, else the status's cooldown while it has longer to run
    /// than the last request took.
    std::optional<DateTime> ComputeCooldown(const AttemptState& previous, uint32_t battlesDone,
                                            uint32_t maximum, float requestStartS) const;

private:
    void HandleDispatchAction(DInstantBattleViewAction action) override;
    void HandleDispatchAction(DCampaignLimitedAttemptsPurchasedAction action) override;
    void HandleDispatchAction(DInventoryDeltaAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;

    AttemptState AttemptStateForContext();
    /// For a campaign battle whose attempts count the VIP's: when the VIP's time ends, and the attempts shown
    /// with it. None otherwise.
    std::optional<DateTime> VipEndOfAttempts() const;
    /// After a call whose answer never came: the attempts as the record has them now.
    void AttemptsReadAgain();
    void ShowAttemptState();
    void ShowWindowContext();
    void Attempt(const DInstantBattleViewAction& action);
    void StartAttempt(const DInstantBattleViewAction& action, const AttemptState& remembered);
    void RefreshAttempts();
    void SendRefreshBattleLimit(uint64_t eventContentId);

    void SendCampaignBattles(uint64_t count, Callback<void(bool)> done);
    void SendEventBattle(Action done);
    void SendTowerEventBattles(uint64_t count, Callback<void(bool)> done);
    void RunEventLoop(const DInstantBattleViewAction& action, const AttemptState& remembered);
    void SendNextEventBattle(const DInstantBattleViewAction& action, const AttemptState& remembered);
    void FinishEventLoop(const DInstantBattleViewAction& action, const AttemptState& remembered);
    void ShowRewards(const std::vector<Serverproto::InventoryItem>& rewards);
    void LogTelemetry(const std::string& battleId, const std::string& st3, uint64_t numBattles,
                      const Message<Serverproto::InventoryDelta>& delta);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<Serverproto::EventService> _eventService{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<CostController> _costController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<DialogManager> _dialogManager{this};
    Ref<InstantBattleContext> _context;
    const Gamedata::BattleNode* _campaignBattleNode = nullptr;
    /// The attempts shown count the VIP's until then.
    std::optional<DateTime> _vipEndOfAttempts;
    /// The end of the cooldown shown in place of battles that are left: they are offered again then.
    std::optional<DateTime> _cooldownEnds;
    Ref<InstantBattleView> _instantBattleView;
    Ref<UnansweredCallGuard> _guard;

    /// The series of an event's battles under way, one request at a time.
    struct EventSeries {
        uint32_t BattlesDone = 1;
        uint64_t BattlesWanted = 0;
        uint32_t BattlesWon = 0;
        bool Failed = false;
        float RequestStartS = 0;
        std::vector<uint64_t> RewardOrder;
        std::map<uint64_t, Serverproto::InventoryItem> Rewards;
    };
    EventSeries _series;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
