#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class StoreItemData;

// What the rows of a where-to-find list ask for. The item-find module of the screen that shows the list
// carries them out.

struct DItemFindCampaignBattleAction {
    Message<Serverproto::CampaignIdentifier> CampaignId{};
    bool InstantBattle = false;
};

struct DItemFindEventBattleAction {
    enum class Type { Daily, Scheduled };

    uint64_t EventId = 0;
    Type EventType{};
};

/// A shipment that can offer the item, but does not now.
struct DItemFindShipmentAction {
    uint64_t ShipmentDefId = 0;
};

/// A live offer bought in place, and the search that follows it.
struct DItemFindShipmentDirectBuyAction {
    enum class Type { Buy, Update };

    Message<Serverproto::ItemFindShipment> ShipmentItem{};
    Type ActionType{};
};

struct DItemFindStoreAction {
    enum class Type { Buy, Info, ItemLockedMsg };

    Ref<Taviolo::StoreItemData> StoreItemData{};
    Type ActionType{};
    /// The item to point at in the details; 0 for none.
    uint64_t InfoFindItemId = 0;
    /// Which of the offer's prices the row showed; 0 for the default.
    uint64_t CostItemId = 0;
};

struct DItemFindPlayerActivityAction {
    Serverproto::PlayerActivityType ActivityType{};
};

struct DItemFindTowerEventAction {
    Message<Serverproto::TowerIdentifier> TowerIdentifier{};
};

struct DItemFindRaidAction {
    Message<Serverproto::RaidIdentifier> RaidIdentifier{};
};

struct DItemFindClubDungeonAction {};
struct DItemFindArenaAction {};
struct DItemFindKothAction {};
struct DItemFindExpeditionAction {};
struct DItemFindPassportSeasonLevelsAction {};
struct DItemFindClubWarAction {};
struct DItemFindTowerAction {};
struct DItemFindShowVipAction {};

}  // namespace Taviolo
