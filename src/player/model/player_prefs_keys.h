/*
 * Lists the names under which values are kept on the device, grouped first by scope, player or
 * device, and then by the type of the value. Names with {0} or {1} are patterns to be filled in,
 * names that end in an underscore are prefixes, and the others are used as they stand. Every
 * constant is plain text, so the compiler cannot catch a value read as the wrong type or from the
 * wrong store; the group headings are what to go by. The functions at the end build the names that
 * carry ids.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/tessark.h"
#include "proto/serverproto.h"

/// The names of the preferences. They are stored on players' devices, so they never change.
namespace Taviolo::PlayerPrefsKeys {

// Per player (`AccountPrefs`): whether auto-battle is on, by kind of battle
inline constexpr const char* AUTOBATTLE_ENABLED_PLAYER_PREF_KEY = "autobattle-enabled";
// Spelled out in full, not joined to the plain name at run time, so another kind of battle needs a
// constant of its own.
inline constexpr const char* AUTOBATTLE_ENABLED_CLUB_DUNGEON_PLAYER_PREF_KEY =
    "autobattle-enabled-club-dungeon";
inline constexpr const char* AUTOBATTLE_ENABLED_CLUB_EXPEDITION_PLAYER_PREF_KEY =
    "autobattle-enabled-club-expedition";
inline constexpr const char* AUTOBATTLE_ENABLED_EVENT_PLAYER_PREF_KEY = "autobattle-enabled-event";
inline constexpr const char* AUTOBATTLE_ENABLED_KOTH_PLAYER_PREF_KEY = "autobattle-enabled-koth";
inline constexpr const char* AUTOBATTLE_ENABLED_PVP_PLAYER_PREF_KEY = "autobattle-enabled-pvp";
inline constexpr const char* AUTOBATTLE_ENABLED_TOWER_PLAYER_PREF_KEY = "autobattle-enabled-tower";
// The tower name above is the beginning of this one, so names have to be compared whole, not by
// prefix.
inline constexpr const char* AUTOBATTLE_ENABLED_TOWER_EVENT_PLAYER_PREF_KEY =
    "autobattle-enabled-tower-event";
inline constexpr const char* AUTOBATTLE_ENABLED_RAID_PLAYER_PREF_KEY = "autobattle-enabled-raid";

// Per player: the speed step of auto-battle
inline constexpr const char* AUTOBATTLE_SPEED_PLAYER_PREF_KEY = "autobattle-speed";
// Speed and the on/off flag of the same kind of battle are separate entries; writing one leaves
// the other alone.
inline constexpr const char* AUTOBATTLE_SPEED_CLUB_DUNGEON_PLAYER_PREF_KEY = "autobattle-speed-club-dungeon";
inline constexpr const char* AUTOBATTLE_SPEED_CLUB_EXPEDITION_PLAYER_PREF_KEY =
    "autobattle-speed-club-expedition";
inline constexpr const char* AUTOBATTLE_SPEED_EVENT_PLAYER_PREF_KEY = "autobattle-speed-event";
inline constexpr const char* AUTOBATTLE_SPEED_KOTH_PLAYER_PREF_KEY = "autobattle-speed-koth";
inline constexpr const char* AUTOBATTLE_SPEED_PVP_PLAYER_PREF_KEY = "autobattle-speed-pvp";
inline constexpr const char* AUTOBATTLE_SPEED_TOWER_PLAYER_PREF_KEY = "autobattle-speed-tower";
inline constexpr const char* AUTOBATTLE_SPEED_TOWER_EVENT_PLAYER_PREF_KEY = "autobattle-speed-tower-event";
inline constexpr const char* AUTOBATTLE_SPEED_RAID_PLAYER_PREF_KEY = "autobattle-speed-raid";
// Club war has a speed step but no on/off name above, so the two groups do not pair up one to one.
inline constexpr const char* AUTOBATTLE_SPEED_CLUB_WAR_PLAYER_PREF_KEY = "autobattle-speed-club-war";

// Per player: flags, followed by an id or a feature
inline constexpr const char* CARD_UNLOCK_TRACKER_CARD_SHOWN = "CARD_UNLOCK_TRACKER_CARD_SHOWN_";
// The closing underscore is the separator: with ABC appended the name is
// UNLOCKED_FEATURE_BADGE_KEY_ABC.
inline constexpr const char* UNLOCKED_FEATURE_BADGE_KEY = "UNLOCKED_FEATURE_BADGE_KEY_";

// Per player: flags
inline constexpr const char* CAMPAIGN_PLAYED = "{0}_{1}_PLAYED";
// Holds no placeholder, so there is one such flag for the player, not one per event.
inline constexpr const char* LTA_PVP_HAS_PURCHASED_WITH_GEMS = "LTA_PVP_HAS_PURCHASED_WITH_GEMS";
inline constexpr const char* SEND_CLUB_GIFTS_ANONYMOUSLY = "SEND_CLUB_GIFTS_ANONYMOUSLY";
inline constexpr const char* BATTLE_EMOTES_MUTED = "BATTLE_EMOTES_MUTED";
// Filled with 42 this gives 42_ACTIVE_VIEWED. Used unfilled, one flag would stand for every id.
inline constexpr const char* LTA_ACTIVE_VIEWED = "{0}_ACTIVE_VIEWED";
inline constexpr const char* LTA_PREVIEW_VIEWED = "{0}_PREVIEW_VIEWED";
// The order of the two values counts: 42 and 7 give 42_CLOSED_7_JUST_FINISHED, and swapping them
// names another flag.
inline constexpr const char* LTA_JUST_OPENED_FROM_CLOSE_KEY = "{0}_CLOSED_{1}_JUST_FINISHED";

// Per player: the milestones that have been reported
inline constexpr const char* CHARACTER_LEVEL_TO_12_LOGGED = "CHARACTER_LEVEL_TO_12_LOGGED";
// The number is part of the stored text. A milestone at another number needs a new name, or
// players who passed the old one would count as having reported the new one.
inline constexpr const char* CHARACTER_PROMOTE_TO_3_LOGGED = "CHARACTER_PROMOTE_TO_3_LOGGED";
inline constexpr const char* CHARACTER_TIER_TO_3_LOGGED = "CHARACTER_TIER_TO_3_LOGGED";
inline constexpr const char* DAILY_PVP_PACK_LOGGED = "DAILY_PVP_PACK_LOGGED";
inline constexpr const char* PURCHASED_PASSHOLDER_LOGGED = "PURCHASED_PASSHOLDER_LOGGED";
inline constexpr const char* CHARACTER_4_STAR_AND_GEAR_TIER_3_LOGGED =
    "CHARACTER_4_STAR_AND_GEAR_TIER_3_LOGGED";
inline constexpr const char* PURCHASED_20_DOLLAR_GEM_PACK_LOGGED = "PURCHASED_20_DOLLAR_GEM_PACK_LOGGED";
inline constexpr const char* PURCHASED_5_DOLLAR_STARTER_PACK_LOGGED =
    "PURCHASED_5_DOLLAR_STARTER_PACK_LOGGED";

// Per player: integers
inline constexpr const char* SPECIAL_OFFER_SEEN_LIMIT_COUNT = "SPECIAL_OFFER_SEEN_LIMIT_COUNT";
// Reads like a flag but is stored as an integer.
inline constexpr const char* LAST_KOTH_COOLDOWN_EXPIRED_SEEN = "LAST_KOTH_COOLDOWN_EXPIRED_SEEN";
inline constexpr const char* EXPEDITION_LAST_VISITED_FLOOR = "EXPEDITION_LAST_VISITED_FLOOR";
inline constexpr const char* EXPEDITION_HIGHEST_UNLOCKED_FLOOR = "EXPEDITION_HIGHEST_UNLOCKED_FLOOR";

// Per player: 64-bit integers
inline constexpr const char* EXPEDITION_TIMESTAMP = "EXPEDITION_TIMESTAMP";
// An id kept as a 32-bit integer would be damaged above 2147483647, so ids stored as numbers
// belong in this group.
inline constexpr const char* EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID =
    "EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID";
inline constexpr const char* LAST_FLOOR_SELECT_EXPEDITION_ID = "LAST_FLOOR_SELECT_EXPEDITION_ID";

// Per player: texts
inline constexpr const char* LAST_PVE_BATTLE_ID = "LAST_BATTLE_ID";
// Filled with 42 this gives LAST_42_BATTLE_ID, which stays apart from the LAST_BATTLE_ID above.
// That entry's constant and its text differ: a constant may be renamed, but the text is what
// devices hold.
inline constexpr const char* LAST_CAMPAIGN_BATTLE_ID = "LAST_{0}_BATTLE_ID";
inline constexpr const char* LAST_SENT_VERIFY_EMAIL = "LAST_SENT_VERIFY_EMAIL";
/// A gift for a friend bought for real money and not yet granted, and its product.
inline constexpr const char* PENDING_IAP_GIFT_ID = "PENDING_IAP_GIFT_ID";
// Belongs with the gift id above. The two are separate entries, so they have to be written and
// cleared together, or a product could end up beside the wrong gift.
inline constexpr const char* PENDING_IAP_GIFT_PRODUCT_ID = "PENDING_IAP_GIFT_PRODUCT_ID";
inline constexpr const char* CLUB_DUNGEON_LAST_SEEN_ID = "CLUB_DUNGEON_LAST_SEEN_ID";
inline constexpr const char* LAST_KOTH_SHARD = "LAST_KOTH_SHARD";
inline constexpr const char* LAST_KOTH_RANK = "LAST_KOTH_RANK";
// LAST_MP_START_TIMESTAMP shares this prefix but stands among the date-times below, since the
// grouping goes by type and not by subject.
inline constexpr const char* LAST_MP_TYPE = "LAST_MP_TYPE";
inline constexpr const char* LAST_MP_GAMEDATA_VERSION = "LAST_MP_GAMEDATA_VERSION";
inline constexpr const char* LAST_MP_BUNDLE_VERSION = "LAST_MP_BUNDLE_VERSION";
// A fixed name, so storing another attempt's id overwrites the one before. GetRaidAttemptIdKey
// returns it unchanged.
inline constexpr const char* RAID_ATTEMPT_ID = "RAID_ATTEMPT_ID";
inline constexpr const char* HYPER_DRIVE_EVENT_PROGRESSED_ID = "{0}_HYPER_DRIVE_EVENT_PROGRESSED_ID";
// ExpeditionRoomsSeenOnFloor fills this in: floor 3 gives EXPEDITION_SEEN_ROOMS_3. The name holds
// no expedition id, so floor 3 has the same name in every expedition.
inline constexpr const char* EXPEDITION_SEEN_ROOMS = "EXPEDITION_SEEN_ROOMS_{0}";

// Per player: date-times
inline constexpr const char* NEWSLETTER_LAST_VIEWED = "NEWSLETTER_LAST_VIEWED";
inline constexpr const char* LAST_MP_START_TIMESTAMP = "LAST_MP_START_TIMESTAMP";
inline constexpr const char* LAST_SEEN_CLUB_ITEM_REQUEST_CREATED = "LAST_SEEN_CLUB_ITEM_REQUEST_CREATED";
inline constexpr const char* CLUB_WAR_LAST_SEEN_REGISTRATION_END_TIME =
    "CLUB_WAR_LAST_SEEN_REGISTRATION_END_TIME";
// The count that goes with this start time is SPECIAL_OFFER_SEEN_LIMIT_COUNT, among the integers
// above.
inline constexpr const char* SPECIAL_OFFER_SEEN_LIMIT_COOLDOWN_START =
    "SPECIAL_OFFER_SEEN_LIMIT_COOLDOWN_START";
inline constexpr const char* PASSPORT_SEASON_UPSELL_LAST_SEEN = "PASSPORT_SEASON_UPSELL_LAST_SEEN";

// Per player: a calendar date
inline constexpr const char* CLUB_ACTIVITIES_LAST_VIEWED_PLAYER_DATE =
    "CLUB_ACTIVITIES_LAST_VIEWED_PLAYER_DATE";

// Per player: sets of ids
inline constexpr const char* NEW_UNIT_SKIN_UNIT_IDS = "NEW_UNIT_SKIN_UNIT_IDS";
// Holds a set of ids like its neighbours, although the name does not say so.
inline constexpr const char* NEW_EMOTES = "NEW_EMOTES";
inline constexpr const char* NEW_PINS = "NEW_PINS";
inline constexpr const char* AVAILABLE_STORE_PACK_IDS = "AVAILABLE_STORE_PACK_IDS";
inline constexpr const char* NEW_STORE_PACK_IDS = "NEW_STORE_PACK_IDS";
inline constexpr const char* AVAILABLE_DAILY_REWARD_PREVIEWS = "AVAILABLE_DAILY_REWARD_PREVIEWS";
inline constexpr const char* NEW_DAILY_REWARD_PREVIEWS = "NEW_DAILY_REWARD_PREVIEWS";
inline constexpr const char* FAVORITE_UNIT_IDS = "FAVORITE_UNIT_IDS";

// Per player: a set of texts
inline constexpr const char* LAST_SEEN_ACTIVE_RAID_ATTEMPT_IDS = "LAST_SEEN_ACTIVE_RAID_ATTEMPT_IDS";

// Per device (`SharedPrefs`): flags
inline constexpr const char* MUSIC_ENABLED = "MUSIC_ENABLED";
// Device entries are not tied to a player: a second account on the same device finds the same
// value.
inline constexpr const char* SFX_ENABLED = "SFX_ENABLED";
inline constexpr const char* CHAT_PREVIEW_ENABLED = "CHAT_PREVIEW_ENABLED";
inline constexpr const char* NOTIFICATIONS_ENABLED = "NOTIFICATIONS_ENABLED";
inline constexpr const char* VIBRATION_ENABLED = "VIBRATION_ENABLED";
inline constexpr const char* SKIP_TITLE_TAP_TO_CONTINUE = "SKIP_TITLE_TAP_TO_CONTINUE";
// The V2 is part of the stored name, so a value saved under the name without it is not found
// through this constant.
inline constexpr const char* BATTLE_DAMAGE_NUMBERS_ENABLED_V2 = "BATTLE_DAMAGE_NUMBERS_ENABLED_V2";
inline constexpr const char* BATTLE_ABILITY_CAMERAS_ENABLED = "BATTLE_ABILITY_CAMERAS_ENABLED";
inline constexpr const char* TURN_ORDER_COLLAPSED = "TURN_ORDER_COLLAPSED";
// A flag, not to be mixed up with the integer GRAPHICS_SETTINGS below.
inline constexpr const char* AUTO_GRAPHICS_SETTINGS = "AUTO_GRAPHICS_SETTINGS";
inline constexpr const char* HAS_SEEN_INTRO_CINEMATIC = "HAS_SEEN_INTRO_CINEMATIC";
inline constexpr const char* HAS_EVER_PASSED_AUTH = "HAS_EVER_PASSED_AUTH";
inline constexpr const char* HAS_EVER_USED_SOCIAL_AUTH = "HAS_EVER_USED_SOCIAL_AUTH";
/// The player has been told that the device has no games account, so later starts go on as a guest unasked.
inline constexpr const char* HAS_SEEN_NO_GAMES_ACCOUNT_NOTICE = "HAS_SEEN_NO_GAMES_ACCOUNT_NOTICE";
inline constexpr const char* HAS_SEEN_APP_TRACKING_TRANSPARENCY_CONSENT =
    "HAS_SEEN_APP_TRACKING_TRANSPARENCY_CONSENT";

// Per device: integers
inline constexpr const char* GAME_LANGUAGE_PREFERENCE = "GAME_LANGUAGE_PREFERENCE";
inline constexpr const char* GRAPHICS_SETTINGS = "GRAPHICS_SETTINGS";

// Per device: texts
inline constexpr const char* CACHED_CONSOLE_COMMAND = "CACHED_CONSOLE_COMMAND";
inline constexpr const char* CACHED_DEVICE_ID = "CACHED_DEVICE_ID";
inline constexpr const char* DEEP_LINK_PREF_KEY = "DEEP_LINK_PREF_KEY";
// Kept apart from the link above, so that storing one does not overwrite the other.
inline constexpr const char* PN_DEEP_LINK_PREF_KEY = "PN_DEEP_LINK_PREF_KEY";
inline constexpr const char* FRIEND_INVITER_ID = "FRIEND_INVITER_ID";
inline constexpr const char* BUDDY_INVITER_ID = "BUDDY_INVITER_ID";

// Per device: date-times
inline constexpr const char* FIRST_LAUNCH_TIME = "FIRST_LAUNCH_TIME";
inline constexpr const char* ANDROID_GUEST_DIALOG_PRESENTED_TIME = "ANDROID_GUEST_DIALOG_PRESENTED_TIME";

std::string ExpeditionRoomsSeenOnFloor(int floor);
// Id 42 gives SPECIAL_OFFER_SEEN:42. The colon keeps these names clear of the
// SPECIAL_OFFER_SEEN_LIMIT ones.
std::string GetSpecialOfferSeenKey(uint64_t storeItemId);
// Tower 4 and map 12 give TOWER_SCENE_VIEWED:4:12. Without the colon between the ids, tower 41 and
// map 2 would get the same name.
std::string GetTowerSceneViewedKey(uint64_t towerId, uint64_t mapId);
// The name goes by definition id alone, so enemies that share a definition share one entry.
std::string GetRaidEnemyDefeatViewedKey(uint64_t definitionId);
std::string GetRaidAttemptIdKey();

/// "campaign:map:node:battle", or the empty text for null.
std::string ConvertCampaignIdentifierToPlayerPrefsValue(
    const Message<Serverproto::CampaignIdentifier>& campaignIdentifier);

/// Reads that form back. The outputs mean something only when the result is true.
bool GetCampaignIdentifierFromPlayerPrefsValue(std::string_view playerPrefsValue, uint64_t& campaignId,
                                               int& mapIndex, int& nodeIndex, int& battleIndex);

}  // namespace Taviolo::PlayerPrefsKeys
