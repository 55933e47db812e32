/*
 * Raises Clicked for each pointer click that the control accepts.
 */
#include "engine/ui/button.h"

namespace Engine {

REGISTER_TYPE(Button);

void Button::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) {
        Clicked();
    }
}

}  // namespace Engine
