#pragma once

#include "engine/ui/event_handlers.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

/// A button on a board that scrolls: a drag that begins on it is announced, and is no click.
class DraggableButton final : public Component, public IPointerClickHandler, public IDragHandler {
public:
    struct DBeginDrag {};

    Event<> OnClick;

    void Initialize(const Ref<DispatchSystem>& dispatch) { _dispatch = dispatch; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

private:
    /// A button put away in the middle of a drag hears no end of it.
    void OnDisable() override { _dragging = false; }

    Ref<DispatchSystem> _dispatch;
    bool _dragging = false;
};

}  // namespace Taviolo
