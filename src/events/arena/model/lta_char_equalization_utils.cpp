/*
 * Tests a unit against an arena's criteria and answers no at the first one it misses. The stone
 * and ability checks need the game data and have a helper each, while level, rarity and gear tier
 * are compared directly at the end. Nothing is stored or changed.
 */
#include "events/arena/model/lta_char_equalization_utils.h"

#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo::LtaCharEqualizationUtils {

namespace {

/// Some collection must hold the unit's stone at the criteria's position or beyond.
bool MeetsStoneCriteria(const GamedataDomainController& gamedataDc, uint64_t stoneLevel, uint64_t stoneId) {
    for (const Gamedata::ThaumarStoneCollection* collection : gamedataDc.GetAllThaumarStoneCollections()) {
        if (collection == nullptr) {
            continue;
        }
        const auto stones = List(collection->Stones());
        // Positions count from 0. With a required level of 2 and a collection of stones A, B and
        // C, C at position 2 passes and B at position 1 does not.
        for (size_t position = 0; position < stones.size(); ++position) {
            if (stones[position] == stoneId) {
                if (position >= stoneLevel) {
                    return true;
                }
                // The stone comes too early in this collection, but another may hold it further
                // along, so only the inner search stops.
                break;
            }
        }
    }
    return false;
}

/// Only the abilities that the unit's definition has are compared.
bool MeetsAbilityCriteria(const Gamedata::Unit& definition,
                          const Serverproto::CharacterEqualization& criteria, const Serverproto::Unit& unit) {
    const auto abilities = List(definition.Abilities());
    for (int index = 0; index < criteria.ability_level_size(); ++index) {
        if (abilities.Find(&Gamedata::UnitAbility::Id, index) == nullptr) {
            continue;
        }
        // The index is both the ability's id and its place in the two level lists. A level that
        // the unit does not list counts as 0: criteria of 3 and 5 against a unit with only a 3
        // fail at index 1.
        const uint64_t owned = index < unit.ability_level_size() ? unit.ability_level(index) : 0;
        if (owned < criteria.ability_level(index)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool GetDoesUnitMeetCriteria(const GamedataDomainController& gamedataDc,
                             const Serverproto::CharacterEqualization& criteria,
                             const Serverproto::Unit& unit) {
    if (criteria.thaumar_stone_level() != 0 && unit.thaumar_stone_id() != 0 &&
        !MeetsStoneCriteria(gamedataDc, criteria.thaumar_stone_level(), unit.thaumar_stone_id())) {
        return false;
    }
    if (criteria.ability_level_size() > 0) {
        if (const Gamedata::Unit* definition = gamedataDc.GetUnitDefinition(unit.definition_id(), false);
            definition != nullptr && !MeetsAbilityCriteria(*definition, criteria, unit)) {
            return false;
        }
    }
    return unit.level() >= criteria.level() && unit.rarity() >= criteria.rarity() &&
           unit.gear_tier() >= criteria.gear_tier();
}

}  // namespace Taviolo::LtaCharEqualizationUtils
