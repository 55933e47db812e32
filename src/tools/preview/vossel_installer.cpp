/*
 * Builds, runs and takes down the tool's dependency container in step with the life of a scene
 * component. OnWake creates the container and its bindings, OnStart starts it, OnUpdate ticks it,
 * and DisposeContainer ends it when the scene unloads or the component is destroyed, whichever
 * comes first. Other code can reach the installer through Current.
 */
#include "tools/preview/vossel_installer.h"

#include "app/kit/scrims/scrim_controller.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_system.h"
#include "tools/preview/asset_manifest_controller.h"
#include "tools/preview/bootstrapper.h"
#include "tools/preview/effect_visual_player.h"
#include "tools/preview/input_fallthrough.h"
#include "tools/preview/vossel_state_machine.h"
#include "tools/preview/vossel_update_manager.h"

namespace Tessark::Vossel {

REGISTER_TYPE(VosselInstaller);

namespace {

AppStatic<Weak<VosselInstaller>> s_current;

}  // namespace

Ref<VosselInstaller> VosselInstaller::Current() {
    return *s_current;
}

void VosselInstaller::InstallBindings() {
    Container& container = *_container;
    container.Bind<Audio::AudioSystem>().Eager();
    container.Bind<ITickable, VosselUpdateManager>().Eager();
    container.Bind<Bootstrapper>().AlsoAs<IInitializable, IDisposable>().Eager();
    container.Bind<AssetManifestController>();
    container.Bind<VosselStateMachine>();
    container.Bind<Taviolo::ScrimController>();
    // UnitController asks for its registry by this id, so the two strings must stay equal.
    container.Bind<SingleAssetRegistry>().WithId(UNIT_REGISTRY_ID);
    container.Bind<SingleAssetRegistry>().Transient();
    container.Bind<EffectVisualPlayer>().Transient();
    // The two scene references are optional; an unset one is left unbound rather than bound as
    // null.
    if (_inputFallthrough) {
        container.BindInstance(_inputFallthrough);
    }
    if (_groundPlaneGo) {
        container.BindInstance(_groundPlaneGo).WithId(GROUND_PLANE_ID);
    }
}

void VosselInstaller::OnWake() {
    *s_current = this;
    // The framework's services come from the project's container, which is the default one while the tool
    // runs.
    _container = New<Container>(Container::Default());
    // The container must be assigned before this call, because InstallBindings dereferences the
    // field.
    InstallBindings();
    // The tool's views live in this scene too, and must be released while they still stand.
    Scene::Unloading().Add({this, [this](const Ref<Scene>& scene) {
                                if (scene == GetSceneObject()->GetScene()) {
                                    DisposeContainer();
                                }
                            }});
}

void VosselInstaller::OnStart() {
    _container->Start();
}

void VosselInstaller::OnUpdate() {
    // The unloading of the scene may have disposed the container before this component is gone.
    if (_container) {
        _container->Tick();
    }
}

void VosselInstaller::OnDestroy() {
    // The handler captures this component, so it must not outlive it.
    Scene::Unloading().RemoveAllOf(this);
    DisposeContainer();
}

void VosselInstaller::DisposeContainer() {
    // Emptying the field first makes a second call do nothing: unloading and destruction both end
    // up here.
    const Ref<Container> container = std::exchange(_container, nullptr);
    if (!container) {
        return;
    }
    if (Runtime::IsQuitting()) {
        if (const auto bootstrapper = container->TryResolve<Bootstrapper>()) {
            bootstrapper->Dispose();
        }
    }
    container->Dispose();
}

}  // namespace Tessark::Vossel
