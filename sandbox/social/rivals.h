#pragma once

// The made-up players of the leaderboards, whose profiles can be opened.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

inline constexpr size_t RIVAL_COUNT = 24;

serverproto::PlayerProfileSimple Rival(World& world, size_t index);
/// The level that the rival's profile shows.
uint64_t RivalLevel(size_t index);
/// The rival who holds that place of the hill, from 1: the hill's places are held from the top by the
/// rivals from the highest level down, so that a climber meets rivals of ever higher levels. Places below
/// the last rival's begin again at the top's.
size_t HillRival(uint64_t place);
/// The player's own profile as the others' lists show it.
serverproto::PlayerProfileSimple SelfProfile(World& world);
/// Orders leaderboard rows by their score, highest first and equal scores as they came, and ranks them
/// from 1.
template <class Rows>
void RankByScore(Rows& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& left, const auto& right) {
        return left.current_score() > right.current_score();
    });
    int32_t rank = 0;
    for (auto& row : rows) {
        row.set_rank(++rank);
    }
}
/// None for an id that is no rival's. The rivals' ids are "RIVL0001" onwards.
std::optional<size_t> RivalIndex(const std::string& playerId);
/// The record a profile shows of a made-up player: the profile's identity and club, the player's own units at
/// that player's level, and a saved arena squad and hill defence.
serverproto::Player ProfileRecord(World& world, const serverproto::PlayerProfileSimple& profile);
/// The rival's record as a profile shows it: the player's own units at the rival's level, a saved arena
/// squad and a hill defence, a league and a hill place.
serverproto::Player RivalRecord(World& world, size_t index);

}  // namespace Taviolo::Sandbox
