/*
 * Fills one row with an icon, a localized name and a number of points. Initialize must come before
 * SetData, which uses the registry and the localization manager without checking them. Shutdown
 * unloads the registry that was handed in.
 */
#include "events/arena/widgets/lta_combat_points_list_item.h"

#include "engine/core/strings.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_TYPE(LtaCombatPointsListItem);

void LtaCombatPointsListItem::Initialize(Ref<SingleAssetRegistry> registry, Ref<LocalizationManager> lm) {
    _pointsImageAssetRegistry = std::move(registry);
    _lm = std::move(lm);
}

std::string LtaCombatPointsListItem::TypeKey(int32_t type) {
    // Only the low byte names the kind; a kind this client has no name for is keyed by its number.
    const auto byte = static_cast<uint8_t>(type);
    // For type 259 (0x103) the byte is 3, so the name of kind 3 is looked up; if there is none,
    // the key becomes COMBAT_POINT_TYPE_3.
    const char* name = Gamedata::EnumNameCombatPointType(static_cast<Gamedata::CombatPointType>(byte));
    const std::string suffix =
        name != nullptr && *name != '\0' ? Strings::ToUpper(name) : std::to_string(static_cast<int>(byte));
    return std::string(COMBAT_POINT_LOC_KEY_PREFIX) + suffix;
}

void LtaCombatPointsListItem::SetData(uint64_t points, int32_t type,
                                      const Gamedata::InventoryItem* pointItem) {
    AssetUtil::LoadTextureAssetIntoRawImage(
        pointItem != nullptr ? Str(pointItem->Icon()) : std::string_view(), _pointsImageAssetRegistry,
        _pointsImage, 1.0f);
    // Only the low byte names the kind.
    _pointsTypeLabel->SetText(_lm->Localize(TypeKey(type)));
    // Cut down to the same byte as in TypeKey, so the label and the progression marker agree on
    // the kind even when higher bits are set.
    const auto kind = static_cast<Gamedata::CombatPointType>(static_cast<uint8_t>(type));
    TextUtil::SetNumber(_pointsLabel, points);
    _progressionContainer->SetActive(kind == Gamedata::CombatPointType::BonusProgressionPoints);
}

void LtaCombatPointsListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    if (_pointsImageAssetRegistry) {
        _pointsImageAssetRegistry->Unload();
    }
}

}  // namespace Taviolo
