/*
 * Turns a message group's display condition and content id into a yes or no by asking the player,
 * inventory, season, campaign, expedition, game data or store object concerned. Nothing is cached,
 * so an answer holds only for the moment of the call. ContextualMessageController asks Hold while
 * it looks for a group to activate, and skips those that fail; a group already active is not asked
 * again.
 */
#include "home/services/contextual_message_conditions.h"

#include "events/expedition/model/expedition_domain_controller.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "pve/campaign/model/campaign_utility.h"
#include "store/model/store_domain_controller.h"

namespace Taviolo {

bool ContextualMessageConditions::Hold(const Gamedata::ContextualMessageGroup& group) const {
    using enum Gamedata::ContextualMessageDisplayConditionType;
    const InventoryUtility& inventory = *_inventoryUtility;
    const uint64_t id = group.DisplayConditionContentId();
    // Id 0 widens many conditions to any unit, hero, villain, spell or season. Conditions that
    // need a particular item, battle or tier fail on 0 instead, and those about the player or a
    // feature ignore the id.
    const bool any = id == 0;
    switch (group.DisplayConditionType()) {
        case UnitCanBeTrained:
            return any ? inventory.AnyUnitCanBeTrained() : CanBeTrained(id);
        case HeroCanBeTrained:
            return any ? inventory.AnyHeroCanBeTrained() : CanBeTrained(id);
        case VillainCanBeTrained:
            return any ? inventory.AnyVillainCanBeTrained() : CanBeTrained(id);
        case UnitCanBeUnlocked:
            return any ? inventory.AnyUnitCanBeUnlocked() : inventory.CanUnlockUnit(id);
        case SpellCanBeUnlocked:
            return any ? inventory.AnySpellCanBeUnlocked() : inventory.CanUnlockSpell(id);
        case UnitCanEquipGear:
            return any ? inventory.AnyUnitCanEquipGear() : inventory.CanEquipGear(id);
        case HeroCanEquipGear:
            return any ? inventory.AnyHeroCanEquipGear() : inventory.HeroCanEquipGear(id);
        case VillainCanEquipGear:
            return any ? inventory.AnyVillainCanEquipGear() : inventory.VillainCanEquipGear(id);
        case UnitAbilityCanBeUpgraded:
            return any ? inventory.AnyUnitAbilityCanBeUpgraded() : inventory.CanUpgradeAbility(id);
        case UnitCanBePromoted:
            // For a given id, the unit must first be found in the player's data; otherwise the
            // promotion check is not reached.
            return any ? inventory.AnyUnitCanBePromoted()
                       : _playerDC->GetUnit(id) && inventory.CanPromoteUnit(id);
        case PlayerActivityCanBeClaimed:
            return CanClaimActivity(group);
        case PlayerIsInClub:
            return PlayerExtensions::IsInAnyClub(_playerDC->Record());
        case PassportSeasonActive: {
            const std::optional<uint64_t> season = _passportSeasonUtility->GetCurrentActivePassportSeasonId();
            // No active season fails even for id 0. With season 7 active, ids 0 and 7 hold and 8
            // does not.
            return season && (any || season == id);
        }
        case CampaignHasInstantBattleAvailable:
            return !any && _campaignUtility->HasAvailableInstantWinBattle(id);
        case CanEquipAndDoesntOwnGearItem:
            // Needs both a unit that can use the item and an item count of zero; owning one is
            // enough to fail.
            return !any && inventory.AnyUnitCanUseGear(id) && _playerDC->GetItemCount(id) < 1;
        case AnyUnitCanCraftAnyUnownedGearAtGearTier:
            // Here the content id is passed as a gear tier.
            return !any && inventory.AnyUnitCanCraftAnyUnownedGearAtGearTier(id);
        case PlayerInActiveExpedition:
            return _expDc->InActiveExpedition();
        case PlayerNotInActiveExpedition:
            return !_expDc->InActiveExpedition();
        case StampsAvailable:
            return _gamedataDC->IsShowStampsFeature() && _playerDC->GetStampReward();
        case SocialPvpAvailable:
            return _gamedataDC->IsShowSocialPvpFeature();
        case MagicLeapAvailable:
            return _storeDomainController->IsMagicLeapAvailable();
        case HyperDriveBundleAvailable:
            return _storeDomainController->IsHyperDriveAvailable();
        case QuestRewardMultiplierAvailable:
            // A multiplier of exactly 1 changes nothing, so it does not count as available.
            return _playerDC->GetQuestRewardMultiplier() > 1.0f;
        default:
            // A type without a case above holds, so its group is not held back by its condition. A
            // new condition type therefore needs its own case to have any effect.
            return true;
    }
}

// Units, heroes and villains share this lookup; any training status other than CanTrain gives
// false.
bool ContextualMessageConditions::CanBeTrained(uint64_t unitId) const {
    return _inventoryUtility->GetUnitTrainingStatus(unitId) == InventoryUtility::UnitTrainingStatus::CanTrain;
}

bool ContextualMessageConditions::CanClaimActivity(const Gamedata::ContextualMessageGroup& group) const {
    // An activity condition has no "any" form, so id 0 is reported as a data error and the group
    // is passed over.
    if (group.DisplayConditionContentId() == 0) {
        LogError("Contextual message group [{0}] has PlayerActivityCanBeClaimed condition with no content Id",
                 group.Id());
        return false;
    }
    const auto activity = _playerDC->GetActivity(group.DisplayConditionContentId());
    // An unknown activity gives false. Progress past the goal still counts: with 5 required, 5 and
    // 6 pass and 4 does not.
    return activity && activity->current_value() >= activity->required_value();
}

}  // namespace Taviolo
