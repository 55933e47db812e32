/*
 * Translates game actions into user attributes for ZarvoMarketing and named events for
 * ZarvoAppTracking. Attributes pass through SendIfChanged or SendIncreased, which keep the last
 * value sent in AccountPrefs and read it back before the next send. Events pass through
 * LogAppTrackingEvent, which decides whether a value is a milestone and then calls Track for a
 * repeatable event or TrackOnce for one guarded by a stored flag. A player change also starts the
 * ad and remote switch requests.
 */
#include "sdk/revenue/sdk_marketing.h"

#include "app/services/notification_controller.h"
#include "engine/core/saturating.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/revenue/sdk_ads.h"
#include "sdk/revenue/sdk_placements.h"

namespace Taviolo {
namespace {

using Plosk::Revenue::KelvoSDK;

// Sets these entries apart from other preferences: attribute LEVEL is remembered under
// ZARVOM_LEVEL, while the SDK is given the bare LEVEL. With another prefix the stored values would
// no longer be found, so each attribute would go out again and running totals would restart from
// zero.
constexpr const char* ZARVO_MARKETING_ATTRIBUTE_KEY_PREFIX = "ZARVOM_";

// The names that attribution knows the milestones by.
constexpr const char* APP_TRACKING_EVENT_PLAYER_LEVELED_FORMAT = "Reach Level {0}";
constexpr const char* APP_TRACKING_EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
constexpr const char* APP_TRACKING_EVENT_SPELL_UNLOCKED_FORMAT = "Obtain {0} spells";
constexpr const char* APP_TRACKING_EVENT_UNIT_UNLOCKED_FORMAT = "Obtain {0} characters";
constexpr const char* APP_TRACKING_EVENT_UNIT_PROMOTED_FORMAT = "Obtain a {0} star character";
constexpr const char* APP_TRACKING_EVENT_UNIT_TIERED_FORMAT = "Upgrade an enchantment to tier {0}";
constexpr const char* APP_TRACKING_EVENT_JOINED_CLUB = "join_group";
constexpr const char* APP_TRACKING_DAILY_PVP_PACK = "Opened an arena pack";
constexpr const char* APP_TRACKING_COMPLETED_DAILY_REWARD = "Complete a daily reward offer";
constexpr const char* APP_TRACKING_IAP_PURCHASE_DAY_ONE = "Purchase an IAP pack on day one";
constexpr const char* APP_TRACKING_PURCHASED_PASSHOLDER = "Purchase passholder";
constexpr const char* APP_TRACKING_CHARACTER_4_STAR_AND_GEAR_TIER_3 = "Character is 4 star and gear tier 3";
constexpr const char* APP_TRACKING_PURCHASED_20_DOLLAR_GEM_PACK = "Purchased $20 gem pack";
constexpr const char* APP_TRACKING_PURCHASED_5_DOLLAR_STARTER_PACK = "Purchased $5 starter pack";

// The milestones.
constexpr int APP_TRACKING_TUTORIAL_COMPLETE_LEVEL = 4;
// Both ends are included, so inventories of 3 and of 4 spells are reported and 2 or 5 are not.
constexpr int FIRST_TRACKED_SPELL_COUNT = 3;
constexpr int LAST_TRACKED_SPELL_COUNT = 4;
constexpr int TRACKED_UNIT_COUNT = 5;
constexpr int TRACKED_UNIT_LEVEL = 12;
// Read two ways: a promotion counts at exactly 3, while the combined unit milestone needs a rarity
// above 3, that is 4 or more.
constexpr int TRACKED_RARITY = 3;
constexpr int TRACKED_GEAR_TIER = 3;

/// Sends the value as a `Sent` and remembers it, unless it is the one remembered.
template <class Sent, class T, class Get, class Set>
void SendIfChanged(AccountPrefs& prefs, const std::string& key, const T& val, Get get, Set set) {
    const std::string prefKey = ZARVO_MARKETING_ATTRIBUTE_KEY_PREFIX + key;
    // The key check matters for a first value that equals the default: false, 0 or empty text
    // would otherwise look already sent and never reach the SDK.
    if (prefs.HasPlayerKey(prefKey) && (prefs.*get)(prefKey, {}) == val) {
        return;
    }
    // Braces refuse a narrowing conversion, so an int32_t may widen to int64_t here, but a type
    // that could lose digits does not compile.
    KelvoSDK::Instance().ZarvoMarketing->SetUserAttribute(key, Sent{val});
    (prefs.*set)(prefKey, val);
}

/// Adds to the total remembered in a `T`, which stands at the end of its range rather than wrap, and sends
/// it.
template <class T, class Get, class Set>
void SendIncreased(AccountPrefs& prefs, const std::string& key, T amount, Get get, Set set) {
    const std::string prefKey = ZARVO_MARKETING_ATTRIBUTE_KEY_PREFIX + key;
    // The SDK gets the new total, not the step: with 7 remembered and an amount of 3 it is sent
    // 10. A missing entry counts as 0. For int32_t, 2147483647 plus 1 stays 2147483647.
    const T total = Saturating::Add<T>((prefs.*get)(prefKey, 0), amount);
    KelvoSDK::Instance().ZarvoMarketing->SetUserAttribute(key, int64_t{total});
    (prefs.*set)(prefKey, total);
}

void Track(const std::string& name) {
    KelvoSDK::Instance().ZarvoAppTracking->LogEvent(name);
    Log::Info(LogCategory::Telemetry, "[AppTrackingEvent] {0}", name);
}

}  // namespace

void SdkMarketing::SetUserAttribute(const std::string& key, bool val) {
    SendIfChanged<bool>(*_accountPrefs, key, val, &AccountPrefs::GetPlayerBool, &AccountPrefs::SetPlayerBool);
}

void SdkMarketing::SetUserAttribute(const std::string& key, const std::string& val) {
    SendIfChanged<std::string>(*_accountPrefs, key, val, &AccountPrefs::GetPlayerString,
                               &AccountPrefs::SetPlayerString);
}

void SdkMarketing::SetUserAttribute(const std::string& key, int32_t val) {
    SendIfChanged<int64_t>(*_accountPrefs, key, val, &AccountPrefs::GetPlayerInt,
                           &AccountPrefs::SetPlayerInt);
}

void SdkMarketing::SetUserAttribute(const std::string& key, int64_t val) {
    SendIfChanged<int64_t>(*_accountPrefs, key, val, &AccountPrefs::GetPlayerLong,
                           &AccountPrefs::SetPlayerLong);
}

void SdkMarketing::SetUserAttribute(const std::string& key, double val) {
    SendIfChanged<double>(*_accountPrefs, key, val, &AccountPrefs::GetPlayerDouble,
                          &AccountPrefs::SetPlayerDouble);
}

void SdkMarketing::IncrementUserAttribute(const std::string& key, int32_t amount) {
    SendIncreased(*_accountPrefs, key, amount, &AccountPrefs::GetPlayerInt, &AccountPrefs::SetPlayerInt);
}

void SdkMarketing::IncrementUserAttribute(const std::string& key, int64_t amount) {
    SendIncreased(*_accountPrefs, key, amount, &AccountPrefs::GetPlayerLong, &AccountPrefs::SetPlayerLong);
}

void SdkMarketing::HandleDispatchAction(DPlayerChangeAction action) {
    if (!action.Player) {
        return;
    }
    KelvoSDK& sdk = KelvoSDK::Instance();
    // The ids go first, so that the attributes set below belong to this player and not to the one
    // before.
    sdk.SetUserID(action.Player->id());
    sdk.ZarvoMarketing->SetUserID(action.Player->id());
    sdk.ZarvoMarketing->SetAlias("username", action.Player->username());
    SetPlayerAttributes(*action.Player);
    SetEmailConnectLifetimeRewardAttribute();
    _ads->TryLoadRewardAd();
    _ads->GetInterstitialVariant();
    _placements->FetchRemoteSwitches();
}

void SdkMarketing::SetPlayerAttributes(const Serverproto::Player& player) {
    const TimeSpan age =
        Chronos::CurrentRealTimeUtc() - Chronos::FromServerTimestampS(player.creation_timestamp());
    const auto season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    // The explicit int64_t settles the overload, and with it the accessors used for the remembered
    // value; the level-up handler casts the same way, so both compare against one entry.
    SetUserAttribute("LEVEL", Saturating::Cast<int64_t>(player.level()));
    SetUserAttribute("GUILD_STATUS", PlayerExtensions::IsInAnyClub(player));
    SetUserAttribute("IS_SPENDER", player.is_spender());
    SetUserAttribute("HAS_COUNCIL_FRAME", PlayerExtensions::HasCouncilFrame(player));
    SetUserAttribute("DAYS_SINCE_CREATION", age.TotalDays());
    SetUserAttribute("PASSHOLDER_STATUS", _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason());
    // Outside a season the tier is sent as 1, not left at its last value.
    SetUserAttribute("PASSHOLDER_TIER",
                     season ? _passportSeasonUtility->GetPlayerPassportSeasonLevel(season) : 1);
}

void SdkMarketing::SetEmailConnectLifetimeRewardAttribute() {
    // A reward id of zero means there is nothing to count, and the attribute is then left unsent.
    if (const uint64_t rewardId = OrEmpty(_gamedataDc->GetConstants()).EmailConnectLifetimeReward()) {
        SetUserAttribute("HAS_EMAIL_CONNECT_LIFETIME_REWARD", _playerDc->GetItemCount(rewardId) > 0);
    }
}

void SdkMarketing::HandleDispatchAction(DInboxMessageResponse action) {
    // Claiming a message may have added the reward item, so the count is taken again.
    if (action.Type == DInboxMessageResponse::ActionType::MarkAsClaimed) {
        SetEmailConnectLifetimeRewardAttribute();
    }
}

void SdkMarketing::HandleDispatchAction(DPlayerLevelUpAction) {
    if (_playerDc->Player()) {
        SetUserAttribute("LEVEL", Saturating::Cast<int64_t>(_playerDc->Player()->level()));
    }
}

void SdkMarketing::HandleDispatchAction(DPlayerClubChangedAction action) {
    // A null club stands for having left: the status goes out as false and no event follows.
    // JoinedClub isn't guarded by a flag, so a second join is reported again.
    SetUserAttribute("GUILD_STATUS", action.Club != nullptr);
    if (action.Club) {
        LogAppTrackingEvent(KelvoSdkAppTrackingEvent::JoinedClub);
    }
}

void SdkMarketing::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    if (!_playerDc->Player() || !action.Delta) {
        return;
    }
    const uint64_t premiumId = _gamedataDc->CurrencyIds().Premium();
    // A delta that doesn't name the premium currency is passed over. The attribute is the balance
    // held, not the amount in the delta.
    if (std::ranges::count(action.Delta->items(), premiumId, &Serverproto::InventoryItem::id) > 0) {
        SetUserAttribute("HC_BAL", _playerDc->GetItemCount(premiumId));
    }
}

