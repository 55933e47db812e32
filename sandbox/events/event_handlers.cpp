// The events screens' requests: the lists, statuses, activation, battles, chests and milestones.

#include <algorithm>
#include <vector>

#include "engine/core/saturating.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/activities.h"
#include "sandbox/player/squads.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

/// The tier whose battle has been started and not yet reported, and its event as it stood at the start.
constexpr const char* UNDER_WAY = "events.battle";
constexpr const char* UNDER_WAY_EVENT = "events.battle.event";
constexpr uint64_t MAX_STARS = 3;
constexpr uint64_t ENEMY_LEVEL = 2;

EventTier TierOf(World& world, const EventIdentifier& id) {
    const std::optional<serverproto::Event> event = FindEvent(world, id.event_content_id());
    RefuseUnless(event.has_value(), NotFound, "the event is not on");
    CallOutUnless(id.tier_index() < static_cast<uint64_t>(event->tiers_size()), BadRequest, "no such tier");
    return event->tiers(static_cast<int>(id.tier_index()));
}

/// Uses one battle of the event's limit, and grants the tier's guaranteed rewards for a win: those for VIPs
/// only to a VIP.
void GrantTierRewards(World& world, const EventTier& tier, EventStatus& status, bool firstWin,
                      InventoryDelta* delta) {
    for (const ItemCountRange& range : tier.battle_node().possible_reward_ranges()) {
        if (!range.guaranteed() || (range.loot_tag() == FIRST_TIME_REWARD && !firstWin) ||
            (range.vip_exclusive() && world.Player().vip_expire_timestamp() <= world.Now())) {
            continue;
        }
        uint64_t count = range.count_min();
        if (range.loot_tag() == PERSISTENT_LOOT) {
            for (PersistentRewards& reward : *status.mutable_persistent_rewards()) {
                if (reward.item_id() == range.item_id() && reward.tier_index() == tier.id().tier_index()) {
                    count = std::min<uint64_t>(
                        count, reward.goal() - std::min(reward.goal(), reward.reward_count()));
                    reward.set_reward_count(reward.reward_count() + count);
                }
            }
        }
        if (count != 0) {
            Grant(world, delta, range.item_id(), static_cast<int64_t>(count));
        }
    }
}

/// Whether the event's battle limit has reset since the player's status was last brought up to date, and so
/// last told: the client still holds the status of before the reset.
bool HasResetSinceTold(World& world, uint64_t eventContentId) {
    for (const EventStatus& status : world.Player().event_status()) {
        if (status.event_content_id() == eventContentId) {
            return status.next_battle_limit_reset_timestamp() != 0 &&
                   status.next_battle_limit_reset_timestamp() <= world.Now();
        }
    }
    return false;
}

void UseBattle(EventStatus& status) {
    CallOutUnless(status.battles_remaining() > 0, BadRequest, "no battles left");
    status.set_battles_remaining(status.battles_remaining() - 1);
}

/// A win opens the next tier.
void RecordWin(World& world, const EventTier& tier, uint64_t stars) {
    EventProgress& progress = ProgressAt(world, tier.id());
    // A win is worth a star at least, told or not, or its first-win rewards would come again.
    progress.set_star_count(
        std::clamp<uint64_t>(std::max<uint64_t>(stars, 1), progress.star_count(), MAX_STARS));
    EventIdentifier next = tier.id();
    next.set_tier_index(next.tier_index() + 1);
    const std::optional<serverproto::Event> event = FindEvent(world, tier.id().event_content_id());
    // The tier that a first win opens is told at once, as the server tells what it unlocks.
    if (event && next.tier_index() < static_cast<uint64_t>(event->tiers_size()) &&
        FindProgress(world, next) == nullptr) {
        EventUnlocked unlocked;
        *unlocked.add_progress() = ProgressAt(world, next);
        world.Push(EVENT_UNLOCKED_DYNAMIC_MESSAGE, unlocked);
    }
}

void GetScheduledEvents(World& world, const GetScheduledEventsRequest&,
                        GetScheduledEventsResponse& response) {
    // What ran out is handed out first, so that the tables' statuses tell it claimed.
    SettleExpiredMilestones(world, response);
    FillScheduledEvents(world, response);
}
SANDBOX_CHANGE("get_scheduled_events", GetScheduledEvents);

void GetDailyEvents(World& world, const GetDailyEventsRequest&, GetDailyEventsResponse& response) {
    for (const auto& event : DailyEvents(world)) {
        *response.add_daily_events() = event;
        StatusOf(world, event);
    }
}
SANDBOX_READ("get_daily_events", GetDailyEvents);

