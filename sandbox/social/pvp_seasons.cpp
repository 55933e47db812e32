// The seasons of the ranked arena. They follow one another on a fixed timetable that starts three days before
// the player's first look: two weeks of battles, then a day's break before the next. At the end of each week
// the league of the player's score pays its weekly reward through the inbox, and at the end of the season
// its season reward too; the score then starts again from nothing. A player who has not fought in the season
// is paid nothing.

#include <fmt/format.h>

#include "sandbox/social/pvp_seasons.h"

#include "sandbox/core/handlers.h"
#include "sandbox/social/inbox.h"
#include "sandbox/social/king_of_the_hill.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t DAY_S = 86400;
constexpr uint64_t WEEK_S = 7 * DAY_S;
/// The first season had begun this long before the player first looked.
constexpr uint64_t FIRST_SEASON_BEGAN_DAYS_AGO = 3;
constexpr uint64_t WEEKS_A_SEASON = 2;
constexpr uint64_t SEASON_S = WEEKS_A_SEASON * WEEK_S;
constexpr uint64_t BREAK_S = DAY_S;
constexpr uint64_t CYCLE_S = SEASON_S + BREAK_S;
/// What the lowest league pays; each league above pays that much more again.
constexpr uint64_t WEEKLY_GOLD = 500;
constexpr uint64_t WEEKLY_ARENA_COINS = 20;
constexpr uint64_t SEASON_GEMS = 50;
constexpr uint64_t SEASON_ARENA_COINS = 100;
constexpr uint64_t ARENA_COINS_ID = 7;
/// How the payouts and a new season's news reach the player: a message of their own in the inbox.
constexpr uint64_t WEEKLY_PAYOUT_TEMPLATE = 6;
constexpr uint64_t SEASON_PAYOUT_TEMPLATE = 7;
constexpr uint64_t NEW_SEASON_TEMPLATE = 3;
constexpr uint64_t WEEKLY_KEPT_DAYS = 7;
constexpr uint64_t SEASON_KEPT_DAYS = 14;
constexpr uint64_t NEWS_KEPT_DAYS = 14;
/// The arena, as the game data numbers its places.
constexpr uint64_t ARENA_LINK = 11;
/// When the first season began, and how many payouts have fallen since (two a season: its first week's end
/// and its own end).
constexpr const char* FIRST_START = "pvp.seasons.first_start";
constexpr const char* PAYOUTS_PAID = "pvp.seasons.payouts_paid";

struct Season {
    /// From 1.
    uint64_t Number = 0;
    uint64_t Start = 0;
    uint64_t End = 0;
};

uint64_t FirstStart(World& world) {
    int64_t& first = world.Number(FIRST_START);
    if (first == 0) {
        first = static_cast<int64_t>(world.DayStart() - FIRST_SEASON_BEGAN_DAYS_AGO * DAY_S);
    }
    return static_cast<uint64_t>(first);
}

Season NthSeason(World& world, uint64_t number) {
    const uint64_t start = FirstStart(world) + (number - 1) * CYCLE_S;
    return {number, start, start + SEASON_S};
}

/// The season that has begun last: the one that runs, or the one whose break this is.
Season LatestSeason(World& world) {
    return NthSeason(world, (world.Now() - FirstStart(world)) / CYCLE_S + 1);
}

/// When the payout at `index` falls, counted from the first season's first week.
uint64_t PayoutTime(World& world, uint64_t index) {
    return NthSeason(world, index / WEEKS_A_SEASON + 1).Start + (index % WEEKS_A_SEASON + 1) * WEEK_S;
}

void AddPayout(google::protobuf::RepeatedPtrField<ItemCount>& payout, uint64_t itemId, uint64_t count) {
    ItemCount& item = *payout.Add();
    item.set_item_id(itemId);
    item.set_count(count);
    item.set_guaranteed(true);
}

/// Every league's rewards, in the game data's order, the lowest first.
void AddRankRewards(World& world, PvpRankRewardPreviewResponse& response) {
    uint64_t league = 0;
    for (const Gamedata::PvpRank* rank : List(world.Data().PvpRank())) {
        ++league;
        PvpRankRewardPreview& preview = *response.add_rank_reward_previews();
        preview.set_pvp_rank_id(rank->Id());
        AddPayout(*preview.mutable_weekly_payout(), world.GoldId(), WEEKLY_GOLD * league);
        AddPayout(*preview.mutable_weekly_payout(), ARENA_COINS_ID, WEEKLY_ARENA_COINS * league);
        AddPayout(*preview.mutable_season_payout(), world.GemsId(), SEASON_GEMS * league);
        AddPayout(*preview.mutable_season_payout(), ARENA_COINS_ID, SEASON_ARENA_COINS * league);
        if (league > 2) {
            AddPayout(*preview.mutable_season_payout(), world.GoldId(), WEEKLY_GOLD * league * 4);
        }
    }
}

/// The rewards of the league that `score` stands in: the one with the greatest minimum not above it.
const PvpRankRewardPreview* RewardsAt(const PvpRankRewardPreviewResponse& rewards, World& world,
                                      uint64_t score) {
    const Gamedata::PvpRank* league = nullptr;
    for (const Gamedata::PvpRank* rank : List(world.Data().PvpRank())) {
        if (rank->MinScore() <= score && (league == nullptr || rank->MinScore() > league->MinScore())) {
            league = rank;
        }
    }
    for (const PvpRankRewardPreview& preview : rewards.rank_reward_previews()) {
        if (league != nullptr && preview.pvp_rank_id() == league->Id()) {
            return &preview;
        }
    }
    return nullptr;
}

