// The pin book: a new player has earned the first pin of the adventure. The achievements that award the
// adventure's pins are those of the daily activities.

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t FIRST_STEPS_PIN = 21201;

void GiveFirstPin(World& world) {
    Grant(world, nullptr, FIRST_STEPS_PIN);
}
SANDBOX_ON(NewPlayer, GiveFirstPin);

}  // namespace
}  // namespace Taviolo::Sandbox
