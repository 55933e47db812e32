/*
 * Answers questions from a player record that the caller hands in, and filters the characters
 * typed into name and code fields. Nothing is kept between calls, but the answers on rewards and
 * energy compare server timestamps with the synced clock, so they can change while the record
 * stays the same. One character rule serves both the name filter and the choice of text key for a
 * refusal, so the reason shown agrees with the filter.
 */
#include "player/model/player_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "engine/text/font.h"
#include "framework/time/chronos.h"
#include "player/model/record_search.h"

namespace Taviolo::PlayerExtensions {

namespace {

constexpr uint64_t CALENDAR_UNLOCK_ITEM = 3178831842655430;
/// Entitlements: the player has them or not, however often they were granted.
constexpr std::array NON_INVENTORY{CALENDAR_UNLOCK_ITEM};

constexpr std::u32string_view MARKUP_CHARACTERS = U"<>\\";

// Covers the characters below the blank and U+007F to U+009F. The blank itself is no control
// character and is left to the blank test in IsAllowedInUsername.
bool IsControl(char32_t character) {
    return character < U' ' || (character >= U'\x7f' && character <= U'\x9f');
}

}  // namespace

bool IsInAnyClub(const Serverproto::Player& player) {
    return player.club_role() != Serverproto::INVALID_ROLE;
}

int64_t GetItemCount(const Serverproto::Player& player, uint64_t contentId) {
    for (const Serverproto::InventoryItem& item : player.item_inventory()) {
        if (item.id() == contentId) {
            // An entitlement granted three times is stored as 3 and reported as 1; a count of 0
            // stays 0.
            return Lists::Contains(NON_INVENTORY, contentId) ? std::min<int64_t>(item.count(), 1)
                                                             : item.count();
        }
    }
    return 0;
}

bool HasCouncilFrame(const Serverproto::Player& player) {
    return GetItemCount(player, PORTRAIT_FRAME_COUNCIL_A) > 0;
}

bool IsDailyRewardClaimable(const Serverproto::DailyReward& reward) {
    // A finished track keeps its last reset time, but the server has nothing left to give for it: it is not
    // offered, counted or opened on.
    return !reward.is_preview() && !reward.completed() &&
           Chronos::FromServerTimestampS(reward.reset_time()) < Chronos::SyncedRealTimeUtc();
}

int GetEnergyGenerateBonusCountRemaining(const Serverproto::Player& player, uint64_t energyItemId,
                                         uint32_t generateFrequencySeconds) {
    const auto tracker = RecordSearch::Find(player.energy_trackers(),
                                            &Serverproto::PlayerEnergyTracker::item_id, energyItemId);
    // A zero frequency has to be turned away here, before it becomes the divisor.
    if (!tracker || generateFrequencySeconds == 0) {
        return 0;
    }
    const TimeSpan left =
        Chronos::FromServerTimestampS(tracker->bonus_generate_end_timestamp()) - Chronos::SyncedRealTimeUtc();
    // With 90 seconds left and a period of 60, 1.5 rounds up to 2, so a period already begun still
    // counts. An end in the past gives a number of zero or less, which ends as 0.
    const float periods =
        std::ceil(static_cast<float>(left.TotalSeconds()) / static_cast<float>(generateFrequencySeconds));
    // The clamp works in double because the largest int has no exact float: it would round up to
    // 2147483648, and the cast would overflow.
    return static_cast<int>(std::clamp<double>(periods, 0, std::numeric_limits<int>::max()));
}

bool IsEnergyGenerateBonusActive(const Serverproto::Player& player, uint64_t energyItemId,
                                 uint32_t generateFrequencySeconds) {
    return GetEnergyGenerateBonusCountRemaining(player, energyItemId, generateFrequencySeconds) > 0;
}

std::string CreatePrettyPlayerIdString(const Message<Serverproto::Player>& player) {
    if (!player) {
        return {};
    }
    // An id of 9 ASCII characters is cut after 4. The second part starts at the byte size of the
    // first, not at the halved length, because UTF-16 units and bytes differ outside ASCII.
    const std::string firstHalf = Strings::Truncate(player->id(), Strings::Utf16Length(player->id()) / 2);
    return Format("{0} {1}", firstHalf, player->id().substr(firstHalf.size()));
}

// Checks the length alone, in UTF-16 units, so a character beyond U+FFFF counts as two.
bool IsUsernameValid(std::string_view name) {
    const int length = Strings::Utf16Length(name);
    return length >= MIN_USERNAME_LENGTH && length <= MAX_USERNAME_LENGTH;
}

bool IsAllowedInUsername(char32_t character) {
    return !IsControl(character) && !Strings::IsBlank(Strings::FromCodePoint(character)) &&
           !Lists::Contains(MARKUP_CHARACTERS, character);
}

char32_t UsernameInputValidator(const Ref<Font>& fontAsset, char32_t addedChar) {
    // Without a font every character is refused.
    return IsAllowedInUsername(addedChar) && fontAsset && fontAsset->HasGlyph(addedChar) ? addedChar : 0;
}

const char* UsernameRefusalKey(char32_t refused) {
    // What is left is a letter that the font cannot draw.
    return IsAllowedInUsername(refused) ? "INPUT_REFUSED_CHARACTER" : "INPUT_REFUSED_NAME_CHARACTER";
}

const char* RedemptionCodeRefusalKey(char32_t) {
    return "INPUT_REFUSED_CODE_CHARACTER";
}

char32_t RedemptionCodeInputValidator(char32_t addedChar) {
    const auto isIn = [addedChar](char32_t first, char32_t last) {
        return addedChar >= first && addedChar <= last;
    };
    return isIn(U'a', U'z') || isIn(U'A', U'Z') || isIn(U'0', U'9') ? addedChar : 0;
}

}  // namespace Taviolo::PlayerExtensions
