/*
 * Keeps the badges current by listening to dispatched actions. A handler first brings up to date
 * what the count reads, such as a member, a preference or the shared totals, and then asks for a
 * recount of the sources concerned; in the other order the badge would show the old value. Most
 * counts are worked out from the domain controllers at that moment, while numbers that arrive with
 * a response are kept in members. Conditions that change with the clock raise no action of their
 * own: energy gifts are looked at again when energy is generated, and the hill cooldown by a
 * repeated delay.
 */
#include "player/services/badging_controller.h"

#include <algorithm>
#include <utility>

#include "app/model/account_actions.h"
#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/arena/model/lta_actions.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/model/daily_reward_actions.h"
#include "events/model/event_actions.h"
#include "events/raid/model/raid_actions.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view.h"
#include "framework/views/view_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/home_actions.h"
#include "player/model/badge_actions.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club_war/model/club_war_actions.h"
#include "social/inbox/model/inbox_actions.h"
#include "social/pvp/model/koth_lobby_rules.h"
#include "store/model/store_actions.h"

namespace Taviolo {

// Serves only as the type argument of TypeOf in the DViewShownAction handler, so a declaration is
// enough and the view's header is not needed.
class ClubWarMemberRegisterPopupView;

namespace {

/// How long a look at a running hill cooldown waits at most before the next.
constexpr float KOTH_COOLDOWN_LOOK_S = 1.0f;

// The sources that CountOthers works out arena by arena. An arena source added there belongs here
// too, or a changed schedule would leave its badges as they were.
constexpr BadgingSource2 ARENA_SOURCES =
    BadgingSource2::LtaUnclaimedMilestoneRewards | BadgingSource2::LtaFirstSeenActive |
    BadgingSource2::LtaJustFinishedClosed | BadgingSource2::LtaFirstSeenPreview |
    BadgingSource2::LtaPendingRewards | BadgingSource2::LtaCanAffordUnitStaminaRefresh;

// The date comes from the player's record and not from the device's clock. The club activities
// mark both stores and compares this date, so the two uses must keep the same origin.
CalendarDate Today(const Serverproto::Player& player) {
    const auto& date = player.current_calendar_date();
    return {static_cast<int>(date.year()), static_cast<int>(date.month()), static_cast<int>(date.day())};
}

// Several types feed one badge, so a change of any of them recounts that badge's source.
// DAILY_COMPLETE_ALL belongs to the daily page because its claim removes the bonus that
// GetDailyActivitiesCount adds.
BadgingSource SourceOf(Serverproto::PlayerActivityType type) {
    switch (type) {
        case Serverproto::DAILY_PLAYER_ACTIVITY:
        case Serverproto::DAILY_COMPLETE_ALL:
        case Serverproto::TUTORIAL_PLAYER_ACTIVITY:
        case Serverproto::DAILY_OPTIONAL_ACTIVITY:
            return BadgingSource::DailyActivities;
        case Serverproto::SEASONAL_PLAYER_ACTIVITY:
        case Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY:
            return BadgingSource::PassportSeasonActivities;
        case Serverproto::LIFETIME_PLAYER_ACTIVITY:
            return BadgingSource::LifetimeActivities;
        default:
            return BadgingSource::None;
    }
}

// Each feature has a key of its own, made of a common prefix and the name of the enum value.
// Renaming a value would change the key, and a mark stored under the old one would no longer be
// found.
std::string NewFeatureKey(Gamedata::LockableFeature feature) {
    return std::string(PlayerPrefsKeys::UNLOCKED_FEATURE_BADGE_KEY) + EnumNameLockableFeature(feature);
}

}  // namespace

// The base is set up before the registration, so that an action cannot arrive at a controller that
// is half ready. Shutdown goes the opposite way and stops the actions before it resets the counts.
void BadgingController::Initialize() {
    ABadgingController::Initialize();
    _dispatchSystem->Register(this);
}

void BadgingController::Shutdown() {
    _dispatchSystem->Unregister(this);
    ResetSharedBadgeCounts();
    ABadgingController::Shutdown();
}

// Walks the inventory once for the totals that badges without an id share, in place of once for
// each badge. Call it before the recount whenever units, spells or items change, as
// CountCollection reads only the stored result.
void BadgingController::CacheSharedBadgeCounts() {
    _sharedBadgeCounts = {
        .TrainableUnits = _inventoryUtility->GetCountOfTrainableUnits(),
        .PromotableUnits = _inventoryUtility->GetCountOfPromotableUnits(),
        .UnitsWithAbilityUpgrades = _inventoryUtility->GetCountOfUnitsThatCanUpgradeAbilities(),
        .UnitsWithGearToAdvance = GetCountOfUnitsWithGearToAdvance(),
        .UpgradeableSpells = _inventoryUtility->GetCountOfUpgradeableSpells()};
}

// A unit's card counts its gear once a piece can be worn or crafted, or the gear tiered up: the total counts
// the same units. Units whose gear could only be crafted were left out of it, so that the tabs that show it
// gained one as that gear was worn while no card changed.
int BadgingController::GetCountOfUnitsWithGearToAdvance() const {
    return Lists::Count(_playerDC->GetUnitInventory(), [this](const auto& unit) {
        return _inventoryUtility->CanEquipGear(unit) || _inventoryUtility->CanCraftGear(unit);
    });
}

void BadgingController::UpdateCachedUseableGearMap() {
    _inventoryUtility->UpdateUseableGearIds();
}

// Stores the value and recounts only if it differs from the one before: 3 after 3 does nothing, 0
// after 3 recounts. It suits a source whose count changes only with this value. The two arguments
// must have the same type, since T is deduced from both.
template <class T>
void BadgingController::SetAndRecount(T& stored, T value, BadgingSource source) {
    if (std::exchange(stored, value) != value) {
        UpdateAllBadgeCounts(source);
    }
}

bool BadgingController::IsUnlocked(Feature feature) const {
    return _featureLockController->IsUnlocked(feature);
}

// Read from the preferences at each count and not kept in a member, so SetNewFeature has to come
// before the recount that should show it.
bool BadgingController::IsNewFeature(Feature feature) const {
    return _accountPrefs->GetPlayerBool(NewFeatureKey(feature));
}

void BadgingController::SetNewFeature(Feature feature, bool isNew) {
    _accountPrefs->SetPlayerBool(NewFeatureKey(feature), isNew);
}

// True while a registration is open that the player has neither joined nor seen. No war, a war
// without a definition or a phase outside its list all give false.
bool BadgingController::IsClubWarRegistrationUnseen(const Serverproto::HomeClubWarResponse& war) const {
    if (war.is_player_registered() || war.club_war_def_id() == GamedataDomainController::INVALID_CONTENT_ID) {
        return false;
    }
    const auto phases = List(OrEmpty(_gamedataDC->GetClubWarDefinition(war.club_war_def_id())).Phases());
    // The phase number comes from the server and may lie outside the list, which gives null here.
    // The saturating cast keeps a very large number from wrapping to a valid index.
    const Gamedata::ClubWarPhase* phase = phases.AtOrDefault(Saturating::Cast<int64_t>(war.current_phase()));
    // The end time tells one registration from another: a later one ends at another time, so it no
    // longer equals the stored value and is announced again.
    return phase != nullptr && phase->PhaseType() == Gamedata::ClubWarPhaseType::Registration &&
           _accountPrefs->GetPlayerDateTimeUtc(PlayerPrefsKeys::CLUB_WAR_LAST_SEEN_REGISTRATION_END_TIME) !=
               Chronos::FromServerTimestampS(war.current_phase_end_time());
}

int BadgingController::GetClubDonationsBadgeCount(
    const std::vector<Message<Serverproto::ClubItemRequest>>& itemRequests) const {
    // Without a usable stored time the earliest date stands in, so that no request is held to be
    // seen already.
    const DateTime seen = _accountPrefs
                              ->GetPlayerDateTimeUtcUpTo(PlayerPrefsKeys::LAST_SEEN_CLUB_ITEM_REQUEST_CREATED,
                                                         Chronos::SyncedRealTimeUtc())
                              .value_or(DateTime::Min());
    // Leaves out the player's own requests, those for items the player has none of, and those
    // created at or before the last one seen.
    const int count = Lists::Count(itemRequests, [&](const auto& request) {
        return request->owner().id() != _playerDC->PlayerId() &&
               _playerDC->GetItemCount(request->item_id()) > 0 &&
               Chronos::FromServerTimestampS(request->created()) > seen;
    });
    // No more is announced than can still be given: 5 new requests with 2 donations left show 2,
    // and with none left 0. The result never exceeds count, so it fits an int again.
    return static_cast<int>(std::min<uint64_t>(count, _playerDC->ClubItemDonationsRemaining()));
}

void BadgingController::HandleDispatchAction(DPlayerChangeAction action) {
    if (action.Player) {
        // Compares days, not hours: a page last viewed on the 4th is marked again once the
        // record's date is the 5th, however little time lies between.
        _showClubActivitiesBadge =
            _accountPrefs->GetCalendarDate(PlayerPrefsKeys::CLUB_ACTIVITIES_LAST_VIEWED_PLAYER_DATE) !=
            Today(*action.Player);
        // Has to precede UpdateAllBadges, which would otherwise show the totals of the previous
        // record. Without a player they are reset, so nothing of the old account stays on the
        // badges.
        CacheSharedBadgeCounts();
    } else {
        ResetSharedBadgeCounts();
    }
    // Notes the number that the badges are about to show, as the point of comparison for the next
    // DEnergyGeneratedAction.
    _openEnergyGifts = GetDailyEnergyGiftBadgeCount();
    UpdateAllBadges();
    UpdateCachedUseableGearMap();
}

void BadgingController::HandleDispatchAction(DInventoryDeltaProcessedAction) {
    // The totals are renewed first because most of the sources recounted below read them when
    // their badge has no id.
    CacheSharedBadgeCounts();
    UpdateAllBadgeCounts(BadgingSource::UnitTraining | BadgingSource::UnitPromotion |
                         BadgingSource::UnitAbility | BadgingSource::UnitGear | BadgingSource::SpellUpgrade |
                         BadgingSource::ThaumarStone);
    // What the player can now afford, or no longer can, is marked as soon as the items come or go.
    UpdateAllBadgeCounts(BadgingSource2::RaidEnoughCurrency | BadgingSource2::RaidTierHasEnoughCurrency |
                         BadgingSource2::LtaCanAffordUnitStaminaRefresh);
    UpdateCachedUseableGearMap();
}

void BadgingController::HandleDispatchAction(DUnitSkinsViewedProcessedAction) {
    UpdateAllBadgeCounts(BadgingSource::UnitSkin);
}

void BadgingController::HandleDispatchAction(DNewEmoteViewedProcessedAction) {
    UpdateAllBadgeCounts(BadgingSource::NewEmote);
}

void BadgingController::HandleDispatchAction(DNewPinViewedProcessedAction) {
    UpdateAllBadgeCounts(BadgingSource::Pins);
}

void BadgingController::HandleDispatchAction(DPlayerActivityUpdatedAction action) {
    // The type is reduced to its source, so only the daily, seasonal or lifetime badges are
    // counted again and not every activity badge.
    UpdateAllBadgeCounts(SourceOf(action.ActivityType));
}

void BadgingController::HandleDispatchAction(DClearNewPlayerActivityBadgeAction action) {
    UpdateAllBadgeCounts(action.BadgingType);
}

void BadgingController::HandleDispatchAction(DClaimDailyEnergyGiftAction) {
    // The claim closes a gift, so the noted number moves along with it. Left at 2 when 1 is open,
    // it would make the next energy instant recount badges that are already right.
    _openEnergyGifts = GetDailyEnergyGiftBadgeCount();
    UpdateAllBadgeCounts(BadgingSource::DailyActivities);
}

// A gift of energy opens and runs out with the clock, which no action announces; the energy's generation
// instants come by at least once a period, so the gifts are looked at again then.
void BadgingController::HandleDispatchAction(DEnergyGeneratedAction) {
    // _openEnergyGifts only detects the change; the badge itself calls
    // GetDailyEnergyGiftBadgeCount again. While the number of open gifts stays the same, the daily
    // badges are left alone.
    SetAndRecount(_openEnergyGifts, GetDailyEnergyGiftBadgeCount(), BadgingSource::DailyActivities);
}

void BadgingController::HandleDispatchAction(DDailyLoginClaimedProcessedAction) {
    // GetDailyLoginAndRewardCount covers the login, the streaks and the daily rewards in one
    // source, so this and the five handlers that follow ask for the same recount.
    UpdateAllBadgeCounts(BadgingSource::DailyLoginAndReward);
}

void BadgingController::HandleDispatchAction(DDailyRewardClaimedProcessedAction) {
    UpdateAllBadgeCounts(BadgingSource::DailyLoginAndReward);
}

void BadgingController::HandleDispatchAction(DDailyLoginClosedAction) {
    UpdateAllBadgeCounts(BadgingSource::DailyLoginAndReward);
}

void BadgingController::HandleDispatchAction(DDailyRewardClosedAction) {
    UpdateAllBadgeCounts(BadgingSource::DailyLoginAndReward);
}

void BadgingController::HandleDispatchAction(DStreakRewardClaimedProcessedAction) {
    UpdateAllBadgeCounts(BadgingSource::DailyLoginAndReward);
}

void BadgingController::HandleDispatchAction(DNewDailyRewardPreviewsAcknowledgedAction) {
    UpdateAllBadgeCounts(BadgingSource::DailyLoginAndReward);
}

void BadgingController::HandleDispatchAction(DNewStorePacksAcknowledgedAction) {
    UpdateAllBadgeCounts(BadgingSource::Store);
}

void BadgingController::HandleDispatchAction(DStoreDataChangedAction) {
    UpdateAllBadgeCounts(BadgingSource::Store);
}

void BadgingController::HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) {
    // The message carries a bare index, which may match no feature. Such a message is dropped, and
    // so is one that reports a feature as locked.
    const std::optional<Feature> feature = FeatureLockController::FeatureOf(action.FeatureIndex);
    if (!action.IsUnlocked || !feature) {
        return;
    }
    // A feature is marked as new only if some badge source can show it; otherwise the mark would
    // be stored with nothing to display it.
    if (const BadgingSource source = FeatureLockController::GetAssociatedBadgingSource(*feature);
        source != BadgingSource::None) {
        SetNewFeature(*feature, true);
        UpdateAllBadgeCounts(source);
    }
}

