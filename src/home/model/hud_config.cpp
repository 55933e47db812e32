/*
 * Builds the configurations that tell the top bar which buttons and items to show. Well-known
 * currencies and energies are switched on by flags, while other items go into one of two custom
 * places. The methods that enable or append add to what is already set, so several can be applied
 * to one configuration.
 */
#include "home/model/hud_config.h"

#include "framework/logging/log.h"

namespace Taviolo {

// Needs an item, as its id, type and icon are all read here.
HudItemData::HudItemData(const Gamedata::InventoryItem* item, bool shouldTally)
    : ItemContentId(Require(item).Id()),
      ItemType(item->Type()),
      ShouldTally(shouldTally),
      ImageAssetName(Str(item->Icon())) {}

DHudConfig DHudConfig::Default() {
    DHudConfig config;
    config.SetToDefaultValues();
    return config;
}

DHudConfig DHudConfig::NoCurrencyAndEnergy() {
    DHudConfig config;
    config.EnableBackAndHome();
    return config;
}

// Sets only the values named here. On a configuration already in use, other flags such as
// TowerCurrency and the custom items stay as they were.
void DHudConfig::SetToDefaultValues() {
    EnableBackAndHome();
    GrindCurrency = true;
    PremiumCurrency = true;
    PveEnergy = true;
    GrandCampaignEnergy = false;
}

void DHudConfig::EnableBackAndHome() {
    LeftButton = HudLeftButton::Back;
    LeftButtonEnabled = true;
    RightButton = HudRightButton::Home;
    RightButtonEnabled = true;
}

// Returns whether the id belongs to a currency with a flag; for an unknown id, or without the
// table, nothing changes.
bool DHudConfig::EnableCurrency(uint64_t currencyId, const Gamedata::CurrencyIds* currencyIds) {
    if (currencyIds == nullptr) {
        return false;
    }
    // Pairs each id with the address of its flag, so the loop can set the member directly.
    const std::pair<uint64_t, bool*> slots[] = {
        {currencyIds->Grind(), &GrindCurrency},
        {currencyIds->Premium(), &PremiumCurrency},
        {currencyIds->ShardShop(), &ShardShopCurrency},
        {currencyIds->Social(), &SocialCurrency},
        {currencyIds->Pvp(), &PvpCurrency},
        {currencyIds->Tower(), &TowerCurrency},
        {currencyIds->Club(), &ClubCurrency},
        {currencyIds->ClubDungeon(), &ClubDungeonCurrency},
        {currencyIds->GrandCampaign(), &GrandCampaignCurrency},
    };
    for (const auto& [id, isShown] : slots) {
        if (id == currencyId) {
            *isShown = true;
            return true;
        }
    }
    return false;
}

// An item already in a custom place is returned as it is and takes no second one. The result is
// null when both places hold other items, so callers must check it.
Ref<HudItemData> DHudConfig::AppendCustomData(const Gamedata::InventoryItem* item) {
    for (const Ref<HudItemData>& shown : {CustomItem1, CustomItem2}) {
        if (shown && shown->ItemContentId == Require(item).Id()) {
            return shown;
        }
    }
    if (CustomItem1 && CustomItem2) {
        Log::Warning(LogCategory::Ui, "Could not set a third custom Hud element");
        return nullptr;
    }
    // A reference, so the assignment below fills the member itself.
    Ref<HudItemData>& slot = CustomItem1 ? CustomItem2 : CustomItem1;
    slot = New<HudItemData>(item, false);
    return slot;
}

// Null has two meanings here: the energy was switched on by its flag, or no custom place was free.
Ref<HudItemData> DHudConfig::EnableEnergy(const Gamedata::InventoryItem* item,
                                          const Gamedata::EnergyIds& energyIds) {
    const uint64_t itemId = Require(item).Id();
    if (itemId == OrEmpty(energyIds.GrandCampaign()).ItemId()) {
        GrandCampaignEnergy = true;
        return nullptr;
    }
    if (itemId == OrEmpty(energyIds.Pve()).ItemId()) {
        PveEnergy = true;
        return nullptr;
    }
    const Ref<HudItemData> data = AppendCustomData(item);
    if (data) {
        data->CanBePurchased = true;
    }
    return data;
}

}  // namespace Taviolo
