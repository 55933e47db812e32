/*
 * Loads an icon's texture through a registry of its own and reports the release of a press;
 * `Initialize` supplies both the registry and the dispatch system, so it comes first.
 */
#include "battle/hud/pressable_icon_widget.h"

#include "battle/model/battle_bar_actions.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"

namespace Taviolo {

void APressableIconWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _registry = dependencies->CreateNewSingleAssetRegistry();
}

void APressableIconWidget::Shutdown() {
    // The member is emptied before unloading, so a second call does nothing.
    if (const Ref<SingleAssetRegistry> registry = std::exchange(_registry, nullptr)) {
        registry->Unload();
    }
}

void APressableIconWidget::OnPointerUp(PointerEvent&) {
    _dispatchSystem->Dispatch(DHideAurasAction{});
}

void APressableIconWidget::LoadIcon(std::string_view assetId) {
    AssetUtil::LoadTextureAssetIntoRawImage(assetId, _registry, _icon);
}

}  // namespace Taviolo
