#pragma once

#include "framework/popups/popup_view.h"

namespace Taviolo {

/// The search for an opponent. Its cancel button is one of its close controls: closing it, by a button or
/// by the back key, asks the squad screen to cancel instead, and the popup stays until the search ends.
class MatchmakingPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Label);
        SERIALIZED_OPTIONAL(Ref<Button>, CancelButton);
    };

    void SetLabel(const std::string& text);
    void RequestCancel();

    void ProcessBackButton() override;
    void ClosePopupView() override;
};

}  // namespace Taviolo
