#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/tables.h"
#include "proto/serverproto.h"

/// The keys of texts that are picked by a value. Each gives the empty key outside its range.
namespace Taviolo::LocalizationKeys {

std::string_view GetUnitAbilityType(Gamedata::UnitAbilityType type);
/// "MONTH_01" to "MONTH_12".
std::string GetMonth(uint64_t month);
/// Requests of types 7 and 8 have no message.
std::string_view GetClubSupportRequestMessage(Serverproto::ClubSupportRequestType type);
/// Turn limit reached (2), an ally died (3), or a forfeit (4).
std::string_view GetBattleEndReasonKey(int battleEndReason);

/// Keys that are not spelled like their names. The last has a placeholder, which the caller fills first.
inline constexpr std::string_view CLUB_SORT_AVAIL_SLOTS_ASC = "CLUB_SORT_TYPE_AVAIL_SLOTS_ASC";
inline constexpr std::string_view CLUB_SORT_AVAIL_SLOTS_DESC = "CLUB_SORT_TYPE_AVAIL_SLOTS_DESC";
inline constexpr std::string_view CLUB_SORT_ALPHABETICAL_ASC = "CLUB_SORT_TYPE_ALPHABETICAL_ASC";
inline constexpr std::string_view CLUB_SORT_ALPHABETICAL_DESC = "CLUB_SORT_TYPE_ALPHABETICAL_DESC";
inline constexpr std::string_view CLUB_SORT_LEVEL_REQ_ASC = "CLUB_SORT_TYPE_LEVEL_REQ_ASC";
inline constexpr std::string_view CLUB_SORT_LEVEL_REQ_DESC = "CLUB_SORT_TYPE_LEVEL_REQ_DESC";
inline constexpr std::string_view EXPEDITION_X_ROOMS_INFO_HEADER = "EXPEDITION_{0}_ROOMS_INFO_HEADER";

}  // namespace Taviolo::LocalizationKeys
