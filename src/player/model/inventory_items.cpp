// InventoryUtility: goals and limits of items, cosmetics and Thaumar stones.

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

using ItemType = Gamedata::InventoryItemType;

namespace {

// A stone id of 0 means that none is fitted. A null unit does not count as lacking one.
bool LacksThaumarStone(const InventoryUtility::OwnedUnit& unit) {
    return unit && unit->thaumar_stone_id() == 0;
}

}  // namespace

// A null item is of no type, so results of a lookup can be passed in untested.
bool InventoryUtility::IsOfType(const Gamedata::InventoryItem* item, std::initializer_list<ItemType> types) {
    return item != nullptr && Lists::Contains(types, item->Type());
}

int64_t InventoryUtility::GetOwnedCount(uint64_t itemId) const {
    return _playerDC->GetItemCount(itemId);
}

// The whole requirement, not what is left of it, until it is met: with 50 required, owning 20
// gives 50 and owning 50 gives 0. A null skin gives 0 too.
uint32_t InventoryUtility::GetSkinRequiredCount(const Gamedata::UnitSkin* skin) const {
    const uint32_t required = OrEmpty(skin).SkinItemRequiredCount();
    return GetOwnedCount(OrEmpty(skin).SkinItemId()) >= required ? 0 : required;
}

// The item is tried as a unit's promotion material, then as a spell's, then as a skin's item. 0
// means that it has no goal.
uint32_t InventoryUtility::GetNextGoalCount(uint64_t itemId) const {
    if (const auto unitId = _gamedataDC->TryGetUnitDefIdFromPromotionMaterial(itemId)) {
        return GetPromotionMaterialRequiredCount(*unitId);
    }
    if (const auto spellId = _gamedataDC->TryGetSpellDefIdFromPromotionMaterial(itemId)) {
        return GetSpellPromotionMaterialRequiredCount(*spellId);
    }
    const auto skin = _gamedataDC->TryGetUnitSkinFromItemId(itemId);
    return skin ? GetSkinRequiredCount(skin->Skin) : 0;
}

uint32_t InventoryUtility::GetMaxCount(uint64_t itemId) const {
    if (const auto unitId = _gamedataDC->TryGetUnitDefIdFromPromotionMaterial(itemId)) {
        return GetPromotionMaterialRequiredForMaxCount(*unitId);
    }
    if (const auto spellId = _gamedataDC->TryGetSpellDefIdFromPromotionMaterial(itemId)) {
        return GetSpellPromotionMaterialRequiredForMaxCount(*spellId);
    }
    if (const auto skin = _gamedataDC->TryGetUnitSkinFromItemId(itemId)) {
        return GetSkinRequiredCount(skin->Skin);
    }
    const auto& levelTable = OrEmpty(_gamedataDC->Constants().PlayerLevelTable());
    // The level is an index into the list: with 10 entries, level 9 is the last, as 9 + 1 reaches
    // 10. The saturating sum keeps a huge level from wrapping to 0 and passing for an early one.
    const bool isAtLastLevel = std::cmp_greater_equal(
        Saturating::Add<uint64_t>(_playerDC->Record().level(), 1), List(levelTable.Levels()).size());
    // Experience has no room left at the last level, hence 0. Below it, and for other items, the
    // item's own cap applies.
    return itemId == levelTable.XpInventoryItem() && isAtLastLevel ? 0 : _gamedataDC->GetItemCap(itemId);
}

// False for item types outside these three, even when such an item has reached its cap.
bool InventoryUtility::HasMaxItemCount(uint64_t itemId) const {
    if (!_playerDC->Player() ||
        !IsOfType(_gamedataDC->GetInventoryItem(itemId),
                  {ItemType::UnitPromotionMaterial, ItemType::SpellMaterial, ItemType::UnitSkin})) {
        return false;
    }
    const uint32_t maxCount = GetMaxCount(itemId);
    // A skin that has its full count gets a maximum of 0 from GetMaxCount, and the owned count
    // then passes the comparison, so it does report as full. NO_LIMIT is ruled out first because
    // it is a marker and not a count to compare with.
    return maxCount != GamedataDomainController::NO_LIMIT && GetOwnedCount(itemId) >= maxCount;
}

