#pragma once

#include "framework/views/view.h"

namespace Tessark::Vossel {

/// The bar across the top of the tool, with a toggle for each menu and the search button.
class MenuBarView final : public UI::AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, _menuBar);
        SERIALIZED(Ref<Button>, SearchButton);

        const Ref<SceneObject>& MenuBar() const {
            return _menuBar;
        }
    };

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ShowSearch();
};

}  // namespace Tessark::Vossel
