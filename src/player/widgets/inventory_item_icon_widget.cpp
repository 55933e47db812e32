#include "player/widgets/inventory_item_icon_widget.h"

#include "engine/core/log.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(InventoryItemIconWidget);

void InventoryItemIconWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    EngineUtil::SetActive(_mainIcon, false);
}

void InventoryItemIconWidget::Shutdown() {
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _mainIcon = nullptr;
}

void InventoryItemIconWidget::SetIcon(const Gamedata::InventoryItem& item, bool useWideIcon) {
    const std::string assetId(Str(useWideIcon ? item.WideIcon() : item.Icon()));
    const uint64_t ask = _mainIcon ? _mainIcon->AskForPicture() : 0;
    const auto show = [this, assetId, ask](const Ref<Texture>& texture) {
        if (!texture || !_mainIcon) {
            Engine::LogError("Unable to load asset with identifier " + assetId);
            if (_mainIcon && _mainIcon->IsLastAsked(ask)) {
                _mainIcon->SetStanding(RawImage::Stand::Failed);
            }
            return;
        }
        // The icon of an item asked for before, that comes after the one asked for since, is not shown.
        if (!_mainIcon->IsLastAsked(ask)) {
            return;
        }
        _mainIcon->SetAlpha(1.0f);
        _mainIcon->SetTexture(texture);
        EngineUtil::SetActive(_mainIcon, true);
    };
    // A recycled row must not keep the picture of its previous item: it is hidden, and the sign of a
    // picture on its way stands in its place until the new one comes.
    if (_mainIcon && !_assetRegistry->IsLoaded(assetId)) {
        _mainIcon->SetAlpha(0.0f);
        _mainIcon->SetStanding(assetId.empty() ? RawImage::Stand::Nothing : RawImage::Stand::Coming);
        EngineUtil::SetActive(_mainIcon, !assetId.empty());
    }
    AssetUtil::LoadTextureWithCallback(assetId, _assetRegistry, {this, show});
    ShowOverlays(item);
}

void InventoryItemIconWidget::ShowOverlays(const Gamedata::InventoryItem& item) {
    const auto categories = List(item.CategoryOverlays());
    int index = 0;
    for (const Ref<Image>& overlay : _overlays) {
        const bool hasCategory = _affinityOverlaySpriteLookup && index < categories.size();
        const Ref<Sprite> sprite =
            hasCategory ? _affinityOverlaySpriteLookup->GetAffinitySprite(categories[index]) : nullptr;
        overlay->SetSprite(sprite);
        EngineUtil::SetActive(overlay, static_cast<bool>(sprite));
        ++index;
    }
}

}  // namespace Taviolo
