/*
 * Wires the popup's three buttons: two dispatch an action for the controller, and the third is
 * handled in the view, where it gives way to the PIN.
 */
#include "app/privacy/ccpa_view.h"

namespace Taviolo {

REGISTER_VIEW(CCPAView);

void CCPAView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    using enum DCCPAViewAction::Type;
    Fields().PrivacyNTermsButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DCCPAViewAction{OpenPrivacyPolicy}); }});
    Fields().UserAgreementButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DCCPAViewAction{OpenUserAgreement}); }});
    // Nothing is generated on the click; it only reveals the text that `SetPin` wrote.
    Fields().GeneratePinButton->Clicked.Add(
        {this, [this] {
             Fields().GeneratePinButton->GetSceneObject()->SetActive(false);
             Fields().GeneratedPinField->GetSceneObject()->SetActive(true);
         }});
    Fields().GeneratedPinField->GetSceneObject()->SetActive(false);
}

void CCPAView::SetPin(const std::string& pin) {
    Fields().GeneratedPinField->SetText(_lm->Localize("CCPA_PIN_LABEL", pin));
}

}  // namespace Taviolo
