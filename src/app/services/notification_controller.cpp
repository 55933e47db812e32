/*
 * Keeps the device's local notifications in step with the state of the game. Handled actions lead
 * either to a full reschedule or to a refresh of the one type that they touch. Each schedule
 * method works out a delay from the game's data, and ScheduleIfAhead passes it to the platform's
 * hook if it is still to come. The schedule methods never clear anything themselves, so whoever
 * calls them clears first.
 */
#include "app/services/notification_controller.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/enum.h"
#include "engine/core/saturating.h"
#include "engine/device/application.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/home_actions.h"
#include "player/model/energy_generate_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "store/model/store_actions.h"
#include "store/model/store_domain_controller.h"

namespace Taviolo {
namespace {

// How long before the end of a special offer its notification appears.
constexpr int64_t SPECIAL_OFFER_NOTICE_S = Chronos::HOUR_TO_SECONDS;

// Measured on the synchronized clock, not the device's own. A moment that has passed gives a
// negative number, which ScheduleIfAhead drops.
int64_t SecondsUntil(DateTime moment) {
    return static_cast<int64_t>((moment - Chronos::SyncedRealTimeUtc()).TotalSeconds());
}

}  // namespace

void ANotificationController::Initialize() {
    _dispatch->Register(this);
}

void ANotificationController::Shutdown() {
    _dispatch->Unregister(this);
}

// A player who has never touched the setting counts as having notifications on.
bool ANotificationController::NotificationsEnabled() const {
    return _sharedPrefs->GetBool(PlayerPrefsKeys::NOTIFICATIONS_ENABLED, true);
}

// Every platform other than Android gets the APNs token.
const std::string& ANotificationController::PlatformDefaultPushToken() const {
    return Application::Platform() == PlatformKind::Android ? _pushTokenCloud : _pushTokenApns;
}

// The token is stored before the action goes out, so a listener that reads it back gets the new
// one.
void ANotificationController::SetCloudPushToken(const std::string& token) {
    _pushTokenCloud = token;
    _dispatch->Dispatch(DPushNotificationTokenChangedAction{});
}

void ANotificationController::TestNotification(int) {
    LogError("Test notifications unsupported");
}

void ANotificationController::ScheduleLocalNotifications() {
    // A type whose moment has passed is not scheduled again below, so without this step its old
    // notification would stay on the device.
    ClearLocalNotifications();
    ScheduleEnergyFull();
    ScheduleFreePack();
    ScheduleDailyEnergyGift();
    ScheduleSpecialOffer();
}

void ANotificationController::ClearLocalNotifications() {
    SetBadgeCount(0);
    // Walks the enum itself, so a newly added type is cleared without a change here.
    for (const LocalNotificationType type : EnumValues<LocalNotificationType>()) {
        ClearLocalNotification(type);
    }
}

void ANotificationController::HandleDispatchAction(DInventoryDeltaProcessedAction) {
    ScheduleLocalNotifications();
}

void ANotificationController::HandleDispatchAction(DNotificationSettingsChangedAction) {
    ScheduleLocalNotifications();
}

void ANotificationController::HandleDispatchAction(DApplicationFocusAction action) {
    // Losing the focus changes nothing, and before a player is loaded there is no record to work
    // the moments out from.
    if (action.Focus && _playerDC->Player()) {
        ScheduleLocalNotifications();
    }
}

void ANotificationController::HandleDispatchAction(DPlayerChangeProcessedAction) {
    ScheduleLocalNotifications();
}

void ANotificationController::HandleDispatchAction(DHomeResponseProcessed) {
    ScheduleLocalNotifications();
}

void ANotificationController::HandleDispatchAction(DSpecialOfferChangedAction) {
    // The offer may be gone altogether. ScheduleSpecialOffer then adds nothing, and this line
    // alone takes the old notification away.
    ClearLocalNotification(LocalNotificationType::SpecialOfferEndsIn);
    ScheduleSpecialOffer();
}

void ANotificationController::HandleDispatchAction(DBonusEnergyGenerateBeginAction action) {
    // Other kinds of energy also regenerate, but just this one has a notification for being full.
    if (action.EnergyItemId == OrEmpty(_gamedataDC->EnergyIds().Pve()).ItemId()) {
        ClearLocalNotification(LocalNotificationType::PveEnergyFull);
        ScheduleEnergyFull();
    }
}

// A purchase tells the store when the next free pack comes only after it has applied its items, and so
// after the full reschedule that their change asked for.
void ANotificationController::HandleDispatchAction(DNextFreeStoreItemTimeChangeAction) {
    ClearLocalNotification(LocalNotificationType::FreePackAvailable);
    ScheduleFreePack();
}

void ANotificationController::ScheduleEnergyFull() {
    ScheduleIfAhead(LocalNotificationType::PveEnergyFull, "energy full in {0} sec",
                    _energyGenerateController->GetPveEnergyFullEtaSeconds());
}

void ANotificationController::ScheduleFreePack() {
    ScheduleIfAhead(LocalNotificationType::FreePackAvailable, "next free pack in {0} sec",
                    SecondsUntil(_storeDC->NextFreeStoreItemTime()));
}

// One notification serves all energies: it is set for the earliest start among the gifts that are
// neither claimed nor expired.
void ANotificationController::ScheduleDailyEnergyGift() {
    if (!_featureLockController->IsUnlocked(Gamedata::LockableFeature::DailyEnergyGift, false)) {
        return;
    }
    const bool hasGrandCampaign =
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::GrandCampaign, false);
    const uint64_t grandEnergyId = OrEmpty(_gamedataDC->EnergyIds().GrandCampaign()).ItemId();
    std::optional<DateTime> earliest;
    for (const Serverproto::PlayerEnergyTracker& tracker : _playerDC->Record().energy_trackers()) {
        // Gifts of the grand campaign's energy do not count while that campaign is locked.
        if (tracker.item_id() == grandEnergyId && !hasGrandCampaign) {
            continue;
        }
        const Gamedata::EnergyConstants* energy =
            _gamedataDC->GetEnergyConstantsFromEnergyId(tracker.item_id());
        if (energy == nullptr) {
            continue;
        }
        for (const Serverproto::PlayerEnergyDailyGifts& gift : tracker.daily_gifts()) {
            const DateTime start = Chronos::FromServerTimestampS(gift.start_timestamp());
            // A sum too large for the type stays at the maximum instead of wrapping round to an
            // early date, which would make the gift look expired.
            const DateTime expiry = Chronos::FromServerTimestampS(
                Saturating::Add<uint64_t>(gift.start_timestamp(), energy->DailyGiftExpireSeconds()));
            if (!gift.claimed() && Chronos::SyncedRealTimeUtc() < expiry) {
                // The first gift found is compared with itself. Starts of 500 and then 300 leave
                // 300.
                earliest = std::min(start, earliest.value_or(start));
            }
        }
    }
    if (earliest) {
        ScheduleIfAhead(LocalNotificationType::DailyEnergyGift, "next daily energy gift in {0} sec",
                        SecondsUntil(*earliest));
    }
}

