/*
 * Registers badges with the badging controller, feeds it player records, schedules and dispatched
 * actions, and compares the number each badge shows with the one expected. A test usually signs in
 * a record written as message text, makes a badge from named sources, then sends an action or an
 * inventory delta and reads the count again, on the badge already shown or on a fresh one.
 * Timestamps are read against a server clock that the fixture sets to 1000. Tests about events,
 * raids or newly unlocked cards start the domain controller concerned before sending its data, and
 * shut it down at the end.
 */
#include "player/services/badging_controller.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "events/arena/model/lta_actions.h"
#include "events/model/event_domain_controller.h"
#include "events/raid/model/raid_actions.h"
#include "events/raid/model/raid_domain_controller.h"
#include "framework/badges/badge.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "home/model/home_actions.h"
#include "player/model/badge_actions.h"
#include "player/model/player_prefs_keys.h"
#include "social/club/model/club_actions.h"
#include "social/emotes/model/emote_actions.h"
#include "support/kept_moments.h"
#include "support/timed_content_fixture.h"
#include "units/model/unit_details_actions.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {
namespace {

using Feature = Gamedata::LockableFeature;

/// The badging controller's rules, one badge at a time: a badge of the sources given is registered, and its
/// count read back.
class BadgingRules : public TimedContentFixture {
protected:
    // The member initializer below has already resolved the controller when this body runs, so the
    // feature lock controller is bound after that resolve but before Initialize.
    BadgingRules() {
        _container->Bind<FeatureLockController>();
        _badging->Initialize();
        // Fixes now for every test that doesn't move the clock: a reset at 50 is past, an expiry
        // at 5000 is still ahead, and a moment of exactly 1000 tests the boundary.
        SetServerTime(1000);
    }

    /// Sources of the second set are named with their field first: "_source2:LtaPendingRewards".
    Ref<Badge> Show(std::string_view sources, uint64_t id = Badge::INVALID_CONTENT_ID) {
        // Each call makes a new scene object with its own badge, so a test can compare a badge
        // that lived through a change with one registered after it.
        const auto badge = SceneObject::Create("Badge")->AddComponent<Badge>();
        const bool isSecond = sources.starts_with("_source2:");
        // The sources are parsed from text into a field found by reflection, with "|" joining
        // several. The expectation doesn't stop the test: a misspelt source is reported here, and
        // the count read later may then fail as well.
        EXPECT_TRUE(FindField(*badge, isSecond ? "_source2" : "_source")
                        ->value.Parse(isSecond ? sources.substr(sources.find(':') + 1) : sources));
        // The sources and the content id are both in place before the badge is registered, so its
        // first count already has them.
        badge->SetContextContentId(id);
        _badging->RegisterBadge(badge);
        return badge;
    }

    // The leading space lets the result be appended to any record text, and the field may be
    // repeated to unlock several features.
    static std::string Unlocked(Feature feature) {
        return " unlocked_features: " + std::to_string(static_cast<int>(feature));
    }

    // Members are built in the order they are declared, so the runtime exists before the
    // controller is resolved and outlives this reference to it.
    Runtime _runtime;
    Ref<BadgingController> _badging = _container->Resolve<BadgingController>();
};

// Follows two badges with the same sources, one over the whole collection and one for a single
// unit, through a delta and then a change of player.
TEST_F(BadgingRules, CollectionBadgesFollowTheInventory) {
    SignIn("level: 5 unit_inventory {definition_id: 1001 level: 1 rarity: 1}");
    const auto all = Show("UnitTraining|UnitPromotion");
    const auto tolla = Show("UnitTraining|UnitPromotion", Sample::TOLLA);
    EXPECT_EQ(all->Count(), 0);

    // Only unit 1001 is owned, yet Tolla's own badge rises to 1, so a unit not owned can be marked
    // once the items for it are there. The badge without an id counts both units.
    ApplyDelta("items {id: 1 count: 1000000} items {id: 42 count: 9999} items {id: 2002 count: 999}");
    EXPECT_EQ(all->Count(), 2);
    EXPECT_EQ(tolla->Count(), 1);

    // An action that carries no player data must bring badges already registered back to 0, so
    // that no mark outlives the player it was counted for.
    _dispatch->Dispatch(DPlayerChangeAction{});
    EXPECT_EQ(all->Count(), 0);
}

TEST_F(BadgingRules, AFinishedRewardTrackIsNotCounted) {
    const std::string record = Unlocked(Feature::DailyLogin) + Unlocked(Feature::DailyReward) + R"(
        daily_rewards {reward_id: 1 reset_time: 50 completed: true} daily_rewards {reward_id: 2 reset_time: 50}
        daily_rewards {reward_id: 3 reset_time: 5000} daily_login_status {definition_id: 9 today_claimed: true})";
    SignIn(record);
    // At 1000, reward 1 is completed, reward 2 was reset at 50 and is open, reward 3 resets only
    // at 5000, and login 9 is claimed today. Only reward 2 counts, and id 0 gives the total, 1.
    for (const auto& [id, count] : {std::pair{0, 1}, {1, 0}, {2, 1}, {3, 0}, {9, 0}}) {
        EXPECT_EQ(Show("DailyLoginAndReward", id)->Count(), count) << id;
    }

