// The lookups of items, energy, rewards and the store.

#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_indexes.h"
#include "gamedata/missing_records.h"

namespace Taviolo {

namespace {

const Gamedata::ItemCap* FindItemCap(const Gamedata::Constants& constants, uint64_t itemId) {
    return List(constants.ItemCaps()).Find(&Gamedata::ItemCap::Item, itemId);
}

const Gamedata::ClubCurrencyInfo* FindClubCurrency(const Gamedata::CurrencyIds& currencies, uint64_t itemId) {
    return List(currencies.ClubCurrencies()).Find(&Gamedata::ClubCurrencyInfo::ItemId, itemId);
}

// Takes null, so that the result of a lookup can be passed straight in.
const Gamedata::InventoryItem* OnlyIfEmote(const Gamedata::InventoryItem* item) {
    return item != nullptr && item->Type() == Gamedata::InventoryItemType::Emote ? item : nullptr;
}

// The moment itself counts as come. A span tested with this for its start and its negation for its
// end includes the start and excludes the end.
bool HasCome(uint64_t serverTimestampS) {
    return Chronos::SyncedRealTimeUtc() >= Chronos::FromServerTimestampS(serverTimestampS);
}

}  // namespace

const Gamedata::InventoryItem* GamedataDomainController::GetInventoryItem(uint64_t contentId,
                                                                          bool logError) const {
    return _indexes->inventoryItemMapping.GetData(contentId, logError);
}

// An item's own entry decides its place; without one it goes by the last entry of its type, and
// failing that after everything listed. With entries of types A, B, A, an unlisted item of type A
// gets 2 and one of type C gets 3.
int GamedataDomainController::GetInventoryItemSortOrder(uint64_t itemId) const {
    const auto order = List(Constants().ItemSortOrder());
    const Gamedata::InventoryItem* item = GetInventoryItem(itemId);
    if (item == nullptr) {
        return order.size();
    }

    // The size is the answer for a type that the order does not mention.
    int lastOfType = order.size();
    for (int index = 0; index < order.size(); ++index) {
        if (order[index]->ItemId() == itemId) {
            return index;
        }
        // The scan goes on after a match of type, because the item's own entry may still follow
        // and a later entry of the type replaces this one.
        if (order[index]->ItemType() == item->Type()) {
            lastOfType = index;
        }
    }
    return lastOfType;
}

// A cap row wins here even for a club currency. The overload that takes an item asks first whether
// it is exclusive to the club inventory, so the two can differ: with a cap of 50 and a club total
// of 200, this gives 50 and the other 200 for such an item.
uint32_t GamedataDomainController::GetItemCap(uint64_t itemId) const {
    const Gamedata::ItemCap* cap = FindItemCap(Constants(), itemId);
    return cap != nullptr ? cap->Cap() : GetClubItemMaxCount(itemId);
}

uint32_t GamedataDomainController::GetItemCap(const Gamedata::InventoryItem* item) const {
    if (Require(item).IsClubInventoryExclusive()) {
        return GetClubItemMaxCount(item->Id());
    }
    // An item outside the club inventory gets no club maximum, even if it is listed as a club
    // currency.
    const Gamedata::ItemCap* cap = FindItemCap(Constants(), item->Id());
    return cap != nullptr ? cap->Cap() : NO_LIMIT;
}

// Anything that is not a club currency has NO_LIMIT, so callers can compare against the result
// without a separate test.
uint32_t GamedataDomainController::GetClubItemMaxCount(uint64_t itemId) const {
    const Gamedata::ClubCurrencyInfo* currency = FindClubCurrency(CurrencyIds(), itemId);
    return currency != nullptr ? currency->MaxClubTotal() : NO_LIMIT;
}

// Reads the same currency row as GetClubItemMaxCount, but the limit for one member in a day rather
// than the club's total.
uint32_t GamedataDomainController::GetClubItemPersonalDailyLimit(uint64_t itemId) const {
    const Gamedata::ClubCurrencyInfo* currency = FindClubCurrency(CurrencyIds(), itemId);
    return currency != nullptr ? currency->MaxPersonalDailyLimit() : NO_LIMIT;
}

const Gamedata::InventoryItem* GamedataDomainController::GetEmote(uint64_t contentId) const {
    return OnlyIfEmote(GetInventoryItem(contentId));
}

// Differs from GetEmote in asking the lookup not to log an unknown id. An item of another type
// gives null in both.
const Gamedata::InventoryItem* GamedataDomainController::TryGetEmote(uint64_t contentId) const {
    return OnlyIfEmote(GetInventoryItem(contentId, false));
}

// Holds just the emotes whose sub data is of the emote kind, as IndexPinsAndEmotes checks.
// GetEmote does not check that, so it can return an item that is not in this list.
const std::vector<const Gamedata::InventoryItem*>& GamedataDomainController::GetEmotes() const {
    return _indexes->emotes;
}

// A reference to this list stays valid across SetGamedata, but its elements are replaced, so
// pointers taken from it should not be kept past a load.
const std::vector<const Gamedata::InventoryItem*>& GamedataDomainController::GetLimitedPins() const {
    return _indexes->limitedPinDefinitions;
}

const std::vector<const Gamedata::InventoryItem*>& GamedataDomainController::GetSeasonalPassportPins() const {
    return _indexes->seasonalPassportPinDefinitions;
}

const std::vector<const Gamedata::PinPageCollection*>& GamedataDomainController::GetPinPageCollections()
    const {
    return _indexes->pinPageCollectionMapping.All();
}

const Gamedata::ThaumarStoneCollection* GamedataDomainController::GetThaumarStoneCollection(
    uint64_t contentId) const {
    return _indexes->thaumarStoneCollectionMapping.GetData(contentId);
}

const std::vector<const Gamedata::ThaumarStoneCollection*>&
GamedataDomainController::GetAllThaumarStoneCollections() const {
    return _indexes->thaumarStoneCollectionMapping.All();
}

const std::vector<const Gamedata::CardProgressTracker*>& GamedataDomainController::GetCardProgressTrackers()
    const {
    return _indexes->cardProgressTrackerMapping.All();
}

const Gamedata::EnergyConstants* GamedataDomainController::GetEnergyConstants(uint64_t contentId) const {
    return _indexes->energyConstants.GetData(contentId);
}

// The same rows as GetEnergyConstants, found by the inventory item that stands for the energy
// instead of by their own id.
const Gamedata::EnergyConstants* GamedataDomainController::GetEnergyConstantsFromEnergyId(
    uint64_t energyItemId) const {
    return _indexes->energyConstantByItem.GetData(energyItemId);
}

// Goes in two steps, from the constants' energy ids to a mapping and from there to the rules. If
// either step finds nothing the answer is null.
const Gamedata::EnergyConstants* GamedataDomainController::GetPveEnergyConstants() const {
    return GetEnergyConstantsOf(EnergyIds().Pve());
}

const Gamedata::EnergyConstants* GamedataDomainController::GetGrandCampaignEnergyConstants() const {
    return GetEnergyConstantsOf(EnergyIds().GrandCampaign());
}

const Gamedata::EnergyConstants* GamedataDomainController::GetExpeditionEnergyConstants() const {
    return GetEnergyConstantsOf(EnergyIds().Expedition());
}

const Gamedata::EnergyConstants* GamedataDomainController::GetEnergyConstantsOf(
    const Gamedata::EnergyIdMapping* energy) const {
    // An energy that the ids do not map has no rules, as one whose row is missing: logged, and null.
    return ReportIfMissing(energy) != nullptr ? GetEnergyConstants(energy->EnergyConstants()) : nullptr;
}

const std::vector<const Gamedata::EnergyConstants*>& GamedataDomainController::GetAllEnergyConstants() const {
    return _indexes->energyConstants.All();
}

// Null perks count as perks without any energy rows, so the answer is null.
const Gamedata::VipEnergyPerk* GamedataDomainController::GetVIPBonusEnergy(const Gamedata::VipPerks* perks,
                                                                           uint64_t energyId) {
    return List(OrEmpty(perks).EnergyPerks()).Find(&Gamedata::VipEnergyPerk::EnergyItem, energyId);
}

const Gamedata::DailyReward* GamedataDomainController::GetDailyReward(uint64_t contentId) const {
    return _indexes->dailyRewardMapping.GetData(contentId);
}

const Gamedata::StreakReward* GamedataDomainController::GetStreakReward(uint64_t contentId) const {
    return _indexes->streakRewardMapping.GetData(contentId);
}

// Sorted when the data is loaded, with the season that begins last in front.
const std::vector<const Gamedata::PassportSeason*>& GamedataDomainController::GetPassportSeasons() const {
    return _indexes->sortedPassportSeasons;
}

const Gamedata::ShipmentNameMap* GamedataDomainController::GetShipmentNameMap() const {
    return _indexes->shipmentNameMapMapping.GetData(Constants().ShipmentNameMapRef());
}

// A missing map and a missing name are each replaced by an empty record, so the chain runs through
// without a null test.
std::string_view GamedataDomainController::GetShipmentNameKey(uint64_t shipmentDefId) const {
    const auto names = List(OrEmpty(GetShipmentNameMap()).Names());
    return Str(OrEmpty(names.Find(&Gamedata::ShipmentName::ShipmentDef, shipmentDefId)).NameKey());
}

// The first special whose span holds the present moment wins, so table order decides between
// overlapping ones. One that runs from 100 to 200 is found at 100 and no longer at 200.
const Gamedata::OfferWallSpecial* GamedataDomainController::GetOfferWallSpecial() const {
    return List(Constants().OfferWallSpecials()).FindIf([](const Gamedata::OfferWallSpecial* special) {
        return HasCome(special->StartTimestampS()) && !HasCome(special->EndTimestampS());
    });
}

const Gamedata::StampSet* GamedataDomainController::GetStampSet(uint64_t contentId) const {
    return _indexes->stampSetsMapping.GetData(contentId);
}

// Reads the counts merged over the base and its variants. The Stamps row in force may list fewer
// types, since a variant's row replaces it whole.
uint32_t GamedataDomainController::GetStampCountForType(Gamedata::StampType type) const {
    return Lists::ValueOr(_indexes->stampConfigs, type);
}

// Comes from the one Stamps row in force, or from the field's default when there is none.
uint32_t GamedataDomainController::StampsInfoWaitBeforeAutoSlide() const {
    return OrEmpty(_indexes->stamps).WaitBeforeAutoslide();
}

}  // namespace Taviolo
