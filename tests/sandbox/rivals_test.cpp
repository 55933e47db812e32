#include "sandbox/social/rivals.h"

#include <gtest/gtest.h>

#include "sandbox/core/player_rules.h"

namespace Taviolo::Sandbox {
namespace {

TEST(SamplePlayers, IdsArePaddedToEightCharactersAndRivalsAreFoundByTheirsOrByTheFormerOnes) {
    EXPECT_EQ(SamplePlayerId("RIVL", 7), "RIVL0007");
    EXPECT_EQ(SamplePlayerId("C", 150003), "C0150003");
    EXPECT_EQ(SamplePlayerId("APLC", 12345), "APLC12345");

    const struct {
        const char* Id;
        std::optional<size_t> Index;
    } cases[] = {
        {"RIVL0001", 0},
        {"RIVL0024", 23},
        {"sandbox-rival-3", 2},
        {"RIVL0000", std::nullopt},
        {"RIVL0025", std::nullopt},
        {"RIVL00001", std::nullopt},
        {"RIVL", std::nullopt},
        {"RIVL00a1", std::nullopt},
        {"C0150000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(RivalIndex(item.Id), item.Index) << item.Id;
    }
}

}  // namespace
}  // namespace Taviolo::Sandbox
