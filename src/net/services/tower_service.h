#pragma once

#include "net/stubs/tower_service_stub.h"

namespace Serverproto {

/// Towers, the player's place in them and their loot.
class TowerService final : public ATowerService {
private:
    void TowerStatusServiceSuccess(const Message<TowerStatusResponse>& response,
                                   bool isCachedResponse) override;
    void ClaimTowerProgressionLootServiceSuccess(const Message<ClaimTowerProgressionLootResponse>& response,
                                                 bool isCachedResponse) override;
};

}  // namespace Serverproto