// The badges that told of the feature as new are counted again at once: a tab of the screen just opened, or a
// button of a screen kept open behind it, would go on telling of it until it was counted for another reason.
void BadgingController::HandleDispatchAction(DClearUnlockedFeatureBadgeAction action) {
    // The mark is removed even for a feature without a source. Only the recount depends on there
    // being one.
    SetNewFeature(action.Feature, false);
    if (const BadgingSource source = FeatureLockController::GetAssociatedBadgingSource(action.Feature);
        source != BadgingSource::None) {
        UpdateAllBadgeCounts(source);
    }
}

void BadgingController::HandleDispatchAction(DUnreadMessagesResponse action) {
    // Whatever is not of the Inbox type is stored as the newsletter's number, so a further message
    // type would need a branch of its own here.
    if (action.Type == InboxMessageType::Inbox) {
        _unreadInboxMessageCount = static_cast<int>(action.Count);
        UpdateAllBadgeCounts(BadgingSource::Inbox);
    } else {
        _unreadNewsletterMessageCount = static_cast<int>(action.Count);
        UpdateAllBadgeCounts(BadgingSource::News);
    }
}

void BadgingController::HandleDispatchAction(DHelpdeskUnreadCountChangeAction action) {
    SetAndRecount(_helpdeskUnreadCount, action.UnreadCount, BadgingSource::Helpdesk);
}

