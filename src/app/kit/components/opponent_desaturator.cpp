/*
 * Registers itself with the dispatch system until `Shutdown`, which must follow each `Initialize`,
 * and does nothing on the actions it receives.
 */
#include "app/kit/components/opponent_desaturator.h"

#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

REGISTER_TYPE(OpponentDesaturator);

void OpponentDesaturator::Initialize() {
    _dispatchSystem->Register(this);
}

void OpponentDesaturator::Shutdown() {
    _dispatchSystem->Unregister(this);
}

void OpponentDesaturator::HandleDispatchAction(DBattleUnitsControllerAction) {}

}  // namespace Taviolo