    // The same record with a VIP time that runs until 5000: login 9 now counts although today's is
    // claimed, so the total goes from 1 to 2, reward 2 and login 9.
    SignIn(record + " vip_expire_timestamp: 5000");
    EXPECT_EQ(Show("DailyLoginAndReward", 9)->Count(), 1);
    EXPECT_EQ(Show("DailyLoginAndReward")->Count(), 2);
}

TEST_F(BadgingRules, DailyActivitiesAddCompleteAllAndAnOpenEnergyGift) {
    // Three gifts start at or before now, 1000, yet the badge shows 2 in all, so gifts are not
    // added one by one.
    SignIn(Unlocked(Feature::DailyEnergyGift) + Unlocked(Feature::HeroCampaign) + R"(
        activities {definition_id: 1 type: DAILY_COMPLETE_ALL}
        activities {definition_id: 2 type: DAILY_PLAYER_ACTIVITY current_value: 3 required_value: 3}
        energy_trackers {item_id: 50 daily_gifts {start_timestamp: 1000} daily_gifts {start_timestamp: 999}}
        energy_trackers {item_id: 51 daily_gifts {start_timestamp: 1000}})");
    const auto badge = Show("DailyActivities");
    EXPECT_EQ(badge->Count(), 2);

    // The count doesn't drop by one for each claim: these two together take it from 2 to 1, and
    // claiming activity 1, the one that stands for completing all, takes it to 0.
    _dispatch->Dispatch(DClaimDailyEnergyGiftAction{Sample::PVE_ENERGY});
    _dispatch->Dispatch(DPlayerActivityClaimedAction{2});
    EXPECT_EQ(badge->Count(), 1);
    _dispatch->Dispatch(DPlayerActivityClaimedAction{1});
    EXPECT_EQ(badge->Count(), 0);
}

TEST_F(BadgingRules, ANewFeatureIsMarkedUntilItIsOpened) {
    // No record is signed in here, so the mark can come only from the message that the feature was
    // unlocked, and it must reach a badge registered before that message.
    const auto badge = Show("Shipments");
    _dispatch->Dispatch(
        DLockableFeatureUpdatedDynamicMessage{static_cast<uint64_t>(Feature::Shipments), true});
    EXPECT_EQ(badge->Count(), 1);
    // Clearing is checked on a new badge first and then on the old one, since a stale count on the
    // old one would not show in the new.
    _dispatch->Dispatch(DClearUnlockedFeatureBadgeAction{Feature::Shipments});
    EXPECT_EQ(Show("Shipments")->Count(), 0);
    // The badge that showed it new no longer does, as soon as it is cleared.
    EXPECT_EQ(badge->Count(), 0);
}

TEST_F(BadgingRules, DonationsCountUnseenRequestsThatThePlayerCanMeet) {
    // One piece of item 411 is held and none of 412, which rules out the request for 412. The held
    // piece is not shared out among requests: two for 411 can both count.
    SignIn(Unlocked(Feature::Clubs) + " item_inventory {id: 411 count: 1}");
    const auto badge = Show("ClubDonations");
    // Of these four, only the requests of 10 and 20 count. The one for 412 can't be met, and the
    // last one, for 411 too, is left out because of its owner.
    const auto club = FromText<Serverproto::Club>(R"(
        item_requests {item_id: 411 created: 10} item_requests {item_id: 411 created: 20}
        item_requests {item_id: 412 created: 30} item_requests {item_id: 411 created: 30 owner {id: 'p1'}})");
    // Sends the whole home reply again with the same requests, so that only the donations left
    // differ between two counts.
    const auto countWith = [&](uint64_t donationsLeft) {
        _dispatch->Dispatch(DHomeClubDonationsResponse{.DonationsRemaining = donationsLeft,
                                                       .ItemRequests = ShareAll(club->item_requests())});
        return badge->Count();
    };
    // The donations left cap the count: two requests qualify, so 1 left gives 1 and 9 left gives
    // 2.
    EXPECT_EQ(countWith(1), 1);
    EXPECT_EQ(countWith(9), 2);
    // Seeing the request of 10 marks everything up to that moment as seen, which leaves only the
    // one of 20.
    _dispatch->Dispatch(DClubItemRequestSeenAction{DateTime::FromUnixSeconds(10)});
    EXPECT_EQ(countWith(9), 1);
}

