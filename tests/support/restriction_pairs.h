#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

class GamedataDomainController;

/// Battle restrictions of every kind of rule that the evaluator knows, to lay over the sample data with
/// `SampleGamedataWith` and `SampleGamedataFileWith`: a required unit, spell or filter with its count, the
/// older single required filter, the minimums of level, gear tier and rarity, faction, class and role
/// categories, only the required members, a full squad, an excluded unit, and a required unit that no
/// player owns. Their ids run from `FIRST_KIND_OF_RESTRICTION`.
std::string RestrictionsOfEveryKind();
inline constexpr uint64_t FIRST_KIND_OF_RESTRICTION = 18970;
/// The one of them that no squad can meet.
inline constexpr uint64_t RESTRICTION_OF_AN_UNOWNED_UNIT = 18983;

struct RestrictionRun {
    /// "18974: units 1001 (level 5, rarity 2, gear tier 1) - 1007 (...); spells 3001 (level 1): the client
    /// lets it start and the sandbox refuses it".
    std::vector<std::string> Findings;
    /// By restriction id, how many squads met it and how many missed it.
    std::map<uint64_t, std::pair<int, int>> Tallies;
};

/// Sets the client's restriction evaluator against the sandbox's battle start over every restriction of the
/// game data: for each, `squads` squads of the player's units and spells, their levels, gear tiers and
/// rarities drawn about the restriction's bounds, some made as the squad screen makes them (from the units
/// and spells it offers, the required ones first) and some of anything the player owns, with empty slots
/// between. A squad that the client lets start (it offers every member and the squad passes) must be taken by
/// the sandbox, and any other refused. Each unit alone that the client offers under the restriction, and no
/// other, the sandbox must take where units are sent without a battle (a deploy room's). `gamedata` is the
/// client's, on the same data as the sandbox's; the run is the same for the same `seed`.
RestrictionRun RestrictionDisagreements(Sandbox::Server& server, const GamedataDomainController& gamedata,
                                        int squads, uint64_t seed = 1);

}  // namespace Taviolo
