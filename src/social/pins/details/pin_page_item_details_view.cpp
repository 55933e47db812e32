/*
 * Shows one pin in a popup and turns its two buttons into actions that carry just the kind of
 * button. The view doesn't change the avatar itself; whoever handles the action does that and then
 * calls HideAvatarButton. Click handlers are added once the asset is loaded and removed before the
 * base class shuts the view down.
 */
#include "social/pins/details/pin_page_item_details_view.h"

#include "engine/ui/raw_image.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "player/model/player_domain_controller.h"
#include "social/pins/model/pin_actions.h"
#include "social/pins/model/pin_page_item_data.h"

namespace Taviolo {

REGISTER_VIEW(PinPageItemDetailsView);

void PinPageItemDetailsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    using Type = DPinPageItemDetailsViewAction::Type;
    fields.AchievementButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DPinPageItemDetailsViewAction{Type::AchievementLink}); }});
    fields.ProfileAvatarButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DPinPageItemDetailsViewAction{Type::SetProfileIcon}); }});
}

void PinPageItemDetailsView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    fields.AchievementButton->Clicked.RemoveAllOf(this);
    fields.ProfileAvatarButton->Clicked.RemoveAllOf(this);
    APopupView::ViewShuttingDown();
}

void PinPageItemDetailsView::SetData(const Ref<PinPageItemData>& entry) {
    // Without an item nothing is filled in and no pin is reported as viewed.
    if (!entry || !entry->InventoryItem) {
        return;
    }
    SerializedFields& fields = Fields();
    const bool obscured = entry->ObscureIcon();
    fields.PinImage->GetSceneObject()->SetActive(!obscured);
    const Color tint = entry->PinOwned ? Color::White() : fields.MysteryColor;
    // Colour comes from the tint, alpha from the image as it stands.
    fields.PinImage->SetColor(tint.WithAlpha(fields.PinImage->GetColor().a));
    fields.ObscuredIconObject->SetActive(obscured);
    fields.NameLabel->SetText(entry->Name);
    fields.DescriptionLabel->SetText(entry->Description);
    if (!obscured) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(entry->InventoryItem->Icon()),
                                                Ref<AssetRegistry>(_assetRegistry), fields.PinImage);
    }
    // Hidden for a pin without an activity, and for a mystery pin even if it has one.
    fields.AchievementButton->GetSceneObject()->SetActive(entry->ShowAchievement());
    // Offered for an owned pin that isn't worn yet: with avatar 7 in the record, pin 7 hides the
    // button and an owned pin 8 shows it.
    fields.ProfileAvatarButton->GetSceneObject()->SetActive(
        entry->PinOwned && entry->PinId() != _playerDC->Record().avatar_id());
    // The true asks for the badges to be updated at once.
    _dispatchSystem->Dispatch(DPinViewedAction{entry->PinId(), true});
}

void PinPageItemDetailsView::HideAvatarButton() {
    Fields().ProfileAvatarButton->GetSceneObject()->SetActive(false);
}

}  // namespace Taviolo
