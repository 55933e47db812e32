// BadgingController: what each source counts.

#include <algorithm>
#include <vector>

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/arena/model/lta_battle_costs.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_utility.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/badges/badge.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/services/badging_controller.h"
#include "pve/campaign/model/campaign_utility.h"
#include "social/club/model/club_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "store/model/store_data.h"
#include "store/model/store_utility.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {

namespace {

// One source is one bit, so a 32-bit set holds at most 32 of them. UpdateBadgeCount shifts by 0 to
// 31; a larger number here would shift past the width of an int.
constexpr int SOURCES_PER_SET = 32;
constexpr int KOTH_SQUAD_UNITS = 5;
constexpr int KOTH_SQUAD_SPELLS = 2;

// A badge without a content id stands for the whole list, so it selects every entry. With an id it
// selects just the entry that carries it: a badge for 12 takes 12 and refuses 13.
bool Selects(uint64_t badgeId, uint64_t id) {
    return badgeId == Badge::INVALID_CONTENT_ID || badgeId == id;
}

// Adds up in 64 bits whatever countOf returns. A bool adds 0 or 1, so the same helper serves
// yes-or-no marks and real counts, and an empty list gives 0.
template <class List, class CountOf>
int64_t Sum(const List& list, CountOf countOf) {
    int64_t sum = 0;
    for (const auto& element : list) {
        sum += countOf(element);
    }
    return sum;
}

}  // namespace

// Recomputes the badge from nothing on each call, so a source that has gone quiet drops out
// without anyone subtracting it. A badge with Inbox at 3 and SpellUpgrade at 2 shows 5.
void BadgingController::UpdateBadgeCount(const Ref<Badge>& badge) {
    int64_t count = 0;
    for (int bit = 0; bit < SOURCES_PER_SET; ++bit) {
        if (const auto source = static_cast<BadgingSource>(1 << bit); badge->HasSource(source)) {
            // The three functions share one enum but handle different sources, and each returns 0
            // for a source it does not know. Adding them therefore counts a source once. A source
            // given a case in two of them would be counted twice.
            count += CountCollection(source, *badge) + CountRewards(source, *badge) + CountSocial(source);
        }
        // The same bit means something else in the second enum, so both sets are tested for every
        // bit and kept apart by type.
        if (const auto source = static_cast<BadgingSource2>(1 << bit); badge->HasSource(source)) {
            count += CountOthers(source, *badge);
        }
    }
    // The clamp must come before the cast: a sum above the int range would otherwise wrap, and a
    // negative one would reach the badge as it is.
    badge->SetCount(static_cast<int>(std::clamp<int64_t>(count, 0, std::numeric_limits<int>::max())));
}

