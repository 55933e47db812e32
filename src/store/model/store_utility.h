#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class StoreDomainController;

/// The store's badges.
class StoreUtility final : public Object {
public:
    /// The new packs of all tabs that are not hidden.
    int GetStoreBadgeCount() const;
    int GetBadgeCountForTab(const Message<Serverproto::StoreTab>& tab) const;
    int GetBadgeCountForTab(uint64_t tabId) const;
    int NewDailyRewardPreviewBadgeCount(uint64_t rewardId) const;
    /// Whether the player can have the item now without spending money, gems or gold.
    bool ShouldBadgeStoreItem(const Serverproto::StoreItem& item) const;

private:
    Inject<StoreDomainController> _storeDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
};

}  // namespace Taviolo
