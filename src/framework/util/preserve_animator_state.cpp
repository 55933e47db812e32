/*
 * Saves the hash of the animator's current state on disable and plays that state on the next
 * enable.
 */
#include "framework/util/preserve_animator_state.h"

#include "engine/animation/animator.h"
#include "framework/util/engine_util.h"

namespace Tessark {

REGISTER_TYPE(PreserveAnimatorState);

void PreserveAnimatorState::OnEnable() {
    if (_animator && _previousState) {
        // Emptied as it is read, so a saved state is played once.
        _animator->Play(*std::exchange(_previousState, std::nullopt));
    }
}

void PreserveAnimatorState::OnDisable() {
    EngineUtil::DefaultToOwn(_animator, *this);
    if (_animator) {
        _previousState = _animator->CurrentState().NameHash;
    }
}

}  // namespace Tessark
