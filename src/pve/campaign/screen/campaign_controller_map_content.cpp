// What the campaign map shows: a tile model for each battle, the rewards of nodes and maps, the furthest
// open node, and the rule that keeps battles closed while an earlier reward waits.

#include "app/services/feature_lock_controller.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/model/campaign_extensions.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/screen/campaign_controller.h"

namespace Taviolo {

namespace {

// Only these two item types can become a tile's loot preview when it is picked from the reward
// ranges. A battle's showcase loot isn't held to this check.
bool IsPreviewMaterial(Gamedata::InventoryItemType type) {
    return type == Gamedata::InventoryItemType::UnitPromotionMaterial ||
           type == Gamedata::InventoryItemType::SpellMaterial;
}

}  // namespace

// The walk follows the game data, not the server's maps, so it also visits battles that have no
// progress. With one map whose two nodes hold 1 and 2 battles, visit gets map/node/battle 0/0/0,
// 0/1/0 and 0/1/1. The body lives in this source file, so a call from another source file would
// have no definition to instantiate.
template <class Visit>
void CampaignController::ForEachBattle(const Gamedata::Campaign& campaign, Visit visit) const {
    const auto maps = List(campaign.Maps());
    for (int mapIndex = 0; mapIndex < maps.size(); ++mapIndex) {
        // A null map is passed over but keeps its index, so the addresses of later maps don't
        // shift.
        if (maps[mapIndex] == nullptr) {
            continue;
        }
        const auto nodes = List(maps[mapIndex]->Nodes());
        for (int nodeIndex = 0; nodeIndex < nodes.size(); ++nodeIndex) {
            const auto battles = List(nodes[nodeIndex]->Battles());
            for (int battleIndex = 0; battleIndex < battles.size(); ++battleIndex) {
                visit(DCampaignAddress{campaign.Id(), mapIndex, nodeIndex, battleIndex});
            }
        }
    }
}

// Walks server maps and game data side by side by index, in campaign order, because the lock of a
// battle depends on the rewards met before it. Does nothing until the campaign, at least one
// server map and the world are all there.
void CampaignController::CreateBattleNodeTiles(const Gamedata::Campaign* campaign, const Maps* serverMaps) {
    if (campaign == nullptr || serverMaps == nullptr || serverMaps->empty() || !_world) {
        return;
    }
    // Shared by all the tile models of this pass, so that each entry cost item is looked up once.
    std::map<uint64_t, std::string> energyIcons;
    // Becomes true at the first reward that waits to be claimed and stays true across nodes and
    // maps, so everything after that reward is drawn locked.
    bool claimableMet = false;
    const auto maps = List(campaign->Maps());
    const Gamedata::CampaignType type = campaign->CampaignType();
    for (int mapIndex = 0; mapIndex < serverMaps->size(); ++mapIndex) {
        // The server may list more maps than the game data holds; the surplus ones come back null
        // and get no tiles.
        const Gamedata::CampaignMap* map = maps.AtOrDefault(mapIndex);
        if (map == nullptr) {
            continue;
        }
        const Serverproto::CampaignMap& serverMap = (*serverMaps)[mapIndex];
        const auto nodes = List(map->Nodes());
        for (int nodeIndex = 0; nodeIndex < nodes.size(); ++nodeIndex) {
            const Gamedata::CampaignNode& node = *nodes[nodeIndex];
            const auto battles = List(node.Battles());
            // A node's reward waits behind its own battles: it closes the battles after it, as
            // `CampaignExtensions::IsBattleUnlocked` does, and not the one whose win earned it.
            bool nodeRewardClaimable = false;
            if (node.RewardActivityId() != 0) {
                // The reward takes the address of the node's last battle: with 3 battles, battle
                // index 2.
                const CampaignRewardTile::DModel reward(
                    _playerDc->GetActivity(node.RewardActivityId()),
                    DCampaignAddress{campaign->Id(), mapIndex, nodeIndex, battles.size() - 1},
                    std::string(Str(node.RewardAsset())));
                nodeRewardClaimable = reward.Claimable();
                _world->CreateRewardNodeTile(reward, type, mapIndex, nodeIndex);
            }
            if (!IsValidIndex(serverMap.nodes(), nodeIndex)) {
                LogError("The server has no node {0} on map {1} of campaign {2}", nodeIndex, mapIndex,
                         campaign->Id());
                // The continue skips the merge at the end of the loop body, so the reward is
                // counted here too. Otherwise a claimable reward on this node would leave the
                // later battles open.
                claimableMet = claimableMet || nodeRewardClaimable;
                continue;
            }
            const auto& serverBattles = serverMap.nodes(nodeIndex).battles();
            for (int battleIndex = 0; battleIndex < battles.size(); ++battleIndex) {
                // Only the battle without server data loses its tile; its neighbours keep their
                // own indices and are still drawn.
                if (!IsValidIndex(serverBattles, battleIndex)) {
                    LogError("The server has no battle {0} on node {1} of map {2} of campaign {3}",
                             battleIndex, nodeIndex, mapIndex, campaign->Id());
                    continue;
                }
                const DCampaignAddress address{campaign->Id(), mapIndex, nodeIndex, battleIndex};
                // Passes claimableMet as it stood before this node. If node 0's reward is
                // claimable, node 0's battles get locked = false, and those of node 1 onwards get
                // true.
                const CampaignBattleTile::DModel model =
                    CreateBattleTileModel(*campaign, address, *battles[battleIndex],
                                          serverBattles[battleIndex], claimableMet, energyIcons);
                _world->InitializeBattleTileMarker(model, type, address);
            }
            // Merged only after the node's own battles are drawn; doing it earlier would lock the
            // battles that earned the reward.
            claimableMet = claimableMet || nodeRewardClaimable;
        }
        // The map's reward comes after all its nodes, so it locks battles from the next map on.
        // Its activity id comes from the server's map, while a node's comes from the game data;
        // the asset is from the game data in both cases.
        if (serverMap.reward_player_activity_id() != 0) {
            const CampaignRewardTile::DModel reward(
                _playerDc->GetActivity(serverMap.reward_player_activity_id()),
                DCampaignAddress{campaign->Id(), mapIndex, serverMap.nodes_size() - 1, 0},
                std::string(Str(map->RewardAsset())));
            claimableMet = claimableMet || reward.Claimable();
            _world->CreateRewardNodeTile(reward, type, mapIndex);
        }
    }
}

// The caller works out locked from the rewards before this battle; this method adds the battle's
// own progress, loot, attempts and entry cost. It writes to energyIcons, which must outlive the
// whole pass for the lookups to be shared.
CampaignBattleTile::DModel CampaignController::CreateBattleTileModel(
    const Gamedata::Campaign& campaign, const DCampaignAddress& address,
    const Gamedata::BattleNode& battleNode, const Serverproto::BattleNode& serverNode, bool locked,
    std::map<uint64_t, std::string>& energyIcons) const {
    const auto progress = _playerDc->GetCampaignProgress(address);
    const auto recent = _playerDc->GetRecentlyUpdatedCampaignProgress(address);
    const CampaignUtility::DLimitedAttemptInfo attempts =
        _campaignUtility->GetCampaignLimitedAttemptInfo(address);
    CampaignBattleTile::DModel model;
    // Set before the loot is chosen, since the search through the reward ranges depends on the
    // star count.
    model.StarCount = progress ? static_cast<int32_t>(StarsOf(*progress)) : 0;
    // A battle without a progress record is locked even when no reward waits before it.
    model.Locked = !progress || locked;
    model.NewProgressUpdated = static_cast<bool>(recent);
    model.BattleName = _lm->Localize(serverNode.name());

    // Showcase loot set in the game data wins over the server's ranges and sets no counts. If its
    // item isn't found, the ranges are not tried instead.
    if (battleNode.ShowcaseLoot() != 0) {
        if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(battleNode.ShowcaseLoot())) {
            model.LootIcon = Str(item->Icon());
            model.LootId = item->Id();
        }
    } else {
        for (const Serverproto::ItemCountRange& range : serverNode.possible_reward_ranges()) {
            // A first-time reward is no longer previewed once the battle has a star, so the search
            // moves on to the next range.
            if (range.loot_tag() == Serverproto::FIRST_TIME_REWARD && model.StarCount > 0) {
                continue;
            }
            const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(range.item_id(), false);
            if (item == nullptr || !IsPreviewMaterial(item->Type())) {
                continue;
            }
            model.LootIcon = Str(item->Icon());
            model.LootId = range.item_id();
            model.LootCountMin = range.count_min();
            model.LootCountMax = range.count_max();
            // The first range that fits wins, so the server's order decides which material is
            // shown.
            break;
        }
    }

