#pragma once

#include "app/services/notification_controller.h"

namespace LocalNotifications {
struct ReceivedNotification;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

/// Posts the notifications on the device, and follows the deep link of one that is tapped.
class DeviceNotificationController final : public ANotificationController {
public:
    void Initialize() override;
    void Shutdown() override;
    bool NotificationsAllowed() const override;

private:
    void ScheduleLocalNotification(LocalNotificationType type, int64_t secondsFromNow) override;
    void ClearLocalNotification(LocalNotificationType type) override;
    void SetBadgeCount(int count) override;

    std::string SubLocationOf(LocalNotificationType type) const;
    void NotificationClicked(const LocalNotifications::ReceivedNotification& notification);
    void RegistrationIdSent(const std::string& provider, const std::string& id);

    Inject<LocalizationManager> _lm{this};
};

}  // namespace Taviolo