// The last request seen kept ahead of now counts as one seen now: those made before stay seen, and the next
// one is counted. One kept far behind, at 0 or as no number leaves every request unseen.
TEST_F(BadgingRules, DonationsSeenAheadOfNowCountTheNextRequest) {
    SignIn(Unlocked(Feature::Clubs) + " item_inventory {id: 411 count: 1}");
    const auto badge = Show("ClubDonations");
    const auto prefs = _container->Resolve<AccountPrefs>();
    // Each round moves the clock on by 10,000, far more than the 200 added within a round, so time
    // never runs backwards from one kind of kept moment to the next.
    uint64_t now = 1000;
    for (const KeptMomentKind& kind : KeptMomentKinds()) {
        SCOPED_TRACE(kind.Name);
        now += 10'000;
        SetServerTime(now);
        // The stored text is derived from the synced clock, so the server time has to be set
        // first. It also overwrites what the round before left in the preferences.
        prefs->SetPlayerString(PlayerPrefsKeys::LAST_SEEN_CLUB_ITEM_REQUEST_CREATED,
                               kind.Stored(Chronos::SyncedRealTimeUtc()));
        // In the first round now is 11000, and the requests are made at 10900 and 11100, one on
        // each side of it.
        const auto club = FromText<Serverproto::Club>(
            Format("item_requests {item_id: 411 created: {0}} item_requests {item_id: 411 created: {1}}",
                   now - 100, now + 100));
        // Takes the number of requests to list from the front, so the later one can be held back
        // until the clock has passed it.
        const auto countWith = [&](size_t requests) {
            const auto listed = ShareAll(club->item_requests());
            _dispatch->Dispatch(DHomeClubDonationsResponse{
                .DonationsRemaining = 9,
                .ItemRequests = {listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(requests)}});
            return badge->Count();
        };
        // Only the request of 10900 is listed. A kept moment ahead of 11000 is taken as 11000 and
        // hides it; any other kind leaves it unseen.
        EXPECT_EQ(countWith(1), kind.IsAhead ? 0 : 1);
        // The clock is now 11200, past both requests. A kept moment that was ahead must have
        // settled at 11000 rather than move along with the clock, or the request of 11100 would be
        // taken as seen and the count would be 0, not 1.
        SetServerTime(now + 200);
        EXPECT_EQ(countWith(2), kind.IsAhead ? 1 : 2);
        // A real sighting of the later request, at 11100, replaces the kept moment whatever kind
        // it was, so both requests are seen.
        _dispatch->Dispatch(
            DClubItemRequestSeenAction{DateTime::FromUnixSeconds(static_cast<int64_t>(now + 100))});
        EXPECT_EQ(countWith(2), 0);
    }
}

TEST_F(BadgingRules, TheHillsDefenceIsMarkedWhileAPlaceCanBeFilled) {
    // The player owns one unit and one spell, so there is something to put in either place.
    const std::string owned = Unlocked(Feature::Koth) +
                              " unit_inventory {definition_id: 1001} spell_inventory {definition_id: 3001}";
    // The badge is a mark, not a number of free places: the empty squad gives 1 just as a squad
    // lacking only a unit or only a spell does. It goes when both are set.
    for (const auto& [squad, count] : {std::pair{"", 1},
                                       {"unit_ids: 1001", 1},
                                       {"spell_ids: 3001", 1},
                                       {"unit_ids: 1001 spell_ids: 3001", 0}}) {
        SignIn(owned + " squad_selections {game_mode: 9 " + squad + "}");
        EXPECT_EQ(Show("KothDefense")->Count(), count) << squad;
    }
}

// A stone fitted, or spent on a recipe, leaves its row at 0: the mark goes with the last stone, at once, and
// comes back with the next one.
// The hill's badge comes once the rest that home told of is over, without another word from home.
TEST_F(BadgingRules, TheHillIsMarkedOnceItsRestIsOver) {
    constexpr uint64_t REST_END = 1010;
    // The delayed recount needs this service, which the fixture doesn't bind; the test keeps it at
    // hand to tick it itself.
    _container->Bind<Procrastinator>();
    const auto procrastinator = _container->Resolve<Procrastinator>();
    // Moving the server clock alone runs no delayed work. Three frames of half a second, each
    // followed by a tick by hand, give it 1.5 seconds of runtime in which to fire.
    const auto passTo = [&](uint64_t serverTime) {
        SetServerTime(serverTime);
        for (int frame = 0; frame < 3; ++frame) {
            _runtime.Step(0.5f);
            procrastinator->TickUpdate();
        }
    };
    const Ref<Badge> badge = Show("Koth");
    auto koth = NewMessage<Serverproto::HomeKothResponse>();
    koth->set_attack_cooldown_end_time(REST_END);
    // The only word from home in this test. Later changes of the count must come from time
    // passing.
    _dispatch->Dispatch(DHomeKothResponse{koth});
    EXPECT_EQ(badge->Count(), 0) << "the rest runs";
    // The end itself still belongs to the rest: at 1010 the count is 0, and at 1011 it is 1.
    passTo(REST_END);
    EXPECT_EQ(badge->Count(), 0) << "at its very end";
    passTo(REST_END + 1);
    EXPECT_EQ(badge->Count(), 1) << "over";
}

