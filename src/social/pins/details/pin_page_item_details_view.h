/*
 * Declares the popup view of a single pin, with the fields its asset fills in and the calls its
 * owner makes.
 */
#pragma once

#include "framework/popups/popup_view.h"

namespace Engine {
class RawImage;
}

namespace Taviolo {

class PinPageItemData;
class PlayerDomainController;

/// The popup of one pin.
class PinPageItemDetailsView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, AchievementButton);
        SERIALIZED(Ref<Label>, NameLabel);
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<RawImage>, PinImage);
        SERIALIZED(Ref<SceneObject>, ObscuredIconObject);
        // Tint for a pin the player doesn't own; its alpha is ignored.
        SERIALIZED(Color, MysteryColor, Color::Black());
        SERIALIZED(Ref<Button>, ProfileAvatarButton);
    };

    /// Also marks the pin as seen.
    void SetData(const Ref<PinPageItemData>& entry);
    // Called once the pin has become the avatar, so the same change can't be asked for twice.
    void HideAvatarButton();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Inject<PlayerDomainController> _playerDC{this};
};

}  // namespace Taviolo
