/*
 * Turns a click on a link inside the label into an action on the dispatch system. Clicks are
 * dropped before `Initialize` and after `Shutdown`, when there is no system to send to.
 */
#include "framework/controls/text_link_input_handler.h"

#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {

REGISTER_TYPE(TextLinkInputHandler);

void TextLinkInputHandler::OnWake() {
    _label = GetComponent<Label>();
    if (_label) {
        // Pointer events reach only graphics that are raycast targets.
        _label->SetRaycastTarget(true);
    }
}

void TextLinkInputHandler::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
}

void TextLinkInputHandler::OnPointerClick(PointerEvent& event) {
    // A drag that ends over a link is not a click on it.
    if (!_dispatchSystem || !_label || event.Dragging) {
        return;
    }
    const int link = _label->FindLink(event.Position);
    if (link != Label::NO_LINK) {
        _dispatchSystem->Dispatch(DTextLinkInputAction{_label, link});
    }
}

}  // namespace Tessark::UI
