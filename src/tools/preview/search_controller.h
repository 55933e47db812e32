#pragma once

#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_controller.h"

namespace Tessark::Vossel {

class SearchView;

/// Finds units and scenes by a piece of their asset id. Tab or the menu bar's button opens it, and Escape
/// closes it while held.
class SearchController final : public AVosselController, public Handles<DShowSearchAction> {
public:
    void Initialize(Action finished, const Ref<SceneObject>& previewContainer) override;
    void Shutdown() override;
    void TickUpdate() override;
    void HandleDispatchAction(DShowSearchAction action) override;

private:
    Ref<SearchView> _searchView;
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Tessark::Vossel