// A badge with a content id asks about that one unit, spell, pin or emote, mostly for a plain yes
// or no that becomes 1 or 0. Without an id, the unit and spell upgrade sources read
// _sharedBadgeCounts, which is only as fresh as the last CacheSharedBadgeCounts.
int64_t BadgingController::CountCollection(BadgingSource source, const Badge& badge) const {
    const uint64_t id = badge.ContextContentId();
    const int index = badge.ContextIndex();
    const bool hasId = id != Badge::INVALID_CONTENT_ID;
    const bool hasIndex = index != Badge::INVALID_CONTEXT_INDEX;
    const InventoryUtility& rules = *_inventoryUtility;
    switch (source) {
        case BadgingSource::UnitTraining:
            return hasId ? rules.GetUnitTrainingStatus(id) == InventoryUtility::UnitTrainingStatus::CanTrain
                         : _sharedBadgeCounts.TrainableUnits;
        case BadgingSource::UnitPromotion:
            return hasId ? rules.CanPromoteUnit(id) : _sharedBadgeCounts.PromotableUnits;
        case BadgingSource::UnitAbility:
            if (!hasId) {
                return _sharedBadgeCounts.UnitsWithAbilityUpgrades;
            }
            // The index narrows the question to one ability of the unit; without it any ability
            // will do. The index has a meaning only together with an id, which is why the case
            // without an id returns first.
            return hasIndex ? rules.CanUpgradeAbility(id, index) : rules.CanUpgradeAbility(id);
        case BadgingSource::UnitGear:
            if (!hasId) {
                return _sharedBadgeCounts.UnitsWithGearToAdvance;
            }
            // Joined with "or" so that a unit with one piece to wear and another to craft still
            // counts once. GetCountOfUnitsWithGearToAdvance uses the same pair of tests; change
            // both together, or the total stops matching the cards.
            return hasIndex ? rules.CanEquipGear(id, index) || rules.CanCraftGear(id, index)
                            : rules.CanEquipGear(id) || rules.CanCraftGear(id);
        case BadgingSource::SpellUpgrade:
            return hasId ? rules.CanUpgradeSpell(id) : _sharedBadgeCounts.UpgradeableSpells;
        case BadgingSource::ThaumarStone:
            // This has no shared total: it is worked out on each count, and only once the feature
            // is unlocked. Without an id the answer is whether there is such a unit, so three of
            // them still give 1.
            return IsUnlocked(Feature::ThaumarStone) &&
                   (hasId ? rules.UnitCanEquipThaumarStone(id) : rules.AnyUnitCanEquipThaumarStone());
        case BadgingSource::Pins:
            if (!IsUnlocked(Feature::Pins)) {
                return 0;
            }
            if (hasId) {
                return _cardUnlockTracker->PinIsNew(id);
            }
            // While the feature itself is new, the book's button says so once rather than count pins.
            return IsNewFeature(Feature::Pins) ? 1 : _cardUnlockTracker->GetNumNewPins();
        case BadgingSource::UnitSkin:
            // New skins are marked on a unit only. A badge with this source and no id gets 0, as
            // there is no total to fall back on.
            return hasId && _cardUnlockTracker->UnitHasUnviewedSkins(id);
        case BadgingSource::NewEmote:
            return hasId || hasIndex ? _cardUnlockTracker->EmoteIsNew(id)
                                     : _cardUnlockTracker->GetNumNewEmotes();
        default:
            return 0;
    }
}

int64_t BadgingController::CountRewards(BadgingSource source, const Badge& badge) const {
    const uint64_t id = badge.ContextContentId();
    const bool hasId = id != Badge::INVALID_CONTENT_ID;
    switch (source) {
        case BadgingSource::DailyActivities:
            return GetDailyActivitiesCount(id);
        case BadgingSource::LifetimeActivities:
            return GetPlayerActivityBadgeCount(Serverproto::LIFETIME_PLAYER_ACTIVITY, id);
        case BadgingSource::PassportSeasonActivities:
            if (!IsUnlocked(Feature::PassportSeason)) {
                return 0;
            }
            // The free track counts for everyone, the other only for a gold player. With 2 free
            // and 3 gold activities complete, a gold player sees 5 and the others see 2.
            return GetPlayerActivityBadgeCount(Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY, id) +
                   (_passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()
                        ? GetPlayerActivityBadgeCount(Serverproto::SEASONAL_PLAYER_ACTIVITY, id)
                        : 0);
        case BadgingSource::DailyLoginAndReward:
            // Login and reward share one source and one count, so both features have to be
            // unlocked before either part shows.
            return IsUnlocked(Feature::DailyLogin) && IsUnlocked(Feature::DailyReward)
                       ? GetDailyLoginAndRewardCount(id)
                       : 0;
        case BadgingSource::Store:
            return GetStoreCount(badge);
        case BadgingSource::Shipments:
            // Shipments have no number of their own: the badge is 1 from the moment the feature is
            // marked as new until DClearUnlockedFeatureBadgeAction clears that mark.
            return IsUnlocked(Feature::Shipments) && IsNewFeature(Feature::Shipments);
        case BadgingSource::ScheduledEvent:
            if (hasId) {
                // The unit of the count changes with the id: one event's badge tells of the
                // battles left in it, while the badge without an id below counts events.
                return static_cast<int>(_eventUtility->GetPlayableBattlesRemaining(id));
            }
            // A badge that counts the groups too has the events of a group counted there, as its battles
            // or as the one activation that they wait for: here it counts the events that no group holds.
            if (badge.HasSource(BadgingSource::ScheduledEventGroup)) {
                return Lists::Count(_eventDC->GetScheduledEvents(), [this](const auto& event) {
                    return !_eventDC->GetScheduledEventGroup(event->event_group_id()) &&
                           _eventUtility->HasPlayableEventTier(*event);
                });
            }
            return _eventUtility->GetCountOfPlayableScheduledEvents();
        case BadgingSource::ScheduledEventGroup:
            if (hasId) {
                // Events to play and milestone rewards to claim are added, so a group with no
                // battle left stays marked while a reward waits: 0 events and 2 rewards give 2.
                return _eventUtility->GetCountOfPlayableScheduledEventsWithinEventGroup(id) +
                       _eventUtility->GetCountOfClaimableEventMilestoneRewardsWithinEventGroup(id);
            }
            return _eventUtility->GetCountOfPlayableScheduledEventsWithinEventGroups() +
                   _eventUtility->GetCountOfClaimableEventMilestoneRewardsWithinEventGroups();
        default:
            return 0;
    }
}

