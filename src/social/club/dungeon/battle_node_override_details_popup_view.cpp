/*
 * Localizes the two keys into the labels and has the asset loader fill the picture from its asset
 * id.
 */
#include "social/club/dungeon/battle_node_override_details_popup_view.h"

#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_VIEW(BattleNodeOverrideDetailsPopupView);

void BattleNodeOverrideDetailsPopupView::SetData(std::string_view titleKey, std::string_view descriptionKey,
                                                 std::string_view image) {
    const auto& fields = Fields();
    fields.Title->SetText(_lm->Localize(titleKey));
    fields.Description->SetText(_lm->Localize(descriptionKey));
    // The image is an id, not a loaded texture: it is resolved through the asset registry and put
    // into the raw image.
    AssetUtil::LoadTextureAssetIntoRawImage(image, Ref<AssetRegistry>(_assetRegistry), fields.Image);
}

}  // namespace Taviolo
