#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class IEventGroupModel;

/// The instant win of all events, or the VIP store for a player who cannot have it yet.
struct DEventViewAction {
    enum class Type { InstantWinAll, ShowVip };

    Type ActionType{};
};

struct DEventGroupListItemAction {
    enum class Type { Select, Activate };

    Type ActionType{};
    Ref<IEventGroupModel> EventGroup{};
};

struct DEventListItemAction {
    enum class Type { EnterBattle, EventExpired, TowerEventClicked };

    Type ActionType{};
    uint64_t EventContentId = 0;
    uint64_t TowerEventMapId = 0;
};

/// The refresh of a battle limit that has run out.
struct DEventRefreshAttemptAction {
    Message<Serverproto::Event> SelectedEvent{};
};

struct DEventRewardChestAction {
    Message<Serverproto::EventRewardChest> RewardChest{};
};

struct DEventViewStoreDeepLinkAction {
    uint64_t StoreTabDefId = 0;
};

struct DEventViewClearSelectedEventGroupAction {};

struct DEventViewClearSelectedEventAction {};

}  // namespace Taviolo