int64_t BadgingController::CountSocial(BadgingSource source) const {
    const auto& player = _playerDC->Player();
    // True only with a player present, so the club cases below may dereference player once
    // isInClub has been tested.
    const bool isInClub = player && PlayerExtensions::IsInAnyClub(*player);
    switch (source) {
        case BadgingSource::Inbox:
            return _unreadInboxMessageCount;
        case BadgingSource::News:
            return IsUnlocked(Feature::Newsletter) ? _unreadNewsletterMessageCount : 0;
        case BadgingSource::Helpdesk:
            return _helpdeskUnreadCount;
        case BadgingSource::Friends:
            // The friend feature's lock hides requests that are already pending; they are counted
            // as soon as it opens and the source is recounted.
            return IsUnlocked(Feature::Friends) ? _playerDC->GetFriendRequestPendingSelfAcceptCount() : 0;
        case BadgingSource::SocialGiftRecieved:
            return _playerDC->GetSocialGiftCount();
        case BadgingSource::Clubs:
            return IsNewFeature(Feature::Clubs);
        case BadgingSource::ClubJoinRequests:
            // Requests to join concern members and invites concern players without a club, so at
            // most one of these two sources counts at a time.
            return IsUnlocked(Feature::Clubs) && isInClub ? _clubDC->NumClubJoinRequests(*player) : 0;
        case BadgingSource::ClubInvites:
            // The player is tested by itself here: isInClub is also false when there is no player,
            // and the id below would then be read through null.
            return IsUnlocked(Feature::Clubs) && player && !isInClub
                       ? _clubDC->NumIncomingClubInvites(player->id())
                       : 0;
        case BadgingSource::ClubDonations:
            return IsUnlocked(Feature::Clubs) ? _clubDonationsBadgeCount : 0;
        case BadgingSource::ClubDungeon:
            // The stored flag may outlive the membership, so the club is checked at each count. A
            // player who leaves the club loses the mark at the next recount, with no need to reset
            // the flag.
            return isInClub && _showClubDungeonBadge;
        case BadgingSource::ClubActivities:
            return isInClub && _showClubActivitiesBadge;
        case BadgingSource::ClubWarRegister:
            return _showClubWarRegisterBadge;
        case BadgingSource::ClubWarReward:
            return _showClubWarRewardBadge;
        case BadgingSource::Koth:
            return _showKothBadge;
        case BadgingSource::KothDefense:
            return GetKothDefenseCount();
        default:
            return 0;
    }
}

