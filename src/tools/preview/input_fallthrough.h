#pragma once

#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_component.h"
#include "framework/tessark.h"

namespace Tessark {
class DispatchSystem;
}

namespace Tessark::Vossel {

/// Lies behind the tool's views over the whole screen and passes on the drags and scrolls that no control
/// took, for the camera.
class InputFallthrough final : public UiComponent, public IDragHandler, public IScrollHandler {
public:
    void OnDrag(PointerEvent& eventData) override;
    void OnScroll(PointerEvent& eventData) override;

    /// A Shift key is held.
    static bool IsAltMode();

private:
    Inject<DispatchSystem> _dispatchSystem{this};
};

}  // namespace Tessark::Vossel
