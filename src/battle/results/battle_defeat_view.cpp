/*
 * Extends the shared results view with an inventory button and its badge, and with the replay's
 * attempts left.
 */
#include "battle/results/battle_defeat_view.h"

#include "framework/badges/badging_controller.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_VIEW(BattleDefeatView);

void BattleDefeatView::ViewAssetLoaded() {
    ABattleResultsView::ViewAssetLoaded();
    Fields().InventoryButton->Clicked.Add(Choose(DBattleResultsViewAction::Type::Inventory));
    _badgingController->RegisterBadge(Fields().InventoryBadge);
}

void BattleDefeatView::ViewShuttingDown() {
    // Undone in the reverse order of loading: the badge goes before the base view shuts down.
    _badgingController->UnregisterBadge(Fields().InventoryBadge);
    ABattleResultsView::ViewShuttingDown();
}

void BattleDefeatView::SetCampaignLimitedAttemptInfo(uint32_t attempts, bool hasLimitedAttempts) {
    // Hidden for a battle without limits or a count not yet known.
    Fields().ReplayLimitedAttemptsContainer->SetActive(hasLimitedAttempts && attempts != UNKNOWN_ATTEMPTS);
    TextUtil::SetNumber(Fields().ReplayLimitedAttemptsLabel, attempts);
}

}  // namespace Taviolo
