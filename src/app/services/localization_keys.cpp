/*
 * Picks localization keys by value, from fixed tables or by a number format. The tables start at
 * index 0 and the values do not, so each lookup shifts its value and checks both bounds before it
 * reads.
 */
#include "app/services/localization_keys.h"

#include <array>

#include "engine/core/format.h"

namespace Taviolo::LocalizationKeys {

std::string_view GetUnitAbilityType(Gamedata::UnitAbilityType type) {
    static constexpr std::array<std::string_view, 5> KEYS = {
        "UNIT_ABILITY_TYPE_BASIC",   "UNIT_ABILITY_TYPE_PROC",   "UNIT_ABILITY_TYPE_SPECIAL",
        "UNIT_ABILITY_TYPE_PASSIVE", "UNIT_ABILITY_TYPE_LEADER",
    };
    // Value 1 reads the first key and 5 the last. The index is signed so that value 0 becomes -1
    // and fails the lower bound.
    const auto index = static_cast<int>(type) - 1;
    return index >= 0 && index < static_cast<int>(KEYS.size()) ? KEYS[index] : std::string_view{};
}

std::string GetMonth(uint64_t month) {
    constexpr uint64_t MONTHS = 12;
    // Month 3 gives MONTH_03, while 0 and 13 give an empty string.
    return month >= 1 && month <= MONTHS ? Engine::Format("MONTH_{0:00}", month) : std::string();
}

std::string_view GetClubSupportRequestMessage(Serverproto::ClubSupportRequestType type) {
    static constexpr std::array<std::string_view, 6> KEYS = {
        "CLUB_SUPPORT_REQUEST_MSG_PVE_ENERGY",
        "CLUB_SUPPORT_REQUEST_MSG_GRAND_ENERGY",
        "CLUB_SUPPORT_REQUEST_MSG_CAMPAIGN_ATTEMPT_LIMIT",
        "CLUB_SUPPORT_REQUEST_MSG_SCHEDULED_EVENT_ATTEMPT",
        "CLUB_SUPPORT_REQUEST_MSG_SHIPMENT_REFRESH",
        "CLUB_SUPPORT_REQUEST_MSG_KOTH_ATTEMPT",
    };
    // The keys must stay in the order of the enum's values, as the position alone links them.
    const auto index = static_cast<int>(type) - 1;
    return index >= 0 && index < static_cast<int>(KEYS.size()) ? KEYS[index] : std::string_view{};
}

std::string_view GetBattleEndReasonKey(int battleEndReason) {
    static constexpr std::array<std::string_view, 3> KEYS = {
        "BATTLE_END_REASON_TURN_LIMIT_REACHED", "BATTLE_END_REASON_ALLY_DIED", "BATTLE_END_REASON_FORFEIT"};
    const int index = battleEndReason - 2;
    return index >= 0 && index < static_cast<int>(KEYS.size()) ? KEYS[index] : std::string_view{};
}

}  // namespace Taviolo::LocalizationKeys
