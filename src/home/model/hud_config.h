#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "framework/features/hud_actions.h"
#include "gamedata/tables.h"

namespace Engine {
class Texture;
}

namespace Taviolo {

enum class HudLeftButton { None, Back };
enum class HudRightButton { None, Home, Settings };

/// One item that the top bar shows, shared between a configuration and the slot that shows it.
struct HudItemData final : Object {
    static constexpr uint32_t NO_CAP = std::numeric_limits<uint32_t>::max();

    HudItemData() = default;
    HudItemData(const Gamedata::InventoryItem* item, bool shouldTally);

    uint64_t ItemContentId = 0;
    Gamedata::InventoryItemType ItemType{};
    /// Shown as the denominator.
    uint32_t MaxAmount = NO_CAP;
    bool ShowBonus = false;
    /// The next change counts up or down visibly instead of jumping.
    bool ShouldTally = true;
    bool CanBePurchased = false;
    /// The last change of the count.
    int64_t DeltaAmount = 0;
    /// Without it the slot loads `ImageAssetName`.
    Ref<Texture> Image;
    std::string ImageAssetName;
};

/// The buttons and items that a screen wants in the top bar.
struct DHudConfig final : IHudConfig {
    /// Back and Home, gold, gems and campaign energy.
    static DHudConfig Default();
    /// Back and Home alone.
    static DHudConfig NoCurrencyAndEnergy();
    static DHudConfig NoHUD() { return {}; }

    void SetToDefaultValues() override;
    /// False for a currency that has no slot of its own.
    bool EnableCurrency(uint64_t currencyId, const Gamedata::CurrencyIds* currencyIds);
    /// The custom slot that shows the item; null when both are taken by others.
    Ref<HudItemData> AppendCustomData(const Gamedata::InventoryItem* item);
    /// Gives the custom slot of an energy that has no slot of its own, otherwise null.
    Ref<HudItemData> EnableEnergy(const Gamedata::InventoryItem* item, const Gamedata::EnergyIds& energyIds);

    HudLeftButton LeftButton = HudLeftButton::None;
    bool LeftButtonEnabled = false;
    HudRightButton RightButton = HudRightButton::None;
    bool RightButtonEnabled = false;
    bool GrindCurrency = false;
    bool PremiumCurrency = false;
    bool ShardShopCurrency = false;
    bool SocialCurrency = false;
    bool PvpCurrency = false;
    bool TowerCurrency = false;
    bool ClubCurrency = false;
    bool ClubDungeonCurrency = false;
    bool GrandCampaignCurrency = false;
    bool PveEnergy = false;
    bool GrandCampaignEnergy = false;
    bool UnitTrainingMaterials = false;
    bool LtaStamina = false;
    bool SocialFriendFreeGift = false;
    Ref<HudItemData> CustomItem1;
    Ref<HudItemData> CustomItem2;

private:
    void EnableBackAndHome();
};

}  // namespace Taviolo