TEST_F(BadgingRules, AThaumarStoneIsMarkedOnlyWhileOneIsHeld) {
    constexpr uint64_t STONE = 22011;
    // Both units start with their place for a stone empty, so the count depends at first only on
    // whether a stone is held.
    SignIn(Unlocked(Feature::ThaumarStone) +
           " unit_inventory {definition_id: 1001} unit_inventory {definition_id: 1002}");
    const auto all = Show("ThaumarStone");
    const auto tolla = Show("ThaumarStone", Sample::TOLLA);
    EXPECT_EQ(all->Count(), 0);

    // One stone with two units that could take it shows 1, so the badge over all units marks that
    // something can be fitted and doesn't count the units.
    ApplyDelta("items {id: 22011 count: 1}");
    EXPECT_EQ(all->Count(), 1) << "a stone came";
    EXPECT_EQ(tolla->Count(), 1);

    // Counts in a delta are relative, so -1 takes the single stone to 0, while the same delta fits
    // it to unit 1001. Unit 1002 keeps its place free, which shows that room alone is not enough.
    ApplyDelta("items {id: 22011 count: -1} units {definition_id: 1001 thaumar_stone_id: 22011}");
    // Stops the test if the stone is still held, since the zeros expected below would then mean
    // nothing.
    ASSERT_EQ(_playerDC->GetItemCount(STONE), 0);
    EXPECT_EQ(all->Count(), 0) << "the last stone was fitted, though another unit has room";
    EXPECT_EQ(tolla->Count(), 0);
    EXPECT_EQ(Show("ThaumarStone")->Count(), 0) << "a badge shown later counts the same";

    // With stones held again, only a unit with room is marked: unit 1001 already wears one, so its
    // own badge stays at 0.
    ApplyDelta("items {id: 22011 count: 2}");
    EXPECT_EQ(all->Count(), 1);
    EXPECT_EQ(Show("ThaumarStone", Sample::BRINDLE)->Count(), 0) << "its place is taken";
}

// The arena's squad screen lets a tired unit be refreshed with exactly its price in stamina, so the mark says
// so too; and the stamina that a reply brings or takes moves the mark at once.
TEST_F(BadgingRules, AnArenaRefreshIsMarkedWhileTheStaminaCoversItsPrice) {
    // Started before the schedule is sent, so that the controller is there to receive the arena.
    const auto events = Start<EventDomainController>();
    Schedule(R"(limited_time_arenas {definition_id: 3 start_time: 500 hidden_start_time: 8000 end_time: 9000
        stamina_data {stamina_item_id: 60 free_stamina_usage_count: 2 stamina_cost: [10, 25]}})");
    // The hero rests until 2000, with one of its two paid refreshes used.
    const auto status = FromText<Serverproto::LimitedTimeArenaStatus>(
        "definition_id: 3 unit_stamina_data {unit_id: 1001 times_battled: 2 times_refreshed: 1 "
        "cooldown_time: "
        "2000}");
    // The price comes from the list by refreshes already used: one used selects the second entry,
    // 25. Holding 24 falls short, 25 pays exactly and 26 leaves one over.
    for (const auto& [owned, count] : {std::pair{24, 0}, {25, 1}, {26, 1}}) {
        SignIn(Unlocked(Feature::LimitedTimeArena) +
               " item_inventory {id: 60 count: " + std::to_string(owned) + "}");
        // The arena's status is sent again after every sign-in, so each count follows a complete
        // set of data for the new player.
        _dispatch->Dispatch(DLtaStatusUpdatedAction{{status}, false});
        // Pins down the price first, so that a wrong count below can only come from comparing it
        // with the stamina.
        ASSERT_EQ(events->GetUnitRefreshCostForLtaBattle(3, Sample::BRINDLE), 25u);
        EXPECT_EQ(Show("_source2:LtaCanAffordUnitStaminaRefresh")->Count(), count) << owned;
    }

    const auto badge = Show("_source2:LtaCanAffordUnitStaminaRefresh");
    // The last sign-in left 26 of item 60. Taking 2 leaves 24, below the price of 25, and adding 1
    // brings back exactly 25, each time on the same badge.
    ApplyDelta("items {id: 60 count: -2}");
    EXPECT_EQ(badge->Count(), 0) << "spent below the price";
    ApplyDelta("items {id: 60 count: 1}");
    EXPECT_EQ(badge->Count(), 1) << "back to the price";
    events->Shutdown();
}

