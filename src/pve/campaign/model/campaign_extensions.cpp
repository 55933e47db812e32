/*
 * Decides whether a battle may be entered by walking its campaign's maps and nodes in list order
 * and stopping at the first earlier reward that is ready to claim. The order comes from the game
 * data and the state of each reward from the player's activities, so nothing is kept between
 * calls.
 */
#include "pve/campaign/model/campaign_extensions.h"

#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

bool CampaignExtensions::IsRewardClaimable(const Message<Serverproto::PlayerActivity>& activity) {
    // A missing activity is not claimable, and reaching the goal exactly, such as 5 of 5, is
    // enough.
    return activity && activity->current_value() >= activity->required_value();
}

bool CampaignExtensions::IsBattleUnlocked(const DCampaignAddress& address,
                                          const Message<Serverproto::CampaignProgress>& progress,
                                          const GamedataDomainController& gamedataDc,
                                          const PlayerDomainController& playerDc) {
    const Gamedata::Campaign* campaign = gamedataDc.GetCampaign(address.CampaignId);
    if (!progress || campaign == nullptr) {
        return false;
    }
    const auto maps = List(campaign->Maps());
    for (int mapIndex = 0; mapIndex < maps.size(); ++mapIndex) {
        const Gamedata::CampaignMap* map = maps[mapIndex];
        if (map == nullptr) {
            continue;
        }
        const auto nodes = List(map->Nodes());
        for (int nodeIndex = 0; nodeIndex < nodes.size(); ++nodeIndex) {
            const Gamedata::CampaignNode* node = nodes[nodeIndex];
            if (node == nullptr) {
                continue;
            }
            // Tested before the node's own reward, so a battle is never blocked by what it pays
            // out itself. For map 1, node 2, the rewards that count are those of map 0's nodes,
            // map 0 itself, and nodes 0 and 1 of map 1.
            if (mapIndex == address.MapIndex && nodeIndex == address.NodeIndex) {
                return true;
            }
            if (node->RewardActivityId() != 0 &&
                IsRewardClaimable(playerDc.GetActivity(node->RewardActivityId()))) {
                return false;
            }
        }
        if (map->RewardPlayerActivityId() != 0 &&
            IsRewardClaimable(playerDc.GetActivity(map->RewardPlayerActivityId()))) {
            return false;
        }
    }
    return true;
}

bool CampaignExtensions::IsBossNode(const Serverproto::BattleNode* battleNode) {
    // With three enemies, indexes 0 to 2 name a boss, while -1 and 3 do not.
    return battleNode != nullptr && battleNode->override_boss_index() >= 0 &&
           battleNode->override_boss_index() < battleNode->possible_enemies_size();
}

}  // namespace Taviolo
