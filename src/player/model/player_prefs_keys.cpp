/*
 * Builds the preference names that contain an id or a floor, and turns a campaign position into
 * one text and back. Writer and reader share a layout of four fields joined by colons, so a change
 * to one needs the same change in the other.
 */
#include "player/model/player_prefs_keys.h"

#include <limits>

#include "engine/core/format.h"
#include "engine/core/strings.h"

namespace Taviolo::PlayerPrefsKeys {

namespace {

constexpr size_t CAMPAIGN_IDENTIFIER_FIELD_COUNT = 4;

// A text that does not parse leaves the value as it was, so the caller's preset survives.
template <class T>
bool ParseInto(std::string_view text, T& value) {
    const std::optional<T> parsed = Strings::Parse<T>(text);
    value = parsed.value_or(value);
    return parsed.has_value();
}

}  // namespace

std::string ExpeditionRoomsSeenOnFloor(int floor) {
    return Format(EXPEDITION_SEEN_ROOMS, floor);
}

std::string GetSpecialOfferSeenKey(uint64_t storeItemId) {
    return Format("{0}:{1}", "SPECIAL_OFFER_SEEN", storeItemId);
}

std::string GetTowerSceneViewedKey(uint64_t towerId, uint64_t mapId) {
    return Format("{0}:{1}:{2}", "TOWER_SCENE_VIEWED", towerId, mapId);
}

std::string GetRaidEnemyDefeatViewedKey(uint64_t definitionId) {
    return Format("{0}:{1}", "DEFEAT_ANIM_VIEWED_FOR_RAID_ENEMY", definitionId);
}

std::string GetRaidAttemptIdKey() {
    return RAID_ATTEMPT_ID;
}

std::string ConvertCampaignIdentifierToPlayerPrefsValue(
    const Message<Serverproto::CampaignIdentifier>& campaignIdentifier) {
    if (!campaignIdentifier) {
        return {};
    }
    const Serverproto::CampaignIdentifier& id = *campaignIdentifier;
    return Format("{0}:{1}:{2}:{3}", id.campaign_id(), id.map_index(), id.node_index(), id.battle_index());
}

bool GetCampaignIdentifierFromPlayerPrefsValue(std::string_view playerPrefsValue, uint64_t& campaignId,
                                               int& mapIndex, int& nodeIndex, int& battleIndex) {
    // The presets mark what was not read. Reading stops at the first bad field: "7:2:x:1" returns
    // false with campaign 7 and map 2 set and the other two at their maximum. The empty text
    // written for null lacks the four fields, so it returns false too.
    campaignId = std::numeric_limits<uint64_t>::max();
    mapIndex = nodeIndex = battleIndex = std::numeric_limits<int>::max();
    const std::vector<std::string> fields = Strings::Split(playerPrefsValue, ':');
    return fields.size() == CAMPAIGN_IDENTIFIER_FIELD_COUNT && ParseInto(fields[0], campaignId) &&
           ParseInto(fields[1], mapIndex) && ParseInto(fields[2], nodeIndex) &&
           ParseInto(fields[3], battleIndex);
}

}  // namespace Taviolo::PlayerPrefsKeys
