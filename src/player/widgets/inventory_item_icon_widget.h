/*
 * Declares a widget that loads item textures through an asset registry made in `Initialize`, which
 * must run before `SetIcon`.
 */
#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/views/widget_dependency_container.h"
#include "units/widgets/affinity_overlay_sprite_lookup.h"

namespace Taviolo {

/// An item's picture, with the signs of its categories laid over it.
class InventoryItemIconWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    void SetIcon(const Gamedata::InventoryItem& item, bool useWideIcon = false);
    // Tints the picture but not the overlays. It needs `_mainIcon`, which `Shutdown` clears.
    void SetColor(Color color) { _mainIcon->SetTint(color); }

private:
    void ShowOverlays(const Gamedata::InventoryItem& item);

    Ref<SingleAssetRegistry> _assetRegistry;

    SERIALIZED(Ref<RawImage>, _mainIcon);
    // Slots fill in category order: with three slots and two categories, the third is hidden.
    SERIALIZED(std::vector<Ref<Image>>, _overlays);
    SERIALIZED_OPTIONAL(Ref<AffinityOverlaySpriteLookup>, _affinityOverlaySpriteLookup);
};

}  // namespace Taviolo
