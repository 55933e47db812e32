/*
 * Fills one row of the pin book from a data entry and turns a tap on it into a dispatched action.
 * Initialize must come first, as SetData needs the texture registry and the badge set up there.
 * SetData may then run again with another entry, and ButtonClicked sends the entry held at that
 * moment.
 */
#include "social/pins/book/pin_page_item_component.h"

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badging_controller.h"
#include "framework/text/text_util.h"
#include "framework/views/widget_dependency_container.h"
#include "social/pins/model/pin_actions.h"
#include "social/pins/model/pin_page_item_data.h"

namespace Taviolo {

REGISTER_TYPE(PinPageItemComponent);

void PinPageItemComponent::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _dispatch = dependencies->DispatchSystem();
    _button->Clicked.Add({this, &PinPageItemComponent::ButtonClicked});
    _badgingController = dependencies->Resolve<ABadgingController>();
    _rowBadge.Register(_badgingController, _badge);
}

/// An activity that asks for nothing counts as done.
void PinPageItemComponent::SetData(const Ref<PinPageItemData>& entry) {
    // Stored before the check, so a null entry also clears what a tap would send.
    _data = entry;
    if (!entry || !entry->InventoryItem) {
        return;
    }
    _badge->SetContextContentId(entry->PinId());
    const bool obscured = entry->ObscureIcon();
    _image->GetSceneObject()->SetActive(!obscured);
    const Color tint = entry->PinOwned ? Color::White() : _mysteryColor;
    // The tint replaces red, green and blue, while the image keeps the alpha it already has.
    _image->SetColor(tint.WithAlpha(_image->GetColor().a));
    _obscuredIconObject->SetActive(obscured);
    _lockObject->SetActive(!entry->PinOwned);
    _progressContainer->SetActive(entry->ShowAchievement());
    // An obscured pin's texture isn't requested, since its image object is inactive.
    if (!obscured) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(entry->InventoryItem->Icon()), _assetRegistry,
                                                _image);
    }
    if (entry->ShowAchievement()) {
        const auto current = static_cast<float>(entry->Achievement->current_value());
        const auto required = static_cast<float>(entry->Achievement->required_value());
        // Both values are floats here, so 3 of 12 fills 0.25 instead of being cut to 0.
        _progressFill->SetFillAmount(required > 0.0f ? current / required : 1.0f);
        TextUtil::SetFraction(_progressLabel, entry->Achievement->current_value(),
                              entry->Achievement->required_value());
    }
}

void PinPageItemComponent::ButtonClicked() {
    if (_data) {
        _dispatch->Dispatch(DPinPageItemAction{_data});
    }
}

void PinPageItemComponent::SetVisible(bool visible) {
    WrappedScrollRectListItem::SetVisible(visible);
    // The badge follows the row, so a hidden row doesn't count as showing one.
    _rowBadge.SetShown(visible);
}

void PinPageItemComponent::Shutdown() {
    _rowBadge.Unregister();
    _button->Clicked.RemoveAllOf(this);
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
