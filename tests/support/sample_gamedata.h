#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "gamedata/tables.h"

namespace flatbuffers {
class Parser;
}

// Game data for tests, to hand to `GamedataDomainController::SetGamedata`. It stays valid until the process
// ends. JSON has the schema's field names, and keys need no quotes; a mistake in it throws.
namespace Taviolo {

/// What the build made of content/gamedata.
const Gamedata::StaticGamedata* SampleGamedata();

/// The sample data with `json` laid over it. In the root's lists, an entry changes the fields of the entry
/// with its id, or is added; an entry without an id changes the first. A field that is a list is replaced.
///
///     SampleGamedataWith("{unit: [{id: 1001, is_hidden: true}], constants: [{friend_list_size: 2}]}")
const Gamedata::StaticGamedata* SampleGamedataWith(std::string_view json);
/// The bytes of that file, as a server serves them.
std::string SampleGamedataFileWith(std::string_view json);

/// The sample data as the JSON text that the build compiled it from.
std::string SampleGamedataJson();

/// Only what `json` holds. To be loaded it needs at least `constants: [{}]`.
const Gamedata::StaticGamedata* GamedataFromJson(std::string_view json);

/// The bytes of the file that `json` describes.
std::string CompileGamedata(std::string_view json);

/// Reads the game data's schema into `parser`, which then knows each table and field by name.
void ParseGamedataSchema(flatbuffers::Parser& parser);

/// The keys of the English texts, which every text that the content or a reply names must be among.
std::set<std::string> EnglishTextKeys();

/// The ids that tests name most. content/gamedata/README.md has the rest.
namespace Sample {

constexpr uint64_t GOLD = 1;
constexpr uint64_t GEMS = 2;
constexpr uint64_t PLAYER_XP = 40;
constexpr uint64_t TRAINING_TONIC = 42;
constexpr uint64_t ABILITY_PAGE = 43;
constexpr uint64_t PVE_ENERGY = 50;
constexpr uint64_t GRAND_ENERGY = 51;

constexpr uint64_t HERO_CATEGORY = 101;
constexpr uint64_t VILLAIN_CATEGORY = 102;

constexpr uint64_t BRINDLE = 1001;
constexpr uint64_t TOLLA = 1002;
constexpr uint64_t WRENNA = 1003;
constexpr uint64_t PASK = 1004;
constexpr uint64_t ORRUN = 1005;
constexpr uint64_t VASK = 1007;
constexpr uint64_t BRINDLE_WINTER_SKIN = 2501;

constexpr uint64_t FALLING_STAR = 3001;
constexpr uint64_t SPRING_RAIN = 3002;

/// The promotion material of a unit or of a spell.
constexpr uint64_t ShardsOf(uint64_t definitionId) {
    return definitionId + 1000;
}

/// Tiers and slots count from 1.
constexpr uint64_t Gear(int tier, int slot) {
    return 400 + 10 * tier + slot;
}

}  // namespace Sample

}  // namespace Taviolo
