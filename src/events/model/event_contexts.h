#pragma once

#include <cstdint>

#include "framework/states/transition_context.h"

namespace Taviolo {

/// The panels of a tier's row.
enum class EventTierPanel { Info, Units, Spells, Rewards };

/// Opens an events screen on one event; id 0 names none.
struct EventGameStateContext final : GameStateTransitionContext {
    enum class EventType { Daily, Scheduled };

    explicit EventGameStateContext(uint64_t eventContentId,
                                   EventTierPanel visibleTierPanel = EventTierPanel::Info,
                                   bool enterEvent = true)
        : EventContentId(eventContentId), EnterEvent(enterEvent), VisibleTierPanel(visibleTierPanel) {}

    uint64_t EventContentId;
    /// Otherwise the list only scrolls to it.
    bool EnterEvent;
    EventTierPanel VisibleTierPanel;
};

/// Opens an events screen on one group.
struct EventGroupGameStateContext final : GameStateTransitionContext {
    explicit EventGroupGameStateContext(uint64_t eventGroupId) : EventGroupId(eventGroupId) {}

    uint64_t EventGroupId;
};

/// Opens an events screen on the group that holds a tower event.
struct EventGameStateTowerEventContext final : GameStateTransitionContext {
    explicit EventGameStateTowerEventContext(uint64_t towerEventId) : TowerEventId(towerEventId) {}

    uint64_t TowerEventId;
};

}  // namespace Taviolo
