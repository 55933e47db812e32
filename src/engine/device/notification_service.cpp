/*
 * Carries a notification through two maps keyed by its id, pending and shown. `Send` puts it in
 * the first, `ShowDue` moves it to the second once its time has come, and `Open` takes it out and
 * hands it to the listeners of `Received`.
 */
#include "engine/device/notification_service.h"

#include "engine/core/app_static.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

AppStatic<Event<const Notification&>> s_received;

}  // namespace

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    _channels[channel.Id] = channel;
}

void NotificationService::DeleteChannel(const std::string& id) {
    _channels.erase(id);
}

bool NotificationService::IsChannelEnabled(const std::string& id) const {
    const auto channel = _channels.find(id);
    return _isAllowedByUser && channel != _channels.end() &&
           channel->second.Importance != NotificationChannel::Level::None;
}

void NotificationService::Send(Notification notification) {
    // `ShowDue` compares this with `Clock::UtcNow()`, so it is held in UTC.
    notification.FireTime = notification.FireTime.ToUniversalTime();
    // Sending id 7 while 7 is shown takes the old one off at once, not when the new one is due.
    _shown.erase(notification.Id);
    _pending[notification.Id] = notification;
}

void NotificationService::Cancel(int id) {
    _pending.erase(id);
    _shown.erase(id);
}

void NotificationService::CancelAll() {
    _pending.clear();
    _shown.clear();
}

void NotificationService::ShowDue() {
    for (auto entry = _pending.begin(); entry != _pending.end();) {
        const auto& [id, notification] = *entry;
        if (notification.FireTime > Clock::UtcNow()) {
            ++entry;
            continue;
        }
        // The channel is checked when the time comes, not in `Send`. If it is disabled, the
        // notification is dropped for good by the erase below.
        if (IsChannelEnabled(notification.ChannelId)) {
            _shown[id] = notification;
            Present(notification);
        }
        // Erased last, since `id` and `notification` refer into this entry.
        entry = _pending.erase(entry);
    }
}

bool NotificationService::Open(int id) {
    // Taken out before the listeners run, so one that sends or cancels the same id leaves what it
    // was handed intact.
    const auto opened = _shown.extract(id);
    if (opened) {
        Received()(opened.mapped());
    }
    return !opened.empty();
}

Event<const Notification&>& NotificationService::Received() {
    return *s_received;
}

void NotificationService::Present(const Notification& notification) {
    LogInfo("Notification: " + notification.Title + ": " + notification.Text);
}

}  // namespace Engine
