#include "social/pvp/model/koth_lobby_rules.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "framework/time/chronos.h"

namespace Taviolo {
namespace {

template <typename T>
T Parse(const std::string& text) {
    T message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

DateTime At(int64_t seconds) {
    return Chronos::FromServerTimestampS(seconds);
}

TEST(KothLobbyAttempts, SpentOutOfTheLargerOfTheDailyNumberAndWhatIsHeld) {
    const struct {
        uint32_t daily;
        uint64_t remaining;
        uint64_t used;
        uint64_t total;
    } cases[] = {
        {5, 3, 2, 5}, {5, 7, 0, 7}, {5, 0, 5, 5}, {5, 5, 0, 5}, {0, 0, 0, 0}, {0, 2, 0, 2},
    };
    for (const auto& c : cases) {
        const KothLobbyRules::Attempts attempts = KothLobbyRules::CountAttempts(c.daily, c.remaining);
        EXPECT_EQ(attempts.Used, c.used) << c.daily << " " << c.remaining;
        EXPECT_EQ(attempts.Total, c.total) << c.daily << " " << c.remaining;
    }
}

TEST(KothLobbyCooldown, TheDisplayEndsASecondEarlyButAnAttackWaitsForTheCooldownItself) {
    const uint64_t end = 1'800'000'000;
    EXPECT_EQ(KothLobbyRules::CooldownDisplayEnd(end), At(static_cast<int64_t>(end) - 1));
    // The last second: the display is over, the attack is still refused.
    const DateTime lastSecond = At(static_cast<int64_t>(end) - 1).AddSeconds(0.5);
    EXPECT_GT(lastSecond, KothLobbyRules::CooldownDisplayEnd(end));
    EXPECT_TRUE(KothLobbyRules::IsAttackOnCooldown(end, lastSecond));
    EXPECT_FALSE(KothLobbyRules::IsAttackOnCooldown(end, At(static_cast<int64_t>(end))));
    EXPECT_FALSE(KothLobbyRules::IsAttackOnCooldown(end, At(static_cast<int64_t>(end) + 10)));
    // No cooldown at all never underflows into a far future.
    EXPECT_FALSE(KothLobbyRules::IsAttackOnCooldown(0, At(1'000)));
    EXPECT_LE(KothLobbyRules::CooldownDisplayEnd(0), At(0));
}

TEST(KothLobbyCooldown, OnlyAnEndedCooldownCountsAsSeenAndIsKeptByItsLowBits) {
    EXPECT_TRUE(KothLobbyRules::IsCooldownOver(100, At(101)));
    EXPECT_FALSE(KothLobbyRules::IsCooldownOver(100, At(100)));
    EXPECT_FALSE(KothLobbyRules::IsCooldownOver(100, At(99)));
    EXPECT_EQ(KothLobbyRules::CooldownSeenValue(1'800'000'000), static_cast<int32_t>(1'800'000'000u));
    EXPECT_EQ(KothLobbyRules::CooldownSeenValue((uint64_t{1} << 32) + 7), 7);
    EXPECT_EQ(KothLobbyRules::CooldownSeenValue(0xffffffffu), -1);
}

TEST(KothLobbyButtons, ClearingTheCooldownWhileAttemptsRemainTheClubRefillWhenNone) {
    for (uint64_t remaining : {0, 1, 5}) {
        EXPECT_EQ(KothLobbyRules::ShowsCooldownClear(remaining), remaining != 0) << remaining;
        EXPECT_EQ(KothLobbyRules::ShowsClubSupport(remaining), remaining == 0) << remaining;
    }
}

TEST(KothLobbyPayout, TheFirstPreviewThatStartsTheBandGivesItsPayout) {
    const auto previews =
        Parse<Serverproto::KothRankRewardPreviewResponse>(
            "rank_reward_previews {koth_min_rank: 1 koth_max_rank: 1 daily_payout {item_id: 4}}"
            "rank_reward_previews {koth_min_rank: 2 koth_max_rank: 10}"
            "rank_reward_previews {koth_min_rank: 2 daily_payout {item_id: 6}}"
            "rank_reward_previews {koth_min_rank: 11 daily_payout {item_id: 7 count: 3}}")
            .rank_reward_previews();
    EXPECT_EQ(KothLobbyRules::LobbyBandPayout(previews, 3), nullptr);
    ASSERT_NE(KothLobbyRules::LobbyBandPayout(previews, 1), nullptr);
    EXPECT_EQ(KothLobbyRules::LobbyBandPayout(previews, 1)->Get(0).item_id(), 4u);
    // The first match wins even when it pays nothing.
    ASSERT_NE(KothLobbyRules::LobbyBandPayout(previews, 2), nullptr);
    EXPECT_TRUE(KothLobbyRules::LobbyBandPayout(previews, 2)->empty());
    EXPECT_EQ(KothLobbyRules::LobbyBandPayout(previews, 11)->Get(0).count(), 3u);
    EXPECT_EQ(KothLobbyRules::LobbyBandPayout({}, 1), nullptr);
}

TEST(KothLobbyOpponents, PowerAddsUnitsAndSpellsAndTheFirstAtARankIsTheTarget) {
    const auto lobby = Parse<Serverproto::KothLobbyResponse>(
        "opponents {rank: 4 profile {id: 'a'} units {power_rating: 100} units {power_rating: 250}"
        "  spells {power_rating: 30}}"
        "opponents {rank: 5 profile {id: 'b'}}"
        "opponents {rank: 4 profile {id: 'c'} units {power_rating: 1}}");
    EXPECT_EQ(KothLobbyRules::OpponentPower(lobby.opponents(0)), 380u);
    EXPECT_EQ(KothLobbyRules::OpponentPower(lobby.opponents(1)), 0u);
    ASSERT_NE(KothLobbyRules::FindOpponentByRank(lobby, 4), nullptr);
    EXPECT_EQ(KothLobbyRules::FindOpponentByRank(lobby, 4)->profile().id(), "a");
    EXPECT_EQ(KothLobbyRules::FindOpponentByRank(lobby, 5)->profile().id(), "b");
    EXPECT_EQ(KothLobbyRules::FindOpponentByRank(lobby, 6), nullptr);
    EXPECT_EQ(KothLobbyRules::FindOpponentByRank({}, 0), nullptr);
}

TEST(KothLobbyOpponents, ATapIsSentOnlyWhenItNamesSomeone) {
    EXPECT_TRUE(KothLobbyRules::SendsProfile("p1"));
    EXPECT_FALSE(KothLobbyRules::SendsProfile(""));
    EXPECT_TRUE(KothLobbyRules::SendsBattle("p1", 0));
    EXPECT_TRUE(KothLobbyRules::SendsBattle("", 3));
    EXPECT_FALSE(KothLobbyRules::SendsBattle("", 0));
}

TEST(KothLobbyShard, AChangedShardIsNoticedAndTheSameOneIsNot) {
    EXPECT_TRUE(KothLobbyRules::ShardChanged(0, ""));
    EXPECT_TRUE(KothLobbyRules::ShardChanged(12, "11"));
    EXPECT_FALSE(KothLobbyRules::ShardChanged(12, "12"));
    EXPECT_EQ(KothLobbyRules::ShardText(18446744073709551615u), "18446744073709551615");
}

TEST(KothLobbyRefreshLock, TheRefreshButtonWaitsTwoSecondsOfUnscaledTime) {
    KothLobbyRules::RefreshLock lock;
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_FALSE(lock.Tick(1.0f));
    lock.Start();
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_FALSE(lock.Tick(1.0f));
    EXPECT_FALSE(lock.Tick(0.9f));
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Tick(0.2f));
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_FALSE(lock.Tick(0.2f));
    // A tap while locked starts the whole wait again.
    lock.Start();
    EXPECT_FALSE(lock.Tick(1.5f));
    lock.Start();
    EXPECT_FALSE(lock.Tick(1.5f));
    EXPECT_TRUE(lock.Tick(0.5f));
}

}  // namespace
}  // namespace Taviolo