// Only a hero that rests and has a paid refresh left is marked, with stamina enough to pay it.
TEST_F(BadgingRules, AnArenaRefreshIsMarkedOnlyForAHeroThatRests) {
    const auto events = Start<EventDomainController>();
    Schedule(R"(limited_time_arenas {definition_id: 3 start_time: 500 hidden_start_time: 8000 end_time: 9000
        stamina_data {stamina_item_id: 60 free_stamina_usage_count: 2 stamina_cost: [10, 25]}})");
    // Two battles are free, so a unit with 2 fought has used them up. A cooldown that ends at 1000
    // is already over, as now is 1000, and two refreshes use up the two prices in the list.
    const struct {
        const char* Hero;
        const char* Stamina;
        int Count;
    } cases[] = {
        {"resting", "times_battled: 2 cooldown_time: 2000", 1},
        {"with free battles left", "times_battled: 1", 0},
        {"refreshed already", "times_battled: 2 cooldown_time: 2000 times_refreshed: 1 is_refreshed: true",
         0},
        {"rested until now", "times_battled: 2 cooldown_time: 1000", 0},
        {"rested since", "times_battled: 2 cooldown_time: 900", 0},
        {"out of refreshes", "times_battled: 2 cooldown_time: 2000 times_refreshed: 2", 0},
    };
    // 100 covers both prices, 10 and 25, so stamina can't be the reason for any 0 in the table.
    SignIn(Unlocked(Feature::LimitedTimeArena) + " item_inventory {id: 60 count: 100}");
    for (const auto& [hero, stamina, count] : cases) {
        _dispatch->Dispatch(DLtaStatusUpdatedAction{
            {FromText<Serverproto::LimitedTimeArenaStatus>(
                Format("definition_id: 3 unit_stamina_data {{unit_id: 1001 {0}}}", stamina))},
            false});
        EXPECT_EQ(Show("_source2:LtaCanAffordUnitStaminaRefresh")->Count(), count) << hero;
    }
    events->Shutdown();
}

// A raid's start is marked for an officer while the raid has opened and is not under way: on its summary
// when any of its tiers can be paid for, and on a tier's start button when that tier of that raid is open
// and paid for, its price paid exactly too. A raid still to open, or under way, marks nothing.
TEST_F(BadgingRules, ARaidsStartIsMarkedForTheTiersThatAnOfficerCanPayFor) {
    constexpr uint64_t OPEN_RAID = 501;
    constexpr uint64_t COMING_RAID = 502;
    constexpr uint64_t RUNNING_RAID = 503;
    const auto raids = Start<RaidDomainController>();
    // The third tier of every raid is locked; the first two are open.
    const auto tiers = [](uint64_t raid) {
        return FromText<Serverproto::RaidTiersStatus>(Format(
            "raid_id: {0} statuses {{tier_index: 0}} statuses {{tier_index: 1}} statuses {{tier_index: 2 "
            "is_locked: true}}",
            raid));
    };
    // Sends the definitions first, then the raids' states, then the states of their tiers. The
    // coming raid starts at 5000 and the clock stands at 1000, so it differs from the open one
    // only in its start.
    const auto load = [&] {
        std::vector<Message<Serverproto::RaidDefinition>> definitions;
        for (const auto& [raid, start] : {std::pair{OPEN_RAID, 0}, {COMING_RAID, 5000}, {RUNNING_RAID, 0}}) {
            definitions.push_back(FromText<Serverproto::RaidDefinition>(Format(
                "id: {0} start_timestamp: {1} tiers {{start_cost_id: 1 start_cost_count: 100}} tiers "
                "{{start_cost_id: 1 start_cost_count: 200}} tiers {{start_cost_id: 1 start_cost_count: 300}}",
                raid, start)));
        }
        _dispatch->Dispatch(DRaidDefinitionsLoadedAction{definitions});
        _dispatch->Dispatch(DRaidStatusesLoadedAction{
            {FromText<Serverproto::RaidStatus>(Format("raid_id: {0} current_state: UNSTARTED", OPEN_RAID)),
             FromText<Serverproto::RaidStatus>(Format("raid_id: {0} current_state: UNSTARTED", COMING_RAID)),
             FromText<Serverproto::RaidStatus>(
                 Format("raid_id: {0} current_state: IN_PROGRESS", RUNNING_RAID))},
            true});
        for (const uint64_t raid : {OPEN_RAID, COMING_RAID, RUNNING_RAID}) {
            _dispatch->Dispatch(DRaidTiersStatusLoadedAction{tiers(raid)});
        }
    };
    // The raid and tier are set after the badge has been registered, so the count read must follow
    // a context that changes later.
    const auto tierBadge = [&](uint64_t raid, int tier) {
        const auto badge = Show("_source2:RaidTierHasEnoughCurrency");
        badge->SetContext(raid, tier);
        return badge->Count();
    };
    // The tiers cost 100, 200 and 300. Gold of 250 or 200 pays for the first two, 100 for the
    // first alone and 99 for none. The member's 1000 would cover every price, so only the role
    // keeps the marks away.
    const struct {
        const char* Case;
        const char* Role;
        int Gold;
        std::vector<int> OpenRaidsTiers;
    } cases[] = {
        {"a leader who can pay for two tiers", "LEADER_ROLE", 250, {1, 1, 0}},
        {"a co-leader with the second tier's price", "CO_LEADER_ROLE", 200, {1, 1, 0}},
        {"a leader with the first tier's price", "LEADER_ROLE", 100, {1, 0, 0}},
        {"a leader short of every price", "LEADER_ROLE", 99, {0, 0, 0}},
        {"a member", "MEMBER_ROLE", 1000, {0, 0, 0}},
    };
    for (const auto& [name, role, gold, expected] : cases) {
        SignIn(Format("club_id: \"c\" club_role: {0} item_inventory {{id: 1 count: {1}}}", role, gold));
        load();
        // The summary's badge shows 1 however many tiers can be paid for: 250 gold opens two of
        // them and still gives 1.
        const bool any = std::ranges::count(expected, 1) > 0;
        EXPECT_EQ(Show("_source2:RaidEnoughCurrency", OPEN_RAID)->Count(), any ? 1 : 0) << name;
        std::vector<int> shown;
        for (int tier = 0; tier < 3; ++tier) {
            shown.push_back(tierBadge(OPEN_RAID, tier));
        }
        EXPECT_EQ(shown, expected) << name;
        // The first tier is the cheapest and is not locked, so for an officer with 100 or more
        // only the raid's own state can keep it at 0.
        for (const uint64_t raid : {COMING_RAID, RUNNING_RAID}) {
            EXPECT_EQ(Show("_source2:RaidEnoughCurrency", raid)->Count(), 0) << name << ": raid " << raid;
            EXPECT_EQ(tierBadge(raid, 0), 0) << name << ": raid " << raid;
        }
    }
    raids->Shutdown();
}

