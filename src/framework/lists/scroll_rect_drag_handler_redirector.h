#pragma once

#include "engine/ui/event_handlers.h"
#include "framework/tessark.h"

namespace Engine {
class ScrollView;
}

namespace Tessark::UI {

/// Hands a drag that goes across the scroll view on its object to another that scrolls that way, such as the
/// column around a row.
class ScrollRectDragHandlerRedirector final : public Component, public IDragHandler {
public:
    void SetRedirectScrollRect(const Ref<ScrollView>& scrollRect) { _redirectScrollRect = scrollRect; }

    void OnBeginDrag(PointerEvent& event) override;

private:
    void OnWake() override;

    Ref<ScrollView> _thisScrollRect;
    SERIALIZED_OPTIONAL(Ref<ScrollView>, _redirectScrollRect);
};

}  // namespace Tessark::UI
