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

bool IsAgeGateDue(World& world) {
    return world.Player().age_gate_status() == HAS_NOT_SEEN_AGE_GATE &&
           !world.Player().campaign_progress().empty();
}

/// A new player meets the gate after the first victory. It takes the place of the next screen, so it waits
/// until the victory has been shown.
void RaiseAgeGate(World& world) {
    constexpr TimeSpan WAY_TO_THE_RESULTS = TimeSpan::FromSeconds(5);
    if (!IsAgeGateDue(world)) {
        return;
    }
    world.After(WAY_TO_THE_RESULTS, [](World& later) {
        if (IsAgeGateDue(later)) {
            SetAgeGateStatus(later, NEEDS_TO_SEE_AGE_GATE);
        }
    });
}
SANDBOX_ON(AfterCall, RaiseAgeGate);

void AgeGate(World& world, const AgeGateRequest& request, AgeGateResponse&) {
    SetAgeGateStatus(world, request.age() >= MINIMUM_AGE ? PASSED_AGE_GATE : FAILED_AGE_GATE);
}
SANDBOX_CHANGE("age_gate", AgeGate);

}  // namespace
}  // namespace Taviolo::Sandbox
