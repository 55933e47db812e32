#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {
class IFeatureLockController;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// A free gift of energy and the window in which it can be claimed.
struct DailyEnergyGiftListItemData {
    bool ReadyToBeClaimed() const;

    uint64_t EnergyItemId = 0;
    std::string NameKey{};
    std::string DescKey{};
    uint64_t GiftAmount = 0;
    DateTime StartTimeUtc{};
    DateTime ExpireTimeUtc{};
};

/// Lists the daily energy gifts that the server has scheduled for the player.
class DailyActivityEnergyUtil final : public Object {
public:
    /// The open or next gift of each unlocked kind of energy, earliest first.
    std::vector<DailyEnergyGiftListItemData> GetEnergyData() const;
    bool EnergyGiftClaimable() const;
    /// The list's order: the earlier start first, and on equal starts the campaign's energy first.
    bool SortEnergyData(const DailyEnergyGiftListItemData& a, const DailyEnergyGiftListItemData& b) const;

private:
    bool IsEnergyUnlocked(uint64_t energyItemId) const;
    std::optional<DailyEnergyGiftListItemData> GetNextGift(
        const Serverproto::PlayerEnergyTracker& tracker) const;
    uint64_t CampaignEnergyId() const;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<IFeatureLockController> _featureLockController{this};
};

}  // namespace Taviolo
