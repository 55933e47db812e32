#pragma once

#include <utility>

#include "engine/core/errors.h"
#include "framework/logging/log.h"
#include "framework/states/state.h"

namespace Tessark {

/// Holds one current state. A request made while a state is being left is refused; one made while a state is
/// being entered is carried out afterwards, the last one winning. A state or a listener that throws is
/// logged, and the transition goes on.
template <class TState>
class Machine : public Object, public Loggable<LogCategory::StateMachine> {
public:
    Event<Ref<TState>> StateExiting;
    Event<Ref<TState>, Ref<ITransitionContext>> StateEntering;

    virtual void Initialize() {}

    /// Leaves the current state, without the event or any exit work, and refuses all further requests.
    virtual void Shutdown();

    template <class UState>
    void EnterState(const Ref<ITransitionContext>& context = nullptr) {
        EnterState(New<UState>(), context);
    }
    virtual void EnterState(const Ref<TState>& state, const Ref<ITransitionContext>& context = nullptr);

    bool IsTransitioning() const { return _isExiting || _isEntering; }
    /// While a state is being left, and for good after the shutdown: every request is refused.
    bool IsExiting() const { return _isExiting; }
    const Ref<TState>& Current() const { return _current; }

protected:
    /// Called with the entering state already current. False vetoes the entry and leaves no current state.
    virtual bool BeginEnteringState() { return true; }

    /// The work between two states, which may take frames.
    virtual void FinishExitingState([[maybe_unused]] const Ref<TState>& nextState, Action finished) {
        finished();
    }

    Ref<TState> _current;

private:
    void EnterStateInternal(Ref<TState> entering, Ref<ITransitionContext> context);
    void ExitCurrentState(const Ref<TState>& nextState, Action finished);
    void BeginState(const Ref<TState>& entering, const Ref<ITransitionContext>& context);

    bool _isExiting = false;
    bool _isEntering = false;
    Ref<TState> _next;
    Ref<ITransitionContext> _nextContext;

    /// Numbers the transitions, so that one which a later request or the shutdown has overtaken, or which
    /// has already entered its state, enters nothing.
    int _transition = 0;
};

template <class TState>
void Machine<TState>::Shutdown() {
    ++_transition;
    _next = nullptr;
    _nextContext = nullptr;
    const bool hasExited = std::exchange(_isExiting, true);
    if (_current && !hasExited) {
        _current->Exiting();
    }
    _current = nullptr;
}

template <class TState>
void Machine<TState>::EnterState(const Ref<TState>& state, const Ref<ITransitionContext>& context) {
    if (!state) {
        LogError("null state provided");
        return;
    }
    EnterStateInternal(state, context);
}

template <class TState>
void Machine<TState>::EnterStateInternal(Ref<TState> entering, Ref<ITransitionContext> context) {
    if (_isExiting) {
        LogError("Cannot enter state while state is exiting.");
        return;
    }
    if (_isEntering) {
        _next = std::move(entering);
        _nextContext = std::move(context);
        return;
    }
    ExitCurrentState(entering, {Weak{this}, [this, entering, context, transition = ++_transition] {
                                    // Spent at once: exit work that reports its end again enters
                                    // nothing a second time.
                                    if (transition == _transition) {
                                        ++_transition;
                                        BeginState(entering, context);
                                    }
                                }});
}

template <class TState>
void Machine<TState>::ExitCurrentState(const Ref<TState>& nextState, Action finished) {
    if (const Ref<TState> leaving = _current) {
        _isExiting = true;
        Guarded([&] { StateExiting(leaving); });
        Guarded([&] { leaving->Exiting(); });
    }
    FinishExitingState(nextState, std::move(finished));
}

template <class TState>
void Machine<TState>::BeginState(const Ref<TState>& entering, const Ref<ITransitionContext>& context) {
    _isExiting = false;
    _isEntering = true;
    _current = entering;
    Guarded([&] {
        if (!BeginEnteringState()) {
            _current = nullptr;
            return;
        }
        StateEntering(entering, context);
        entering->Entering(context);
    });
    _isEntering = false;

    if (_next) {
        EnterStateInternal(std::exchange(_next, nullptr), std::exchange(_nextContext, nullptr));
    }
}

}  // namespace Tessark
