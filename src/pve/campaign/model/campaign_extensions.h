#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// The rules that open the battles of a campaign map.
namespace CampaignExtensions {

/// Open when the player has progress on it and no reward of an earlier node or map waits to be claimed.
bool IsBattleUnlocked(const DCampaignAddress& address, const Message<Serverproto::CampaignProgress>& progress,
                      const GamedataDomainController& gamedataDc, const PlayerDomainController& playerDc);

/// A node whose boss index names one of its enemies. An unset index reads 0, so a node without a boss says
/// -1.
bool IsBossNode(const Serverproto::BattleNode* battleNode);

/// Whether the activity of a reward has reached its goal and waits to be claimed.
bool IsRewardClaimable(const Message<Serverproto::PlayerActivity>& activity);

}  // namespace CampaignExtensions

}  // namespace Taviolo
