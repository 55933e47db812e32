#pragma once

#include "framework/tabs/tab_view.h"

namespace Taviolo {

/// Asks for the panel behind a tab's content, which some tabs draw on and others leave out.
struct DRaidDetailsShowBackgroundAction {
    bool Show = false;
};

/// The row of the raid details' tabs, in the order of `RaidDetailsGameState::Tabs`, over a background panel.
class RaidDetailsTabView final : public ATabView, public Handles<DRaidDetailsShowBackgroundAction> {
public:
    VIEW_FIELDS(ATabView) { SERIALIZED(Ref<SceneObject>, PanelBackground); };

protected:
    void ViewShown() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DRaidDetailsShowBackgroundAction action) override;
};

}  // namespace Taviolo
