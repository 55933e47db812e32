#pragma once

#include <string_view>

#include "gamedata/tables.h"

namespace Taviolo::LocalizationKeys {

/// The heading of a club war phase; empty for a phase that has none.
constexpr std::string_view GetClubWarPhaseType(Gamedata::ClubWarPhaseType phase) {
    switch (phase) {
        case Gamedata::ClubWarPhaseType::Registration:
            return "CLUB_WAR_PHASE_HEADER_REGISTRATION";
        case Gamedata::ClubWarPhaseType::Matchmaking:
            return "CLUB_WAR_PHASE_HEADER_MATCHMAKING";
        case Gamedata::ClubWarPhaseType::Battle:
            return "CLUB_WAR_PHASE_HEADER_BATTLE";
        case Gamedata::ClubWarPhaseType::Downtime:
            return "CLUB_WAR_PHASE_HEADER_DOWNTIME";
        case Gamedata::ClubWarPhaseType::Tally:
            return "CLUB_WAR_PHASE_HEADER_TALLY";
        case Gamedata::ClubWarPhaseType::Planning:
            return "CLUB_WAR_PHASE_HEADER_PLANNING";
        default:
            return {};
    }
}

}  // namespace Taviolo::LocalizationKeys
