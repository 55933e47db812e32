// What the screens preview of a unit's stats is what the server then holds, over every unit of the game data
// in every state worth trying: rarities, levels and gear tiers inside and past the data, with each stone.

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/device/folders.h"
#include "sandbox/server.h"
#include "support/hostile_gamedata.h"
#include "support/player_fixture.h"
#include "support/stat_pairs.h"
#include "units/model/unit_stat_calculator.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class HeldStats : public PlayerFixture {
protected:
    std::vector<std::string> Disagreements() {
        std::vector<std::string> found;
        _server->Edit(
            [&](Sandbox::World& world) { found = DisagreeingStats(world, *_gamedata, *_calculator); });
        return found;
    }

    std::optional<Sandbox::Server> _server{std::in_place, Folders::Data(), TAVIOLO_BUILD_DIR};
    Ref<UnitStatCalculator> _calculator = _container->Resolve<UnitStatCalculator>();
};

TEST_F(HeldStats, TheServerHoldsWhatTheClientPreviews) {
    EXPECT_THAT(Disagreements(), IsEmpty());
    // Rarities and gear tiers past the data are logged by the client.
    TakeErrors();
}

/// CI plays the files whose numbers are the ends of their types and whose units lack their tables;
/// `scripts/soak` plays every file: HOSTILE_UNIT_STATS=all.
bool IsSampled(std::string_view name) {
    const char* all = std::getenv("HOSTILE_UNIT_STATS");
    return (all != nullptr && std::string_view(all) == "all") ||
           name == "every number is the largest of its type" ||
           name == "every number is the smallest of its type";
}

class HostileHeldStats : public HeldStats, public testing::WithParamInterface<HostileGamedataKind> {
protected:
    /// The client reads the file in place, for as long as the case runs.
    std::string _file;
};

// Both sides read the one damaged file: whatever the damage, the stats they work out agree.
TEST_P(HostileHeldStats, TheServerHoldsWhatTheClientPreviews) {
    if (!IsSampled(GetParam().Name)) {
        GTEST_SKIP() << "soak plays this file: HOSTILE_UNIT_STATS=all";
    }
    _file = GetParam().File();
    _gamedata->SetGamedata(Gamedata::GetStaticGamedata(_file.data()));
    _server->SetGamedata(_file);
    EXPECT_THAT(Disagreements(), IsEmpty());
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileHeldStats, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