void GetEventStatus(World& world, const GetEventStatusRequest& request, GetEventStatusResponse& response) {
    for (const uint64_t id : request.event_content_ids()) {
        if (const std::optional<serverproto::Event> event = FindEvent(world, id)) {
            *response.add_statuses() = StatusOf(world, *event);
        }
    }
}
SANDBOX_READ("get_event_status", GetEventStatus);

/// The ember group's activation also hands over the statuses of its tower event's maps.
void ActivateEventGroup(World& world, const ActivateEventGroupRequest& request,
                        ActivateEventGroupResponse& response) {
    CallOutUnless(request.event_group_id() == EMBER_GROUP_ID || request.event_group_id() == TIDE_GROUP_ID,
                  NotFound, "no such group");
    world.Number("events.activated." + std::to_string(request.event_group_id())) = 1;
    if (request.event_group_id() == EMBER_GROUP_ID) {
        for (const TowerMap& map : FindTower(world, EMBER_TOWER_ID)->maps()) {
            *response.add_tower_event_statuses() = OpenTowerMap(world, map.id());
        }
    }
}
SANDBOX_CHANGE("activate_event_group", ActivateEventGroup);

void StartBattle(World& world, const EventBattleStartRequest& request, EventBattleStartResponse& response) {
    CallOutUnlessOpen(world, EventFeature(world, request.event_id().event_content_id()));
    const EventTier tier = TierOf(world, request.event_id());
    CallOutUnless(FindProgress(world, tier.id()) != nullptr, BadRequest, "the tier is not open");
    // A co-op tier's battles are matched with a partner; its screen offers no battle alone.
    CallOutUnless(tier.ruleset() != COOP_RULESET, BadRequest, "the tier is fought with a partner");
    const serverproto::Event event = *FindEvent(world, tier.id().event_content_id());
    UseBattle(StatusOf(world, event));
    if (tier.battle_node().entry_cost_id() != 0) {
        Take(world, response.mutable_inventory_delta(), tier.battle_node().entry_cost_id(),
             Saturating::Cast<int64_t>(tier.battle_node().entry_cost_count()));
    }
    Lineup own = OwnLineup(world, request);
    RefuseUnlessSquadMeets(world, tier.battle_node().battle_restriction(), own);
    const BattlePlan plan{
        .Own = std::move(own),
        .Waves = {EnemyLineup(world, {MUDLING, CINDERLING}, ENEMY_LEVEL + request.event_id().tier_index())}};
    response.set_bootstrap_bytes(MakeBootstrap(world, plan).SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
    world.Keep<EventIdentifier>(UNDER_WAY) = tier.id();
    world.Keep<serverproto::Event>(UNDER_WAY_EVENT) = event;
}
SANDBOX_CHANGE("event_battle_start", StartBattle);

void EndBattle(World& world, const EventBattleEndRequest& request, EventBattleEndResponse& response) {
    // The player's other device may have ended the battle first.
    RefuseUnless(world.HasRecord(UNDER_WAY), BadRequest, "no battle under way");
    const EventIdentifier id = world.Record<EventIdentifier>(UNDER_WAY);
    // A battle started in the event's last minutes is reported once it has ended: it ends in the event that
    // it was started in.
    const serverproto::Event event =
        FindEvent(world, id.event_content_id()).value_or(world.Record<serverproto::Event>(UNDER_WAY_EVENT));
    world.Forget(UNDER_WAY);
    world.Forget(UNDER_WAY_EVENT);
    CallOutUnless(event.content_id() == id.event_content_id() &&
                      id.tier_index() < static_cast<uint64_t>(event.tiers_size()),
                  BadRequest, "no battle under way");
    const EventTier& tier = event.tiers(static_cast<int>(id.tier_index()));
    EventStatus& status = StatusOf(world, event);
    if (request.win()) {
        const EventProgress* before = FindProgress(world, id);
        const bool firstWin = before == nullptr || before->star_count() == 0;
        GrantTierRewards(world, tier, status, firstWin, response.mutable_inventory_delta());
        RecordWin(world, tier, request.star_level());
        CountDeed(world, Deed::EventWin);
    }
    *response.mutable_updated_status() = status;
}
SANDBOX_CHANGE("event_battle_end", EndBattle);

void ClaimChest(World& world, const ClaimEventRewardChestRequest& request,
                ClaimEventRewardChestResponse& response) {
    CallOutUnlessOpen(world, EventFeature(world, request.event_id().event_content_id()));
    const EventTier tier = TierOf(world, request.event_id());
    CallOutUnless(tier.has_reward_chest(), BadRequest, "the tier has no chest");
    EventProgress* progress = FindProgress(world, tier.id());
    CallOutUnless(progress != nullptr && progress->star_count() > 0, BadRequest, "the chest is locked");
    CallOutUnless(!progress->reward_chest_claimed(), BadRequest, "the chest has been claimed");
    progress->set_reward_chest_claimed(true);
    for (const ItemCountRange& range : tier.reward_chest().possible_rewards()) {
        Grant(world, response.mutable_inventory_delta(), range.item_id(), range.count_min());
    }
}
SANDBOX_CHANGE("claim_event_reward_chest", ClaimChest);

void RefreshBattleLimit(World& world, const RefreshEventBattleLimitRequest& request,
                        RefreshEventBattleLimitResponse& response) {
    CallOutUnlessOpen(world, EventFeature(world, request.event_content_id()));
    const std::optional<serverproto::Event> event = FindEvent(world, request.event_content_id());
    RefuseUnless(event.has_value(), NotFound, "the event is not on");
    const bool resetUntold = HasResetSinceTold(world, request.event_content_id());
    EventStatus& status = StatusOf(world, *event);
    // A client that asks on the status told before the limit's reset has not yet seen its battles back.
    RefuseUnless(!resetUntold || status.battles_remaining() == 0, BadRequest, "battles are back");
    CallOutUnless(status.battles_remaining() == 0, BadRequest, "battles are left");
    const uint64_t refresh = status.battle_limit_refreshed_count();
    if (!request.use_free_club_support()) {
        // Only the refreshes that are bought run out; a club mate's help pays for one whatever is left.
        CallOutUnless(refresh < static_cast<uint64_t>(event->battle_limit_refresh_cost_size()), BadRequest,
                      "no refresh left");
        const ItemCount& cost = event->battle_limit_refresh_cost(static_cast<int>(refresh));
        Take(world, response.mutable_inventory_delta(), cost.item_id(), static_cast<int64_t>(cost.count()));
    } else {
        ClaimOwnSupport(world, CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT);
    }
    status.set_battle_limit_refreshed_count(refresh + 1);
    status.set_battles_remaining(event->battle_limit());
    *response.mutable_status() = status;
}
SANDBOX_CHANGE("refresh_battle_limit", RefreshBattleLimit);

/// Whether the player holds what one battle of the tier costs to enter.
bool CanPayFor(World& world, const EventTier& tier) {
    const BattleNode& node = tier.battle_node();
    return node.entry_cost_id() == 0 ||
           CountOf(world, node.entry_cost_id()) >= Saturating::Cast<int64_t>(node.entry_cost_count());
}

/// Whether a battle of the tier is won at once now: its event allows it, the tier has been won with every
/// star, a battle of the event's limit is left and the player holds its entry cost. The events screen offers
/// the win of them all by the same rule.
bool CanWinInstantly(World& world, const serverproto::Event& event, const EventTier& tier) {
    const EventProgress* progress = FindProgress(world, tier.id());
    return event.allow_instant_battle() && progress != nullptr && progress->star_count() >= MAX_STARS &&
           StatusOf(world, event).battles_remaining() > 0 && CanPayFor(world, tier);
}

/// A tier won with every star wins at once, for the entry cost that a fought battle of it takes.
void WinInstantly(World& world, const EventIdentifier& id, InventoryDelta* delta) {
    const EventTier tier = TierOf(world, id);
    const serverproto::Event event = *FindEvent(world, id.event_content_id());
    CallOutUnless(event.allow_instant_battle(), BadRequest, "the event has no instant battles");
    const EventProgress* progress = FindProgress(world, id);
    CallOutUnless(progress != nullptr && progress->star_count() >= MAX_STARS, BadRequest,
                  "not won with all stars");
    EventStatus& status = StatusOf(world, event);
    UseBattle(status);
    if (tier.battle_node().entry_cost_id() != 0) {
        Take(world, delta, tier.battle_node().entry_cost_id(),
             Saturating::Cast<int64_t>(tier.battle_node().entry_cost_count()));
    }
    GrantTierRewards(world, tier, status, false, delta);
    CountDeed(world, Deed::EventWin);
}

/// One entry for each item, as several battles' rewards are told at once.
void MergeItems(InventoryDelta& delta) {
    std::vector<InventoryItem> merged;
    for (const InventoryItem& item : delta.items()) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const InventoryItem& kept) {
            return kept.id() == item.id() && kept.club_exclusive() == item.club_exclusive();
        });
        if (same == merged.end()) {
            merged.push_back(item);
        } else {
            same->set_count(same->count() + item.count());
        }
    }
    delta.clear_items();
    for (const InventoryItem& item : merged) {
        *delta.add_items() = item;
    }
}

