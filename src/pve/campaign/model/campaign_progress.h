#pragma once

#include <map>
#include <vector>

#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// The stars that the player had when it was made, by campaign and by kind of star.
class CampaignProgress final : public Object {
public:
    struct Stars {
        int Current = 0;
        int Max = 0;

        bool operator==(const Stars&) const = default;
    };
    static const Stars UNKNOWN;

    struct Progress {
        const Gamedata::InventoryItem* StarItem = nullptr;
        int MaxStars = 0;
        int CurrentStars = 0;
    };

    CampaignProgress(const PlayerDomainController& playerDC, const GamedataDomainController& gamedataDC);

    // Both are `UNKNOWN` for what has no stars.
    Stars GetStarsForCampaign(uint64_t campaignId) const { return GetStars(campaignId); }
    Stars GetStars(uint64_t starItemId) const;
    /// One for each kind of star, in the order of the campaigns.
    std::vector<Progress> GetAllStars() const;

private:
    void Add(uint64_t id, const Gamedata::InventoryItem* starItem, Stars stars);

    /// By campaign id and by star item id.
    std::map<uint64_t, Progress> _progressLookup;
    std::vector<uint64_t> _starItemIds;
};

inline constexpr CampaignProgress::Stars CampaignProgress::UNKNOWN{-1, -1};

}  // namespace Taviolo