void BadgingController::HandleDispatchAction(DFriendListProcessedAction) {
    // A new friend list can also change the gifts and the missed invites. The sources lie in two
    // enums, which cannot be joined in one mask, hence two calls.
    UpdateAllBadgeCounts(BadgingSource::Friends | BadgingSource::SocialGiftRecieved);
    UpdateAllBadgeCounts(BadgingSource2::SocialPvpBattleInvitesMissed);
}

void BadgingController::HandleDispatchAction(DSocialGiftProcessedAction) {
    UpdateAllBadgeCounts(BadgingSource::SocialGiftRecieved);
}

void BadgingController::HandleDispatchAction(DClubItemDonatedAction) {
    // A donation uses up both an item and one of the donations left, so the number is worked out
    // anew from the requests the club controller holds and not lowered by one.
    SetAndRecount(_clubDonationsBadgeCount, GetClubDonationsBadgeCount(_clubDC->GetClubItemRequests()),
                  BadgingSource::ClubDonations);
}

void BadgingController::HandleDispatchAction(DHomeClubDonationsResponse action) {
    SetAndRecount(_clubDonationsBadgeCount, GetClubDonationsBadgeCount(action.ItemRequests),
                  BadgingSource::ClubDonations);
}

void BadgingController::HandleDispatchAction(DClubItemRequestSeenAction action) {
    _accountPrefs->SetPlayerDateTimeUtc(PlayerPrefsKeys::LAST_SEEN_CLUB_ITEM_REQUEST_CREATED,
                                        action.LatestCreatedItemRequestTime);
    UpdateAllBadgeCounts(BadgingSource::ClubDonations);
}

