#pragma once

#include "engine/ui/ui_component.h"
#include "framework/tessark.h"

namespace Engine {
class Graphic;
class ScrollView;
}  // namespace Engine

namespace Tessark::UI {

/// On the content of a scroll view: keeps it from scrolling, and from catching input, while the content fits.
class ScrollRectInputToggler final : public UiComponent {
public:
    void OnRectResized() override;

private:
    void OnWake() override;

    Ref<RectTransform> _scrollRectViewportTransform;
    Ref<RectTransform> _scrollRectContentTransform;
    bool _scrollVertical = false;
    bool _scrollHorizontal = false;
    /// By default, the nearest one above.
    SERIALIZED_OPTIONAL(Ref<ScrollView>, _scrollRect);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _scrollRectInputHandler);
};

}  // namespace Tessark::UI
