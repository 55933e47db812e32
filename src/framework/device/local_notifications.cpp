/*
 * Schedules and cancels notifications on one channel, and passes the received ones on as events.
 * User data is flattened to text when a notification is sent and parsed again when it comes back.
 * `Initialize` has to run before scheduling, because Android shows nothing for a channel that does
 * not exist.
 */
#include "framework/device/local_notifications.h"

#include "engine/core/app_static.h"
#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace LocalNotifications {

using namespace Engine;

namespace {

constexpr const char* CHANNEL_ID = "channel_id";

// Weak, so this does not keep the manager alive; its scene object does.
AppStatic<Weak<Manager>> s_instance;

// Writes the pairs in the map's order: type 3 and level 7 become "type=3,level=7".
std::string Encode(const UserData& userData) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : userData) {
        pairs.push_back(key + "=" + value);
    }
    return Strings::Join(pairs, ",");
}

// The reverse of `Encode`. Only the piece after the first "=" is kept, so "a=b=c" gives "b" for
// "a", and a repeated key keeps its last value.
UserData Decode(std::string_view intentData) {
    UserData userData;
    // Dropping empty pieces keeps a stray comma from adding an entry with an empty key.
    for (const std::string& pair : Strings::Split(intentData, ',', Strings::EmptyPieces::Drop)) {
        const std::vector<std::string> pieces = Strings::Split(pair, '=');
        userData[pieces[0]] = pieces.size() > 1 ? pieces[1] : "";
    }
    return userData;
}

}  // namespace

Ref<Manager> Manager::Instance() {
    if (!*s_instance) {
        const Ref<SceneObject> object = Scene::Persistent()->CreateObject("NotificationsManager");
        s_instance = object->AddComponent<Manager>();
    }
    return *s_instance;
}

void Manager::Initialize(bool registerCallbacks) {
    Device::Notifications().RegisterChannel({
        .Id = CHANNEL_ID,
        .Name = "Default Channel",
        .Description = "Generic notifications",
        .Importance = NotificationChannel::Level::High,
        .CanBypassDoNotDisturb = false,
        .CanShowBadge = true,
        .HasLights = false,
        .HasVibration = false,
        .LockScreenVisibility = NotificationChannel::Visibility::Private,
    });
}

void Manager::ScheduleNotification(int secondsFromNow, const std::string& title, const std::string& body,
                                   int notificationType, const UserData& userData, int badgeNumber) {
    Device::Notifications().Send({
        .Id = notificationType,
        .ChannelId = CHANNEL_ID,
        .Title = title,
        .Text = body,
        .SmallIcon = "small_icon",
        .LargeIcon = "large_icon",
        // Counted in UTC, so that a change to or from summer time on the way does not move it by an hour.
        .FireTime = Clock::UtcNow().AddSeconds(secondsFromNow),
        .Number = badgeNumber,
        .IntentData = Encode(userData),
    });
}

void Manager::CancelNotification(int identifier) {
    // The identifier is the `notificationType` that the notification was scheduled with.
    Device::Notifications().Cancel(identifier);
}

void Manager::CancelAllNotifications() {
    Device::Notifications().CancelAll();
}

bool Manager::NotificationsAllowed() const {
    return Device::Notifications().IsChannelEnabled(CHANNEL_ID);
}

void Manager::OnEnable() {
    NotificationService::Received().Add({this, &Manager::OnNotificationReceived});
}

// Undoes the `Add` in `OnEnable`, so that enabling again does not deliver each notification twice.
void Manager::OnDisable() {
    NotificationService::Received().Remove({this, &Manager::OnNotificationReceived});
}

void Manager::OnDestroy() {
    // The channel goes with the manager, so one made later by `Instance` needs its own
    // `Initialize`.
    Device::Notifications().DeleteChannel(CHANNEL_ID);
    s_instance = nullptr;
}

void Manager::OnNotificationReceived(const Notification& notification) {
    OnNotificationClicked({notification.Id, Decode(notification.IntentData)});
}

}  // namespace LocalNotifications
