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

void LtaCombatPointsListItem::SetData(uint64_t points, int32_t type,
                                      const Gamedata::InventoryItem* pointItem) {
    AssetUtil::LoadTextureAssetIntoRawImage(
        pointItem != nullptr ? Str(pointItem->Icon()) : std::string_view(), _pointsImageAssetRegistry,
        _pointsImage, 1.0f);
    // Only the low byte names the kind.
    const auto kind = static_cast<Gamedata::CombatPointType>(static_cast<uint8_t>(type));
    const char* name = Gamedata::EnumNameCombatPointType(kind);
    _pointsTypeLabel->SetText(_lm->Localize(std::string(COMBAT_POINT_LOC_KEY_PREFIX) +
                                            Strings::ToUpper(name != nullptr ? name : "")));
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
