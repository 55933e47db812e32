/*
 * Works out which season of the pass is running or comes next and where the player stands in it,
 * reading gamedata, item counts and the synced clock. Nothing about a season is cached: each call
 * computes its answer afresh, so results can change between two calls as time passes or items
 * arrive. The level is the base of most player queries: purchase, next reward, missed rewards and
 * upsell all start from GetPlayerPassportSeasonLevel. The one thing written is the time the upsell
 * was last seen, which UpsellShown stores and ShouldShowUpsell reads back.
 */
#include "events/season_pass/model/passport_season_utility.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/ordered_map.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

using Season = PassportSeasonUtility::Season;

DateTime PassportSeasonUtility::GetStartTimeUtc(Season season) {
    return Chronos::FromServerTimestampS(Require(season).BeginTimestamp());
}

DateTime PassportSeasonUtility::GetEndTimeUtc(Season season) {
    return Chronos::FromServerTimestampS(Require(season).EndTimestamp());
}

// The start is inclusive and the end exclusive, so of two seasons that meet at the same second
// only the later one is active at that second.
bool PassportSeasonUtility::IsPassportSeasonActive(Season season) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    return GetStartTimeUtc(season) <= now && now < GetEndTimeUtc(season);
}

// Whole days are divided by the week's length and the fraction dropped: days 0 to 6 give week 1,
// day 7 gives week 2. Shortly before the start the division also comes to 0 and gives week 1, so
// the result alone does not tell that the season has begun.
int PassportSeasonUtility::GetCurrentWeek(Season season) {
    return (Chronos::SyncedRealTimeUtc() - GetStartTimeUtc(season)).Days() / Chronos::DAYS_IN_WEEK + 1;
}

// Week indices count from 0 while the current week counts from 1, so in week 2 the indices 0 and 1
// are open. The start is tested separately because GetCurrentWeek can return 1 before the season
// begins.
bool PassportSeasonUtility::IsWeekUnlocked(Season season, int weekIndex) {
    return GetStartTimeUtc(season) <= Chronos::SyncedRealTimeUtc() && weekIndex < GetCurrentWeek(season);
}

Season PassportSeasonUtility::GetCurrentActivePassportSeason() const {
    return Lists::FindOrDefault(_gamedataDc->GetPassportSeasons(), &IsPassportSeasonActive);
}

std::optional<uint64_t> PassportSeasonUtility::GetCurrentActivePassportSeasonId() const {
    const Season season = GetCurrentActivePassportSeason();
    return season != nullptr ? std::optional(season->Id()) : std::nullopt;
}

Season PassportSeasonUtility::GetNextUpcomingPassportSeason() const {
    Season soonest = nullptr;
    for (const Season season : _gamedataDc->GetPassportSeasons()) {
        const bool isUpcoming = GetStartTimeUtc(season) > Chronos::SyncedRealTimeUtc();
        // The strict comparison keeps the season listed first when two begin at the same time.
        if (isUpcoming && (soonest == nullptr || season->BeginTimestamp() < soonest->BeginTimestamp())) {
            soonest = season;
        }
    }
    return soonest;
}

