/*
 * Schedules notifications on the device and turns a tap on one back into a deep link. The link
 * travels inside the notification: scheduling writes a place and a sub-location into its user
 * data, and the tap handler reads them and dispatches them as an action. The notification type's
 * number serves as the id for both scheduling and cancelling. The handlers are attached to the
 * shared facade in Initialize and taken off in Shutdown.
 */
#include "app/services/device_notification_controller.h"

#include "app/model/deep_link_actions.h"
#include "engine/core/enum.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/device/local_notifications.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {
namespace {

using Facade = LocalNotifications::Manager;
using Location = Gamedata::DeepLinkLocation;

constexpr int BADGE_NUMBER = 1;

struct Announcement {
    const char* titleKey = "";
    const char* bodyKey = "";
    Location location = Location::Home;
};

// A new type needs a row here, and a case in SubLocationOf as well if its place cannot be opened
// without an id.
const std::map<LocalNotificationType, Announcement> ANNOUNCEMENTS{
    {LocalNotificationType::PveEnergyFull,
     {"NOTIFICATION_PVE_ENERGY_FULL_TITLE", "NOTIFICATION_PVE_ENERGY_FULL_TEXT", Location::Campaign}},
    {LocalNotificationType::FreePackAvailable,
     {"NOTIFICATION_FREE_PACK_AVAILABLE_TITLE", "NOTIFICATION_FREE_PACK_AVAILABLE_TEXT", Location::Store}},
    {LocalNotificationType::DailyEnergyGift,
     {"NOTIFICATION_DAILY_ENERGY_GIFT_TITLE", "NOTIFICATION_DAILY_ENERGY_GIFT_TEXT",
      Location::DailyActivities}},
    {LocalNotificationType::SpecialOfferEndsIn,
     {"NOTIFICATION_SPECIAL_OFFER_1H_TITLE", "NOTIFICATION_SPECIAL_OFFER_1H_TEXT", Location::Home}},
};

// For the log only: two entries come out as "a=1,b=2".
std::string Describe(const LocalNotifications::UserData& userData) {
    return Strings::Join(
        Lists::Transform(userData, [](const auto& entry) { return entry.first + "=" + entry.second; }), ",");
}

}  // namespace

void DeviceNotificationController::Initialize() {
    ANotificationController::Initialize();
    const Ref<Facade> facade = Facade::Instance();
    // Both handlers are added before the facade is initialized, so that a tap or token reported
    // during that call finds them.
    facade->OnNotificationClicked.Add({Weak{this}, &DeviceNotificationController::NotificationClicked});
    facade->OnSendRegistrationId.Add({Weak{this}, &DeviceNotificationController::RegistrationIdSent});
    facade->Initialize(false);
}

void DeviceNotificationController::Shutdown() {
    ANotificationController::Shutdown();
    Facade::Instance()->OnNotificationClicked.RemoveAllOf(this);
    Facade::Instance()->OnSendRegistrationId.RemoveAllOf(this);
}

bool DeviceNotificationController::NotificationsAllowed() const {
    return Facade::Instance()->NotificationsAllowed();
}

// Does nothing while notifications are off. The texts are localized now, in the language in use at
// scheduling, not when the notification appears.
void DeviceNotificationController::ScheduleLocalNotification(LocalNotificationType type,
                                                             int64_t secondsFromNow) {
    // A moment that is decades away stands for never.
    if (!NotificationsEnabled() || !std::in_range<int>(secondsFromNow)) {
        return;
    }
    const Announcement announcement = Lists::ValueOr(ANNOUNCEMENTS, type);
    LocalNotifications::UserData userData;
    // Stored as the enum's name, which NotificationClicked parses back.
    userData[LOCATION_KEY] = EnumToString(announcement.location);
    userData[SUB_LOCATION_KEY] = SubLocationOf(type);
    Facade::Instance()->ScheduleNotification(
        static_cast<int>(secondsFromNow), _lm->Localize(announcement.titleKey),
        _lm->Localize(announcement.bodyKey), static_cast<int>(type), userData, BADGE_NUMBER);
}

std::string DeviceNotificationController::SubLocationOf(LocalNotificationType type) const {
    if (type != LocalNotificationType::PveEnergyFull) {
        return {};
    }
    // With a hero campaign of 7 this is "7:next:next". The id must come first, because
    // DeepLinkHandler::IsWellFormed wants a number before the first colon of a Campaign link.
    return Format("{0}:next:next", _gamedataDC->Constants().HeroCampaign());
}

void DeviceNotificationController::ClearLocalNotification(LocalNotificationType type) {
    LogInfo("cleared local notification {0}", type);
    Facade::Instance()->CancelNotification(static_cast<int>(type));
}

void DeviceNotificationController::SetBadgeCount(int count) {
    Facade::Instance()->SetBadge(count);
}

// Cancels the notification before reading its link, so it is cancelled even when the link turns
// out to be unusable. A missing or unknown place is logged and nothing is dispatched; a missing
// sub-location is no error.
void DeviceNotificationController::NotificationClicked(
    const LocalNotifications::ReceivedNotification& notification) {
    const LocalNotifications::UserData& userData = notification.userData;
    Facade::Instance()->CancelNotification(notification.id);
    LogInfo("clicked notification with userData: {0}", Describe(userData));
    const std::string* name = Lists::ValueOrNull(userData, LOCATION_KEY);
    if (name == nullptr) {
        LogError("failed to find deep link location in userData: {0}", Describe(userData));
    } else if (const std::optional<Location> location = ParseEnum<Location>(*name, false)) {
        _dispatch->Dispatch(DDeepLinkAction{.Location = *location,
                                            .SubLocation = Lists::ValueOr(userData, SUB_LOCATION_KEY),
                                            .ShowLockedMessage = true});
    } else {
        LogError("failed to parse deep link location from string: {0}", *name);
    }
}

void DeviceNotificationController::RegistrationIdSent(const std::string& provider, const std::string& id) {
    LogInfo("Received a push token from {0}", provider);
    // Only this provider's token is kept here, but the action goes out for every provider. The
    // token is stored first, so that whoever reads it on the action finds the new one.
    if (provider == "APNS") {
        _pushTokenApns = id;
    }
    _dispatch->Dispatch(DPushNotificationTokenChangedAction{});
}

}  // namespace Taviolo