    model.IsBoss = CampaignExtensions::IsBossNode(&serverNode);
    model.IsFinalBoss = battleNode.FinalBoss();
    model.BonusUnitRestrictionActive = serverNode.battle_restriction() != 0;
    model.LimitedAttemptsRemaining = attempts.AttemptsRemaining;
    model.LimitedAttemptsMax = attempts.TotalMaxAttempts();
    model.CampaignType = campaign.CampaignType();
    model.ShowBonusLootLabel =
        serverNode.show_bonus_loot_label() &&
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::BonusLootUI, false);
    if (battleNode.EntryCostId() != 0) {
        // try_emplace adds an empty entry only for a new id, so isNew marks the first battle with
        // this cost. An item that isn't found leaves the empty string cached, and later battles
        // don't look it up again.
        auto [entry, isNew] = energyIcons.try_emplace(battleNode.EntryCostId());
        if (isNew) {
            const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(battleNode.EntryCostId());
            entry->second = item != nullptr ? std::string(Str(item->Icon())) : std::string();
        }
        model.EnergyIcon = entry->second;
    }
    return model;
}

// Not a pure query: it clears the recently updated progress of each map it passes. The tile models
// read the same records for NewProgressUpdated, so they need to be built first.
CampaignWorld::DCampaignUnlockStatus CampaignController::GetUnlockStatus(const Gamedata::Campaign* campaign) {
    CampaignWorld::DCampaignUnlockStatus status;
    if (campaign == nullptr) {
        return status;
    }
    const auto maps = List(campaign->Maps());
    for (int mapIndex = 0; mapIndex < maps.size(); ++mapIndex) {
        if (const Gamedata::CampaignMap* map = maps[mapIndex]) {
            const auto nodes = List(map->Nodes());
            for (int nodeIndex = 0; nodeIndex < nodes.size(); ++nodeIndex) {
                if (List(nodes[nodeIndex]->Battles()).empty()) {
                    continue;
                }
                // The node's first battle stands for the whole node; nodes without battles were
                // skipped above.
                const DCampaignAddress address{campaign->Id(), mapIndex, nodeIndex, 0};
                // A node the server opened behind a reward that waits to be claimed is shut, as its
                // battles are: the path does not run to it lit, and the marker does not drop onto it.
                const auto progress = _playerDc->GetCampaignProgress(address);
                if (!CampaignExtensions::IsBattleUnlocked(address, progress, *_gamedataDc, *_playerDc)) {
                    continue;
                }
                // Each open node overwrites the one before, so the last open node in campaign
                // order remains. With nodes 0 and 1 of map 0 open and all others shut, the result
                // is map 0, node 1.
                status.FurthestUnlockedMapIndex = mapIndex;
                status.FurthestUnlockedNodeIndex = nodeIndex;
                status.FurthestUnlockedNodeCompleted = progress->star_level() != 0;
                const auto recent = _playerDc->GetRecentlyUpdatedCampaignProgress(address);
                // A recent record without stars means the battle was opened but not yet won, which
                // is what marks a new unlock. If several qualify, the last one is kept.
                if (recent && recent->star_level() == 0) {
                    status.NewUnlockedAddress = address;
                }
            }
        }
        // Must follow the node loop, which reads these records to find a new unlock.
        _playerDc->ClearRecentlyUpdatedCampaignProgressForMap(campaign->Id(), mapIndex);
    }
    return status;
}

