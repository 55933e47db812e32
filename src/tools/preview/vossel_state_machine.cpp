/*
 * Forwards the tick to the current state, and holds back the end of a state's exit until the asset
 * manager has granted its lock.
 */
#include "tools/preview/vossel_state_machine.h"

#include "engine/di/container.h"
#include "framework/assets/asset_manager.h"

namespace Tessark::Vossel {

VosselStateMachine::VosselStateMachine() = default;

void VosselStateMachine::TickUpdate() {
    if (_current) {
        _current->TickUpdate();
    }
}

void VosselStateMachine::FinishExitingState(const Ref<AVosselState>& nextState, Action finished) {
    Machine::FinishExitingState(
        nextState,
        {Weak{this}, [this, finished] {
             _exitStateExecutor->Add({Weak{this}, [this](Action locked) { _assetManager->Lock(locked); }});
             _exitStateExecutor->Execute({Weak{this}, [this, finished] {
                                              // The executor is kept between exits; without this,
                                              // the old lock job would still be in it when the
                                              // next exit adds another.
                                              _exitStateExecutor->ClearJobs();
                                              _assetManager->Unlock(finished);
                                          }});
         }});
}

}  // namespace Tessark::Vossel
