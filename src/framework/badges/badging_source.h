/*
 * Gives each thing a badge can count its own bit in one of two 32-bit sets, with typed operators
 * to join and test them. The concept limits the operators to these two enums, and both operands
 * must be of the same one, so flags of different sets cannot be mixed by mistake.
 */
#pragma once

#include <concepts>
#include <cstdint>

namespace Tessark {

/// What a badge counts. A badge may have several sources, joined by `|`.
enum class BadgingSource : int32_t {
    None = 0,
    // Has every bit set, so a badge with this value matches any single source of its set.
    All = -1,
    UnitTraining = 1 << 0,
    UnitPromotion = 1 << 1,
    UnitAbility = 1 << 2,
    UnitGear = 1 << 3,
    DailyActivities = 1 << 4,
    Inbox = 1 << 5,
    News = 1 << 6,
    ClubJoinRequests = 1 << 7,
    DailyLoginAndReward = 1 << 8,
    Pins = 1 << 9,
    ClubDonations = 1 << 10,
    KothDefense = 1 << 11,
    LifetimeActivities = 1 << 12,
    SpellUpgrade = 1 << 13,
    Store = 1 << 14,
    PassportSeasonActivities = 1 << 15,
    Helpdesk = 1 << 16,
    Shipments = 1 << 17,
    ClubDungeon = 1 << 18,
    Clubs = 1 << 19,
    ClubInvites = 1 << 20,
    ClubActivities = 1 << 21,
    UnitSkin = 1 << 22,
    ScheduledEvent = 1 << 23,
    ScheduledEventGroup = 1 << 24,
    Koth = 1 << 25,
    NewEmote = 1 << 26,
    ClubWarRegister = 1 << 27,
    ClubWarReward = 1 << 28,
    ThaumarStone = 1 << 29,
    Friends = 1 << 30,
    // Takes the sign bit and so is negative; compare a masked result with None by equality, not by
    // greater than zero. This set has no free bit left.
    SocialGiftRecieved = 1 << 31,
};

/// The sources that did not fit the first set.
enum class BadgingSource2 : int32_t {
    None = 0,
    All = -1,
    EventMilestonePersonalReward = 1 << 0,
    EventMilestoneClubReward = 1 << 1,
    NewActiveRaidsNotSeen = 1 << 2,
    RaidAttemptsRemaining = 1 << 3,
    RaidUnclaimedMilestoneRewards = 1 << 4,
    RaidPendingRewards = 1 << 5,
    RaidEnoughCurrency = 1 << 6,
    RaidTierHasEnoughCurrency = 1 << 7,
    LeaderboardChallengeUnclaimedMilestoneRewards = 1 << 8,
    NewCampaigns = 1 << 9,
    LtaUnclaimedMilestoneRewards = 1 << 10,
    LtaFirstSeenActive = 1 << 11,
    LtaJustFinishedClosed = 1 << 12,
    LtaFirstSeenPreview = 1 << 13,
    LtaPendingRewards = 1 << 14,
    LtaCanAffordUnitStaminaRefresh = 1 << 15,
    ExpeditionUnclaimedRewards = 1 << 16,
    // Bits 18 to 31 are still free in this set.
    SocialPvpBattleInvitesMissed = 1 << 17,
};

template <class T>
concept BadgingFlags = std::same_as<T, BadgingSource> || std::same_as<T, BadgingSource2>;

template <BadgingFlags T>
constexpr T operator|(T left, T right) {
    return static_cast<T>(static_cast<int32_t>(left) | static_cast<int32_t>(right));
}

// UnitTraining joined with UnitGear is 1 | 8 = 9. Masking that with UnitGear gives 8, while
// masking it with UnitAbility gives 0, which is None.
template <BadgingFlags T>
constexpr T operator&(T left, T right) {
    return static_cast<T>(static_cast<int32_t>(left) & static_cast<int32_t>(right));
}

}  // namespace Tessark
