#pragma once

#include "framework/popups/popup_view.h"

namespace Taviolo {

/// The credits: whose work the game's data draws on.
class AboutGameView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, AttributionLabel);
        SERIALIZED(Ref<Button>, AttributionButton);
    };

    void SetAttribution(std::string_view url);

private:
    void ViewAssetLoaded() override;
};

}  // namespace Taviolo
