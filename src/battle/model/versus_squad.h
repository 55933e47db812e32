/*
 * Bundles a player's record, squad, PvP standing and KothRank, with the names and total power
 * worked out on demand.
 */
#pragma once

#include <vector>

#include "battle/model/battle_records.h"
#include "gamedata/tables.h"

namespace Taviolo {

/// One player as the versus screen shows them.
struct VersusSquad {
    const std::string& PlayerName() const { return Player->username(); }
    const std::string& ClubName() const { return Player->club_name(); }

    // Added up anew at each call, so no entry may be null: units of 120 and 80 with a spell of 50
    // give 250.
    uint64_t SquadPower() const {
        uint64_t power = 0;
        for (const auto& unit : SquadUnits) {
            power += unit->power_rating();
        }
        for (const auto& spell : SquadSpells) {
            power += spell->power_rating();
        }
        return power;
    }

    // Must be set before either name is read.
    Message<Serverproto::Player> Player{};
    std::vector<Message<Serverproto::Unit>> SquadUnits{};
    std::vector<Message<Serverproto::Spell>> SquadSpells{};
    uint64_t PvpScore = 0;
    /// May be null.
    const Gamedata::PvpRank* PvpRank = nullptr;
    /// A definition id, or 0.
    uint64_t LeaderUnitId = 0;
    uint64_t KothRank = 0;
};

}  // namespace Taviolo
