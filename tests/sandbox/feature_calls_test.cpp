// A call of a feature that is closed to the player is one that no correct client sends: the sandbox refuses
// it, and takes every call that the device makes whatever is closed. Each row is played against a fresh
// sandbox.

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/server.h"
#include "support/feature_calls.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

TEST(FeatureCalls, EveryCallOfTheSandboxSaysWhichFeatureItBelongsTo) {
    EXPECT_THAT(CallsWithoutRows(FeatureCalls()), IsEmpty());
}

TEST(FeatureCalls, ACallOfAClosedFeatureIsRefusedAndOneOfAnOpenFeatureIsTaken) {
    std::vector<std::string> findings;
    for (const FeatureCall& row : FeatureCalls()) {
        const SteppedClock clock;
        Sandbox::Server server(Folders::Data(), TAVIOLO_BUILD_DIR);
        server.Edit([](Sandbox::World& world) { world.StartAfresh(); });
        std::ranges::move(FeatureFaultsOf(server, row), std::back_inserter(findings));
    }
    EXPECT_THAT(findings, IsEmpty());
}

}  // namespace
}  // namespace Taviolo
