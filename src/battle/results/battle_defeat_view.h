/*
 * Declares the results view for a lost battle, which adds an inventory badge to the shared fields
 * and takes the campaign node and the replay's attempts from its controller.
 */
#pragma once

#include "battle/results/battle_results_view.h"
#include "framework/badges/badge.h"

namespace Taviolo {

/// Follows a battle that was lost or quit.
class BattleDefeatView final : public ABattleResultsView {
public:
    VIEW_FIELDS(ABattleResultsView) { SERIALIZED(Ref<Badge>, InventoryBadge); };

    void SetCampaignProgressionData(const Gamedata::BattleNode* current) { SetCurrentNode(current); }
    // Expects `UNKNOWN_ATTEMPTS` where the count isn't known.
    void SetCampaignLimitedAttemptInfo(uint32_t attempts, bool hasLimitedAttempts);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

}  // namespace Taviolo
