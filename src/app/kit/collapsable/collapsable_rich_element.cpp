/*
 * Fills in one entry and sizes it to its description. Its icon is loaded through a registry of its
 * own, so `Initialize` must come before `SetContent`, and `Shutdown` unloads it.
 */
#include "app/kit/collapsable/collapsable_rich_element.h"

#include <cmath>

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"

namespace Taviolo {

REGISTER_TYPE(CollapsableRichElement);

void CollapsableRichElement::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
}

void CollapsableRichElement::Shutdown() {
    if (const Ref<SingleAssetRegistry> registry = std::exchange(_assetRegistry, nullptr)) {
        registry->Unload();
    }
}

void CollapsableRichElement::SetContent(std::string_view title, std::string_view description,
                                        std::string_view iconPath) {
    _title->SetText(title);
    _description->SetText(description);
    AssetUtil::LoadTextureAssetIntoRawImage(iconPath, _assetRegistry, _itemIcon);
    // Measured once the text is set: 83.6 preferred with 20 of padding gives 103, or 120 if that
    // is the minimum.
    const float height =
        std::max(_description->PreferredHeight() + _heightPadding, static_cast<float>(_minimumHeight));
    GetComponent<RectTransform>()->SetHeight(std::trunc(height));
}

}  // namespace Taviolo
