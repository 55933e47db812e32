// What the client offers to craft, the server crafts, and what it does not, the server refuses: over every
// recipe of the game data, from stocks that the recipe tree itself suggests.

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "gamedata/gamedata_extensions.h"
#include "player/model/inventory_utility.h"
#include "support/hostile_gamedata.h"
#include "support/player_fixture.h"
#include "support/recipe_resolutions.h"

namespace Taviolo {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;

/// A chain of recipes, each item made of one of the next: `firstId` of `firstId` + 1 and so on, `levels`
/// deep, each ingredient counted `count` times, and the last item has no recipe.
std::string Chain(uint64_t firstId, int levels, uint64_t count) {
    std::string items;
    for (int level = 0; level < levels; ++level) {
        items += "{id: " + std::to_string(firstId + level) +
                 ", type: UnitGear, recipe: {ingredients: [{item_id: " + std::to_string(firstId + level + 1) +
                 ", count: " + std::to_string(count) + "}]}}, ";
    }
    return items + "{id: " + std::to_string(firstId + levels) + ", type: UnitGear}";
}

// The sample recipes, and beside them trees of every shape that the two sides might walk apart: a chain whose
// second item is as deep as a walk goes and whose first is a level deeper, counts that pass 64 bits three
// levels down, an item that is its own ingredient, an ingredient at two places of one tree, and an ingredient
// that the game data lacks.
const std::string SHAPES =
    Chain(90001, GamedataExtensions::MAX_RECIPE_LEVELS + 1, 1) + ", " + Chain(90201, 4, 4'000'000'000) +
    ", " +
    "{id: 90301, type: UnitGear, recipe: {ingredients: [{item_id: 90301, count: 1}]}}, "
    "{id: 90401, type: UnitGear, recipe: {ingredients: [{item_id: 90402, count: 2}, "
    "{item_id: 90403, count: 1}]}}, "
    "{id: 90402, type: UnitGear, recipe: {ingredients: [{item_id: 90403, count: 2}]}}, "
    "{id: 90403, type: UnitGear}, "
    "{id: 90501, type: UnitGear, recipe: {ingredients: [{item_id: 1, count: 5}, "
    "{item_id: 90599, count: 1}]}}";

class Crafting : public PlayerFixture {
protected:
    /// The crafts of the sandbox's game data on which the client, on its own, judges otherwise.
    std::vector<std::string> Disagreements() {
        return DisagreeingCrafts(*_server, [this](const serverproto::Player& player, uint64_t itemId) {
            const auto record = NewMessage<Serverproto::Player>();
            record->CopyFrom(player);
            _dispatch->Dispatch(DPlayerChangeAction{record});
            return _rules->CanCraftItem(itemId, 1);
        });
    }

    SteppedClock _clock;
    std::optional<Sandbox::Server> _server{std::in_place, Folders::Data(), TAVIOLO_BUILD_DIR};
    Ref<InventoryUtility> _rules = _container->Resolve<InventoryUtility>();
};

TEST_F(Crafting, TheServerCraftsWhatTheClientOffersAndRefusesWhatItDoesNot) {
    const std::string json = "{inventory_item: [" + SHAPES + "]}";
    _gamedata->SetGamedata(SampleGamedataWith(json));
    _server->SetGamedata(SampleGamedataFileWith(json));

    EXPECT_THAT(Disagreements(), IsEmpty());
    // The client's lookup names the missing item in the log.
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("90599")));
}

/// CI plays the files whose recipes lead back to themselves or to their pair and whose counts are the largest
/// that they hold; `scripts/soak` plays every file: HOSTILE_CRAFTS=all.
bool IsSampled(std::string_view name) {
    const char* all = std::getenv("HOSTILE_CRAFTS");
    return (all != nullptr && std::string_view(all) == "all") ||
           name == "every reference names its own row" ||
           name == "every reference names the other row of its pair" ||
           name == "every number is the largest of its type";
}

class HostileCrafts : public Crafting, public testing::WithParamInterface<HostileGamedataKind> {
protected:
    /// The client reads the file in place, for as long as the case runs.
    std::string _file;
};

// Both sides read the one damaged file, as a server and a client do after a faulty publication: whatever the
// damage, they agree on every craft.
TEST_P(HostileCrafts, TheServerCraftsWhatTheClientOffers) {
    if (!IsSampled(GetParam().Name)) {
        GTEST_SKIP() << "soak plays this file: HOSTILE_CRAFTS=all";
    }
    _file = GetParam().File();
    _gamedata->SetGamedata(Gamedata::GetStaticGamedata(_file.data()));
    _server->SetGamedata(_file);
    EXPECT_THAT(Disagreements(), IsEmpty());
    // What the damaged file lacks, the client's lookups name in the log.
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Gamedata, HostileCrafts, testing::ValuesIn(HostileGamedataKinds()),
                         [](const testing::TestParamInfo<HostileGamedataKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
