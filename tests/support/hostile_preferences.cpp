/*
 * Fills a preferences file so that its keys share one awkward value, to see what reading such
 * values leads to. `PreferenceKeysOf` lists the keys to plant, `HostilePreferenceKinds` the
 * values, and `FillPreferences` writes one value over the planted keys and those already in the
 * file. The three meet only in the caller, who chooses the path, the value and the keys. The
 * tables are constants, so the file on disk is the one thing that changes.
 */
#include "support/hostile_preferences.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/core/files.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

namespace {

using Json = nlohmann::json;

/// The binary form of a moment: the top two bits its kind (01 is UTC), the rest its ticks of 100 ns since
/// the first day of the era.
constexpr int64_t UTC_KIND = int64_t{1} << 62;
/// The ticks of the last moment of the year 9999.
constexpr int64_t LAST_TICKS = 3'155'378'975'999'999'999;
// With the piece "1;" this makes a text of 40,000 characters, which reads as a list of 20,000
// entries.
constexpr int LONG_TEXT_PIECES = 20'000;

// `times` must not be negative: it is turned into an unsigned size for `reserve`, where -1 would
// ask for an enormous text. Zero gives an empty text.
std::string Repeated(std::string_view piece, int times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (int time = 0; time < times; ++time) {
        text += piece;
    }
    return text;
}

// Each value is made by a function when asked for, which lets the table be a constant although a
// JSON value cannot be one. The ints and the float are JSON numbers, while the longs and the
// moments are decimal texts. In the text of pieces, 18446744073709551616 is one more than 64
// unsigned bits hold and 1e400 is beyond the largest double. The last moment adds up to
// 7767064994427387903: the ticks stay below the bit of the kind, so the sum changes neither part.
constexpr std::array KINDS = {
    HostilePreferenceKind{"every value is the largest int",
                          [] { return Json(std::numeric_limits<int32_t>::max()); }},
    HostilePreferenceKind{"every value is the smallest int",
                          [] { return Json(std::numeric_limits<int32_t>::min()); }},
    HostilePreferenceKind{"every value is minus one", [] { return Json(-1); }},
    HostilePreferenceKind{"every value is the largest float",
                          [] { return Json(std::numeric_limits<float>::max()); }},
    HostilePreferenceKind{"every value is the empty text", [] { return Json(""); }},
    HostilePreferenceKind{"every value is a text of pieces that read as no number",
                          [] { return Json("-1;x;;18446744073709551616; 7 ;+-3;1e400"); }},
    HostilePreferenceKind{"every value is a far long list",
                          [] { return Json(Repeated("1;", LONG_TEXT_PIECES)); }},
    HostilePreferenceKind{"every value is the largest long",
                          [] { return Json(std::to_string(std::numeric_limits<int64_t>::max())); }},
    HostilePreferenceKind{"every value is the smallest long",
                          [] { return Json(std::to_string(std::numeric_limits<int64_t>::min())); }},
    HostilePreferenceKind{"every value is the first moment of the era",
                          [] { return Json(std::to_string(UTC_KIND)); }},
    HostilePreferenceKind{"every value is the last moment of the era",
                          [] { return Json(std::to_string(UTC_KIND + LAST_TICKS)); }},
};

/// The key table's keys; those with blanks for ids are filled only by the screens that know them.
constexpr std::string_view KEY_TABLE[] = {
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_CLUB_DUNGEON_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_CLUB_EXPEDITION_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_EVENT_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_KOTH_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_PVP_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_TOWER_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_TOWER_EVENT_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_ENABLED_RAID_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_CLUB_DUNGEON_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_CLUB_EXPEDITION_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_EVENT_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_KOTH_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_PVP_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_TOWER_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_TOWER_EVENT_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_RAID_PLAYER_PREF_KEY,
    PlayerPrefsKeys::AUTOBATTLE_SPEED_CLUB_WAR_PLAYER_PREF_KEY,
    PlayerPrefsKeys::CARD_UNLOCK_TRACKER_CARD_SHOWN,
    PlayerPrefsKeys::UNLOCKED_FEATURE_BADGE_KEY,
    PlayerPrefsKeys::CAMPAIGN_PLAYED,
    PlayerPrefsKeys::LTA_PVP_HAS_PURCHASED_WITH_GEMS,
    PlayerPrefsKeys::SEND_CLUB_GIFTS_ANONYMOUSLY,
    PlayerPrefsKeys::BATTLE_EMOTES_MUTED,
    PlayerPrefsKeys::LTA_ACTIVE_VIEWED,
    PlayerPrefsKeys::LTA_PREVIEW_VIEWED,
    PlayerPrefsKeys::LTA_JUST_OPENED_FROM_CLOSE_KEY,
    PlayerPrefsKeys::CHARACTER_LEVEL_TO_12_LOGGED,
    PlayerPrefsKeys::CHARACTER_PROMOTE_TO_3_LOGGED,
    PlayerPrefsKeys::CHARACTER_TIER_TO_3_LOGGED,
    PlayerPrefsKeys::DAILY_PVP_PACK_LOGGED,
    PlayerPrefsKeys::PURCHASED_PASSHOLDER_LOGGED,
    PlayerPrefsKeys::CHARACTER_4_STAR_AND_GEAR_TIER_3_LOGGED,
    PlayerPrefsKeys::PURCHASED_20_DOLLAR_GEM_PACK_LOGGED,
    PlayerPrefsKeys::PURCHASED_5_DOLLAR_STARTER_PACK_LOGGED,
    PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COUNT,
    PlayerPrefsKeys::LAST_KOTH_COOLDOWN_EXPIRED_SEEN,
    PlayerPrefsKeys::EXPEDITION_LAST_VISITED_FLOOR,
    PlayerPrefsKeys::EXPEDITION_HIGHEST_UNLOCKED_FLOOR,
    PlayerPrefsKeys::EXPEDITION_TIMESTAMP,
    PlayerPrefsKeys::EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID,
    PlayerPrefsKeys::LAST_FLOOR_SELECT_EXPEDITION_ID,
    PlayerPrefsKeys::LAST_PVE_BATTLE_ID,
    PlayerPrefsKeys::LAST_CAMPAIGN_BATTLE_ID,
    PlayerPrefsKeys::LAST_SENT_VERIFY_EMAIL,
    PlayerPrefsKeys::PENDING_IAP_GIFT_ID,
    PlayerPrefsKeys::PENDING_IAP_GIFT_PRODUCT_ID,
    PlayerPrefsKeys::CLUB_DUNGEON_LAST_SEEN_ID,
    PlayerPrefsKeys::LAST_KOTH_SHARD,
    PlayerPrefsKeys::LAST_KOTH_RANK,
    PlayerPrefsKeys::LAST_MP_TYPE,
    PlayerPrefsKeys::LAST_MP_GAMEDATA_VERSION,
    PlayerPrefsKeys::LAST_MP_BUNDLE_VERSION,
    PlayerPrefsKeys::RAID_ATTEMPT_ID,
    PlayerPrefsKeys::HYPER_DRIVE_EVENT_PROGRESSED_ID,
    PlayerPrefsKeys::EXPEDITION_SEEN_ROOMS,
    PlayerPrefsKeys::NEWSLETTER_LAST_VIEWED,
    PlayerPrefsKeys::LAST_MP_START_TIMESTAMP,
    PlayerPrefsKeys::LAST_SEEN_CLUB_ITEM_REQUEST_CREATED,
    PlayerPrefsKeys::CLUB_WAR_LAST_SEEN_REGISTRATION_END_TIME,
    PlayerPrefsKeys::SPECIAL_OFFER_SEEN_LIMIT_COOLDOWN_START,
    PlayerPrefsKeys::PASSPORT_SEASON_UPSELL_LAST_SEEN,
    PlayerPrefsKeys::CLUB_ACTIVITIES_LAST_VIEWED_PLAYER_DATE,
    PlayerPrefsKeys::NEW_UNIT_SKIN_UNIT_IDS,
    PlayerPrefsKeys::NEW_EMOTES,
    PlayerPrefsKeys::NEW_PINS,
    PlayerPrefsKeys::AVAILABLE_STORE_PACK_IDS,
    PlayerPrefsKeys::NEW_STORE_PACK_IDS,
    PlayerPrefsKeys::AVAILABLE_DAILY_REWARD_PREVIEWS,
    PlayerPrefsKeys::NEW_DAILY_REWARD_PREVIEWS,
    PlayerPrefsKeys::FAVORITE_UNIT_IDS,
    PlayerPrefsKeys::LAST_SEEN_ACTIVE_RAID_ATTEMPT_IDS,
    PlayerPrefsKeys::MUSIC_ENABLED,
    PlayerPrefsKeys::SFX_ENABLED,
    PlayerPrefsKeys::CHAT_PREVIEW_ENABLED,
    PlayerPrefsKeys::NOTIFICATIONS_ENABLED,
    PlayerPrefsKeys::VIBRATION_ENABLED,
    PlayerPrefsKeys::SKIP_TITLE_TAP_TO_CONTINUE,
    PlayerPrefsKeys::BATTLE_DAMAGE_NUMBERS_ENABLED_V2,
    PlayerPrefsKeys::BATTLE_ABILITY_CAMERAS_ENABLED,
    PlayerPrefsKeys::TURN_ORDER_COLLAPSED,
    PlayerPrefsKeys::AUTO_GRAPHICS_SETTINGS,
    PlayerPrefsKeys::HAS_SEEN_INTRO_CINEMATIC,
    PlayerPrefsKeys::HAS_EVER_PASSED_AUTH,
    PlayerPrefsKeys::HAS_EVER_USED_SOCIAL_AUTH,
    PlayerPrefsKeys::HAS_SEEN_NO_GAMES_ACCOUNT_NOTICE,
    PlayerPrefsKeys::HAS_SEEN_APP_TRACKING_TRANSPARENCY_CONSENT,
    PlayerPrefsKeys::GAME_LANGUAGE_PREFERENCE,
    PlayerPrefsKeys::GRAPHICS_SETTINGS,
    PlayerPrefsKeys::CACHED_CONSOLE_COMMAND,
    PlayerPrefsKeys::CACHED_DEVICE_ID,
    PlayerPrefsKeys::DEEP_LINK_PREF_KEY,
    PlayerPrefsKeys::PN_DEEP_LINK_PREF_KEY,
    PlayerPrefsKeys::FRIEND_INVITER_ID,
    PlayerPrefsKeys::BUDDY_INVITER_ID,
    PlayerPrefsKeys::FIRST_LAUNCH_TIME,
    PlayerPrefsKeys::ANDROID_GUEST_DIALOG_PRESENTED_TIME,
};

}  // namespace

