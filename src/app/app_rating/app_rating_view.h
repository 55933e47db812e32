#pragma once

#include "framework/popups/popup_view.h"

namespace Taviolo {

/// Asks for a rating in the app's store.
class AppRatingView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, GoButton);
        SERIALIZED(Ref<Button>, CancelButton);
    };

    /// Closing it is saying no.
    void ClosePopupView() override;

private:
    void ViewAssetLoaded() override;
};

}  // namespace Taviolo
