#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace Engine {
struct Notification;
}

namespace LocalNotifications {

/// Travels with a notification. Nothing is escaped, so keys and values must not contain "," or "=".
using UserData = Engine::OrderedMap<std::string, std::string>;

struct ReceivedNotification {
    int id = 0;
    UserData userData;
};

/// The game's facade over the device's local notifications. It owns one channel, and knows notifications by
/// an integer id.
class Manager final : public Engine::Component {
public:
    using NotificationClicked = Engine::Event<const ReceivedNotification&>;
    using SendRegistrationId = Engine::Event<const std::string& /*provider*/, const std::string& /*id*/>;

    /// Made on first use, on an object that survives scene changes.
    static Engine::Ref<Manager> Instance();

    void Initialize(bool registerCallbacks);

    /// `notificationType` is the id, so this replaces an earlier notification of the same type.
    void ScheduleNotification(int secondsFromNow, const std::string& title, const std::string& body,
                              int notificationType, const UserData& userData, int badgeNumber);
    void CancelNotification(int identifier);
    void CancelAllNotifications();

    /// Does nothing: the launcher takes the badge from the notifications themselves.
    void SetBadge(int badgeCount) {}

    bool NotificationsAllowed() const;

    NotificationClicked OnNotificationClicked;
    SendRegistrationId OnSendRegistrationId;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnNotificationReceived(const Engine::Notification& notification);
};

}  // namespace LocalNotifications
