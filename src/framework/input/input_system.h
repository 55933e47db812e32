#pragma once

#include "framework/tessark.h"

namespace Engine {
class EventSystem;
}

namespace Tessark {

class CustomStandaloneInputModule;

namespace UI {
class ViewController;
}

/// Sets up the UI's event system for one finger, and switches all UI input off and on.
class InputSystem final : public Object {
public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;
    static constexpr int STANDARD_DEVICE_DPI = 160;

    void Initialize();
    void EnableInput(bool enable);

    /// Null until `Initialize`.
    const Ref<CustomStandaloneInputModule>& InputModule() const { return _inputModule; }

private:
    /// Tells the input module which views stand over the screen.
    InjectOptional<UI::ViewController> _viewController{this};
    Ref<EventSystem> _eventSystem;
    Ref<CustomStandaloneInputModule> _inputModule;
};

}  // namespace Tessark
