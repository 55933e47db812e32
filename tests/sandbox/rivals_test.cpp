#include "sandbox/social/rivals.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/server.h"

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

// The hill's opponents each hold their place with a squad of their own, at the level that their card shows,
// and the higher the place, the higher its rival's level: three rivals of levels 26 to 40, offered at the
// places above a new player's, once all brought the same level-3 squad.
TEST(SamplePlayers, EachHillOpponentDefendsWithASquadOfItsOwnAtItsOwnLevel) {
    constexpr uint64_t SEASONED = 20;
    SteppedClock clock;
    Server server{Folders::Data(), TAVIOLO_BUILD_DIR};
    KothLobbyResponse lobby;
    server.Edit([&](World& world) {
        PutAtLevel(world, SEASONED);
        // A collection larger than a squad, as a seasoned player's is.
        for (const Gamedata::Unit* unit : List(world.Data().Unit())) {
            if (unit->Obtainable() && world.Player().unit_inventory_size() < 8) {
                Grant(world, nullptr, unit->Id());
            }
        }
        Answer(world, "koth_lobby", KothLobbyRequest(), lobby);
    });
    ASSERT_EQ(lobby.opponents_size(), 3);
    std::set<std::string> squads;
    for (const KothLobbyOpponent& opponent : lobby.opponents()) {
        std::string squad;
        ASSERT_GT(opponent.units_size(), 0) << opponent.profile().username();
        for (const Unit& unit : opponent.units()) {
            EXPECT_EQ(unit.level(), opponent.profile().level()) << opponent.profile().username();
            squad += std::to_string(unit.definition_id()) + " ";
        }
        squads.insert(squad + "led by " + std::to_string(opponent.leader_unit_id()));
    }
    EXPECT_EQ(squads.size(), 3u) << testing::PrintToString(squads);
    // A place higher up is held by a rival of a level as high or higher.
    for (const KothLobbyOpponent& one : lobby.opponents()) {
        for (const KothLobbyOpponent& other : lobby.opponents()) {
            if (one.rank() < other.rank()) {
                EXPECT_GE(one.profile().level(), other.profile().level())
                    << "place " << one.rank() << " against " << other.rank();
            }
        }
    }
}

}  // namespace
}  // namespace Taviolo::Sandbox