int64_t BadgingController::CountOthers(BadgingSource2 source, const Badge& badge) const {
    const uint64_t id = badge.ContextContentId();
    const bool hasId = id != Badge::INVALID_CONTENT_ID;
    switch (source) {
        case BadgingSource2::NewCampaigns:
            return _campaignUtility->GetNewCampaigns();
        case BadgingSource2::EventMilestonePersonalReward:
            // The id is the one that GetMilestoneRewardCount passes to the same function, that of
            // a milestone table and not of an event.
            return hasId ? _eventUtility->GetCountOfClaimablePersonalEventMilestoneRewards(id)
                         : _eventUtility->GetCountOfClaimablePersonalEventMilestoneRewards();
        case BadgingSource2::EventMilestoneClubReward:
            return hasId ? _eventUtility->GetCountOfClaimableClubEventMilestoneRewards(id)
                         : _eventUtility->GetCountOfClaimableClubEventMilestoneRewards();
        case BadgingSource2::LeaderboardChallengeUnclaimedMilestoneRewards:
            return Sum(_leaderboardChallengeDC->GetDefinitions(), [&](const auto& challenge) {
                return Selects(id, challenge->definition_id())
                           ? GetMilestoneRewardCount(challenge->personal_milestone_table_id())
                           : 0;
            });
        case BadgingSource2::RaidPendingRewards:
            // A raid's row tells of its own chests, which its summary hands out: another raid's would lead
            // the player to a summary with none.
            return hasId ? !_raidDC->GetPendingRewardsForRaid(id).empty()
                         : !_raidDC->GetPendingRaidRewards().empty();
        case BadgingSource2::RaidUnclaimedMilestoneRewards:
            return CountRaidMilestones(id);
        case BadgingSource2::NewActiveRaidsNotSeen:
        case BadgingSource2::RaidAttemptsRemaining:
        case BadgingSource2::RaidEnoughCurrency:
        case BadgingSource2::RaidTierHasEnoughCurrency:
            // A tier's badge names its raid by the id and the tier by the index: a raid's tier 0 and the same
            // tier of another raid are not counted for it.
            return Sum(_raidDC->GetRaidStatuses(), [&](const auto& raid) {
                // One walk serves the four raid sources. Without an id the results of the raids
                // are added, so two raids that each have a tier within reach give 2.
                return Selects(id, raid->raid_id()) ? CountForRaid(source, *raid, badge.ContextIndex()) : 0;
            });
        case BadgingSource2::LtaUnclaimedMilestoneRewards:
        case BadgingSource2::LtaFirstSeenActive:
        case BadgingSource2::LtaJustFinishedClosed:
        case BadgingSource2::LtaFirstSeenPreview:
        case BadgingSource2::LtaPendingRewards:
        case BadgingSource2::LtaCanAffordUnitStaminaRefresh:
            // The lock is tested once for the six arena sources, before any arena is looked at.
            // The list in ARENA_SOURCES names the same six and should be kept in step with these
            // cases.
            if (!IsUnlocked(Feature::LimitedTimeArena)) {
                return 0;
            }
            return Sum(_eventDC->LimitedTimeArenas(), [&](const auto& entry) {
                return Selects(id, entry.first) ? CountForArena(source, *entry.second) : 0;
            });
        case BadgingSource2::ExpeditionUnclaimedRewards:
            return IsUnlocked(Feature::Expeditions) ? _expeditionDC->GetCountOfExpeditionRewards() : 0;
        case BadgingSource2::SocialPvpBattleInvitesMissed:
            return _playerDC->GetSocialPvpBattleInvitesMissedCount();
        default:
            return 0;
    }
}