// Asks the rule afresh for each battle instead of carrying a flag along as CreateBattleNodeTiles
// does, so it can run whenever a claim or progress changes. A battle without progress is passed on
// with 0 stars.
void CampaignController::UpdateBattleTilesLockState(const Gamedata::Campaign* campaign) {
    if (campaign == nullptr || !_world) {
        return;
    }
    // By the rule the details' battle button follows: a battle the server has opened stays shut while a
    // reward before it waits to be claimed, as when the map was first drawn.
    ForEachBattle(*campaign, [this](const DCampaignAddress& address) {
        const auto progress = _playerDc->GetCampaignProgress(address);
        const bool locked =
            !CampaignExtensions::IsBattleUnlocked(address, progress, *_gamedataDc, *_playerDc);
        _world->UpdateBattleNodeLockState(address, locked,
                                          progress ? static_cast<int32_t>(StarsOf(*progress)) : 0);
    });
}

void CampaignController::UpdateLimitedAttemptsShown() {
    for (const Gamedata::Campaign* campaign : {_normalCampaignData, _hardCampaignData}) {
        if (campaign == nullptr || !_world) {
            continue;
        }
        ForEachBattle(*campaign, [this](const DCampaignAddress& address) {
            const CampaignUtility::DLimitedAttemptInfo info =
                _campaignUtility->GetCampaignLimitedAttemptInfo(address);
            // A total of 0 means the battle has no attempt limit, so its tile is left alone.
            if (info.TotalMaxAttempts() != 0) {
                _world->UpdateBattleNodeLimitedAttempts(address, info.AttemptsRemaining);
            }
        });
    }
    if (_viewMode == CampaignGameState::Context::ViewMode::BattleDetails) {
        UpdateLimitedAttemptDetails();
    }
    // Worked out last and even when there is no world, so the next change is always measured from
    // the state just shown.
    _nextAttemptsChange = NextAttemptsChange();
}