void BadgingController::HandleDispatchAction(DClubDungeonProgressAction action) {
    const bool isUnseen =
        _accountPrefs->GetPlayerString(PlayerPrefsKeys::CLUB_DUNGEON_LAST_SEEN_ID) != action.DungeonId;
    // Pairs compare the map first and the node only when the maps are equal: a player at map 2,
    // node 5 is behind a club at map 3, node 1, while equal positions are not behind.
    const bool isBehind = std::pair(action.PlayerCurrentMap, action.PlayerCurrentNode) <
                          std::pair(action.ClubCurrentMap, action.ClubCurrentNode);
    // A dungeon not seen yet is news even with no attempts left. One already seen is news only
    // while the player is behind the club and can still try.
    const bool hasNews = isUnseen || (action.AttemptsRemaining != 0 && isBehind);
    SetAndRecount(_showClubDungeonBadge, action.CanParticipate && hasNews, BadgingSource::ClubDungeon);
}

void BadgingController::HandleDispatchAction(DClubInvitesProcessedAction) {
    // The two sources depend on membership in opposite ways, so a change that empties one may fill
    // the other; both are counted together.
    UpdateAllBadgeCounts(BadgingSource::ClubJoinRequests | BadgingSource::ClubInvites);
}

void BadgingController::HandleDispatchAction(DClubActivitiesShownAction) {
    _showClubActivitiesBadge = false;
    // Stored besides clearing the flag, because each DPlayerChangeAction works the flag out again
    // from this date. Without it the mark would return on the same day.
    _accountPrefs->SetCalendarDate(PlayerPrefsKeys::CLUB_ACTIVITIES_LAST_VIEWED_PLAYER_DATE,
                                   Today(_playerDC->Record()));
    UpdateAllBadgeCounts(BadgingSource::ClubActivities);
}