// Gives what one raid adds for one source. Only the remaining attempts can exceed 1; the other
// sources are a yes or a no for the raid, even when several of its tiers qualify.
int64_t BadgingController::CountForRaid(BadgingSource2 source, const Serverproto::RaidStatus& raid,
                                        int tierIndex) const {
    const auto definition = _raidDC->GetRaidDefinition(raid.raid_id());
    // A raid without a definition, as one of a kind that this client does not know, is on no screen: nothing
    // that counted it could ever be cleared.
    if (!definition) {
        return 0;
    }
    const Serverproto::ClubRole role = _playerDC->Record().club_role();
    // A raid still to open cannot be started yet, as its tiers' start buttons say.
    const bool mayStart =
        raid.current_state() == Serverproto::UNSTARTED &&
        (role == Serverproto::CO_LEADER_ROLE || role == Serverproto::LEADER_ROLE) &&
        Chronos::FromServerTimestampS(definition->start_timestamp()) <= Chronos::SyncedRealTimeUtc();
    switch (source) {
        case BadgingSource2::NewActiveRaidsNotSeen:
            // The attempt id is what the seen mark is looked up by, so a raid in progress without
            // one is not announced.
            return raid.current_state() == Serverproto::IN_PROGRESS && !raid.attempt_id().empty() &&
                   !_raidDC->GetHasRaidAttemptBeenViewed(raid.attempt_id());
        case BadgingSource2::RaidAttemptsRemaining:
            // Where max_attempts is 0 the remaining attempts are not counted, whatever their field
            // holds. The saturating cast keeps a huge value from turning negative in the sum.
            return raid.max_attempts() > 0 ? Saturating::Cast<int64_t>(raid.remaining_attempts()) : 0;
        case BadgingSource2::RaidEnoughCurrency:
            return mayStart && Lists::Any(definition->tiers(),
                                          [this](const auto& tier) { return GetCanPlayerAffordTier(tier); });
        case BadgingSource2::RaidTierHasEnoughCurrency:
            // With mayStart false the loop does not run at all and the raid gives 0. Otherwise it
            // stops at the first tier that is asked for, has a status, is not locked and can be
            // paid.
            for (int tier = 0; mayStart && tier < definition->tiers_size(); ++tier) {
                const auto status = _raidDC->GetTierStatus(raid.raid_id(), tier);
                // A badge without an index accepts any tier, one with index 2 only the third. A
                // missing status is treated like a locked tier and passed over.
                if ((tierIndex == Badge::INVALID_CONTEXT_INDEX || tierIndex == tier) && status &&
                    !status->is_locked() && GetCanPlayerAffordTier(definition->tiers(tier))) {
                    return 1;
                }
            }
            return 0;
        default:
            return 0;
    }
}

int64_t BadgingController::CountRaidMilestones(uint64_t raidId) const {
    // Raids may share one table of milestones: a badge over several raids counts each rung once, as the one
    // claim takes it from all of them.
    std::vector<uint64_t> tables;
    // Collects the tables first and counts afterwards. If raids A and B share table 7 with 3 rungs
    // to claim and raid C has table 9 with 1, the tables are 7 and 9 and the sum is 4, where
    // adding raid by raid would give 7.
    for (const auto& raid : _raidDC->GetRaidStatuses()) {
        const auto definition = _raidDC->GetRaidDefinition(raid->raid_id());
        if (Selects(raidId, raid->raid_id()) && definition &&
            !Lists::Contains(tables, definition->milestone_reward_table())) {
            tables.push_back(definition->milestone_reward_table());
        }
    }
    return Sum(tables, [this](uint64_t table) { return GetMilestoneRewardCount(table); });
}

