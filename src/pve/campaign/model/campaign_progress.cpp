/*
 * Adds up the stars that a player has and could have, in one pass made by the constructor; the
 * getters then just read the result. The player's records become a map from battle address to
 * stars, and the walk over the game data looks each battle up in it. Totals are kept in one map
 * under two kinds of id, the campaign's and its star item's, so a single lookup serves both
 * questions.
 */
#include "pve/campaign/model/campaign_progress.h"

#include "engine/core/lists.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

CampaignProgress::Stars CountStars(const Gamedata::Campaign& campaign,
                                   const std::map<DCampaignAddress, int>& starLevels) {
    CampaignProgress::Stars stars;
    const auto maps = List(campaign.Maps());
    for (int map = 0; map < maps.size(); ++map) {
        const auto nodes = List(maps[map]->Nodes());
        for (int node = 0; node < nodes.size(); ++node) {
            for (int battle = 0; battle < List(nodes[node]->Battles()).size(); ++battle) {
                // The address is built from list positions counted from 0, so the player's records
                // have to number maps, nodes and battles the same way. A battle without a record
                // still raises Max.
                stars.Current += Lists::ValueOr(starLevels, {campaign.Id(), map, node, battle});
                stars.Max += static_cast<int>(MAX_BATTLE_STARS);
            }
        }
    }
    return stars;
}

}  // namespace

CampaignProgress::CampaignProgress(const PlayerDomainController& playerDC,
                                   const GamedataDomainController& gamedataDC) {
    std::map<DCampaignAddress, int> starLevels;
    for (const Serverproto::CampaignProgress& progress : playerDC.Record().campaign_progress()) {
        starLevels[DCampaignAddress::FromProto(progress.campaign_identifier())] =
            static_cast<int>(StarsOf(progress));
    }
    for (const Gamedata::Campaign* campaign : gamedataDC.GetAllCampaigns()) {
        // A campaign whose star item is not found gets no entry under either id, and GetStars
        // answers UNKNOWN for it.
        if (const auto* starItem = gamedataDC.GetInventoryItem(campaign->StarType(), false)) {
            const Stars stars = CountStars(*campaign, starLevels);
            Lists::AddUnique(_starItemIds, starItem->Id());
            // Campaigns that share a star item add up under its id: 5 of 9 and 4 of 6 make 9 of
            // 15, while each campaign's own entry keeps its own figures.
            Add(starItem->Id(), starItem, stars);
            Add(campaign->Id(), starItem, stars);
        }
    }
}

void CampaignProgress::Add(uint64_t id, const Gamedata::InventoryItem* starItem, Stars stars) {
    Progress& progress = _progressLookup[id];
    progress.StarItem = starItem;
    progress.CurrentStars += stars.Current;
    progress.MaxStars += stars.Max;
}

CampaignProgress::Stars CampaignProgress::GetStars(uint64_t starItemId) const {
    const Progress* progress = Lists::ValueOrNull(_progressLookup, starItemId);
    return progress != nullptr ? Stars{progress->CurrentStars, progress->MaxStars} : UNKNOWN;
}

std::vector<CampaignProgress::Progress> CampaignProgress::GetAllStars() const {
    // The lookup cannot miss, since the constructor calls Add for each id that it lists here.
    return Lists::Transform(_starItemIds, [this](uint64_t id) { return _progressLookup.at(id); });
}

}  // namespace Taviolo
