/*
 * Shows three consent states and lets the player change them. The view keeps no copy of a state:
 * each refresh reads all of them from the SDK controller. Partner advertising is changed in the
 * SDK's own settings, so its label follows at the next `RefreshStatuses`, while the other two are
 * custom properties that are flipped here and shown at once.
 */
#include "app/privacy/privacy_settings_view.h"

#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

REGISTER_VIEW(PrivacySettingsView);

void PrivacySettingsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // A template may leave this tab out. Whether a present tab is visible is decided once, on
    // load.
    if (fields.ThirdPartyAdConsentTab) {
        fields.ThirdPartyAdConsentTab->SetActive(_kelvoSdkController->ShouldShowSettingsUI());
        fields.ThirdPartyAdConsentButton->Clicked.Add(
            {this, [this] { _kelvoSdkController->ShowGdprSettings(); }});
    }
    if (fields.InternalAdConsentTab) {
        fields.InternalAdConsentTab->SetActive(_kelvoSdkController->ShouldShowInternalAdUI());
        fields.InternalAdConsentButton->Clicked.Add(
            {this, [this] { ToggleCustomProperty(INTERNAL_TARGETED_ADS_KEY); }});
    }
    fields.UsageSharingButton->Clicked.Add({this, [this] { ToggleCustomProperty(USAGE_SHARING_KEY); }});
    RefreshStatuses();
}

// Takes the handlers off before the base class shuts down, the reverse of the order in
// `ViewAssetLoaded`.
void PrivacySettingsView::ViewShuttingDown() {
    for (const Ref<LabelButton>& button : {Fields().ThirdPartyAdConsentButton,
                                           Fields().InternalAdConsentButton, Fields().UsageSharingButton}) {
        button->Clicked.Clear();
    }
    APopupView::ViewShuttingDown();
}

void PrivacySettingsView::ToggleCustomProperty(const char* key) {
    const std::optional<bool> value = _kelvoSdkController->GetCustomProperties(key);
    // A property without a value is left unset, although `RefreshStatuses` shows it as off.
    if (!value) {
        return;
    }
    _kelvoSdkController->SetCustomProperties({{key, !*value}});
    RefreshStatuses();
}

void PrivacySettingsView::RefreshStatuses() {
    ShowStatus(Fields().ThirdPartyConsentStatusLabel, _kelvoSdkController->PersonalizationAccepted());
    ShowStatus(Fields().InternalAdConsentStatusLabel,
               _kelvoSdkController->GetCustomProperties(INTERNAL_TARGETED_ADS_KEY).value_or(false));
    ShowStatus(Fields().UsageSharingStatusLabel,
               _kelvoSdkController->GetCustomProperties(USAGE_SHARING_KEY).value_or(false));
}

void PrivacySettingsView::ShowStatus(const Ref<Label>& label, bool isOn) {
    label->SetText(_lm->Localize(isOn ? "PRIVACY_SETTINGS_ON_STATUS" : "PRIVACY_SETTINGS_OFF_STATUS"));
    label->SetColor(isOn ? greenColor : redColor);
}

}  // namespace Taviolo
