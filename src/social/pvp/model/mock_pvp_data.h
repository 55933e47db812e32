#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Made-up arena opponents for trying battles out without a second player: each side is a squad whose units
/// and spells all share one level setting, as a battle simulator takes it.
struct MockPvpData {
    struct Player {
        static constexpr uint64_t PLAYER_LEVEL = 60;
        static constexpr uint64_t UNIT_LEVEL = 60;
        static constexpr uint64_t UNIT_RARITY = 7;
        static constexpr uint64_t SPELL_LEVEL = 4;
        static constexpr uint64_t DEFAULT_GEAR_TIER = 6;
        static constexpr uint64_t DEFAULT_ABILITY_LEVEL = 4;

        std::vector<uint64_t> UnitIds;
        std::vector<uint64_t> SpellIds;
        uint64_t LeaderUnitId = 0;
        /// 0 takes the default.
        uint64_t GearTier = 0;
        /// 0 takes the default.
        uint64_t AbilityLevel = 0;

        Message<Serverproto::BattleSim_SimplePlayer> ToBattleSimPlayer() const;
    };

    std::vector<Player> Players;
};

}  // namespace Taviolo
