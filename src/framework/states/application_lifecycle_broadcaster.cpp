/*
 * Listens to the app's focus and pause events from waking on and passes each change to the
 * dispatch system with its flag unchanged.
 */
#include "framework/states/application_lifecycle_broadcaster.h"

#include "engine/device/application.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/application_lifecycle_actions.h"

namespace Tessark {

void ApplicationLifecycleBroadcaster::OnWake() {
    // Bound weakly, so the app-wide events do not keep the component alive.
    Application::FocusChanged().Add({Weak{this}, &ApplicationLifecycleBroadcaster::OnApplicationFocus});
    Application::PauseChanged().Add({Weak{this}, &ApplicationLifecycleBroadcaster::OnApplicationPause});
}

void ApplicationLifecycleBroadcaster::OnApplicationFocus(bool focus) {
    _dispatch->Dispatch(DApplicationFocusAction{focus});
}

void ApplicationLifecycleBroadcaster::OnApplicationPause(bool pause) {
    _dispatch->Dispatch(DApplicationPauseAction{pause});
}

}  // namespace Tessark