int64_t BadgingController::CountForArena(BadgingSource2 source,
                                         const Serverproto::LimitedTimeArena& arena) const {
    switch (source) {
        case BadgingSource2::LtaUnclaimedMilestoneRewards: {
            // The challenge is found by its definition together with the arena's start time. An
            // arena whose challenge is not found adds 0.
            const auto challenge = _leaderboardChallengeDC->GetLeaderboardChallengeDefinition(
                arena.leaderboard_challenge_definition(), arena.start_time());
            return challenge ? GetMilestoneRewardCount(challenge->milestone_rewards().id()) : 0;
        }
        case BadgingSource2::LtaFirstSeenActive:
            return _eventDC->GetIsLtaActiveFirstTimeSeen(arena);
        case BadgingSource2::LtaJustFinishedClosed:
            return _eventDC->GetIsLtaJustFinishedBeingClosed(arena);
        case BadgingSource2::LtaFirstSeenPreview:
            return _eventDC->GetIsLtaPreviewFirstTimeSeen(arena);
        case BadgingSource2::LtaPendingRewards: {
            const auto status = _eventDC->GetLtaStatus(arena.definition_id());
            // One unclaimed reward is enough for the mark and several still give 1. An arena
            // without a status gives 0.
            return status && !Lists::All(status->pending_rewards(),
                                         &Serverproto::LimitedTimeArenaPendingReward::reward_claimed);
        }
        case BadgingSource2::LtaCanAffordUnitStaminaRefresh:
            // The arena's state is tested first: in one that is not active a refresh is worth
            // nothing, and the walk over its units is spared.
            return EventDomainController::GetIsLtaActive(arena) && CanAffordStaminaRefresh(arena);
        default:
            return 0;
    }
}

// Counts the record's activities of one type whose progress has reached the requirement: 5 of 5
// counts, and so does 6 of 5, but 4 of 5 does not. With an id, only activities of that definition
// are looked at.
int BadgingController::GetPlayerActivityBadgeCount(Serverproto::PlayerActivityType type, uint64_t id) const {
    return Lists::Count(_playerDC->Record().activities(), [&](const Serverproto::PlayerActivity& activity) {
        return activity.type() == type && Selects(id, activity.definition_id()) &&
               activity.current_value() >= activity.required_value();
    });
}

// Tutorial and optional activities stand on the daily page too, so the three types make up one
// number. A badge for one activity stops there; the badge for the whole page adds the bonus and
// the energy gifts.
int BadgingController::GetDailyActivitiesCount(uint64_t id) const {
    const int completed = GetPlayerActivityBadgeCount(Serverproto::DAILY_PLAYER_ACTIVITY, id) +
                          GetPlayerActivityBadgeCount(Serverproto::TUTORIAL_PLAYER_ACTIVITY, id) +
                          GetPlayerActivityBadgeCount(Serverproto::DAILY_OPTIONAL_ACTIVITY, id);
    if (id != Badge::INVALID_CONTENT_ID || !_playerDC->Player()) {
        return completed;
    }
    // The reward for completing everything is one more thing to claim, and counts until it has
    // been. With 2 activities complete, none remaining, that reward unclaimed and 1 energy gift
    // open, the page shows 4.
    const bool hasCompletedAll =
        !_playerDC->HasClaimedDailyCompleteAllActivity() && _playerDC->GetRemainingDailyActivityCount() == 0;
    return completed + (hasCompletedAll ? 1 : 0) + GetDailyEnergyGiftBadgeCount();
}

// Counts trackers, not gifts: an energy with two open gifts adds 1. It reads the clock, so the
// result can change with no change in the record, which is why the controller keeps the last
// number in _openEnergyGifts.
int BadgingController::GetDailyEnergyGiftBadgeCount() const {
    if (!IsUnlocked(Feature::DailyEnergyGift)) {
        return 0;
    }
    const Gamedata::EnergyIds& energyIds = _gamedataDC->EnergyIds();
    // A gift of energy that the player cannot spend yet is not announced. Grand campaign energy
    // needs that campaign, Pve energy needs the hero or the villain campaign, and any other energy
    // passes without a condition.
    const auto hasUse = [&](uint64_t itemId) {
        if (itemId == OrEmpty(energyIds.GrandCampaign()).ItemId()) {
            return IsUnlocked(Feature::GrandCampaign);
        }
        return itemId != OrEmpty(energyIds.Pve()).ItemId() || IsUnlocked(Feature::HeroCampaign) ||
               IsUnlocked(Feature::VillainCampaign);
    };
    return Lists::Count(_playerDC->Record().energy_trackers(), [&](const auto& tracker) {
        // Null stands for both reasons to pass over a tracker: its energy has no use yet, or the
        // game data has no constants for it and so no expiry to test.
        const auto* energy = hasUse(tracker.item_id())
                                 ? _gamedataDC->GetEnergyConstantsFromEnergyId(tracker.item_id())
                                 : nullptr;
        return energy != nullptr && Lists::Any(tracker.daily_gifts(), [&](const auto& gift) {
                   const TimeSpan age =
                       Chronos::SyncedRealTimeUtc() - Chronos::FromServerTimestampS(gift.start_timestamp());
                   // The window includes its start and excludes its end. With an expiry of 3600
                   // seconds, a gift counts at age 0 and at 3599, but not at 3600, nor at a
                   // negative age before it has started.
                   return !gift.claimed() && age >= TimeSpan::Zero() &&
                          age < TimeSpan::FromSeconds(energy->DailyGiftExpireSeconds());
               });
    });
}