void SdkMarketing::HandleDispatchAction(DBuyStoreItemInventoryDeltaAction action) {
    if (!_playerDc->Player() || !action.Delta) {
        return;
    }
    for (const Serverproto::InventoryItem& item : action.Delta->items()) {
        if (OrEmpty(_gamedataDc->GetInventoryItem(item.id(), false)).Type() ==
            Gamedata::InventoryItemType::SeasonalPassport) {
            // One attribute per passport: item 812 gives PURCHASED_SEASON_PASSPORT_812.
            SetUserAttribute("PURCHASED_SEASON_PASSPORT_" + std::to_string(item.id()), true);
        }
    }
}

void SdkMarketing::HandleDispatchAction(DPushNotificationTokenChangedAction) {
    SetPushToken();
}

void SdkMarketing::SetPushToken() {
    if (const std::string& token = _notificationController->PlatformDefaultPushToken(); !token.empty()) {
        KelvoSDK::Instance().ZarvoAppTracking->SetPushToken(token);
    }
}

void SdkMarketing::HandleDispatchAction(DKelvoSdkLogAppTrackingEventAction action) {
    LogAppTrackingEvent(action.Event, action.Value);
}

void SdkMarketing::HandleDispatchAction(DKelvoSdkUnitPromotedOrTieredAction action) {
    // Both conditions are tested on either kind of upgrade, so the order in which a unit gains
    // them doesn't matter. Rarity 4 with tier 3 passes; rarity 3 with tier 5 doesn't.
    if (action.Unit && action.Unit->rarity() > TRACKED_RARITY &&
        action.Unit->gear_tier() >= TRACKED_GEAR_TIER) {
        LogAppTrackingEvent(KelvoSdkAppTrackingEvent::Character4StarAndGearTier3);
    }
}

