#pragma once

#include <cstdint>
#include <optional>

#include "events/model/event_contexts.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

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

/// Wins a battle that has been won with all stars at once, as often as the player pays for.
class InstantBattleController : public APopupController {
public:
    struct CampaignContext : ITransitionContext {
        explicit CampaignContext(DCampaignAddress campaignAddress) : CampaignAddress(campaignAddress) {}

        DCampaignAddress CampaignAddress;
    };

    /// A tier of a scheduled event, at most `MaxBattles` times.
    struct EventContext : ITransitionContext {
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
        uint64_t MaxBattles;
    };
};

}  // namespace Taviolo
