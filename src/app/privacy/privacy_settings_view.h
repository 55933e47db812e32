/*
 * Declares the consent popup's view, with its template fields, the keys of the stored consents and
 * the colours of the two states. Loading connects the buttons and fills the labels, and shutting
 * down takes the handlers off.
 */
#pragma once

#include "app/model/account_actions.h"
#include "engine/core/color.h"
#include "framework/controls/label_button.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class KelvoSdkController;

/// Three consents, each with its state: advertising by partners, targeted offers in the game, and sharing how
/// the game is used.
class PrivacySettingsView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED_OPTIONAL(Ref<SceneObject>, ThirdPartyAdConsentTab);
        SERIALIZED(Ref<LabelButton>, ThirdPartyAdConsentButton);
        SERIALIZED(Ref<Label>, ThirdPartyConsentStatusLabel);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, InternalAdConsentTab);
        SERIALIZED(Ref<LabelButton>, InternalAdConsentButton);
        SERIALIZED(Ref<Label>, InternalAdConsentStatusLabel);
        SERIALIZED(Ref<LabelButton>, UsageSharingButton);
        SERIALIZED(Ref<Label>, UsageSharingStatusLabel);
    };

    // The keys are used for both reading and writing, so a changed spelling would no longer find a
    // consent stored under the old one.
    static constexpr const char* INTERNAL_TARGETED_ADS_KEY = "internalTargetedAds";
    static constexpr const char* USAGE_SHARING_KEY = "usageSharing";
    // The channels are fractions of 255, so 236 becomes about 0.93. The float literals matter: in
    // whole numbers 236 / 255 would be 0.
    static constexpr Color redColor{236.0f / 255, 96.0f / 255, 125.0f / 255};
    static constexpr Color greenColor{204.0f / 255, 235.0f / 255, 105.0f / 255};

    void RefreshStatuses();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ToggleCustomProperty(const char* key);
    void ShowStatus(const Ref<Label>& label, bool isOn);

    Inject<KelvoSdkController> _kelvoSdkController{this};
};

}  // namespace Taviolo