void BadgingController::HandleDispatchAction(DHomeClubWarResponse action) {
    const auto& war = action.ClubWarResponse;
    // A response without a war clears both flags. They are set directly and followed by one
    // recount, as both belong to the same response.
    _showClubWarRegisterBadge = war && IsClubWarRegistrationUnseen(*war);
    _showClubWarRewardBadge = war && war->has_unclaimed_reward();
    UpdateAllBadgeCounts(BadgingSource::ClubWarRegister | BadgingSource::ClubWarReward);
}

void BadgingController::HandleDispatchAction(DClubRewardOpenedAction) {
    // Opening the reward takes the mark away at once, without waiting for the next home response
    // to report it as claimed.
    SetAndRecount(_showClubWarRewardBadge, false, BadgingSource::ClubWarReward);
}

void BadgingController::HandleDispatchAction(DViewShownAction action) {
    // The action may come without a view, so that is tested before its type. Only the registration
    // popup counts as having seen the registration.
    if (action.View && action.View->GetType() == TypeOf<ClubWarMemberRegisterPopupView>()) {
        SetAndRecount(_showClubWarRegisterBadge, false, BadgingSource::ClubWarRegister);
    }
}

void BadgingController::HandleDispatchAction(DHomeKothResponse action) {
    // Without a response there is no cooldown to tell of. A delay that is still running then finds
    // the value empty, hides the badge and does not start another.
    _kothCooldownEnd = action.KothResponse
                           ? std::optional<uint64_t>(action.KothResponse->attack_cooldown_end_time())
                           : std::nullopt;
    UpdateKothBadge();
}

