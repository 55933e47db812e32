#include "framework/states/game_state_machine.h"

#include "engine/assets/resources.h"
#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_roles.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Tessark {

template class Machine<AGameState>;

namespace {

// A step of the work between two screens that throws is logged and the change goes on, as one whose state or
// listener throws: else the machine would wait for it for good and refuse every later change.
Ref<SyncJobExecutor> NewExitStateExecutor() {
    const auto executor = New<SyncJobExecutor>();
    executor->GoOnPastThrowingJobs();
    return executor;
}

}  // namespace

GameStateMachine::GameStateMachine() : _exitStateExecutor(NewExitStateExecutor()) {}

void GameStateMachine::Initialize() {
    Machine::Initialize();
    Scene::Unloading().RemoveAllOf(this);
    Scene::Unloading().Add({Weak{this}, &GameStateMachine::HandleSceneUnloaded});
    _dispatch->Register(this);
}

void GameStateMachine::Shutdown() {
    _changeScrim.Release();
    _dispatch->Unregister(this);
    Scene::Unloading().RemoveAllOf(this);
    Machine::Shutdown();
}

void GameStateMachine::TickUpdate() {
    if (!IsTransitioning() && _current) {
        _current->TickUpdate();
    }
}

void GameStateMachine::EnterState(Type type, const Ref<ITransitionContext>& context, DShowScrimAction cover) {
    const Ref<AGameState> state = type.CanCreate() ? Cast<AGameState>(Scope().Instantiate(type)) : nullptr;
    if (!state) {
        LogError("Could not instantiate new game state from type {0}", type.FullName());
        return;
    }
    GameStateMachine::EnterState(state, context, std::move(cover));
}

void GameStateMachine::EnterState(const Ref<AGameState>& state, const Ref<ITransitionContext>& context) {
    GameStateMachine::EnterState(state, context, DShowScrimAction{});
}

void GameStateMachine::EnterState(const Ref<AGameState>& state, const Ref<ITransitionContext>& context,
                                  DShowScrimAction cover) {
    // A request refused while a state is being left takes nothing: the change under way keeps its own.
    if (state && !IsExiting()) {
        TakeTheCover(std::move(cover));
    }
    Machine::EnterState(state, context);
}

void GameStateMachine::TakeTheCover(DShowScrimAction cover) {
    _changeScrim.Take(_dispatch.Get(), std::move(cover));
}

bool GameStateMachine::IsSafeToProcessDeepLink() const {
    return !IsTransitioning() && _current && _current->CanBeDeepLinkedAwayFrom();
}

bool GameStateMachine::CanShowSocialPvpBattleInvite() const {
    return !IsIn(_roles->Initial) && !IsInBattle() &&
           !Lists::Any(_roles->Uninterruptible, [this](Type state) { return IsIn(state); });
}

bool GameStateMachine::IsInBattle() const {
    return IsIn(_roles->Battle);
}

bool GameStateMachine::CanFallBackHome() const {
    return !IsIn(_roles->Home) && !IsIn(_roles->Initial);
}

bool GameStateMachine::IsIn(Type state) const {
    return _current && _current->As(state) != nullptr;
}

bool GameStateMachine::BeginEnteringState() {
    const std::string& name = _current->GetType().FullName();
    _dispatch->Dispatch(DClearLogMetadataAction{});
    _dispatch->Dispatch(DSetLogMetadataAction{"gamestate", name});
    Log::SetLogContext(name);
    _isRecovering = false;
    if (_hadFatalError) {
        // Nothing is entered, and the fatal error's dialog waits above.
        _changeScrim.Release();
        return false;
    }
    // Before its entry, so that a controller made at once takes the cover over.
    _current->CoverUntilStarted(std::move(_changeScrim));
    return true;
}

void GameStateMachine::FinishExitingState(const Ref<AGameState>& nextState, Action finished) {
    Chronos::ResetTimeScale();
    _accountPrefs->SaveIfDirty();

    if (_exitStateExecutor->HasJobs()) {
        _exitStateExecutor = NewExitStateExecutor();
    }
    AddJobsToExitStateExecutor(nextState);
    _exitStateExecutor->Add([](Action unloaded) { Resources::UnloadUnusedAsync()->Completed.Add(unloaded); });

    const Action recoverIfAsked{Weak{this}, [this] {
                                    if (std::exchange(_isRecoveryWaiting, false) && !IsExiting()) {
                                        Recover();
                                    }
                                }};
    const Weak<SyncJobExecutor> executor = _exitStateExecutor;
    _exitStateExecutor->Execute({executor, [executor, finished, recoverIfAsked] {
                                     executor->ClearJobs();
                                     finished();
                                     recoverIfAsked();
                                 }});
}

void GameStateMachine::HandleDispatchAction(DFatalAction) {
    _hadFatalError = true;
    // Its dialog's button is a way back of its own.
    _isRecovering = false;
}

// A fatal error can come from the exit jobs themselves, and its dialog is confirmed while the others still
// run. Entering then would be refused, and the state that was asked for before the error would follow. So the
// recovery waits for the state to be left, with the entry that was asked for still barred.
void GameStateMachine::HandleDispatchAction(DAttemptFatalRecoveryAction) {
    if (_isRecovering) {
        return;
    }
    if (IsExiting()) {
        _isRecoveryWaiting = true;
        return;
    }
    Recover();
}

void GameStateMachine::Recover() {
    _isRecovering = true;
    _hadFatalError = false;
    ForceContentFetchNextTransition();
    EnterState(_roles->Initial);
}

void GameStateMachine::HandleDispatchAction(DWsTransportClosedAction) {
    ForceGetPlayerNextTransition();
}

void GameStateMachine::HandleDispatchAction(DWsTransportErrorAction) {
    ForceGetPlayerNextTransition();
}

void GameStateMachine::HandleDispatchAction(DEnterGameStateAction action) {
    const bool mayStay =
        !action.ForceReenterIfCurrentStateExists && _current && _current->GetType() == action.State;
    if (!mayStay || !_current->HandleNewContext(action.Context)) {
        EnterState(action.State, action.Context, std::move(action.Cover));
    }
}

void GameStateMachine::HandleSceneUnloaded() {
    if (const Ref<Camera> camera = Camera::Main()) {
        EngineUtil::ResetLocalTransform(camera->GetTransform());
    }
}

}  // namespace Tessark