std::optional<DateTime> CampaignController::NextAttemptsChange() const {
    std::optional<DateTime> next;
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto consider = [&](DateTime when) {
        // Times already past are dropped, or they would stay the earliest for good. With now at
        // 100, resets at 90 and 300 and VIP ending at 500, the result is 300.
        if (now <= when && (!next || when < *next)) {
            next = when;
        }
    };
    if (_playerDc->IsVip()) {
        consider(_playerDc->GetVipExpireTimestamp());
    }
    for (const Gamedata::Campaign* campaign : {_normalCampaignData, _hardCampaignData}) {
        if (campaign == nullptr) {
            continue;
        }
        ForEachBattle(*campaign, [&](const DCampaignAddress& address) {
            const CampaignUtility::DLimitedAttemptInfo info =
                _campaignUtility->GetCampaignLimitedAttemptInfo(address);
            // The attempts count again once the synced time is past the reset time.
            if (info.TotalMaxAttempts() != 0 && info.ResetTime != 0) {
                // A reset time of 0 stands for none and never gets here.
                consider(Chronos::FromServerTimestampS(info.ResetTime));
            }
        });
    }
    return next;
}

// Passes the same flag on for every battle in the game data, without consulting the server's
// per-battle flag that CreateBattleTileModel reads.
void CampaignController::UpdateBonusLootLabel(const Gamedata::Campaign* campaign, bool isActive) {
    if (campaign == nullptr || !_world) {
        return;
    }
    ForEachBattle(*campaign, [this, isActive](const DCampaignAddress& address) {
        _world->UpdateBonusLootLabel(address, isActive);
    });
}

}  // namespace Taviolo