// Two raids that share one table of milestones: each raid's own badge counts the table's rungs that wait, and
// a badge over every raid, as home's, counts each rung once. A raid's chests are counted on its own badge,
// and on one over every raid.
TEST_F(BadgingRules, ARaidsMilestonesAreCountedOncePerTableAndItsChestsOnItsOwnBadge) {
    constexpr uint64_t COURT = 501;
    constexpr uint64_t GROVE = 502;
    constexpr uint64_t ALONE = 503;
    const auto raids = Start<RaidDomainController>();
    const auto events = Start<EventDomainController>();
    // Personal rungs are measured by the points item held: 450 of item 16 for table 75 and 100 of
    // item 17 for table 76.
    SignIn("club_id: 'c' item_inventory {id: 16 count: 450} item_inventory {id: 17 count: 100}");
    std::vector<Message<Serverproto::RaidDefinition>> definitions;
    // The first two raids name the same table, 75, and the third has a table of its own.
    for (const auto& [raid, table] : {std::pair{COURT, 75}, {GROVE, 75}, {ALONE, 76}}) {
        definitions.push_back(FromText<Serverproto::RaidDefinition>(
            Format("id: {0} milestone_reward_table: {1}", raid, table)));
    }
    _dispatch->Dispatch(DRaidDefinitionsLoadedAction{definitions});
    std::vector<Message<Serverproto::RaidStatus>> statuses;
    for (const uint64_t raid : {COURT, GROVE, ALONE}) {
        statuses.push_back(FromText<Serverproto::RaidStatus>(Format("raid_id: {0}", raid)));
    }
    _dispatch->Dispatch(DRaidStatusesLoadedAction{statuses, true});
    // The shared table: two personal rungs reached, one claimed, and the club's first; the other: one.
    _dispatch->Dispatch(
        DMilestoneRewardStatusFetchedAction{FromText<Serverproto::EventMilestoneRewardStatus>(R"(
        reward_table_id: 75 milestone_point_item_id: 16 expiration_timestamp: 5000
        stamped_public_club_id: 'c' club_points: 2500
        personal_rewards {id: 1 required_value: 100 claimed: true} personal_rewards {id: 2 required_value: 400}
        personal_rewards {id: 3 required_value: 1000}
        club_rewards {id: 1 required_value: 2000} club_rewards {id: 2 required_value: 8000})")});
    _dispatch->Dispatch(
        DMilestoneRewardStatusFetchedAction{FromText<Serverproto::EventMilestoneRewardStatus>(R"(
        reward_table_id: 76 milestone_point_item_id: 17 expiration_timestamp: 5000
        personal_rewards {id: 1 required_value: 100})")});
    // Table 75 has two rungs waiting: the personal one at 400, within 450, and the club's at 2000,
    // within 2500. The one at 100 is claimed, and 1000 and 8000 are out of reach. Table 76 has
    // one, met exactly at 100. Every raid together gives 2 + 1 = 3, not 2 + 2 + 1.
    const struct {
        const char* Case;
        uint64_t Raid;
        int Milestones;
    } cases[] = {
        {"the court", COURT, 2}, {"the grove", GROVE, 2}, {"the raid alone", ALONE, 1}, {"every raid", 0, 3}};
    for (const auto& [name, raid, milestones] : cases) {
        EXPECT_EQ(Show("_source2:RaidUnclaimedMilestoneRewards", raid)->Count(), milestones) << name;
    }

    // These three are registered before the chest arrives, so they show that its arrival recounts
    // badges already on screen.
    const auto everyRaid = Show("_source2:RaidPendingRewards");
    const auto court = Show("_source2:RaidPendingRewards", COURT);
    const auto grove = Show("_source2:RaidPendingRewards", GROVE);
    EXPECT_EQ(everyRaid->Count(), 0);
    _dispatch->Dispatch(DRaidPendingRewardsLoadedAction{
        {FromText<Serverproto::PendingRaidReward>(Format("id: 'chest' raid_id: {0}", COURT))}});
    EXPECT_EQ(everyRaid->Count(), 1);
    EXPECT_EQ(court->Count(), 1);
    EXPECT_EQ(grove->Count(), 0) << "another raid's chest";
    events->Shutdown();
    raids->Shutdown();
}

// A group counts the rungs of its tower's milestones that wait, personal and the club's: from the schedule
// that tells of both the group and its milestones, as home's first reply does, and one fewer once a rung is
// claimed.
TEST_F(BadgingRules, AGroupCountsItsMilestonesAsTheyArriveAndAsTheyAreClaimed) {
    const auto events = Start<EventDomainController>();
    SignIn("club_id: 'c' item_inventory {id: 4 count: 60}");
    // Two badges that should agree: the schedule below holds a tower event but no scheduled event,
    // so the first has only the group to count.
    const auto home = Show("ScheduledEvent|ScheduledEventGroup");
    const auto group = Show("ScheduledEventGroup", 3);
    // The tower event ties the group to its milestones, by group 3 and table 9. With 60 points the
    // rung at 50 waits and the one at 150 doesn't; with the club's 1200, those at 0 and 1000 wait
    // and 5000 doesn't. A required value of 0 counts as reached, which makes three.
    Schedule(R"(event_groups {content_id: 3 has_player_activated: true}
        tower_events {content_id: 30 event_group_id: 3 milestone_reward_table_id: 9}
        milestone_reward_statuses {reward_table_id: 9 milestone_point_item_id: 4 expiration_timestamp: 5000
            stamped_public_club_id: 'c' club_points: 1200
            personal_rewards {id: 1 required_value: 50} personal_rewards {id: 2 required_value: 150}
            club_rewards {id: 1 required_value: 0} club_rewards {id: 2 required_value: 1000}
            club_rewards {id: 3 required_value: 5000}})");
    EXPECT_EQ(home->Count(), 3);
    EXPECT_EQ(group->Count(), 3);
    // Names the table, the rung and the kind. The kind matters, as a personal rung also has id 2:
    // that one was never reached, and claiming the club's takes the count from 3 to 2.
    _dispatch->Dispatch(DEventMilestoneRewardClaimed{9, 2, EventMilestoneRewardType::Club});
    EXPECT_EQ(home->Count(), 2);
    EXPECT_EQ(group->Count(), 2);
    events->Shutdown();
}

// A badge that counts both the events and their groups, as home's events button does, counts each playable
// event once: within its group when the schedule holds the group, as the one activation that a group waiting
// for it stands for, and by itself otherwise. The events' badge alone counts every playable event.
TEST_F(BadgingRules, EventsAndTheirGroupsCountEachPlayableEventOnce) {
    const auto events = Start<EventDomainController>();
    // Every event made here runs from 500 to 5000 and so is open at 1000; only its battles left
    // and its group tell it apart. Group 0 means none.
    const auto event = [](uint64_t id, uint64_t group) {
        return Format(
            "scheduled_events {{content_id: {0} event_group_id: {1} begin_timestamp: 500 "
            "end_timestamp: 5000 tiers {{}}}}",
            id, group);
    };
    const std::string activated = "event_groups {content_id: 3 has_player_activated: true} ";
    // Each row gives the count with both sources, then each alone. The waiting group stands for
    // its two events as one, so both sources show 1 while the events alone show 2. Event 9 in
    // group 4, which the schedule lacks, counts by itself: 1 within group 3 and 1 outside make 2.
    const struct {
        const char* Case;
        std::string Schedule;
        int Both, EventsAlone, GroupsAlone;
    } cases[] = {
        {"two events of a group", activated + event(8, 3) + event(9, 3), 2, 2, 2},
        {"one of a group and one of none", activated + event(8, 3) + event(9, 0), 2, 2, 1},
        {"a schedule without groups", event(8, 0) + event(9, 0), 2, 2, 0},
        {"a group that waits to be activated",
         "event_groups {content_id: 3 has_player_activated: false} " + event(8, 3) + event(9, 3), 1, 2, 1},
        {"one of a group that the schedule does not hold", activated + event(8, 3) + event(9, 4), 2, 2, 1},
        {"one of a group, the other out of battles", activated + event(8, 3) + event(7, 3), 1, 1, 1},
    };
    // Events 8 and 9 have battles left. Event 7 names no number, which reads as 0, so it is not
    // playable.
    SignIn(
        "event_status {event_content_id: 8 battles_remaining: 2} "
        "event_status {event_content_id: 9 battles_remaining: 1} event_status {event_content_id: 7}");
    for (const auto& [name, schedule, both, eventsAlone, groupsAlone] : cases) {
        // Each schedule must replace the one before as a whole: the third case expects no groups
        // right after two that held group 3.
        Schedule(schedule);
        EXPECT_EQ(Show("ScheduledEvent|ScheduledEventGroup")->Count(), both) << name;
        EXPECT_EQ(Show("ScheduledEvent")->Count(), eventsAlone) << name;
        EXPECT_EQ(Show("ScheduledEventGroup")->Count(), groupsAlone) << name;
    }
    events->Shutdown();
}

TEST_F(BadgingRules, NewSkinsEmotesAndPinsAreCountedUntilTheyAreSeen) {
    constexpr uint64_t EMOTE = 21901;
    constexpr uint64_t PIN = 21902;
    // Adds an emote and two kinds of pin to the sample data before the tracker starts and before
    // any of them is owned.
    _gamedata->SetGamedata(SampleGamedataWith(
        "{inventory_item: [{id: 21901, type: Emote, sub_data_type: EmoteSubData, sub_data: {template: "
        "\"emotes/wave\"}}, {id: 21902, type: LimitedPin}, {id: 21903, type: SeasonalPassportPin}]}"));
    // Running before the delta, so that it can see the items arrive and keep them as new.
    const auto tracker = Start<CardUnlockTrackerController>();
    SignIn(Unlocked(Feature::Pins));
    ApplyDelta(
        "items {id: 2501 count: 1} items {id: 21901 count: 1} items {id: 21902 count: 1}"
        "items {id: 21903 count: 1}");

    struct Case {
        const char* Sources;
        uint64_t Id;
        int Count;
    };
    // The skin belongs to Brindle and is counted only on a badge that names the unit; without an
    // id it gives 0. Emotes and pins work the other way: without an id they give their total, 1
    // and 2, and with one they answer for that item alone, so an emote's id gives 0 among the
    // pins.
    for (const auto& [sources, id, count] :
         {Case{"UnitSkin", Sample::BRINDLE, 1}, Case{"UnitSkin", Sample::TOLLA, 0},
          Case{"UnitSkin", Badge::INVALID_CONTENT_ID, 0}, Case{"NewEmote", Badge::INVALID_CONTENT_ID, 1},
          Case{"NewEmote", EMOTE, 1}, Case{"NewEmote", PIN, 0}, Case{"Pins", Badge::INVALID_CONTENT_ID, 2},
          Case{"Pins", PIN, 1}, Case{"Pins", EMOTE, 0}}) {
        EXPECT_EQ(Show(sources, id)->Count(), count) << sources << " " << id;
    }

    const auto skin = Show("UnitSkin", Sample::BRINDLE);
    const auto emotes = Show("NewEmote");
    const auto pins = Show("Pins");
    // Skins are seen per unit, by viewing that unit's skins, while an emote is seen once it is
    // selected.
    _dispatch->Dispatch(DUnitSkinsViewedAction{Sample::BRINDLE});
    _dispatch->Dispatch(DEmoteInventoryItemSelectAction{.EmoteItemId = EMOTE});
    EXPECT_EQ(skin->Count(), 0);
    EXPECT_EQ(emotes->Count(), 0);

    // A book that has just opened is marked once, whatever it holds.
    _dispatch->Dispatch(DLockableFeatureUpdatedDynamicMessage{static_cast<uint64_t>(Feature::Pins), true});
    // The mark for the newly opened feature takes the place of the pins' own count instead of
    // adding to it: 1 is shown, not 2 or 3.
    EXPECT_EQ(pins->Count(), 1);
    _dispatch->Dispatch(DClearUnlockedFeatureBadgeAction{Feature::Pins});
    // Clearing the feature's mark doesn't mark the pins as seen, so both come back into the count.
    EXPECT_EQ(Show("Pins")->Count(), 2);
    EXPECT_EQ(pins->Count(), 2) << "the badge that showed the book new, counted again";
    tracker->Shutdown();
}

}  // namespace
}  // namespace Taviolo
