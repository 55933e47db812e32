#pragma once

#include "engine/ui/pointer_module.h"
#include "framework/tessark.h"

namespace Tessark {

/// The app's pointer module. It announces presses, handles one touch that begins or ends in a frame, and can
/// isolate input to the one object that a tutorial points at.
class CustomStandaloneInputModule final : public PointerModule {
public:
    /// Raised for a press on an object that itself handles clicks.
    Event<Ref<SceneObject>> ButtonPressed;
    Event<> IsolatedInputObjectClicked;

    /// While set, only this very object can be pressed, and no drag starts.
    Ref<SceneObject> IsolatedAllowedInputObject;
    /// Lets every press through all the same.
    bool BypassIsolatedAllowedInputObject = false;

    void Process() override;

private:
    bool ProcessTouchEvents() override;
    void ProcessMouseEvent() override;
    bool ShouldStartDrag(const PointerEvent& event) const override;

    /// Raises the two events, and tells whether the press step may run.
    bool AnnouncePress(const PointerState& pointer);
    void HandlePointerClickPress(const PointerEvent& event);
    void HandleClick(const PointerState& pointer);
    static bool WillClickProcessThisFrame(const PointerState& pointer);
    bool ShouldProcessPress(const PointerState& pointer) const;
};

}  // namespace Tessark
