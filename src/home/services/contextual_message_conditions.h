/*
 * Declares the check that decides from current game state whether a message group may be
 * activated, with its sources injected.
 */
#pragma once

#include "framework/logging/log.h"
#include "gamedata/tables.h"

namespace Taviolo {

class CampaignUtility;
class ExpeditionDomainController;
class GamedataDomainController;
class InventoryUtility;
class PassportSeasonUtility;
class PlayerDomainController;
class StoreDomainController;

/// Tells whether a group of tips is worth showing now.
class ContextualMessageConditions final : public Object, public Loggable<LogCategory::Tutorial> {
public:
    // Changes no member, so it can be asked for every candidate group in turn; the caller weighs
    // priority and trigger views itself.
    bool Hold(const Gamedata::ContextualMessageGroup& group) const;

private:
    bool CanBeTrained(uint64_t unitId) const;
    // Takes the whole group, not just the content id, so that its error log can name the group.
    bool CanClaimActivity(const Gamedata::ContextualMessageGroup& group) const;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<CampaignUtility> _campaignUtility{this};
    Inject<ExpeditionDomainController> _expDc{this};
    Inject<StoreDomainController> _storeDomainController{this};
};

}  // namespace Taviolo
