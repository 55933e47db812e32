/*
 * Drives an action through playing, exiting and exited, and leaves the work of each step to
 * virtual hooks. `Play` resets the state and the clock, so an action can run again after its exit.
 */
#include "framework/sequencer/sequence_action.h"

namespace Tessark::Sequencer {

void ASequenceAction::Play() {
    _state = State::Playing;
    _timeActive = 0.0f;
    InternalPlay();
}

void ASequenceAction::TickUpdate(float deltaTime) {
    if (_state == State::Exited) {
        return;
    }
    // Time counts on even when the tick rate holds back the update below.
    _timeActive += deltaTime;
    if (ShouldTickUpdate()) {
        InternalTickUpdate(deltaTime);
    }
}

void ASequenceAction::BeginExiting() {
    if (_state == State::Playing) {
        _state = State::Exiting;
    }
}

void ASequenceAction::Exit() {
    // The state changes before the hook runs, so a second or nested call does nothing.
    if (std::exchange(_state, State::Exited) != State::Exited) {
        InternalExit();
    }
}

float ASequenceAction::Progress(float runTime) const {
    return runTime > 0.0f ? Math::Clamp01(_timeActive / runTime) : 1.0f;
}

bool ATickableSequenceAction::ShouldTickUpdate() const {
    return _updateRate == TickRate::EveryFrame ||
           (_updateRate == TickRate::EveryFrameBeforeExit && CurrentState() == State::Playing);
}

}  // namespace Tessark::Sequencer
