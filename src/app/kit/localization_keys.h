#pragma once

#include <string_view>

#include "gamedata/tables.h"

namespace Taviolo::LocalizationKeys {

/// What a lock says that gives no reason of its own: that what it locks is not open now.
inline constexpr std::string_view LOCKED_WITHOUT_REASON = "FEATURE_LOCKED_GENERIC";

/// The reason that a lock gives, or, where the content leaves it out, what a lock without one says: a locked
/// offer, shipment or tier tapped would otherwise bring an alert without a word.
constexpr std::string_view LockedReason(std::string_view key) {
    return key.empty() ? LOCKED_WITHOUT_REASON : key;
}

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
