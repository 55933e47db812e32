#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_actions.h"
#include "framework/states/machine.h"

namespace Tessark {

class AccountPrefs;
class DispatchSystem;
class GameStateRoles;
class SyncJobExecutor;

extern template class Machine<AGameState>;

/// The machine over the screen families. It runs the exit jobs between any two states, and enters none after
/// a fatal error until the player asks for recovery.
class GameStateMachine : public Machine<AGameState>,
                         public Handles<DFatalAction, DAttemptFatalRecoveryAction, DWsTransportClosedAction,
                                        DWsTransportErrorAction, DEnterGameStateAction> {
public:
    static constexpr float UPDATE_CONTENT_THROTTLE_S = 300.0f;

    GameStateMachine();

    void Initialize() override;
    void Shutdown() override;
    void TickUpdate();

    /// `TState` may be forward-declared. A subclass that gates entries overrides the two other forms.
    ///
    /// Every change of screen covers the way with a claim of its own on the loading scrim, in the look of
    /// `cover`, from the request until the entered state's controller has ended its start or failed, or the
    /// state is left; an entry that is refused or vetoed lets go of it at once. So no other hide uncovers a
    /// screen that is still being built, and none is needed to take the cover away.
    template <class TState>
    void EnterState(const Ref<ITransitionContext>& context = nullptr, DShowScrimAction cover = {}) {
        EnterState(TypeOf<TState>(), context, std::move(cover));
    }
    virtual void EnterState(Type type, const Ref<ITransitionContext>& context = nullptr,
                            DShowScrimAction cover = {});
    void EnterState(const Ref<AGameState>& state, const Ref<ITransitionContext>& context = nullptr) override;
    void EnterState(const Ref<AGameState>& state, const Ref<ITransitionContext>& context,
                    DShowScrimAction cover);

    bool IsSafeToProcessDeepLink() const;
    bool CanShowSocialPvpBattleInvite() const;
    bool IsInBattle() const;

    /// False at home, and in the initial state, before which there is no home to go to.
    bool CanFallBackHome() const;

    void ForceContentFetchNextTransition() { _nextMetadataUpdateS = 0.0f; }
    void ForceGetPlayerNextTransition() { _forceGetPlayerNextTransition = true; }

protected:
    bool BeginEnteringState() override;
    void FinishExitingState(const Ref<AGameState>& nextState, Action finished) override;

    /// Adds jobs to `_exitStateExecutor`. They run before unused assets are unloaded.
    virtual void AddJobsToExitStateExecutor([[maybe_unused]] const Ref<AGameState>& nextState) {}

    Inject<DispatchSystem> _dispatch{this};
    Ref<SyncJobExecutor> _exitStateExecutor;
    /// The unscaled time from which a content check is due.
    float _nextMetadataUpdateS = UPDATE_CONTENT_THROTTLE_S;
    bool _forceGetPlayerNextTransition = false;

private:
    void HandleDispatchAction(DFatalAction) final;
    void HandleDispatchAction(DAttemptFatalRecoveryAction) final;
    void HandleDispatchAction(DWsTransportClosedAction) final;
    void HandleDispatchAction(DWsTransportErrorAction) final;
    void HandleDispatchAction(DEnterGameStateAction action) final;

    bool IsIn(Type state) const;
    void HandleSceneUnloaded();
    void TakeTheCover(DShowScrimAction cover);
    void Recover();

    Inject<AccountPrefs> _accountPrefs{this};
    Inject<GameStateRoles> _roles{this};
    bool _hadFatalError = false;
    /// The player asked for recovery while a state was being left, when no state can be entered.
    bool _isRecoveryWaiting = false;
    /// A recovery has asked for the first screen, which has not begun to be entered yet: the fatal dialog's
    /// button tapped again in the meantime asks for nothing more.
    bool _isRecovering = false;
    /// The cover of the change under way, until the entered state takes it over.
    ScrimHold _changeScrim;
};

}  // namespace Tessark
