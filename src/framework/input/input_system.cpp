/*
 * Builds the event system and its input module on one persistent object, and later switches that
 * event system on or off.
 */
#include "framework/input/input_system.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/views/view_controller.h"

namespace Tessark {

void InputSystem::Initialize() {
    if (_eventSystem) {
        return;
    }
    Input::SetMultiTouchEnabled(false);

    const Ref<SceneObject> object = Scene::Persistent()->CreateObject("EventSystem");
    _eventSystem = object->AddComponent<EventSystem>();
    // The threshold grows with density: 480 dpi gives 480 * 10 / 160 = 30 pixels, while 120 dpi
    // gives 7 and is raised to 10.
    const auto byDensity = static_cast<int>(Screen::Dpi() * DEFAULT_DRAG_THRESHOLD / STANDARD_DEVICE_DPI);
    _eventSystem->SetPixelDragThreshold(std::max(DEFAULT_DRAG_THRESHOLD, byDensity));
    _inputModule = object->AddComponent<CustomStandaloneInputModule>();
    _inputModule->SetViewController(_viewController);
}

void InputSystem::EnableInput(bool enable) {
    // A call before `Initialize` has no effect and is not remembered.
    if (_eventSystem) {
        _eventSystem->SetEnabled(enable);
    }
}

}  // namespace Tessark