void InstantBattleEvent(World& world, const InstantBattleEventRequest& request,
                        InstantBattleEventResponse& response) {
    CallOutUnless(request.num_battles() == 1, BadRequest, "one battle at a time");
    CallOutUnlessOpen(world, Gamedata::LockableFeature::InstantBattle);
    CallOutUnlessOpen(world, EventFeature(world, request.event_id().event_content_id()));
    WinInstantly(world, request.event_id(), response.mutable_inventory_delta());
    *response.mutable_updated_status() =
        StatusOf(world, *FindEvent(world, request.event_id().event_content_id()));
}
SANDBOX_CHANGE("instant_battle_event", InstantBattleEvent);

/// Every battle left of every daily tier won with all stars, as far as the player can pay their entry costs.
void InstantBattleAllDaily(World& world, const InstantBattleAllDailyEventsRequest&,
                           InstantBattleAllDailyEventsResponse& response) {
    CallOutUnlessOpen(world, Gamedata::LockableFeature::InstantBattle);
    CallOutUnlessOpen(world, Gamedata::LockableFeature::DailyEvents);
    // The events screen offers the win of them all to a VIP only; a month that ran out while the screen stood
    // open is refused, not called out.
    RefuseUnless(world.Player().vip_expire_timestamp() > world.Now(), BadRequest, "not a VIP");
    uint64_t won = 0;
    for (const auto& event : DailyEvents(world)) {
        for (const auto& tier : event.tiers()) {
            while (CanWinInstantly(world, event, tier)) {
                WinInstantly(world, tier.id(), response.mutable_inventory_delta());
                ++won;
            }
        }
        *response.add_updated_statuses() = StatusOf(world, event);
    }
    // A win of them all that settles no battle is no win: the screen offers it only while a battle is left to
    // win, and one that time or another device took meanwhile is refused rather than answered with nothing.
    RefuseUnless(won != 0, BadRequest, "nothing to win");
    MergeItems(*response.mutable_inventory_delta());
}
SANDBOX_CHANGE("instant_battle_all_daily_events", InstantBattleAllDaily);

