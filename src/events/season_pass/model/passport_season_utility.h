#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

enum class PassportSeasonOwnershipLevel { Free, Gold, Platinum };

/// The rules of the season pass. The player's standing in a season follows from their counts of its xp item
/// and of its passes. A level is an index into the level table, and -1 below its first entry.
class PassportSeasonUtility final : public Object {
public:
    /// Null for none.
    using Season = const Gamedata::PassportSeason*;

    struct XpValues {
        uint32_t StartLevelXp = 0;
        uint32_t NextLevelXp = 1;
        int64_t CurrentXp = 0;

        bool operator==(const XpValues&) const = default;
    };

    // These need a season.
    static DateTime GetStartTimeUtc(Season season);
    static DateTime GetEndTimeUtc(Season season);
    static bool IsPassportSeasonActive(Season season);
    /// Counts from 1, and on past the season's last week.
    static int GetCurrentWeek(Season season);
    static bool IsWeekUnlocked(Season season, int weekIndex);

    /// Of seasons that overlap, the one that began last.
    Season GetCurrentActivePassportSeason() const;
    std::optional<uint64_t> GetCurrentActivePassportSeasonId() const;
    Season GetNextUpcomingPassportSeason() const;
    /// When the next week opens; none in the last week.
    static std::optional<DateTime> GetNextWeekEndTimeOfSeason(Season season);

    /// 1 without a season.
    int GetPlayerPassportSeasonLevel(Season season) const;
    /// At the top level, these describe the last step.
    XpValues GetPlayerPassportSeasonXpValues(Season season) const;
    bool PlayerCanPurchasePassportSeasonLevel() const;
    /// The first reward of the next level, in the best tier that the player owns; null for none.
    const Gamedata::ItemCount* GetNextLevelReward(Season season) const;
    /// All that the pass would have given so far, item by item.
    std::vector<Message<Serverproto::ItemCount>> GetMissingOutPremiumRewards(
        Season season, PassportSeasonOwnershipLevel rewardType) const;

    bool IsPlayerGoldForCurrentPassportSeason() const;
    bool IsPlayerPlatinumForCurrentPassportSeason() const;

    /// Whether the upsell popup should take the place of that placement's own content.
    bool ShouldShowUpsell(std::string_view placement) const;
    void UpsellShown();

private:
    const Gamedata::PassportSeasonLevelTable& LevelTable() const;
    bool Owns(uint64_t passItemId) const;
    bool HasPassLeftToBuy(Season season) const;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<AccountPrefs> _accountPrefs{this};
};

}  // namespace Taviolo