// The badge tells of a cooldown that has ended: one that is still running is looked at again until it has,
// as the player may wait on home for it. The look comes each second at most, so that a clock that has
// jumped (a device asleep) is caught up with soon.
void BadgingController::UpdateKothBadge() {
    bool hasEndedUnseen = false;
    if (_kothCooldownEnd) {
        const DateTime end = Chronos::FromServerTimestampS(*_kothCooldownEnd);
        const DateTime now = Chronos::SyncedRealTimeUtc();
        // The badge needs an end strictly in the past, while the watch below goes on as long as
        // the end is now or later. The two tests leave no gap: at the exact instant of the end it
        // looks once more.
        hasEndedUnseen = end < now &&
                         // The lobby keeps the low 32 bits of the cooldown that it saw end; compared whole, a
                         // time past 2038 would never match and the badge would never clear.
                         KothLobbyRules::CooldownSeenValue(*_kothCooldownEnd) !=
                             _accountPrefs->GetPlayerInt(PlayerPrefsKeys::LAST_KOTH_COOLDOWN_EXPIRED_SEEN);
        // The flag allows one pending look at a time, although home responses may call this method
        // again meanwhile. The exchange stands last, so the flag is raised only when a look is
        // really scheduled.
        if (end >= now && !std::exchange(_isWatchingKothCooldown, true)) {
            // With 90 seconds left the next look comes after 1 second, with 0.4 left after 0.4.
            // The delay is cut short near the end so that the badge does not come up to a second
            // late.
            const float untilTheEndS = static_cast<float>((end - now).TotalSeconds());
            _procrastinator->Delay({this,
                                    [this] {
                                        // Lowered before the next call, which could not schedule
                                        // another look while the flag is up; the watch would end
                                        // after its first second.
                                        _isWatchingKothCooldown = false;
                                        UpdateKothBadge();
                                    }},
                                   std::clamp(untilTheEndS, 0.0f, KOTH_COOLDOWN_LOOK_S));
        }
    }
    // Reached on every path, so the badge also goes away when the cooldown is gone or a new one
    // runs. The looks of a long cooldown pass false each time and cause no recount.
    SetAndRecount(_showKothBadge, hasEndedUnseen, BadgingSource::Koth);
}

void BadgingController::HandleDispatchAction(DScheduledEventDomainUpdatedAction) {
    UpdateAllBadgeCounts(BadgingSource::ScheduledEvent | BadgingSource::ScheduledEventGroup);
    // The arenas are read from the same event controller as the scheduled events, so an update of
    // that domain may add, open or close one.
    UpdateAllBadgeCounts(ARENA_SOURCES);
}

void BadgingController::HandleDispatchAction(DEventStatusProcessedAction) {
    UpdateAllBadgeCounts(BadgingSource::ScheduledEvent | BadgingSource::ScheduledEventGroup);
}

void BadgingController::HandleDispatchAction(DHomeScheduledEventsResponse) {
    UpdateAllBadgeCounts(BadgingSource2::LeaderboardChallengeUnclaimedMilestoneRewards | ARENA_SOURCES);
}

void BadgingController::HandleDispatchAction(DEventMilestoneRewardStatusDomainUpdatedAction) {
    // A group's count holds the rungs of its towers' milestones: the schedule's own recount comes before the
    // statuses that its reply carries are merged, and a claim changes none of the schedule.
    UpdateAllBadgeCounts(BadgingSource::ScheduledEventGroup);
    // The milestone sources here all count claimable rungs through the event utility, by different
    // routes: directly, by a raid's table or by a challenge. One claim can therefore lower several
    // badges at once.
    UpdateAllBadgeCounts(
        BadgingSource2::EventMilestonePersonalReward | BadgingSource2::EventMilestoneClubReward |
        BadgingSource2::RaidUnclaimedMilestoneRewards |
        BadgingSource2::LeaderboardChallengeUnclaimedMilestoneRewards |
        BadgingSource2::LtaUnclaimedMilestoneRewards | BadgingSource2::LtaCanAffordUnitStaminaRefresh);
}

void BadgingController::HandleDispatchAction(DLtaStatusUpdatedAction) {
    UpdateAllBadgeCounts(BadgingSource2::LtaPendingRewards | BadgingSource2::LtaCanAffordUnitStaminaRefresh);
}

void BadgingController::HandleDispatchAction(DRaidDomainUpdate) {
    // A tier's start button is marked only while its raid has not begun: a raid just started, here or by
    // another officer, takes the mark away from the tiers that still show.
    UpdateAllBadgeCounts(BadgingSource2::NewActiveRaidsNotSeen | BadgingSource2::RaidAttemptsRemaining |
                         BadgingSource2::RaidPendingRewards | BadgingSource2::RaidEnoughCurrency |
                         BadgingSource2::RaidTierHasEnoughCurrency);
}

void BadgingController::HandleDispatchAction(DExpeditionStatusLoadedAction) {
    UpdateAllBadgeCounts(BadgingSource2::ExpeditionUnclaimedRewards);
}

}  // namespace Taviolo
