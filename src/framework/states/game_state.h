#pragma once

#include <functional>

#include "engine/di/container.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/logging/log.h"
#include "framework/states/state.h"

namespace Tessark {

class AFeatureController;

/// One screen family. A new instance serves each visit, so its source needs a `REGISTER_TYPE`. For most
/// states, `Entering` is one call of `CreateAndRegisterController`.
class AGameState : public AState, public Loggable<LogCategory::GameState> {
public:
    /// Shuts the feature controller down.
    void Exiting() override;
    virtual void TickUpdate();

    virtual bool CanBeNavigatedBackInto() const { return true; }
    virtual bool CanBeDeepLinkedAwayFrom() const { return true; }
    virtual bool ShowGlobalBackdrop() const { return true; }

    /// True keeps the state's history entry when it is entered again with another class of context.
    virtual bool EvaluateContextForStateHistory() const { return false; }

    bool HasExited() const { return _hasExited; }

    /// Describes the screen as it is now; null without a controller.
    Ref<GameStateTransitionContext> GetCurrentContext();

    /// True when the screen took the context in place, without being entered again.
    bool HandleNewContext(const Ref<ITransitionContext>& context);

    /// Takes over the cover of the change that enters this state, which the first controller made takes over
    /// in turn. A state that makes none lets go of it when its own start has ended, or when it is left.
    void CoverUntilStarted(ScrimHold cover) { _nextControllerScrim = std::move(cover); }

protected:
    template <class T>
    void CreateAndRegisterController(const Ref<ITransitionContext>& context) {
        RegisterController(Scope().Instantiate<T>(), context);
    }

    /// The same through the controller's `Initialize` that takes a completion.
    template <class T>
    void CreateAndRegisterController(const Ref<ITransitionContext>& context, Action completed) {
        RegisterController(Scope().Instantiate<T>(), context, std::move(completed));
    }

    /// The same for a controller known by its type alone. False, with nothing made, when none can be made.
    bool CreateAndRegisterController(Type controllerType, const Ref<ITransitionContext>& context);

    /// Shuts down and drops the controller, if there is one: for a state whose tabs swap controllers.
    void ShutdownController();

    /// Covers the screen from now until the next controller made has ended its start, which that controller
    /// takes over: for a state whose tabs swap controllers. `look` is the scrim's; a claim already held keeps
    /// its own.
    void CoverTheNextController(DShowScrimAction look = {});
    /// Lets go of that cover where no controller comes, as a tab that is refused or cannot be made, or a
    /// state that makes none once its own start has ended.
    void UncoverWithoutAController() { _nextControllerScrim.Release(); }
    /// The cover for a controller that the state makes and starts by itself, which then holds it until
    /// started.
    ScrimHold TakeTheCover() { return std::move(_nextControllerScrim); }

    Ref<AFeatureController> _featureController;

private:
    void RegisterController(const Ref<AFeatureController>& controller,
                            const Ref<ITransitionContext>& context);
    void RegisterController(const Ref<AFeatureController>& controller, const Ref<ITransitionContext>& context,
                            Action completed);
    void KeepController(const Ref<AFeatureController>& controller);
    static void StartController(const Ref<AFeatureController>& controller,
                                const std::function<void()>& initialize);

    bool _hasExited = false;
    ScrimHold _nextControllerScrim;
};

}  // namespace Tessark
