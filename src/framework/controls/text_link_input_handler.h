#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "framework/tessark.h"

namespace Tessark {
class DispatchSystem;
}

namespace Tessark::UI {

class Label;
class WidgetDependencyContainer;

/// A link in a label was clicked. `LinkId` is its index in the label's `LinkIds`.
struct DTextLinkInputAction {
    Ref<UI::Label> Label{};
    int LinkId = 0;
};

/// Reports the clicks on the links of the label on its object.
class TextLinkInputHandler final : public Component, public IPointerClickHandler {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() { _dispatchSystem = nullptr; }

    void OnPointerClick(PointerEvent& event) override;

private:
    void OnWake() override;

    Ref<DispatchSystem> _dispatchSystem;
    Ref<Label> _label;
};

}  // namespace Tessark::UI