// The meaning of value depends on the event: a level, a rarity or a gear tier for some, unused by
// the rest. With no default in the switch, a compiler can warn about an enumerator without a case.
void SdkMarketing::LogAppTrackingEvent(KelvoSdkAppTrackingEvent trackingEvent, int32_t value) {
    using enum KelvoSdkAppTrackingEvent;
    using namespace PlayerPrefsKeys;
    // Equality, not a threshold: for a milestone of 3 the value 3 is tracked and 4 is not. The
    // flag limits it to the first unit that gets there.
    const auto trackOnceAt = [&](int milestone, const char* flagKey, const char* format) {
        if (value == milestone) {
            TrackOnce(flagKey, Format(format, value));
        }
    };
    switch (trackingEvent) {
        case PlayerLeveled:
            // Level 4 yields two events, tutorial_complete and then Reach Level 4; other levels
            // yield the second kind alone.
            if (value == APP_TRACKING_TUTORIAL_COMPLETE_LEVEL) {
                Track(APP_TRACKING_EVENT_TUTORIAL_COMPLETE);
            }
            return Track(Format(APP_TRACKING_EVENT_PLAYER_LEVELED_FORMAT, value));
        case SpellUnlocked:
            if (!_playerDc->Player()) {
                return;
            }
            // The count comes from the player record and value is ignored, so the record has to
            // hold the new spell by the time this runs.
            if (const int count = _playerDc->Player()->spell_inventory_size();
                count >= FIRST_TRACKED_SPELL_COUNT && count <= LAST_TRACKED_SPELL_COUNT) {
                Track(Format(APP_TRACKING_EVENT_SPELL_UNLOCKED_FORMAT, count));
            }
            return;
        case UnitUnlocked:
            // Here value is the new unit's rarity: a unit that arrives at 3 stars counts for the
            // promotion milestone just like one promoted to it.
            LogAppTrackingEvent(UnitPromoted, value);
            if (_playerDc->Player() && _playerDc->Player()->unit_inventory_size() == TRACKED_UNIT_COUNT) {
                Track(Format(APP_TRACKING_EVENT_UNIT_UNLOCKED_FORMAT, TRACKED_UNIT_COUNT));
            }
            return;
        case UnitLeveled:
            return trackOnceAt(TRACKED_UNIT_LEVEL, CHARACTER_LEVEL_TO_12_LOGGED,
                               APP_TRACKING_EVENT_PLAYER_LEVELED_FORMAT);
        case UnitPromoted:
            return trackOnceAt(TRACKED_RARITY, CHARACTER_PROMOTE_TO_3_LOGGED,
                               APP_TRACKING_EVENT_UNIT_PROMOTED_FORMAT);
        case UnitTiered:
            return trackOnceAt(TRACKED_GEAR_TIER, CHARACTER_TIER_TO_3_LOGGED,
                               APP_TRACKING_EVENT_UNIT_TIERED_FORMAT);
        case JoinedClub:
            return Track(APP_TRACKING_EVENT_JOINED_CLUB);
        case DailyPvpPackOpened:
            return TrackOnce(DAILY_PVP_PACK_LOGGED, APP_TRACKING_DAILY_PVP_PACK);
        case DailyRewardCompleted:
            return Track(APP_TRACKING_COMPLETED_DAILY_REWARD);
        case PurchaseIapOnDayOne:
            return Track(APP_TRACKING_IAP_PURCHASE_DAY_ONE);
        case PurchasedPassholder:
            return TrackOnce(PURCHASED_PASSHOLDER_LOGGED, APP_TRACKING_PURCHASED_PASSHOLDER);
        case Character4StarAndGearTier3:
            return TrackOnce(CHARACTER_4_STAR_AND_GEAR_TIER_3_LOGGED,
                             APP_TRACKING_CHARACTER_4_STAR_AND_GEAR_TIER_3);
        case Purchased20DollarGemPack:
            return TrackOnce(PURCHASED_20_DOLLAR_GEM_PACK_LOGGED, APP_TRACKING_PURCHASED_20_DOLLAR_GEM_PACK);
        case Purchased5DollarStarterPack:
            return TrackOnce(PURCHASED_5_DOLLAR_STARTER_PACK_LOGGED,
                             APP_TRACKING_PURCHASED_5_DOLLAR_STARTER_PACK);
    }
}

void SdkMarketing::TrackOnce(const char* flagKey, const std::string& name) {
    if (!_accountPrefs->GetPlayerBool(flagKey)) {
        // Set first: once the flag is written the event isn't tried again, whatever becomes of the
        // Track call.
        _accountPrefs->SetPlayerBool(flagKey, true);
        Track(name);
    }
}

}  // namespace Taviolo
