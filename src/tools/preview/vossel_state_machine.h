#pragma once

#include "engine/di/container.h"
#include "framework/jobs/job_executor.h"
#include "framework/states/machine.h"
#include "tools/preview/vossel_state.h"

namespace Tessark {
class AssetManager;
}

namespace Tessark::Vossel {

/// The preview tool's states. Every entry makes a new state, and no state is left while an asset is still
/// loading, so that the next one finds the asset loader quiet.
class VosselStateMachine final : public Machine<AVosselState> {
public:
    VosselStateMachine();

    /// The tool always passes no context.
    template <class T>
    void EnterState(const Ref<ITransitionContext>& context = nullptr) {
        Machine::EnterState(_container->Instantiate<T>(), context);
    }
    using Machine::EnterState;

    void TickUpdate();

protected:
    void FinishExitingState(const Ref<AVosselState>& nextState, Action finished) override;

private:
    Inject<Container> _container{this};
    Inject<AssetManager> _assetManager{this};
    Ref<SyncJobExecutor> _exitStateExecutor = New<SyncJobExecutor>();
};

}  // namespace Tessark::Vossel