int BadgingController::GetDailyLoginAndRewardCount(uint64_t id) const {
    if (!_playerDC->Player()) {
        return 0;
    }
    const Serverproto::DailyLoginStatus& login = _playerDC->Record().daily_login_status();
    // A VIP has a second grant each day, so for them the login stays marked after the claim until
    // the bonus has been granted as well.
    const bool isLoginWaiting =
        !login.today_claimed() || (_playerDC->IsVip() && !login.today_bonus_granted());
    int count = isLoginWaiting && Selects(id, login.definition_id()) ? 1 : 0;
    // The id decides which of three things the badge is for: the login here, a streak next, a
    // daily reward last. An id of the login must not go on to the rewards.
    if (id != Badge::INVALID_CONTENT_ID && id == login.definition_id()) {
        return count;
    }
    // A streak's tab marks a reward that it has unlocked and not yet paid, as its page offers to claim it.
    // The whole count leaves streaks to the day's login, which every day of a streak brings.
    if (id != Badge::INVALID_CONTENT_ID) {
        for (const Serverproto::StreakReward& streak : login.streak_rewards()) {
            // A streak with this id settles the answer either way, even when it is 0, so the
            // rewards below are reached only by ids that are no streak and by the whole count.
            if (streak.definition_id() == id) {
                return Lists::Any(streak.rewards_claim_status(),
                                  [](int status) { return status == Serverproto::STREAK_REWARD_UNLOCKED; })
                           ? 1
                           : 0;
            }
        }
    }
    for (const Serverproto::DailyReward& reward : _playerDC->Record().daily_rewards()) {
        if (!Selects(id, reward.reward_id()) ||
            !(reward.is_preview() || PlayerExtensions::IsDailyRewardClaimable(reward))) {
            continue;
        }
        // A preview adds what the store reports as new in it, which need not be 1, while a
        // claimable reward adds exactly 1. A login waiting, one claimable reward and a preview
        // with 2 give 4.
        count += reward.is_preview() ? _storeUtility->NewDailyRewardPreviewBadgeCount(reward.reward_id()) : 1;
        // A badge for one reward is done at its first match; the whole count has to go through
        // them all.
        if (id != Badge::INVALID_CONTENT_ID) {
            break;
        }
    }
    return count;
}

/// 1 while the defence has a free place that the player could fill.
int BadgingController::GetKothDefenseCount() const {
    if (!_playerDC->Player() || !IsUnlocked(Feature::Koth)) {
        return 0;
    }
    // A squad that has not been saved is null and counts below as one with no units and no spells.
    const auto squad = _playerDC->GetSquadSelection(Gamedata::GameMode::GAME_MODE_KOTH_DEFENSE, 0);
    const Serverproto::Player& player = _playerDC->Record();
    // The places to fill are limited by what the player owns. With 1 spell owned and 1 placed, 1 <
    // min(2, 1) is false and nothing is missing, although the squad has room for 2.
    const bool lacksSpell =
        (squad ? squad->spell_ids_size() : 0) < std::min(KOTH_SQUAD_SPELLS, player.spell_inventory_size());
    // With 4 units placed and 10 owned, 4 < min(5, 10) marks the defence. With 3 placed and only 3
    // owned it does not, as no unit is left to add.
    const bool lacksUnit =
        (squad ? squad->unit_ids_size() : 0) < std::min(KOTH_SQUAD_UNITS, player.unit_inventory_size());
    return lacksSpell || lacksUnit ? 1 : 0;
}

