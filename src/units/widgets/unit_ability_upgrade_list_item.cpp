/*
 * Shows one ability with its icon and a line of text made from its name, type and level.
 * Initialize must come before SetAbility, which uses the text service and the asset registry
 * created there.
 */
#include "units/widgets/unit_ability_upgrade_list_item.h"

#include "app/services/localization_keys.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(UnitAbilityUpgradeListItem);

void UnitAbilityUpgradeListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _registry = dependencies->CreateNewSingleAssetRegistry();
}

void UnitAbilityUpgradeListItem::Shutdown() {
    _lm = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

void UnitAbilityUpgradeListItem::SetAbility(const Gamedata::UnitAbility* ability, uint64_t level,
                                            const Gamedata::Unit* unitDefinition) {
    // On a missing argument the row keeps what it showed before.
    if (!ability || !unitDefinition) {
        return;
    }
    _abilityImage->SetEnabled(true);
    const std::string_view icon = Gamedata::Str(ability->Icon());
    // Setting an ability whose icon is already loaded skips the load and only rewrites the text.
    if (!_registry->IsLoaded(icon)) {
        AssetUtil::LoadTextureAssetIntoRawImage(icon, _registry, _abilityImage, 1.0f, nullptr, false);
    }
    // The name and type are localized first, then placed with the level into the outer text.
    _abilityUnlockLabel->SetText(
        _lm->Localize("MAGIC_LEAP_ABILITY_UPGRADE", _lm->Localize(Gamedata::Str(ability->NameKey())),
                      _lm->Localize(LocalizationKeys::GetUnitAbilityType(ability->AbilityType())), level));
}

}  // namespace Taviolo
