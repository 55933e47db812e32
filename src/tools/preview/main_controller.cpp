/*
 * Builds the tool's sub-controllers, starts them together with the menu bar through a job
 * executor, and afterwards ticks them and shuts them down as a group. They all receive the same
 * preview container, which is settled before any job is queued. A reload action leaves this work
 * by switching the state machine to the reboot state.
 */
#include "tools/preview/main_controller.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/jobs/job_executor.h"
#include "tools/preview/ability_preview_controller.h"
#include "tools/preview/camera_controller.h"
#include "tools/preview/effect_controller.h"
#include "tools/preview/environment_controller.h"
#include "tools/preview/formation_picker_controller.h"
#include "tools/preview/menu_bar_view.h"
#include "tools/preview/reboot_vossel_state.h"
#include "tools/preview/search_controller.h"
#include "tools/preview/settings_controller.h"
#include "tools/preview/unit_controller.h"
#include "tools/preview/vossel_state_machine.h"

namespace Tessark::Vossel {

template <class T>
void MainController::AddSubController() {
    // The container only creates the controller here; its Initialize runs later as a job.
    _subControllers.push_back(_container->Instantiate<T>());
}

void MainController::Initialize(Action finished, const Ref<SceneObject>& previewContainer) {
    _dispatchSystem->Register(this);
    _previewContainer = previewContainer;
    // The main state passes null, so this branch supplies the container in normal use.
    if (!_previewContainer) {
        _previewContainer = SceneObject::Create(PREVIEW_CONTAINER_NAME);
        _previewContainer->GetTransform()->SetPosition(Vector3::Zero());
    }
    // The browsers, in the order in which they start and tick.
    AddSubController<SettingsController>();
    AddSubController<UnitController>();
    AddSubController<EffectController>();
    AddSubController<CameraController>();
    AddSubController<EnvironmentController>();
    AddSubController<AbilityPreviewController>();
    AddSubController<FormationPickerController>();
    AddSubController<SearchController>();

    const auto executor = New<AsyncJobExecutor>();
    executor->Add({this, [this](Action loaded) {
                       LoadView<MenuBarView>({this, [loaded](const Ref<MenuBarView>&) { loaded(); }}, true);
                   }});
    for (const Ref<AVosselController>& subController : _subControllers) {
        // The job holds its own reference to the sub-controller but reads _previewContainer when
        // it runs, and it counts as done once the sub-controller calls `initialized`.
        executor->Add({this, [this, subController](Action initialized) {
                           subController->Initialize(initialized, _previewContainer);
                       }});
    }
    // A null `finished` is replaced by an action that does nothing, so the executor has something
    // to call at the end.
    executor->Execute(finished ? finished : Action{Unowned, [] {}});
}

void MainController::Shutdown() {
    // Unregistering comes first, so that no reload command is taken up while the sub-controllers
    // are being shut down.
    _dispatchSystem->Unregister(this);
    for (const Ref<AVosselController>& subController : std::vector(_subControllers)) {
        subController->Shutdown();
    }
    _subControllers.clear();
    AVosselController::Shutdown();
}

void MainController::TickUpdate() {
    // Loops over a copy, because a tick that led to Shutdown would clear the list during the loop.
    for (const Ref<AVosselController>& subController : std::vector(_subControllers)) {
        subController->TickUpdate();
    }
}

void MainController::HandleDispatchAction(DVosselAction action) {
    if (action.ActionType == DVosselAction::Type::ReloadAssets) {
        _stateMachine->EnterState<RebootVosselState>(nullptr);
    }
}

}  // namespace Tessark::Vossel
