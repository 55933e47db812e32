#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t MINIMUM_AGE = 13;

void SetAgeGateStatus(World& world, AgeGateStatus status) {
    world.Player().set_age_gate_status(status);
    AgeGateStatusMessage message;
    message.set_status(status);
    world.Push(AGE_GATE_STATUS_DYNAMIC_MESSAGE, message);
}

/// A new player meets the gate after the first victory.
void RaiseAgeGate(World& world) {
    if (world.Player().age_gate_status() == HAS_NOT_SEEN_AGE_GATE &&
        !world.Player().campaign_progress().empty()) {
        SetAgeGateStatus(world, NEEDS_TO_SEE_AGE_GATE);
    }
}
SANDBOX_ON(AfterCall, RaiseAgeGate);

void AgeGate(World& world, const AgeGateRequest& request, AgeGateResponse&) {
    SetAgeGateStatus(world, request.age() >= MINIMUM_AGE ? PASSED_AGE_GATE : FAILED_AGE_GATE);
}
SANDBOX_RPC("age_gate", AgeGate);

}  // namespace
}  // namespace Taviolo::Sandbox