// Gives each key twice, bare and with the player's id before it: player "42" and key "volume" give
// "volume" and "42:volume". The list holds both because it does not know under which of them a
// value is kept.
std::vector<std::string> PreferenceKeysOf(std::string_view playerId) {
    std::vector<std::string> keys;
    for (const std::string_view key : KEY_TABLE) {
        // A brace marks a key with a blank for an id. Such a key is skipped, since the text with
        // the brace still in it is not the key that a filled one would have.
        if (key.find('{') == std::string_view::npos) {
            keys.emplace_back(key);
            keys.push_back(std::string(playerId) + ":" + std::string(key));
        }
    }
    return keys;
}

// The table lives as long as the program, so the span can be kept. Listing it makes none of the
// values.
std::span<const HostilePreferenceKind> HostilePreferenceKinds() {
    return KINDS;
}

// Drops blanks and punctuation, so the names in the table must differ in their letters or digits
// for the cases to stay apart.
std::string CaseNameOf(const HostilePreferenceKind& kind) {
    std::string name;
    for (const char letter : kind.Name) {
        if (std::isalnum(static_cast<unsigned char>(letter)) != 0) {
            name += letter;
        }
    }
    return name;
}

int FillPreferences(const std::filesystem::path& path, const Json& value,
                    std::span<const std::string> extraKeys) {
    // A file that cannot be read counts as an empty document. The last argument turns off
    // exceptions, so a text that is not JSON gives a discarded value, which the test below
    // replaces in the same way as a list or a number.
    Json document = Json::parse(Engine::Files::TryRead(path).value_or("{}"), nullptr, false);
    if (!document.is_object()) {
        document = Json::object();
    }
    for (const std::string& key : extraKeys) {
        // Only puts the key there; the null is overwritten in the next loop. A key that the file
        // already has is not added a second time.
        document[key] = nullptr;
    }
    // No key is added or removed while looping, only the values change through the reference. What
    // a key held before is lost, whatever its type.
    for (auto& [key, held] : document.items()) {
        held = value;
    }
    Engine::Files::Write(path, document.dump());
    // Counts the keys of the written document, not those passed in: a file with 3 keys and 4 extra
    // ones, of which 1 is in the file already, gives 6. A caller can tell from 0 that nothing was
    // filled.
    return static_cast<int>(document.size());
}

}  // namespace Taviolo