void GetMilestoneRewards(World& world, const GetEventMilestoneRewardsRequest& request,
                         GetEventMilestoneRewardsResponse& response) {
    *response.mutable_reward_table() = MilestoneTable(world, request.reward_table_id());
    response.set_stamped_public_club_id(world.Player().club_id());
    // The screen shows the club's points as the sum of what its members gave.
    if (const std::optional<Club> club = ClubShown(world, world.Player().club_id())) {
        AddContributions(world, *club, response.reward_table(), *response.mutable_club_members());
    }
}
SANDBOX_READ("get_event_milestone_rewards", GetMilestoneRewards);

/// What each member of a club gave towards a milestone table: the player their own points, the others a share
/// that falls down the roster.
void GetMilestoneContributions(World& world, const GetEventMilestoneContributionsRequest& request,
                               GetEventMilestoneContributionsResponse& response) {
    const std::optional<Club> club = ClubShown(world, request.club_id());
    RefuseUnless(club.has_value(), NotFound, "no such club");
    AddContributions(world, *club, MilestoneTable(world, request.reward_table_id()),
                     *response.mutable_club_members());
}
SANDBOX_READ("get_event_milestone_contributions", GetMilestoneContributions);

void ClaimMilestoneReward(World& world, const ClaimEventMilestoneRewardRequest& request,
                          ClaimEventMilestoneRewardResponse& response) {
    const EventMilestoneRewardTable table = MilestoneTable(world, request.reward_table_id());
    const auto& rewards = request.is_club_reward() ? table.club_rewards() : table.personal_rewards();
    const EventMilestoneReward* found = nullptr;
    for (const auto& reward : rewards) {
        if (reward.id() == request.reward_id()) {
            found = &reward;
        }
    }
    CallOutUnless(found != nullptr, NotFound, "no such milestone");
    // The claiming window closes with the table: what was reached and left the server hands out by itself. A
    // table left open on a screen as it closed may still be claimed from.
    RefuseUnless(table.expiration_timestamp() == 0 || world.Now() < table.expiration_timestamp(), BadRequest,
                 "the table has run out");
    CallOutUnless(!found->claimed(), BadRequest, "already claimed");
    // A club's rung is the club's to reach: out of a club its points are 0, which still reach a rung of 0.
    const uint64_t points = request.is_club_reward() ? ClubPoints(world, table) : PointsOf(world, table);
    CallOutUnless(points >= found->required_value(), BadRequest, "not reached");
    world.Number("events.milestone." + std::to_string(table.id()) + "." +
                 (request.is_club_reward() ? "club." : "personal.") + std::to_string(request.reward_id())) =
        1;
    for (const auto& item : found->items()) {
        Grant(world, response.mutable_inventory_delta(), item.item_id(), item.count_min());
    }
}
SANDBOX_CHANGE("claim_event_milestone_reward", ClaimMilestoneReward);

}  // namespace
SANDBOX_FEATURE(DailyEvents, "get_daily_events");
// Groups are the scheduled events'.
SANDBOX_FEATURE(ScheduledEvents, "activate_event_group");

}  // namespace Taviolo::Sandbox
