#pragma once

#include "framework/views/view.h"
#include "tools/preview/vossel_actions.h"

namespace Tessark::Vossel {

/// The settings panel: reload the assets.
class SettingsView final : public UI::AView, public Handles<DMenuToggleAction> {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Button>, _reloadAssetsButton);

        const Ref<Button>& ReloadAssetsButton() const {
            return _reloadAssetsButton;
        }
    };

    void HandleDispatchAction(DMenuToggleAction action) override;

    /// The game has a settings screen of its own.
    std::string TemplateName() const override { return "Vossel_SettingsView"; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ReloadAssetsClicked();
};

}  // namespace Tessark::Vossel