/// The context is a `StoreTabData`, a vector of tabs or of tab ids, or else stands for the whole store.
int BadgingController::GetStoreCount(const Badge& badge) const {
    const auto countTab = [this](const auto& tab) { return _storeUtility->GetBadgeCountForTab(tab); };
    const Any& context = badge.ContextObject();
    // The type held by the context picks the scope. A context of another type, or none, falls
    // through to the whole store, so a new kind of context needs its own branch here.
    if (const auto tabData = context.TryAs<Ref<StoreTabData>>()) {
        return countTab((*tabData)->Tab);
    }
    // An empty vector is still a match and gives 0; it does not fall back to the count of the
    // whole store.
    if (const auto tabs = context.TryAs<std::vector<Message<Serverproto::StoreTab>>>()) {
        return static_cast<int>(Sum(*tabs, countTab));
    }
    if (const auto tabIds = context.TryAs<std::vector<uint64_t>>()) {
        return static_cast<int>(Sum(*tabIds, countTab));
    }
    return _storeUtility->GetStoreBadgeCount();
}

// One table may have rungs that are claimed for the club and rungs that are claimed for the
// player, so both are added: 1 and 2 give 3.
int BadgingController::GetMilestoneRewardCount(uint64_t tableId) const {
    return _eventUtility->GetCountOfClaimableClubEventMilestoneRewards(tableId) +
           _eventUtility->GetCountOfClaimablePersonalEventMilestoneRewards(tableId);
}

// A tier whose cost item is not in the game data counts as out of reach, so it gets no mark.
bool BadgingController::GetCanPlayerAffordTier(const Serverproto::RaidTier& tier) const {
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(tier.start_cost_id(), false);
    if (item == nullptr) {
        return false;
    }
    // Items that exist only in a club's inventory are paid from there, so the club's stock is
    // compared and not the player's own. Owning exactly the price is enough.
    const int64_t owned = item->IsClubInventoryExclusive() ? _clubDC->GetItemCount(item->Id())
                                                           : _playerDC->GetItemCount(item->Id());
    return owned >= tier.start_cost_count();
}

// Asks whether at least one unit could be refreshed now with the stamina at hand. The stamina is
// read once, as it is the same for each unit; the units are not added up, so enough for one
// refresh is enough for the mark.
bool BadgingController::CanAffordStaminaRefresh(const Serverproto::LimitedTimeArena& arena) const {
    const uint64_t arenaId = arena.definition_id();
    const int64_t stamina = _playerDC->GetItemCount(arena.stamina_data().stamina_item_id());
    return Lists::Any(_eventDC->GetAllLtaUnitsStaminaStatus(arenaId), [&](const auto& unit) {
        // Only a hero that rests wants a refresh, as its slot of the squad offers it: one refreshed already,
        // or whose rest is over, fights without one.
        return !_eventDC->GetIsUnitFreeForLtaBattle(arenaId, unit->unit_id()) &&
               !_eventDC->GetUnitIsRefreshedForLtaBattle(arenaId, unit->unit_id()) &&
               LtaBattleCosts::IsOnCooldown(*_eventDC, arenaId, unit->unit_id()) &&
               _eventDC->GetCanUnitBeRefreshedForLtaBattle(arenaId, unit->unit_id()) &&
               // Exactly the price pays for it, as on the squad screen.
               std::cmp_less_equal(_eventDC->GetUnitRefreshCostForLtaBattle(arenaId, unit->unit_id()),
                                   stamina);
    });
}

}  // namespace Taviolo
