/*
 * Runs the login calendar, the login streak and the daily reward tracks, all kept in the player's
 * own record. New-player handlers lay out that state, and the new-day handler then opens one
 * calendar slot and unlocks one streak reward. The claim handlers check the state, grant the
 * reward into the reply and move the state on, so that a repeated request is refused. Within a day
 * the order is fixed: today's claim comes first, and the bonus and the buy-back of missed days are
 * open only after it.
 */
#include "sandbox/events/daily_login.h"

#include <algorithm>
#include <string>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/core/server_clock.h"
#include "sandbox/home/activities.h"

namespace Taviolo::Sandbox {

namespace {

constexpr uint64_t STREAK_TYPE = 1;
// Both multiples count the day's own claim: 3 means the claimed reward and two more of it.
constexpr uint32_t VIP_MULTIPLIER = 3;
constexpr uint32_t VIDEO_MULTIPLIER = 2;
constexpr const char* MONTH_KEY = "daily_login.month";

/// The month's rewards, one a day: currency, training and tickets, and a gem chest to end each week.
const std::vector<std::pair<uint64_t, uint32_t>>& MonthRewards() {
    // Built on the first call and kept for the whole run, so the references that RewardOfDay
    // returns into it stay valid.
    static const std::vector<std::pair<uint64_t, uint32_t>> rewards = [] {
        const std::pair<uint64_t, uint32_t> week[] = {{1, 400}, {42, 3}, {2, 10}, {23, 1},
                                                      {1, 800}, {43, 2}, {2, 40}};
        std::vector<std::pair<uint64_t, uint32_t>> month;
        for (int repeat = 0; repeat < 4; ++repeat) {
            for (const auto& [item, count] : week) {
                // Each week adds half the base count again, rounded down after the multiplication:
                // 400 becomes 400, 600, 800 and 1000 over the four weeks, and 3 becomes 3, 4, 6
                // and 7. The list ends up with 28 entries, whatever the month's length.
                month.emplace_back(item, count + static_cast<uint32_t>(repeat) * count / 2);
            }
        }
        return month;
    }();
    return rewards;
}

// The mutable accessor creates the status when there is none, so a player without a calendar shows
// as definition id 0, not as a null. The handlers test for that id.
DailyLoginStatus& Status(World& world) {
    return *world.Player().mutable_daily_login_status();
}

// Year and month in one number, 200003 for the third month of 2000, so the same month of another
// year still counts as a new one.
int64_t ThisMonth() {
    const DateTime today = ServerClock::UtcNow();
    return today.Year() * 100 + today.Month();
}

/// A new player's calendar starts at its first day, unclaimed. Past days of the month count as missed: the
/// player can buy the next one back once today is claimed.
void StartCalendar(World& world) {
    DailyLoginStatus& status = Status(world);
    status.set_definition_id(DAILY_LOGIN_ID);
    status.set_finalviprewardsmultiplier(VIP_MULTIPLIER);
    status.set_days_claimed_this_month(0);
    world.Number(MONTH_KEY) = ThisMonth();

    StreakReward& streak = *status.add_streak_rewards();
    streak.set_streak_type(STREAK_TYPE);
    streak.set_definition_id(LOGIN_STREAK_ID);
    // No day logged in before the account was made; its first day makes the streak one.
    streak.set_current_streak(0);
    const auto* definition =
        List(world.Data().StreakReward()).Find(&Gamedata::StreakReward::Id, LOGIN_STREAK_ID);
    // Without a definition the streak gets no claim slots: days still count, but there is nothing
    // to unlock or claim.
    const int rewards = definition ? List(definition->Rewards()).size() : 0;
    // One slot for each reward, in the definition's order: ClaimStreakReward uses one index for
    // both lists.
    for (int index = 0; index < rewards; ++index) {
        streak.add_rewards_claim_status(STREAK_REWARD_LOCKED);
    }
}
SANDBOX_ON(NewPlayer, StartCalendar);

/// The tracks start at their first reward, with nothing claimed yet.
void HandOutTracks(World& world) {
    auto& tracks = *world.Player().mutable_daily_rewards();
    // The tier index and reset time keep their defaults of zero, which means the first tier,
    // claimable at once.
    DailyReward& festival = *tracks.Add();
    festival.set_reward_id(FESTIVAL_TRACK_ID);
    festival.set_reward_index(0);
    DailyReward& explorer = *tracks.Add();
    explorer.set_reward_id(EXPLORER_TRACK_ID);
    explorer.set_reward_index(0);
    DailyReward& champion = *tracks.Add();
    champion.set_reward_id(CHAMPION_TRACK_ID);
    // A preview only advertises the track: ClaimDailyReward turns it away and ClaimTodaysLogins
    // passes it over.
    champion.set_is_preview(true);
    champion.set_store_item_def(31901);
    champion.set_store_item_available_time(world.Now() + 3 * 24 * 3600);
    champion.set_store_item_cost_item_id(world.GemsId());
    champion.set_store_item_cost_count(500);
}
SANDBOX_ON(NewPlayer, HandOutTracks);

/// A new day opens today's slot, starts a new month afresh, and carries the streak on.
void StartLoginDay(World& world) {
    DailyLoginStatus& status = Status(world);
    if (status.definition_id() == 0) {
        return;
    }
    // This must come before the count is read below, or a full count from last month would mark
    // the new month's first day as done.
    if (world.Number(MONTH_KEY) != ThisMonth()) {
        world.Number(MONTH_KEY) = ThisMonth();
        status.set_days_claimed_this_month(0);
    }
    // Once every reward of the month is claimed, the days left of it have none: today is done already.
    const bool monthDone = status.days_claimed_this_month() >= MonthRewards().size();
    // Both flags go up together once the month is done. With only the claim set, the bonus would
    // pay the last day's reward again.
    status.set_today_claimed(monthDone);
    status.set_today_bonus_granted(monthDone);
    status.set_today_bonus_eligibility_timestamp(0);
    // The slot follows the number of days claimed, not the date: after 4 claimed days it is day 5,
    // and after all 28 it stays at 28. It is fixed for the day, so buying days back later does not
    // change which reward the bonus repeats.
    status.set_starting_day_today(
        std::min<uint64_t>(status.days_claimed_this_month() + 1, MonthRewards().size()));
    for (StreakReward& streak : *status.mutable_streak_rewards()) {
        const uint64_t day = streak.current_streak();
        // The count before today's increment is the index to unlock: a streak of 0 unlocks reward
        // 0 and becomes 1. Past the last reward the streak goes on counting and unlocks nothing.
        if (day < static_cast<uint64_t>(streak.rewards_claim_status_size())) {
            streak.set_rewards_claim_status(static_cast<int>(day), STREAK_REWARD_UNLOCKED);
        }
        streak.set_current_streak(day + 1);
    }
}
SANDBOX_ON(NewDay, StartLoginDay);

const std::pair<uint64_t, uint32_t>& RewardOfDay(uint64_t day) {
    // Days count from 1. A day of 0 would wrap around in the subtraction below, so the range is
    // checked before the index is formed.
    CallOutUnless(day >= 1 && day <= MonthRewards().size(), BadRequest, "no such day");
    return MonthRewards()[day - 1];
}

// Sends the month's plan and the multiples, the same for every player. What the player has claimed
// is not part of this reply.
void GetDailyLogin(World& world, const GetDailyLoginRequest&, GetDailyLoginResponse& response) {
    RefuseUnless(Status(world).definition_id() != 0, NotFound, "no daily login runs");
    DailyLogin& data = *response.mutable_data();
    for (const auto& [item, count] : MonthRewards()) {
        ItemCount& reward = *data.add_rewards();
        reward.set_item_id(item);
        reward.set_count(count);
    }
    data.set_canclaimrvabonus(true);
    data.set_rvamultiplier(VIDEO_MULTIPLIER);
    data.set_vipmultiplier(VIP_MULTIPLIER);
    data.set_rvaclaimbonustext("DAILY_LOGIN_BONUS_WATCH");
    data.set_vipclaimbonustext("DAILY_LOGIN_BONUS_VIP");
}
SANDBOX_READ("get_daily_login", GetDailyLogin);

void ClaimDailyLogin(World& world, const ClaimDailyLoginRequest&, ClaimDailyLoginResponse& response) {
    DailyLoginStatus& status = Status(world);
    RefuseUnless(status.definition_id() != 0, NotFound, "no daily login runs");
    // Today claimed already, here, is what another of the player's devices may have done.
    RefuseUnless(!status.today_claimed(), BadRequest, "today is claimed");
    // Pays the slot that StartLoginDay fixed, not one worked out from the date.
    const auto& [item, count] = RewardOfDay(status.starting_day_today());
    Grant(world, response.mutable_inventory_delta(), item, count);
    status.set_today_claimed(true);
    status.set_days_claimed_this_month(status.days_claimed_this_month() + 1);
    // The bonus counts as open from the moment of the claim. StartLoginDay puts this back to 0.
    status.set_today_bonus_eligibility_timestamp(world.Now());
    response.set_today_bonus_eligibility_time(world.Now());
    CountDeed(world, Deed::DailyRewardClaimed);
}
SANDBOX_CHANGE("claim_daily_login", ClaimDailyLogin);

void BuyExpiredDailyLogin(World& world, const BuyExpiredDailyLoginRequest&,
                          BuyExpiredDailyLoginResponse& response) {
    DailyLoginStatus& status = Status(world);
    // Until today is claimed, the next unclaimed day is today's own slot. With 4 days claimed, a
    // purchase would pay day 5, and today's claim would then pay day 5 again.
    CallOutUnless(status.today_claimed(), BadRequest, "today comes first");
    // Days are bought back in order, up to the day of the month: on the 10th with 5 claimed, today
    // included, day 6 is next, and the last one on sale is day 10.
    const uint64_t missed = status.days_claimed_this_month() + 1;
    // Every missed day bought back may be another device's doing.
    RefuseUnless(missed <= world.Player().current_calendar_date().day(), BadRequest, "no day was missed");
    const Gamedata::ItemCount* cost = world.Constants().DailyLoginExpiredBuybackCost();
    RefuseUnless(cost != nullptr, NotFound, "no buy-back cost");
    // Looked up before anything is taken: on the 29th with all 28 days claimed, day 29 passes the
    // date check, and only this lookup turns it down.
    const auto& [item, count] = RewardOfDay(missed);
    Take(world, response.mutable_inventory_delta(), cost->ItemId(), cost->Count());
    Grant(world, response.mutable_inventory_delta(), item, count);
    status.set_days_claimed_this_month(missed);
}
SANDBOX_CHANGE("buy_expired_daily_login", BuyExpiredDailyLogin);

/// VIPs get today's reward again up to the VIP multiple; others, having watched a video, up to its multiple.
void ClaimDailyLoginBonus(World& world, const ClaimDailyLoginBonusRequest&,
                          ClaimDailyLoginBonusResponse& response) {
    DailyLoginStatus& status = Status(world);
    CallOutUnless(status.today_claimed(), BadRequest, "no bonus before today's claim");
    RefuseUnless(!status.today_bonus_granted(), BadRequest, "today's bonus is claimed");
    // A membership that ends at this very second no longer counts.
    const bool vip = world.Player().vip_expire_timestamp() > world.Now();
    const uint32_t multiplier = vip ? VIP_MULTIPLIER : VIDEO_MULTIPLIER;
    const auto& [item, count] = RewardOfDay(status.starting_day_today());
    // The claim has already paid the reward once, so one is taken off the multiple: for a reward
    // of 400, a VIP gets 800 more and others 400 more. The cast comes first, so the product is
    // worked out in 64 bits.
    Grant(world, response.mutable_inventory_delta(), item, static_cast<int64_t>(count) * (multiplier - 1));
    status.set_today_bonus_granted(true);
    response.set_validated(true);
}
SANDBOX_CHANGE("claim_daily_login_bonus", ClaimDailyLoginBonus);

void ClaimStreakReward(World& world, const ClaimStreakRewardRequest& request,
                       ClaimStreakRewardResponse& response) {
    auto& streaks = *Status(world).mutable_streak_rewards();
    const auto streak = std::find_if(streaks.begin(), streaks.end(), [&](const StreakReward& candidate) {
        return candidate.streak_type() == request.streak_type();
    });
    CallOutUnless(streak != streaks.end(), NotFound, "no such streak");
    const auto* definition =
        List(world.Data().StreakReward()).Find(&Gamedata::StreakReward::Id, streak->definition_id());
    RefuseUnless(definition != nullptr, NotFound, "no such streak");
    const auto rewards = List(definition->Rewards());
    // The index must fit both lists, since the slots were counted when the account was made and
    // the definition is read now. Comparing in 64 bits before narrowing keeps a huge index from
    // turning into a valid one.
    CallOutUnless(request.reward_index() < static_cast<uint64_t>(rewards.size()) &&
                      request.reward_index() < static_cast<uint64_t>(streak->rewards_claim_status_size()),
                  BadRequest, "no such reward");
    const int index = static_cast<int>(request.reward_index());
    RefuseUnless(streak->rewards_claim_status(index) != STREAK_REWARD_CLAIMED, BadRequest, "claimed already");
    CallOutUnless(streak->rewards_claim_status(index) == STREAK_REWARD_UNLOCKED, BadRequest, "not unlocked");
    Grant(world, response.mutable_inventory_delta(), rewards[index]->ItemId(), rewards[index]->Count());
    // Marked before the streak is copied into the reply, so that the reply shows the reward as
    // claimed.
    streak->set_rewards_claim_status(index, STREAK_REWARD_CLAIMED);
    *response.mutable_streakreward() = *streak;
}
SANDBOX_CHANGE("claim_streak_reward", ClaimStreakReward);

/// The next reward of the track's tier, and a day's wait for the one after it.
void ClaimDailyReward(World& world, const DailyRewardClaimRequest& request,
                      DailyRewardClaimResponse& response) {
    auto& tracks = *world.Player().mutable_daily_rewards();
    const auto track = std::find_if(tracks.begin(), tracks.end(), [&](const DailyReward& candidate) {
        return candidate.reward_id() == request.reward_id();
    });
    CallOutUnless(track != tracks.end(), NotFound, "no such track");
    CallOutUnless(!track->is_preview(), BadRequest, "a preview has nothing to claim");
    // A track completed, claimed today or moved on past the reward asked for may be another device's doing.
    RefuseUnless(!track->completed(), BadRequest, "nothing to claim");
    // The reset time is the end of the day of the last claim, and the track opens again at that
    // exact second.
    RefuseUnless(track->reset_time() <= world.Now(), BadRequest, "claimed today");
    // The request names the reward that the player was shown. If the track has moved on since, it
    // is refused instead of paying a different one.
    RefuseUnless(
        track->tier_index() == request.tier_index() && track->reward_index() == request.reward_index(),
        BadRequest, "not the next reward");
    const auto* definition =
        List(world.Data().DailyReward()).Find(&Gamedata::DailyReward::Id, track->reward_id());
    RefuseUnless(definition != nullptr, NotFound, "no such track");
    const auto tiers = List(definition->Tiers());
    RefuseUnless(track->tier_index() < static_cast<uint64_t>(tiers.size()), BadRequest, "no such tier");
    const auto rewards = List(tiers[static_cast<int>(track->tier_index())]->Rewards());
    RefuseUnless(track->reward_index() < static_cast<uint64_t>(rewards.size()), BadRequest, "no such reward");
    const auto* reward = rewards[static_cast<int>(track->reward_index())];
    Grant(world, response.mutable_inventory_delta(), reward->ItemId(), reward->Count());
    // With two tiers of three rewards, claiming index 2 of tier 0 leads to index 0 of tier 1.
    track->set_reward_index(track->reward_index() + 1);
    if (track->reward_index() >= static_cast<uint64_t>(rewards.size())) {
        track->set_reward_index(0);
        track->set_tier_index(track->tier_index() + 1);
        if (track->tier_index() >= static_cast<uint64_t>(tiers.size())) {
            // A finished track steps back to its last reward, so its indexes still point at a real
            // one. The completed flag is what stops further claims.
            track->set_tier_index(tiers.size() - 1);
            track->set_reward_index(rewards.size() - 1);
            track->set_completed(true);
        }
    }
    track->set_reset_time(world.DayEnd());
    *response.mutable_dailyreward() = *track;
    // The same deed as a calendar claim, so either kind counts towards it.
    CountDeed(world, Deed::DailyRewardClaimed);
}
SANDBOX_CHANGE("claim_daily_reward", ClaimDailyReward);

}  // namespace

// Moves only the claim state: nothing is granted, no deed is counted and the streak stays as it
// is.
void ClaimTodaysLogins(World& world) {
    DailyLoginStatus& status = Status(world);
    // A day already claimed must not raise the month's count a second time.
    if (status.definition_id() != 0 && !status.today_claimed()) {
        status.set_today_claimed(true);
        status.set_days_claimed_this_month(status.days_claimed_this_month() + 1);
    }
    status.set_today_bonus_granted(true);
    for (DailyReward& track : *world.Player().mutable_daily_rewards()) {
        if (!track.is_preview()) {
            // A reset time already later than today's end is kept, so a wait is never shortened.
            track.set_reset_time(std::max(track.reset_time(), world.DayEnd()));
        }
    }
}

SANDBOX_FEATURE(DailyLogin, "get_daily_login", "claim_daily_login", "buy_expired_daily_login",
                "claim_daily_login_bonus");
SANDBOX_FEATURE(DailyReward, "claim_daily_reward");

}  // namespace Taviolo::Sandbox