/// A message sent when its time fell, kept from then: one whose days have all passed unseen is not sent.
void SendPaid(World& world, const std::string& id, const std::string& topic, uint64_t templateId,
              uint64_t sentAt, uint64_t daysToKeep, uint64_t score,
              const google::protobuf::RepeatedPtrField<ItemCount>& items) {
    if (sentAt + daysToKeep * DAY_S <= world.Now()) {
        return;
    }
    InboxMessage& message = SendToInbox(world, id, topic, daysToKeep);
    message.set_template_id(templateId);
    message.set_sent_timestamp(sentAt);
    message.set_expiry_timestamp(sentAt + daysToKeep * DAY_S);
    message.add_additional_parameters(std::to_string(score));
    for (const ItemCount& item : items) {
        InventoryItem& attachment = *message.add_attachments();
        attachment.set_id(item.item_id());
        attachment.set_count(static_cast<int64_t>(item.count()));
    }
}

/// The payout at `index`: the week's, and at a season's end the season's as well, after which the score
/// starts again for the next season.
void Pay(World& world, uint64_t index) {
    const uint64_t paidAt = PayoutTime(world, index);
    const uint64_t season = index / WEEKS_A_SEASON + 1;
    const uint64_t week = index % WEEKS_A_SEASON + 1;
    PvpScore& score = *world.Player().mutable_pvp_score();
    const uint64_t points = score.current_season_score();
    const bool hasFought = points > 0 || score.current_season_high_score() > 0;
    PvpRankRewardPreviewResponse rewards;
    AddRankRewards(world, rewards);
    const PvpRankRewardPreview* earned = RewardsAt(rewards, world, points);
    if (hasFought && earned != nullptr) {
        SendPaid(world, fmt::format("arena-week-{}-{}", season, week), "ARENA_WEEKLY", WEEKLY_PAYOUT_TEMPLATE,
                 paidAt, WEEKLY_KEPT_DAYS, points, earned->weekly_payout());
    }
    if (week != WEEKS_A_SEASON) {
        return;
    }
    if (hasFought && earned != nullptr) {
        SendPaid(world, fmt::format("arena-season-end-{}", season), "ARENA_SEASON", SEASON_PAYOUT_TEMPLATE,
                 paidAt, SEASON_KEPT_DAYS, points, earned->season_payout());
    }
    score.set_prev_season_id(season);
    score.set_prev_season_score(points);
    score.set_current_season_score(0);
    score.set_current_season_high_score(0);
}

/// Pays what has fallen due since the last call and opens the season that has begun since, with its news in
/// the inbox. What time brings, as a live server would have done it on the hour.
void FollowTheSeasons(World& world) {
    int64_t& paid = world.Number(PAYOUTS_PAID);
    while (PayoutTime(world, static_cast<uint64_t>(paid)) <= world.Now()) {
        Pay(world, static_cast<uint64_t>(paid++));
    }
    const Season latest = LatestSeason(world);
    PvpScore& score = *world.Player().mutable_pvp_score();
    if (score.current_season_id() >= latest.Number) {
        return;
    }
    const bool isFirstLook = score.current_season_id() == 0;
    score.set_current_season_id(latest.Number);
    // A new player hears of the arena with their first messages.
    if (!isFirstLook && world.Now() < latest.End) {
        InboxMessage& news =
            SendToInbox(world, fmt::format("arena-season-{}", latest.Number), "ARENA", NEWS_KEPT_DAYS);
        news.set_template_id(NEW_SEASON_TEMPLATE);
        news.set_deep_link_location(ARENA_LINK);
        news.set_sent_timestamp(latest.Start);
        news.set_expiry_timestamp(latest.Start + NEWS_KEPT_DAYS * DAY_S);
    }
}
SANDBOX_ON(BeforeCall, FollowTheSeasons);

void PreviewRankRewards(World& world, const PvpRankRewardPreviewRequest&,
                        PvpRankRewardPreviewResponse& response) {
    const Season latest = LatestSeason(world);
    response.set_season_start_time(latest.Start);
    response.set_season_end_time(latest.End);
    response.set_next_season_start_time(NthSeason(world, latest.Number + 1).Start);
    response.set_next_payout_time(PayoutTime(world, static_cast<uint64_t>(world.Number(PAYOUTS_PAID))));
    AddRankRewards(world, response);
}

/// The hill's bands pay more the nearer the top; the lowest band pays gold alone.
void PreviewKothRankRewards(World& world, const KothRankRewardPreviewRequest&,
                            KothRankRewardPreviewResponse& response) {
    const auto bands = List(world.Data().KothRank());
    for (size_t index = 0; index < bands.size(); ++index) {
        KothRankRewardPreview& preview = *response.add_rank_reward_previews();
        preview.set_koth_min_rank(bands[index]->KothRankMin());
        preview.set_koth_max_rank(bands[index]->KothRankMax());
        *preview.mutable_daily_payout() = KothDailyPayout(world, index);
    }
}

}  // namespace

SANDBOX_READ("pvp_rank_reward_preview", PreviewRankRewards);
SANDBOX_READ("koth_rank_reward_preview", PreviewKothRankRewards);

bool IsArenaSeasonRunning(World& world) {
    const Season latest = LatestSeason(world);
    return latest.Start <= world.Now() && world.Now() < latest.End;
}

uint64_t ArenaWeekEnd(World& world) {
    return PayoutTime(world, static_cast<uint64_t>(world.Number(PAYOUTS_PAID)));
}

SANDBOX_FEATURE(Pvp, "pvp_rank_reward_preview");
SANDBOX_FEATURE(Koth, "koth_rank_reward_preview");

}  // namespace Taviolo::Sandbox
