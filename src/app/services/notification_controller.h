/*
 * Splits notifications into a shared part that decides when each is due and a device part that
 * subclasses supply through three pure virtual hooks. Dispatched actions reach the private
 * handlers, which recompute the moments from the injected controllers and call the hooks. The base
 * class holds no list of what is scheduled; it relies on clearing by type before it schedules
 * again.
 */
#pragma once

#include <cstdint>
#include <string>

#include "app/model/cloud_services_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/states/application_lifecycle_actions.h"

namespace Tessark {
class DispatchSystem;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class EnergyGenerateController;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class StoreDomainController;
// Names are enough for declaring handlers that take these by value. The source file that defines
// the handlers needs the full types and includes their headers.
struct DBonusEnergyGenerateBeginAction;
struct DHomeResponseProcessed;
struct DInventoryDeltaProcessedAction;
struct DNextFreeStoreItemTimeChangeAction;
struct DPlayerChangeProcessedAction;
struct DSpecialOfferChangedAction;

/// The value is also the notification's identifier on the device.
enum class LocalNotificationType { PveEnergyFull, FreePackAvailable, DailyEnergyGift, SpecialOfferEndsIn };

/// Announces the moments when coming back pays off, with one local notification of each type. They are worked
/// out afresh whenever something may have moved them. It also keeps the device's push tokens.
class ANotificationController
    : public Object,
      public Loggable<LogCategory::Notification>,
      public Handles<DInventoryDeltaProcessedAction, DNotificationSettingsChangedAction,
                     DApplicationFocusAction, DPlayerChangeProcessedAction, DHomeResponseProcessed,
                     DSpecialOfferChangedAction, DBonusEnergyGenerateBeginAction,
                     DNextFreeStoreItemTimeChangeAction> {
public:
    /// Where a notification or a push message leads.
    static constexpr const char* LOCATION_KEY = "deep_link_location";
    static constexpr const char* SUB_LOCATION_KEY = "deep_link_sublocation";

    // Registers for the dispatched actions. An override has to call this version too, or no action
    // arrives and nothing is rescheduled.
    virtual void Initialize();
    // Undoes the registration made by Initialize, so an override has to call this version as well.
    virtual void Shutdown();

    /// The player's choice in the game, and the one in the operating system.
    bool NotificationsEnabled() const;
    // Stays true unless a subclass asks its platform.
    virtual bool NotificationsAllowed() const { return true; }

    // Both getters return references to the members, so a held reference changes with the next
    // token. The text is empty until one has been set.
    const std::string& PushTokenApns() const { return _pushTokenApns; }
    const std::string& PushTokenCloud() const { return _pushTokenCloud; }
    const std::string& PlatformDefaultPushToken() const;
    void SetCloudPushToken(const std::string& token);

    // The base version ignores the delay and just logs an error.
    virtual void TestNotification(int secondsDelay);
    // Can be called at any time and repeatedly, since it clears all types before it adds them
    // again.
    void ScheduleLocalNotifications();
    void ClearLocalNotifications();

protected:
    // Calls from ScheduleIfAhead pass a delay above zero.
    virtual void ScheduleLocalNotification(LocalNotificationType type, int64_t secondsFromNow) = 0;
    // Has to cope with a type that has nothing scheduled, because clearing comes first even on the
    // first run.
    virtual void ClearLocalNotification(LocalNotificationType type) = 0;
    virtual void SetBadgeCount(int count) = 0;

    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    // The base class never writes this one. A subclass that receives the token sets it and has to
    // announce the change itself, as SetCloudPushToken does for the other.
    std::string _pushTokenApns;

private:
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DNotificationSettingsChangedAction action) override;
    void HandleDispatchAction(DApplicationFocusAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;
    void HandleDispatchAction(DHomeResponseProcessed action) override;
    void HandleDispatchAction(DSpecialOfferChangedAction action) override;
    void HandleDispatchAction(DBonusEnergyGenerateBeginAction action) override;
    void HandleDispatchAction(DNextFreeStoreItemTimeChangeAction action) override;

    void ScheduleEnergyFull();
    void ScheduleFreePack();
    void ScheduleDailyEnergyGift();
    void ScheduleSpecialOffer();
    // The pattern needs a {0}, which the delay in seconds fills.
    void ScheduleIfAhead(LocalNotificationType type, const char* logPattern, int64_t delayS);

    Inject<EnergyGenerateController> _energyGenerateController{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<FeatureLockController> _featureLockController{this};
    std::string _pushTokenCloud;
};

/// Only logs what it would do.
class EditorNotificationController final : public ANotificationController {
private:
    // Private here, yet still reached, because the base class calls it through its own virtual
    // declaration.
    void ScheduleLocalNotification(LocalNotificationType type, int64_t secondsFromNow) override;
    void ClearLocalNotification(LocalNotificationType type) override;
    void SetBadgeCount(int) override {}
};

}  // namespace Taviolo
