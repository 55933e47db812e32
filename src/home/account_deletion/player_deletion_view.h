#pragma once

#include <cstdint>

#include "framework/controls/input_label.h"
#include "framework/controls/text_link_input_handler.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// Warns before an account is deleted, and asks for a random five-digit code first.
class PlayerDeletionView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, WarningPartOneText);
        SERIALIZED(Ref<TextLinkInputHandler>, WarningTextLinkHandler);
        SERIALIZED(Ref<Button>, DeleteButton);
        SERIALIZED(Ref<Label>, CodeConfirmationText);
        SERIALIZED(Ref<InputLabel>, ConfirmationCodeInput);
        SERIALIZED(Ref<Label>, CodePlaceHolder);
    };

    static constexpr int64_t MIN_CODE = 10000;
    static constexpr int64_t MAX_CODE_EXCLUSIVE = 100000;

    PlayerDeletionView();

    int64_t ConfirmationCode() const { return _randomConfirmationCode; }
    /// Exactly the code's digits, character by character.
    bool IsConfirmed(const std::string& text) const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void OnDeleteButton();

    int64_t _randomConfirmationCode;
};

}  // namespace Taviolo