bool InventoryUtility::ItemIdIsShardShopCurrency(uint64_t itemId) const {
    return itemId == _gamedataDC->CurrencyIds().ShardShop();
}

// Earning exactly the limit already counts as maxed.
bool InventoryUtility::HasMaxedClubInventoryItemDailyLimit(uint64_t itemId) const {
    return _playerDC->GetClubInventoryItemTrackerDailyLimitedAmountEarned(itemId) >=
           _gamedataDC->GetClubItemPersonalDailyLimit(itemId);
}

// Cosmetics

InventoryUtility::Items InventoryUtility::OwnedItemsThat(
    bool (*isWanted)(const Gamedata::InventoryItem*)) const {
    Items items;
    for (const Serverproto::InventoryItem& owned : _playerDC->Record().item_inventory()) {
        // A row with a count of 0 is passed on as null. The predicate therefore has to reject
        // null, as those built on IsOfType do, or a null would end up in the result.
        const auto* item = owned.count() > 0 ? _gamedataDC->GetInventoryItem(owned.id()) : nullptr;
        if (isWanted(item)) {
            items.push_back(item);
        }
    }
    return items;
}

InventoryUtility::Items InventoryUtility::GetOwnedItemsForPlayerProfileAvatar() const {
    return OwnedItemsThat(InventoryItemIsValidPlayerAvatar);
}

InventoryUtility::Items InventoryUtility::GetOwnedItemsForPlayerProfileFrame() const {
    return OwnedItemsThat(InventoryItemIsValidPlayerFrame);
}

InventoryUtility::Items InventoryUtility::GetOwnedItemsForClubProfileAvatar() const {
    return OwnedItemsThat(InventoryItemIsValidClubAvatar);
}

// Whatever serves as a club avatar also serves a player, with trophies on top, so a type added to
// the club's list shows up in both.
bool InventoryUtility::InventoryItemIsValidPlayerAvatar(const Gamedata::InventoryItem* item) {
    return InventoryItemIsValidClubAvatar(item) || IsOfType(item, {ItemType::ProfileTrophy});
}

bool InventoryUtility::InventoryItemIsValidPlayerFrame(const Gamedata::InventoryItem* item) {
    return IsOfType(item, {ItemType::ProfileFrame});
}

bool InventoryUtility::InventoryItemIsValidClubAvatar(const Gamedata::InventoryItem* item) {
    return IsOfType(item, {ItemType::AchievementPin, ItemType::LimitedPin, ItemType::SeasonalPassportPin});
}

InventoryUtility::Items InventoryUtility::GetOwnedEmotes() const {
    // Goes through the defined emotes rather than the inventory rows, so an owned item that is not
    // among them is left out.
    return Lists::Filter(_gamedataDC->GetEmotes(),
                         [this](const auto* emote) { return GetOwnedCount(emote->Id()) > 0; });
}

InventoryUtility::Items InventoryUtility::GetEmoteDeck() const {
    // The deck's ids are turned into items one by one, without testing whether the player still
    // owns them.
    return Lists::Transform(_playerDC->GetEmoteDeck(),
                            [this](uint64_t itemId) { return _gamedataDC->GetInventoryItem(itemId, false); });
}

// Thaumar stones

bool InventoryUtility::HasAnyThaumarStone() const {
    // A stone that has been fitted or spent leaves its row behind at 0, and there is nothing left to equip.
    return Lists::Any(_playerDC->Record().item_inventory(), [this](const Serverproto::InventoryItem& owned) {
        return owned.count() > 0 &&
               IsOfType(_gamedataDC->GetInventoryItem(owned.id(), false), {ItemType::ThaumarStone});
    });
}

// One stone in stock and one unit without a stone are enough; whether that stone suits that unit
// is not compared here.
bool InventoryUtility::AnyUnitCanEquipThaumarStone() const {
    return HasAnyThaumarStone() && Lists::Any(_playerDC->GetUnitInventory(), LacksThaumarStone);
}

bool InventoryUtility::UnitCanEquipThaumarStone(uint64_t unitId) const {
    // A null unit gives false through LacksThaumarStone.
    return HasAnyThaumarStone() && LacksThaumarStone(_playerDC->GetUnit(unitId));
}

}  // namespace Taviolo