void ANotificationController::ScheduleSpecialOffer() {
    if (const Message<Serverproto::StoreItem>& offer = _storeDC->HighestPrioritySpecialOffer()) {
        const DateTime expiry = Chronos::FromServerTimestampS(offer->expiry());
        // An offer that ends in 5400 seconds is announced in 1800. With an hour or less to go the
        // result is zero or negative, and nothing is scheduled.
        ScheduleIfAhead(LocalNotificationType::SpecialOfferEndsIn, "special offer EndsIn {0} sec",
                        SecondsUntil(expiry) - SPECIAL_OFFER_NOTICE_S);
    }
}

void ANotificationController::ScheduleIfAhead(LocalNotificationType type, const char* logPattern,
                                              int64_t delayS) {
    // Logged before the test, so the log also shows the delays that led to no notification.
    LogInfo(logPattern, delayS);
    if (delayS > 0) {
        ScheduleLocalNotification(type, delayS);
    }
}

void EditorNotificationController::ScheduleLocalNotification(LocalNotificationType type,
                                                             int64_t secondsFromNow) {
    LogInfo("scheduled notification {0} for {1} seconds from now", type, secondsFromNow);
}

void EditorNotificationController::ClearLocalNotification(LocalNotificationType type) {
    LogInfo("cleared notification {0}", type);
}

}  // namespace Taviolo
