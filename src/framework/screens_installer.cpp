/*
 * Registers the framework's input, view and screen objects with a container and sets how some of
 * them are created. Most are left to the container to construct; the lifecycle broadcaster goes
 * through a factory because it also needs a place in a scene.
 */
#include "framework/screens_installer.h"

#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/input/input_system.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/states/application_lifecycle_broadcaster.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/animated_gradient_effect_controller.h"

namespace Tessark {
namespace {

// Each run adds another scene object. The broadcaster is instantiated through the container, then
// attached, and the same instance is returned for the binding.
Ref<Object> MakeLifecycleBroadcaster(Container& container) {
    const auto broadcaster = container.Instantiate<ApplicationLifecycleBroadcaster>();
    Scene::Persistent()->CreateObject("ApplicationLifecycleBroadcaster")->Attach(broadcaster);
    return broadcaster;
}

}  // namespace

void InstallViews(Container& container) {
    container.Bind<InputSystem>().Eager();
    container.Bind<UI::ViewController>();
}

void InstallScreens(Container& container) {
    container.Bind<PopupControllerRegistry>().Transient();
    container.BindFactory<ApplicationLifecycleBroadcaster>(&MakeLifecycleBroadcaster).Eager();
    container.Bind<GameStateMachineNavigationTracker>();
    container.Bind<UiInputReactController>().Eager();
    container.Bind<UI::AnimatedGradientEffectController>();
}

}  // namespace Tessark