std::optional<DateTime> PassportSeasonUtility::GetNextWeekEndTimeOfSeason(Season season) {
    if (season == nullptr || !IsPassportSeasonActive(season)) {
        return std::nullopt;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    DateTime opening = GetStartTimeUtc(season);
    int weekIndex = 0;
    // Steps week by week from the season's start to the first opening that is not before now. On
    // day 10 it passes day 7 and stops at day 14 with weekIndex 2, the 0-based index of the week
    // that opens then.
    for (; opening < now; ++weekIndex) {
        opening = opening.AddDays(Chronos::DAYS_IN_WEEK);
    }
    // That week must exist in the season's list and must not open after the season's end. With two
    // weeks listed, index 2 is out of range and there is no next opening.
    if (opening > GetEndTimeUtc(season) || weekIndex >= List(season->Weeks()).size()) {
        return std::nullopt;
    }
    return opening;
}

// Finds the first table entry that asks for more xp than the player has; the level is the entry
// before it. With entries 0, 100 and 250, 120 xp stops at index 2 and gives level 1. At 300 xp no
// entry is found, so the table's size stands in and gives the top level, 2. The entries must
// ascend for this to hold.
int PassportSeasonUtility::GetPlayerPassportSeasonLevel(Season season) const {
    if (season == nullptr) {
        return 1;
    }
    const int64_t xp = _playerDc->GetItemCount(season->XpItem());
    const auto xpRequired = List(LevelTable().XpRequired());
    const int firstUnreached = Lists::FindIndex(xpRequired, [&](uint32_t required) { return required > xp; });
    return (firstUnreached >= 0 ? firstUnreached : xpRequired.size()) - 1;
}

PassportSeasonUtility::XpValues PassportSeasonUtility::GetPlayerPassportSeasonXpValues(Season season) const {
    if (season == nullptr) {
        return {};
    }
    const int64_t xp = _playerDc->GetItemCount(season->XpItem());
    const auto xpRequired = List(LevelTable().XpRequired());
    // Capped so that level + 1 is still a valid index. With entries 0, 100 and 250 a player at
    // level 2 is shown the step from 100 to 250.
    const int level = std::min(GetPlayerPassportSeasonLevel(season), xpRequired.size() - 2);
    // Reached when the player has less xp than the first entry asks for, or when the table has
    // fewer than two entries. The goal is at least 1, so the step never has zero length.
    if (level < 0) {
        return {0, std::max(xpRequired.AtOrDefault(0), 1u), xp};
    }
    return {xpRequired[level], xpRequired[level + 1], xp};
}

bool PassportSeasonUtility::PlayerCanPurchasePassportSeasonLevel() const {
    const Season season = GetCurrentActivePassportSeason();
    if (season == nullptr) {
        return false;
    }
    // Both tables are indexed by level, so the next level needs an xp entry and a price. With
    // three xp entries, a player at level 2 has nothing further to buy.
    const int nextLevel = GetPlayerPassportSeasonLevel(season) + 1;
    return nextLevel < List(LevelTable().XpRequired()).size() &&
           nextLevel < List(LevelTable().LevelPurchaseCost()).size();
}

const Gamedata::ItemCount* PassportSeasonUtility::GetNextLevelReward(Season season) const {
    if (season == nullptr) {
        return nullptr;
    }
    // Past the last level there is no entry, and OrEmpty puts an empty record in its place, so the
    // tier checks below find no rewards and the result is null.
    const auto& rewards =
        OrEmpty(List(season->LevelRewards()).AtOrDefault(GetPlayerPassportSeasonLevel(season) + 1));
    // An owned tier with no reward at this level falls through to the next one down, ending at the
    // free tier.
    if (Owns(season->PlatinumPassportItem()) && !List(rewards.Platinum()).empty()) {
        return List(rewards.Platinum()).front();
    }
    if (Owns(season->PassportItem()) && !List(rewards.Premium()).empty()) {
        return List(rewards.Premium()).front();
    }
    return List(rewards.Free()).AtOrDefault(0);
}

// Adds up one tier's rewards from level 0 to the player's level inclusive. It does not check
// whether the player already owns the pass. At level -1 the loop does not run and the list is
// empty.
std::vector<Message<Serverproto::ItemCount>> PassportSeasonUtility::GetMissingOutPremiumRewards(
    Season season, PassportSeasonOwnershipLevel rewardType) const {
    if (season == nullptr || rewardType == PassportSeasonOwnershipLevel::Free) {
        return {};
    }
    const bool isGold = rewardType == PassportSeasonOwnershipLevel::Gold;
    const int playerLevel = GetPlayerPassportSeasonLevel(season);
    OrderedMap<uint64_t, uint64_t> totals;
    for (int level = 0; level <= playerLevel; ++level) {
        const auto& rewards = OrEmpty(List(season->LevelRewards()).AtOrDefault(level));
        for (const auto* reward : List(isGold ? rewards.Premium() : rewards.Platinum())) {
            // Merges the same item across levels: 50 at one level and 100 at another become a
            // single entry of 150.
            totals[reward->ItemId()] += reward->Count();
        }
    }

    std::vector<Message<Serverproto::ItemCount>> missed;
    for (const auto& [itemId, count] : totals) {
        const auto& item = missed.emplace_back(NewMessage<Serverproto::ItemCount>());
        item->set_item_id(itemId);
        item->set_count(count);
    }
    Lists::SortBy(missed,
                  [&](const auto& item) { return _gamedataDc->GetInventoryItemSortOrder(item->item_id()); });
    return missed;
}

bool PassportSeasonUtility::IsPlayerGoldForCurrentPassportSeason() const {
    // Without an active season the empty record has pass id 0, which Owns rejects, so the answer
    // is false.
    return Owns(OrEmpty(GetCurrentActivePassportSeason()).PassportItem());
}

bool PassportSeasonUtility::IsPlayerPlatinumForCurrentPassportSeason() const {
    return Owns(OrEmpty(GetCurrentActivePassportSeason()).PlatinumPassportItem());
}

// Every condition must hold: a pass left to buy, a listed placement, a high enough season level, a
// season close enough to its end, and enough time since the last showing. Asking does not record a
// showing; UpsellShown does that and restarts the wait.
bool PassportSeasonUtility::ShouldShowUpsell(std::string_view placement) const {
    const Season season = GetCurrentActivePassportSeason();
    if (season == nullptr || !HasPassLeftToBuy(season)) {
        return false;
    }
    const Gamedata::Constants& constants = _gamedataDc->Constants();
    // The cast keeps the level comparison signed, so level -1 counts as below a requirement of 0.
    if (!List(constants.PassportSeasonUpsellVgpPlacementTriggers()).Contains(placement) ||
        GetPlayerPassportSeasonLevel(season) <
            int64_t{constants.PassportSeasonUpsellPassportLevelRequirement()}) {
        return false;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // Fractions of a day count: with a limit of 7, the popup stays away at 7.5 days left and may
    // show from exactly 7.
    if ((GetEndTimeUtc(season) - now).TotalDays() > constants.PassportSeasonUpsellShowDaysFromEnd()) {
        return false;
    }
    const auto lastSeen =
        _accountPrefs->GetPlayerDateTimeUtcUpTo(PlayerPrefsKeys::PASSPORT_SEASON_UPSELL_LAST_SEEN, now);
    return !lastSeen ||
           (now - *lastSeen).TotalSeconds() >= constants.PassportSeasonUpsellShowFrequencySeconds();
}

void PassportSeasonUtility::UpsellShown() {
    _accountPrefs->SetPlayerDateTimeUtc(PlayerPrefsKeys::PASSPORT_SEASON_UPSELL_LAST_SEEN,
                                        Chronos::SyncedRealTimeUtc());
}

const Gamedata::PassportSeasonLevelTable& PassportSeasonUtility::LevelTable() const {
    return OrEmpty(_gamedataDc->Constants().PassportSeasonLevelTable());
}

// Id 0 means that the season has no such pass, so it is never looked up.
bool PassportSeasonUtility::Owns(uint64_t passItemId) const {
    return passItemId != 0 && _playerDc->GetItemCount(passItemId) > 0;
}

// Without the gold pass there is something to buy. With it, platinum remains only if the season
// has one, the player lacks it, and the player's own level, not the season level, meets the
// requirement.
bool PassportSeasonUtility::HasPassLeftToBuy(Season season) const {
    if (!Owns(season->PassportItem())) {
        return true;
    }
    return season->PlatinumPassportItem() != 0 && !Owns(season->PlatinumPassportItem()) &&
           _playerDc->Record().level() >= season->PlatinumLevelRequirement();
}

}  // namespace Taviolo
