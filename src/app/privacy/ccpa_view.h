#pragma once

#include <string>

#include "framework/popups/popup_view.h"

namespace Taviolo {

struct DCCPAViewAction {
    enum class Type { OpenPrivacyPolicy, OpenUserAgreement };

    Type ActionType{};
};

/// The player's rights under California's privacy law: the policy, the agreement, and the identity PIN that
/// a privacy request quotes.
class CCPAView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, PrivacyNTermsButton);
        SERIALIZED(Ref<Button>, UserAgreementButton);
        SERIALIZED(Ref<Button>, GeneratePinButton);
        SERIALIZED(Ref<Label>, GeneratedPinField);
    };

    /// Written now, shown when the player asks for it.
    void SetPin(const std::string& pin);

private:
    void ViewAssetLoaded() override;
};

}  // namespace Taviolo
